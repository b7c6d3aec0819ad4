/*
 * Describes the article archive as data: the screen's field groups, commands, checks and Enter
 * moves, its search and Excel export windows, and its year menu texts. The module bundles these
 * with a factory for the screen and a launcher tile. Each definition is a function-local static,
 * built on first call and returned by reference, so the pointers kept in the module stay valid for
 * the whole run. TfrmBibliografie only hands its definition to ArchiveScreen.
 */
#include "articles/TfrmBibliografie.h"

#include "articles/ArticleTables.h"
#include "articles/TfrmCreaRTF.h"
#include "screens/Catalog.h"
#include "screens/ExportScreen.h"
#include "screens/SearchScreen.h"
#include "screens/YearMenu.h"

namespace cal {
namespace {

using namespace ArticleField;

// Find and Export name their windows by object name, and articleSearch and articleExport carry
// those names. The RTF command passes the same word, "bibliografie", as the archive's keyword.
const ArchiveDefinition& articleArchive() {
    static const ArchiveDefinition definition{
        .objectName = "TfrmBibliografie",
        .layout = &kArticleLayout,
        .caption = " Calvetra 4.0 - Schedario Articoli anno ",
        .keyword = "bibliografie",
        .groups =
            {
                {" Articolo: ",
                 {{Titolo, "Titolo articolo:"},
                  {DataPub, "Data pubblicazione:"},
                  {Genere, "Genere:"},
                  {Autore, "Nome autore:"},
                  {Testata, "Nome testata:"},
                  {NumTestata, "Numero:"},
                  {Testo, "Testo articolo:", Control::Text}}},
                {" Sintesi e valutazione: ",
                 {{Sintesi, "Sintesi:"},
                  {Valutazione, "Valutazione:"},
                  {.field = Sito,
                   .label = "Link:",
                   .typing = Typing::Trim,
                   .buttons = {{.kind = Side::Web,
                                .objectName = "btnSito",
                                .hint = "Vai al sito Internet contenente l'articolo.",
                                .blankWarning = "Attenzione: per collegarsi al sito è necessario indicare il suo Indirizzo."}}},
                  {Note, "Note:"}}},
            },
        .commands =
            {
                {Cmd::New, "Predisponi la schermata per l'inserimento di una nuova scheda."},
                {Cmd::Save, Hint::kSave},
                {Cmd::Find, Hint::kFind, "TfrmTrovaBibliografie"},
                {Cmd::Navigation},
                {Cmd::Break},
                {.kind = Cmd::Attachments, .hint = Hint::kAttach, .objectName = "cmdCartella",
                 .keys = "Ctrl+L"},
                {.kind = Cmd::Custom,
                 .hint = "Esporta la scheda corrente in formato RTF.",
                 .objectName = "cmdWord",
                 .caption = "RTF",
                 .action = [](ArchiveScreen& s) { openRtfExport(QStringLiteral("bibliografie"), s); },
                 .picture = "document-export",
                 .keys = "Ctrl+R"},
                {.kind = Cmd::Export,
                 .hint = "Esporta tutte le schede in archivio in un file di Microsoft Excel.",
                 .target = "TfrmExpBibliografie",
                 .objectName = "cmdExcel",
                 .keys = "Ctrl+E"},
                {Cmd::Help, "Visualizza la pagina della guida sensibile al contesto.", "Applicazione Schedario Articoli."},
                {Cmd::Exit, Hint::kExit},
            },
        .checks = {required(Titolo, "Attenzione: per salvare la scheda è necessario indicare il titolo dell'articolo.")},
        .onClear = {{Sito, Preset::Text, "https://"}},
        // Enter in the article's text starts a new line; the link leads to the notes.
        .enterMoves = {{Titolo, DataPub}, {DataPub, Genere}, {Genere, Autore}, {Autore, Testata},
                       {Testata, NumTestata}, {NumTestata, Testo}, {Sintesi, Valutazione}, {Valutazione, Note},
                       {Sito, Note}, {Note, Titolo}},
        .firstField = Titolo,
        .saveFailure = FailureKind::Plain,
        .attachments = File01,
    };
    return definition;
}

// Pairs the article layout with kArticleLine, and is handed to the search as its line.
constexpr ColumnLine searchLine{&kArticleLayout, kArticleLine};

// TfrmTrovaBibliografie is the name the archive's Find command gives; ownKeyword repeats the
// archive's keyword.
const SearchDefinition& articleSearch() {
    static const SearchDefinition definition{
        .objectName = "TfrmTrovaBibliografie",
        .caption = QStringLiteral(" Trova articoli in schedario"),
        .layout = &kArticleLayout,
        .filters = kArticleFilters,
        .line = searchLine,
        .listTitle = QStringLiteral("Riepilogo articoli in schedario"),
        .ownKeyword = QStringLiteral("bibliografie"),
        .countBefore = QStringLiteral("Il presente elenco contiene 0 schede."),
    };
    return definition;
}

// TfrmExpBibliografie is the target of the archive's Export command, and row builds each exported
// row.
const ExportDefinition& articleExport() {
    static const ExportDefinition definition{
        .objectName = "TfrmExpBibliografie",
        .caption = QStringLiteral(" Esporta schedario articoli in Microsoft Excel"),
        .fileName = "Articoli.xls",
        .sheetName = "Riepilogo Articoli",
        .columns = kArticleExportColumns,
        .helpTitle = QStringLiteral("Esportazione schedario articoli in Microsoft Excel."),
        .layout = &kArticleLayout,
        .row = articleExportRow,
    };
    return definition;
}

}  // namespace

// All of the screen's content comes from the archive definition.
TfrmBibliografie::TfrmBibliografie(QWidget* parent) : ArchiveScreen(articleArchive(), parent) {}

// Application opens this menu's archive when routed() carries "servizi", the keyword here.
// archiveTitle repeats the archive caption.
const YearMenuTexts kArticleYearMenu{
    .objectName = "TfrmMenuArticoli",
    .caption = " Calvetra 4.0 - Schedario Articoli",
    .heading = "Schedario Articoli:",
    .info = "Utilizzare questo ambiente per catalogare articoli giornalistici in schedari annuali.",
    .extension = ".art",
    .archiveTitle = " Calvetra 4.0 - Schedario Articoli anno ",
    .keyword = "servizi",
    .helpTitle = "Applicazione Schedario Articoli.",
};

// The factory returns a screen without a parent, which Application::archive takes into a
// unique_ptr. The launcher tile leads through kArticleYearMenu.
const ArchiveModule& articleModule() {
    static const ArchiveModule module{
        .archive = &articleArchive(),
        .create = [] { return new TfrmBibliografie; },
        .searches = {&articleSearch()},
        .exports = {&articleExport()},
        .launcher = {{.entry = "Articoli", .caption = "Schedario Articoli",
                      .hint = "Schedario annuale degli articoli di giornale.",
                      .icon = "archive-articles", .yearMenu = &kArticleYearMenu}},
    };
    return module;
}

}  // namespace cal
