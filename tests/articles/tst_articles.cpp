// The article card index: what is particular to it (the shared protocol is tested over every
// archive). Zero-terminated fields kept untrimmed, the article's text cut to the bytes it is
// stored in, the link, the year files, the full-text search, the export of the open year and
// the RTF card, which LibreOffice Writer must read back.
#include "app/Application.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "screens/YearMenu.h"
#include "articles/ArticleTables.h"
#include "articles/TfrmBibliografie.h"
#include "articles/TfrmCreaRTF.h"
#include "core/Codepage.h"
#include "core/Password.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "screens/ExportScreen.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;
using namespace ArticleField;

namespace {
// Warning that cmdSalva must show when the title is empty after trimming; titleKeptUntrimmed
// compares it in full against the last message.
const QString kNoTitle =
    QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il titolo dell'articolo.");
// Warning that btnSito must show when the link is empty; linkWarnsAndResets checks it together
// with the scheme being put back.
const QString kNoLink = QString::fromUtf8("Attenzione: per collegarsi al sito è necessario indicare il suo Indirizzo.");
// Message expected when the program folder cannot be written; the "\n\r\n\r" pair belongs to the
// compared text, so it must match character for character.
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}  // namespace

// Each slot runs on a fresh screen and year menu built in init, with 2024 already open, between
// the fixture's start and stop; the fakes record messages, questions, answers, opened targets and
// secondary screens instead of showing them.
class TestArticles : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<TfrmBibliografie> screen;
    // Tied to the screen with setArchive in init, so opening a year through this menu changes the
    // file the screen reads and writes.
    std::unique_ptr<YearMenu> menu;

    QLineEdit* edit(const char* name) {
        auto* e = screen->findChild<QLineEdit*>(name);
        // A misspelt or renamed field stops the whole run here with qFatal, rather than returning
        // null and crashing later on a null pointer.
        if (!e) qFatal("no %s", name);
        return e;
    }
    QPlainTextEdit* text() { return screen->findChild<QPlainTextEdit*>("txtTesto"); }
    QString position() { return screen->findChild<QLabel*>("lblPosizione")->text(); }
    QString lastText() { return caltest::lastText(fakes->dialogs); }
    // Triggers the named command on the screen through the shared helper, as a click on it would.
    void command(const char* name) { caltest::command(screen.get(), name); }
    // Opens a year through the year menu, as the launcher does.
    void openYear(const char* year) {
        // The menu is shown first because the year is typed and opened on it, as a user does from
        // the launcher.
        menu->show();
        menu->findChild<QLineEdit*>("txtAnnoPreventivi")->setText(year);
        QTest::mouseClick(menu->findChild<QPushButton*>("btnApriPreventivi"), Qt::LeftButton);
        // Opening a year hides the menu.
        QVERIFY(!menu->isVisible());
        // Hiding and showing again, then making the screen the active window, gives focus back to
        // the card after the menu; init waits for that active state.
        screen->hide();
        screen->show();
        QApplication::setActiveWindow(screen.get());
    }
    // The stored record `index` of the open year's file.
    Record stored(int index = 0) {
        // A record sized by kArticleLayout whose bytes are the slice of the file at index times
        // the record size; since one saved card makes a 7957-byte file, stored(1) reads bytes 7957
        // to 15913.
        Record r(kArticleLayout);
        r.bytes() = caltest::readAll(screen->filePath()).mid(index * kArticleLayout.size(), kArticleLayout.size());
        return r;
    }
    QByteArray storedField(int field, int index = 0) {
        // Returns capacity plus one bytes from the field's offset, so the zero byte after a full
        // field is included; for Testo, whose text fills 5000 bytes, that is 5001 bytes.
        return stored(index).bytes().mid(kArticleLayout.offset(field), kArticleLayout.fields[field].capacity + 1);
    }
    void writeRecord(const QString& path, const QStringList& values) {
        // Appends one record straight to the file, past the screen's typing rules and checks, so a
        // test can plant values the screen would never write.
        RecordFile f;
        QVERIFY(f.open(path, kArticleLayout.size()));
        QVERIFY(f.seek(f.count()));
        Record r(kArticleLayout);
        // Values fill the fields in layout order from field 0; fields past the list are left as a
        // new Record holds them.
        for (int i = 0; i < values.size(); ++i) r.setText(i, values[i]);
        QVERIFY(f.write(r));
        QVERIFY(f.close());
    }
    // Runs the article search with one filter and returns the lines found.
    QStringList search(const char* filter, const QString& value, QString* count = nullptr, int openRow = -1) {
        QStringList lines;
        // The handler is queued before cmdTrova opens the search dialog and runs while that
        // command is in progress, which is why it may capture the local list and the arguments by
        // reference.
        fakes->screens.handlers << [&](QDialog* d) {
            d->findChild<QLineEdit*>(filter)->setText(value);
            d->findChild<QPushButton*>("btnCerca")->click();
            auto* list = d->findChild<QListView*>("lstRecords");
            // Collects every row shown after btnCerca, in the list's own order.
            for (int i = 0; i < list->model()->rowCount(); ++i) lines << list->model()->index(i, 0).data().toString();
            // The found-count label is read only when the caller asks for it.
            if (count) *count = d->findChild<QLabel*>("lblTrovate")->text();
            if (openRow >= 0) {
                // A single click selects the row, then a double click at the same point opens that
                // record on the card.
                const QPoint p = list->visualRect(list->model()->index(openRow, 0)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
            }
            // Rejecting closes the search dialog so that command() returns to the test.
            d->reject();
        };
        command("cmdTrova");
        return lines;
    }
    // cmdWord, then "Esporta e stampa" on the RTF screen.
    void exportRtf() {
        // Checks that cmdWord opens the RTF screen with its title, its memory label and its
        // button, then clicks the button; the answers queued by the caller decide the confirmation
        // and whether the document is opened.
        fakes->screens.handlers << [](QDialog* d) {
            QCOMPARE(d->objectName(), QString("TfrmCreaRTF"));
            QCOMPARE(d->windowTitle(), QString(" Esporta scheda in RTF"));
            QCOMPARE(d->findChild<QLabel*>("lblMemory")->text(), QString("bibliografie"));
            QCOMPARE(d->findChild<QPushButton*>("btnStampa")->text(), QString("Esporta e stampa"));
            QTest::mouseClick(d->findChild<QPushButton*>("btnStampa"), Qt::LeftButton);
            QVERIFY(!d->isVisible());  // the screen closes whatever the outcome
        };
        command("cmdWord");
    }
    // One fixed name in the program folder, so every export replaces the previous document.
    QString rtfPath() { return programFile("Scheda_Articolo.rtf"); }

private slots:
    void init() {
        // Each slot starts with the fixture started and the screen on 2024; 2024.art is not
        // created yet, as titleKeptUntrimmed shows after a refused save.
        start();
        screen = std::make_unique<TfrmBibliografie>();
        menu = std::make_unique<YearMenu>(kArticleYearMenu);
        menu->setArchive(screen.get());
        screen->show();
        openYear("2024");
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }
    void cleanup() {
        // The menu is destroyed before the screen, since init handed it the screen's pointer.
        menu.reset();
        screen.reset();
        stop();
    }

    // "Schedario Articoli" on the launcher: the year menu, then the cards of that year; closing
    // them goes back to the launcher.
    void launcherOpensAYear() {
        // A stored password is written first, so the login screen has one to check the typed word
        // against.
        QCOMPARE(writeStoredPassword(programFolder(), kInitialPassword), PasswordWrite::Written);
        // A whole application of its own, apart from the screen and menu built in init.
        Application app;
        app.start();
        QTest::keyClicks(app.login()->findChild<QLineEdit*>("txtPassword"), "calvetra");
        QTest::mouseClick(app.login()->findChild<QAbstractButton*>("cmdOK"), Qt::LeftButton);
        auto* entry = app.launcher()->findChild<QPushButton*>("btnArticoli");
        QVERIFY(entry);
        QVERIFY(entry->isEnabled());
        QTest::mouseClick(entry, Qt::LeftButton);
        // The year menu and, further on, the archive screen are looked up by object name on the
        // application.
        YearMenu* years = app.yearMenu("TfrmMenuArticoli");
        QVERIFY(years->isVisible());
        // 2019 differs from init's 2024, so the title and file label prove the year typed here was
        // used.
        years->findChild<QLineEdit*>("txtAnnoPreventivi")->setText("2019");
        QTest::mouseClick(years->findChild<QPushButton*>("btnApriPreventivi"), Qt::LeftButton);
        ArchiveScreen* cards = app.archive("TfrmBibliografie");
        QVERIFY(cards->isVisible());
        QVERIFY(!years->isVisible());
        QCOMPARE(cards->windowTitle(), QString(" Calvetra 4.0 - Schedario Articoli anno 2019"));
        // The year file is named after the year, with the ".art" extension, in the program folder.
        QCOMPARE(cards->findChild<QLabel*>("lblFile")->text(), programFile("2019.art"));
        // Closing the cards brings the launcher back.
        cards->close();
        QVERIFY(app.launcher()->isVisible());
    }

    void titleKeptUntrimmed() {
        QCOMPARE(screen->windowTitle(), QString(" Calvetra 4.0 - Schedario Articoli anno 2024"));
        // The title field has the focus as soon as the year is open.
        QCOMPARE(QApplication::focusWidget(), edit("txtTitolo"));
        // Only the emptiness test trims.
        edit("txtTitolo")->setText("   ");
        // Only blanks in the title: the save is refused, and the file is not created.
        command("cmdSalva");
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QCOMPARE(lastText(), kNoTitle);
        QVERIFY(!QFile::exists(programFile("2024.art")));
        edit("txtTitolo")->setText(QString::fromUtf8("  Città e periferie  "));
        edit("txtAutore")->setText(" Bianchi");
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        // One card makes a 7957-byte file, the size of one record.
        QCOMPARE(caltest::readAll(programFile("2024.art")).size(), qsizetype(7957));
        // 21 characters, the accent taking one byte, then the zero byte: 22 bytes, with both the
        // leading and the trailing blanks kept.
        QCOMPARE(storedField(Titolo).left(22), QByteArray("  Citt\xE0 e periferie  \0", 22));
        // One leading blank, seven letters and the zero byte make the 9 bytes.
        QCOMPARE(storedField(Autore).left(9), QByteArray(" Bianchi\0", 9));
        // New empties the card; First reloads the record as stored, blanks included, and sets the
        // position to 1.
        command("cmdNuovo");
        QCOMPARE(edit("txtTitolo")->text(), QString());
        command("cmdPrimo");
        QCOMPARE(edit("txtTitolo")->text(), QString::fromUtf8("  Città e periferie  "));
        QCOMPARE(edit("txtAutore")->text(), QString(" Bianchi"));
        QCOMPARE(position(), QString("1"));
    }

    void articleTextCutToItsBytes() {
        // 6000 characters: the accents and the euro sign take one byte each in the file, the line
        // break two (CR LF).
        QString pasted = QString::fromUtf8("Perché no?\n");
        while (pasted.size() < 6000) pasted += QString::fromUtf8("è costato 10 € più IVA; ");
        // The loop can overshoot by up to one segment, so the string is cut to exactly 6000
        // characters.
        pasted.truncate(6000);
        edit("txtTitolo")->setText("Lungo");
        // The text is set while the editor has the focus, and the next comparison shows it was cut
        // at once to the characters that fit.
        text()->setFocus();
        text()->setPlainText(pasted);
        // The first 11 characters take 12 bytes, so 4999 characters fill the 5000 bytes.
        const QString kept = pasted.left(4999);
        QCOMPARE(text()->toPlainText(), kept);
        command("cmdSalva");
        const QByteArray bytes = storedField(Testo);
        // The file holds CR LF where the editor has a line break, so the expected bytes replace
        // each "\n" on a copy of kept before the conversion.
        QCOMPARE(bytes.left(5000), toCp1252(QString(kept).replace("\n", "\r\n")));
        // 5 letters, the accent's one byte, " no?", CR LF, the second accent's byte and " c" make
        // the 15 bytes.
        QCOMPARE(bytes.left(15), QByteArray("Perch\xE9 no?\r\n\xE8 c"));
        QVERIFY(bytes.left(5000).contains("10 \x80 pi\xF9"));
        // The byte right after the 5000 text bytes is the terminator.
        QCOMPARE(bytes.at(5000), '\0');
        command("cmdNuovo");
        command("cmdPrimo");
        // Reading back turns CR LF into line breaks again, giving exactly the 4999 characters
        // kept.
        QCOMPARE(text()->toPlainText(), kept);
    }

    void fieldOfExactlyItsCapacity_data() {
        // One row per listed field, named after the field, so a failure names the field.
        QTest::addColumn<int>("field");
        for (int f : {Titolo, DataPub, Genere, NumTestata, Sito, Note})
            QTest::newRow(kArticleLayout.fields[f].name.data()) << f;
    }
    // The pattern repeats until the string is longer than the capacity; for a capacity of 10 it
    // holds 15 characters, two of every three not ASCII, and insert keeps the first 10.
    void fieldOfExactlyItsCapacity() {
        QFETCH(int, field);
        const int n = kArticleLayout.fields[field].capacity;
        const char* name = kArticleLayout.fields[field].name.data();
        QString full;
        while (full.size() < n + 5) full += QString::fromUtf8("à€b");
        // Typing (or pasting) stops at the capacity.
        edit(name)->setFocus();
        edit(name)->clear();
        edit(name)->insert(full);
        QCOMPARE(edit(name)->text(), full.left(n));
        // A save needs a title, so one is given unless the title itself is the field under test.
        if (field != Titolo) edit("txtTitolo")->setText("Titolo");
        command("cmdSalva");
        // N bytes, and the zero byte in the field's last byte.
        QCOMPARE(storedField(field), toCp1252(full.left(n)) + QByteArray(1, '\0'));
        // One byte less leaves the zero byte and one leftover byte, which is not read back.
        edit(name)->setText(full.left(n - 1));
        command("cmdSalva");
        QCOMPARE(storedField(field).left(n), toCp1252(full.left(n - 1)) + QByteArray(1, '\0'));
        QByteArray bytes = caltest::readAll(screen->filePath());
        // The field spans offset to offset plus n; after n - 1 characters and their zero byte,
        // offset plus n is the last byte, now past the terminator.
        bytes[kArticleLayout.offset(field) + n] = 'Z';  // a leftover after the terminator
        QVERIFY(caltest::writeAll(screen->filePath(), bytes));
        command("cmdNuovo");
        command("cmdPrimo");
        // Reading stops at the first zero byte, so the planted 'Z' does not come back.
        QCOMPARE(edit(name)->text(), full.left(n - 1));
    }

    void linkWarnsAndResets() {
        // A blank card shows the bare scheme in the link.
        QCOMPARE(edit("txtSito")->text(), QString("https://"));
        edit("txtSito")->setFocus();
        edit("txtSito")->clear();
        // Blanks typed into the link are dropped, leaving it empty.
        QTest::keyClicks(edit("txtSito"), "  ");
        QCOMPARE(edit("txtSito")->text(), QString());
        // The focus is moved away before the click so the test can see it brought back to the
        // link.
        edit("txtTitolo")->setFocus();
        QTest::mouseClick(screen->findChild<QPushButton*>("btnSito"), Qt::LeftButton);
        // Exactly one message, a warning; the link gets the scheme back, takes the focus and
        // nothing is opened.
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QCOMPARE(lastText(), kNoLink);
        QCOMPARE(edit("txtSito")->text(), QString("https://"));
        QCOMPARE(QApplication::focusWidget(), edit("txtSito"));
        QVERIFY(fakes->shell.opened.isEmpty());
        // The bare scheme is handed over unchanged; a typed address is trimmed while typed.
        QTest::mouseClick(screen->findChild<QPushButton*>("btnSito"), Qt::LeftButton);
        // The bare scheme counts as an address and is opened as it stands.
        QCOMPARE(fakes->shell.opened, QStringList{"https://"});
        edit("txtSito")->clear();
        QTest::keyClicks(edit("txtSito"), " www.example.org/articolo ");
        QCOMPARE(edit("txtSito")->text(), QString("www.example.org/articolo"));
        QTest::mouseClick(screen->findChild<QPushButton*>("btnSito"), Qt::LeftButton);
        QCOMPARE(fakes->shell.opened.last(), QString("http://www.example.org/articolo"));
        // Still one message: opening an address shows none.
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        // New puts the scheme back.
        command("cmdNuovo");
        QCOMPARE(edit("txtSito")->text(), QString("https://"));
    }

    // Whatever a record holds, the link opens only a web address; anything else is refused with
    // a message and nothing is opened.
    void linkOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("stored");
        // An empty expected target marks a row that must be refused.
        QTest::addColumn<QString>("opened");  // empty: refused
        QTest::newRow("https") << "https://www.example.org/a" << "https://www.example.org/a";
        QTest::newRow("without scheme") << "www.example.org" << "http://www.example.org";
        // The remaining rows are not web addresses: file paths, other schemes and a desktop file
        // must all be refused.
        QTest::newRow("system file") << "/etc/passwd" << "";
        QTest::newRow("file address") << "file:///etc/passwd" << "";
        QTest::newRow("mailto with attachment") << "mailto:a@b.it?attach=/etc/passwd" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("launcher") << "/usr/share/applications/xterm.desktop" << "";
    }
    void linkOpensOnlyWebAddresses() {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        // Put there as a record read from the file puts it, past any typing rule.
        edit("txtSito")->setText(stored);
        QTest::mouseClick(screen->findChild<QPushButton*>("btnSito"), Qt::LeftButton);
        // Accepted rows: exactly the expected target is opened and no message appears.
        if (!opened.isEmpty()) {
            QCOMPARE(fakes->shell.opened, QStringList{opened});
            QVERIFY(fakes->dialogs.messages.isEmpty());
            return;
        }
        // Refused rows: nothing opened, one warning, the focus on the link and its text left as
        // stored.
        QVERIFY(fakes->shell.opened.isEmpty());
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: l'indirizzo indicato non è un indirizzo Internet.\n\r\n\r"
                                               "Per collegarsi al sito è necessario indicare un indirizzo che inizi "
                                               "con http:// o https://."));
        QCOMPARE(QApplication::focusWidget(), edit("txtSito"));
        QCOMPARE(edit("txtSito")->text(), stored);
    }

    void enterMovesAlongTheCard_data() {
        // Each row is a field and the field Enter must move to; the link jumps to the notes and
        // the notes wrap to the title.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("titolo") << "txtTitolo" << "txtDataPub";
        QTest::newRow("numero") << "txtNumTestata" << "txtTesto";
        QTest::newRow("sintesi") << "txtSintesi" << "txtValutazione";
        QTest::newRow("valutazione") << "txtValutazione" << "txtNote";
        QTest::newRow("link") << "txtSito" << "txtNote";
        QTest::newRow("note") << "txtNote" << "txtTitolo";
    }
    void enterMovesAlongTheCard() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The qPrintable pointer is used within the call that needs it, as it lives only until the
        // end of that expression.
        QLineEdit* e = edit(qPrintable(from));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        // The focus is checked by object name, so a failing row names the field reached.
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }
    void enterStartsALineInTheText() {
        text()->setFocus();
        QTest::keyClicks(text(), "prima");
        // In the article text Return adds a line and keeps the focus, unlike the single-line
        // fields.
        QTest::keyClick(text(), Qt::Key_Return);
        QTest::keyClicks(text(), "seconda");
        QCOMPARE(QApplication::focusWidget(), text());
        QCOMPARE(text()->toPlainText(), QString("prima\nseconda"));
    }

    void yearsKeepSeparateFiles() {
        edit("txtTitolo")->setText("Articolo del 2024");
        command("cmdSalva");
        // Opening 2023 switches the file and empties the card, while the 2024 record just saved
        // stays in its own file.
        openYear("2023");
        QCOMPARE(screen->filePath(), programFile("2023.art"));
        QCOMPARE(edit("txtTitolo")->text(), QString());
        // Messages are cleared so the last one is the reply to cmdPrimo.
        fakes->dialogs.messages.clear();
        command("cmdPrimo");
        QCOMPARE(lastText(), QString("L'archivio non contiene nessuna scheda."));
        QVERIFY(QFile::exists(programFile("2023.art")));  // created empty by the first command
        QCOMPARE(QFileInfo(programFile("2023.art")).size(), qint64(0));
        // The first save in 2023 becomes its record 1.
        edit("txtTitolo")->setText("Articolo del 2023");
        command("cmdSalva");
        QCOMPARE(position(), QString("1"));
        // Search and export read the open year only.
        QCOMPARE(search("txtTitolo", "Articolo"), QStringList{"Articolo del 2023" + QString(33, ' ') +
                                                              "  Data: " + QString(10, ' ') + "  Autore: " +
                                                              QString(30, ' ') + "  Testata: "});
        // Back on 2024, the last record is still the one saved there, and that file still holds
        // one record.
        openYear("2024");
        command("cmdUltimo");
        QCOMPARE(edit("txtTitolo")->text(), QString("Articolo del 2024"));
        QCOMPARE(QFileInfo(programFile("2024.art")).size(), qint64(7957));
    }

    void fullTextSearch() {
        const QString path = screen->filePath();
        // Two records are planted straight in the file; the first has a CR LF in its text, the
        // second a title with blanks on both sides.
        writeRecord(path, {"Mosaici di Ravenna", "12/05/2023", "Arte", "Rossi", "Il Resto", "118",
                           QString::fromUtf8("I mosaici di Ravenna, città d'arte.\r\nSeconda riga")});
        writeRecord(path, {"  Zanzare  ", "03/2024", "Scienza", "Verdi", "Focus", "7", "Le zanzare tigre."});
        // A pasted text whose last word lies beyond the 5000 stored bytes.
        edit("txtTitolo")->setText("Testo lungo");
        // A third card saved through the screen: its pasted text is cut at 5000 bytes, so its last
        // word is not stored.
        edit("txtDataPub")->setText("01/01/2023");
        text()->setPlainText(QString(5000, 'a') + " introvabile");
        command("cmdSalva");
        QString count;
        // A word beyond the stored bytes is not found, and the count label says 0.
        QCOMPARE(search("txtTesto", "introvabile", &count), QStringList());
        QCOMPARE(count, QString("Il presente riepilogo contiene 0 schede."));
        // "ravenna, citt" matches "Ravenna, città", so case is ignored and a search can span
        // punctuation.
        QCOMPARE(search("txtTesto", "ravenna, citt", &count).size(), 1);
        QCOMPARE(count, QString("Il presente riepilogo contiene 1 schede."));
        // Dates hold "/2023" in the first and third records, so two are found.
        QCOMPARE(search("txtDataPub", "/2023", &count).size(), 2);
        QCOMPARE(count, QString("Il presente riepilogo contiene 2 schede."));
        // The line: title 50, date 10, author 30, then the publication; sorted by the line.
        const QStringList all = search("txtTesto", "a");
        // Each record's text holds an "a", so all three are found.
        QCOMPARE(all.size(), 3);
        // "Mosaici di Ravenna" has 18 characters plus 32 blanks, filling the 50 of the title;
        // "Rossi" plus 25 blanks fills the 30 of the author.
        QCOMPARE(all[0], QString("Mosaici di Ravenna") + QString(32, ' ') + "  Data: 12/05/2023  Autore: Rossi" +
                             QString(25, ' ') + "  Testata: Il Resto");
        // The blanks around the title are trimmed in the line, which is why "Zanzare" sorts last;
        // "03/2024" plus three blanks fills the 10 of the date.
        QVERIFY(all[2].startsWith("Zanzare" + QString(43, ' ') + "  Data: 03/2024   "));
        // Open shows the record as stored, untrimmed, with its text's line breaks.
        search("txtTesto", "zanzare", nullptr, 0);
        // The first found row opens the second record written, with the title's blanks back.
        QCOMPARE(edit("txtTitolo")->text(), QString("  Zanzare  "));
        QCOMPARE(position(), QString("2"));
        search("txtTesto", "mosaici", nullptr, 0);
        // The record's CR LF is shown as one line break.
        QCOMPARE(text()->toPlainText(), QString::fromUtf8("I mosaici di Ravenna, città d'arte.\nSeconda riga"));
        QCOMPARE(position(), QString("1"));
    }

    void exportReadsTheOpenYear() {
        // A record in 2023 that must not appear in an export taken on 2024.
        writeRecord(programFile("2023.art"), {"Altro anno"});
        const QString path = screen->filePath();
        QStringList values;
        // Each value has blanks on both sides and the "&" and "<>" characters, to check the
        // trimming and that they pass unchanged.
        for (int f = 0; f < Count; ++f) values << QString("  v%1 & <x> ").arg(f);
        writeRecord(path, values);
        writeRecord(path, {QString::fromUtf8("Perché è così")});
        QList<QStringList> rows;
        // The answers are used in order by the questions the export asks.
        fakes->dialogs.answers = {true, false};
        fakes->screens.handlers << [&](QDialog* d) {
            QCOMPARE(d->objectName(), QString("TfrmExpBibliografie"));
            QCOMPARE(d->windowTitle(), QString(" Esporta schedario articoli in Microsoft Excel"));
            // The rows are taken from the model before the export; the cast rests on the object
            // name checked above.
            rows = static_cast<ExportScreen*>(d)->model()->rows();
            QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            d->reject();
        };
        command("cmdExcel");
        // Two rows: the 2023 record is not read.
        QCOMPARE(rows.size(), 2);
        // Neither the text (field 6) nor the attachments; each cell trimmed.
        QCOMPARE(rows[0], (QStringList{"v0 & <x>", "v1 & <x>", "v2 & <x>", "v3 & <x>", "v4 & <x>", "v5 & <x>",
                                       "v7 & <x>", "v8 & <x>", "v9 & <x>", "v10 & <x>"}));
        QCOMPARE(rows[1].value(0), QString::fromUtf8("Perché è così"));
        // The written file holds the accented letters as one byte each, and neither the other
        // year's record nor field 6.
        const QByteArray xls = caltest::readAll(programFile("Articoli.xls"));
        QVERIFY(xls.contains("Riepilogo Articoli"));
        QVERIFY(xls.contains("Perch\xE9 \xE8 cos\xEC"));
        QVERIFY(!xls.contains("Altro anno"));
        QVERIFY(!xls.contains("v6 "));
    }

    void rtfCard() {
        // A saved card whose title has blanks around it.
        edit("txtTitolo")->setText("  Prova ");
        command("cmdSalva");
        // No: nothing is written.
        fakes->dialogs.answers = {false};
        exportRtf();
        // The first question asks to confirm; answering No leaves no document.
        QCOMPARE(fakes->dialogs.questions.last(),
                 QString::fromUtf8("Questa procedura esporterà la scheda corrente in un documento in formato RTF.\r\n\r\n"
                                   "Si conferma la creazione del file?"));
        QVERIFY(!QFile::exists(rtfPath()));
        // Yes, then No to opening: the document, one line, from the screen as it stands.
        edit("txtSito")->clear();
        // Yes to the confirmation, No to opening: the document is written, and nothing is opened.
        fakes->dialogs.answers = {true, false};
        exportRtf();
        QCOMPARE(fakes->dialogs.questions.last(),
                 QString::fromUtf8("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?"));
        QVERIFY(fakes->shell.opened.isEmpty());
        const QByteArray rtf = caltest::readAll(rtfPath());
        // The document starts with its fixed header and the font table.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 "
                               "Verdana;}{\\f1\\fnil Verdana;}}"));
        // Each field is a paragraph, the caption then the value; the title keeps its stored
        // blanks.
        QVERIFY(rtf.contains("\\par \\pard\\f0\\fs20 Titolo articolo:\\b0\\f1  \\f0 Prova\\par"));
        QVERIFY(rtf.contains("\\par \\b Link:\\b0\\f1  \\f0 \\par"));
        QVERIFY(rtf.endsWith("\\par \\b Note:\\b0\\f1  \\f0 \\b\\par\\par }"));
        // The whole document is a single line, with no line break bytes anywhere.
        QVERIFY(!rtf.contains('\n') && !rtf.contains('\r'));
        // Braces and backslashes escaped, unsaved changes included; Yes opens the document.
        edit("txtNote")->setText(QString::fromUtf8("graffe { e } e \\ più"));
        // The notes and text are changed without saving; the export still uses them.
        text()->setPlainText("riga uno\nriga due");
        fakes->dialogs.answers = {true, true};
        exportRtf();
        QCOMPARE(fakes->shell.opened, QStringList{rtfPath()});
        const QByteArray again = caltest::readAll(rtfPath());
        // Braces and backslashes get a backslash in front, and the accent is one byte.
        QVERIFY(again.contains("Note:\\b0\\f1  \\f0 graffe \\{ e \\} e \\\\ pi\xF9\\b\\par\\par }"));
        // A line break in the text becomes "\par".
        QVERIFY(again.contains("Testo articolo:\\b0\\f1  \\f0 riga uno\\par riga due\\par"));
        // The export leaves the card's position as it was.
        QCOMPARE(position(), QString("1"));
    }

    void rtfFailureWritesNothingMore() {
        // A folder in the document's place cannot be replaced, as a document locked by a word
        // processor: the plain failure message, nothing opened.
        edit("txtTitolo")->setText("Prova");
        // A directory made at the document's own path takes the place of a locked document.
        QVERIFY(QDir().mkpath(rtfPath()));
        fakes->dialogs.answers = {true, true};
        exportRtf();
        // Only the confirmation was asked: after the failure there is no question about opening.
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Plain);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                               "Accertarsi che il documento non sia già aperto."));
        QCOMPARE(fakes->dialogs.questions.size(), 1);
        QVERIFY(fakes->shell.opened.isEmpty());
        // The directory is left as it was.
        QVERIFY(QFileInfo(rtfPath()).isDir());
        // Annulla writes nothing.
        QVERIFY(QDir().rmdir(rtfPath()));
        // This handler clicks Annulla instead of the export button, so no answer is used.
        fakes->screens.handlers << [](QDialog* d) { d->findChild<QPushButton*>("btnAnnulla")->click(); };
        command("cmdWord");
        QVERIFY(!QFile::exists(rtfPath()));
        // The question count stays at 1: Annulla asks nothing.
        QCOMPARE(fakes->dialogs.questions.size(), 1);
    }

    void saveFailureIsAPlainMessage() {
        // The guard makes the program folder read-only, so the year file cannot be created.
        CAL_READ_ONLY(guard, folder->path());
        edit("txtTitolo")->setText("Prova");
        command("cmdSalva");
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Plain);
        // A refused save shows a plain message and leaves the position empty.
        QCOMPARE(lastText(), kAccess);
        QCOMPARE(position(), QString());
        command("cmdPrimo");
        // The same failure met by cmdPrimo is reported as an error.
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Error);
    }

    // Converts `file` to UTF-8 text in `outDir` with LibreOffice Writer, headless.
    static bool toText(const QString& file, const QString& outDir, const QString& home) {
        // Converts a document to UTF-8 text in outDir with a headless LibreOffice run.
        QProcess soffice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME points into the test folder, so LibreOffice makes its profile there.
        env.insert("HOME", home);  // a profile of its own
        soffice.setProcessEnvironment(env);
        soffice.start("soffice", {"--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outDir, file});
        // Waits at most 180000 ms, three minutes; success needs exit code 0 and a ".txt" of the
        // same base name in outDir.
        return soffice.waitForFinished(180000) && soffice.exitCode() == 0 &&
               QFile::exists(outDir + '/' + QFileInfo(file).completeBaseName() + ".txt");
    }

    void writerReadsTheCard() {
        // No soffice on the path skips the test.
        if (QStandardPaths::findExecutable("soffice").isEmpty()) QSKIP("LibreOffice is not installed");
        // A minimal document first: where it cannot be read, Writer itself is missing.
        QVERIFY(caltest::writeAll(folder->path("prova.rtf"), "{\\rtf1\\ansi prova\\par}"));
        // If even the minimal document fails to convert, the test is skipped, not failed.
        if (!toText(folder->path("prova.rtf"), folder->path("txt"), folder->path()))
            QSKIP("LibreOffice Writer is not installed");
        // One value per field, from the title to the notes, with accents, a line break, the euro
        // sign, braces and backslashes.
        const QStringList values{QString::fromUtf8("Perché l'Adriatico è così"), "12/05/2023", "Ambiente",
                                 QString::fromUtf8("Niccolò Citterà"), "Il Resto", "118",
                                 QString::fromUtf8("Prima riga dell'articolo.\nSeconda riga: 10 €."),
                                 "Sintesi breve", "Buona", "https://www.example.org/a", "Note {con} \\graffe\\"};
        // The values are put into the widgets without being saved; the card is built from the
        // screen.
        for (int f = 0; f <= Note; ++f) setWidgetText(screen->fieldWidget(f), values[f]);
        fakes->dialogs.answers = {true, false};
        exportRtf();
        QVERIFY(QFile::exists(rtfPath()));
        QVERIFY(toText(rtfPath(), folder->path("txt"), folder->path()));
        QString plain = QString::fromUtf8(caltest::readAll(folder->path("txt/Scheda_Articolo.txt")));
        // A leading byte order mark, if present, is dropped before comparing.
        if (plain.startsWith(QChar(0xFEFF))) plain.remove(0, 1);
        QStringList paragraphs;
        // Lines are split on LF or CR LF; blank lines are dropped and the rest trimmed, so only
        // the paragraphs are compared.
        for (const QString& line : plain.split(QRegularExpression("\r?\n")))
            if (!line.trimmed().isEmpty()) paragraphs << line.trimmed();
        const QStringList expected{
            "SCHEDA ARTICOLO",
            QString(48, '_'),
            QString::fromUtf8("Titolo articolo: Perché l'Adriatico è così"),
            "Data pubblicazione: 12/05/2023",
            "Genere: Ambiente",
            QString::fromUtf8("Nome autore: Niccolò Citterà"),
            "Nome testata: Il Resto",
            "Numero testata: 118",
            "Testo articolo: Prima riga dell'articolo.",
            QString::fromUtf8("Seconda riga: 10 €."),
            "Sintesi: Sintesi breve",
            "Valutazione: Buona",
            "Link: https://www.example.org/a",
            "Note: Note {con} \\graffe\\",
        };
        // The text's second line is a paragraph of its own, without a caption.
        QCOMPARE(paragraphs, expected);
    }
};

CAL_WIDGET_TEST_MAIN(TestArticles)
#include "tst_articles.moc"
