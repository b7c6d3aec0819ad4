// The client search, its picker keywords, the re-contact list and the client export.
#include "clients/ClientLayout.h"
#include "screens/Catalog.h"
#include "clients/TfrmClienti.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "core/Text.h"
#include "screens/ExportScreen.h"
#include "screens/SearchScreen.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"
#include "testlib/FullDisk.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;
using namespace ClientField;

namespace {
// One archive row as the tests build it. The first six fields are given in order, and the rest
// have defaults, so a six-string brace list leaves recontact false and the last four fields empty.
// For example, {"Rossi", "1", "", "", "", "", false, "AAA"} sets only fiscal to "AAA" among the
// later fields.
struct Client {
    QString name, phone, services, town, notes, questions;
    bool recontact = false;
    QString fiscal = {}, email = {}, townOfBirth = {}, provinceOfBirth = {};
};
}  // namespace

// Every test gets a new, visible client screen from init and loses it in cleanup. Work inside a
// dialog is queued in fakes->screens.handlers, where each handler runs when the code under test
// opens a screen.
class TestClientSearch : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<TfrmClienti> clients;

    // Appends the clients to Contatti.pro, opened with the record length of kClientLayout. Each
    // Client becomes one Record whose fields are set by layout name. The recontact flag is stored
    // as the text checkText gives for it.
    void write(const QList<Client>& list) {
        RecordFile f;
        QVERIFY(f.open(programFile("Contatti.pro"), kClientLayout.size()));
        // Seeking to count() places the write after the last record, so records written earlier
        // stay. Clients are written in list order, so the first one in a call to an empty archive
        // is record 1, as the position checks expect.
        QVERIFY(f.seek(f.count()));
        for (const Client& c : list) {
            Record r(kClientLayout);
            r.setText(Cliente, c.name);
            r.setText(Recapito, c.phone);
            r.setText(Servizi, c.services);
            r.setText(ComuneRes, c.town);
            r.setText(Note, c.notes);
            r.setText(Questioni, c.questions);
            r.setText(Ricontatta, checkText(c.recontact));
            r.setText(CodFisc, c.fiscal);
            r.setText(Email, c.email);
            r.setText(ComuneNasc, c.townOfBirth);
            r.setText(ProvNasc, c.provinceOfBirth);
            QVERIFY(f.write(r));
        }
    }
    static QListView* list(QDialog* d) { return d->findChild<QListView*>("lstRecords"); }
    // lines gives the text rows of the result list, and doubleClick opens a row through
    // caltest::openLine, which is how a result reaches the caller.
    static QStringList lines(QDialog* d) { return caltest::listLines(d); }
    static void click(QDialog* d, const char* name) { QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton); }
    static void doubleClick(QDialog* d, int row) { caltest::openLine(d, row); }
    // Runs the client search with the filters given (object name -> text), then `then`.
    void search(const QString& keyword, QWidget* caller, const QList<std::pair<const char*, QString>>& filters,
                std::function<void(QDialog*)> then) {
        // The handler copies filters and then, because it runs later, once the search dialog is
        // shown. It fills each named line edit, presses btnCerca and only then hands the dialog to
        // then.
        fakes->screens.handlers << [=](QDialog* d) {
            for (const auto& [name, text] : filters) d->findChild<QLineEdit*>(name)->setText(text);
            click(d, "btnCerca");
            then(d);
        };
        // The client screen itself opens its search with its own keyword.
        openSearch("TfrmTrovaClienti", keyword, caller ? caller : clients.get());
    }

private slots:
    // start() runs before the screen is built, and cleanup reverses the order: the screen is
    // destroyed before stop().
    void init() {
        start();
        clients = std::make_unique<TfrmClienti>();
        clients->show();
    }
    void cleanup() {
        clients.reset();
        stop();
    }

    // A new search dialog shows only its filter panel, with focus on txtCliente. Enter on txtNote
    // wraps back to txtCliente, and Enter on txtCliente moves on to txtComuneRes. Pressing
    // cmdTrova must open exactly one screen, TfrmTrovaClienti.
    void searchScreenStartsOnItsFilters() {
        fakes->screens.handlers << [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString(" Trova clienti in archivio"));
            QVERIFY(d->findChild<QWidget*>("panAvvio")->isVisible());
            QVERIFY(!d->findChild<QWidget*>("panContainer")->isVisible());
            QVERIFY(!d->findChild<QLabel*>("lblAttendere")->isVisible());
            QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>("txtCliente"));
            // Enter walks the ten filters and wraps.
            QTest::keyClick(d->findChild<QLineEdit*>("txtNote"), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>("txtCliente"));
            QTest::keyClick(d->findChild<QLineEdit*>("txtCliente"), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>("txtComuneRes"));
            click(d, "btnAnnulla");
        };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdTrova"), Qt::LeftButton);
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmTrovaClienti"});
    }

    // Each row types text into one filter and lists the names expected, in order. Matching ignores
    // case, but it does not fold accents, so "ètta" finds nothing while "Ètta" finds "Città Ètta".
    // A trailing blank is kept: "rossi " matches "Rossi Mario" but not "rossini luca". Text of
    // blanks only acts like an empty filter, and "VIP" finds "cliente vip" in the notes.
    void filters_data() {
        QTest::addColumn<QString>("filterName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all empty") << "txtCliente" << "" << QStringList{"Bianchi Anna", QString::fromUtf8("Città Ètta"), "Rossi Mario", "rossini luca"};
        QTest::newRow("capitals") << "txtCliente" << "ROSS" << QStringList{"Rossi Mario", "rossini luca"};
        QTest::newRow("trailing blank") << "txtCliente" << "rossi " << QStringList{"Rossi Mario"};
        QTest::newRow("blanks only") << "txtCliente" << "   " << QStringList{"Bianchi Anna", QString::fromUtf8("Città Ètta"), "Rossi Mario", "rossini luca"};
        QTest::newRow("accent not folded") << "txtCliente" << QString::fromUtf8("ètta") << QStringList{};
        QTest::newRow("accent typed") << "txtCliente" << QString::fromUtf8("Ètta") << QStringList{QString::fromUtf8("Città Ètta")};
        QTest::newRow("no accent typed") << "txtCliente" << "citta" << QStringList{};
        QTest::newRow("notes") << "txtNote" << "VIP" << QStringList{"Bianchi Anna"};
    }
    void filters() {
        QFETCH(QString, filterName);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // The fourth name has accented letters, so the accent rows have something to match or
        // miss.
        write({{"Rossi Mario", "06 123", "consulenza", "Roma", "", ""},
               {"Bianchi Anna", "02 555", "visure", "Milano", "cliente vip", ""},
               {"rossini luca", "", "", "Roma", "", ""},
               {QString::fromUtf8("Città Ètta"), "", "", "", "", ""}});
        QStringList found;
        search("clienti", nullptr, {{filterName.toLatin1().constData(), text}}, [&](QDialog* d) {
            // The name column is the first 26 characters of a line, trimmed here so it compares
            // with the plain names.
            for (const QString& l : lines(d)) found << trimmed(l.left(26));
            // The summary count equals the number of names found, and the result panel takes over
            // with focus on txtTrova.
            QCOMPARE(d->findChild<QLabel*>("lblTrovate")->text(),
                     QString("Il presente riepilogo contiene %1 schede.").arg(names.size()));
            QVERIFY(d->findChild<QWidget*>("panContainer")->isVisible());
            QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>("txtTrova"));
            // lblConta counts the filters that hold text after trimming. For example, "   " trims
            // to empty and gives "0", while "ROSS" gives "1".
            QCOMPARE(d->findChild<QLabel*>("lblConta")->text(), QString(trimmed(text).isEmpty() ? "0" : "1"));
            click(d, "btnChiudi");
        });
        QCOMPARE(found, names);  // sorted by line, case ignored
    }

    // Both filled filters must match the same record. Rossi Mario matches the name but lives in
    // Roma, so only Rossi Paolo is listed, and lblConta shows "2" for the two filters used.
    void twoFiltersMustBothOccur() {
        write({{"Rossi Mario", "", "", "Roma", "", ""}, {"Rossi Paolo", "", "", "Milano", "", ""}});
        QStringList found;
        search("clienti", nullptr, {{"txtCliente", "rossi"}, {"txtComuneRes", "milano"}}, [&](QDialog* d) {
            found = lines(d);
            QCOMPARE(d->findChild<QLabel*>("lblConta")->text(), QString("2"));
            click(d, "btnChiudi");
        });
        QCOMPARE(found.size(), 1);
        QVERIFY(found[0].startsWith("Rossi Paolo"));
    }

    // The result line uses fixed-width columns. The name is cut to 26 characters ("Bartolomei
    // Giovanni Battis"), the services to 30 ("consulenza fiscale e contabile"), and the notes lose
    // their outer blanks.
    void lineLayout() {
        write({{"Bartolomei Giovanni Battista", "333 1234567", "consulenza fiscale e contabile varia", "Civitavecchia", " note finali ", ""}});
        QString line;
        search("clienti", nullptr, {}, [&](QDialog* d) {
            line = lines(d).value(0);
            click(d, "btnChiudi");
        });
        QCOMPARE(line, QString::fromUtf8("Bartolomei Giovanni Battis  Tel. 333 1234567      Servizi: consulenza fiscale e contabile"
                                         "  Città: Civitavecchia               note finali"));
    }

    // Three clients, with Roma at rows 0 and 2 and Milano at row 1.
    void findInList() {
        write({{"Alfa", "", "", "Roma", "", ""}, {"Beta", "", "", "Milano", "", ""}, {"Gamma", "", "", "Roma", "", ""}});
        search("clienti", nullptr, {}, [&](QDialog* d) {
            auto* find = d->findChild<QLineEdit*>("txtTrova");
            QTest::keyClicks(find, "roma");
            // Enter only moves focus to btnTrova, so each match below comes from an explicit
            // click.
            QTest::keyClick(find, Qt::Key_Return);  // Enter goes to Trova, it does not press it
            QCOMPARE(QApplication::focusWidget(), d->findChild<QPushButton*>("btnTrova"));
            click(d, "btnTrova");
            // Each click moves to the next matching line after the current one. The first click
            // lands on row 0, the second on row 2, and the third wraps back to row 0.
            QCOMPARE(list(d)->currentIndex().row(), 0);
            click(d, "btnTrova");
            QCOMPARE(list(d)->currentIndex().row(), 2);
            click(d, "btnTrova");  // wraps
            QCOMPARE(list(d)->currentIndex().row(), 0);
            find->setText("MILANO");  // a new text starts from the top
            click(d, "btnTrova");
            QCOMPARE(list(d)->currentIndex().row(), 1);
            // A text with no match leaves the selection on row 1 and shows no message.
            find->setText("napoli");
            click(d, "btnTrova");
            QCOMPARE(list(d)->currentIndex().row(), 1);
            QVERIFY(fakes->dialogs.messages.isEmpty());
            click(d, "btnStampa");
            click(d, "btnChiudi");
        });
        // Printing sends one document, titled "Riepilogo clienti", whose summary holds the three
        // listed lines.
        QCOMPARE(fakes->printing.printed.size(), 1);
        QCOMPARE(fakes->printing.printed[0].text("txtTitolo"), QString("Riepilogo clienti"));
        QCOMPARE(fakes->printing.printed[0].text("txtRiepilogo").split('\n').size(), 3);
    }

    // The archive is empty here, so the filter finds nothing, and Trova answers with a single
    // plain message instead of moving.
    void findInAnEmptyList() {
        search("clienti", nullptr, {{"txtCliente", "nessuno"}}, [&](QDialog* d) {
            click(d, "btnTrova");
            click(d, "btnChiudi");
        });
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
        QCOMPARE(fakes->dialogs.messages[0].text, QString("Ricerca non applicabile: la lista non contiene nessuna voce."));
    }

    // Records 1 and 3 give identical lines because the fiscal code is not shown. Verdi is filtered
    // out, so the two Rossi lines are rows 0 and 1, and each must open its own record: row 0 gives
    // "AAA" at position 1, and row 1 gives "BBB" at position 3.
    void identicalLinesOpenTheirOwnRecords() {
        write({{"Rossi", "1", "", "", "", "", false, "AAA"}, {"Verdi", "", "", "", "", ""},
               {"Rossi", "1", "", "", "", "", false, "BBB"}});
        for (int row : {0, 1}) {
            search("clienti", nullptr, {{"txtCliente", "rossi"}}, [&](QDialog* d) {
                QCOMPARE(lines(d)[0], lines(d)[1]);
                doubleClick(d, row);
                // The double click also hides the search dialog.
                QVERIFY(!d->isVisible());
            });
            QCOMPARE(clients->findChild<QLineEdit*>("txtCodFisc")->text(), QString(row == 0 ? "AAA" : "BBB"));
            QCOMPARE(clients->position(), QString(row == 0 ? "1" : "3"));
        }
    }

    // The line shows the name cut to 26 characters, yet opening it loads the full name from record
    // 2.
    void aCutNameStillOpensItsRecord() {
        write({{"Verdi", "", "", "", "", ""}, {"Bartolomei Giovanni Battista Maria", "", "", "", "", ""}});
        search("clienti", nullptr, {{"txtCliente", "battista"}}, [&](QDialog* d) { doubleClick(d, 0); });
        QCOMPARE(clients->findChild<QLineEdit*>("txtCliente")->text(), QString("Bartolomei Giovanni Battista Maria"));
        QCOMPARE(clients->position(), QString("2"));
    }

    // The read-only guard lasts to the end of the test. The search then stays on its filter panel,
    // and one plain access warning is shown.
    void accessFailureKeepsTheFilterPanel() {
        write({{"Rossi", "", "", "", "", ""}});
        CAL_READ_ONLY(guard, programFile("Contatti.pro"));
        search("clienti", nullptr, {{"txtCliente", "rossi"}}, [&](QDialog* d) {
            QVERIFY(d->findChild<QWidget*>("panAvvio")->isVisible());
            click(d, "btnAnnulla");
        });
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
        QVERIFY(fakes->dialogs.messages[0].text.startsWith("Attenzione: il sistema non permette di accedere all'archivio."));
    }

    // The caller is a bare widget named TfrmTariffario that owns five line edits, which are
    // deleted with it. With "tariffario" a pick fills the person, fiscal code, phone and e-mail,
    // but not txtCliente.
    void pickersCopyTheirFieldsAndNeverTouchTheClientScreen() {
        write({{"Rossi Mario", "06 123", "", "", "", "", false, "RSSMRA85T10A562S", "rossi@example.it"}});
        clients->findChild<QLineEdit*>("txtCliente")->setText("sullo schermo");
        QWidget caller;
        caller.setObjectName("TfrmTariffario");
        for (const char* name : {"txtPersona", "txtCodFisc", "txtRecapito", "txtEmail", "txtCliente"}) {
            auto* e = new QLineEdit(&caller);
            e->setObjectName(name);
        }
        search("tariffario", &caller, {}, [&](QDialog* d) { doubleClick(d, 0); });
        QCOMPARE(caller.findChild<QLineEdit*>("txtPersona")->text(), QString("Rossi Mario"));
        QCOMPARE(caller.findChild<QLineEdit*>("txtCodFisc")->text(), QString("RSSMRA85T10A562S"));
        QCOMPARE(caller.findChild<QLineEdit*>("txtRecapito")->text(), QString("06 123"));
        QCOMPARE(caller.findChild<QLineEdit*>("txtEmail")->text(), QString("rossi@example.it"));
        QCOMPARE(caller.findChild<QLineEdit*>("txtCliente")->text(), QString());

        // Clearing the fiscal code first shows that the "riepilogo" pick leaves txtCodFisc alone.
        caller.findChild<QLineEdit*>("txtCodFisc")->clear();
        search("riepilogo", &caller, {}, [&](QDialog* d) { doubleClick(d, 0); });
        // With "riepilogo" only the fiscal code is copied, and it goes into txtCliente.
        QCOMPARE(caller.findChild<QLineEdit*>("txtCliente")->text(), QString("RSSMRA85T10A562S"));  // the fiscal code only
        QCOMPARE(caller.findChild<QLineEdit*>("txtCodFisc")->text(), QString());

        // Neither pick loads anything on the client screen: its typed text stays, and its position
        // stays empty.
        QCOMPARE(clients->findChild<QLineEdit*>("txtCliente")->text(), QString("sullo schermo"));
        QCOMPARE(clients->position(), QString());
    }

    // Only Rossi is ticked for recontact. Its line ends with the open issues ("da chiamare")
    // rather than the notes, and a joined text without '|' proves the list has exactly one line.
    void recontactList() {
        write({{"Rossi", "", "", "", "note", "da chiamare", true}, {"Verdi", "", "", "", "", "", false}});
        QString line;
        // Queues a handler that checks the title and records the joined lines, then presses
        // cmdRicontatta.
        auto open = [&] {
            fakes->screens.handlers << [&](QDialog* d) {
                QCOMPARE(d->windowTitle(), QString(" Riepilogo persone da ricontattare"));
                line = lines(d).join('|');
                click(d, "btnChiudi");
            };
            QTest::mouseClick(clients->findChild<QToolButton*>("cmdRicontatta"), Qt::LeftButton);
        };
        open();
        QVERIFY(line.startsWith("Rossi"));
        QVERIFY(line.endsWith("  da chiamare"));  // ends with the open issues, not the notes
        QVERIFY(!line.contains('|'));

        // Clearing the box and saving takes the client off the list.
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdPrimo"), Qt::LeftButton);
        // Unticking record 1 and saving empties the list, so the joined text is an empty string.
        clients->findChild<QCheckBox*>("chkRicontatta")->setChecked(false);
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdSalva"), Qt::LeftButton);
        open();
        QCOMPARE(line, QString());
        // Ticking it brings the client back, and a double click opens it on the client screen.
        clients->findChild<QCheckBox*>("chkRicontatta")->setChecked(true);
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdSalva"), Qt::LeftButton);
        // newRecord clears the screen, so the name and position checked after the double click
        // must come from loading record 1 out of the list.
        clients->newRecord();
        fakes->screens.handlers << [&](QDialog* d) { doubleClick(d, 0); };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdRicontatta"), Qt::LeftButton);
        QCOMPARE(clients->findChild<QLineEdit*>("txtCliente")->text(), QString("Rossi"));
        QCOMPARE(clients->position(), QString("1"));
    }

    // Answers are given in order: yes to exporting, then no to opening the file. The grid of an
    // empty archive still shows 10 blank rows across 26 columns.
    void exportOfAnEmptyArchive() {
        QByteArray bytes;
        fakes->dialogs.answers = {true, false};
        fakes->screens.handlers << [&](QDialog* d) {
            auto* grid = d->findChild<QTableView*>("grdRecords");
            QCOMPARE(grid->model()->rowCount(), 10);
            QCOMPARE(grid->model()->columnCount(), 26);
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("N."));
            QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("Comune / Stato estero di nascita"));
            QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            d->reject();
        };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        bytes = caltest::readAll(programFile("Clienti.xls"));
        QVERIFY(bytes.startsWith("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""));
        QVERIFY(bytes.contains("<x:Name>Archivio Clienti</x:Name>"));
        QVERIFY(bytes.contains("<td style=\"text-align: left; font-weight: bold;\" width=250>Comune di nascita</td>"));
        // The exported rows have 25 cells each, against the grid's 26 columns.
        const QByteArray emptyRow = "<tr>" + QByteArray("<td style=\"text-align: left;\"></td>").repeated(25) + "</tr>";
        QVERIFY(bytes.contains("</tr>" + emptyRow.repeated(10) + "</table>"));
        // The file holds 11 rows: the header plus the 10 blank rows.
        QCOMPARE(bytes.count("<tr>"), 11);
        QCOMPARE(fakes->dialogs.questions.size(), 2);
        QVERIFY(fakes->shell.opened.isEmpty());  // No to the second question
    }

    // Shows that & and < > are written as entities and that the town and province of birth are
    // joined as "Roma RM". The "à" is written as the single byte 0xE0, not as UTF-8.
    void exportOfTwoClients() {
        write({{"Rossi & Figli", "06 1", "", "Roma", "", "", false, "", "", "Roma", "RM"},
               {QString::fromUtf8("Città <b>"), "", "", "", "", "", false, "", "", "", ""}});
        fakes->dialogs.answers = {true, true};
        fakes->screens.handlers << [&](QDialog* d) {
            QCOMPARE(d->findChild<QTableView*>("grdRecords")->model()->rowCount(), 2);
            // The grid's first column numbers the rows from 1, so the second row shows "2".
            QCOMPARE(d->findChild<QTableView*>("grdRecords")->model()->index(1, 0).data().toString(), QString("2"));
            QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            d->reject();
        };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        const QByteArray bytes = caltest::readAll(programFile("Clienti.xls"));
        QCOMPARE(bytes.count("<tr>"), 3);
        const QByteArray cell = "<td style=\"text-align: left;\">";
        QVERIFY(bytes.contains("<tr>" + cell + "Rossi &amp; Figli</td>" + cell + "</td>" + cell + "Roma RM</td>" + cell + "06 1</td>"));
        QVERIFY(bytes.contains("<tr>" + cell + "Citt\xE0 &lt;b&gt;</td>" + cell + "</td>" + cell + "</td>"));
        // The whole file is written with no newline, and with both answers yes it is opened once.
        QVERIFY(!bytes.contains('\n'));
        QCOMPARE(fakes->shell.opened, QStringList{programFile("Clienti.xls")});
    }

    // Answering no to the first question leaves the old file as it was and asks nothing more.
    void exportAnsweredNoWritesNothing() {
        QVERIFY(caltest::writeAll(programFile("Clienti.xls"), "vecchio"));
        fakes->dialogs.answers = {false};
        fakes->screens.handlers << [&](QDialog* d) {
            QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            d->reject();
        };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        QCOMPARE(caltest::readAll(programFile("Clienti.xls")), QByteArray("vecchio"));
        QCOMPARE(fakes->dialogs.questions.size(), 1);
    }

    // With clients in the archive the rows are made from their records while the file is written.
    void exportOnAFullDiskIsTheFailureAndKeepsTheOldFile() {
        // Two clients make the export build rows from records while the file is being written.
        write({{"Rossi", "", "", "", "note", "da chiamare", true}, {"Verdi", "", "", "", "", "", false}});
        QVERIFY(caltest::writeAll(programFile("Clienti.xls"), "vecchio"));
        fakes->dialogs.answers = {true, true};
        fakes->screens.handlers << [&](QDialog* d) {
            {
                // The full disk lasts only for the export click, so reject() runs with the disk
                // restored.
                CAL_FULL_DISK(full);
                QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            }
            d->reject();
        };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        // The only dialog text is the failure. The second question, about opening the file, is
        // never asked, the old content stays, and nothing is opened.
        QCOMPARE(fakes->dialogs.texts(), QStringList{kExportFailed});
        QCOMPARE(fakes->dialogs.questions.size(), 1);  // never "terminata con successo"
        QCOMPARE(caltest::readAll(programFile("Clienti.xls")), QByteArray("vecchio"));
        QVERIFY(fakes->shell.opened.isEmpty());
    }

    void exportFailureAndMissingAssociation() {
        {
            // A read-only program folder makes the export fail with one plain message. The guard
            // ends with the block, so the second half can write the file.
            CAL_READ_ONLY(guard, folder->path());
            fakes->dialogs.answers = {true};
            fakes->screens.handlers << [&](QDialog* d) {
                QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
                d->reject();
            };
            QTest::mouseClick(clients->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            QCOMPARE(fakes->dialogs.messages.size(), 1);
            QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
            QCOMPARE(fakes->dialogs.messages[0].text, kExportFailed);
        }
        // Nothing associated with the type: the folder holding the file is shown instead.
        fakes->dialogs.messages.clear();
        fakes->dialogs.answers = {true, true};
        // When opening the file fails, the program folder is opened next, and one message naming
        // Clienti.xls is shown.
        fakes->shell.result = false;
        fakes->screens.handlers << [&](QDialog* d) {
            QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            d->reject();
        };
        QTest::mouseClick(clients->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        QCOMPARE(fakes->shell.opened, (QStringList{programFile("Clienti.xls"), programFolder()}));
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QVERIFY(fakes->dialogs.messages[0].text.contains("Clienti.xls"));
    }
};

CAL_WIDGET_TEST_MAIN(TestClientSearch)
#include "tst_clientsearch.moc"
