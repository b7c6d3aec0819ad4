// Start-up: the password file the installation provides, login, change password, launcher and year menus.
#include "app/Application.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "screens/YearMenu.h"
#include "clients/ClientLayout.h"
#include "clients/TfrmClienti.h"
#include "core/IniFile.h"
#include "core/Password.h"
#include "core/ProgramFolder.h"
#include "core/ZipModule.h"
#include "screens/Catalog.h"
#include "screens/YearMenu.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/FullDisk.h"
#include "testlib/ScreenHelpers.h"
#include "ui/MediaSound.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {
// Message expected when the password file exists but its contents cannot be read.
// unreadablePasswordFile compares against it.
const QString kReadError = QString::fromUtf8(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
}

// Each test builds its own program folder, fake services and Application in init(). cleanup()
// destroys them in reverse order, the Application first.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<caltest::ProgramFolder> folder;
    std::unique_ptr<caltest::FakeServices> fakes;
    std::unique_ptr<Application> app;

    template <typename T = QWidget>
    T* in(QWidget* screen, const char* name) {
        T* w = screen->findChild<T*>(name);
        if (!w) qFatal("no widget %s", name);
        return w;
    }
    // A real left mouse click, so the button must be enabled and visible for it to take effect.
    void click(QWidget* screen, const char* name) { QTest::mouseClick(in<QAbstractButton>(screen, name), Qt::LeftButton); }
    QString lastText() { return caltest::lastText(fakes->dialogs); }
    void storePassword(const QString& value) {
        QVERIFY(writeIniValue(programFile(kPasswordFile), kPasswordSection, kPasswordKey, value));
    }

private slots:
    void init() {
        folder = std::make_unique<caltest::ProgramFolder>();
        // The program folder is set before the password file is written and before the Application
        // exists, so both use the temporary folder.
        setProgramFolder(folder->path());
        // The folder as the installation leaves it: with the initial password.
        QCOMPARE(writeStoredPassword(folder->path(), kInitialPassword), PasswordWrite::Written);
        fakes = std::make_unique<caltest::FakeServices>();
        app = std::make_unique<Application>();
        app->start();
        // Waits until the login is on screen and makes it the active window, so the key clicks of
        // the tests reach its fields.
        QVERIFY(QTest::qWaitForWindowExposed(app->login()));
        QApplication::setActiveWindow(app->login());
    }
    void cleanup() {
        app.reset();
        fakes.reset();
        folder.reset();
    }

    void firstStartShowsTheLogin() {
        QVERIFY(app->login()->isVisible());
        QVERIFY(!app->launcher()->isVisible());
        // The expected titles begin with a space.
        QCOMPARE(app->login()->windowTitle(), QString(" Calvetra 4.0 - Autenticazione"));
        QCOMPARE(in<QLabel>(app->login(), "lblRigo05")->text(), QString("Immetti la password e premi OK."));
    }

    // The launcher is built while the password is typed, not before: at start the login stands
    // alone, and the first key typed builds the launcher, still hidden.
    void launcherIsBuiltAtTheFirstKey() {
        // Searches the top-level widgets for one named TfrmAvvio, to tell whether a launcher has
        // been built at all.
        const auto built = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TfrmAvvio")) return true;
            return false;
        };
        // Lets pending events run first, so a launcher built during start would already be found.
        QTest::qWait(50);
        QVERIFY(!built());
        QTest::keyClick(in<QLineEdit>(app->login(), "txtPassword"), Qt::Key_C);
        // Polls, by default for up to five seconds, until typing the first character has built the
        // launcher.
        QVERIFY(QTest::qWaitFor(built));
        QVERIFY(!app->launcher()->isVisible());
        QVERIFY(app->login()->isVisible());
    }

    // Without the password file no password is accepted, the initial one included, and the
    // program does not write the file again.
    void missingPasswordFileAcceptsNoPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("initial password") << "calvetra";
        QTest::newRow("another password") << "qualsiasi";
    }
    void missingPasswordFileAcceptsNoPassword() {
        QFETCH(QString, typed);
        // The Application is destroyed before the file is removed, so the new one starts with no
        // password file.
        app.reset();
        QVERIFY(QFile::remove(programFile(kPasswordFile)));
        app = std::make_unique<Application>();
        app->start();
        QVERIFY(QTest::qWaitForWindowExposed(app->login()));
        // Starting did not recreate the file, and neither does a failed login.
        QVERIFY(!QFile::exists(programFile(kPasswordFile)));
        auto* pwd = in<QLineEdit>(app->login(), "txtPassword");
        QTest::keyClicks(pwd, typed);
        click(app->login(), "cmdOK");
        // Even the initial password gives the ordinary wrong-password message.
        QCOMPARE(lastText(), QString("Attenzione: password errata."));
        QVERIFY(!app->launcher()->isVisible());
        QVERIFY(app->login()->isVisible());
        QVERIFY(!QFile::exists(programFile(kPasswordFile)));
    }

    // The login on screen with the program's sound service installed: neither the multimedia
    // libraries nor the sound module are loaded; the first alarm loads them.
    void loginLoadsNoMultimedia() {
        // Reports whether a loaded shared object's path contains name, by reading this process's
        // memory map under /proc.
        const auto mapped = [](const QByteArray& name) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
            return maps.readAll().contains(name);
        };
        // Installs a real sound service in place of the fake for this test. The fake is put back
        // at the end.
        MediaSound alarm(QStringLiteral(CALVETRA_SOUND_MODULE));
        Sound* const fake = services().sound;
        services().sound = &alarm;
        // The Application is recreated so that its start runs with the real sound service
        // installed.
        app.reset();
        app = std::make_unique<Application>();
        app->start();
        QVERIFY(QTest::qWaitForWindowExposed(app->login()));
        QVERIFY(QTest::qWaitFor([&] { return app->launcher() != nullptr; }));
        QVERIFY(!mapped("libQt6Multimedia"));
        QVERIFY(!mapped(kSoundModuleFile));
        // Nor the archive library of the data backup, nor its module.
        QVERIFY(!mapped("libarchive"));
        QVERIFY(!mapped(kZipModuleFile));
        // Playing the first sound is what maps the sound module and the multimedia library, and
        // creates the player.
        sound().play(QStringLiteral(CALVETRA_SOURCE_DIR "/resources/sound/Avviso.mp3"));
        QVERIFY(mapped(kSoundModuleFile));
        QVERIFY(mapped("libQt6Multimedia"));
        QVERIFY(alarm.player());
        sound().stop();
        services().sound = fake;
    }

    void qtDialogsSpeakItalian() {
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The standard buttons must come out translated into Italian; the mnemonic ampersand is
        // stripped before comparing.
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sì"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("Annulla"));
        // Month 3 of the current locale is March.
        QCOMPARE(QLocale().monthName(3), QString("marzo"));
    }

    void okFollowsTheTrimmedText() {
        auto* ok = in<QPushButton>(app->login(), "cmdOK");
        auto* pwd = in<QLineEdit>(app->login(), "txtPassword");
        // OK follows the trimmed text: three blanks keep it disabled, one visible character
        // enables it.
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(pwd, "   ");
        QVERIFY(!ok->isEnabled());
        // Return with only blanks typed shows no message at all.
        QTest::keyClick(pwd, Qt::Key_Return);  // Enter with a blank entry does nothing
        QVERIFY(fakes->dialogs.messages.isEmpty());
        QTest::keyClicks(pwd, "x");
        QVERIFY(ok->isEnabled());
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
    }

    void loginVariants_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower case") << "calvetra" << true;
        QTest::newRow("upper case") << "CALVETRA" << true;
        // Typed text is trimmed and compared without regard to case, so "  CalVetra  " is
        // accepted. "calvetre" is refused.
        QTest::newRow("blanks around") << "  CalVetra  " << true;
        QTest::newRow("wrong") << "calvetre" << false;
    }
    void loginVariants() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        auto* pwd = in<QLineEdit>(app->login(), "txtPassword");
        QTest::keyClicks(pwd, typed);
        QTest::keyClick(pwd, Qt::Key_Return);
        QCOMPARE(app->launcher()->isVisible(), accepted);
        QCOMPARE(app->login()->isVisible(), !accepted);
        // A refusal shows exactly one Plain message, then empties the field and gives it focus
        // again.
        if (!accepted) {
            QCOMPARE(fakes->dialogs.messages.size(), 1);
            QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
            QCOMPARE(lastText(), QString("Attenzione: password errata."));
            QCOMPARE(pwd->text(), QString());
            QCOMPARE(QApplication::focusWidget(), pwd);
        }
    }

    void accentedLettersAreNotUpperCased() {
        // Stores a password with an accented capital, read back at OK time.
        QCOMPARE(writeStoredPassword(folder->path(), QString::fromUtf8("CITTÀ")), PasswordWrite::Written);
        auto* pwd = in<QLineEdit>(app->login(), "txtPassword");
        QTest::keyClicks(pwd, "citt");
        // The accented letter is inserted directly, not typed. "città" is refused, so the
        // lower-case à does not become À when the entry is compared.
        pwd->insert(QString::fromUtf8("à"));
        click(app->login(), "cmdOK");
        QCOMPARE(lastText(), QString("Attenzione: password errata."));
        // The field was emptied by the refusal, so this entry reads "cittÀ" and matches.
        QTest::keyClicks(pwd, "citt");
        pwd->insert(QString::fromUtf8("À"));
        click(app->login(), "cmdOK");
        QVERIFY(app->launcher()->isVisible());
    }

    void unreadablePasswordFile_data() {
        QTest::addColumn<QByteArray>("content");
        // A value that is not hexadecimal cannot be read.
        QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=ZZ\r\n");
        // Damage: a file of blank lines far larger than any the program writes.
        QTest::newRow("2 MiB of blank lines") << QByteArray("[Accesso]\r\nValore=41\r\n").append(QByteArray(2 << 20, '\n'));
    }
    void unreadablePasswordFile() {
        QFETCH(QByteArray, content);
        // The file is damaged after start, so the error shows that the password is read when OK is
        // pressed.
        QVERIFY(caltest::writeAll(programFile(kPasswordFile), content));
        QTest::keyClicks(in<QLineEdit>(app->login(), "txtPassword"), "x");
        click(app->login(), "cmdOK");
        QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
        QCOMPARE(lastText(), kReadError);
        QVERIFY(app->login()->isVisible());
    }

    void changePasswordFlow() {
        click(app->login(), "btnCambiaPassword");
        QWidget* change = reinterpret_cast<QWidget*>(app->changePassword());
        QVERIFY(change->isVisible());
        QVERIFY(!app->login()->isVisible());
        QCOMPARE(change->windowTitle(), QString(" Cambia password"));
        QApplication::setActiveWindow(change);
        auto* oldPwd = in<QLineEdit>(change, "txtPasswordOld");
        auto* newPwd = in<QLineEdit>(change, "txtPasswordNew");
        auto* conf = in<QLineEdit>(change, "txtConferma");
        auto* ok = in<QPushButton>(change, "cmdOK");
        QCOMPARE(QApplication::focusWidget(), oldPwd);

        // Enter walks the three fields and wraps; it never presses OK.
        QTest::keyClick(oldPwd, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), newPwd);
        QTest::keyClick(conf, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), oldPwd);

        QTest::keyClicks(oldPwd, "sbagliata");
        QTest::keyClicks(newPwd, "nuova");
        // OK stays disabled until the confirmation has text as well.
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(conf, "NUOVA");
        QVERIFY(ok->isEnabled());
        click(change, "cmdOK");
        // A wrong old password empties only the old field and puts focus back on it.
        QCOMPARE(lastText(), QString("Attenzione: vecchia password errata."));
        QCOMPARE(oldPwd->text(), QString());
        QCOMPARE(QApplication::focusWidget(), oldPwd);

        // The old password is trimmed and case-folded, so " calvetra " matches. "nuova" and
        // "NUOVA" still differ because the confirmation is compared before upper-casing; both new
        // fields are emptied and nothing is stored.
        QTest::keyClicks(oldPwd, " calvetra ");
        click(change, "cmdOK");  // confirmation compared before upper-casing
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: la nuova password non è stata confermata correttamente. "
                                               "E' necessario reinserire entrambi i valori."));
        QCOMPARE(newPwd->text(), QString());
        QCOMPARE(conf->text(), QString());
        QCOMPARE(QApplication::focusWidget(), newPwd);
        QCOMPARE(readStoredPassword(folder->path()), std::optional<QString>("CALVETRA"));

        // Blanks around each entry are trimmed before the comparison, so these match. The stored
        // value is the upper-cased "NUOVA".
        QTest::keyClicks(newPwd, "nuova ");
        QTest::keyClicks(conf, " nuova");
        click(change, "cmdOK");
        QCOMPARE(lastText(), QString("Modifica della password completata con successo."));
        QCOMPARE(readStoredPassword(folder->path()), std::optional<QString>("NUOVA"));
        // Success hides the change window and shows the login again with an empty password field.
        QVERIFY(!change->isVisible());
        QVERIFY(app->login()->isVisible());
        QCOMPARE(in<QLineEdit>(app->login(), "txtPassword")->text(), QString());

        // Showing it again empties its fields.
        click(app->login(), "btnCambiaPassword");
        QCOMPARE(oldPwd->text(), QString());
    }

    void changeRefusedWhenTheFileCannotBeWritten_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only file") << false;
        QTest::newRow("full disk") << true;
    }
    void changeRefusedWhenTheFileCannotBeWritten() {
        QFETCH(bool, fullDisk);
        click(app->login(), "btnCambiaPassword");
        QWidget* change = reinterpret_cast<QWidget*>(app->changePassword());
        QTest::keyClicks(in<QLineEdit>(change, "txtPasswordOld"), "calvetra");
        QTest::keyClicks(in<QLineEdit>(change, "txtPasswordNew"), "nuova");
        QTest::keyClicks(in<QLineEdit>(change, "txtConferma"), "nuova");
        // Each failure condition is set up in its own block around the click, so the disk or file
        // is back to normal before the checks.
        if (fullDisk) {
            CAL_FULL_DISK(full);
            click(change, "cmdOK");
        } else {
            CAL_READ_ONLY(guard, programFile(kPasswordFile));
            click(change, "cmdOK");
        }
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                                               "Si consiglia di reinstallare il software."));
        // The change window stays open and the stored password is still the initial one.
        QVERIFY(change->isVisible());
        QCOMPARE(readStoredPassword(folder->path()), std::optional<QString>("CALVETRA"));
    }

    void launcherOpensClientsAndComesBack() {
        QTest::keyClicks(in<QLineEdit>(app->login(), "txtPassword"), "calvetra");
        click(app->login(), "cmdOK");
        QWidget* launcher = app->launcher();
        QVERIFY(launcher->isVisible());
        // Every archive of the launcher opens its screen: none is left "in preparation".
        for (const char* entry : {"Clienti", "Tariffario", "Servizi", "Posta", "Documenti", "Scadenzario", "Bonifici",
                                  "Riepiloghi", "Libri", "Articoli"}) {
            auto* btn = in<QPushButton>(launcher, (std::string("btn") + entry).c_str());
            QVERIFY2(btn->isEnabled(), entry);
            QVERIFY2(!btn->toolTip().contains("In preparazione"), entry);
        }
        // Both the button and the picture of a tile open the same archive. Closing the archive
        // brings the launcher back.
        click(launcher, "btnClienti");
        QVERIFY(app->archive("TfrmClienti")->isVisible());
        QVERIFY(!launcher->isVisible());
        app->archive("TfrmClienti")->close();
        QVERIFY(launcher->isVisible());
        click(launcher, "imgClienti");
        QVERIFY(app->archive("TfrmClienti")->isVisible());
        app->archive("TfrmClienti")->close();
        click(launcher, "imgSito");
        // The web picture goes through the shell service rather than opening a screen.
        QCOMPARE(fakes->shell.opened, QStringList{"https://www.calvetra.it"});
        click(launcher, "imgGuida");
        click(launcher, "imgInfo");
        click(launcher, "imgSplash");
        // The fake screens service records the guide, information and splash screens in the order
        // they were opened.
        QCOMPARE(fakes->screens.shown, (QStringList{"TfrmGuida", "TfrmInfo", "TfrmSplash"}));
    }

    // Every tile of the launcher, by its button and by its picture, opens what it names (the
    // archive, its year menu or its menu of screens) in place of the launcher; leaving it brings
    // the launcher back.
    void launcherOpensEachEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("by");
        // Two rows per launcher entry, one for its button and one for its picture, so a new entry
        // gets tested without editing this list.
        for (const LauncherEntry& e : launcherEntries())
            for (const char* by : {"btn", "img"})
                QTest::addRow("%s, %s", e.entry, by) << QString::fromLatin1(e.entry) << QString::fromLatin1(by);
    }
    void launcherOpensEachEntry() {
        QFETCH(QString, entry);
        QFETCH(QString, by);
        const LauncherEntry* e = nullptr;
        // Finds the entry named by the row; with duplicate names the last one wins.
        for (const LauncherEntry& candidate : launcherEntries())
            if (entry == QLatin1String(candidate.entry)) e = &candidate;
        QVERIFY(e);
        QTest::keyClicks(in<QLineEdit>(app->login(), "txtPassword"), "calvetra");
        click(app->login(), "cmdOK");
        QWidget* launcher = app->launcher();
        QVERIFY(launcher->isVisible());
        click(launcher, qPrintable(by + entry));
        // The expected screen is the year menu if the entry has one, otherwise its other screen,
        // otherwise its archive.
        QWidget* shown = e->yearMenu ? app->yearMenu(e->yearMenu->objectName)
                         : e->screen ? app->otherScreen(e->screen)
                                     : static_cast<QWidget*>(app->archive(e->archive));
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QVERIFY(!launcher->isVisible());
        shown->close();
        QVERIFY(!shown->isVisible());
        QVERIFY(launcher->isVisible());
    }

    void screensAreCreatedWhenFirstOpened() {
        // At start only the login and the launcher exist.
        QCOMPARE(app->screensCreated(), 0);
        QTest::keyClicks(in<QLineEdit>(app->login(), "txtPassword"), "calvetra");
        click(app->login(), "cmdOK");
        QCOMPARE(app->screensCreated(), 0);
        // Enter on a focused launcher entry opens it, as a click does.
        auto* tariffario = in<QPushButton>(app->launcher(), "btnTariffario");
        QVERIFY(tariffario->isEnabled());
        QApplication::setActiveWindow(app->launcher());
        tariffario->setFocus();
        // Return on a focused launcher button opens the tile as a click does.
        QTest::keyClick(tariffario, Qt::Key_Return);
        QWidget* screen = app->archive("TfrmTariffario");
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->windowTitle(), QString(" Calvetra 4.0 - Tariffario Servizi"));
        QCOMPARE(app->screensCreated(), 1);
        QVERIFY(!app->launcher()->isVisible());
        screen->close();
        QVERIFY(app->launcher()->isVisible());
        click(app->launcher(), "imgTariffario");
        // Reopening by the picture returns the same widget, and the count stays at 1.
        QCOMPARE(app->archive("TfrmTariffario"), screen);  // shown again, not created again
        QCOMPARE(app->screensCreated(), 1);
        // An unknown name gives a null pointer, not a new screen.
        QVERIFY(!app->archive("TfrmNessuno"));
    }

    // Each year menu: the current year proposed, digits only, Enter going to Apri, a year of three
    // digits refused, a year opening its file on the archive screen. Every year menu of the
    // launcher is a row.
    void yearMenus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("caption");
        QTest::newRow("TfrmMenuServizi") << "TfrmMenuServizi" << ".ser" << " Calvetra 4.0 - Registro Servizi anno 2024";
        QTest::newRow("TfrmMenuProtocollo") << "TfrmMenuProtocollo" << ".prt" << " Calvetra 4.0 - Protocollo Posta anno 2024";
        QTest::newRow("TfrmMenuArticoli") << "TfrmMenuArticoli" << ".art" << " Calvetra 4.0 - Schedario Articoli anno 2024";
    }
    void yearMenus() {
        QFETCH(QString, menu);
        QFETCH(QString, extension);
        QFETCH(QString, caption);
        QStringList menus;
        // The year menus must be exactly these three, in launcher order.
        for (const LauncherEntry& e : launcherEntries())
            if (e.yearMenu) menus << QString::fromLatin1(e.yearMenu->objectName);
        QCOMPARE(menus, (QStringList{"TfrmMenuServizi", "TfrmMenuProtocollo", "TfrmMenuArticoli"}));
        YearMenu* years = app->yearMenu(menu.toStdString());
        QVERIFY(years);
        // Any archive screen serves as the target of the year menu's Open.
        auto* target = app->archive("TfrmClienti");  // any archive screen serves to check what Open prepares
        years->setArchive(target);
        years->show();
        auto* year = in<QLineEdit>(years, "txtAnnoPreventivi");
        QCOMPARE(year->text(), QString::number(QDate::currentDate().year()));
        QCOMPARE(years->keyword(), QString("avvio"));
        year->clear();
        // Non-digits are dropped as typed, so "20a24x" leaves "2024".
        QTest::keyClicks(year, "20a24x");
        QCOMPARE(year->text(), QString("2024"));
        QApplication::setActiveWindow(years);
        year->setFocus();
        // Return moves focus to Apri without opening, and the menu stays on screen.
        QTest::keyClick(year, Qt::Key_Return);  // Enter goes to Apri; it does not open
        QCOMPARE(QApplication::focusWidget(), in<QPushButton>(years, "btnApriPreventivi"));
        QVERIFY(years->isVisible());
        year->setText("202");
        // Earlier messages are cleared so the count refers to this click only.
        fakes->dialogs.messages.clear();
        click(years, "btnApriPreventivi");
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Warning);
        QCOMPARE(lastText(), QString("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        QVERIFY(years->isVisible());
        year->setText("2024");
        click(years, "btnApriPreventivi");
        QVERIFY(!years->isVisible());
        // A valid year hides the menu and points the target at the year file, for example 2024.ser
        // for the services menu, and sets its label and title.
        QCOMPARE(target->filePath(), programFile("2024" + extension));
        QCOMPARE(target->findChild<QLabel*>("lblFile")->text(), programFile("2024" + extension));
        QCOMPARE(target->windowTitle(), caption);
    }

    void yearMenuClosedGoesBackToTheLauncher() {
        // Closing without Open goes back to the launcher.
        app->yearMenu("TfrmMenuProtocollo")->show();
        // Leaving without Open keeps the keyword "avvio" and shows the launcher.
        in<QToolButton>(app->yearMenu("TfrmMenuProtocollo"), "imgEsci")->click();
        QCOMPARE(app->yearMenu("TfrmMenuProtocollo")->keyword(), QString("avvio"));
        QVERIFY(app->launcher()->isVisible());
    }

    void launcherMenusRouteToTheirScreens_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("help");
        // Columns: launcher entry (button or picture), menu screen, choice button, memory text
        // after the choice, target screen, menu title and help title.
        QTest::newRow("issued transfers") << "btnBonifici" << "TfrmMenuBonifici" << "btnPreventivi" << "emessi"
                                          << "TfrmBonificiEmessi" << " Calvetra 4.0 - Registro Bonifici"
                                          << "Applicazione Registro Bonifici.";
        QTest::newRow("received transfers") << "imgBonifici" << "TfrmMenuBonifici" << "btnContratti" << "ricevuti"
                                            << "TfrmBonificiRicevuti" << " Calvetra 4.0 - Registro Bonifici"
                                            << "Applicazione Registro Bonifici.";
        QTest::newRow("issued movements") << "btnRiepiloghi" << "TfrmMenuRiepBonifici" << "btnBonificiEmessi"
                                          << "emessi" << "TfrmRiepBonificiEmessi"
                                          << " Calvetra 4.0 - Riepilogo Movimenti" << "Applicazione Riepilogo Movimenti.";
        QTest::newRow("received movements") << "imgRiepiloghi" << "TfrmMenuRiepBonifici" << "btnBonificiRicevuti"
                                            << "ricevuti" << "TfrmRiepBonificiRicevuti"
                                            << " Calvetra 4.0 - Riepilogo Movimenti"
                                            << "Applicazione Riepilogo Movimenti.";
    }
    void launcherMenusRouteToTheirScreens() {
        QFETCH(QString, entry);
        QFETCH(QString, menu);
        QFETCH(QString, choice);
        QFETCH(QString, memory);
        QFETCH(QString, target);
        QFETCH(QString, caption);
        QFETCH(QString, help);
        QTest::keyClicks(in<QLineEdit>(app->login(), "txtPassword"), "calvetra");
        click(app->login(), "cmdOK");
        QWidget* launcher = app->launcher();
        // For a picture entry the matching button name is built by swapping the prefix, so
        // "imgBonifici" checks "btnBonifici".
        QVERIFY(in<QPushButton>(launcher, qPrintable(entry.startsWith("btn") ? entry : "btn" + entry.mid(3)))->isEnabled());
        click(launcher, qPrintable(entry));
        QWidget* shown = app->otherScreen(menu.toStdString());
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QVERIFY(!launcher->isVisible());
        QCOMPARE(shown->windowTitle(), caption);
        // Before any choice the menu's memory label reads "avvio".
        QCOMPARE(in<QLabel>(shown, "lblMemory")->text(), QString("avvio"));
        QString title;
        // The queued handler reads lblTitolo of the guide dialog when it is shown, to check which
        // help it opens.
        fakes->screens.handlers << [&](QDialog* d) { title = d->findChild<QLabel*>("lblTitolo")->text(); };
        click(shown, "imgGuida");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmGuida"});
        QCOMPARE(title, help);
        // Leaving by imgEsci goes back to the launcher.
        click(shown, "imgEsci");
        QVERIFY(!shown->isVisible());
        QVERIFY(launcher->isVisible());
        // A choice closes the menu and shows its screen; leaving that screen shows the launcher.
        click(launcher, qPrintable(entry));
        QVERIFY(shown->isVisible());
        // A choice writes "emessi" or "ricevuti" into the memory label and hides the menu.
        click(shown, qPrintable(choice));
        QCOMPARE(in<QLabel>(shown, "lblMemory")->text(), memory);
        QVERIFY(!shown->isVisible());
        // The target is looked up as an archive first and as another screen otherwise.
        QWidget* next = app->archive(target.toStdString());
        if (!next) next = app->otherScreen(target.toStdString());
        QVERIFY(next);
        QVERIFY(next->isVisible());
        QVERIFY(!launcher->isVisible());
        next->close();
        QVERIFY(launcher->isVisible());
        QVERIFY(!shown->isVisible());
    }
};

CAL_WIDGET_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
