// What assistive technology is told: the walker that lists unnamed controls, unlinked labels and
// read-only fields announced as editable, and the archive screen as the walker and a user see it
// (labels linked to fields with buttons beside them, the position announced with its number,
// short fields as wide as what they hold).
#include "clients/TfrmClienti.h"
#include "core/ProgramFolder.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "ui/Accessibility.h"
#include "ui/Regional.h"
#include "ui/StatusHints.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace cal;

namespace {
enum class Case {
    UnnamedButton, NamedButton, UnnamedCheck, CheckWithText, LabelledSibling, LabelElsewhere,
    ReadOnlyLine, ReadOnlyText, ReadOnlyWithoutText, UnnamedEditableCombo,
    ToolbarCommandWithoutKey, ToolbarCommandKeyNotShown, ToolbarCommandWithShownKey, PictureHandingItsFocus, UnnamedScrollArea, NamedScrollArea
};

// A read-only field as the toolkit's own description of it was once replaced: announced as
// read-only, with no text interface to read its text through.
class TextlessField : public QAccessibleWidget {
public:
    // The role given to the base class is EditableText, so the walker takes this object for a
    // field even though it offers no way to read its text.
    explicit TextlessField(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    // The state is forced to read-only and not editable whatever the widget's own flags are, so
    // the walker sees a read-only field regardless of how the line edit was set up.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }
};
// Only an object named "senzaTesto" gets a TextlessField; returning null for every other object
// leaves the toolkit's own interfaces in place, so the remaining rows and tests see ordinary
// descriptions.
QAccessibleInterface* textlessFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    return w && w->objectName() == QLatin1String("senzaTesto") ? new TextlessField(w) : nullptr;
}
}
// Registering Case lets QTest::addColumn<Case> and QFETCH carry the enum as row data.
Q_DECLARE_METATYPE(Case)

class TestAccessibility : public QObject, caltest::ScreenFixture {
    Q_OBJECT


    static QAccessibleInterface* iface(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

private slots:
    // Runs once before every test, so the factory is already installed when the first interface
    // for the "senzaTesto" field is asked for.
    void initTestCase() {
        applyRegionalSettings();
        // The factory must be in place before any interface for that field is created, because the
        // toolkit keeps an interface once made for an object.
        QAccessible::installFactory(textlessFactory);
    }

    // An empty fault means the walker must report nothing; otherwise it must report exactly one
    // fault whose text contains the given words.
    void walkerFindsFaults_data() {
        QTest::addColumn<Case>("which");
        QTest::addColumn<QString>("fault");  // empty: none expected
        QTest::newRow("button without text or name") << Case::UnnamedButton << QStringLiteral("senza nome");
        QTest::newRow("button with a name") << Case::NamedButton << QString();
        QTest::newRow("check box without text") << Case::UnnamedCheck << QStringLiteral("senza nome");
        QTest::newRow("check box with its text") << Case::CheckWithText << QString();
        QTest::newRow("field beside its label") << Case::LabelledSibling << QString();
        QTest::newRow("field in a box apart from its label") << Case::LabelElsewhere << QStringLiteral("non collegato");
        QTest::newRow("read-only line") << Case::ReadOnlyLine << QString();
        QTest::newRow("read-only text") << Case::ReadOnlyText << QString();
        QTest::newRow("read-only field whose text cannot be read") << Case::ReadOnlyWithoutText
                                                                   << QStringLiteral("senza testo leggibile");
        QTest::newRow("toolbar command without a key") << Case::ToolbarCommandWithoutKey
                                                       << QStringLiteral("senza tasto");
        QTest::newRow("toolbar command whose key is not shown") << Case::ToolbarCommandKeyNotShown
                                                                << QStringLiteral("non mostrato");
        QTest::newRow("toolbar command with its key shown") << Case::ToolbarCommandWithShownKey << QString();
        QTest::newRow("picture handing its focus to its button") << Case::PictureHandingItsFocus << QString();
        QTest::newRow("scrolling area without a name") << Case::UnnamedScrollArea << QStringLiteral("area senza nome");
        QTest::newRow("scrolling area and its inside named") << Case::NamedScrollArea << QString();
        QTest::newRow("typable drop-down, text part unnamed") << Case::UnnamedEditableCombo << QStringLiteral("senza nome");
    }
    // Each row builds its own window holding the single control of its case, so a fault can only
    // come from that control or the window around it.
    void walkerFindsFaults() {
        QFETCH(Case, which);
        QFETCH(QString, fault);
        QWidget window;
        window.setObjectName(QStringLiteral("finestra"));
        auto* layout = new QVBoxLayout(&window);
        switch (which) {
        // No text and no accessible name, so nothing can announce it.
        case Case::UnnamedButton: layout->addWidget(new QPushButton(&window)); break;
        case Case::NamedButton: {
            auto* b = new QPushButton(&window);
            b->setAccessibleName(QStringLiteral("Apri"));
            layout->addWidget(b);
            break;
        }
        case Case::UnnamedCheck: layout->addWidget(new QCheckBox(&window)); break;
        case Case::CheckWithText: layout->addWidget(new QCheckBox(QStringLiteral("Ricontattare"), &window)); break;
        case Case::LabelledSibling:
        case Case::LabelElsewhere: {
            auto* label = new QLabel(QStringLiteral("Partita IVA:"), &window);
            QWidget* holder = &window;
            // Both label cases set the same buddy and the same accessible name; only this nesting
            // differs, putting the field in a box of its own instead of beside its label, and that
            // alone turns the result into "non collegato".
            if (which == Case::LabelElsewhere) {
                holder = new QWidget(&window);
                new QHBoxLayout(holder);
            }
            auto* edit = new QLineEdit(holder);
            edit->setAccessibleName(QStringLiteral("Partita IVA:"));
            label->setBuddy(edit);
            layout->addWidget(label);
            // Only the LabelElsewhere case has a holder apart from the window; its field goes in
            // the holder's row and the holder goes in the window.
            if (holder != &window) {
                holder->layout()->addWidget(edit);
                layout->addWidget(holder);
            } else {
                layout->addWidget(edit);
            }
            break;
        }
        case Case::ReadOnlyLine:
        case Case::ReadOnlyText: {
            QWidget* field = nullptr;
            if (which == Case::ReadOnlyLine) {
                auto* e = new QLineEdit(QStringLiteral("atto.pdf"), &window);
                e->setReadOnly(true);
                field = e;
            } else {
                auto* e = new QPlainTextEdit(QStringLiteral("testo della guida"), &window);
                e->setReadOnly(true);
                field = e;
            }
            field->setAccessibleName(QStringLiteral("Nome file"));
            layout->addWidget(field);
            break;
        }
        // The object name makes textlessFactory describe this line edit as a TextlessField, so the
        // walker meets a read-only field that still has text but no way to read it.
        case Case::ReadOnlyWithoutText: {
            auto* e = new QLineEdit(QStringLiteral("atto.pdf"), &window);
            e->setObjectName(QStringLiteral("senzaTesto"));
            e->setReadOnly(true);
            e->setAccessibleName(QStringLiteral("Copia digitale documento:"));
            layout->addWidget(e);
            break;
        }
        case Case::ToolbarCommandWithoutKey:
        case Case::ToolbarCommandKeyNotShown:
        case Case::ToolbarCommandWithShownKey: {
            auto* bar = new QToolBar(&window);
            QAction* a = bar->addAction(QStringLiteral("Esporta"));
            a->setToolTip(QStringLiteral("Esporta l'archivio."));
            // The name is set on the tool button made for the action, and the tooltip on the
            // action itself.
            bar->widgetForAction(a)->setAccessibleName(QStringLiteral("Esporta"));
            // The three toolbar rows differ only here: no key, a key set on the action alone
            // (expected "non mostrato"), or a key given through setCommandShortcut (expected no
            // fault).
            if (which == Case::ToolbarCommandKeyNotShown) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
            if (which == Case::ToolbarCommandWithShownKey) setCommandShortcut(a, QKeySequence(Qt::CTRL | Qt::Key_E));
            layout->addWidget(bar);
            break;
        }
        case Case::PictureHandingItsFocus: {
            auto* picture = new QToolButton(&window);
            picture->setAccessibleName(QStringLiteral("Clienti"));
            // The picture takes no focus itself and passes it to the button beside it; with both
            // named, the walker finds nothing to report.
            picture->setFocusPolicy(Qt::NoFocus);
            auto* button = new QPushButton(QStringLiteral("Clienti"), &window);
            picture->setFocusProxy(button);
            layout->addWidget(picture);
            layout->addWidget(button);
            break;
        }
        case Case::UnnamedScrollArea:
        case Case::NamedScrollArea: {
            auto* area = new QScrollArea(&window);
            area->setAccessibleName(QStringLiteral("Scheda"));
            // The area is named in both cases; naming its viewport is the only difference, and
            // without it the walker reports "area senza nome".
            if (which == Case::NamedScrollArea) area->viewport()->setAccessibleName(QStringLiteral("Campi"));
            layout->addWidget(area);
            break;
        }
        case Case::UnnamedEditableCombo: {
            auto* c = new QComboBox(&window);
            // Making the drop-down editable gives it a text part of its own; only the drop-down is
            // named, so the single expected fault is about that part.
            c->setEditable(true);
            c->setAccessibleName(QStringLiteral("Prov."));
            layout->addWidget(c);
            break;
        }
        }
        window.show();
        const QStringList faults = accessibilityFaults(&window);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        } else {
            // Exactly one fault is required, so a case that also causes some other fault fails
            // even when the expected words appear.
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults.first().contains(fault), qPrintable(faults.first()));
        }
    }

    // A read-only field is read-only to assistive technology and tells its text as its value; an
    // editable one stays editable.
    void readOnlyFieldsAreAnnounced() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // "Cliente_7" is nine characters long, which is the count the text interface must report.
        auto* fixed = new QLineEdit(QStringLiteral("Cliente_7"), &window);
        fixed->setReadOnly(true);
        auto* typed = new QLineEdit(&window);
        layout->addWidget(fixed);
        layout->addWidget(typed);
        window.show();
        QAccessibleInterface* f = iface(fixed);
        QVERIFY(f);
        QVERIFY(f->state().readOnly);
        QVERIFY(!f->state().editable);
        QCOMPARE(f->text(QAccessible::Value), QStringLiteral("Cliente_7"));
        // Its text is read through the text interface, by range and by word; nothing edits it.
        QAccessibleTextInterface* text = f->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 9);
        QCOMPARE(text->text(0, 9), QStringLiteral("Cliente_7"));
        // Offsets form a half-open range: 8 to 9 covers only the ninth character, "7".
        QCOMPARE(text->text(8, 9), QStringLiteral("7"));
        int start = -1, end = -1;
        // Offset 2 falls inside "Cliente"; the expected word is the whole "Cliente_7", so the
        // underscore does not split it.
        QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), QStringLiteral("Cliente_7"));
        QVERIFY(!f->editableTextInterface());
        // Selecting is allowed even though editing is not: selection 0 over offsets 0 to 7 must
        // select "Cliente" in the widget itself.
        text->setSelection(0, 0, 7);
        QCOMPARE(fixed->selectedText(), QStringLiteral("Cliente"));
        QCOMPARE(text->selectionCount(), 1);
        // A read-only multi-line field the same.
        QPlainTextEdit area(QStringLiteral("prima riga\nseconda"), &window);
        area.setReadOnly(true);
        QAccessibleInterface* a = iface(&area);
        QVERIFY(a && a->textInterface() && !a->editableTextInterface());
        QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()), QStringLiteral("prima riga\nseconda"));
        // "prima riga\n" takes offsets 0 to 10, so offset 12 is inside "seconda" and the line
        // returned is that one alone.
        QCOMPARE(a->textInterface()->textAtOffset(12, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("seconda"));
        QAccessibleInterface* t = iface(typed);
        QVERIFY(t);
        QVERIFY(t->state().editable);
        QVERIFY(!t->state().readOnly);
    }

    // These run around every test function of the class, including the ones declared above them.
    void init() { start(); }
    void cleanup() { stop(); }

    // The client screen, built from its definition: nothing for the walker to list, the labels
    // of fields that have buttons beside them name those fields.
    void archiveScreenHasNoFaults() {
        TfrmClienti screen;
        // The same 1400 by 900 size as the width test, so the walker sees the screen laid out as a
        // user would.
        screen.resize(1400, 900);
        screen.show();
        const QStringList faults = accessibilityFaults(&screen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
    void labelsNameTheirFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("fiscal code, with its check") << QStringLiteral("txtCodFisc") << QStringLiteral("Codice fiscale:");
        QTest::newRow("province drop-down") << QStringLiteral("txtProvRes") << QStringLiteral("Prov.");
        QTest::newRow("sex") << QStringLiteral("txtSesso") << QStringLiteral("Sesso:");
    }
    void labelsNameTheirFields() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        TfrmClienti screen;
        screen.show();
        auto* w = screen.findChild<QWidget*>(field);
        QVERIFY(w);
        QAccessibleInterface* f = iface(w);
        QVERIFY(f);
        // The field must carry the label's text as its own name and must also list that label
        // among its Label relations.
        QCOMPARE(f->text(QAccessible::Name), label);
        QStringList labels;
        // Relations whose interface is null are skipped rather than read.
        for (const auto& relation : f->relations(QAccessible::Label))
            if (relation.first) labels << relation.first->text(QAccessible::Name);
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
    }

    // The position is announced with its number, and as a new record while it is empty.
    void positionIsAnnouncedWithItsNumber() {
        TfrmClienti screen;
        screen.show();
        auto* position = screen.findChild<QLabel*>(QStringLiteral("lblPosizione"));
        QVERIFY(position);
        // A nonzero position shows as its number and is announced with it.
        screen.setPosition(12);
        QCOMPARE(position->text(), QStringLiteral("12"));
        QVERIFY2(iface(position)->text(QAccessible::Name).contains(QStringLiteral("12")),
                 qPrintable(iface(position)->text(QAccessible::Name)));
        // Position 0 leaves the label empty, yet the announced name still says "nuova scheda", so
        // an empty record is never announced with nothing.
        screen.setPosition(0);
        QCOMPARE(position->text(), QString());
        QVERIFY(iface(position)->text(QAccessible::Name).contains(QStringLiteral("nuova scheda")));
    }

    // Fields of a few characters are as wide as what they hold, not as the row: the postal code
    // and the province are narrower than the name, the one-letter sex narrower than the code.
    void shortFieldsAreSizedToWhatTheyHold() {
        TfrmClienti screen;
        screen.resize(1400, 900);
        screen.show();
        // Pending events are handled so the layout has given each field its final width before the
        // widths are read.
        QApplication::processEvents();
        // A field that is not found gives -1, so the checks below fail instead of dereferencing a
        // null widget.
        auto width = [&](const char* name) {
            auto* w = screen.findChild<QWidget*>(QString::fromLatin1(name));
            return w ? w->width() : -1;
        };
        const int name = width("txtCliente");
        QVERIFY(name > 0);
        // For example, with the name field 600 wide the postal code must be under 200 to pass.
        QVERIFY2(width("txtCapRes") > 0 && width("txtCapRes") * 3 < name,
                 qPrintable(QStringLiteral("CAP %1, nome %2").arg(width("txtCapRes")).arg(name)));
        QVERIFY(width("txtProvRes") > 0 && width("txtProvRes") * 3 < name);
        QVERIFY(width("txtSesso") > 0 && width("txtSesso") < width("txtCodFisc"));
        // Five digits fit in the postal code field.
        auto* cap = screen.findChild<QLineEdit*>(QStringLiteral("txtCapRes"));
        // Reaching this line means the width checks above found the field, so cap is not null
        // here.
        QVERIFY(cap->width() >= cap->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    }
};

// QTEST_MAIN supplies main, creating the application object before the test slots run.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
