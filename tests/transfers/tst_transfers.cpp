// The transfer registers (what is particular to them: the kept side in Bonifici.ini, the amount,
// the record bytes, the flag, Duplicate keeping the receipt, the picked dates), their searches in
// file order, not-executed lists, period exports and cards, and the movement summaries. The shared
// protocol is tested over every archive.
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "transfers/TransferSettings.h"
#include "report/Report.h"
#include "screens/ArchiveScreen.h"
#include "screens/Catalog.h"
#include "screens/ExportScreen.h"
#include "transfers/MovementSummary.h"
#include "transfers/TfrmBonifici.h"
#include "transfers/TransferTables.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {

// One issued or received transfer as the tests write it straight into a register file, bypassing
// the screen's typing rules; the executed flag defaults to "No" so most rows only give the first
// five fields.
struct Transfer {
    const char* payer;
    const char* beneficiary;
    const char* date;
    const char* reason;
    const char* amount;
    const char* executed = "No";
};

// Appends the transfers to the record file at path, creating it if needed, with one record of the
// issued layout per entry in list order; the received register is written with the same layout
// here.
void writeTransfers(const QString& path, std::initializer_list<Transfer> transfers) {
    RecordFile f;
    QVERIFY(f.open(path, kIssuedTransferLayout.size()));
    // Seeking to the current count puts the write position after the last record, so calling this
    // on a file that already holds records adds to it rather than overwriting.
    QVERIFY(f.seek(f.count()));
    for (const Transfer& t : transfers) {
        Record r(kIssuedTransferLayout);
        r.setText(TransferField::Pagatore, QString::fromUtf8(t.payer));
        r.setText(TransferField::Beneficiario, QString::fromUtf8(t.beneficiary));
        r.setText(TransferField::DataEse, t.date);
        r.setText(TransferField::Causale, QString::fromUtf8(t.reason));
        r.setText(TransferField::Importo, t.amount);
        r.setText(TransferField::Eseguito, QString::fromUtf8(t.executed));
        QVERIFY(f.write(r));
    }
}

// Picks the archive module for a register; any value other than Issued yields the received module.
const ArchiveModule& moduleOf(TransferRegister reg) {
    return reg == TransferRegister::Issued ? issuedTransferModule() : receivedTransferModule();
}

}  // namespace

// Each test runs against a fresh fixture: init starts it and cleanup tears it down, and the single
// screen member holds whichever archive screen the test last opened.
class TestTransfers : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<ArchiveScreen> screen;

    // Aborts the whole run, not just the test, when the widget is missing, because QVERIFY can
    // only return from a function returning void and this one returns the pointer.
    QLineEdit* edit(const char* name) {
        auto* e = screen->findChild<QLineEdit*>(name);
        if (!e) qFatal("no %s", name);
        return e;
    }
    // Text of the last message the fake dialogs recorded, empty when none was shown.
    QString lastText() { return caltest::lastText(fakes->dialogs); }
    void command(const char* name) { caltest::command(screen.get(), name); }
    // The new screen is created before the unique_ptr releases the previous one, then shown and
    // made active so focus checks see its focused field; the test fails if it never becomes
    // active.
    void open(TransferRegister reg) {
        screen.reset(moduleOf(reg).create());
        QVERIFY(caltest::showActive(screen.get()));
    }
    QString issuedFile() { return programFile("Bonifici_Emessi.pro"); }
    // Fills the payer, beneficiary, execution date and reason, the fields a save is checked
    // against in these tests, so a save with nothing else set succeeds.
    void fillRequired() {
        edit("txtPagatore")->setText("Studio Bianchi");
        edit("txtBeneficiario")->setText("Rossi Mario");
        edit("txtDataEse")->setText("05/03/2024");
        edit("txtCausale")->setText("Saldo fattura 12");
    }

    // The movement summary query: the year, the filters and the interval's drop-downs; the result
    // screen is read (and handed to `act`) when it opens.
    QStringList summaryLines;
    // Only summaryLines and summaryTotal are cleared per query; the interval and reason labels
    // keep the previous result's text when a query opens no result screen.
    QString summaryTotal, summaryInterval, summaryReason;
    // A month-day pair such as "01 Gennaio" is split at the space into the day and month drop-down
    // texts; the handler is queued before Visualizza is pressed so it runs when the result dialog
    // opens.
    void askSummary(QWidget& query, const QString& year, const QString& from, const QString& to,
                    const QString& party = {}, const QString& reason = {},
                    std::function<void(QDialog*)> act = {}) {
        query.findChild<QLineEdit*>("txtAnno")->setText(year);
        query.findChild<QLineEdit*>("txtCodFiscCliente")->setText(party);
        query.findChild<QLineEdit*>("txtDescBene01")->setText(reason);
        // QStringList::value returns an empty string for a missing part, so "01" leaves the month
        // text empty and findText gives -1, which clears the drop-down's selection; the "no start
        // month" case relies on this.
        const QStringList a = from.split(' '), b = to.split(' ');
        auto pick = [&](const char* name, const QString& text) {
            auto* c = query.findChild<QComboBox*>(name);
            c->setCurrentIndex(c->findText(text));
        };
        pick("txtGiornoInizio", a.value(0));
        pick("txtMeseInizio", a.value(1));
        pick("txtGiornoFine", b.value(0));
        pick("txtMeseFine", b.value(1));
        summaryLines.clear();
        summaryTotal.clear();
        // The handler copies the result list lines and the total, interval and reason labels, then
        // hands the dialog to act, for example to press Stampa or Trova while it is open.
        fakes->screens.handlers << [this, act](QDialog* d) {
            summaryLines = caltest::listLines(d);
            summaryTotal = d->findChild<QLabel*>("lblTotCosti")->text();
            summaryInterval = d->findChild<QLabel*>("lblIntervallo")->text();
            summaryReason = d->findChild<QLabel*>("titTipologia")->text();
            if (act) act(d);
        };
        // Clearing messages and shown screens first means each query's checks see only what this
        // query produced.
        fakes->dialogs.messages.clear();
        fakes->screens.shown.clear();
        QTest::mouseClick(query.findChild<QPushButton*>("btnVisualizza"), Qt::LeftButton);
        // When validation refuses the query no dialog opens and the queued handler would otherwise
        // be consumed by the next screen shown, so it is dropped.
        if (fakes->screens.shown.isEmpty()) fakes->screens.handlers.clear();
    }

private slots:
    void init() { start(); }
    // The screen is destroyed before stop, so no screen outlives the fixture set up by start.
    void cleanup() {
        screen.reset();
        stop();
    }

    // Each row names the three fields of the side the register keeps (name, fiscal code, IBAN) and
    // the three of the opposite side, in the same order.
    void keptSideAcrossCloseAndOpen_data() {
        QTest::addColumn<bool>("issued");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("other");
        QTest::newRow("issued: the payer") << true << QStringList{"txtPagatore", "txtCodFiscPag", "txtIbanPag"}
                                           << QStringList{"txtBeneficiario", "txtCodFiscBen", "txtIbanBen"};
        QTest::newRow("received: the beneficiary")
            << false << QStringList{"txtBeneficiario", "txtCodFiscBen", "txtIbanBen"}
            << QStringList{"txtPagatore", "txtCodFiscPag", "txtIbanPag"};
    }
    void keptSideAcrossCloseAndOpen() {
        QFETCH(bool, issued);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, other);
        // The twin is the opposite register, used to show that one register's kept side never
        // leaks into the other's.
        const TransferRegister reg = issued ? TransferRegister::Issued : TransferRegister::Received;
        const TransferRegister twin = issued ? TransferRegister::Received : TransferRegister::Issued;
        open(reg);
        // Opened on a new record, focus on the other side.
        QCOMPARE(QApplication::focusWidget(), edit(qPrintable(other[0])));
        QCOMPARE(edit("txtImporto")->text(), QString("0,00"));
        const QStringList values{"Studio Bianchi srl", "01234560587", "IT60X0542811101000000123456"};
        // The kept side gets real-looking values, every other field gets filler, so New can be
        // shown to keep exactly the first three and empty the rest.
        for (int i = 0; i < 3; ++i) edit(qPrintable(kept[i]))->setText(values[i]);
        for (const QString& o : other) edit(qPrintable(o))->setText("X1");
        for (const char* f : {"txtTipo", "txtCausale", "txtCro", "txtNote", "txtDataEse", "txtDataAcc", "txtCopia"})
            edit(f)->setText("Y2");
        edit("txtImporto")->setText("5,00");
        screen->findChild<QCheckBox*>("chkEseguito")->setChecked(true);
        // New keeps the kept side exactly and empties everything else.
        command("cmdNuovo");
        for (int i = 0; i < 3; ++i) QCOMPARE(edit(qPrintable(kept[i]))->text(), values[i]);
        for (const QString& o : other) QCOMPARE(edit(qPrintable(o))->text(), QString());
        for (const char* f : {"txtTipo", "txtCausale", "txtCro", "txtNote", "txtDataEse", "txtDataAcc", "txtCopia"})
            QCOMPARE(edit(f)->text(), QString());
        QCOMPARE(edit("txtImporto")->text(), QString("0,00"));
        QVERIFY(!screen->findChild<QCheckBox*>("chkEseguito")->isChecked());
        QCOMPARE(QApplication::focusWidget(), edit(qPrintable(other[0])));
        // Text typed on the other side after New, just before closing, must not reach the saved
        // settings, which only hold the kept side.
        edit(qPrintable(other[0]))->setText("Altro");
        screen->close();
        // The register's own section holds the kept side; the twin's section is untouched.
        const auto party = readTransferParty(folder->path(), reg);
        QVERIFY(party);
        QCOMPARE((QStringList{party->name, party->fiscalCode, party->iban}), values);
        const auto twinParty = readTransferParty(folder->path(), twin);
        QVERIFY(twinParty);
        QCOMPARE(twinParty->name, QString());
        const QString section = issued ? "Bonifici Emessi" : "Bonifici Ricevuti";
        // The key name differs by register: issued keeps the payer's name, received the
        // beneficiary's; the IBAN key is the same in both sections.
        QCOMPARE(readIniValue(programFile("Bonifici.ini"), section, issued ? u"Nome Pagatore" : u"Nome Beneficiario"),
                 std::optional<QString>(values[0]));
        QCOMPARE(readIniValue(programFile("Bonifici.ini"), section, u"Iban Bancario"), std::optional<QString>(values[2]));
        // A new screen of the same register opens with them, the other side empty; the twin opens empty.
        open(reg);
        for (int i = 0; i < 3; ++i) QCOMPARE(edit(qPrintable(kept[i]))->text(), values[i]);
        for (const QString& o : other) QCOMPARE(edit(qPrintable(o))->text(), QString());
        // The twin opens with its other side empty too, so nothing saved under the first
        // register's section appears in it.
        open(twin);
        for (const QString& o : other) QCOMPARE(edit(qPrintable(o))->text(), QString());
    }

    // Worked cases of the normalisation: "1250,5" gains a second decimal, "12,345" rounds half up
    // to "12,35", ",5" gains a leading zero, and input that is empty or has two commas becomes
    // "0,00".
    void amountIsNormalisedBeforeSaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << "7" << "7,00";
        QTest::newRow("one decimal") << "1250,5" << "1250,50";
        QTest::newRow("below a cent") << "0,004" << "0,00";
        QTest::newRow("half up, exactly") << "12,345" << "12,35";
        QTest::newRow("leading comma") << ",5" << "0,50";
        QTest::newRow("emptied") << "" << "0,00";
        QTest::newRow("not a number") << "1,2,3" << "0,00";
        // The letters, dot and minus are dropped as they are typed, so the field holds "15" before
        // saving and stores "15,00".
        QTest::newRow("letters, dot and minus discarded") << "-1a.5" << "15,00";
    }
    // Typing key by key goes through the field's input filter, unlike setText, and save is pressed
    // with the focus still in the amount so normalisation must happen on save, not only on leaving
    // the field.
    void amountIsNormalisedBeforeSaving() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        open(TransferRegister::Issued);
        fillRequired();
        QLineEdit* amount = edit("txtImporto");
        amount->setFocus();
        amount->clear();
        QTest::keyClicks(amount, typed);
        // Save is pressed while the amount still has the focus.
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        QCOMPARE(amount->text(), stored);
        // One saved record makes a file of 2574 bytes, the size of one issued record.
        const QByteArray bytes = caltest::readAll(issuedFile());
        QCOMPARE(bytes.size(), 2574);
        // The amount is stored at byte 547 as one length byte followed by its Latin-1 text, e.g.
        // "7,00" as the byte 4 then the four characters.
        QCOMPARE(bytes.mid(547, 1 + stored.size()), char(stored.size()) + stored.toLatin1());
        // The screen's position shows the record's number in the file, counted from 1.
        QCOMPARE(screen->position(), QString("1"));
    }

    void recordBytesAndChecks() {
        open(TransferRegister::Issued);
        fillRequired();
        // A reason of blanks counts as missing, so the save is refused, the focus goes to the
        // reason and no file is created.
        edit("txtCausale")->setText("   ");
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la causale del bonifico."));
        QCOMPARE(QApplication::focusWidget(), edit("txtCausale"));
        QVERIFY(!QFile::exists(issuedFile()));
        // With both payer and reason missing only the payer's message appears, so the payer is
        // checked before the reason and checking stops at the first failure.
        edit("txtPagatore")->clear();
        fakes->dialogs.messages.clear();
        command("cmdSalva");
        QCOMPARE(fakes->dialogs.texts(),
                 QStringList{QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome del pagatore.")});
        QVERIFY(!QFile::exists(issuedFile()));
        fillRequired();
        // Codes are trimmed and upper-cased while typed.
        edit("txtIbanBen")->setFocus();
        QTest::keyClicks(edit("txtIbanBen"), " it60x0542811101000000123456 ");
        QCOMPARE(edit("txtIbanBen")->text(), QString("IT60X0542811101000000123456"));
        command("cmdSalva");
        QCOMPARE(screen->position(), QString("1"));
        const QByteArray bytes = caltest::readAll(issuedFile());
        QCOMPARE(bytes.size(), 2574);
        // The beneficiary IBAN sits at byte 164 in the same length-prefixed form as the amount: a
        // count byte and then the 27 characters.
        QCOMPARE(bytes.mid(164, 28), QByteArray("\x1b") + "IT60X0542811101000000123456");
        // An unticked box is stored at byte 1065 as the two-character "No" with its length byte.
        QCOMPARE(bytes.mid(1065, 3), QByteArray("\x02No"));
        screen->findChild<QCheckBox*>("chkEseguito")->setChecked(true);
        // Saving again with the box ticked rewrites the same record in place, so the file stays at
        // one record and only the flag bytes change.
        command("cmdSalva");
        QCOMPARE(caltest::readAll(issuedFile()).mid(1065, 3), QByteArray("\x02S\xec"));
    }

    // A flag that is neither the ticked nor the unticked value leaves the check box as it was:
    // ticked before moving to the first record, it stays ticked; after "No" unticks it, going back
    // keeps it unticked.
    void flagOfAnotherValueLeavesTheBox() {
        writeTransfers(issuedFile(), {{"A", "B", "01/02/2024", "C", "1,00", "??"}, {"A", "B", "01/02/2024", "C", "1,00", "No"}});
        open(TransferRegister::Issued);
        auto* box = screen->findChild<QCheckBox*>("chkEseguito");
        box->setChecked(true);
        command("cmdPrimo");
        QVERIFY(box->isChecked());
        command("cmdAvanti");
        QVERIFY(!box->isChecked());
        command("cmdIndietro");
        QVERIFY(!box->isChecked());
    }

    // Duplicate turns the saved record into an unsaved copy: the receipt file name and both dates
    // stay, the attachment label is emptied, the position goes blank and the focus returns to the
    // payer.
    void duplicateKeepsTheReceiptAndTheDates() {
        open(TransferRegister::Received);
        fillRequired();
        edit("txtDataAcc")->setText("07/03/2024");
        edit("txtCopia")->setText("ricevuta.pdf");
        screen->findChild<QLabel*>("lblFile01")->setText("allegato.pdf");
        command("cmdSalva");
        command("cmdDuplica");
        QCOMPARE(lastText(), QString("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                     "Al termine premere Salva per inserire la scheda in archivio."));
        QCOMPARE(edit("txtCopia")->text(), QString("ricevuta.pdf"));
        QCOMPARE(edit("txtDataEse")->text(), QString("05/03/2024"));
        QCOMPARE(edit("txtDataAcc")->text(), QString("07/03/2024"));
        QCOMPARE(screen->findChild<QLabel*>("lblFile01")->text(), QString());
        QCOMPARE(screen->position(), QString());
        QCOMPARE(QApplication::focusWidget(), edit("txtPagatore"));
        // Saving the copy appends it as the second record rather than replacing the first.
        command("cmdSalva");
        QCOMPARE(screen->position(), QString("2"));
        const QByteArray bytes = caltest::readAll(programFile("Bonifici_Ricevuti.pro"));
        QCOMPARE(bytes.size(), 2 * 2574);
        // The receipt name is at byte 814 of the second record, hence 2574 + 814; "ricevuta.pdf"
        // has 12 characters, so a count byte and 12 characters are compared.
        QCOMPARE(bytes.mid(2574 + 814, 13), QByteArray("\x0cricevuta.pdf"));
    }

    // A letter key in a date field opens the calendar picker and leaves the text as it was, Delete
    // empties the field, and the received-date button fills today's date in dd/MM/yyyy.
    void datesArePickedOrEmptied() {
        open(TransferRegister::Issued);
        edit("txtDataEse")->setText("05/03/2024");
        QTest::keyClick(edit("txtDataEse"), Qt::Key_A);
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmCalendario"});
        QCOMPARE(edit("txtDataEse")->text(), QString("05/03/2024"));
        QTest::keyClick(edit("txtDataEse"), Qt::Key_Delete);
        QCOMPARE(edit("txtDataEse")->text(), QString());
        QTest::mouseClick(screen->findChild<QPushButton*>("btnDataAcc"), Qt::LeftButton);
        QCOMPARE(edit("txtDataAcc")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    }

    // Four records out of date order test that the search lists matches in the order they sit in
    // the file, not sorted by date.
    void searchIsInFileOrder() {
        writeTransfers(issuedFile(), {{"Rossi Mario", "Zeta spa", "10/01/2024", "Affitto gennaio", "500,00"},
                                      {"GROSSO SPA", "Alfa srl", "02/01/2024", "Fornitura", "20,00"},
                                      {"Bianchi", "Beta", "03/01/2024", "Affitto", "1,00"},
                                      {"Marossi", "Gamma", "04/01/2024", "Consulenza", "2,00"}});
        open(TransferRegister::Issued);
        QStringList lines, narrowed;
        // "ROS" matches Rossi Mario, GROSSO SPA and Marossi but not Bianchi, so the payer search
        // matches anywhere in the name and ignores case.
        fakes->screens.handlers << [&](QDialog* d) {
            d->findChild<QLineEdit*>("txtPagatore")->setText("ROS");
            d->findChild<QPushButton*>("btnCerca")->click();
            lines = caltest::listLines(d);
        };
        command("cmdTrova");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmTrovaBonificiEmessi"});
        QCOMPARE(lines.size(), 3);
        // A result line gives date, beneficiary, reason and payer in fixed-width columns, with the
        // amount last after the euro sign.
        QCOMPARE(lines[0], QString::fromUtf8("Data: 10/01/2024  A: Zeta spa                        Causale: Affitto "
                                             "gennaio                           Da: Rossi Mario                     € 500,00"));
        QVERIFY(lines[1].contains("GROSSO SPA"));
        QVERIFY(lines[2].contains("Marossi"));
        // With a lower-case payer and a reason both filters must hold: only Rossi Mario's "Affitto
        // gennaio" passes, since Bianchi's "Affitto" lacks "ros"; opening that line loads record 1
        // into the screen.
        fakes->screens.handlers << [&](QDialog* d) {
            d->findChild<QLineEdit*>("txtPagatore")->setText("ros");
            d->findChild<QLineEdit*>("txtCausale")->setText("affitto");
            d->findChild<QPushButton*>("btnCerca")->click();
            narrowed = caltest::listLines(d);
            caltest::openLine(d, 0);
        };
        command("cmdTrova");
        QCOMPARE(narrowed.size(), 1);
        QCOMPARE(edit("txtPagatore")->text(), QString("Rossi Mario"));
        QCOMPARE(screen->position(), QString("1"));
    }

    // Of the three received transfers only Neri's is executed, so the list shows Verdi and Gialli,
    // in file order.
    void notExecutedListFollowsTheFlag() {
        writeTransfers(programFile("Bonifici_Ricevuti.pro"),
                       {{"Verdi", "Studio", "10/01/2024", "Parcella", "100,00", "No"},
                        {"Neri", "Studio", "02/01/2024", "Parcella", "50,00", "S\xc3\xac"},
                        {"Gialli", "Studio", "01/01/2024", "Parcella", "70,00", "No"}});
        open(TransferRegister::Received);
        QStringList shown;
        fakes->screens.handlers << [&](QDialog* d) {
            shown = caltest::listLines(d);
            caltest::openLine(d, 0);
        };
        command("cmdDaEseguire");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmBonificiDaEseguireRic"});
        QCOMPARE(shown.size(), 2);
        // In the received register the line shows the payer after the date, where the issued
        // search shows the beneficiary.
        QVERIFY(shown[0].startsWith("Data: 10/01/2024  Da: Verdi "));  // file order, payer first
        QVERIFY(shown[1].contains("Gialli"));
        // Ticked and saved: no longer listed.
        QCOMPARE(screen->position(), QString("1"));
        // Ticking and saving the record opened from the list removes it from the next list, so the
        // list is read fresh from the file each time.
        screen->findChild<QCheckBox*>("chkEseguito")->setChecked(true);
        command("cmdSalva");
        fakes->screens.handlers << [&](QDialog* d) { shown = caltest::listLines(d); };
        command("cmdDaEseguire");
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].contains("Gialli"));
        // All executed: the list is empty and its print still has the title.
        screen->findChild<QCheckBox*>("chkEseguito")->setChecked(true);
        // Moving to the last record, Gialli, ticking and saving leaves no transfer unexecuted.
        command("cmdUltimo");
        screen->findChild<QCheckBox*>("chkEseguito")->setChecked(true);
        command("cmdSalva");
        fakes->screens.handlers << [&](QDialog* d) {
            shown = caltest::listLines(d);
            // Printing an empty list still produces one report, with the title and an empty body.
            d->findChild<QPushButton*>("btnStampa")->click();
        };
        command("cmdDaEseguire");
        QVERIFY(shown.isEmpty());
        QCOMPARE(fakes->printing.printed.size(), 1);
        QCOMPARE(fakes->printing.printed[0].text("txtTitolo"), QString("Riepilogo bonifici non eseguiti"));
        QCOMPARE(fakes->printing.printed[0].text("txtRiepilogo"), QString());
    }

    // Six issued transfers around the year end; a period from 01/12/2023 to 31/01/2024 keeps P2,
    // P3, P5 and P6 and drops P1 (November) and P4 (February), so both ends are inclusive.
    void exportOverAPeriodSpanningYears() {
        writeTransfers(issuedFile(), {{"P1", "B1", "15/11/2023", "R1", "1,00"},
                                      {"P2", "B2", "20/01/2024", "R2", "2,00"},
                                      {"P3", "B3", "05/12/2023", "R3", "3,00", "S\xc3\xac"},
                                      {"P4", "B4", "01/02/2024", "R4", "4,00"},
                                      {"P5", "B5", "31/01/2024", "R5", "5,00"},
                                      {"P6", "B6", "01/12/2023", "R6", "6,00"}});
        open(TransferRegister::Issued);
        QStringList messages;
        QList<QStringList> rows;
        QStringList numbers;
        int emptyRows = -1;
        // The export screen opens with both dates set to today and a model of 10 rows, and each
        // Avanti press below produces one of the three expected messages in order.
        fakes->screens.handlers << [&](QDialog* d) {
            auto* start = d->findChild<QLineEdit*>("txtDataInizio");
            auto* end = d->findChild<QLineEdit*>("txtDataFine");
            QCOMPARE(start->text(), QDate::currentDate().toString("dd/MM/yyyy"));
            QCOMPARE(end->text(), start->text());
            auto* model = static_cast<ExportScreen*>(d)->model();
            emptyRows = int(model->rows().size());
            auto avanti = [&] { caltest::command(d, "btnAvanti"); };
            // Only digits and "/" can be typed.
            start->clear();
            // The trailing "x" is rejected while typing, but "32/01/2024" is accepted as text and
            // only refused on Avanti as a date that does not exist.
            QTest::keyClicks(start, "32/01/2024x");
            QCOMPARE(start->text(), QString("32/01/2024"));
            avanti();
            // "1/12/2023" lacks the two-digit day, so it is refused for its format, a Warning,
            // unlike the other two messages, which are Plain.
            start->setText("1/12/2023");
            avanti();
            start->setText("01/12/2023");
            end->setText("30/11/2023");
            avanti();
            // While the dates are refused the model keeps its 10 initial rows, so nothing is read
            // from the file.
            QCOMPARE(model->rows().size(), 10);  // nothing read while the dates are wrong
            end->setText("31/01/2024");
            avanti();
            // After the valid period the model holds only the four matching records, numbered 1 to
            // 4 in the first column, in file order.
            rows = model->rows();
            for (int r = 0; r < model->rowCount(); ++r) numbers << model->index(r, 0).data().toString();
        };
        command("cmdEsporta");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmExpBonificiEmessi"});
        QCOMPARE(emptyRows, 10);
        QCOMPARE(fakes->dialogs.texts(),
                 (QStringList{QString::fromUtf8("Attenzione: la data 32/01/2024 di inizio intervallo non esiste.\n\r\n\r"
                                                "Per poter visualizzare il riepilogo è necessario indicare una data "
                                                "valida utilizzando il formato gg/mm/aaaa."),
                              "Attenzione: indicare la data di inizio intervallo utilizzando il formato gg/mm/aaaa.",
                              QString::fromUtf8("Attenzione: la data di fine intervallo (30/11/2023) non può essere "
                                                "anteriore a quella di inizio intervallo (01/12/2023).\n\r\n\r"
                                                "Per poter visualizzare il riepilogo è necessario indicare un "
                                                "intervallo di tempo valido.")}));
        QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
        QCOMPARE(fakes->dialogs.messages[1].kind, Kind::Warning);
        QCOMPARE(fakes->dialogs.messages[2].kind, Kind::Plain);
        // December and January, in file order, numbered from 1.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
        QStringList payers;
        for (const QStringList& r : rows) payers << r[0];
        QCOMPARE(payers, (QStringList{"P2", "P3", "P5", "P6"}));
        // P3's row has 14 columns, empty where the writer set nothing, with the date, reason,
        // amount and the executed flag in their places; its flag was written as the ticked value.
        QCOMPARE(rows[1], (QStringList{"P3", "", "", "B3", "", "", "", "05/12/2023", "R3", "", "", "3,00", "",
                                       QString::fromUtf8("Sì")}));
    }

    // The card print of a received transfer is portrait, shows the amount with the euro sign, the
    // flag as "No" and a footer with today's date.
    void cardPrint() {
        open(TransferRegister::Received);
        fillRequired();
        edit("txtImporto")->setText("12,50");
        fakes->screens.handlers << [](QDialog* d) { d->findChild<QPushButton*>("btnStampa")->click(); };
        command("cmdStampa");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmStampaBonRicevuti"});
        QCOMPARE(fakes->printing.printed.size(), 1);
        const Report& card = fakes->printing.printed[0];
        QCOMPARE(card.orientation(), Report::Orientation::Portrait);
        QCOMPARE(card.text("titArcataSup"), QString("SCHEDA BONIFICO RICEVUTO"));
        QCOMPARE(card.text("txtImporto"), QString::fromUtf8("€ 12,50"));
        QCOMPARE(card.text("txtEseguito"), QString("No"));
        QCOMPARE(card.text("txtPagatore"), QString("Studio Bianchi"));
        QVERIFY(card.text("txtCalce").startsWith("Stampa eseguita in data " + QDate::currentDate().toString("dd/MM/yyyy") +
                                                 " alle ore "));
    }

    // ---- movement summaries ----

    void summaryChecksItsQuestion_data() {
        // Each row is a summary query that must be refused before any result screen opens, with
        // the message kind and the field that takes the focus, empty when no focus is checked.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("three-digit year") << "202" << "01 Gennaio" << "31 Dicembre" << int(Kind::Warning)
                                          << "Attenzione: indicare l'anno solare utilizzando quattro cifre." << "txtAnno";
        QTest::newRow("no start month") << "2024" << "01" << "31 Dicembre" << int(Kind::Warning)
                                        << "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."
                                        << "txtMeseInizio";
        // 31 February is a day the drop-downs allow but no date has, so it is refused as a date
        // that does not exist, with a Plain message and focus on the start day.
        QTest::newRow("31 February") << "2024" << "31 Febbraio" << "31 Dicembre" << int(Kind::Plain)
                                     << QString::fromUtf8("Attenzione: la data 31/02/2024 di inizio intervallo non esiste.\n\r\n\r"
                                                          "Per poter visualizzare il riepilogo è necessario indicare una data valida.")
                                     << "txtGiornoInizio";
        // 10 to 01 March is a valid pair of dates in the wrong order; the message quotes both as
        // dd/mm/yyyy.
        QTest::newRow("end before start") << "2024" << "10 Marzo" << "01 Marzo" << int(Kind::Plain)
                                          << QString::fromUtf8("Attenzione: la data di fine intervallo (01/03/2024) non può "
                                                               "essere anteriore a quella di inizio intervallo (10/03/2024)."
                                                               "\n\r\n\rPer poter visualizzare il riepilogo è necessario "
                                                               "indicare un intervallo di tempo valido.")
                                          << "";
    }
    // The query opens with the focus on the other party filter and, when refused, shows exactly
    // one message and no result screen, with the waiting label hidden afterwards.
    void summaryChecksItsQuestion() {
        QFETCH(QString, year);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TfrmRiepBonifici query(TransferRegister::Issued);
        query.show();
        QApplication::setActiveWindow(&query);
        QCOMPARE(query.windowTitle(), QString(" Calvetra 4.0 - Riepilogo bonifici emessi"));
        QCOMPARE(QApplication::focusWidget(), query.findChild<QLineEdit*>("txtCodFiscCliente"));
        askSummary(query, year, from, to);
        QCOMPARE(fakes->screens.shown, QStringList());
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(int(fakes->dialogs.messages[0].kind), kind);
        QCOMPARE(lastText(), message);
        if (!focus.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(!query.findChild<QLabel*>("lblAttendere")->isVisible());
    }

    // Seven issued records: Neri's empty amount and Viola's 2023 date keep them out of a 2024
    // summary, leaving five lines.
    void summaryListsSortedLinesWithAnExactTotal() {
        writeTransfers(issuedFile(), {{"Studio", "Rossi Mario", "12/01/2024", "Affitto", "0,10"},
                                      {"Studio", "GROSSO SPA", "05/03/2024", "Fornitura", "0,20"},
                                      {"Studio", "Bianchi", "02/01/2024", "Affitto", "1250,50"},
                                      {"Studio", "Neri", "10/01/2024", "Affitto", ""},
                                      {"Studio", "Verdi", "01/01/2024", "Affitto", "3,00"},
                                      {"Studio", "Gialli", "31/12/2024", "Affitto", "4,00"},
                                      {"Studio", "Viola", "31/12/2023", "Affitto", "5,00"}});
        TfrmRiepBonifici query(TransferRegister::Issued);
        query.show();
        QApplication::setActiveWindow(&query);
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmListaBonificiEmessi"});
        // Day first: 01/01, 02/01, 05/03, 12/01, 31/12; the empty amount is never listed.
        QStringList days;
        // mid(6, 10) skips "Data: " and takes the ten-character date; the expected order compares
        // the dd/mm/yyyy text, so 05/03 comes before 12/01.
        for (const QString& l : summaryLines) days << l.mid(6, 10);
        QCOMPARE(days, (QStringList{"01/01/2024", "02/01/2024", "05/03/2024", "12/01/2024", "31/12/2024"}));
        // 0,10 + 0,20 + 1250,50 + 3,00 + 4,00 = 1257,80, summed exactly in cents with no
        // floating-point drift.
        QCOMPARE(summaryTotal, QString("1257,80"));
        QCOMPARE(summaryInterval, QString("Dal   01/01/2024   al   31/12/2024"));
        QCOMPARE(summaryReason, QString("- - -"));
        // The other party filter matches anywhere, in any case; with a reason both must occur.
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", "ross");
        QCOMPARE(summaryLines.size(), 2);
        QCOMPARE(summaryTotal, QString("0,30"));  // 0,10 + 0,20, exactly
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", "ross", "affitto");
        QCOMPARE(summaryLines.size(), 1);
        QVERIFY(summaryLines[0].contains("Rossi Mario"));
        QCOMPARE(summaryReason, QString("affitto"));
        // Both ends included.
        askSummary(query, "2024", "02 Gennaio", "12 Gennaio");
        QCOMPARE(summaryLines.size(), 2);
        QCOMPARE(summaryTotal, QString("1250,60"));
        // Blanks cannot be typed into the other party filter.
        auto* party = query.findChild<QLineEdit*>("txtCodFiscCliente");
        party->clear();
        party->setFocus();
        // The space and the exclamation mark are rejected while typing, leaving "ross".
        QTest::keyClicks(party, "ro ss!");
        QCOMPARE(party->text(), QString("ross"));
    }

    // The summary is built directly from the file, without the query screen, so the negative
    // amount written by writeTransfers also reaches it.
    void summaryLeavesOutWhatWouldTakeTheTotalPastWhatAnAmountHolds() {
        // In file order: the second amount would take the total past the largest amount and is
        // left out; the third still fits. The records after the one left out keep their lines.
        writeTransfers(issuedFile(), {{"Studio", "Rossi", "20/01/2024", "Affitto", "922337203685470,00"},
                                      {"Studio", "Verdi", "01/01/2024", "Affitto", "10,00"},
                                      {"Studio", "Bianchi", "05/01/2024", "Affitto", "5,00"},
                                      {"Studio", "Neri", "03/01/2024", "Affitto", "-1,50"}});
        // Empty party and reason filters, and the whole of 2024 as the period.
        const auto summary = buildMovementSummary(issuedFile(), TransferRegister::Issued, {}, {}, QDate(2024, 1, 1),
                                                  QDate(2024, 12, 31));
        QVERIFY(summary);
        // Starting from 922337203685470,00, adding 10,00 would pass the largest amount and Verdi's
        // record counts as unreadable; 5,00 still fits, and -1,50 then gives 922337203685473,50.
        QCOMPARE(summary->unreadable, 1);
        QCOMPARE(summary->total, QString("922337203685473,50"));
        QStringList parties;
        // The party starts at column 21: "Data: " is 6 characters, the date 10, two spaces and "A:
        // " another 5; the expected order by dd/mm text puts 03/01, 05/01, 20/01.
        for (const QString& l : summary->list.lines()) parties << l.mid(21, 7).trimmed();
        QCOMPARE(parties, (QStringList{"Neri", "Bianchi", "Rossi"}));
    }

    // Both beneficiaries contain "Ross", so the single line shows that the received summary
    // filters on the payer only.
    void receivedSummaryFiltersOnThePayer() {
        writeTransfers(programFile("Bonifici_Ricevuti.pro"),
                       {{"Rossi Mario", "Studio Rossi", "12/01/2024", "Parcella", "10,00"},
                        {"Bianchi", "Studio Rossi", "13/01/2024", "Parcella", "20,00"}});
        TfrmRiepBonifici query(TransferRegister::Received);
        query.show();
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", "ross");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmListaBonificiRicevuti"});
        QCOMPARE(summaryLines.size(), 1);
        QVERIFY(summaryLines[0].startsWith("Data: 12/01/2024  Da: Rossi Mario "));
        QCOMPARE(summaryTotal, QString("10,00"));
    }

    void findKeyOutlivesTheResultScreen() {
        writeTransfers(issuedFile(), {{"S", "Alfa", "01/01/2024", "Affitto", "1,00"},
                                      {"S", "Beta", "02/01/2024", "Luce", "1,00"},
                                      {"S", "Gamma", "03/01/2024", "Affitto", "1,00"}});
        TfrmRiepBonifici query(TransferRegister::Issued);
        query.show();
        QList<int> selected;
        auto find = [&](QDialog* d, const char* text) {
            d->findChild<QLineEdit*>("txtTrova")->setText(text);
            d->findChild<QPushButton*>("btnTrova")->click();
            selected << caltest::resultList(d)->currentIndex().row();
        };
        // The act callback runs while the result screen is open, so the three searches act on the
        // same list.
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", {}, {}, [&](QDialog* d) {
            find(d, "affitto");
            find(d, "affitto");
            find(d, "affitto");  // no further line: wraps round
        });
        QCOMPARE(selected, (QList<int>{0, 2, 0}));
        // A new result screen: the same text goes on from the line after the selected one.
        selected.clear();
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", {}, {}, [&](QDialog* d) { find(d, "affitto"); });
        QCOMPARE(selected, QList<int>{2});
    }

    // Printing an empty summary is refused with a Warning; with records, a question is asked first
    // and a "No" answer prints nothing.
    void summaryPrint() {
        TfrmRiepBonifici query(TransferRegister::Issued);
        query.show();
        // Empty: refused.
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", {}, {},
                   [](QDialog* d) { d->findChild<QPushButton*>("btnStampa")->click(); });
        QCOMPARE(lastText(), QString("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QVERIFY(fakes->printing.printed.isEmpty());
        {
            RecordFile f;
            QVERIFY(f.open(issuedFile(), kIssuedTransferLayout.size()));
            for (int i = 1; i <= 40; ++i) {
                Record r(kIssuedTransferLayout);
                r.setText(TransferField::Pagatore, "Studio");
                r.setText(TransferField::Beneficiario, QString("Fornitore %1").arg(i));
                r.setText(TransferField::DataEse, QString("%1/02/2024").arg(i % 28 + 1, 2, 10, QChar('0')));
                r.setText(TransferField::Causale, "Fattura");
                r.setText(TransferField::Importo, "0,10");
                QVERIFY(f.write(r));
            }
        }
        // "No" prints nothing; "Yes" prints one memo of 40 lines and 3 more.
        fakes->dialogs.answers = {false};
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", {}, {},
                   [](QDialog* d) { d->findChild<QPushButton*>("btnStampa")->click(); });
        QCOMPARE(fakes->dialogs.questions.last(), QString("Si vuole stampare il presente riepilogo?"));
        QVERIFY(fakes->printing.printed.isEmpty());
        askSummary(query, "2024", "01 Gennaio", "31 Dicembre", {}, {},
                   [](QDialog* d) { d->findChild<QPushButton*>("btnStampa")->click(); });
        QCOMPARE(fakes->printing.printed.size(), 1);
        const Report& report = fakes->printing.printed[0];
        const QStringList rows = report.text("txtRiepilogo").split('\n');
        // The printed body is the 40 summary lines, then a separator, the interval and the total,
        // 43 rows; 40 × 0,10 gives € 4,00.
        QCOMPARE(rows.size(), 43);
        QCOMPARE(rows.mid(0, 40), summaryLines);
        QCOMPARE(rows[40], QString("- - - - - - - - - - - - - - - -"));
        QCOMPARE(rows[41], QString("INTERVALLO SELEZIONATO:    Dal   01/01/2024   al   31/12/2024"));
        QCOMPARE(rows[42], QString::fromUtf8("TOTALE IMPORTI:            € 4,00"));
        QCOMPARE(report.text("txtTitolo"), QString("Riepilogo bonifici emessi"));
        QCOMPARE(report.text("txtPagina"), QString("Stampa eseguita in data [DATE] alle ore [TIME]"));
        // The body field grows by one listing line per row and its band adds 10 to that, so the
        // report's height follows the number of rows.
        QCOMPARE(report.fieldHeight("txtRiepilogo"), 43 * Report::kListingLineHeight);
        QCOMPARE(report.bandHeight("MasterData"), 43 * Report::kListingLineHeight + 10);
        QCOMPARE(report.orientation(), Report::Orientation::Landscape);
    }
};

// The moc include after it builds the meta-object code for the Q_OBJECT class defined in this
// .cpp.
CAL_WIDGET_TEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
