// The kinds of field, side button, save check and preset an archive definition can ask for, on a
// small archive made for the test: each kind is built, typed into, saved and shown back.
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "core/DateText.h"
#include "screens/ArchiveScreen.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace cal;
using Kind = Dialogs::Kind;

namespace {

// The layout's fields in stored order, each with its capacity; Testo's 12 is what cuts the
// multi-line text to "Riga è" plus CR LF plus "seco" in fieldsRoundTrip.
constexpr Field kFields[] = {{"txtTipo", 20}, {"txtLingua", 20}, {"txtImporto", 15}, {"txtGiorni", 3},
                             {"txtData", 10}, {"txtTesto", 12}, {"txtSito", 50}, {"txtConsegna", 10},
                             {"lblFile01", 30}};
// Ties the fields to the record file Prova.pro, which stored() reads back and
// beforeSaveComposesAfterTheChecks expects not to exist after a refused save.
constexpr RecordLayout kLayout{"Prova.pro", kFields};
// Field indices in the same order as kFields (Tipo 0 through File01 8); rows, checks, presets and
// Enter moves all name fields by these numbers, so kFields and this list must change together.
enum { Tipo, Lingua, Importo, Giorni, Data, Testo, Sito, Consegna, File01 };

const ArchiveDefinition kTest{
    .objectName = "TfrmProva",
    .layout = &kLayout,
    .caption = " Prova",
    .keyword = "prova",
    .groups = {{"Prova",
                {{.field = Tipo,
                  .label = "Tipo:",
                  .control = Control::Options,
                  .choices = {{"optEntrata", "Entrata", "E"}, {"optUscita", "Uscita", "U"}}},
                 {.field = Lingua, .label = "Lingua:", .control = Control::List, .items = {"Italiano", "Inglese"}},
                 {Importo, "Importo:", Control::Amount2},
                 {Giorni, "Giorni:", Control::Line, Typing::Digits},
                 {Data, "Data:", Control::Line, Typing::Free, {{Side::Today, "btnOggi", "Inserisce la data di oggi."}}},
                 {Testo, "Testo:", Control::Text},
                 {.field = Sito,
                  .label = "Sito:",
                  .typing = Typing::Trim,
                  .buttons = {{.kind = Side::Web,
                               .objectName = "btnSito",
                               .hint = "Apre il sito.",
                               .blankWarning = "Attenzione: indicare il sito."}}},
                 {.field = Consegna,
                  .label = "Consegna:",
                  .control = Control::PickedDate,
                  .dateKeyword = "consegna",
                  .hint = "Premi un tasto per scegliere la data."}}}},
    .commands = {{Cmd::New, "Nuova."}, {Cmd::Save, "Salva."}, {Cmd::Duplicate, "Duplica."}, {Cmd::Navigation},
                 {Cmd::Exit, "Esci."}},
    .checks = {SaveCheck{Tipo, "Attenzione: per salvare la scheda è necessario indicare il tipo."},
               memberOf(Lingua, {"Italiano", "Inglese"}, "Attenzione: per salvare la scheda è necessario indicare la lingua."),
               numberInRange(Giorni, 0, 365, "Attenzione: per salvare la scheda è necessario indicare i giorni."),
               validDate(Data, "Attenzione: per salvare la scheda è necessario indicare una data valida.")},
    .onClear = {{Importo, Preset::ZeroAmount}, {Data, Preset::Today}, {Sito, Preset::Text, "https://"}},
    .onDuplicate = {{Testo, Preset::Empty}},
    .enterMoves = {{Lingua, Giorni}, {Giorni, Testo}, {Sito, Lingua}},
    .saveFailure = FailureKind::Plain,
};

// An archive whose Save composes a field from another after its checks, and may still refuse.
int composeCalls = 0;
// Shares kLayout and so also the file Prova.pro with kTest. It has one required check, which must
// pass before beforeSave runs.
const ArchiveDefinition kComposed{
    .objectName = "TfrmComposta",
    .layout = &kLayout,
    .caption = " Composta",
    .keyword = "composta",
    .groups = {{"Prova", {{Giorni, "Giorni:", Control::Line, Typing::Digits}, {Testo, "Testo:"}}}},
    .commands = {{Cmd::New, "Nuova."}, {Cmd::Save, "Salva."}, {Cmd::Exit, "Esci."}},
    .checks = {required(Giorni, "Attenzione: per salvare la scheda è necessario indicare i giorni.")},
    .beforeSave =
        [](ArchiveScreen& s) {
            // Counts calls so that a test can show this step never runs while a check still fails;
            // the test resets it because it lives for the whole run.
            ++composeCalls;
            // A value of "0" refuses the save. The step shows its own plain message and moves the
            // focus into Testo, and returning false leaves the file untouched.
            if (s.fieldText(Giorni) == QLatin1String("0")) {
                plainMessage(QStringLiteral("Zero giorni."));
                s.fieldWidget(Testo)->setFocus(Qt::OtherFocusReason);
                return false;
            }
            // Writes the composed value into Testo on the screen so the save stores it; for
            // example, Giorni "7" becomes Testo "7 giorni".
            FieldEditor(s.fieldWidget(Testo)).setText(s.fieldText(Giorni) + QStringLiteral(" giorni"));
            return true;
        },
};

// The colour of a field's inside and of its edge, as drawn.
struct Look {
    // Pixel sampled from inside the field, away from its left edge.
    QRgb inside;
    // Pixel sampled at the field's leftmost column.
    QRgb edge;
};
// Renders the widget to an image and samples its middle row. For a field 120 by 24 pixels, inside
// is pixel (114, 12) and edge is pixel (0, 12).
Look lookOf(QWidget* w) {
    const QImage image = w->grab().toImage();
    const int y = image.height() / 2;
    return {image.pixel(image.width() - 6, y), image.pixel(0, y)};
}

}  // namespace

// init gives each test a fresh screen built from kTest, and cleanup destroys it. Tests that need
// another definition replace the screen with one built from a changed copy.
class TestArchiveDefinition : public QObject, caltest::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<ArchiveScreen> screen;

    // Looks up a child by object name and type, QLineEdit by default. A missing name or a wrong
    // type aborts the run with the name instead of going on with a null pointer.
    template <typename T = QLineEdit>
    T* field(const char* name) {
        T* w = screen->findChild<T*>(name);
        if (!w) qFatal("no %s", name);
        return w;
    }
    // Text of the most recent message the fake dialogs recorded.
    QString lastText() { return caltest::lastText(fakes->dialogs); }
    // Clicks the Save tool button, so the screen's whole save path runs: its checks, its
    // before-save step and the write.
    void save() { QTest::mouseClick(field<QToolButton>("cmdSalva"), Qt::LeftButton); }
    // Rereads the file on each call and takes record index as the slice starting at index times
    // the record size. For example, index 1 returns the second record's bytes.
    Record stored(int index = 0) {
        Record r(kLayout);
        r.bytes() = caltest::readAll(programFile("Prova.pro")).mid(index * kLayout.size(), kLayout.size());
        return r;
    }

private slots:
    // The fixture is started before the screen is built, and showActive must succeed so that focus
    // and key events reach the screen.
    void init() {
        start();
        screen = std::make_unique<ArchiveScreen>(kTest);
        QVERIFY(caltest::showActive(screen.get()));
    }
    // The screen is destroyed first, while what start set up is still there.
    void cleanup() {
        screen.reset();
        stop();
    }

    // The presets are in place as soon as the screen shows, and the fixed list starts with no
    // selection (index -1) and cannot be edited.
    void presetsAndChecksInOrder() {
        QCOMPARE(field("txtImporto")->text(), QString("0,00"));
        QCOMPARE(field("txtData")->text(), todayText());
        QCOMPARE(field<QComboBox>("txtLingua")->currentIndex(), -1);
        QVERIFY(!field<QComboBox>("txtLingua")->isEditable());
        // In each step, fix makes the previously failing check pass and sets up the next failure;
        // message and focus are what that failing save must produce.
        struct Step {
            std::function<void()> fix;  // what makes the previous check pass
            const char* message;
            const char* focus;
        };
        // The sequence goes: nothing chosen; then Uscita with no language; then 366 days, one past
        // the range 0 to 365; then 31/04/2024, a day April does not have.
        const Step steps[] = {
            // A check that fails on an option group focuses its first option.
            {[] {}, "Attenzione: per salvare la scheda è necessario indicare il tipo.", "optEntrata"},
            {[this] { field<QRadioButton>("optUscita")->click(); },
             "Attenzione: per salvare la scheda è necessario indicare la lingua.", "txtLingua"},
            {[this] {
                 field<QComboBox>("txtLingua")->setCurrentIndex(1);
                 field("txtGiorni")->setText("366");
             },
             "Attenzione: per salvare la scheda è necessario indicare i giorni.", "txtGiorni"},
            {[this] {
                 field("txtGiorni")->setText("30");
                 field("txtData")->setText("31/04/2024");
             },
             "Attenzione: per salvare la scheda è necessario indicare una data valida.", "txtData"},
        };
        // For each step, Save must stop on exactly that check, showing its warning and focusing
        // its field.
        for (const Step& s : steps) {
            s.fix();
            save();
            QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
            QCOMPARE(lastText(), QString::fromUtf8(s.message));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(s.focus));
        }
        // 29 February exists in 2024, so every check now passes and the record is inserted.
        field("txtData")->setText("29/02/2024");
        save();
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        // Uscita was chosen, so the stored field holds its code "U", not its caption.
        QCOMPARE(stored().text(Tipo), QString("U"));
        QCOMPARE(stored().text(Lingua), QString("Inglese"));
    }

    // Each control kind's typing rules are checked, then its round trip through the file, New,
    // First and Duplicate.
    void fieldsRoundTrip() {
        field<QRadioButton>("optEntrata")->click();
        field<QComboBox>("txtLingua")->setCurrentIndex(0);
        field("txtGiorni")->setFocus();
        // Digits typing drops the letter, so "1x2" becomes "12".
        QTest::keyClicks(field("txtGiorni"), "1x2");
        QCOMPARE(field("txtGiorni")->text(), QString("12"));
        field("txtImporto")->setFocus();
        field("txtImporto")->clear();
        // The amount is normalised only when the field loses focus; moving the focus to Giorni is
        // what turns "12,345" into "12,35".
        QTest::keyClicks(field("txtImporto"), "12,345");
        field("txtGiorni")->setFocus();
        QCOMPARE(field("txtImporto")->text(), QString("12,35"));  // two decimals, half up
        auto* text = field<QPlainTextEdit>("txtTesto");
        text->setPlainText(QString::fromUtf8("Riga è\nseconda riga lunga"));
        // Twelve stored bytes: the line break counts as CR LF.
        QCOMPARE(text->toPlainText(), QString::fromUtf8("Riga è\nseco"));
        save();
        // The file stores è as the single byte E8 and the line break as CR LF: 6 + 2 + 4 bytes
        // fill the 12.
        QCOMPARE(stored().rawBytes(Testo), QByteArray("Riga \xE8\r\nseco"));
        QCOMPARE(stored().text(Tipo), QString("E"));
        QCOMPARE(stored().text(Importo), QString("12,35"));

        // New clears every field and leaves neither option checked.
        QTest::mouseClick(field<QToolButton>("cmdNuovo"), Qt::LeftButton);
        QVERIFY(!field<QRadioButton>("optEntrata")->isChecked());
        QVERIFY(!field<QRadioButton>("optUscita")->isChecked());
        QCOMPARE(text->toPlainText(), QString());
        // First reloads the stored record, so the option, list and text all come back from the
        // file.
        QTest::mouseClick(field<QToolButton>("cmdPrimo"), Qt::LeftButton);
        QVERIFY(field<QRadioButton>("optEntrata")->isChecked());
        QCOMPARE(field<QComboBox>("txtLingua")->currentText(), QString("Italiano"));
        QCOMPARE(text->toPlainText(), QString::fromUtf8("Riga è\nseco"));
        // Duplicate: the preset empties the text and the attachments go; the rest stays.
        QTest::mouseClick(field<QToolButton>("cmdDuplica"), Qt::LeftButton);
        QCOMPARE(text->toPlainText(), QString());
        QVERIFY(field<QRadioButton>("optEntrata")->isChecked());
        QCOMPARE(field("txtImporto")->text(), QString("12,35"));
    }

    // Tests both kinds of side button: Today fills the date, and Web opens the address or warns
    // when it is blank.
    void sideButtons() {
        field("txtData")->clear();
        QTest::mouseClick(field<QPushButton>("btnOggi"), Qt::LeftButton);
        QCOMPARE(field("txtData")->text(), todayText());
        // A preset text; a blank address warns and puts the preset back instead of opening.
        QCOMPARE(field("txtSito")->text(), QString("https://"));
        field("txtSito")->setText("   ");
        // The focus is moved away first, so the test can see that the warning puts it back in
        // txtSito.
        field("txtGiorni")->setFocus();
        QTest::mouseClick(field<QPushButton>("btnSito"), Qt::LeftButton);
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Warning);
        QCOMPARE(lastText(), QString("Attenzione: indicare il sito."));
        QCOMPARE(field("txtSito")->text(), QString("https://"));
        QCOMPARE(QApplication::focusWidget(), field("txtSito"));
        // The blank address never reaches the shell.
        QVERIFY(fakes->shell.opened.isEmpty());
        field("txtSito")->setText("https://www.example.org/a?b=1");
        QTest::mouseClick(field<QPushButton>("btnSito"), Qt::LeftButton);
        // The address is handed to the shell exactly as typed, query string included.
        QCOMPARE(fakes->shell.opened, QStringList{"https://www.example.org/a?b=1"});
        // Reached from the keyboard: Tab stops on it, Enter presses it.
        QCOMPARE(field<QPushButton>("btnOggi")->focusPolicy(), Qt::TabFocus);
        field("txtData")->clear();
        field<QPushButton>("btnOggi")->setFocus();
        QTest::keyClick(field<QPushButton>("btnOggi"), Qt::Key_Return);
        QCOMPARE(field("txtData")->text(), todayText());
    }

    // Uses a copy of kTest with no Enter moves, so Enter follows the order of the rows.
    void pickedDateOpensThePickerInsteadOfTyping() {
        // The Enter chain of the rows, not the archive's own moves.
        ArchiveDefinition def = kTest;
        def.enterMoves.clear();
        screen = std::make_unique<ArchiveScreen>(def);
        QVERIFY(caltest::showActive(screen.get()));
        auto* date = field("txtConsegna");
        // Enter reaches the date from the field before it; in the date it opens the picker.
        field("txtSito")->setFocus();
        // Sito's row comes just before Consegna's, so Enter lands in the date.
        QTest::keyClick(field("txtSito"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), date);
        QStringList keywords;
        // Each time the picker dialog is shown, this records what its lblMemory label holds; the
        // label must carry the row's dateKeyword.
        auto record = [&](QDialog* d) { keywords << d->findChild<QLabel*>("lblMemory")->text(); };
        // One handler is queued per expected picker: one for Enter and one for the letter A.
        fakes->screens.handlers << record << record;
        QTest::keyClick(date, Qt::Key_Return);
        QTest::keyClick(date, Qt::Key_A);
        QCOMPARE(fakes->screens.shown, (QStringList{"TfrmCalendario", "TfrmCalendario"}));
        QCOMPARE(keywords, (QStringList{"consegna", "consegna"}));
        // The handlers choose no date, so the field stays empty after both pickers.
        QCOMPARE(date->text(), QString());
        QCOMPARE(screen->focusWidget(), date);  // the focus stays in the date
        // Makes the screen active again after the dialogs, so the next key clicks reach the date
        // field.
        QApplication::setActiveWindow(screen.get());
        // Backspace and Delete empty it without the picker; Tab leaves it.
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
            date->setText("01/02/2024");
            QTest::keyClick(date, key);
            QCOMPARE(date->text(), QString());
        }
        QTest::keyClick(date, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != date);
        // Still two pickers: Backspace, Delete and Tab opened none.
        QCOMPARE(fakes->screens.shown.size(), 2);
        screen.reset();  // before `def` goes
    }

    // The look is passed as an int, so the column type needs no registration with Qt's meta-type
    // system.
    void focusedFieldIsMarkedAsTheArchiveAsks_data() {
        QTest::addColumn<int>("look");
        QTest::newRow("frame") << int(FocusLook::Frame);
        QTest::newRow("background") << int(FocusLook::Background);
    }
    // Compares the field's look unfocused, focused and unfocused again. Background mode must
    // change the inside; Frame mode must keep the inside and change the edge.
    void focusedFieldIsMarkedAsTheArchiveAsks() {
        QFETCH(int, look);
        ArchiveDefinition def = kTest;
        def.focusLook = FocusLook(look);
        screen = std::make_unique<ArchiveScreen>(def);
        QVERIFY(caltest::showActive(screen.get()));
        QLineEdit* edit = field("txtGiorni");
        // Focusing another field first makes the "before" sample the unfocused look of txtGiorni.
        field("txtSito")->setFocus();
        const Look before = lookOf(edit);
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        const Look focused = lookOf(edit);
        if (FocusLook(look) == FocusLook::Background) {
            QVERIFY(focused.inside != before.inside);
        } else {
            QCOMPARE(focused.inside, before.inside);
            QVERIFY(focused.edge != before.edge);
        }
        // Losing the focus takes the mark away.
        field("txtSito")->setFocus();
        const Look after = lookOf(edit);
        QCOMPARE(after.inside, before.inside);
        QCOMPARE(after.edge, before.edge);
        screen.reset();  // before `def` goes
    }

    // The failure kind is passed as an int for the same reason as the look rows.
    void duplicateAccessFailureHasTheArchivesKind_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("error") << int(FailureKind::Error);
        QTest::newRow("warning") << int(FailureKind::Warning);
    }
    // The save is made to fail as Error, so the duplicate's own kind, Error or Warning, is the
    // only one that varies.
    void duplicateAccessFailureHasTheArchivesKind() {
        QFETCH(int, kind);
        ArchiveDefinition def = kTest;
        def.duplicateFailure = FailureKind(kind);
        def.saveFailure = FailureKind::Error;
        screen = std::make_unique<ArchiveScreen>(def);
        screen->show();
        field<QRadioButton>("optEntrata")->click();
        field<QComboBox>("txtLingua")->setCurrentIndex(0);
        field("txtGiorni")->setText("30");
        // The file is still writable here, so this first save creates record 1.
        save();
        QCOMPARE(screen->position(), QString("1"));
        {
            // Inside this block the record file is read-only, so Duplicate cannot reach it. The
            // message is checked by its start only, since its text goes on after the first
            // sentence.
            CAL_READ_ONLY(guard, programFile("Prova.pro"));
            fakes->dialogs.messages.clear();
            QTest::mouseClick(field<QToolButton>("cmdDuplica"), Qt::LeftButton);
            QCOMPARE(fakes->dialogs.messages.size(), 1);
            QCOMPARE(fakes->dialogs.messages.last().kind, FailureKind(kind) == FailureKind::Warning ? Kind::Warning
                                                                                                    : Kind::Error);
            QVERIFY(lastText().startsWith("Attenzione: il sistema non permette di accedere all'archivio."));
            // Navigation and Save keep the error kind.
            field<QRadioButton>("optEntrata")->click();
            save();
            QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Error);
        }
        screen.reset();
    }

    // Duplicate puts the focus into the field the archive names (the field each copy must change),
    // or into the first field when it names none.
    void duplicateFocusesTheArchivesField_data() {
        // A target of -1 names no field, so the focus goes to txtLingua.
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("focused");
        QTest::newRow("none named") << -1 << "txtLingua";
        QTest::newRow("named") << int(Sito) << "txtSito";
    }
    // The focus starts in Giorni, so a move to the expected field can be seen. The empty position
    // shows the copy is not yet in the file.
    void duplicateFocusesTheArchivesField() {
        QFETCH(int, target);
        QFETCH(QString, focused);
        ArchiveDefinition def = kTest;
        def.duplicateFocus = target;
        screen = std::make_unique<ArchiveScreen>(def);
        QVERIFY(caltest::showActive(screen.get()));
        field<QRadioButton>("optEntrata")->click();
        field<QComboBox>("txtLingua")->setCurrentIndex(0);
        field("txtGiorni")->setText("30");
        save();
        QCOMPARE(screen->position(), QString("1"));
        field("txtGiorni")->setFocus();
        QTest::mouseClick(field<QToolButton>("cmdDuplica"), Qt::LeftButton);
        QCOMPARE(screen->position(), QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        screen.reset();
    }

    // Given Enter moves: each `from` goes to its `to`; any other field keeps its Enter, and the
    // multi-line text starts a new line. Tab leaves the text instead of typing a tab.
    void enterMovesAndTheText() {
        // Focuses the widget, presses Return and returns wherever the focus went.
        const auto enterIn = [](QWidget* w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            return QApplication::focusWidget();
        };
        auto* text = field<QPlainTextEdit>("txtTesto");
        // The first three follow enterMoves (Lingua to Giorni, Giorni to Testo, Sito back to
        // Lingua); Importo has no move of its own, so the focus stays put.
        QCOMPARE(enterIn(field<QComboBox>("txtLingua")), field("txtGiorni"));
        QCOMPARE(enterIn(field("txtGiorni")), text);
        QCOMPARE(enterIn(field("txtSito")), field<QComboBox>("txtLingua"));
        QCOMPARE(enterIn(field("txtImporto")), field("txtImporto"));
        text->clear();
        text->setFocus();
        QTest::keyClicks(text, "a");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "b");
        // Return in the multi-line text inserts a line break instead of moving on.
        QCOMPARE(text->toPlainText(), QString("a\nb"));
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != text);
        // Tab moved the focus and added no tab character.
        QCOMPARE(text->toPlainText(), QString("a\nb"));
    }

    // A fixed drop-down takes its value only from its list: typed letters and the arrows up and
    // down change nothing, Backspace and Delete empty it.
    void fixedListTakesNoTyping() {
        // Tests the fixed list, which is not editable.
        auto* lingua = field<QComboBox>("txtLingua");
        lingua->setFocus();
        lingua->setCurrentIndex(1);
        // Letters, a digit, navigation keys and Space are each pressed in turn, and none of them
        // may change the selection away from Inglese.
        for (int key : {int(Qt::Key_I), int(Qt::Key_A), int(Qt::Key_1), int(Qt::Key_Up), int(Qt::Key_Down),
                        int(Qt::Key_Home), int(Qt::Key_PageUp), int(Qt::Key_Space)}) {
            QTest::keyClick(lingua, Qt::Key(key));
            QCOMPARE(lingua->currentText(), QString("Inglese"));
        }
        QTest::keyClick(lingua, Qt::Key_Backspace);
        // Backspace clears the selection to index -1, the same state the screen starts in.
        QCOMPARE(lingua->currentIndex(), -1);
        QCOMPARE(lingua->currentText(), QString());
        lingua->setCurrentIndex(0);
        QTest::keyClick(lingua, Qt::Key_Delete);
        QCOMPARE(lingua->currentIndex(), -1);
        // Enter still moves on as the archive says.
        QTest::keyClick(lingua, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), field("txtGiorni"));
    }

    // The step after the checks runs only once they pass; it can refuse, with its own message and
    // focus, and nothing is written; what it composes is what is stored.
    void beforeSaveComposesAfterTheChecks() {
        // Shown with show and setActiveWindow, so save and focus behave as on an active screen.
        screen = std::make_unique<ArchiveScreen>(kComposed);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        // Reset here because the counter is global and keeps its value from any earlier test.
        composeCalls = 0;
        save();
        QCOMPARE(lastText(), QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare i giorni."));
        // The required check failed first, so the before-save step never ran.
        QCOMPARE(composeCalls, 0);
        field("txtGiorni")->setText("0");
        save();
        QCOMPARE(composeCalls, 1);
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Plain);
        QCOMPARE(lastText(), QString("Zero giorni."));
        QCOMPARE(QApplication::focusWidget(), screen->fieldWidget(Testo));
        // The refused save did not even create the record file.
        QVERIFY(!QFile::exists(programFile("Prova.pro")));
        QCOMPARE(screen->position(), QString());
        field("txtGiorni")->setText("7");
        save();
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        // What is stored is the composed Testo, not anything typed into it.
        QCOMPARE(stored().text(Testo), QString("7 giorni"));
    }

    // Save of an archive that says so shows a failure to reach the file as a plain message; the
    // moves still show it as an error.
    void plainSaveFailure() {
        // The program folder is read-only, so the record file cannot be created.
        CAL_READ_ONLY(guard, folder->path());
        field<QRadioButton>("optEntrata")->click();
        field<QComboBox>("txtLingua")->setCurrentIndex(0);
        field("txtGiorni")->setText("1");
        save();
        QCOMPARE(fakes->dialogs.messages.size(), 1);
        // kTest's saveFailure is Plain, so the failed save reports with a plain message.
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Plain);
        QVERIFY(lastText().startsWith("Attenzione: il sistema non permette di accedere all'archivio."));
        QTest::mouseClick(field<QToolButton>("cmdPrimo"), Qt::LeftButton);
        // A move that fails to reach the file still reports Error.
        QCOMPARE(fakes->dialogs.messages.last().kind, Kind::Error);
    }

    void saveLeavesTheEditedFieldFirst_data() {
        QTest::addColumn<bool>("leaves");
        QTest::newRow("asked for") << true;
        QTest::newRow("not asked for") << false;
    }
    void saveLeavesTheEditedFieldFirst() {
        // The amount is still being typed when Save is pressed: normalised before it is stored
        // when the archive asks for it, stored as typed otherwise.
        QFETCH(bool, leaves);
        // Changes only saveLeavesField from kTest. The old screen is destroyed before the new one
        // is built.
        ArchiveDefinition def = kTest;
        def.saveLeavesField = leaves;
        screen.reset();
        screen = std::make_unique<ArchiveScreen>(def);
        QVERIFY(caltest::showActive(screen.get()));
        field<QRadioButton>("optEntrata")->click();
        field<QComboBox>("txtLingua")->setCurrentIndex(0);
        field("txtGiorni")->setText("5");
        field("txtImporto")->setFocus();
        QVERIFY(field("txtImporto")->hasFocus());
        // Selecting everything makes the typing replace the "0,00" preset instead of adding to it.
        field("txtImporto")->selectAll();
        QTest::keyClicks(field("txtImporto"), "12,345");
        // Still "12,345" while the field has focus, since rounding waits for the focus to leave.
        QCOMPARE(field("txtImporto")->text(), QString("12,345"));
        save();
        QCOMPARE(lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
        // The field and the file agree: "12,35" if Save first left the field, otherwise "12,345"
        // as typed.
        const QString expected = leaves ? "12,35" : "12,345";
        QCOMPARE(field("txtImporto")->text(), expected);
        QCOMPARE(stored().text(Importo), expected);
    }

    // Runs the close once with a store that succeeds and once with one that fails.
    void keptFieldsOutliveNewAndAreStoredOnClosing_data() {
        QTest::addColumn<bool>("storeWorks");
        QTest::newRow("stored") << true;
        QTest::newRow("store fails") << false;
    }
    // load returns whatever kept holds when it is called. store records what it is handed and
    // reports storeWorks, so the test sees both what is written and what was loaded.
    void keptFieldsOutliveNewAndAreStoredOnClosing() {
        QFETCH(bool, storeWorks);
        QStringList kept{"Alfa", "Beta"};
        QStringList stored;
        std::optional<QStringList> storedAsRead;
        ArchiveDefinition def = kTest;
        def.kept = {.fields = {Testo, Sito},
                    .load = [&]() -> std::optional<QStringList> { return kept; },
                    .store =
                        [&](const QStringList& values, const std::optional<QStringList>& asRead) {
                            stored = values;
                            storedAsRead = asRead;
                            return storeWorks;
                        },
                    .storeFailure = "Attenzione: impostazioni non salvate."};
        screen.reset();
        screen = std::make_unique<ArchiveScreen>(def);
        screen->show();
        // Shown: the kept fields hold what was loaded, the others are cleared as always.
        QCOMPARE(field<QPlainTextEdit>("txtTesto")->toPlainText(), QString("Alfa"));
        QCOMPARE(field("txtSito")->text(), QString("Beta"));
        QCOMPARE(field("txtImporto")->text(), QString("0,00"));
        // Testo has no Trim typing, yet the close stores "Gamma", so the spaces are dropped when
        // storing.
        field<QPlainTextEdit>("txtTesto")->setPlainText(" Gamma  ");
        field("txtSito")->setText("www.esempio.it");
        field("txtGiorni")->setText("7");
        // New clears Giorni but keeps both kept fields as typed.
        QTest::mouseClick(field<QToolButton>("cmdNuovo"), Qt::LeftButton);
        QCOMPARE(field<QPlainTextEdit>("txtTesto")->toPlainText(), QString(" Gamma  "));
        QCOMPARE(field("txtSito")->text(), QString("www.esempio.it"));
        QCOMPARE(field("txtGiorni")->text(), QString());
        // Cleared so that any message counted below comes only from storing on close.
        fakes->dialogs.messages.clear();
        screen->close();
        QCOMPARE(stored, (QStringList{"Gamma", "www.esempio.it"}));
        // With what was loaded, so that only what the user changed is written.
        QCOMPARE(storedAsRead, std::optional<QStringList>(QStringList{"Alfa", "Beta"}));
        // When the store succeeds there is no message; when it fails there is exactly one Error
        // with the definition's storeFailure text.
        if (storeWorks) {
            QVERIFY(fakes->dialogs.messages.isEmpty());
        } else {
            QCOMPARE(fakes->dialogs.messages.size(), 1);
            QCOMPARE(fakes->dialogs.messages[0].kind, Kind::Error);
            QCOMPARE(lastText(), QString("Attenzione: impostazioni non salvate."));
        }
        // Shown again: loaded again; nothing loaded opens them empty.
        kept = QStringList{"Delta"};
        screen->show();
        QCOMPARE(field<QPlainTextEdit>("txtTesto")->toPlainText(), QString("Delta"));
        QCOMPARE(field("txtSito")->text(), QString());
    }
};

CAL_WIDGET_TEST_MAIN(TestArchiveDefinition)
#include "tst_archivedefinition.moc"
