/*
 * Shows rows either from memory or read lazily from a file of fixed-size records, in a grid model
 * with a leading "N." numbering column, and lets an export dialog write those rows to a
 * spreadsheet file. runExportScreen builds the screen, either through the definition's create or
 * directly. It then sets either the caller archive screen or ready-made rows and runs the screen
 * modally. When the program shows a screen whose definition has a record layout and row maker,
 * showEvent points the model at the record file. The export command then writes the rows to a
 * spreadsheet and offers to open the file.
 */
#include "screens/ExportScreen.h"

#include "screens/ArchiveScreen.h"
#include "ui/Icons.h"

#include "ui/Regional.h"
#include "core/ProgramFolder.h"
#include "core/SafeWrite.h"
#include "core/Search.h"
#include "screens/ArchiveScreen.h"
#include "screens/TfrmGuida.h"
#include "ui/Services.h"
#include "ui/KeyRules.h"
#include "ui/StatusHints.h"
#include "ui/Windows.h"

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cal {

// The "N." column is always column 0, so headers_ holds one more entry than the headers passed in,
// and data() shifts every other column left by one.
GridModel::GridModel(QStringList headers, QObject* parent) : QAbstractTableModel(parent), headers_(std::move(headers)) {
    headers_.prepend(QStringLiteral("N."));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // In record mode the count is the one taken from the file size when the grid was filled, not
    // the file's current length.
    return records_.layout ? int(records_.count) : int(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(headers_.size()); }

namespace {
// Records read per file access; row() keeps exactly one such block in cached_.
constexpr qint64 kCachedRows = 256;
}

// Example: index 600 lies in block 2 (600 / 256), so records 512 to 767 are read with a single
// seek to 512 * size, and the row returned is cached_[600 % 256], that is cached_[88].
QStringList GridModel::row(int index) const {
    if (!records_.layout) return index >= 0 && index < rows_.size() ? rows_[index] : QStringList();
    if (index < 0 || index >= records_.count) return {};
    const qint64 block = index / kCachedRows;
    if (block != cachedBlock_) {
        cachedBlock_ = block;
        cached_.clear();
        const qint64 first = block * kCachedRows;
        const qint64 size = records_.layout->size();
        // The last block is short: with a count of 600, block 2 reads min(256, 600 - 512) = 88
        // records.
        const qint64 wanted = std::min(kCachedRows, records_.count - first);
        QFile file(records_.path);
        QByteArray bytes;
        // If the open, the seek or the read comes up short, every record not wholly inside bytes
        // becomes an empty row, so the grid shows blanks instead of reading past the buffer.
        if (openRegularFile(file, QIODevice::ReadOnly) && file.seek(first * size)) bytes = file.read(wanted * size);
        for (qint64 i = 0; i < wanted; ++i)
            cached_ << ((i + 1) * size <= bytes.size() ? records_.row(bytes.constData() + i * size) : QStringList());
    }
    // value() yields an empty list for any position past the end of cached_.
    return cached_.value(index % kCachedRows);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const QStringList cells = row(index.row());
    if (index.column() == 0) {
        // Numbers given with setRows replace the running count; a row past their end shows an
        // empty cell.
        if (!numbers_.isEmpty()) return numbers_.value(index.row());
        // Empty rows, such as the placeholders from setEmptyRows, get no number.
        return cells.isEmpty() ? QString() : QString::number(index.row() + 1);
    }
    const int c = index.column() - 1;
    return c < cells.size() ? cells[c] : QString();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= headers_.size()) return {};
    return headers_[section];
}

// Placeholder rows: each is an empty list, so it shows no number and no cells.
void GridModel::setEmptyRows(int count) { setRows(QList<QStringList>(count)); }

void GridModel::setRows(QList<QStringList> rows) { setRows(std::move(rows), {}); }

void GridModel::setRows(QList<QStringList> rows, QStringList numbers) {
    beginResetModel();
    records_ = {};
    // -1 matches no block, so a later switch to record mode always rereads from the file.
    cachedBlock_ = -1;
    cached_.clear();
    rows_ = std::move(rows);
    numbers_ = std::move(numbers);
    endResetModel();
}

void GridModel::setRecords(Records records) {
    beginResetModel();
    rows_.clear();
    numbers_.clear();
    // Without this reset, rows cached from the previous file could be served for the new one.
    cachedBlock_ = -1;
    cached_.clear();
    records_ = std::move(records);
    endResetModel();
}

// Reads the whole record file into memory; a failed or short scan is not reported here and simply
// yields fewer rows.
QList<QStringList> GridModel::rows() const {
    if (!records_.layout) return rows_;
    QList<QStringList> out;
    out.reserve(records_.count);
    forEachRow([&](const QStringList& r) { out << r; });
    return out;
}

// Returns false only in record mode, when the scan fails or gives fewer records than the grid
// shows; records beyond the count, from a file grown since filling, are skipped.
bool GridModel::forEachRow(const std::function<void(const QStringList&)>& put) const {
    if (!records_.layout) {
        for (const QStringList& r : rows_) put(r);
        return true;
    }
    qint64 seen = 0;
    const bool read = scanRecordFile(records_.path, *records_.layout, [&](qint64 index, const char* record) {
        if (index >= records_.count) return;
        put(records_.row(record));
        ++seen;
    });
    // A file shortened since the grid was filled cannot give every row the grid shows.
    return read && seen == records_.count;
}

// target() is null unless the stored row maker really is a RecordRow, and exportFile then falls
// back to streaming rows one by one.
const RecordRow* GridModel::recordRow() const { return records_.layout ? records_.row.target<RecordRow>() : nullptr; }

ExportScreen::ExportScreen(const ExportDefinition& definition, QWidget* parent) : QDialog(parent), def_(definition) {
    setObjectName(QString::fromLatin1(def_.objectName));
    applyRegionalSettings();
    setWindowTitle(def_.caption);
    // Grid headers come from gridHeaders when the definition gives them, otherwise from each
    // export column's header.
    QStringList headers = def_.gridHeaders;
    if (headers.isEmpty())
        for (const ExportColumn& c : def_.columns) headers << QString::fromUtf8(c.header.data(), qsizetype(c.header.size()));
    model_ = new GridModel(headers, this);
    // The grid starts with 10 blank rows until it is filled.
    model_->setEmptyRows(10);

    QLabel* panInfo = makeStatusLine(this, def_.statusText);
    auto* hints = hints_ = new StatusHints(panInfo);
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Command {
        const char* name;
        const char* caption;
        const char* hint;
        const char* icon;
        QKeySequence keys;
        std::function<void()> action;
    };
    const Command commands[] = {
        {"cmdEsporta", "Esporta", "Esporta l'archivio in formato Microsoft Excel.", "table",
         QKeySequence(Qt::CTRL | Qt::Key_E), [this] { exportFile(); }},
        {"cmdGuida", "Guida", "Visualizza la pagina della guida sensibile al contesto.", "help-contents",
         QKeySequence(Qt::Key_F1), [this] { showHelp(def_.helpTitle); }},
        {"cmdEsci", "Esci", "Esci da questo ambiente di lavoro.", "application-exit", QKeySequence(Qt::Key_Escape),
         [this] { reject(); }},
    };
    for (const Command& c : commands)
        connect(addToolbarCommand(toolbar, hints, QString::fromLatin1(c.name), programIcon(c.icon),
                                  QString::fromUtf8(c.caption), QString::fromUtf8(c.hint), c.keys),
                &QAction::triggered, this, c.action);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdRecords"));
    grid_->setAccessibleName(QStringLiteral("Schede da esportare"));
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->setWordWrap(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each column starts at the width its cell has in the file, widened where its name would be
    // cut; the user can resize any of them.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setDefaultSectionSize(160);
    grid_->setColumnWidth(0, 60);
    int total = 60;
    for (int c = 1; c < model_->columnCount(); ++c) {
        // headers is the list before the "N." column was prepended, hence c - 1. Example: a file
        // width of 80 and a header measuring 100 pixels gives max(80, 124) = 124.
        const int fileWidth = c - 1 < int(def_.columns.size()) ? def_.columns[std::size_t(c - 1)].width : 120;
        const int nameWidth = grid_->horizontalHeader()->fontMetrics().horizontalAdvance(headers[c - 1]) + 24;
        grid_->setColumnWidth(c, std::max(fileWidth, nameWidth));
        total += grid_->columnWidth(c);
    }
    // As wide as the columns need, within the screen.
    fitWindow(this, QSize(std::max(total + 60, 1100), 600));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(grid_, 1);
    layout->addWidget(panInfo);
}

// addToolbarCommand appends, so the F5 query command is removed and reinserted before the
// toolbar's first action. This relies on the toolbar the constructor created.
QAction* ExportScreen::addQueryCommand(const QString& objectName, const QString& caption, const QString& hint) {
    auto* toolbar = findChild<QToolBar*>();
    QAction* first = toolbar->actions().value(0);
    QAction* query = addToolbarCommand(toolbar, hints_, objectName, programIcon("view-filter"),
                                       caption, hint, QKeySequence(Qt::Key_F5));
    toolbar->removeAction(query);
    toolbar->insertAction(first, query);
    return query;
}

QLineEdit* ExportScreen::addDateField(const char* objectName, const QString& label, const QString& hint) {
    // The first date field creates a row at index 1 of the vertical layout, under the toolbar; the
    // row ends in a stretch, so the fields gather at its left.
    if (!dateRow_) {
        dateRow_ = new QWidget(this);
        auto* row = new QHBoxLayout(dateRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(1, dateRow_);
    }
    auto* row = static_cast<QHBoxLayout*>(dateRow_->layout());
    auto* text = new QLabel(label, dateRow_);
    auto* field = new QLineEdit(dateRow_);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setAccessibleName(label);
    field->setMaxLength(10);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    text->setBuddy(field);
    hints_->add(field, hint);
    // Every insertion goes at count() - 1, which keeps each new label and field ahead of the
    // closing stretch.
    const int at = row->count() - 1;  // before the stretch
    // From the second field on, a 12-pixel gap separates the fields, and Enter in the previous
    // field moves to the new one, chaining them in creation order.
    if (lastDate_) row->insertSpacing(at, 12);
    row->insertWidget(row->count() - 1, text);
    row->insertWidget(row->count() - 1, field);
    if (lastDate_) enterMovesTo(lastDate_, field);
    lastDate_ = field;
    return field;
}

void ExportScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, one that comes from the window system, does not reread the file.
    if (!event->spontaneous() && def_.layout && def_.row) fillFromArchive();
}

void ExportScreen::fillFromArchive() {
    const QString path = recordFilePath();
    QFile file(path);
    // Only whole records count, so a trailing partial record is ignored; a missing or empty file
    // gives 0 and the blank grid.
    const qint64 count = openRegularFile(file, QIODevice::ReadOnly) ? file.size() / def_.layout->size() : 0;
    if (count == 0) {
        model_->setEmptyRows(10);
        return;
    }
    // Nothing is read here; the grid reads the records block by block as it asks for rows.
    model_->setRecords({.path = path, .layout = def_.layout, .row = def_.row, .count = count});
}

QString ExportScreen::recordFilePath() const {
    // The definition's own path function takes precedence; otherwise the file is chosen from the
    // layout and the caller archive screen, which may be null when none was set.
    return def_.filePath ? def_.filePath() : recordFileFor(*def_.layout, caller_.data());
}

void ExportScreen::setRows(QList<QStringList> rows) {
    // An empty list shows the 10 placeholder rows rather than a grid with no rows.
    if (rows.isEmpty()) model_->setEmptyRows(10);
    else model_->setRows(std::move(rows));
}

// The spreadsheet is written under the definition's file name in the program folder.
QString ExportScreen::exportPath() const { return programFile(QString::fromUtf8(def_.fileName)); }

void ExportScreen::exportFile() {
    if (!dialogs().question(kExportQuestion)) return;
    // A null or empty file name, or a null sheet name, stops the export before anything is
    // written.
    if (!def_.fileName || !*def_.fileName || !def_.sheetName) {
        // A definition without its file is a programming error; the user is told that nothing
        // was exported.
        qCritical("export screen %s has no export file", def_.objectName);
        plainMessage(kExportFailed);
        return;
    }
    const QString path = exportPath();
    const QString sheet = QString::fromUtf8(def_.sheetName);
    const RecordRow* records = model_->recordRow();
    // A grid backed by a RecordRow is written straight from its record source. Any other grid
    // streams its rows through forEachRow, whose false return, for a shortened file, makes the
    // write fail.
    const bool written =
        records ? writeSpreadsheetRecords(path, sheet, def_.columns, *records, model_->recordSource())
                : writeSpreadsheetRows(path, sheet, def_.columns, [this](const auto& put) { return model_->forEachRow(put); });
    if (!written) {
        plainMessage(kExportFailed);
        return;
    }
    // Declining to open the file ends quietly, and the written file stays.
    if (!dialogs().question(kExportDone)) return;
    if (!shell().open(path)) {
        // No program is associated with the type: show the file in its folder instead.
        information(QStringLiteral("Nessun programma risulta associato ai file di Excel.\n\r\n\r"
                                   "Il file è stato salvato in %1: aprirlo con un programma di fogli di calcolo.")
                        .arg(QDir::toNativeSeparators(path)));
        shell().open(programFolder());
    }
}

// The definition's create builds a specialised screen, owned here for the modal run. The caller is
// set before exec so that showEvent's fill can find the caller's record file.
void runExportScreen(const ExportDefinition& definition, QWidget* caller) {
    if (definition.create) {
        const std::unique_ptr<ExportScreen> own(definition.create(caller));
        own->setCaller(caller);
        screens().exec(own.get());
        return;
    }
    ExportScreen screen(definition);
    screen.setCaller(caller);
    screens().exec(&screen);
}

// Rows supplied by the code that opens the screen; no caller archive screen is set.
void runExportScreen(const ExportDefinition& definition, QList<QStringList> rows) {
    ExportScreen screen(definition);
    screen.setRows(std::move(rows));
    screens().exec(&screen);
}

}  // namespace cal
