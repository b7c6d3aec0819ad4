// The service register (what is particular to it: today's request date, the imports of a service
// and of a client, the unpaid list) and the fee summary (its checks, its exact total, the records
// it cannot read). The shared protocol is tested over every archive.
#include "clients/ClientLayout.h"
#include "core/DateText.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "pricelist/PriceListLayout.h"
#include "report/Report.h"
#include "services/FeeSummary.h"
#include "services/ServiceTables.h"
#include "services/TfrmServizi.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {

// The field texts of one service record as writeServices stores them. The paid flag defaults to
// "No", the only flag the unpaid list counts as unpaid, so a test passes a sixth value only to
// mark a record paid or odd.
struct Service {
    const char* id;
    const char* type;
    const char* date;
    const char* rate;
    const char* fiscalCode;
    const char* paid = "No";
};

// Appends records to a register file that holds records of kServiceLayout's size. The description
// is always "Servizio " followed by the id, and the client is always "Rossi Mario"; both show up
// in the expected unpaid line.
void writeServices(const QString& path, std::initializer_list<Service> services) {
    RecordFile f;
    QVERIFY(f.open(path, kServiceLayout.size()));
    // Moving to the record count appends after any records already there. This is how the second
    // call in summaryTotalIsExactAndSkipsUnreadableRecords adds D to G after A to C.
    QVERIFY(f.seek(f.count()));
    for (const Service& s : services) {
        Record r(kServiceLayout);
        r.setText(ServiceField::ID, s.id);
        r.setText(ServiceField::Tipologia, QString::fromUtf8(s.type));
        r.setText(ServiceField::Descrizione, QStringLiteral("Servizio ") + s.id);
        r.setText(ServiceField::DataRic, s.date);
        r.setText(ServiceField::Tariffa, s.rate);
        r.setText(ServiceField::Cliente, "Rossi Mario");
        r.setText(ServiceField::CodFisc, s.fiscalCode);
        r.setText(ServiceField::Pagato, QString::fromUtf8(s.paid));
        QVERIFY(f.write(r));
    }
}

}  // namespace

// Before each test, start() gives a fresh program folder. Then a register screen on 2024.ser is
// shown, together with a fee summary screen, so a test can drive both against the same year file.
class TestServices : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<TfrmServizi> screen;
    // The fee summary query screen that askSummary and summaryPrintsItsLinesAndTotals fill in.
    std::unique_ptr<TfrmMenuRiepCosti> fees;

    QLineEdit* edit(const char* name) { return screen->findChild<QLineEdit*>(name); }
    QString lastText() { return caltest::lastText(fakes->dialogs); }
    void command(const char* name) { caltest::command(screen.get(), name); }
    // The 2024 register file in the current program folder, the year the summaries below ask for.
    QString yearFile() { return programFile("2024.ser"); }

    // The fee summary query: the year, the filters and the interval's drop-downs.
    QStringList summaryLines;
    // Text of lblTotCosti on the last summary dialog shown, kept in the program's comma format,
    // e.g. "25,25".
    QString summaryTotal;
    // from and to are "day month" texts such as "10 Marzo". They are split at the space and each
    // part is picked in its drop-down by its text; a part that is missing picks index -1 and
    // leaves the box empty.
    void askSummary(const QString& year, const QString& from, const QString& to, const QString& fiscalCode = {},
                    const QString& type = {}) {
        fees->findChild<QLineEdit*>("txtAnno")->setText(year);
        fees->findChild<QLineEdit*>("txtCliente")->setText(fiscalCode);
        // The type filter goes into txtTarga; summaryListsAndAddsExactly passes "consul" here.
        fees->findChild<QLineEdit*>("txtTarga")->setText(type);
        const QStringList a = from.split(' '), b = to.split(' ');
        auto pick = [&](const char* name, const QString& text) {
            auto* c = fees->findChild<QComboBox*>(name);
            c->setCurrentIndex(c->findText(text));
        };
        pick("txtGiornoInizio", a.value(0));
        pick("txtMeseInizio", a.value(1));
        pick("txtGiornoFine", b.value(0));
        pick("txtMeseFine", b.value(1));
        summaryLines.clear();
        summaryTotal.clear();
        // Queues a handler that copies the lines and the total from the dialog the click opens.
        // Both are cleared first, so a refused query leaves them empty.
        fakes->screens.handlers << [this](QDialog* d) {
            summaryLines = caltest::listLines(d);
            summaryTotal = d->findChild<QLabel*>("lblTotCosti")->text();
        };
        // Earlier messages and screens are cleared, so lastText and shown report only this click.
        fakes->dialogs.messages.clear();
        fakes->screens.shown.clear();
        QTest::mouseClick(fees->findChild<QPushButton*>("btnVisualizza"), Qt::LeftButton);
    }

private slots:
    // start() must come first: the screens are built only after the fixture has set the program
    // folder and installed the fakes.
    void init() {
        start();
        screen = std::make_unique<TfrmServizi>();
        screen->setFilePath(yearFile());
        QVERIFY(caltest::showActive(screen.get()));
        fees = std::make_unique<TfrmMenuRiepCosti>();
        fees->show();
    }
    // The screens are destroyed before stop(), since stop() removes the fakes and the folder they
    // use.
    void cleanup() {
        fees.reset();
        screen.reset();
        stop();
    }

    // A save without a client is refused and writes nothing. The file therefore holds exactly one
    // record after the second save. Duplicate sets the date back to today and empties the copy
    // field, but keeps the ID and the paid flag, and puts focus on txtID.
    void requestDateIsTodayOnShowAndDuplicate() {
        QCOMPARE(edit("txtDataRic")->text(), todayText());
        QCOMPARE(edit("txtTariffa")->text(), QString("0,00"));
        for (const char* f : {"txtID", "txtTipologia", "txtDescrizione"}) edit(f)->setText("S1");
        edit("txtCopia")->setText("fattura.pdf");
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome del Cliente."));
        edit("txtCliente")->setText("Rossi Mario");
        edit("txtCodFisc")->setText("RSSMRA85T10A562S");
        edit("txtDataRic")->setText("05/03/2024");
        screen->findChild<QCheckBox*>("chkPagato")->setChecked(true);
        command("cmdSalva");
        QCOMPARE(QFileInfo(yearFile()).size(), qint64(kServiceLayout.size()));
        command("cmdDuplica");
        QCOMPARE(edit("txtDataRic")->text(), todayText());
        QCOMPARE(edit("txtCopia")->text(), QString());
        QCOMPARE(edit("txtID")->text(), QString("S1"));
        QVERIFY(screen->findChild<QCheckBox*>("chkPagato")->isChecked());
        QCOMPARE(QApplication::focusWidget(), edit("txtID"));
        // The request date is picked, never typed: a letter opens the picker, Backspace empties.
        fakes->screens.shown.clear();
        QTest::keyClick(edit("txtDataEsp"), Qt::Key_A);
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmCalendario"});
        QTest::keyClick(edit("txtDataRic"), Qt::Key_Backspace);
        QCOMPARE(edit("txtDataRic")->text(), QString());
    }

    // The discounted import copies Scontata (80,00) even though the price list record's
    // TarScontata is "No".
    void importsCopyTheirFields_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("rate");
        QTest::newRow("ordinary rate") << "impServizioOrd" << "100,00";
        QTest::newRow("discounted rate, flag not ticked") << "impServizioSco" << "80,00";
    }
    // The block ends both RecordFile objects before the screens search the price list and contact
    // files.
    void importsCopyTheirFields() {
        QFETCH(QString, button);
        QFETCH(QString, rate);
        {
            RecordFile f;
            QVERIFY(f.open(programFile("Tariffario.pro"), kPriceListLayout.size()));
            Record r(kPriceListLayout);
            r.setText(PriceListField::ID, "SUC");
            r.setText(PriceListField::Tipologia, "Consulenza");
            r.setText(PriceListField::Descrizione, "Successione");
            r.setText(PriceListField::Ordinaria, "100,00");
            r.setText(PriceListField::Scontata, "80,00");
            r.setText(PriceListField::Pagamento, "Bonifico");
            r.setText(PriceListField::TarScontata, "No");
            QVERIFY(f.write(r));
            RecordFile c;
            QVERIFY(c.open(programFile("Contatti.pro"), kClientLayout.size()));
            Record client(kClientLayout);
            client.setText(ClientField::Cliente, "Bianchi Anna");
            client.setText(ClientField::CodFisc, "BNCNNA80A41H501U");
            client.setText(ClientField::PartitaIva, "01234560587");
            QVERIFY(c.write(client));
        }
        // txtDitta is set in advance to show that the client import leaves it as it was (see the
        // last check).
        edit("txtDitta")->setText("Bianchi srl");
        // Each search screen shown gets one of these in turn: search, then open the first line.
        // Two are queued, one for the price list and one for the clients.
        auto pickFirst = [](QDialog* d) {
            d->findChild<QPushButton*>("btnCerca")->click();
            caltest::openLine(d, 0);
        };
        fakes->screens.handlers << pickFirst << pickFirst;
        QTest::mouseClick(screen->findChild<QPushButton*>(button), Qt::LeftButton);
        QTest::mouseClick(screen->findChild<QPushButton*>("impCliente"), Qt::LeftButton);
        QCOMPARE(fakes->screens.shown, (QStringList{"TfrmTrovaTariffario", "TfrmTrovaClienti"}));
        QCOMPARE(edit("txtID")->text(), QString("SUC"));
        QCOMPARE(edit("txtDescrizione")->text(), QString("Successione"));
        QCOMPARE(edit("txtTariffa")->text(), rate);
        QCOMPARE(edit("txtPagamento")->text(), QString("Bonifico"));
        QCOMPARE(edit("txtCliente")->text(), QString("Bianchi Anna"));
        QCOMPARE(edit("txtCodFisc")->text(), QString("BNCNNA80A41H501U"));
        QCOMPARE(edit("txtIva")->text(), QString("01234560587"));
        QCOMPARE(edit("txtDitta")->text(), QString("Bianchi srl"));
    }

    // S1 keeps the default "No"; S2 is "Sì" written as UTF-8 bytes; S3 has "?".
    void unpaidListFollowsTheFlag() {
        writeServices(yearFile(), {{"S1", "Consulenza", "05/03/2024", "10,50", "RSSMRA85T10A562S"},
                                   {"S2", "Visura", "06/03/2024", "20,25", "RSSMRA85T10A562S", "S\xc3\xac"},
                                   {"S3", "Visura", "07/03/2024", "1,00", "RSSMRA85T10A562S", "?"}});
        QStringList shown;
        fakes->screens.handlers << [&](QDialog* d) { shown = caltest::listLines(d); };
        command("cmdNonPagati");
        // Only "No" is unpaid: a flag this program did not write is not listed.
        QCOMPARE(shown.size(), 1);
        // Fixed-width columns: the ID, description, client and fiscal code are padded so the date,
        // CF and rate labels line up.
        QCOMPARE(shown[0], QString::fromUtf8("ID: S1                    Servizio S1                          Data: "
                                             "05/03/2024  Rossi Mario                   CF: RSSMRA85T10A562S  "
                                             "Tariffa: € 10,50"));
        // Going to the first record (S1), ticking paid and saving leaves no "No" record, so the
        // next list is empty.
        command("cmdPrimo");
        screen->findChild<QCheckBox*>("chkPagato")->setChecked(true);
        command("cmdSalva");
        fakes->screens.handlers << [&](QDialog* d) { shown = caltest::listLines(d); };
        command("cmdNonPagati");
        QVERIFY(shown.isEmpty());
        // The export reads the register's year file.
        fakes->dialogs.answers = {true, false};
        fakes->screens.handlers << [](QDialog* d) { caltest::command(d, "cmdEsporta"); };
        command("cmdEsporta");
        const QByteArray xls = caltest::readAll(programFile("Servizi.xls"));
        QVERIFY(xls.contains("<x:Name>Registro Servizi</x:Name>"));
        QCOMPARE(xls.count("<td"), 17 * 4);
        // S3 is not unpaid, yet it appears in the export, so the export covers every record of the
        // year file and not only the unpaid list.
        QVERIFY(xls.contains(">S3<"));
    }

    // A year without a file: a day that does not exist in it is refused; a valid period creates
    // the file empty, lists nothing and adds "0,00".
    void summaryOfAYearWithoutAFile() {
        // 2031 is not a leap year, so 29 February is refused with a message naming 29/02/2031. No
        // summary is shown.
        askSummary("2031", "29 Febbraio", "29 Febbraio");
        QCOMPARE(lastText(), QString::fromUtf8(
            "Attenzione: la data 29/02/2031 di inizio intervallo non esiste.\n\r\n\r"
            "Per poter visualizzare il riepilogo è necessario indicare una data valida."));
        // A valid day in a year with no file creates 2031.ser with zero bytes and opens an empty
        // summary.
        askSummary("2031", "01 Gennaio", "01 Gennaio");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmRiepCosti"});
        QVERIFY(summaryLines.isEmpty());
        QCOMPARE(summaryTotal, QString("0,00"));
        QCOMPARE(QFileInfo(programFile("2031.ser")).size(), qint64(0));
    }

    // On 10/03, B2 and C3 give 20,25 + 5,00 = 25,25. With "consul" up to 10/03, "Consulenza
    // fiscale" B2 and "consulenze varie" A1 match, while D4 falls after the interval: 10,50 +
    // 20,25 = 30,75, listed A1 first although B2 was written first. "RSSMRA" over the year matches
    // B2, C3 and D4: 20,25 + 5,00 + 7,00 = 32,25.
    void summaryListsAndAddsExactly() {
        writeServices(yearFile(), {{"B2", "Consulenza fiscale", "10/03/2024", "20,25", "RSSMRA85T10A562S"},
                                   {"A1", "consulenze varie", "09/03/2024", "10,50", "BNCNNA80A41H501U"},
                                   {"C3", "Visura", "10/03/2024", "5,00", "RSSMRA85T10A562S"},
                                   {"D4", "Consulenza", "11/03/2024", "7,00", "RSSMRA85T10A562S"}});
        // Equal dates: that day only.
        askSummary("2024", "10 Marzo", "10 Marzo");
        QCOMPARE(summaryLines.size(), 2);
        QCOMPARE(summaryTotal, QString("25,25"));
        // The type filter ignores the case of A to Z; sorted by code.
        askSummary("2024", "01 Marzo", "10 Marzo", {}, "consul");
        QCOMPARE(summaryLines.size(), 2);
        QVERIFY(summaryLines[0].startsWith("ID: A1"));
        QVERIFY(summaryLines[1].startsWith("ID: B2"));
        QCOMPARE(summaryTotal, QString("30,75"));
        // Part of a fiscal code.
        askSummary("2024", "01 Gennaio", "31 Dicembre", "RSSMRA");
        QCOMPARE(summaryLines.size(), 3);
        QCOMPARE(summaryTotal, QString("32,25"));
    }

    // 0,3333 + 0,3333 + 0,3334 adds up to exactly 1,0000, shown as "1,00".
    void summaryTotalIsExactAndSkipsUnreadableRecords() {
        writeServices(yearFile(), {{"A", "T", "01/01/2024", "0,3333", "X"},
                                   {"B", "T", "02/01/2024", "0,3333", "X"},
                                   {"C", "T", "03/01/2024", "0,3334", "X"}});
        askSummary("2024", "01 Gennaio", "31 Dicembre");
        QCOMPARE(summaryTotal, QString("1,00"));
        QVERIFY(fakes->dialogs.messages.isEmpty());
        // Two records this program did not write: a date and a rate that cannot be read. They are
        // left out, the total is that of the records listed, and the user is told.
        writeServices(yearFile(), {{"D", "T", "31/02/2024", "1,00", "X"}, {"E", "T", "04/01/2024", "1.5", "X"},
                                   {"F", "T", "05/01/2024", "0,10", "X"}, {"G", "T", "06/01/2024", "0,20", "X"}});
        // D's 31/02 and E's dot-separated "1.5" cannot be read. The five listed are A, B, C, F and
        // G, and 1,00 + 0,10 + 0,20 = 1,30.
        askSummary("2024", "01 Gennaio", "31 Dicembre");
        QCOMPARE(summaryLines.size(), 5);
        QCOMPARE(summaryTotal, QString("1,30"));
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Plain);
        QVERIFY(lastText().contains("2 schede"));
        // Called directly with empty filters over the whole year, the summary reports the same two
        // unreadable records.
        const auto summary = buildFeeSummary(yearFile(), {}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QVERIFY(summary);
        QCOMPARE(summary->unreadable, 2);
    }

    // The end drop-downs take index 30 and index 11, giving the interval 01/01/2024 to 31/12/2024
    // checked in the body. A1 and B2 add up to 10,50 + 20,25 = 30,75.
    void summaryPrintsItsLinesAndTotals() {
        writeServices(yearFile(), {{"A1", "T", "01/01/2024", "10,50", "RSSMRA85T10A562S"},
                                   {"B2", "T", "02/01/2024", "20,25", "RSSMRA85T10A562S"}});
        fees->findChild<QLineEdit*>("txtAnno")->setText("2024");
        for (auto [name, index] : {std::pair{"txtGiornoInizio", 0}, {"txtMeseInizio", 0}, {"txtGiornoFine", 30},
                                   {"txtMeseFine", 11}})
            fees->findChild<QComboBox*>(name)->setCurrentIndex(index);
        fees->findChild<QLineEdit*>("txtCliente")->setText("RSSMRA");
        // Answers are used in order: the first print question gets No and nothing is printed, the
        // second gets Yes and one report is recorded.
        fakes->dialogs.answers = {false, true};
        fakes->screens.handlers << [](QDialog* d) {
            d->findChild<QPushButton*>("btnStampa")->click();  // No: nothing printed
            d->findChild<QPushButton*>("btnStampa")->click();
        };
        QTest::mouseClick(fees->findChild<QPushButton*>("btnVisualizza"), Qt::LeftButton);
        QCOMPARE(fakes->dialogs.questions,
                 (QStringList{"Si vuole stampare il presente riepilogo?", "Si vuole stampare il presente riepilogo?"}));
        QCOMPARE(fakes->printing.printed.size(), 1);
        const Report& r = fakes->printing.printed.first();
        QCOMPARE(r.orientation(), Report::Orientation::Landscape);
        QCOMPARE(r.text("txtTitolo"), QString("Riepilogo compensi   -   C.F. Cliente:  RSSMRA"));
        const QStringList body = r.text("txtRiepilogo").split('\n');
        QCOMPARE(body.size(), 5);
        QCOMPARE(body[2], QString("- - - - - - - - - - - - - - - -"));
        QCOMPARE(body[3], QString("INTERVALLO SELEZIONATO:    Dal   01/01/2024   al   31/12/2024"));
        QCOMPARE(body[4], QString::fromUtf8("TOTALE COMPENSI:           € 30,75"));
        // The field height follows the body's line count, here five listing lines.
        QCOMPARE(r.fieldHeight("txtRiepilogo"), 5 * Report::kListingLineHeight);
        // An empty summary: the warning, no question.
        fakes->dialogs.questions.clear();
        // The end date goes back to 01 Gennaio and "NESSUNO" matches no fiscal code. The summary
        // is empty, so Print warns and asks nothing.
        fees->findChild<QComboBox*>("txtMeseFine")->setCurrentIndex(0);
        fees->findChild<QComboBox*>("txtGiornoFine")->setCurrentIndex(0);
        fees->findChild<QLineEdit*>("txtCliente")->setText("NESSUNO");
        fakes->screens.handlers << [](QDialog* d) { d->findChild<QPushButton*>("btnStampa")->click(); };
        QTest::mouseClick(fees->findChild<QPushButton*>("btnVisualizza"), Qt::LeftButton);
        QCOMPARE(lastText(), QString("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        QVERIFY(fakes->dialogs.questions.isEmpty());
    }
};

CAL_WIDGET_TEST_MAIN(TestServices)
#include "tst_services.moc"
