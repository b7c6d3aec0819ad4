/*
 * Builds and runs a data-entry window for one archive of fixed-size records from a declarative
 * ArchiveDefinition: rows of toolbar commands, groups of labelled fields arranged in balanced
 * columns, buttons beside fields, and a printable card. Every editor, including hidden labels for
 * fields that have no place on screen, is bound to a record field in bindings_, and records move
 * between screen and file only through these bindings. The position label holds the 1-based number
 * of the record shown, or nothing for a new record, and save appends or overwrites according to
 * it. asRead_ keeps the record as last read or written, so that overwrite can spot a change made
 * in the meantime by another copy. All file work goes through withFile, which opens the file, runs
 * the work, closes it and reports any failure.
 */
#include "screens/ArchiveScreen.h"

#include "screens/CheckScreens.h"
#include "core/Amount.h"
#include "core/DateText.h"
#include "core/ProgramFolder.h"
#include "core/RecordFile.h"
#include "core/Text.h"
#include "report/Printouts.h"
#include "report/Report.h"
#include "screens/Catalog.h"
#include "screens/PrintScreen.h"
#include "screens/TfrmAllegaCartella.h"
#include "screens/TfrmCalendario.h"
#include "screens/TfrmGuida.h"
#include "ui/Icons.h"
#include "ui/KeyRules.h"
#include "ui/PrintModule.h"
#include "ui/Regional.h"
#include "ui/Services.h"
#include "ui/StatusHints.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace cal {
namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }
// Field names are taken as Latin-1 with an explicit length, since a string_view need not end in a
// zero.
QString nameOf(const RecordLayout& layout, int field) {
    const std::string_view n = layout.fields[field].name;
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

// Object name, caption and picture of each kind of command: a picture that says what it does.
struct CommandLook {
    Cmd kind;
    const char* objectName;
    const char* caption;
    const char* icon;
};
// addCommand looks entries up by kind. A command can override each part, and the Custom entry has
// no icon, so a custom command supplies its own picture.
const CommandLook kCommandLooks[] = {
    {Cmd::New, "cmdNuovo", "Nuova", "document-new"},
    {Cmd::Duplicate, "cmdDuplica", "Duplica", "edit-copy"},
    {Cmd::Save, "cmdSalva", "Salva", "document-save"},
    {Cmd::Find, "cmdTrova", "Trova", "edit-find"},
    {Cmd::Attachments, "cmdFile", "Allegati", "mail-attachment"},
    {Cmd::Preview, "cmdAnteprima", "Anteprima", "document-print-preview"},
    {Cmd::Print, "cmdStampa", "Stampa", "document-print"},
    {Cmd::Pdf, "cmdPDF", "PDF", "viewpdf"},
    {Cmd::List, "cmdElenco", "Elenco", "view-list-text"},
    {Cmd::Export, "cmdEsporta", "Excel", "table"},
    {Cmd::Help, "cmdGuida", "Guida", "help-contents"},
    {Cmd::Exit, "cmdEsci", "Esci", "application-exit"},
    {Cmd::Custom, "", "", nullptr},  // each gives its own
};

// Keyboard shortcuts of the usual commands, the same on every archive screen. Enter is not
// among them: it only moves between fields.
struct Shortcut {
    const char* command;
    QKeySequence keys;
};
// addAction matches these by the command's object name, so a command that takes another object
// name gets none of them.
const Shortcut kShortcuts[] = {
    {"cmdNuovo", QKeySequence(Qt::CTRL | Qt::Key_N)},        {"cmdSalva", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"cmdDuplica", QKeySequence(Qt::CTRL | Qt::Key_D)},      {"cmdTrova", QKeySequence(Qt::CTRL | Qt::Key_F)},
    {"cmdPrimo", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},   {"cmdUltimo", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
    {"cmdIndietro", QKeySequence(Qt::Key_PageUp)},           {"cmdAvanti", QKeySequence(Qt::Key_PageDown)},
    {"cmdStampa", QKeySequence(Qt::CTRL | Qt::Key_P)},       {"cmdGuida", QKeySequence(Qt::Key_F1)},
    {"cmdFile", QKeySequence(Qt::CTRL | Qt::Key_L)},         {"cmdEsporta", QKeySequence(Qt::CTRL | Qt::Key_E)},
    {"cmdAnteprima", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
    {"cmdPDF", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},  {"cmdEsci", QKeySequence(Qt::CTRL | Qt::Key_Q)},
};

// Side buttons: the caption of each kind.
const char* sideCaption(Side kind) {
    // Used only when a side button gives no caption of its own; Custom gets an empty caption.
    switch (kind) {
    case Side::FiscalCode:
    case Side::VatNumber:
    case Side::Iban:
    case Side::Card: return "Verifica";
    case Side::Email: return "Scrivi";
    case Side::Web: return "Apri";
    case Side::Today: return "Oggi";
    case Side::Import: return "Importa";
    case Side::DocumentChoose: return "Sfoglia...";
    case Side::DocumentOpen: return "Apri";
    case Side::DocumentClear: return "Cancella";
    case Side::Custom: break;
    }
    return "";
}

QString today() { return todayText(); }

// Fields that hold a few characters (codes, provinces, postal codes, dates, amounts) and lists
// of short items are given the width of what they hold instead of the row's; true when so.
constexpr int kRowSpacing = 3;  // pixels between the rows of a group
constexpr int kWideField = 20;  // characters: from here on a field takes the row's width
// For a drop-down, an editable one counts the field capacity as well as the longest item, while a
// fixed list counts only its items; over 20 characters the control keeps the row's width. The
// minimum content length is at least 2.
bool sizeToCapacity(QWidget* input, const FieldRow& row, int capacity) {
    const QFontMetrics fm = input->fontMetrics();
    if (auto* combo = qobject_cast<QComboBox*>(input)) {
        qsizetype longest = combo->isEditable() ? capacity : 0;
        for (const QString& item : row.items) longest = std::max(longest, item.size());
        if (longest > kWideField) return false;
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumContentsLength(int(std::max<qsizetype>(longest, 2)));
        combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return true;
    }
    auto* line = qobject_cast<QLineEdit*>(input);
    // Controls other than drop-downs and single-line fields, and any field longer than 20
    // characters, stay wide.
    if (!line || capacity > kWideField) return false;
    // The character the width is measured in: '0' for digits, amounts and dates, 'W' for
    // upper-case typing, and 'x' for anything else.
    const QChar widest = row.typing == Typing::Digits || row.control == Control::Amount2 ||
                                 row.control == Control::Amount4 || row.control == Control::PickedDate
                             ? u'0'
                             : row.typing == Typing::Upper || row.typing == Typing::UpperTrim ? u'W' : u'x';
    // At least three characters wide, so one- and two-character fields are not narrower than
    // three. Example: a five-digit code gets the advance of "00000" plus two average characters
    // plus 12 pixels.
    const int chars = std::max(capacity, 3);
    line->setFixedWidth(fm.horizontalAdvance(QString(chars, widest)) + 2 * fm.averageCharWidth() + 12);
    return true;
}

// How high a group stands, in rows: its rows and its title.
int groupHeight(const FieldGroup& g) {
    int rows = 0;
    // A multi-line text counts as four rows, and a title as two. Example: a titled group with
    // three single-line rows and one text is 3 + 4 + 2 = 9.
    for (const FieldRow& r : g.rows) rows += r.control == Control::Text ? 4 : 1;
    return rows + (g.title ? 2 : 0);
}

}  // namespace

// Returns each group's column index, in group order. columns is clamped between 1 and the number
// of groups, so no column is left empty; with no groups the result is empty.
std::vector<int> groupColumns(const std::vector<FieldGroup>& groups, int columns) {
    const int n = int(groups.size());
    columns = std::clamp(columns, 1, std::max(1, n));
    // Every way of cutting the groups into `columns` runs in their order; the one whose highest
    // column is lowest wins; of equal ones, the one whose first columns are the fuller.
    std::vector<int> best, current(std::size_t(n), 0);
    int bestHeight = std::numeric_limits<int>::max();
    std::function<void(int, int, int)> place = [&](int group, int column, int highest) {
        if (group == n) {
            // Only cuts that end in the last column are kept, so every column holds at least one
            // group. The `<=` lets a later cut of equal height replace an earlier one, and later
            // cuts have the fuller first columns. Example: heights 3, 3, 6 in two columns gives
            // {0,1,1} at 9, then {0,0,1} at 6, which wins.
            if (column == columns - 1 && highest <= bestHeight) {
                bestHeight = highest;
                best = current;
            }
            return;
        }
        int height = 0;
        for (int end = group; end < n; ++end) {  // groups `group`..`end` in this column
            height += groupHeight(groups[std::size_t(end)]);
            // Entries after `end` may still hold values from an earlier branch, but the deeper
            // calls overwrite them before a cut is recorded.
            for (int g = group; g <= end; ++g) current[std::size_t(g)] = column;
            if (end + 1 < n && column + 1 < columns) place(end + 1, column + 1, std::max(highest, height));
            if (end + 1 == n) place(n, column, std::max(highest, height));
        }
    };
    if (n > 0) place(0, 0, 0);
    // Covers an empty list of groups, for which no cut is ever recorded.
    if (best.empty()) best.assign(std::size_t(n), 0);
    return best;
}

// The three document buttons in the order choose, open and clear. buildField joins them into the
// main document slot only when all three stand on the row of a single-line field.
std::vector<SideButton> documentSlot(const char* clearName, const char* clearHint) {
    return {{Side::DocumentChoose, "btnSfoglia", "Seleziona il file da allegare alla scheda corrente."},
            {Side::DocumentOpen, "btnApri", "Apri il file allegato alla scheda corrente."},
            {Side::DocumentClear, clearName, clearHint}};
}

// Has no predicate, so save lets the field pass only when its trimmed text is not empty.
SaveCheck required(int field, const char* message) { return {field, utf8(message)}; }

// Both bounds are inclusive, and text that is not an integer fails. Example: with 1 and 12, "12"
// passes, while "13" and "" fail.
SaveCheck numberInRange(int field, int low, int high, const char* message) {
    return {field, utf8(message), [low, high](const QString& text) {
                bool ok = false;
                const int n = text.toInt(&ok);
                return ok && n >= low && n <= high;
            }};
}

// An exact, case-sensitive match against the list, made on the trimmed text.
SaveCheck memberOf(int field, QStringList members, const char* message) {
    return {field, utf8(message), [members = std::move(members)](const QString& text) { return members.contains(text); }};
}

SaveCheck validDate(int field, const char* message) {
    return {field, utf8(message), [](const QString& text) { return isValidDateText(text); }};
}

// The order matters. The first toolbar must exist before buildCommands adds to it. The status line
// and hints_ must exist before addAction registers hints and before buildRecordArea places the
// status line. positionBox_ must exist before addNavigation puts it in a toolbar.
ArchiveScreen::ArchiveScreen(const ArchiveDefinition& definition, QWidget* parent)
    : QMainWindow(parent), def_(&definition) {
    applyRegionalSettings();
    setObjectName(QString::fromLatin1(def_->objectName));
    setWindowTitle(utf8(def_->caption));
    toolbar_ = newToolbar();

    panInfo_ = makeStatusLine(this, ArchiveText::kReady);
    hints_ = new StatusHints(panInfo_);

    // The position reads as a position between the navigation commands: its caption under the
    // number, like the commands' captions under their pictures, and nothing that looks typable.
    positionBox_ = new QWidget(this);
    auto* positionLayout = new QVBoxLayout(positionBox_);
    positionLayout->setContentsMargins(8, 0, 8, 0);
    positionLayout->setSpacing(0);
    lblPosizione_ = new QLabel(positionBox_);
    lblPosizione_->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione_->setAlignment(Qt::AlignCenter);
    // Seven digits wide from the start, so the navigation commands do not move as the number
    // grows.
    lblPosizione_->setMinimumWidth(lblPosizione_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    lblPosizione_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    auto* positionCaption = new QLabel(QStringLiteral("Scheda n."), positionBox_);
    positionCaption->setObjectName(QStringLiteral("lblTitoloPosizione"));
    positionCaption->setAlignment(Qt::AlignCenter);
    positionLayout->addWidget(lblPosizione_);
    positionLayout->addWidget(positionCaption);
    // Starts as a new record: the label is empty and no record as read is kept.
    setPosition(0);
    lblFile_ = new QLabel(this);
    lblFile_->setObjectName(QStringLiteral("lblFile"));
    // Holds the path set by setFilePath without showing it.
    lblFile_->hide();

    buildCommands();
    buildRecordArea();
}

// ---- building the screen from the definition ----

void ArchiveScreen::buildRecordArea() {
    // Puts each group into the column groupColumns gives it, builds every row with buildField, and
    // gathers the Enter order as it goes. It then gives hidden bindings to unplaced fields, links
    // the Enter moves, picks the first field, and wraps everything in a scroll area above the
    // status line.
    auto* area = new QWidget;
    auto* columnsLayout = new QHBoxLayout(area);
    columnsLayout->setContentsMargins(8, 6, 8, 6);
    columnsLayout->setSpacing(10);
    QList<QWidget*> enterOrder;
    // The groups stand in columns, in their order: down the first column, then down the next, the
    // way the eye reads and the focus moves; each column takes a run of groups of about the same height.
    const std::vector<int> columnOf = groupColumns(def_->groups, std::max(1, def_->columns));
    // groupColumns numbers columns in increasing order and leaves none empty, so the last group's
    // column plus one is the number of columns.
    const int columns = columnOf.empty() ? 1 : columnOf.back() + 1;
    std::vector<QVBoxLayout*> stacks;
    std::vector<bool> columnGrows(static_cast<std::size_t>(columns), false);
    for (int c = 0; c < columns; ++c) {
        stacks.push_back(new QVBoxLayout);
        stacks.back()->setSpacing(6);
        // Stretch 1 for each column, so the columns share the width evenly.
        columnsLayout->addLayout(stacks.back(), 1);
    }
    std::vector<QList<QLabel*>> labelsByColumn(static_cast<std::size_t>(columns));
    for (std::size_t index = 0; index < def_->groups.size(); ++index) {
        const FieldGroup& g = def_->groups[index];
        const auto column = std::size_t(columnOf[index]);
        // Only a titled group gets a frame with its caption; an untitled one is a bare widget.
        QWidget* box = g.title ? new QGroupBox(utf8(g.title), area) : new QWidget(area);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // Rows close together, so that the longest record fits an ordinary office screen.
        form->setVerticalSpacing(kRowSpacing);
        if (g.title) form->setContentsMargins(8, 4, 8, 6);
        else form->setContentsMargins(0, 0, 0, 0);
        bool grows = false;
        for (const FieldRow& row : g.rows) {
            // The field and its buttons are the label's siblings, so the label names the field
            // also for assistive technology.
            QLayout* cell = buildField(row, box, enterOrder);
            if (row.control == Control::Text) grows = true;
            // A check box carries its own caption, so it takes the whole row without a separate
            // label and is left out of the shared label width.
            if (row.control == Control::Check) {
                form->addRow(cell);
                continue;
            }
            auto* label = new QLabel(utf8(row.label), box);
            // The label's buddy is the field, so the label's mnemonic moves the focus to the
            // field.
            label->setBuddy(fieldWidget(row.field));
            form->addRow(label, cell);
            labelsByColumn[column] << label;
        }
        // The window's height goes to the groups with a multi-line text; without one, below the groups.
        stacks[column]->addWidget(box, grows ? 1 : 0);
        if (grows) columnGrows[column] = true;
    }
    // Columns with no growing group get a stretch at the bottom, which keeps their groups at the
    // top.
    for (int c = 0; c < columns; ++c)
        if (!columnGrows[std::size_t(c)]) stacks[std::size_t(c)]->addStretch(1);
    // The groups of one column share their label width, so their fields start at the same point.
    for (const QList<QLabel*>& labels : labelsByColumn) {
        int width = 0;
        for (QLabel* l : labels) width = std::max(width, l->sizeHint().width());
        for (QLabel* l : labels) l->setMinimumWidth(width);
    }
    // Record fields without a place on the screen are kept in hidden labels (attachments).
    for (int f = 0; f < layout().count(); ++f) {
        if (fieldWidget(f)) continue;
        auto* hidden = new QLabel(area);
        hidden->setObjectName(nameOf(layout(), f));
        hidden->hide();
        bind(f, hidden);
    }

    // An explicit Enter chain replaces the order in which the fields were built.
    if (!def_->enterChain.empty()) {
        enterOrder.clear();
        for (int f : def_->enterChain) enterOrder << fieldWidget(f);
    }
    // Enter moves along the chain (in a picked date it opens the date picker instead), or as the
    // archive's own moves say.
    if (def_->enterMoves.empty()) {
        // The last field leads back to the first through the modulo. A picked date is left out as
        // a source because Enter there opens the date picker, but it can still be a target.
        for (qsizetype i = 0; i < enterOrder.size(); ++i)
            if (!pickedDates_.contains(enterOrder[i]))
                enterMovesTo(enterOrder[i], enterOrder[(i + 1) % enterOrder.size()]);
    } else {
        for (const EnterMove& m : def_->enterMoves) enterMovesTo(fieldWidget(m.from), fieldWidget(m.to));
        // With explicit moves, the first move's starting field goes to the front, so it becomes
        // the first field unless the definition names one.
        enterOrder.prepend(fieldWidget(def_->enterMoves.front().from));
    }
    // value(0) gives null when no field takes Enter, and then clearScreen moves the focus nowhere.
    firstField_ = def_->firstField >= 0 ? fieldWidget(def_->firstField) : enterOrder.value(0);

    auto* central = new QWidget(this);
    auto* box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(central);
    scroll->setWidget(area);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from field to field, never to the frame
    scroll->setAccessibleName(QStringLiteral("Scheda"));
    scroll->viewport()->setAccessibleName(QStringLiteral("Campi della scheda"));
    box->addWidget(scroll, 1);
    box->addWidget(panInfo_);
    setCentralWidget(central);
    // The focused field shows a frame, or a coloured background where the archive asks for it.
    area->setStyleSheet(def_->focusLook == FocusLook::Background
                            ? QStringLiteral("QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus "
                                             "{ background: #fff3b0; }")
                            : QStringLiteral("QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus "
                                             "{ border: 2px solid #2a6fdb; border-radius: 2px; }"));
}

// Creates the input for one row's control kind, names it after the record field and binds it. It
// then applies typing and amount or date behaviour to single-line fields, sizes the input, and
// adds the calendar and side buttons. It returns the row's horizontal layout for the form.
QLayout* ArchiveScreen::buildField(const FieldRow& row, QWidget* parent, QList<QWidget*>& enterOrder) {
    QWidget* input = nullptr;
    QLineEdit* line = nullptr;
    switch (row.control) {
    case Control::List:
    case Control::EditableList: {
        auto* combo = new QComboBox(parent);
        combo->addItems(row.items);
        if (row.control == Control::EditableList) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // An editable list with trimmed upper-case typing is set up as a province list. Other
            // typing rules reach only single-line fields, further below.
            if (row.typing == Typing::UpperTrim) provinceCombo(combo);
        }
        // Starts with no item chosen, so an untouched list reads as empty, not as its first item.
        combo->setCurrentIndex(-1);
        if (row.control == Control::List) fixedListCombo(combo);
        input = combo;
        break;
    }
    case Control::Check: {
        auto* box = new QCheckBox(utf8(row.label), parent);
        if (row.hint) addHint(box, utf8(row.hint));
        input = box;
        break;
    }
    case Control::Options: input = new OptionsBox(row.choices, parent); break;
    case Control::Text: {
        auto* text = new QPlainTextEdit(parent);
        text->setTabChangesFocus(true);  // Tab goes on to the next field, as everywhere
        input = text;
        break;
    }
    default: input = line = new QLineEdit(parent); break;
    }
    input->setObjectName(nameOf(layout(), row.field));
    input->setAccessibleName(utf8(row.label));
    // The text part of a drop-down that can be typed into is named as the drop-down.
    if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(utf8(row.label));
    bind(row.field, input);
    // Check boxes and option boxes do not take part in the Enter order.
    if (row.control != Control::Check && row.control != Control::Options) enterOrder << input;

    // line is set only for the default case, so typing rules, amounts, read-only and picked dates
    // apply only to single-line fields.
    if (line) {
        switch (row.typing) {
        case Typing::Upper: upperCaseWhileTyping(line, false); break;
        case Typing::UpperTrim: upperCaseWhileTyping(line, true); break;
        case Typing::Trim: trimWhileTyping(line); break;
        case Typing::Digits: acceptDigitsOnly(line); break;
        case Typing::Free: break;
        }
        switch (row.control) {
        case Control::Amount2: amountField(line, 2); break;
        case Control::Amount4: amountField(line, 4); break;
        case Control::ReadOnly: line->setReadOnly(true); break;
        case Control::PickedDate: {
            const QString keyword = QString::fromLatin1(row.dateKeyword);
            pickerDateField(line, [keyword, line] { openDatePicker(keyword, line); });
            // Remembered, so that buildRecordArea does not link Enter from this field to the next.
            pickedDates_ << line;
            if (row.hint) addHint(line, utf8(row.hint));
            break;
        }
        default: break;
        }
    }
    // A field of a few characters is as wide as what it holds, its buttons next to it.
    auto* layoutRow = new QHBoxLayout;
    layoutRow->setContentsMargins(0, 0, 0, 0);
    // The capacity comes from the record layout, in characters.
    const bool narrow = sizeToCapacity(input, row, layout().fields[row.field].capacity);
    layoutRow->addWidget(input, narrow ? 0 : 1);
    // A date filled from the calendar shows the calendar's button beside it, the same on every
    // archive; the keyboard opens the calendar from the field itself, which is its Tab stop.
    // It is made before the row's other buttons: it stands for the field in the Tab order, so it
    // must follow the field there, or Tab from the buttons after it would lead back to the field.
    QToolButton* calendar = nullptr;
    if (row.control == Control::PickedDate && line) {
        calendar = new QToolButton(parent);
        // Named after the field without its first three characters. Example: a field "txtData"
        // gives "btnCalendarioData".
        calendar->setObjectName(QStringLiteral("btnCalendario") + nameOf(layout(), row.field).mid(3));
        calendar->setIcon(programIcon("view-calendar-day"));
        calendar->setIconSize(QSize(16, 16));
        calendar->setAccessibleName(QStringLiteral("Calendario: ") + utf8(row.label));
        calendar->setFocusPolicy(Qt::NoFocus);
        calendar->setFocusProxy(line);
        addHint(calendar, QStringLiteral("Scegli la data dal calendario."));
        connect(calendar, &QToolButton::clicked, this, [line, keyword = QString::fromLatin1(row.dateKeyword)] {
            line->setFocus(Qt::MouseFocusReason);
            openDatePicker(keyword, line);
        });
    }
    // Indexed choose, open and clear; a slot stays null when the row lacks that button.
    QAbstractButton* document[3] = {};
    for (const SideButton& b : row.buttons) {
        QWidget* button = buildSideButton(b, row.field, parent);
        layoutRow->addWidget(button);
        if (b.kind == Side::DocumentChoose) document[0] = static_cast<QAbstractButton*>(button);
        if (b.kind == Side::DocumentOpen) document[1] = static_cast<QAbstractButton*>(button);
        if (b.kind == Side::DocumentClear) document[2] = static_cast<QAbstractButton*>(button);
    }
    // Placed after the side buttons in the layout, although it was created before them for the Tab
    // order.
    if (calendar) layoutRow->addWidget(calendar);
    // The stretch keeps a narrow field and its buttons at the left.
    if (narrow) layoutRow->addStretch(1);
    if (line && document[0] && document[1] && document[2])
        bindMainDocumentSlot(line, document[0], document[1], document[2]);
    return layoutRow;
}

// The caption comes from the button or else from its kind. The accessible name and hint both come
// from the button's hint, and each kind's action reads the bound field when clicked, not when
// built.
QWidget* ArchiveScreen::buildSideButton(const SideButton& b, int field, QWidget* parent) {
    auto* button = new QPushButton(utf8(b.caption ? b.caption : sideCaption(b.kind)), parent);
    button->setObjectName(QString::fromLatin1(b.objectName));
    button->setAccessibleName(utf8(b.hint));
    button->setAutoDefault(false);
    // Reached with Tab, never taking the focus from a field when clicked.
    button->setFocusPolicy(Qt::TabFocus);
    addHint(button, utf8(b.hint));
    std::function<void()> action;
    switch (b.kind) {
    case Side::FiscalCode: action = [this, field] { openFiscalCodeButton(fieldText(field)); }; break;
    case Side::VatNumber: action = [this, field] { openVatNumberCheck(fieldText(field)); }; break;
    case Side::Iban: action = [this, field] { openIbanCheck(fieldText(field)); }; break;
    case Side::Card: action = [this, field] { openCardCheck(fieldText(field)); }; break;
    case Side::Email:
    case Side::Web: {
        // Only buttons with a blank warning act on an empty field; without one, an empty address
        // goes on to the mail or web handling.
        const QString blank = b.blankWarning ? utf8(b.blankWarning) : QString();
        action = [this, field, mail = b.kind == Side::Email, blank] {
            const QString address = trimmed(fieldText(field));
            if (address.isEmpty() && !blank.isEmpty()) {
                warning(blank);
                // The field is emptied, in case it held only spaces, and its clear-time presets
                // are applied again, so it looks as it does on a new record.
                for (Binding& bound : bindings_)
                    if (bound.field == field) bound.editor.clear();
                std::vector<FieldPreset> presets;
                for (const FieldPreset& p : def_->onClear)
                    if (p.field == field) presets.push_back(p);
                applyPresets(presets);
                if (QWidget* w = fieldWidget(field)) w->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (mail) {
                shell().open(mailtoTarget(address));
                return;
            }
            // Only a web address goes to the browser: a record that came from elsewhere can never
            // make this button open or start a local file.
            if (const std::optional<QString> web = webTarget(address)) {
                shell().open(*web);
                return;
            }
            warning(ArchiveText::kNotWebAddress);
            if (QWidget* w = fieldWidget(field)) w->setFocus(Qt::OtherFocusReason);
        };
        break;
    }
    // Writes the same text that the Today presets use.
    case Side::Today: action = [this, field] { setWidgetText(fieldWidget(field), today()); }; break;
    case Side::Import: {
        const std::string search = b.search;
        const QString keyword = QString::fromLatin1(b.keyword);
        // The search and keyword are copied into the lambda, since the button outlives the
        // definition row it was built from.
        action = [this, search, keyword] { openSearch(search, keyword, this); };
        break;
    }
    // A custom action gets the whole screen, so it can use any public member.
    case Side::Custom: action = [this, f = b.action] { f(*this); }; break;
    case Side::DocumentChoose:
    case Side::DocumentOpen:
    case Side::DocumentClear: break;  // wired as the main document slot
    }
    // The three document kinds get no action here, because bindMainDocumentSlot connects them.
    if (action) connect(button, &QPushButton::clicked, this, action);
    return button;
}

namespace {
// Where a command stands in a second row of commands, the same on every archive screen: the
// archive's own commands first, in its order, then those every archive shares.
int rowRank(Cmd kind) {
    // Rank 0 is for the archive's own commands, so they sort ahead of the shared ones. Between
    // those, the stable sort keeps the archive's order.
    switch (kind) {
    case Cmd::Attachments: return 1;
    case Cmd::Preview: return 2;
    case Cmd::Print: return 3;
    case Cmd::Pdf: return 4;
    case Cmd::Export: return 5;
    case Cmd::Help: return 6;
    case Cmd::Exit: return 7;
    default: return 0;
    }
}
}  // namespace

// Splits the command list at each Break into toolbar rows. The first row keeps the archive's
// order, and later rows are sorted by rowRank. Example: a row of Print, A, Help, B becomes A, B,
// Print, Help, with a separator before Print.
void ArchiveScreen::buildCommands() {
    const std::vector<Command>& all = def_->commands;
    auto rowStart = all.begin();
    bool firstRow = true;
    while (rowStart != all.end()) {
        const auto rowEnd = std::find_if(rowStart, all.end(), [](const Command& c) { return c.kind == Cmd::Break; });
        std::vector<const Command*> row;
        for (auto it = rowStart; it != rowEnd; ++it) row.push_back(&*it);
        if (!firstRow) {
            std::stable_sort(row.begin(), row.end(),
                             [](const Command* a, const Command* b) { return rowRank(a->kind) < rowRank(b->kind); });
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            // A line between the archive's own commands and the shared ones.
            if (!firstRow && i > 0 && rowRank(row[i - 1]->kind) == 0 && rowRank(row[i]->kind) > 0)
                toolbar_->addSeparator();
            addCommand(*row[i]);
        }
        if (rowEnd == all.end()) break;
        // Passing the break to addCommand starts a new toolbar on a new line, and the next row's
        // commands go there because toolbar_ now points to it.
        addCommand(*rowEnd);  // the break: a new row
        rowStart = rowEnd + 1;
        firstRow = false;
    }
}

void ArchiveScreen::addCommand(const Command& c) {
    // Navigation adds four commands with the position between them, not a single command.
    if (c.kind == Cmd::Navigation) return addNavigation();
    if (c.kind == Cmd::Break) {
        addToolBarBreak();
        // Replacing toolbar_ sends every later command to the new bar.
        toolbar_ = newToolbar();
        return;
    }
    // Falls back to the first entry when the kind has no entry.
    const CommandLook* look = &kCommandLooks[0];
    for (const CommandLook& l : kCommandLooks)
        if (l.kind == c.kind) look = &l;
    const QString name = QString::fromLatin1(c.objectName ? c.objectName : look->objectName);
    const QString caption = utf8(c.caption ? c.caption : look->caption);
    const QIcon icon = programIcon(c.picture ? c.picture : look->icon);
    const QString keyword = QString::fromLatin1(def_->keyword);
    // A null target becomes an empty string.
    const std::string target = c.target ? c.target : "";
    std::function<void()> action;
    switch (c.kind) {
    case Cmd::New: action = [this] { newRecord(); }; break;
    case Cmd::Duplicate: action = [this] { duplicate(); }; break;
    case Cmd::Save: action = [this] { save(); }; break;
    case Cmd::Find:
    case Cmd::List: action = [this, target, keyword] { openSearch(target, keyword, this); }; break;
    case Cmd::Attachments: action = [this, keyword] { openAttachmentsOf(this, keyword); }; break;
    case Cmd::Preview: action = [this] { previewCard(); }; break;
    case Cmd::Print: action = [this] { printCard(); }; break;
    case Cmd::Pdf: action = [this] { writePdf(); }; break;
    case Cmd::Export: action = [this, target] { openExport(target, this); }; break;
    case Cmd::Help: action = [topic = utf8(c.target)] { showHelp(topic); }; break;
    case Cmd::Exit: action = [this] { close(); }; break;
    case Cmd::Custom: action = [this, f = c.action] { f(*this); }; break;
    case Cmd::Navigation:
    case Cmd::Break: break;
    }
    QAction* a = addAction(name, icon, caption, utf8(c.hint), std::move(action));
    // The archive's own keys apply only when kShortcuts gave the command none, so the shared
    // shortcuts take precedence.
    if (c.keys && a->shortcut().isEmpty()) setCommandShortcut(a, QKeySequence(QString::fromLatin1(c.keys)));
}


QAction* ArchiveScreen::addAction(const QString& objectName, const QIcon& icon, const QString& caption,
                                  const QString& hint, std::function<void()> action) {
    // Adds to whichever toolbar is current at the time of the call.
    QAction* a = addToolbarCommand(toolbar_, hints_, objectName, icon, caption, hint);
    connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
    for (const Shortcut& k : kShortcuts) {
        // Only the first entry with a matching name is used.
        if (objectName != QLatin1String(k.command)) continue;
        setCommandShortcut(a, k.keys);
        break;
    }
    return a;
}

void ArchiveScreen::addNavigation() {
    // The separators on both sides set the navigation group apart from the commands around it.
    toolbar_->addSeparator();
    addAction(QStringLiteral("cmdPrimo"), programIcon("go-first"), QStringLiteral("Prima"),
              QStringLiteral("Visualizza la prima scheda in archivio."), [this] { first(); });
    addAction(QStringLiteral("cmdIndietro"), programIcon("go-previous"), QStringLiteral("Indietro"),
              QStringLiteral("Visualizza la scheda precedente in archivio."), [this] { previous(); });
    toolbar_->addWidget(positionBox_);
    addAction(QStringLiteral("cmdAvanti"), programIcon("go-next"), QStringLiteral("Avanti"),
              QStringLiteral("Visualizza la scheda successiva in archivio."), [this] { next(); });
    addAction(QStringLiteral("cmdUltimo"), programIcon("go-last"), QStringLiteral("Ultima"),
              QStringLiteral("Visualizza l'ultima scheda in archivio."), [this] { last(); });
    toolbar_->addSeparator();
}

QToolBar* ArchiveScreen::newToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Comandi"));
    // The count includes the bar just added and any other toolbar under the window, so each bar
    // gets a distinct name and the first is "tbComandi1".
    bar->setObjectName(QStringLiteral("tbComandi%1").arg(findChildren<QToolBar*>().size()));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(kToolbarIconSize);
    return bar;
}

void ArchiveScreen::addHint(QWidget* element, const QString& hint) { hints_->add(element, hint); }

// ---- fields ----

QString recordFileFor(const RecordLayout& layout, QWidget* caller) {
    // The caller's own path is used only when it is an archive screen whose layout is the very
    // same object, compared by address, since that screen may have been given another file. Anyone
    // else gets the layout's default file in the program folder.
    if (auto* archive = qobject_cast<ArchiveScreen*>(caller); archive && &archive->layout() == &layout)
        return archive->filePath();
    return programFile(QString::fromUtf8(layout.fileName.data(), qsizetype(layout.fileName.size())));
}

QString ArchiveScreen::filePath() const {
    // An empty filePath_ means no path was set, so the layout's default file is used.
    if (!filePath_.isEmpty()) return filePath_;
    return programFile(QString::fromUtf8(layout().fileName.data(), qsizetype(layout().fileName.size())));
}

void ArchiveScreen::setFilePath(const QString& path) {
    filePath_ = path;
    lblFile_->setText(path);
}

// An empty result means the screen shows a new record that has not been stored.
QString ArchiveScreen::position() const { return trimmed(lblPosizione_->text()); }

void ArchiveScreen::setPosition(qint64 position) {
    // A new record has no stored copy, so nothing is left for overwrite to compare against.
    if (position <= 0) asRead_.reset();
    lblPosizione_->setText(position > 0 ? QString::number(position) : QString());
    lblPosizione_->setAccessibleName(position > 0 ? QStringLiteral("Posizione %1").arg(position)
                                                  : QStringLiteral("Posizione: nuova scheda"));
}

void ArchiveScreen::bind(int field, QWidget* widget) {
    // The editor limits its text to the field's capacity from the layout.
    Binding b{field, FieldEditor(widget)};
    b.editor.setCapacity(layout().fields[field].capacity);
    bindings_.push_back(b);
}

QWidget* ArchiveScreen::fieldWidget(int field) const {
    // Returns the first binding's widget for the field, or null when the field has none.
    for (const Binding& b : bindings_)
        if (b.field == field) return b.editor.widget();
    return nullptr;
}

QString ArchiveScreen::fieldText(int field) const {
    for (const Binding& b : bindings_) {
        if (b.field != field) continue;
        // A multi-line text is converted to its stored form. Zero-terminated layouts keep the text
        // untrimmed, and other layouts trim it.
        const QString text = b.editor.kind() == FieldEditor::Kind::Text ? storedLines(b.editor.text()) : b.editor.text();
        return layout().zeroTerminated ? text : trimmed(text);
    }
    return {};
}

QString ArchiveScreen::fieldText(std::string_view name) const { return fieldText(layout().indexOf(name)); }

Record ArchiveScreen::recordFromScreen() const {
    Record record(layout());
    // Every binding contributes, including the hidden labels, so no field of the record is left
    // unset.
    for (const Binding& b : bindings_) record.setText(b.field, fieldText(b.field));
    return record;
}

void ArchiveScreen::showRecord(const Record& record, qint64 position) {
    for (Binding& b : bindings_) {
        const QString text = record.text(b.field);
        // A multi-line text is converted back from its stored form, the inverse of what fieldText
        // does.
        b.editor.setText(b.editor.kind() == FieldEditor::Kind::Text ? plainLines(text) : text);
    }
    setPosition(position);
    // Kept so that a later overwrite can tell whether the file changed since this read.
    asRead_ = record;
}

void ArchiveScreen::applyPresets(const std::vector<FieldPreset>& presets) {
    // Fields carried over from one record to the next are never touched by presets.
    const std::vector<int>& kept = def_->kept.fields;
    for (const FieldPreset& p : presets) {
        if (std::find(kept.begin(), kept.end(), p.field) != kept.end()) continue;  // kept as it is
        // Every binding of the field gets the value, not only the first.
        for (Binding& b : bindings_) {
            if (b.field != p.field) continue;
            switch (p.value) {
            case Preset::Empty: b.editor.clear(); break;
            case Preset::ZeroAmount: b.editor.setText(kZeroAmount); break;
            case Preset::Today: b.editor.setText(today()); break;
            case Preset::Text: b.editor.setText(utf8(p.text)); break;
            }
        }
    }
}

// Clears the fields that are not kept, then applies the clear-time presets over them. Setting
// position 0 makes the next save an append, and then the focus goes to the first field.
void ArchiveScreen::clearScreen() {
    const std::vector<int>& kept = def_->kept.fields;
    for (Binding& b : bindings_)
        if (std::find(kept.begin(), kept.end(), b.field) == kept.end()) b.editor.clear();
    applyPresets(def_->onClear);
    setPosition(0);
    clearExtra();
    if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
}

// ---- the record protocol ----

bool ArchiveScreen::withFile(const std::function<bool(RecordFile&)>& work, FailureKind kind) {
    // close() runs even when opening or the work failed, and a failed close also counts as a
    // failure. The message kind is Warning or Plain as asked, and Error for any other kind.
    RecordFile file;
    bool ok = file.open(filePath(), layout().size()) && work(file);
    ok = file.close() && ok;
    if (!ok) dialogs().message(kind == FailureKind::Warning ? Dialogs::Kind::Warning
                               : kind == FailureKind::Plain ? Dialogs::Kind::Plain
                                                            : Dialogs::Kind::Error,
                               accessFailureMessage());
    return ok;
}

// index is 0-based and the shown position is 1-based, so index 0 shows as 1.
bool ArchiveScreen::readAt(RecordFile& file, qint64 index) {
    Record record(layout());
    if (!file.seek(index) || !file.read(record)) return false;
    showRecord(record, index + 1);
    return true;
}

void ArchiveScreen::newRecord() { clearScreen(); }

void ArchiveScreen::save() {
    // When the archive asks for it, the focused field loses focus before the checks read the
    // values, so its focus-out handling has run.
    if (QWidget* editing = focusWidget(); def_->saveLeavesField && editing && editing->hasFocus()) editing->clearFocus();
    for (const SaveCheck& c : def_->checks) {
        // Checked trimmed also where the value is stored untrimmed (zero-terminated fields).
        const QString text = trimmed(fieldText(c.field));
        // The first failing check stops the save, shows its message and puts the focus on its
        // field; later checks are not run.
        if (c.passes ? c.passes(text) : !text.isEmpty()) continue;
        warning(c.message);
        if (QWidget* w = fieldWidget(c.field)) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The archive's hook can still veto the save after all checks pass.
    if (def_->beforeSave && !def_->beforeSave(*this)) return;
    const QString pos = position();
    if (pos.isEmpty())
        append(recordFromScreen());
    else
        overwrite(pos.toLongLong(), recordFromScreen());
}

// Called inside the file lock just before the record is appended. It may change the record and the
// message, and returning false stops the append; here it accepts both unchanged.
bool ArchiveScreen::prepareAppend(RecordFile&, Record&, QString&) { return true; }

void ArchiveScreen::append(Record record) {
    // A copy of what the screen held, for comparison with what prepareAppend may have changed.
    const Record built = record;
    QString message = def_->insertedMessage ? utf8(def_->insertedMessage) : ArchiveText::kInserted;
    qint64 written = 0;
    const bool ok = withFile([&](RecordFile& file) {
        // The value file.append returns must be positive and becomes the new position.
        return file.whileLocked([&] { return prepareAppend(file, record, message) && (written = file.append(record)) > 0; });
    }, def_->saveFailure);
    if (!ok) return;
    // The screen shows what was stored, also where the archive changed it on the way.
    if (record.sameValues(built)) {
        setPosition(written);
        asRead_ = record;
    } else {
        showRecord(record, written);
    }
    information(message);
}

void ArchiveScreen::overwrite(qint64 position, const Record& record) {
    // Positions are 1-based and file indexes 0-based.
    const qint64 index = position - 1;
    for (;;) {
        // The record as the file holds it, when another copy changed it since it was read.
        std::optional<Record> changed;
        const bool ok = withFile([&](RecordFile& file) {
            return file.whileLocked([&] {
                // A position past the end of the file (the file was shortened meanwhile) is not
                // written: it would leave a gap of garbage records.
                if (index < 0 || index > file.count()) return false;
                // With no record as read, or at index count(), there is nothing to compare, so the
                // record is written directly.
                if (asRead_ && index < file.count()) {
                    Record stored(layout());
                    if (!file.seek(index) || !file.read(stored)) return false;
                    if (!stored.sameValues(*asRead_)) {
                        changed = stored;
                        return true;  // nothing is written before the user answers
                    }
                }
                return file.seek(index) && file.write(record);
            });
        }, def_->saveFailure);
        if (!ok) return;
        if (!changed) break;
        // Answer 0 overwrites, 1 shows the stored record and stops, and any other answer stops
        // with nothing written.
        const int answer = dialogs().choose(ArchiveText::kChangedMeanwhile,
                                            {ArchiveText::kOverwrite, ArchiveText::kShowStored, ArchiveText::kCancel});
        if (answer == 1) showRecord(*changed, position);
        if (answer != 0) return;
        // Overwrite what the user was told of; a change made while the question was open asks again.
        asRead_ = changed;
    }
    setPosition(position);
    asRead_ = record;
    information(ArchiveText::kUpdated);
}

void ArchiveScreen::duplicate() {
    // A record that is still new has nothing to duplicate.
    if (position().isEmpty()) {
        warning(ArchiveText::kDuplicateNeedsSave);
        return;
    }
    // Six fields from the attachments index onward are emptied, so the copy does not share its
    // attachments.
    if (def_->attachments >= 0)
        for (Binding& b : bindings_)
            if (b.field >= def_->attachments && b.field < def_->attachments + 6) b.editor.clear();
    applyPresets(def_->onDuplicate);
    // Position 0 makes the next save append the copy as a new record.
    setPosition(0);
    // The work does nothing: the file is only opened and closed to check that it is reachable, and
    // the screen keeps the copy either way.
    if (!withFile([](RecordFile&) { return true; }, def_->duplicateFailure)) return;
    QWidget* focus = def_->duplicateFocus >= 0 ? fieldWidget(def_->duplicateFocus) : firstField_;
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    information(ArchiveText::kDuplicated);
}

void ArchiveScreen::first() {
    bool empty = false;
    withFile([&](RecordFile& file) {
        // An empty file counts as success with nothing read, and the message follows after the
        // file is closed.
        empty = file.count() == 0;
        return empty || readAt(file, 0);
    });
    if (empty) information(ArchiveText::kEmpty);
}

void ArchiveScreen::last() {
    bool empty = false;
    withFile([&](RecordFile& file) {
        empty = file.count() == 0;
        return empty || readAt(file, file.count() - 1);
    });
    if (empty) information(ArchiveText::kEmpty);
}

void ArchiveScreen::next() {
    bool empty = false;
    withFile([&](RecordFile& file) {
        // The 1-based position equals the 0-based index of the following record. Example: showing
        // 3 reads index 3, shown as 4, and an empty position reads the first record.
        const qint64 p = position().toLongLong();  // empty counts as 0
        if (file.count() == 0) {
            empty = true;
            setPosition(0);
            return true;
        }
        // At or past the last record nothing is read, and the call still counts as success.
        return p >= file.count() || readAt(file, p);
    });
    if (empty) information(ArchiveText::kEmpty);
}

void ArchiveScreen::previous() {
    bool empty = false;
    withFile([&](RecordFile& file) {
        const QString pos = position();
        // At the first record nothing happens.
        if (pos == QLatin1String("1")) return true;
        if (file.count() == 0) {
            empty = true;
            return true;
        }
        // An empty position reads the first record. Otherwise it steps back one: showing 4 reads
        // index 2, shown as 3.
        const qint64 index = pos.isEmpty() ? 0 : pos.toLongLong() - 2;
        return readAt(file, index);
    });
    if (empty) information(ArchiveText::kEmpty);
}

bool ArchiveScreen::requireSavedRecord(const QString& message) {
    // Shows the message and returns false only when the screen holds a new record.
    if (!position().isEmpty()) return true;
    warning(message);
    return false;
}

// ---- the card ----

Report ArchiveScreen::card(CardUse use) const {
    // A fixed-caption card fills the report's own named fields. Any other card fills numbered
    // caption and value pairs. Each value comes from the row's function or else from the field of
    // that name, and PDF output uses the PDF title and captions where they are set.
    const CardDefinition& c = def_->card;
    const bool pdf = use == CardUse::Pdf;
    auto value = [this](const CardRow& row) { return row.value ? row.value(*this) : fieldText(std::string_view(row.field)); };
    Report report;
    if (c.kind == CardKind::FixedCaption) {
        QList<Report::FixedRow> rows;
        for (const CardRow& row : c.rows) rows.push_back({QString::fromLatin1(row.field), utf8(row.caption)});
        report = Report::fixedCaptionCard(utf8(c.title), rows);
        for (const CardRow& row : c.rows) report.setText(QString::fromLatin1(row.field), value(row));
    } else {
        report = Report::captionValueCard();
        report.setText(QStringLiteral("txtTitolo"), utf8(pdf && c.pdfTitle ? c.pdfTitle : c.title));
        int i = 0;
        for (const CardRow& row : c.rows) {
            // Two digits padded with zeros, so the third row fills "titCampo03" and "txtCampo03".
            const QString n = QStringLiteral("%1").arg(++i, 2, 10, QChar(u'0'));
            report.setText(QStringLiteral("titCampo") + n, utf8(pdf && row.pdfCaption ? row.pdfCaption : row.caption));
            report.setText(QStringLiteral("txtCampo") + n, value(row));
        }
    }
    report.setOrientation(Report::Orientation::Portrait);
    report.setText(QStringLiteral("txtCalce"), cardFooter(QDateTime::currentDateTime()));
    report.setDocumentInfo(QStringLiteral("Scheda informativa"), QStringLiteral("Scheda informativa"));
    // Prepared last, after every text, orientation and document info has been set.
    report.prepare();
    return report;
}

void ArchiveScreen::printCard() {
    const CardDefinition& c = def_->card;
    // Without a print screen the card goes straight to the printer. Otherwise the dialog prints it
    // through its callback.
    if (!c.printScreen) {
        printing().print(card());
        return;
    }
    PrintScreen screen(QString::fromLatin1(c.printScreen), utf8(c.printCaption), [this] {
                           printing().print(card());
                           return true;
                       },
                       isVisible() ? this : nullptr);
    screens().exec(&screen);
}

void ArchiveScreen::previewCard() { printing().preview(card()); }

void ArchiveScreen::writePdf() {
    if (!printModuleOrSay()) return;
    // The PDF is always written to the card's fixed file name in the program folder, so it
    // replaces any earlier one.
    const QString path = programFile(QString::fromLatin1(def_->card.pdfFile));
    if (!cal::writePdf(card(CardUse::Pdf), path)) {
        error(ArchiveText::kPdfFailed);
        return;
    }
    if (dialogs().question(ArchiveText::kPdfDone)) shell().open(path);
}

// ---- window ----

void ArchiveScreen::showEvent(QShowEvent* event) {
    // Shows that come from the window system, such as restoring a minimised window, are ignored,
    // so kept fields are loaded and the screen cleared only when the program shows the window.
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    if (const KeptFields& kept = def_->kept; kept.load) {
        const std::optional<QStringList> values = kept.load();
        // Remembered, so that closeEvent can give store what was loaded along with the new values.
        keptAsRead_ = values;
        for (std::size_t i = 0; i < kept.fields.size(); ++i)
            for (Binding& b : bindings_)
                if (b.field == kept.fields[i]) b.editor.setText(values ? values->value(qsizetype(i)) : QString());
    }
    // clearScreen skips the kept fields, so the values just loaded stay in place.
    clearScreen();
}

void ArchiveScreen::closeEvent(QCloseEvent* event) {
    if (const KeptFields& kept = def_->kept; kept.store) {
        QStringList values;
        // Values are stored trimmed, in the order of kept.fields.
        for (int field : kept.fields) values << trimmed(fieldText(field));
        if (!kept.store(values, keptAsRead_)) {
            if (kept.storeFailureKind == FailureKind::Warning) warning(utf8(kept.storeFailure));
            else error(utf8(kept.storeFailure));
        }
    }
    QMainWindow::closeEvent(event);
    // closed() is sent only when the close was not refused.
    if (event->isAccepted()) emit closed();
}

void ArchiveScreen::keyPressEvent(QKeyEvent* event) {
    // Escape does what the close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace cal
