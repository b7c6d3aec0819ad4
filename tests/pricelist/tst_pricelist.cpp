// The price list screen and its search, discounted-rate list, service picker, export and card:
// what is particular to the price list (the shared protocol is tested over every archive).
#include "clients/ClientLayout.h"
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "pricelist/PriceListTables.h"
#include "pricelist/TfrmTariffario.h"
#include "report/Report.h"
#include "screens/Catalog.h"
#include "screens/SearchScreen.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;
using namespace PriceListField;

// Drives the price list screen through its widgets as a user would and checks both what the
// widgets show and the bytes saved in Tariffario.pro. The fixture's fakes stand in for the
// program's services: dialogs records each message and hands back queued answers, screens passes
// each window the screen opens to the handlers a test appends, and printing keeps the printed
// reports. init starts the fixture before it builds the screen. cleanup destroys the screen before
// it stops the fixture, so no screen outlives the fakes it calls. Saved records are read back
// through kPriceListLayout and compared field by field.
class TestPriceList : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<TfrmTariffario> screen;

    // Every helper finds its widget by object name, so renaming a widget on the screen also means
    // changing the names used here.
    QLineEdit* edit(const char* name) { return screen->findChild<QLineEdit*>(name); }
    QCheckBox* flag() { return screen->findChild<QCheckBox*>("chkTarScontata"); }
    // The record position the screen shows: empty for a card that is not yet saved, and "1", "2"
    // and so on once it is in the archive.
    QString position() { return screen->findChild<QLabel*>("lblPosizione")->text(); }
    // The text of the last message the screen sent through the fake dialogs, whatever its kind.
    QString lastText() { return caltest::lastText(fakes->dialogs); }
    void command(const char* name) { caltest::command(screen.get(), name); }
    // If the button is missing, QVERIFY2 returns from this helper only: the test is marked failed
    // and goes on.
    void click(const char* name) {
        auto* b = screen->findChild<QPushButton*>(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types as the user does: the field gets the focus, the keys go to it, Tab leaves it.
    void type(const char* name, const QString& text, bool leave = true) {
        // selectAll followed by Delete empties the field first, so the typed keys replace the old
        // value instead of being added to it.
        QLineEdit* e = edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        // Moving the focus to txtSpese makes the field lose the focus, and that is when a rate is
        // normalised; with leave false the text stays exactly as typed.
        if (leave) edit("txtSpese")->setFocus();
    }
    // The code, type and description are set with setText, which moves no focus. The description
    // carries an accented letter so that it goes through the record's text encoding.
    void fillRequired(const QString& id) {
        edit("txtID")->setText(id);
        edit("txtTipologia")->setText("Consulenza");
        edit("txtDescrizione")->setText(QString::fromUtf8("Dichiarazione dei redditi è annuale"));
    }
    // The whole archive file; while only one record has been saved, it fills exactly one Record of
    // kPriceListLayout.
    QByteArray file() { return caltest::readAll(programFile("Tariffario.pro")); }
    static QStringList lines(QDialog* d) { return caltest::listLines(d); }
    static void open(QDialog* d, int row) { caltest::openLine(d, row); }
    // Appends a client to Contatti.pro: seek(count()) places the write after the last record. The
    // note is filled so that a test can check the picker leaves it behind.
    void writeClient(const QString& name, const QString& email) {
        RecordFile f;
        QVERIFY(f.open(programFile("Contatti.pro"), kClientLayout.size()));
        // Seeking to count() selects the slot after the last record, so the write adds a client
        // instead of overwriting one.
        QVERIFY(f.seek(f.count()));
        Record r(kClientLayout);
        r.setText(ClientField::Cliente, name);
        r.setText(ClientField::CodFisc, "RSSMRA85T10A562S");
        r.setText(ClientField::Recapito, "0541 123456");
        r.setText(ClientField::Email, email);
        r.setText(ClientField::Note, "non copiata");
        QVERIFY(f.write(r));
    }

private slots:
    void init() {
        start();
        screen = std::make_unique<TfrmTariffario>();
        QVERIFY(caltest::showActive(screen.get()));
    }
    // The screen is reset first, so it is destroyed while the fakes it talks to still exist.
    void cleanup() {
        screen.reset();
        stop();
    }

    // A fresh card shows both rates as "0,00", has the focus on the code, has the form copy
    // read-only and has Open disabled.
    void showsItsFieldsCleared() {
        QCOMPARE(screen->windowTitle(), QString(" Calvetra 4.0 - Tariffario Servizi"));
        QCOMPARE(edit("txtOrdinaria")->text(), QString("0,00"));
        QCOMPARE(edit("txtScontata")->text(), QString("0,00"));
        QCOMPARE(QApplication::focusWidget(), edit("txtID"));
        QVERIFY(edit("txtCopia")->isReadOnly());
        QVERIFY(!screen->findChild<QPushButton*>("btnApri")->isEnabled());
        struct Limit {
            const char* field;
            int capacity;
        };
        // Each field's maxLength is the capacity the test expects for that field, for example 20
        // characters for the code and 250 for the notes.
        for (const Limit& l : {Limit{"txtID", 20}, Limit{"txtTipologia", 50}, Limit{"txtOrdinaria", 15},
                               Limit{"txtCodFisc", 16}, Limit{"txtNote", 250}, Limit{"txtCopia", 250}})
            QCOMPARE(edit(l.field)->maxLength(), l.capacity);
        // Enter follows the record's order, from the request form back to the code.
        edit("txtScontata")->setFocus();
        // Return moves on to the next field in record order and, from the last field txtCopia,
        // wraps round to txtID.
        QTest::keyClick(edit("txtScontata"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit("txtSpese"));
        edit("txtCopia")->setFocus();
        QTest::keyClick(edit("txtCopia"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit("txtID"));
    }

    // Rates keep up to four decimals, rounded at the fifth (0,00005 becomes 0,0001), and are
    // padded to at least two (7 becomes 7,00). A text with two commas falls back to 0,00. Letters
    // are refused as they are typed, so "1a2b" arrives as 12 and is shown as 12,00.
    void ratesAreNormalisedWhenLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << "1250,5" << "1250,50";
        QTest::newRow("rounded up to four") << "0,00005" << "0,0001";
        QTest::newRow("rounded down to four") << "3,14159" << "3,1416";
        QTest::newRow("two commas") << "1,2,3" << "0,00";
        QTest::newRow("leading comma") << ",5" << "0,50";
        QTest::newRow("three decimals kept") << "12,345" << "12,345";
        QTest::newRow("whole") << "7" << "7,00";
        QTest::newRow("letters never reach it") << "1a2b" << "12,00";
        QTest::newRow("emptied") << "" << "0,00";
    }
    void ratesAreNormalisedWhenLeft() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The same typed text goes through both rate fields, which must normalise it alike.
        for (const char* rate : {"txtOrdinaria", "txtScontata"}) {
            type(rate, typed);
            QCOMPARE(edit(rate)->text(), shown);
        }
        fillRequired("S1");
        command("cmdSalva");
        Record r(kPriceListLayout);
        // The file's bytes are assigned to a single record, which works because this test saved
        // exactly one.
        r.bytes() = file();
        // The stored text equals the shown text, so the value saved is the normalised one.
        QCOMPARE(r.text(Ordinaria), shown);
        QCOMPARE(r.text(Scontata), shown);
    }

    void rateWarningOnlyForARateEmptiedInPlace() {
        fillRequired("S1");
        // Emptied and left: "0,00" comes back and Save goes through.
        type("txtOrdinaria", "");
        // The emptied rate came back as "0,00" when it was left, so Save inserts the record.
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        // Emptied with the focus still in it (a toolbar command does not take the focus).
        type("txtScontata", "", false);
        command("cmdSalva");
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la tariffa scontata."));
        // The warning hands the focus back to the rate that is missing.
        QCOMPARE(QApplication::focusWidget(), edit("txtScontata"));
    }

    void flagIsStoredAsItsThreeBytes() {
        fillRequired("S1");
        // The click lands 8 pixels in from the left, on the box itself rather than on its label.
        QTest::mouseClick(flag(), Qt::LeftButton, {}, QPoint(8, flag()->height() / 2));
        QVERIFY(flag()->isChecked());
        command("cmdSalva");
        const int at = kPriceListLayout.offset(TarScontata);
        // The layout's offset for the flag is fixed at 2533.
        QCOMPARE(at, 2533);
        // The three stored bytes must match the pattern for a ticked flag, and after unticking
        // they must match the pattern for an unticked one.
        QCOMPARE(file().mid(at, 3), QByteArray("\x02\x53\xEC", 3));
        flag()->setChecked(false);
        command("cmdSalva");
        QCOMPARE(file().mid(at, 3), QByteArray("\x02No", 3));
        flag()->setChecked(true);
        command("cmdSalva");
        // New clears the tick, and moving to the first record restores it from the file.
        command("cmdNuovo");
        QVERIFY(!flag()->isChecked());
        command("cmdPrimo");
        QVERIFY(flag()->isChecked());
    }

    // Duplicate keeps every field except the code, the form copy and the attachment labels. It
    // writes nothing, and the copy is saved as a new record only once it has a code of its own.
    void duplicateClearsCodeFormAndAttachments() {
        fillRequired("S1");
        type("txtOrdinaria", "100");
        type("txtScontata", "80");
        edit("txtPersona")->setText("Rossi Mario");
        edit("txtCopia")->setText("modulo.pdf");
        flag()->setChecked(true);
        screen->findChild<QLabel*>("lblFile01")->setText("atto.pdf");
        command("cmdSalva");
        const QByteArray saved = file();
        command("cmdDuplica");
        QCOMPARE(edit("txtID")->text(), QString());
        QCOMPARE(edit("txtCopia")->text(), QString());
        QCOMPARE(screen->findChild<QLabel*>("lblFile01")->text(), QString());
        QCOMPARE(edit("txtOrdinaria")->text(), QString("100,00"));
        QCOMPARE(edit("txtScontata")->text(), QString("80,00"));
        QCOMPARE(edit("txtPersona")->text(), QString("Rossi Mario"));
        QVERIFY(flag()->isChecked());
        QCOMPARE(QApplication::focusWidget(), edit("txtID"));
        QCOMPARE(position(), QString());
        // Duplicating changes only the screen: the file is unchanged.
        QCOMPARE(file(), saved);
        command("cmdSalva");
        QCOMPARE(lastText(), QString::fromUtf8(
                                 "Attenzione: per salvare la scheda è necessario indicare il codice identificativo del servizio."));
        edit("txtID")->setText("S2");
        command("cmdSalva");
        // The copy is appended after S1 and becomes record 2.
        QCOMPARE(position(), QString("2"));
    }

    void personInChargeComesFromTheClientPicker() {
        writeClient("Rossi Mario", "");
        edit("txtPersona")->setText("vecchio");
        edit("txtEmail")->setText("vecchia@posta.it");
        edit("txtNote")->setText("resta");
        // The handler checks that the client search opened with lblMemory set to "tariffario",
        // then runs the search and opens the first line found.
        fakes->screens.handlers << [](QDialog* d) {
            QCOMPARE(d->findChild<QLabel*>("lblMemory")->text(), QString("tariffario"));
            d->findChild<QPushButton*>("btnCerca")->click();
            open(d, 0);
        };
        // Picking a client fills the person, tax code, phone and e-mail fields, overwriting an
        // e-mail with an empty one when the client has none. The notes keep their text, and
        // nothing is saved.
        click("impPersona");
        QCOMPARE(fakes->screens.shown, QStringList{"TfrmTrovaClienti"});
        QCOMPARE(edit("txtPersona")->text(), QString("Rossi Mario"));
        QCOMPARE(edit("txtCodFisc")->text(), QString("RSSMRA85T10A562S"));
        QCOMPARE(edit("txtRecapito")->text(), QString("0541 123456"));
        QCOMPARE(edit("txtEmail")->text(), QString());  // the client has none
        QCOMPARE(edit("txtNote")->text(), QString("resta"));
        QCOMPARE(position(), QString());
        QVERIFY(!QFile::exists(programFile("Tariffario.pro")));
    }

    // The discounted-rate list shows only the records whose flag is ticked, priced at their
    // discounted rate. The search lists the same records at their ordinary rate.
    void discountedListFollowsTheFlag() {
        fillRequired("S1");
        edit("txtDescrizione")->setText("Successione");
        type("txtOrdinaria", "100");
        type("txtScontata", "80");
        flag()->setChecked(true);
        command("cmdSalva");
        command("cmdNuovo");
        fillRequired("S2");
        edit("txtDescrizione")->setText("Visura");
        command("cmdSalva");
        QStringList shown;
        // The lambda captures shown by reference, so the lines are read while the dialog is still
        // open.
        fakes->screens.handlers << [&](QDialog* d) { shown = lines(d); };
        command("cmdScontate");
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].startsWith("Successione"));
        QVERIFY(shown[0].endsWith(QString::fromUtf8("  Costo: € 80,00")));
        // The search shows the same service with its ordinary rate; its line opens it here.
        command("cmdNuovo");
        fakes->screens.handlers << [&](QDialog* d) {
            d->findChild<QLineEdit*>("txtDescrizione")->setText("succ");
            d->findChild<QPushButton*>("btnCerca")->click();
            shown = lines(d);
            // Opening the line loads S1 into the screen, at position 1.
            open(d, 0);
        };
        command("cmdTrova");
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].endsWith(QString::fromUtf8("  Costo: € 100,00")));
        QCOMPARE(position(), QString("1"));
        QCOMPARE(edit("txtID")->text(), QString("S1"));
        // Unticked and saved: gone from the list.
        flag()->setChecked(false);
        command("cmdSalva");
        fakes->screens.handlers << [&](QDialog* d) { shown = lines(d); };
        command("cmdScontate");
        QVERIFY(shown.isEmpty());
    }

    // The keyword the search is opened with decides which rate is copied. The discounted rate is
    // copied even when the flag is not ticked.
    void servicePickerCopiesTheRateOfItsKeyword_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("rate");
        QTest::newRow("ordinary") << "serviziord" << "100,00";
        QTest::newRow("discounted, flag not ticked") << "servizisco" << "80,00";
    }
    void servicePickerCopiesTheRateOfItsKeyword() {
        QFETCH(QString, keyword);
        QFETCH(QString, rate);
        fillRequired("S1");
        type("txtOrdinaria", "100");
        type("txtScontata", "80");
        edit("txtPagamento")->setText("Bonifico");
        command("cmdSalva");
        // A stand-in for the service register's fields.
        QWidget caller;
        // The object name TfrmServizi and the line edits preset to "prima" play the service
        // register's fields. The picked record overwrites the ones it has a value for, and txtNote
        // keeps "prima".
        caller.setObjectName("TfrmServizi");
        for (const char* name : {"txtID", "txtTipologia", "txtDescrizione", "txtTariffa", "txtPagamento", "txtNote"}) {
            auto* e = new QLineEdit(&caller);
            e->setObjectName(name);
            e->setText("prima");
        }
        fakes->screens.handlers << [](QDialog* d) {
            d->findChild<QPushButton*>("btnCerca")->click();
            open(d, 0);
        };
        // caller is passed to openSearch as the window that receives the chosen service.
        openSearch("TfrmTrovaTariffario", keyword, &caller);
        auto value = [&](const char* name) { return caller.findChild<QLineEdit*>(name)->text(); };
        QCOMPARE(value("txtID"), QString("S1"));
        QCOMPARE(value("txtTipologia"), QString("Consulenza"));
        QCOMPARE(value("txtTariffa"), rate);
        QCOMPARE(value("txtPagamento"), QString("Bonifico"));
        QCOMPARE(value("txtNote"), QString("prima"));
        QCOMPARE(position(), QString("1"));
    }

    // Saves two records, one ticked and with a form copy, and one whose code contains HTML
    // metacharacters. It then exports them through the export dialog, with fake answers queued for
    // the two questions asked.
    void exportHasSeventeenColumnsAndTheFlag() {
        fillRequired("S1");
        edit("txtCopia")->setText("modulo.pdf");
        flag()->setChecked(true);
        command("cmdSalva");
        command("cmdNuovo");
        fillRequired("S2 & <b>");
        command("cmdSalva");
        fakes->dialogs.answers = {true, false};
        fakes->screens.handlers << [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString(" Esporta tariffario servizi in Microsoft Excel"));
            QTest::mouseClick(d->findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        };
        command("cmdEsporta");
        const QByteArray xls = caltest::readAll(programFile("Tariffario.xls"));
        QVERIFY(xls.contains("<x:Name>Tariffario Servizi</x:Name>"));
        // 17 cells in each of three rows: the header and the two records.
        QCOMPARE(xls.count("<td"), 17 * 3);  // header and two rows
        QVERIFY(xls.contains("Modalit\xE0 pagamento"));
        // The flag is exported as its displayed yes and no values, and the accented header and
        // value are matched as single bytes in the file.
        QVERIFY(xls.contains(">S\xEC<"));
        QVERIFY(xls.contains(">No<"));
        // The metacharacters in the code are escaped as HTML entities.
        QVERIFY(xls.contains("S2 &amp; &lt;b&gt;"));
        // The form copy field is not exported.
        QVERIFY(!xls.contains("modulo.pdf"));
    }

    // The card goes through TfrmStampaTariffa: Annulla prints nothing, while Stampa prints a
    // portrait report of the unsaved card with the rates in their shown form and a dated footer.
    // The form copy and the flag are not printed.
    void cardPrintsThroughItsPrintScreen() {
        fillRequired("S1");
        edit("txtEmail")->setText("addetto@studio.it");
        edit("txtCopia")->setText("modulo.pdf");
        // Annulla prints nothing; Stampa prints the card of what the screen shows, saved or not.
        fakes->screens.handlers << [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString(" Stampa scheda"));
            d->findChild<QPushButton*>("btnAnnulla")->click();
        };
        command("cmdStampa");
        QVERIFY(fakes->printing.printed.isEmpty());
        fakes->screens.handlers << [](QDialog* d) { d->findChild<QPushButton*>("btnStampa")->click(); };
        command("cmdStampa");
        QCOMPARE(fakes->screens.shown, (QStringList{"TfrmStampaTariffa", "TfrmStampaTariffa"}));
        QCOMPARE(fakes->printing.printed.size(), 1);
        const Report& card = fakes->printing.printed.first();
        QCOMPARE(card.orientation(), Report::Orientation::Portrait);
        QCOMPARE(card.text("txtID"), QString("S1"));
        QCOMPARE(card.text("txtEmail"), QString("addetto@studio.it"));
        QCOMPARE(card.text("txtOrdinaria"), QString("0,00"));
        QVERIFY(card.text("txtCalce").startsWith("Stampa eseguita in data "));
        QVERIFY(!card.hasField("txtCopia"));
        QVERIFY(!card.hasField("chkTarScontata"));
        QStringList printed;
        // The fixed captions are collected from every item on every page, since they are not named
        // fields.
        for (const Report::Page& page : card.pages())
            for (const Report::Item& item : page.items) printed << item.text;
        QVERIFY(printed.contains("SCHEDA TARIFFA SERVIZIO"));
        QVERIFY(printed.contains("Indirizzo e-mail:"));
        QVERIFY(printed.contains("Tempi occorrenti:"));
        // Printing does not save the card.
        QVERIFY(!QFile::exists(programFile("Tariffario.pro")));
    }
};

CAL_WIDGET_TEST_MAIN(TestPriceList)
#include "tst_pricelist.moc"
