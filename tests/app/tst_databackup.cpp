// The launcher's "Copia di sicurezza" and "Ripristina": the data the program backs up, the two
// commands as a user finds and reaches them, and what they tell at each outcome.
#include "app/DataBackup.h"
#include "app/TfrmAvvio.h"
#include "core/ProgramFolder.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QDirIterator>
#include <QLoggingCategory>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {

// Turns a list into a set so the rule's lists compare without regard to order or duplicates.
QSet<QString> set(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

// Files and their bytes under `root`, hidden ones included.
QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> out;
    // Walks every subdirectory and keeps hidden files, keyed by the path relative to root. Only
    // files are listed, so a snapshot sees changed, added or removed files but not an empty
    // folder.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(root).relativeFilePath(path), caltest::readAll(path));
    }
    return out;
}

}  // namespace

// Each test gets a freshly built, shown launcher from init(); the data files it writes into the
// program folder are what the backup and restore tests count and compare.
class TestDataBackup : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<TfrmAvvio> launcher;
    // One temporary directory for the whole test object, outside the program folder. It holds the
    // copies and the crafted zip files, so tests reuse and overwrite the same copia.zip in it.
    QTemporaryDir place;

    // Triggers the launcher command by object name through caltest::command instead of a mouse
    // click.
    void click(const char* name) { caltest::command(launcher.get(), name); }
    // Text of the latest dialog the fake dialog service recorded.
    QString lastText() const { return caltest::lastText(fakes->dialogs); }

private slots:
    // Silences warnings of the calvetra.files logging category for the whole run.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("calvetra.files.warning=false")); }
    void init() {
        // The fixture's start() runs before the launcher is built, and the launcher must be shown
        // and active before the files are written.
        start();
        launcher = std::make_unique<TfrmAvvio>();
        QVERIFY(caltest::showActive(launcher.get()));
        // Four of these files match programDataRule: a record file, a year file by its .sca
        // extension, the password file, and nota.txt inside the numbered folder Cliente_2.
        // Guida.pdf matches nothing, so a backup copies 4 files of 6964 + 2318 + 22 + 4 = 9308
        // bytes, which backupThenRestore expects.
        QVERIFY(caltest::writeAll(folder->path("Contatti.pro"), QByteArray(3482 * 2, 'c')));
        QVERIFY(caltest::writeAll(folder->path("2024.sca"), QByteArray(2318, 's')));
        QVERIFY(caltest::writeAll(folder->path("unins000.dll"), "[Accesso]\r\nValore=AB\r\n"));
        QVERIFY(QDir().mkpath(folder->path("Cliente_2")));
        QVERIFY(caltest::writeAll(folder->path("Cliente_2/nota.txt"), "nota"));
        QVERIFY(caltest::writeAll(folder->path("Guida.pdf"), "manuale"));
    }
    void cleanup() {
        // The launcher is destroyed before stop() tears the fixture down.
        launcher.reset();
        stop();
    }

    // The data are the record files of every archive, the settings, the password file, the
    // attachments and the clients' folders.
    void theProgramsDataRule() {
        const DataFileRule rule = programDataRule();
        // The setup's Cliente_2 folder is covered only by the "Cliente_" entry of numberedFolders,
        // and its 2024.sca file by the .sca year extension.
        QCOMPARE(set(rule.recordFiles), set({"Contatti.pro", "Tariffario.pro", "Archivio_Documenti.pro",
                                             "Bonifici_Emessi.pro", "Bonifici_Ricevuti.pro", "Libri.pro"}));
        QCOMPARE(set(rule.yearExtensions), set({".ser", ".prt", ".sca", ".art"}));
        QCOMPARE(set(rule.files), set({"unins000.dll", "Sabbiolo.ini", "Bonifici.ini"}));
        QCOMPARE(rule.folders, QStringList{"Documenti_Allegati"});
        QCOMPARE(rule.numberedFolders, QStringList{"Cliente_"});
    }

    void theCommandsAreOnTheLauncher_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        // Each row gives the button's object name, its caption (also its accessible name) and its
        // shortcut.
        QTest::newRow("backup") << "imgCopia" << "Copia di sicurezza" << "Ctrl+B";
        QTest::newRow("restore") << "imgRipristina" << "Ripristina" << "Ctrl+Shift+R";
    }
    void theCommandsAreOnTheLauncher() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        auto* b = launcher->findChild<QToolButton*>(name);
        QVERIFY(b);
        QVERIFY(b->isVisible() && b->isEnabled());
        QCOMPARE(b->accessibleName(), caption);
        QCOMPARE(b->text(), caption);
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->shortcut(), QKeySequence(keys));
        // The tooltip must end with the shortcut in platform text inside parentheses, for example
        // " (Ctrl+B)".
        QVERIFY(b->toolTip().endsWith(" (" + QKeySequence(keys).toString(QKeySequence::NativeText) + ')'));
        // Only the Tab bit is tested, so a StrongFocus policy, which includes it, also passes.
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
    }

    void backupThenRestore() {
        const QMap<QString, QByteArray> before = snapshot(folder->path());
        const QString target = place.path() + "/copia.zip";
        // Queues the file the save chooser will return.
        fakes->dialogs.newFiles << target;
        auto* help = launcher->findChild<QToolButton*>("imgGuida");
        // Focus is put on another button first, so the test shows that Ctrl+B works from anywhere
        // in the launcher window.
        help->setFocus();
        QTest::keyClick(help, Qt::Key_B, Qt::ControlModifier);  // the shortcut presses it, as a click shown
        // Polls the event loop until the chooser has been asked for, since the shortcut's effect
        // may not be immediate.
        QTRY_COMPARE(fakes->dialogs.newFileChoosers.size(), 1);
        // The chooser string is title|filter|proposed name. Only the start of the proposed name is
        // checked.
        QVERIFY(fakes->dialogs.newFileChoosers[0].startsWith(
            "Salva la copia di sicurezza dei dati|Copia di sicurezza (*.zip)|Calvetra_copia_"));
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Information);
        // The size is 6964 + 2318 + 22 + 4 = 9308 bytes, formatted in the current locale.
        // Guida.pdf is neither counted nor copied.
        QCOMPARE(lastText(), QString("La copia di sicurezza è stata salvata nel file %1.\r\n\r\nFile copiati: 4 (%2).")
                                 .arg(target, QLocale().formattedDataSize(3482 * 2 + 2318 + 22 + 4)));

        // Later: a record added, the client's folder lost, the password changed.
        QVERIFY(caltest::writeAll(folder->path("Contatti.pro"), QByteArray(3482 * 3, 'n')));
        // With Cliente_2 gone, its nota.txt can only come back from the copy.
        QVERIFY(QDir(folder->path("Cliente_2")).removeRecursively());
        QVERIFY(caltest::writeAll(folder->path("unins000.dll"), "[Accesso]\r\nValore=CD\r\n"));

        // Answering No changes nothing.
        fakes->dialogs.files << target;
        // Answering No to the confirmation question.
        fakes->dialogs.answers << false;
        click("imgRipristina");
        QCOMPARE(fakes->dialogs.chooserTitles,
                 QStringList{"Selezionare la copia di sicurezza da ripristinare:|Copia di sicurezza (*.zip)"});
        // Word 6 of the question (counting from 0) is the one after "del", whatever the copy
        // recorded. It is reused to check the success message.
        const QString taken = fakes->dialogs.questions.last().section(' ', 6, 6);
        QVERIFY(fakes->dialogs.questions.last().startsWith("Ripristinare la copia di sicurezza del " + taken + " alle ore "));
        // The copy holds 4 files, but only the 3 still present are listed as replaced, sorted by
        // name. nota.txt is missing from the folder at this point.
        QVERIFY(fakes->dialogs.questions.last().contains(
            "La copia contiene 4 file. Saranno sostituiti con quelli della copia 3 file della cartella del programma: "
            "2024.sca, Contatti.pro, unins000.dll.\r\n\r\nLa password di accesso tornerà quella in uso al momento della "
            "copia.\r\n\r\nI file che la copia non contiene restano come sono."));
        // After No, the newer record file is still in place.
        QCOMPARE(caltest::readAll(folder->path("Contatti.pro")), QByteArray(3482 * 3, 'n'));

        fakes->dialogs.files << target;
        fakes->dialogs.answers << true;
        click("imgRipristina");
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Information);
        QCOMPARE(lastText(), QString("Il ripristino della copia di sicurezza del %1 è terminato con successo.\r\n\r\n"
                                     "File ripristinati: 4.").arg(taken));
        // The whole folder equals the pre-backup snapshot: Cliente_2/nota.txt is recreated, the
        // password is back to AB, and Guida.pdf is untouched.
        QCOMPARE(snapshot(folder->path()), before);
    }

    void whatEachFailureTells_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // Suffix every restore failure message ends with, compared byte for byte.
        const QString unchanged = "\n\r\n\rNessun file della cartella del programma è stato modificato.";
        QTest::newRow("no zip") << QByteArray("testo") << "Attenzione: il file %1 non è una copia di sicurezza di Calvetra." + unchanged;
        // Six bytes that begin with the ZIP local file header signature PK\3\4, so the file looks
        // like an archive but stops almost at once.
        QTest::newRow("cut short") << QByteArray("PK\x03\x04\x14\x00", 6)
                                   << "Attenzione: la copia di sicurezza %1 è danneggiata o incompleta e non può essere "
                                      "ripristinata." + unchanged;
    }
    // A rejected file gives an Error message, asks no confirmation question and leaves the program
    // folder byte-identical.
    void whatEachFailureTells() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const QString path = place.path() + "/copia.zip";
        QVERIFY(caltest::writeAll(path, file));
        const QMap<QString, QByteArray> before = snapshot(folder->path());
        fakes->dialogs.files << path;
        click("imgRipristina");
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Error);
        QCOMPARE(lastText(), message.arg(path));
        QVERIFY(fakes->dialogs.questions.isEmpty());
        QCOMPARE(snapshot(folder->path()), before);
    }

    // A target inside the program folder is refused with a Warning before anything is written
    // there.
    void aCopyInsideTheFolderIsRefused() {
        fakes->dialogs.newFiles << folder->path("copia.zip");
        click("imgCopia");
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QVERIFY(lastText().startsWith("Attenzione: la copia di sicurezza non può essere salvata nella cartella del "
                                      "programma"));
        QVERIFY(!QFile::exists(folder->path("copia.zip")));
    }

    void aPlaceThatCannotBeWrittenIsTold() {
        // The folder "manca" is never created under place, so writing the copy there fails.
        const QString target = place.path() + "/manca/copia.zip";
        fakes->dialogs.newFiles << target;
        click("imgCopia");
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Error);
        QCOMPARE(lastText(), QString("Attenzione: non è stato possibile scrivere la copia di sicurezza nel file %1.\n\r\n\r"
                                     "Accertarsi che nella cartella scelta ci sia spazio sufficiente e di possedere i "
                                     "privilegi di scrittura. La copia di sicurezza non è stata creata.")
                                 .arg(target));
    }

    // Nothing is queued in newFiles or files, so both choosers give no file. Neither command then
    // shows a message or asks a question.
    void cancellingTheChoosersDoesNothing() {
        click("imgCopia");
        click("imgRipristina");
        QVERIFY(fakes->dialogs.messages.isEmpty());
        QVERIFY(fakes->dialogs.questions.isEmpty());
    }
};

CAL_WIDGET_TEST_MAIN(TestDataBackup)
#include "tst_databackup.moc"
