// The four identifier check screens: their look, typing rules, messages and closing rules, the
// functions that open them, the fiscal code button, and the client screen's check buttons.
#include "screens/CheckScreens.h"
#include "screens/TfrmCarta.h"
#include "screens/TfrmCodFisc.h"
#include "screens/TfrmIban.h"
#include "screens/TfrmPartitaIva.h"
#include "clients/TfrmClienti.h"
#include "core/ProgramFolder.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenHelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace cal;
using Kind = Dialogs::Kind;

// Registers Dialogs::Kind with Qt's metatype system. Without it, QTest::addColumn<Kind> and
// QFETCH(Kind, kind) could not store or read the kind column in the verdict rows.
Q_DECLARE_METATYPE(cal::Dialogs::Kind)

namespace {

// The messages, written out here as the user reads them.
const QString kFcLength = QString::fromUtf8("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
// Each expected text is compared whole against what the fake dialog service recorded. A change in
// wording, spacing, capitals or accented letters fails a row just as a wrong verdict would.
const QString kFcValid = QString::fromUtf8("Il codice fiscale digitato è VALIDO.");
const QString kFcWrong = QString::fromUtf8("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kVatLength = QString::fromUtf8("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The two sentences are joined by "\r\n\r\n" and the comparison is exact, so the line breaks are
// part of the expected message.
const QString kVatWrong = QString::fromUtf8(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
// Builds the acceptance text with the office name and a closing full stop. For "Roma 1" the
// message ends "...del Comune di Roma 1.".
QString vatValid(const QString& office) {
    return QString::fromUtf8("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                             "E' stato rilasciato dall'Ufficio IVA del Comune di ") +
           office + '.';
}
// Used when the office digits match no known office. The code goes in as the three characters
// given, so "000" keeps its zeros rather than showing as "0".
QString vatValidUnknownOffice(const QString& code) {
    return QString::fromUtf8("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nIl codice ") + code +
           QString::fromUtf8(" dell'Ufficio IVA che lo ha rilasciato non corrisponde a nessun ufficio conosciuto.");
}
const QString kIbanLength = QString::fromUtf8("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QString::fromUtf8("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QString::fromUtf8("Attenzione: l'IBAN digitato è ERRATO!");
const QString kCardEmpty = QString::fromUtf8(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCardWrong = QString::fromUtf8(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
// The number is repeated as the field showed it, blanks included, then the kind and a full stop.
QString cardValid(const QString& number, const QString& kind) {
    return "Il numero di carta di credito " + number + " risulta valido.\r\n\r\n" +
           QString::fromUtf8("La carta di credito è del tipo ") + kind + '.';
}
// Used when the number passes but no kind is named. It is only the first sentence, with no
// trailing blank lines.
QString cardValidNoKind(const QString& number) { return "Il numero di carta di credito " + number + " risulta valido."; }

// Turns a data-row screen name into a new instance of the matching class. Any other name ends the
// whole run through qFatal, so a misspelt name in a row shows at once instead of as a null screen.
std::unique_ptr<CheckScreen> makeScreen(const QString& name) {
    if (name == "TfrmCodFisc") return std::make_unique<TfrmCodFisc>();
    if (name == "TfrmPartitaIva") return std::make_unique<TfrmPartitaIva>();
    if (name == "TfrmIban") return std::make_unique<TfrmIban>();
    if (name == "TfrmCarta") return std::make_unique<TfrmCarta>();
    qFatal("no screen %s", qPrintable(name));
}

// Types as the user does; QTest types only ASCII, the rest is inserted as typing would.
void typeInto(QLineEdit* e, const QString& text) {
    // Each character is sent on its own, so the field's typing rules apply per character. ASCII
    // goes through keyClicks as real key events, while other characters are inserted at the cursor
    // position.
    for (QChar c : text) {
        if (c.unicode() < 128) QTest::keyClicks(e, QString(c));
        else e->insert(QString(c));
    }
}

}  // namespace

// Each test function and data row gets fresh fakes from init. cleanup destroys the widgets before
// the folder and the fakes they were built against.
class TestCheckScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<caltest::FakeServices> fakes;
    // Owned here so cleanup can delete it. Every call to open replaces it, which deletes the
    // previous screen.
    std::unique_ptr<CheckScreen> screen;
    // Kept alive alongside clients, because the program folder is pointed at its path before the
    // client screen is built.
    std::unique_ptr<caltest::ProgramFolder> clientFolder;
    // Created only by openClients; the other tests leave it null.
    std::unique_ptr<TfrmClienti> clients;

    // A screen as a caller opens it: the caller's text in the field, shown and active.
    void open(const QString& name, const QString& callerText = {}) {
        // Assigning to the unique_ptr destroys any earlier screen before the new one is built.
        screen = makeScreen(name);
        // The caller's text is set before the screen is shown, as the open functions do. The rows
        // show such text is upper-cased where the screen does that, but is not filtered or cut to
        // the field's length.
        screen->setFieldText(callerText);
        // Later focus assertions rely on the screen being the active window.
        QVERIFY(caltest::showActive(screen.get()));
    }
    template <typename T = QWidget>
    static T* child(QWidget* parent, const char* name) {
        // findChild searches all descendants by object name. A missing widget stops the run with
        // qFatal instead of letting a null pointer reach the checks.
        T* w = parent->findChild<T*>(name);
        if (!w) qFatal("no widget %s", name);
        return w;
    }
    // Looks up on the current screen, so open must have run first.
    QPushButton* button(const char* name) { return child<QPushButton>(screen.get(), name); }
    // What a check screen's field shows; the screen is then closed with Chiudi.
    static QString readAndClose(QDialog* dlg, const QString& fieldName) {
        // The field is read before Chiudi is clicked, so the result is what the screen held while
        // it was shown. The method is static so the lambdas given to the fake screen service can
        // call it with the dialog they receive.
        const QString text = child<QLineEdit>(dlg, qPrintable(fieldName))->text();
        QTest::mouseClick(child<QPushButton>(dlg, "btnChiudi"), Qt::LeftButton);
        return text;
    }
    // The client screen on a program folder of its own, shown and active.
    void openClients() {
        // A new folder for each test keeps client records from leaking between tests. It is set
        // before TfrmClienti is constructed, so the client screen is built against this test's
        // folder.
        clientFolder = std::make_unique<caltest::ProgramFolder>();
        setProgramFolder(clientFolder->path());
        clients = std::make_unique<TfrmClienti>();
        // QVERIFY here leaves only openClients, which is why its callers test currentTestFailed
        // right after.
        QVERIFY(caltest::showActive(clients.get()));
    }

private slots:
    // Runs before every test function and every data row, so recorded messages, shown screen names
    // and handler queues start empty each time.
    void init() { fakes = std::make_unique<caltest::FakeServices>(); }
    void cleanup() {
        // The check screen and client screen go first, then the folder the client screen was set
        // up with, and last the fakes. No widget outlives the services it was created against.
        screen.reset();
        clients.reset();
        clientFolder.reset();
        fakes.reset();
    }

    // ---- What every check screen shares ----------------------------------------------------

    void shape_data() {
        // The columns are the screen's class name, window caption, title label text, field object
        // name and the field's maximum length.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<int>("maxLength");
        // Every caption starts with a blank. The comparison in shape is exact, so the blank is
        // part of the expected title.
        QTest::newRow("fiscal code") << "TfrmCodFisc" << " Controllo codice fiscale"
                                     << "Immettere il codice fiscale e premere il pulsante di controllo."
                                     << "txtCodFisc" << 16;
        QTest::newRow("VAT number") << "TfrmPartitaIva" << " Controllo partita IVA"
                                    << "Immettere il numero di partita IVA e premere il pulsante di controllo."
                                    << "txtPartitaIva" << 11;
        QTest::newRow("IBAN") << "TfrmIban" << " Controllo IBAN"
                              << "Immettere l'IBAN e premere il pulsante di controllo." << "txtIban" << 27;
        // Unlike the other three, the card field's length of 30 is only a typing limit; no verdict
        // row refuses a card number by length.
        QTest::newRow("card") << "TfrmCarta" << " Controllo carta di credito"
                              << "Immettere il numero di carta di credito e premere il pulsante di controllo."
                              << "txtNumero" << 30;
    }
    void shape() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, fieldName);
        QFETCH(int, maxLength);
        open(name);
        // The object name equals the class name, and the same names show up in the fake screen
        // service's shown list in later tests.
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(screen->windowTitle(), caption);
        QVERIFY(screen->isModal());
        auto* lblTitolo = child<QLabel>(screen.get(), "lblTitolo");
        QCOMPARE(lblTitolo->text(), title);
        auto* field = child<QLineEdit>(screen.get(), qPrintable(fieldName));
        // field() must return the very widget found by name, so later tests can use either to
        // reach the field.
        QCOMPARE(screen->field(), field);
        // The title label's buddy is the field, so keyboard activation of the label moves focus to
        // the field.
        QCOMPARE(lblTitolo->buddy(), field);
        // Only a non-empty accessible name is required; its wording is not checked.
        QVERIFY(!field->accessibleName().isEmpty());
        QCOMPARE(button("btnControlla")->text(), QString("Controlla"));
        QCOMPARE(button("btnChiudi")->text(), QString("Chiudi"));
        // The field has the focus when the screen is shown.
        QCOMPARE(QApplication::focusWidget(), field);
        // No close, minimise or help button in the caption; the size cannot change.
        QVERIFY(screen->windowFlags() & Qt::CustomizeWindowHint);
        // CustomizeWindowHint makes the title bar show only the button hints that are set.
        // Requiring none of the close, min/max or help hints leaves a caption with no buttons.
        QVERIFY(!(screen->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                            Qt::WindowContextHelpButtonHint)));
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(screen->minimumSize(), screen->maximumSize());
        // Centred on the screen.
        const QPoint offset = screen->frameGeometry().center() - screen->screen()->availableGeometry().center();
        // Allows two pixels in total between the frame's centre and the available area's centre,
        // to cover integer rounding. An offset of (1, 1) passes; (2, 1) fails and the message
        // prints both numbers.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));

        // Typing stops at the field's length; digits are accepted by every field.
        typeInto(field, QString(maxLength + 5, u'1'));
        // Five digits more than the limit show that typing stops at maxLength; for the VAT field,
        // 16 ones typed leave 11. Digits are used because the number fields would drop anything
        // else.
        QCOMPARE(field->text(), QString(maxLength, u'1'));
    }

    void enterMovesTheFocusToControlla_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // One valid text per screen, so pressing Controlla at the end gives exactly one message
        // and closes the screen.
        QTest::newRow("fiscal code") << "TfrmCodFisc" << "RSSMRA85T10A562S";
        QTest::newRow("VAT number") << "TfrmPartitaIva" << "01234560587";
        QTest::newRow("IBAN") << "TfrmIban" << "IT60X0542811101000000123456";
        QTest::newRow("card") << "TfrmCarta" << "4111111111111111";
    }
    void enterMovesTheFocusToControlla() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        open(name, text);
        // Both Return and keypad Enter are tried. Focus is put back in the field on each pass,
        // because the first key moves it away.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            screen->field()->setFocus();
            QTest::keyClick(screen->field(), key);
            // The key only moves focus to Controlla; it does not press the button.
            QCOMPARE(QApplication::focusWidget(), button("btnControlla"));
            QVERIFY(fakes->dialogs.messages.isEmpty());  // the check did not run
            QVERIFY(screen->isVisible());
            // The key leaves the text as it was.
            QCOMPARE(screen->field()->text(), text);
        }
        // Enter on the focused button runs the check.
        QTest::keyClick(button("btnControlla"), Qt::Key_Return);
        // Return on the focused button does press it. The valid text gives a single verdict, and
        // the screen closes.
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QVERIFY(!screen->isVisible());
    }

    // Reuses the valid texts, showing that Chiudi skips the check even when the check would pass.
    void chiudiClosesWithoutAMessage_data() { enterMovesTheFocusToControlla_data(); }
    void chiudiClosesWithoutAMessage() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        open(name, text);
        QTest::mouseClick(button("btnChiudi"), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        // Rejected, whereas a verdict that closes the screen leaves Accepted.
        QCOMPARE(screen->result(), int(QDialog::Rejected));
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    // ---- Verdicts: message, kind and whether the screen closes ---------------------------

    void verdict_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caller");  // put in by the caller
        QTest::addColumn<QString>("typed");   // then typed by the user
        QTest::addColumn<QString>("shown");   // what the field shows before the check
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        // Whether the screen hides after the message. In these rows only length and empty refusals
        // keep it open.
        QTest::addColumn<bool>("closes");
        // Builds one row in the fixed column order. verdict puts the caller's text in first and
        // then types the typed text at the end of the field.
        const auto row = [](const char* tag, const char* name, const QString& caller, const QString& typed,
                            const QString& shown, Kind kind, const QString& message, bool closes) {
            QTest::newRow(tag) << QString(name) << caller << typed << shown << kind << message << closes;
        };
        const Kind info = Kind::Information;
        const Kind warn = Kind::Warning;

        // Fiscal code.
        const char* fc = "TfrmCodFisc";
        row("fc: published code, typed", fc, "", "RSSMRA85T10A562S", "RSSMRA85T10A562S", info, kFcValid, true);
        row("fc: published code, passed in", fc, "MRTMTT25D09F205Z", "", "MRTMTT25D09F205Z", info, kFcValid, true);
        row("fc: woman, day plus 40", fc, "BNCGLI90A41L219W", "", "BNCGLI90A41L219W", info, kFcValid, true);
        // Lower-case letters typed into the fiscal code field arrive upper-case, so shown differs
        // from typed.
        row("fc: typed in lower case", fc, "", "rssmra85t10a562s", "RSSMRA85T10A562S", info, kFcValid, true);
        // Text passed in is upper-cased too, although it is otherwise kept as given.
        row("fc: passed in lower case", fc, "mrtmtt25d09f205z", "", "MRTMTT25D09F205Z", info, kFcValid, true);
        // Blanks typed before and after the code never reach the field, so the 16 characters are
        // judged alone.
        row("fc: blanks typed around", fc, "", "  RSSMRA85T10A562S  ", "RSSMRA85T10A562S", info, kFcValid, true);
        // In the code's numeric positions, letters may stand in for digits (the omocodia rule).
        // The check character must then match the text as it stands, so the recomputed code is
        // valid and the next row, which has an old check character, is not.
        row("fc: date digit substituted, check recomputed", fc, "RSSMRA85TM0A562D", "", "RSSMRA85TM0A562D", info,
            kFcValid, true);
        row("fc: all digits substituted", fc, "RSSMRAURTMLARSNL", "", "RSSMRAURTMLARSNL", info, kFcValid, true);
        row("fc: substitute letter, check not recomputed", fc, "RSSMRA85T10A56NS", "", "RSSMRA85T10A56NS", warn,
            kFcWrong, true);
        row("fc: last letter changed", fc, "RSSMRA85T10A562T", "", "RSSMRA85T10A562T", warn, kFcWrong, true);
        row("fc: two digits swapped", fc, "RSSMRA85T01A562S", "", "RSSMRA85T01A562S", warn, kFcWrong, true);
        // A 16-character text with a blank, hyphen, colon or accented letter gets the ERRATO
        // message, not the length one. Length is judged first and content second.
        row("fc: blank inside", fc, "RSSMRA85T10 562S", "", "RSSMRA85T10 562S", warn, kFcWrong, true);
        row("fc: hyphen inside", fc, "RSSMRA85T10-562S", "", "RSSMRA85T10-562S", warn, kFcWrong, true);
        row("fc: colon with a matching check character", fc, "RSSMRA85T10A56:N", "", "RSSMRA85T10A56:N", warn,
            kFcWrong, true);
        row("fc: accented letter", fc, QString::fromUtf8("RSSMRÈ85T10A562S"), "", QString::fromUtf8("RSSMRÈ85T10A562S"),
            warn, kFcWrong, true);
        // An accented small letter is not upper-cased, because only a to z are, and the code is
        // refused.
        row("fc: accented small letter stays small", fc, QString::fromUtf8("RSSMRA85T10A562à"), "",
            QString::fromUtf8("RSSMRA85T10A562à"), warn, kFcWrong, true);
        // Length refusals are warnings that keep the screen open.
        row("fc: 15 characters", fc, "", "RSSMRA85T10A562", "RSSMRA85T10A562", warn, kFcLength, false);
        // A longer text passed in is judged whole: its first 16 characters are a valid code.
        row("fc: 17 characters passed in", fc, "RSSMRA85T10A562SX", "", "RSSMRA85T10A562SX", warn, kFcLength, false);
        // An empty fiscal code gets the length message; only the card screen has a separate empty
        // message.
        row("fc: empty", fc, "", "", "", warn, kFcLength, false);
        // Eleven digits are not sent on to the VAT check by this screen. They fail the fiscal
        // code's length rule.
        row("fc: eleven digits", fc, "01234560587", "", "01234560587", warn, kFcLength, false);

        // VAT number.
        const char* vat = "TfrmPartitaIva";
        // The three digits after the first seven name the issuing office. In 01234560587 they are
        // 058 (Roma 1) and the last digit 7 is the check digit. The odd positions 0, 2, 4, 6, 5
        // sum to 17; the even positions 1, 3, 5, 0, 8 doubled and digit-summed give 2, 6, 1, 0, 7,
        // which sum to 16. The total 33 gives (10 − 3) mod 10 = 7.
        row("vat: Roma 1, typed", vat, "", "01234560587", "01234560587", info, vatValid("Roma 1"), true);
        row("vat: Milano 1", vat, "00743110157", "", "00743110157", info, vatValid("Milano 1"), true);
        row("vat: Torino", vat, "00488410010", "", "00488410010", info, vatValid("Torino"), true);
        // In 01234561205 the office digits are 120, which the row names Bologna 2.
        row("vat: 120 is Bologna 2", vat, "01234561205", "", "01234561205", info, vatValid("Bologna 2"), true);
        row("vat: 121 is Napoli 2", vat, "01234561213", "", "01234561213", info, vatValid("Napoli 2"), true);
        row("vat: accented office name", vat, "01234560405", "", "01234560405", info,
            vatValid(QString::fromUtf8("Forlì")), true);
        // A valid number whose office digits match no known office is still accepted, with the
        // office code quoted in the message.
        row("vat: office 000, eleven zeros", vat, "00000000000", "", "00000000000", info, vatValidUnknownOffice("000"),
            true);
        row("vat: office 103", vat, "01234561031", "", "01234561031", info, vatValidUnknownOffice("103"), true);
        row("vat: office 999", vat, "01234569992", "", "01234569992", info, vatValidUnknownOffice("999"), true);
        // A wrong check digit gives the warning and still closes the screen.
        row("vat: check digit wrong", vat, "12345678904", "", "12345678904", warn, kVatWrong, true);
        // Swapping the neighbours 1 and 0 changes the check result, so the swap is caught.
        row("vat: two neighbours swapped", vat, "00743101157", "", "00743101157", warn, kVatWrong, true);
        // Letters or a blank passed in reach the check, because only typing is filtered. At 11
        // characters they get the ERRATO message rather than the length one.
        row("vat: letter passed in", vat, "1234567A903", "", "1234567A903", warn, kVatWrong, true);
        row("vat: lower-case letter passed in", vat, "1234567890x", "", "1234567890x", warn, kVatWrong, true);
        row("vat: blank passed in", vat, "1234567 903", "", "1234567 903", warn, kVatWrong, true);
        // Ten or twelve characters give the length warning before any check digit is computed.
        row("vat: ten digits", vat, "", "0123456058", "0123456058", warn, kVatLength, false);
        row("vat: twelve digits passed in", vat, "012345605870", "", "012345605870", warn, kVatLength, false);
        row("vat: empty", vat, "", "", "", warn, kVatLength, false);
        // Letters and blanks typed never reach the field.
        row("vat: letters typed among digits", vat, "", "0123a4560 58x7", "01234560587", info, vatValid("Roma 1"),
            true);

        // IBAN.
        const char* iban = "TfrmIban";
        // The IBAN's two check digits are verified by the ISO 13616 mod-97 rule. Valid IBANs from
        // Italy, San Marino and France all have 27 characters.
        row("iban: typed", iban, "", "IT60X0542811101000000123456", "IT60X0542811101000000123456", info, kIbanValid,
            true);
        row("iban: typed in lower case", iban, "", "it60x0542811101000000123456", "IT60X0542811101000000123456", info,
            kIbanValid, true);
        row("iban: San Marino", iban, "SM86U0322509800000000270100", "", "SM86U0322509800000000270100", info,
            kIbanValid, true);
        row("iban: France", iban, "FR1420041010050500013M02606", "", "FR1420041010050500013M02606", info, kIbanValid,
            true);
        // Swapping two digits in the account changes the mod-97 remainder.
        row("iban: two digits swapped", iban, "IT60X0542811101000000123465", "", "IT60X0542811101000000123465", warn,
            kIbanWrong, true);
        // Swapping the check digits themselves is also caught.
        row("iban: check digits swapped", iban, "IT06X0542811101000000123456", "", "IT06X0542811101000000123456", warn,
            kIbanWrong, true);
        // 27 characters with one blank: the remaining 26 are a valid Icelandic IBAN.
        row("iban: one blank inside", iban, "IS14 0159260076545510730339", "", "IS14 0159260076545510730339", info,
            kIbanValid, true);
        // A hyphen counts toward the 27 characters but fails the check, whether passed in or
        // typed.
        row("iban: hyphen inside", iban, "IT60-X054281110100000012345", "", "IT60-X054281110100000012345", warn,
            kIbanWrong, true);
        row("iban: hyphen typed", iban, "", "IT60-X054281110100000012345", "IT60-X054281110100000012345", warn,
            kIbanWrong, true);
        // Passed-in groups of four keep their blanks, giving 33 characters, so the length message
        // is shown and the screen stays open.
        row("iban: groups of four passed in", iban, "IT60 X054 2811 1010 0000 0123 456", "",
            "IT60 X054 2811 1010 0000 0123 456", warn, kIbanLength, false);
        // Typed blanks are trimmed away as they reach the end of the text.
        row("iban: groups of four typed", iban, "", "IT60 X054 2811 1010 0000 0123 456", "IT60X0542811101000000123456",
            info, kIbanValid, true);
        // A valid 22-character German IBAN is refused by length alone, since the screen requires
        // 27 characters.
        row("iban: 22 characters", iban, "", "DE89370400440532013000", "DE89370400440532013000", warn, kIbanLength,
            false);
        row("iban: empty", iban, "", "", "", warn, kIbanLength, false);

        // Payment card.
        const char* card = "TfrmCarta";
        // Compared exactly, apostrophe and slash included.
        const QString diners = QStringLiteral("Diner's Club / Carte Blanche");
        // Card numbers are verified by the Luhn check, and the kind is then chosen by the leading
        // digits.
        row("card: Visa, typed", card, "", "4111111111111111", "4111111111111111", info,
            cardValid("4111111111111111", "Visa"), true);
        row("card: Visa, last digit changed", card, "", "4111111111111112", "4111111111111112", warn, kCardWrong, true);
        // Thirteen digits are accepted; the only length rule on the card screen is the field's
        // typing limit.
        row("card: Visa 13 digits", card, "4222222222222", "", "4222222222222", info, cardValid("4222222222222", "Visa"),
            true);
        // 42 passes Luhn: 2 is kept, 4 is doubled to 8, and 10 is a multiple of 10. The leading 4
        // gives Visa, so even two digits get a full verdict.
        row("card: two digits 42", card, "", "42", "42", info, cardValid("42", "Visa"), true);
        row("card: American Express 37", card, "378282246310005", "", "378282246310005", info,
            cardValid("378282246310005", "American Express"), true);
        row("card: JCB 35", card, "3530111333300000", "", "3530111333300000", info,
            cardValid("3530111333300000", "JCB"), true);
        row("card: Diners 36", card, "36227206271667", "", "36227206271667", info, cardValid("36227206271667", diners),
            true);
        row("card: Diners 30", card, "30569309025904", "", "30569309025904", info, cardValid("30569309025904", diners),
            true);
        row("card: Diners 38", card, "38520000023237", "", "38520000023237", info, cardValid("38520000023237", diners),
            true);
        row("card: MasterCard 55", card, "5555555555554444", "", "5555555555554444", info,
            cardValid("5555555555554444", "MasterCard"), true);
        row("card: Discover", card, "6011111111111117", "", "6011111111111117", info,
            cardValid("6011111111111117", "Discover"), true);
        // The number repeats the field's text, blanks included.
        row("card: groups passed in", card, "4111 1111 1111 1111", "", "4111 1111 1111 1111", info,
            cardValid("4111 1111 1111 1111", "Visa"), true);
        // Numbers starting with 3 that pass Luhn but match no known kind are reported valid, using
        // the shorter message.
        row("card: valid 39, no kind", card, "3900000000000005", "", "3900000000000005", info,
            cardValidNoKind("3900000000000005"), true);
        row("card: valid 32, no kind", card, "3200000000000002", "", "3200000000000002", info,
            cardValidNoKind("3200000000000002"), true);
        // MasterCard's range 2221 to 2720; other numbers beginning with 2 stay wrong.
        row("card: MasterCard 2223", card, "2223003122003222", "", "2223003122003222", info,
            cardValid("2223003122003222", "MasterCard"), true);
        row("card: MasterCard 2221, first of the range", card, "2221000000000009", "", "2221000000000009", info,
            cardValid("2221000000000009", "MasterCard"), true);
        row("card: MasterCard 2720, last of the range", card, "2720000000000005", "", "2720000000000005", info,
            cardValid("2720000000000005", "MasterCard"), true);
        row("card: MasterCard range in groups", card, "2223 0031 2200 3222", "", "2223 0031 2200 3222", info,
            cardValid("2223 0031 2200 3222", "MasterCard"), true);
        // A prefix inside the MasterCard range does not rescue a number that fails Luhn.
        row("card: 2221 range, check digit wrong", card, "2221000000000000", "", "2221000000000000", warn, kCardWrong,
            true);
        // These pass Luhn, but a number starting with 2 outside 2221 to 2720 is reported ERRATO.
        // Unlike the 3-prefix cases above, it gets no valid message.
        row("card: 2220 passes, outside the range", card, "2220000000000000", "", "2220000000000000", warn, kCardWrong,
            true);
        row("card: 2721 passes, outside the range", card, "2721000000000004", "", "2721000000000004", warn, kCardWrong,
            true);
        row("card: 2000 passes", card, "2000000000000006", "", "2000000000000006", warn, kCardWrong, true);
        // Numbers starting with 7, 1 or 0 are refused even when they pass Luhn. For example, 18
        // gives 8 + (1 × 2) = 10.
        row("card: first digit 7 passes", card, "79927398713", "", "79927398713", warn, kCardWrong, true);
        row("card: first digit 1 passes", card, "18", "", "18", warn, kCardWrong, true);
        row("card: first digit 0 passes", card, "0", "", "0", warn, kCardWrong, true);
        // A lone 3 fails Luhn, since 3 is not a multiple of 10.
        row("card: a single 3", card, "3", "", "3", warn, kCardWrong, true);
        // Letters passed in reach the check and get the ERRATO message, not the empty one.
        row("card: letters passed in", card, "VISA", "", "VISA", warn, kCardWrong, true);
        // The letters and blanks typed are dropped, leaving the 16 Visa digits.
        row("card: letters typed do not arrive", card, "", "4111x1111 1111 111abc1", "4111111111111111", info,
            cardValid("4111111111111111", "Visa"), true);
        // An empty card field has its own message and keeps the screen open.
        row("card: empty", card, "", "", "", warn, kCardEmpty, false);
    }
    void verdict() {
        QFETCH(QString, name);
        QFETCH(QString, caller);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        open(name, caller);
        // Puts the cursor at the end without selecting, so typed text is added after the caller's
        // text instead of replacing a selection.
        screen->field()->end(false);
        typeInto(screen->field(), typed);
        // Confirms the field's filtering before the check runs, so a wrong verdict can be told
        // apart from wrong typing.
        QCOMPARE(screen->field()->text(), shown);

        QTest::mouseClick(button("btnControlla"), Qt::LeftButton);
        // Exactly one message was recorded, with the expected text.
        QCOMPARE(fakes->dialogs.texts(), QStringList{message});
        QCOMPARE(fakes->dialogs.messages.first().kind, kind);
        QCOMPARE(screen->isVisible(), !closes);
        if (closes) {
            // A verdict that closes the screen accepts it, unlike Chiudi, which rejects it.
            QCOMPARE(screen->result(), int(QDialog::Accepted));
        } else {
            // The focus is back in the field for the user to correct the text; the text stays.
            QCOMPARE(QApplication::focusWidget(), screen->field());
            QCOMPARE(screen->field()->text(), shown);
        }
        QCOMPARE(screen->field()->text(), shown);  // a verdict never changes the field
    }

    // A refused text can be corrected on the same screen and checked again.
    void refusedTextCanBeCorrected_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("message");
        QTest::newRow("fiscal code") << "TfrmCodFisc" << "RSSMRA85T10A562" << "S" << kFcValid;
        QTest::newRow("VAT number") << "TfrmPartitaIva" << "0123456058" << "7" << vatValid("Roma 1");
        QTest::newRow("IBAN") << "TfrmIban" << "IT60X054281110100000012345" << "6" << kIbanValid;
        // The card row starts from an empty field, so the first refusal is the empty message; "42"
        // then passes as Visa.
        QTest::newRow("card") << "TfrmCarta" << "" << "42" << cardValid("42", "Visa");
    }
    void refusedTextCanBeCorrected() {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, more);
        QFETCH(QString, message);
        open(name);
        typeInto(screen->field(), first);
        // The first text is always a length or empty refusal, so the screen stays open and focus
        // returns to the field.
        QTest::mouseClick(button("btnControlla"), Qt::LeftButton);
        QVERIFY(screen->isVisible());
        QCOMPARE(QApplication::focusWidget(), screen->field());
        // The more text is typed after the refused text, completing it to a valid value.
        QTest::keyClicks(screen->field(), more);
        QTest::mouseClick(button("btnControlla"), Qt::LeftButton);
        // Two messages in total: the refusal and then the final verdict.
        QCOMPARE(fakes->dialogs.messages.size(), 2);
        QCOMPARE(caltest::lastText(fakes->dialogs), message);
        QVERIFY(!screen->isVisible());
    }

    // Any last letter other than the check character is reported wrong.
    void everyOtherLastLetterIsWrong_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString code = QStringLiteral("RSSMRA85T10A562");
        // One row per letter A to Z, tagged with that letter. Only S, the check character of this
        // 15-character start, is expected to pass.
        for (char16_t last = u'A'; last <= u'Z'; ++last)
            QTest::newRow(qPrintable(QString(QChar(last)))) << code + QChar(last) << (last == u'S' ? kFcValid : kFcWrong);
    }
    void everyOtherLastLetterIsWrong() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        open("TfrmCodFisc", code);
        QTest::mouseClick(button("btnControlla"), Qt::LeftButton);
        QCOMPARE(caltest::lastText(fakes->dialogs), message);
        // Right or wrong, a 16-character code closes the screen after its one message.
        QVERIFY(!screen->isVisible());
        QCOMPARE(fakes->dialogs.messages.size(), 1);
    }

    // ---- Typing rules ----------------------------------------------------------------------

    // The fiscal code and the IBAN are trimmed and upper-cased (a to z only) as they are typed.
    void codesAreUpperCasedAndTrimmedWhileTyped_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("fiscal code") << "TfrmCodFisc";
        QTest::newRow("IBAN") << "TfrmIban";
    }
    void codesAreUpperCasedAndTrimmedWhileTyped() {
        QFETCH(QString, name);
        open(name);
        QLineEdit* field = screen->field();
        // The blank goes because it is the whole text, and a and b are upper-cased.
        QTest::keyClicks(field, " ab");  // the leading blank goes at once
        QCOMPARE(field->text(), QString("AB"));
        QTest::keyClicks(field, " ");  // so does a blank typed at the end
        QCOMPARE(field->text(), QString("AB"));
        // insert places " c" in one step, so the blank never sits at the end of the text and is
        // kept.
        field->insert(" c");  // a blank inside stays
        // The hyphen is not filtered on these screens, and z becomes Z.
        QTest::keyClicks(field, "-z");
        field->insert(QString::fromUtf8("è"));  // only a to z are upper-cased
        QCOMPARE(field->text(), QString::fromUtf8("AB C-Zè"));
    }

    // The VAT number and card fields take only digits, Backspace, Delete and the two
    // horizontal arrows; every other key is discarded.
    void numberFieldsTakeOnlyDigitsAndFourEditingKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("VAT number") << "TfrmPartitaIva";
        QTest::newRow("card") << "TfrmCarta";
    }
    void numberFieldsTakeOnlyDigitsAndFourEditingKeys() {
        QFETCH(QString, name);
        open(name);
        QLineEdit* field = screen->field();
        // Only the five digits arrive; letters, blanks, punctuation and signs are dropped.
        QTest::keyClicks(field, "1a2 B3.4-5,+/");
        QCOMPARE(field->text(), QString("12345"));
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Backspace);  // removes the 4
        QCOMPARE(field->text(), QString("1235"));
        QTest::keyClick(field, Qt::Key_Delete);  // removes the 5
        QCOMPARE(field->text(), QString("123"));
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Left);
        // Cursor trace: after Delete the cursor is at the end of "123". Two Left moves go to
        // position 1, Right to position 2, so 9 lands between 2 and 3.
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClicks(field, "9");
        QCOMPARE(field->text(), QString("1293"));
        // Other movement and editing keys do nothing: the cursor stays where it was.
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_Insert})
            QTest::keyClick(field, key);
        // The ignored keys leave the cursor after the 9, so 7 follows it: "12973".
        QTest::keyClicks(field, "7");
        QCOMPARE(field->text(), QString("12973"));
        // Pasted text obeys the same rule.
        QGuiApplication::clipboard()->setText("4x5");
        // A paste holding any non-digit is refused whole; none of its digits arrive either.
        field->paste();
        QCOMPARE(field->text(), QString("12973"));
        QGuiApplication::clipboard()->setText("45");
        // An all-digit paste goes in at the cursor, which sits after the 7: "1297" + "45" + "3".
        field->paste();
        QCOMPARE(field->text(), QString("1297453"));
    }

    // A caller's text goes into the field whole and unfiltered, and can still be edited.
    void callerTextIsKeptWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afterBackspace");
        // Twenty characters are kept although the fiscal code field's typing limit is 16.
        QTest::newRow("fiscal code of 20") << "TfrmCodFisc" << "RSSMRA85T10A562SXYZW" << "RSSMRA85T10A562SXYZ";
        QTest::newRow("VAT number with letters") << "TfrmPartitaIva" << "12 34-ABC" << "12 34-AB";
        // Fourteen digits are kept although the VAT field's typing limit is 11.
        QTest::newRow("VAT number of 14") << "TfrmPartitaIva" << "01234560587123" << "0123456058712";
        QTest::newRow("IBAN in groups") << "TfrmIban" << "IT60 X054 2811 1010 0000 0123 456"
                                        << "IT60 X054 2811 1010 0000 0123 45";
        // Thirty-seven characters are kept although the card field's typing limit is 30.
        QTest::newRow("card in groups, longer than 30")
            << "TfrmCarta" << "4111 1111 1111 1111 4111 1111 1111 111" << "4111 1111 1111 1111 4111 1111 1111 11";
    }
    void callerTextIsKeptWhole() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, afterBackspace);
        open(name, text);
        // The text is neither cut to length nor filtered.
        QCOMPARE(screen->field()->text(), text);
        screen->field()->end(false);
        // Backspace at the end removes the last character, so text beyond the limit can still be
        // edited down.
        QTest::keyClick(screen->field(), Qt::Key_Backspace);
        QCOMPARE(screen->field()->text(), afterBackspace);
    }

    // ---- Opening the screens ----------------------------------------------------------------

    void openFunctionsPutTheTrimmedTextInTheField_data() {
        // which chooses the open function: 0 fiscal code, 1 VAT number, 2 IBAN, 3 card.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("shown");
        // Blanks and the tab are trimmed at both ends; the IBAN and card rows show that blanks
        // inside are kept.
        QTest::newRow("fiscal code") << 0 << "  RSSMRA85T10A562S \t" << "TfrmCodFisc" << "txtCodFisc"
                                     << "RSSMRA85T10A562S";
        // openFiscalCodeCheck opens the fiscal code screen even for eleven digits; the sending to
        // the VAT screen by content belongs to openFiscalCodeButton.
        QTest::newRow("fiscal code check with digits") << 0 << " 01234560587 " << "TfrmCodFisc" << "txtCodFisc"
                                                       << "01234560587";
        QTest::newRow("VAT number") << 1 << " 01234560587  " << "TfrmPartitaIva" << "txtPartitaIva" << "01234560587";
        QTest::newRow("IBAN") << 2 << " IT60 X054 2811 1010 0000 0123 456 " << "TfrmIban" << "txtIban"
                              << "IT60 X054 2811 1010 0000 0123 456";
        QTest::newRow("card") << 3 << " 4111 1111 1111 1111 " << "TfrmCarta" << "txtNumero" << "4111 1111 1111 1111";
        QTest::newRow("card, empty") << 3 << "" << "TfrmCarta" << "txtNumero" << "";
    }
    void openFunctionsPutTheTrimmedTextInTheField() {
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(QString, screenName);
        QFETCH(QString, fieldName);
        QFETCH(QString, shown);
        QString seen;
        bool wasVisible = false;
        // The fake screen service takes this handler for the screen it shows. The empty queue
        // checked afterwards proves the handler was used.
        fakes->screens.handlers << [&](QDialog* dlg) {
            // Recorded before readAndClose clicks Chiudi, which hides the dialog.
            wasVisible = dlg->isVisible();
            seen = readAndClose(dlg, fieldName);
        };
        switch (which) {
        case 0: openFiscalCodeCheck(text); break;
        case 1: openVatNumberCheck(text); break;
        case 2: openIbanCheck(text); break;
        case 3: openCardCheck(text); break;
        }
        // Exactly one screen was shown, named by its class.
        QCOMPARE(fakes->screens.shown, QStringList{screenName});
        QVERIFY(fakes->screens.handlers.isEmpty());
        QVERIFY(wasVisible);
        QCOMPARE(seen, shown);
        // No message, because the screen was closed with Chiudi.
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    // After trimming, a text made only of digits goes to the VAT screen whatever its count (10, 11
    // or 16). Anything else, including empty or blanks-only text, goes to the fiscal code screen.
    void fiscalCodeButtonRoutesByContent_data() {
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eleven digits") << "01234560587" << "TfrmPartitaIva" << "txtPartitaIva" << "01234560587";
        QTest::newRow("digits among blanks") << "  01234560587  " << "TfrmPartitaIva" << "txtPartitaIva"
                                             << "01234560587";
        QTest::newRow("ten digits") << "0123456058" << "TfrmPartitaIva" << "txtPartitaIva" << "0123456058";
        QTest::newRow("sixteen digits") << "0123456058701234" << "TfrmPartitaIva" << "txtPartitaIva"
                                        << "0123456058701234";
        QTest::newRow("fiscal code") << "RSSMRA85T10A562S" << "TfrmCodFisc" << "txtCodFisc" << "RSSMRA85T10A562S";
        QTest::newRow("empty") << "" << "TfrmCodFisc" << "txtCodFisc" << "";
        // Blanks only trim to empty, which goes to the fiscal code screen with an empty field.
        QTest::newRow("blanks only") << "    " << "TfrmCodFisc" << "txtCodFisc" << "";
        // A blank inside the digits makes the text not all digits, so it goes to the fiscal code
        // screen untrimmed inside.
        QTest::newRow("digits with a blank inside") << "0123456 0587" << "TfrmCodFisc" << "txtCodFisc"
                                                    << "0123456 0587";
        // One letter is enough to choose the fiscal code screen.
        QTest::newRow("digits and a letter") << "0123456058X" << "TfrmCodFisc" << "txtCodFisc" << "0123456058X";
    }
    void fiscalCodeButtonRoutesByContent() {
        QFETCH(QString, fieldText);
        QFETCH(QString, screenName);
        QFETCH(QString, fieldName);
        QFETCH(QString, shown);
        QString seen;
        fakes->screens.handlers << [&](QDialog* dlg) { seen = readAndClose(dlg, fieldName); };
        openFiscalCodeButton(fieldText);
        QCOMPARE(fakes->screens.shown, QStringList{screenName});
        QCOMPARE(seen, shown);
    }

    // Each use gets a new screen: a text left in one does not show up in the next.
    void everyUseGetsAFreshScreen() {
        // QPointer becomes null when the dialog it watches is deleted, so the test can see the
        // first screen was destroyed.
        QPointer<QDialog> first;
        fakes->screens.handlers << [&](QDialog* dlg) {
            first = dlg;
            // Types into the first screen's field so that leftover text would show up in the
            // second screen.
            QTest::keyClicks(child<QLineEdit>(dlg, "txtIban"), "XX");
            QTest::mouseClick(child<QPushButton>(dlg, "btnChiudi"), Qt::LeftButton);
        };
        // Starts non-empty so a handler that never ran cannot pass as the expected empty text.
        QString seen = "unset";
        fakes->screens.handlers << [&](QDialog* dlg) { seen = readAndClose(dlg, "txtIban"); };
        // Uses the first handler: the field gets "IT" plus the typed "XX", then the screen is
        // closed.
        openIbanCheck("IT");
        QVERIFY(first.isNull());  // discarded when it closed
        // Uses the second handler: a screen opened with empty text must show nothing of the
        // earlier "ITXX".
        openIbanCheck("");
        QCOMPARE(seen, QString());
    }

    // ---- The client screen's check buttons --------------------------------------------------

    void clientScreenButtons_data() {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("clientField");
        QTest::addColumn<QString>("typed");     // typed into the client's field
        QTest::addColumn<QString>("stored");    // or put there as a record would
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("shown");
        // The client screen's fiscal code button sends eleven digits to the VAT screen.
        QTest::newRow("fiscal code button, eleven digits")
            << "btnCodFisc" << "txtCodFisc" << "01234560587" << "" << "TfrmPartitaIva" << "txtPartitaIva"
            << "01234560587";
        // Typed in lower case into the client's field and shown upper-case in the check screen.
        QTest::newRow("fiscal code button, a 16-character code")
            << "btnCodFisc" << "txtCodFisc" << "rssmra85t10a562s" << "" << "TfrmCodFisc" << "txtCodFisc"
            << "RSSMRA85T10A562S";
        QTest::newRow("fiscal code button, empty") << "btnCodFisc" << "txtCodFisc" << "" << "" << "TfrmCodFisc"
                                                   << "txtCodFisc" << "";
        // Put in with setText, as a record would be, so the client field's own typing rules do not
        // strip the blank first.
        QTest::newRow("fiscal code button, digits with a blank inside")
            << "btnCodFisc" << "txtCodFisc" << "" << "0123456 0587" << "TfrmCodFisc" << "txtCodFisc"
            << "0123456 0587";
        // The outer blanks are trimmed before the content decides the route.
        QTest::newRow("fiscal code button, digits among blanks")
            << "btnCodFisc" << "txtCodFisc" << "" << "  01234560587 " << "TfrmPartitaIva" << "txtPartitaIva"
            << "01234560587";
        QTest::newRow("VAT number button") << "btnPartitaIva" << "txtPartitaIva" << "01234560587" << ""
                                           << "TfrmPartitaIva" << "txtPartitaIva" << "01234560587";
        QTest::newRow("VAT number button, empty") << "btnPartitaIva" << "txtPartitaIva" << "" << ""
                                                  << "TfrmPartitaIva" << "txtPartitaIva" << "";
        QTest::newRow("card button") << "btnCarta" << "txtCarta" << "4111111111111111" << "" << "TfrmCarta"
                                     << "txtNumero" << "4111111111111111";
        // The outer blanks are trimmed; the inner group blanks reach the card screen.
        QTest::newRow("card button, stored in groups")
            << "btnCarta" << "txtCarta" << "" << " 4111 1111 1111 1111 " << "TfrmCarta" << "txtNumero"
            << "4111 1111 1111 1111";
        QTest::newRow("IBAN button") << "btnIban" << "txtIban" << "it60x0542811101000000123456" << "" << "TfrmIban"
                                     << "txtIban" << "IT60X0542811101000000123456";
    }
    void clientScreenButtons() {
        QFETCH(QString, buttonName);
        QFETCH(QString, clientField);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, screenName);
        QFETCH(QString, fieldName);
        QFETCH(QString, shown);
        openClients();
        // openClients' QVERIFY only left that function, so a failure there is caught here before
        // null widgets are used.
        if (QTest::currentTestFailed()) return;

        auto* edit = child<QLineEdit>(clients.get(), qPrintable(clientField));
        // Stored text goes in first, then typed text is added through key events.
        if (!stored.isEmpty()) edit->setText(stored);
        QTest::keyClicks(edit, typed);
        // Captured before the button click so the text can be compared afterwards.
        const QString before = edit->text();

        QString opened;
        QString seen = "unset";
        fakes->screens.handlers << [&](QDialog* dlg) {
            // className includes the namespace, which is why the comparison below adds "cal::".
            opened = dlg->metaObject()->className();
            seen = readAndClose(dlg, fieldName);
        };
        QTest::mouseClick(child<QPushButton>(clients.get(), qPrintable(buttonName)), Qt::LeftButton);
        QCOMPARE(fakes->screens.shown, QStringList{screenName});
        QCOMPARE(opened, "cal::" + screenName);
        QCOMPARE(seen, shown);
        // The check screen's changes, including the upper-casing seen in shown, do not come back
        // into the client's field.
        QCOMPARE(edit->text(), before);  // nothing comes back into the client screen
        // No message, since the handler closed the screen with Chiudi.
        QVERIFY(fakes->dialogs.messages.isEmpty());
    }

    // From the client screen's button to the verdict: the check screen reports by itself and
    // closes, and the client's field is left as it was.
    void clientFiscalCodeCheckedEndToEnd_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid code") << "rssmra85t10a562s" << kFcValid;
        QTest::newRow("wrong code") << "RSSMRA85T10A562T" << kFcWrong;
        // Eleven digits in the client's fiscal code field get the VAT verdict, because the button
        // chooses the VAT screen.
        QTest::newRow("VAT number") << "01234560587" << vatValid("Roma 1");
    }
    void clientFiscalCodeCheckedEndToEnd() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openClients();
        if (QTest::currentTestFailed()) return;
        auto* edit = child<QLineEdit>(clients.get(), "txtCodFisc");
        QTest::keyClicks(edit, typed);
        const QString before = edit->text();
        bool closedItself = false;
        fakes->screens.handlers << [&](QDialog* dlg) {
            // Controlla is pressed while the screen is shown, and the screen reports its verdict
            // without any help from the test.
            QTest::mouseClick(child<QPushButton>(dlg, "btnControlla"), Qt::LeftButton);
            // Read at once after the click; true means the verdict alone hid the screen.
            closedItself = !dlg->isVisible();
        };
        QTest::mouseClick(child<QPushButton>(clients.get(), "btnCodFisc"), Qt::LeftButton);
        QVERIFY(closedItself);
        // Exactly one message, the check screen's own verdict.
        QCOMPARE(fakes->dialogs.texts(), QStringList{message});
        // The client's field is unchanged, even after a verdict on a lower-case code.
        QCOMPARE(edit->text(), before);
    }
};

CAL_WIDGET_TEST_MAIN(TestCheckScreens)
#include "tst_checkscreens.moc"
