/*
 * Describes the book library archive as data. bookArchive defines the fields, commands, save
 * checks, clear and duplicate presets, and the printed card. bookSearch and availableSearch define
 * two search screens that share filters and line format and differ in the listing predicate;
 * bookExport defines the spreadsheet export. Two long static lists feed the Genere and Lingua
 * editable lists and are also reachable from other files through bookGenres and bookLanguages.
 * searchIsbnOnWeb is the action behind the ISBN button, the Dewey button calls openDeweyTable, and
 * bookModule ties the definitions, a TfrmLibri factory and a launcher entry together.
 */
#include "library/TfrmLibri.h"

#include "core/Text.h"
#include "library/BookTables.h"
#include "library/TfrmCodici_Dewey.h"
#include "screens/Catalog.h"
#include "screens/ExportScreen.h"
#include "screens/SearchScreen.h"
#include "ui/Services.h"

namespace cal {
namespace {

using namespace BookField;

// Fixed choices for the Genere editable list, built once on first use. bookGenres returns this
// same QStringList, so an entry changed here changes both the form's list and any other caller of
// that function. Each entry is a QStringLiteral, so its text is prepared at compile time rather
// than converted when the list is first built.
const QStringList& genres() {
    static const QStringList items = {
        QStringLiteral("Agricoltura"), QStringLiteral("Amministrazione pubblica"), QStringLiteral("Araldica"),
        QStringLiteral("Architettura"), QStringLiteral("Arte"), QStringLiteral("Arti grafiche"),
        QStringLiteral("Arti plastiche"), QStringLiteral("Arti ricreative e dello spettacolo"),
        QStringLiteral("Assistenza sociale"), QStringLiteral("Astrologia"), QStringLiteral("Astronomia"),
        QStringLiteral("Belle arti e arti decorative"), QStringLiteral("Bibbia"), QStringLiteral("Bibliografia"),
        QStringLiteral("Biblioteconomia"), QStringLiteral("Biografia"), QStringLiteral("Biologia"),
        QStringLiteral("Chimica"), QStringLiteral("Cinema"), QStringLiteral("Classico letterario"),
        QStringLiteral("Commercio, comunicazioni, trasporti"),
        QStringLiteral("Confessioni e sette della Chiesa cristiana"),
        QStringLiteral("Direzione aziendale e servizi ausiliari"), QStringLiteral("Diritto"),
        QStringLiteral("Disegno, arti decorative e arti minori"), QStringLiteral("Dizionario"),
        QStringLiteral("Edilizia"), QStringLiteral("Editoria e giornali"), QStringLiteral("Educazione"),
        QStringLiteral("Elettronica"), QStringLiteral("Enciclopedia"), QStringLiteral("Epistemologia"),
        QStringLiteral("Etica e filosofia morale"), QStringLiteral("Fantascienza"),
        QStringLiteral("Fenomeni e tecniche paranormali"), QStringLiteral("Filosofia"),
        QStringLiteral("Filosofia antica, medievale, orientale"), QStringLiteral("Filosofia occidentale moderna"),
        QStringLiteral("Finanza"), QStringLiteral("Fisica"), QStringLiteral("Fotografia"),
        QStringLiteral("Gastronomia"), QStringLiteral("Genealogia"), QStringLiteral("Geografia"),
        QStringLiteral("Geografia generale, viaggi"), QStringLiteral("Geologia"),
        QStringLiteral("Gestione della casa e della famiglia"), QStringLiteral("Giornalismo"),
        QStringLiteral("Grammatica"), QStringLiteral("Informatica"), QStringLiteral("Ingegneria"),
        QStringLiteral("Letteratura"), QStringLiteral("Lingue rare"), QStringLiteral("Lingue straniere"),
        QStringLiteral("Linguistica"), QStringLiteral("Logica"), QStringLiteral("Manifatture"),
        QStringLiteral("Manoscritti e libri rari"), QStringLiteral("Matematica"), QStringLiteral("Meccanica"),
        QStringLiteral("Medicina e salute"), QStringLiteral("Metafisica e filosofia speculativa"),
        QStringLiteral("Museologia"), QStringLiteral("Musica"), QStringLiteral("Narrativa"),
        QStringLiteral("Natura"), QStringLiteral("Ordini religiosi cristiani"), QStringLiteral("Paleontologia"),
        QStringLiteral("Paleozoologia"), QStringLiteral("Pedagogia"), QStringLiteral("Pittura"),
        QStringLiteral("Poema epico"), QStringLiteral("Poesia"), QStringLiteral("Politica"),
        QStringLiteral("Psichiatria"), QStringLiteral("Psicologia"),
        QStringLiteral("Pubblicazioni in serie e loro indici"), QStringLiteral("Raccolte generali"),
        QStringLiteral("Religione"), QStringLiteral("Religione comparata"),
        QStringLiteral("Religioni non cristiane"), QStringLiteral("Romanzo di appendice"),
        QStringLiteral("Romanzo fantastico"), QStringLiteral("Romanzo giallo"), QStringLiteral("Romanzo horror"),
        QStringLiteral("Romanzo letterario"), QStringLiteral("Romanzo psicologico"),
        QStringLiteral("Romanzo sentimentale"), QStringLiteral("Romanzo storico"), QStringLiteral("Saggistica"),
        QStringLiteral("Scienze"), QStringLiteral("Scienze applicate"), QStringLiteral("Scienze botaniche"),
        QStringLiteral("Scienze della terra e di altri mondi"), QStringLiteral("Scienze della vita"),
        QStringLiteral("Scienze dell'informazione"), QStringLiteral("Scienze economiche"),
        QStringLiteral("Scienze militari"), QStringLiteral("Scienze politiche"), QStringLiteral("Scienze sociali"),
        QStringLiteral("Scienze zoologiche"), QStringLiteral("Scultura"), QStringLiteral("Sicurezza sociale"),
        QStringLiteral("Sociologia"), QStringLiteral("Sport e tempo libero"), QStringLiteral("Statistica"),
        QStringLiteral("Storia"), QStringLiteral("Storia del mondo antico"),
        QStringLiteral("Storia della Chiesa cristiana"), QStringLiteral("Storia dell'Africa"),
        QStringLiteral("Storia dell'America meridionale"), QStringLiteral("Storia dell'America settentrionale"),
        QStringLiteral("Storia dell'Asia"), QStringLiteral("Storia dell'Europa"),
        QStringLiteral("Storia di mondi extraterrestri"), QStringLiteral("Teatro"), QStringLiteral("Tecnologia"),
        QStringLiteral("Teologia"), QStringLiteral("Urbanistica e arte del paesaggio"),
        QStringLiteral("Usi e costumi, etichetta, folclore"),
    };
    // Returned by const reference to the static, so every call yields the same object.
    return items;
}

// Language names for the Lingua editable list, also exposed through bookLanguages. Like genres, it
// is a function-local static built on the first call, and its entries are offered in the order
// written here.
const QStringList& languages() {
    static const QStringList items = {
        QStringLiteral("Afrikaans"), QStringLiteral("Ainu"), QStringLiteral("Albanese"), QStringLiteral("Amarico"),
        QStringLiteral("Antico prussiano"), QStringLiteral("Arabo"), QStringLiteral("Aragonese"),
        QStringLiteral("Aramaico"), QStringLiteral("Armeno"), QStringLiteral("Asturiano"), QStringLiteral("Aymara"),
        QStringLiteral("Azero"), QStringLiteral("Bahasa"), QStringLiteral("Basco"), QStringLiteral("Bashkardi"),
        QStringLiteral("Basso-tedesco"), QStringLiteral("Bengali"), QStringLiteral("Berbero"),
        QStringLiteral("Bhojpuri"), QStringLiteral("Bielorusso"), QStringLiteral("Birmano"),
        QStringLiteral("Bretone"), QStringLiteral("Bulgaro"), QStringLiteral("Cantonese"),
        QStringLiteral("Canzese"), QStringLiteral("Careliano"), QStringLiteral("Careliano proprio"),
        QStringLiteral("Casciubo"), QStringLiteral("Catalano"), QStringLiteral("Ceceno"), QStringLiteral("Ceco"),
        QStringLiteral("Chamorro"), QStringLiteral("Cherokee"), QStringLiteral("Cheyenne"),
        QStringLiteral("Chibcha"), QStringLiteral("Chichewa"), QStringLiteral("Chirghiso"),
        QStringLiteral("Cinese"), QStringLiteral("Cinese classico"), QStringLiteral("Cinese Jinyu"),
        QStringLiteral("Cinese mandarino"), QStringLiteral("Cinese Wu"), QStringLiteral("Copto"),
        QStringLiteral("Coreano"), QStringLiteral("Cornico"), QStringLiteral("Corso"), QStringLiteral("Croato"),
        QStringLiteral("Curdo"), QStringLiteral("Curlandese"), QStringLiteral("Dalmatico"),
        QStringLiteral("Danese"), QStringLiteral("Dzongkha"), QStringLiteral("Ebraico"), QStringLiteral("Eneziano"),
        QStringLiteral("Ersiano"), QStringLiteral("Esperanto"), QStringLiteral("Estone"),
        QStringLiteral("Europanto"), QStringLiteral("Ewe"), QStringLiteral("Faroese"), QStringLiteral("Farsi"),
        QStringLiteral("Fiammingo"), QStringLiteral("Finnico"), QStringLiteral("Francese"),
        QStringLiteral("Frisone"), QStringLiteral("Friulano"), QStringLiteral("Gaelico"),
        QStringLiteral("Galiziano"), QStringLiteral("Gallese"), QStringLiteral("Georgiano"),
        QStringLiteral("Giapponese"), QStringLiteral("Giavanese"), QStringLiteral("Glosa"),
        QStringLiteral("Gotico"), QStringLiteral("Greco"), QStringLiteral("Greco antico"),
        QStringLiteral("Gujarati"), QStringLiteral("Hakka"), QStringLiteral("Hanti"), QStringLiteral("Hausa"),
        QStringLiteral("Hawaiano"), QStringLiteral("Hindi"), QStringLiteral("Igbo"), QStringLiteral("Indonesiano"),
        QStringLiteral("Inglese"), QStringLiteral("Ingrico"), QStringLiteral("Interlingua de Iala"),
        QStringLiteral("Inuit"), QStringLiteral("Irlandese"), QStringLiteral("Islandese"),
        QStringLiteral("Italiano"), QStringLiteral("Ittito"), QStringLiteral("Iuraziano"), QStringLiteral("Ivrit"),
        QStringLiteral("Kamassino"), QStringLiteral("Kannada"), QStringLiteral("Kazako"), QStringLiteral("Komi"),
        QStringLiteral("Ladino"), QStringLiteral("Lao"), QStringLiteral("Latino"),
        QStringLiteral("Latino sine flexione"), QStringLiteral("Lettone"), QStringLiteral("Lingua Franca Nova"),
        QStringLiteral("Linguaggio dei segni"), QStringLiteral("Lituano"), QStringLiteral("Livoniano"),
        QStringLiteral("Livvi"), QStringLiteral("Lombardo"), QStringLiteral("Ludico"), QStringLiteral("Maithili"),
        QStringLiteral("Malayalam"), QStringLiteral("Malgascio"), QStringLiteral("Maltese"),
        QStringLiteral("Mannese"), QStringLiteral("Mansi"), QStringLiteral("Maori"), QStringLiteral("Mapudungun"),
        QStringLiteral("Marathi"), QStringLiteral("Mator"), QStringLiteral("Min Nan"), QStringLiteral("Mocscia"),
        QStringLiteral("Mongolo"), QStringLiteral("Nahuatl"), QStringLiteral("Neneziano"),
        QStringLiteral("Nganasan"), QStringLiteral("Norn"), QStringLiteral("Norreno"), QStringLiteral("Norvegese"),
        QStringLiteral("Occitano"), QStringLiteral("Ojibwa"), QStringLiteral("Olandese"), QStringLiteral("Oriya"),
        QStringLiteral("Oromo"), QStringLiteral("Osseto"), QStringLiteral("Pali"), QStringLiteral("Panjabi"),
        QStringLiteral("Pashto"), QStringLiteral("Permiaco"), QStringLiteral("Persiano"), QStringLiteral("Polacco"),
        QStringLiteral("Portoghese"), QStringLiteral("Punjabi"), QStringLiteral("Quechua"),
        QStringLiteral("Rajasthani"), QStringLiteral("Romancio"), QStringLiteral("Rumeno"), QStringLiteral("Russo"),
        QStringLiteral("Sami di Akkala"), QStringLiteral("Sami di Inari"), QStringLiteral("Sami di Kemi"),
        QStringLiteral("Sami di Kildin"), QStringLiteral("Sami di Lule"), QStringLiteral("Sami di Pite"),
        QStringLiteral("Sami di Ter"), QStringLiteral("Sami di Ume"), QStringLiteral("Sami meridionale"),
        QStringLiteral("Sami settentrionale"), QStringLiteral("Sami skolt"), QStringLiteral("Sango"),
        QStringLiteral("Sanscrito"), QStringLiteral("Sardo"), QStringLiteral("Scozzese"),
        QStringLiteral("Selkupico"), QStringLiteral("Semigallo"), QStringLiteral("Serbo"),
        QStringLiteral("Serbocroato"), QStringLiteral("Serbo-lusaziano o sorabo"), QStringLiteral("Sermo"),
        QStringLiteral("Siciliano"), QStringLiteral("Singalese"), QStringLiteral("Slovacco"),
        QStringLiteral("Sloveno"), QStringLiteral("Somalo"), QStringLiteral("Spagnolo"), QStringLiteral("Sumero"),
        QStringLiteral("Sundanese"), QStringLiteral("Susu"), QStringLiteral("Svedese"), QStringLiteral("Swahili"),
        QStringLiteral("Tagalog"), QStringLiteral("Tagico"), QStringLiteral("Tamil"), QStringLiteral("Tataro"),
        QStringLiteral("Tedesco"), QStringLiteral("Telugu"), QStringLiteral("Tereno"), QStringLiteral("Thai"),
        QStringLiteral("Tibetano"), QStringLiteral("Tigrino"), QStringLiteral("Tocario"),
        QStringLiteral("Turcmeno"), QStringLiteral("Turco"), QStringLiteral("Turco ottomano"),
        QStringLiteral("Ucraino"), QStringLiteral("Udmurt"), QStringLiteral("Ungherese"), QStringLiteral("Unno"),
        QStringLiteral("Urdu"), QStringLiteral("Usbeco"), QStringLiteral("Vai"), QStringLiteral("Vallone"),
        QStringLiteral("Venda"), QStringLiteral("Vepso"), QStringLiteral("Vietnamita"), QStringLiteral("Votico"),
        QStringLiteral("Wolof"), QStringLiteral("Xhosa"), QStringLiteral("Xiang"), QStringLiteral("Yiddish"),
        QStringLiteral("Zande"), QStringLiteral("Zenaga"), QStringLiteral("Zulu"),
    };
    return items;
}

// Built once and shared by reference with the TfrmLibri constructor and bookModule. Titolo, Codice
// and Autore must be filled before saving. Dewey has a Tabella button that calls openDeweyTable on
// the screen, ISBN uses UpperTrim typing plus a Cerca button bound to searchIsbnOnWeb, and Data
// prestito has a Today button. Convalida appears in no group, Enter chain or card row; in this
// file it is touched only by the presets, which set it to No both on clearing and on duplicating.
// The Enter chain follows the form order from Titolo to Scadenza and leaves out the Annullata
// check box.
const ArchiveDefinition& bookArchive() {
    static const ArchiveDefinition definition{
        .objectName = "TfrmLibri",
        .layout = &kBookLayout,
        .caption = " Calvetra 4.0 - Archivio Libri",
        .keyword = "libri",
        .groups =
            {
                {" Libro: ",
                 {{Titolo, "Titolo libro:"},
                  {Codice, "Codice:"},
                  {Scaffale, "Scaffale:"},
                  {Autore, "Autore:"},
                  {Nazione, "Nazione:"},
                  {Curatore, "Curatore:"},
                  {.field = Dewey,
                   .label = "Dewey:",
                   .buttons = {{.kind = Side::Custom,
                                .objectName = "btnDewey",
                                .hint = "Visualizza la Tabella dei Codici Dewey.",
                                .caption = "Tabella",
                                .action = [](ArchiveScreen& s) { openDeweyTable(s); }}}},
                  {Pagine, "Pagine:"},
                  {.field = Genere, .label = "Genere:", .control = Control::EditableList, .items = genres()},
                  {Giudizio, "Giudizio:"}}},
                {" Pubblicazione: ",
                 {{Editore, "Casa editrice:"},
                  {.field = Isbn,
                   .label = "ISBN:",
                   .typing = Typing::UpperTrim,
                   .buttons = {{.kind = Side::Custom,
                                .objectName = "btnGoogle",
                                .hint = "Cerca sul Web, tramite Google, informazioni relative al libro con l'ISBN indicato.",
                                .caption = "Cerca",
                                .action = searchIsbnOnWeb}}},
                  {Citta, "Città:"},
                  {Anno, "Anno:"},
                  {Volumi, "Volumi:"},
                  {Prezzo, "Prezzo:"},
                  {Collana, "Collana:"},
                  {Formato, "Formato:"},
                  {Originale, "Titolo originale:"},
                  {.field = Lingua, .label = "Lingua:", .control = Control::EditableList, .items = languages()},
                  {Prima, "1^ pubbl."},
                  {Traduttore, "Traduttore:"},
                  {Versione, "Versione:"}}},
                {" Note e prestito: ",
                 {{Note, "Note:"},
                  {Prestato, "Prestato a:"},
                  {.field = Scadenza,
                   .label = "Data prestito:",
                   .buttons = {{Side::Today, "btnScadenza", "Inserisci la data corrente."}}},
                  {.field = Annullata,
                   .label = "Annullata",
                   .control = Control::Check,
                   .hint = "Contrassegna la scheda del libro come annullata per escluderla dai risultati di ricerca."}}},
            },
        .commands =
            {
                {Cmd::New, "Predisponi la schermata per l'inserimento di una nuova scheda."},
                {Cmd::Duplicate,
                 "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
                {Cmd::Save, Hint::kSave},
                {Cmd::Find, Hint::kFind, "TfrmTrovaLibri"},
                {.kind = Cmd::List,
                 .hint = "Trova un libro in archivio fra quelli disponibili per il prestito.",
                 .target = "TfrmTrovaDisponibili",
                 .objectName = "cmdDisponibili",
                 .caption = "Disponibili",
                 .picture = "dialog-ok-apply",
                 .keys = "Ctrl+B"},
                {Cmd::Navigation},
                {Cmd::Break},
                {Cmd::Attachments, Hint::kAttach},
                {Cmd::Print, Hint::kPrint},
                {Cmd::Export, "Esporta tutte le schede in archivio in un file di Microsoft Excel.", "TfrmExpLibri"},
                {Cmd::Help, "Visualizza la pagina della guida sensibile al contesto.", "Archivio Libri."},
                {Cmd::Exit, Hint::kExit},
            },
        .checks = {required(Titolo, "Attenzione: per salvare la scheda è necessario indicare il titolo del libro."),
                   required(Codice, "Attenzione: per salvare la scheda è necessario indicare il codice identificativo del libro."),
                   required(Autore, "Attenzione: per salvare la scheda è necessario indicare l'autore del libro.")},
        .onClear = {{Convalida, Preset::Text, "No"}},
        // Each further volume needs its own code; the copy is neither lent nor cancelled.
        .onDuplicate = {{Codice, Preset::Empty},
                        {Prestato, Preset::Empty},
                        {Scadenza, Preset::Empty},
                        {Convalida, Preset::Text, "No"},
                        {Annullata, Preset::Empty}},
        .enterChain = {Titolo, Codice, Scaffale, Autore, Nazione, Curatore, Dewey, Pagine, Genere, Giudizio, Editore, Isbn,
                       Citta, Anno, Volumi, Prezzo, Collana, Formato, Originale, Lingua, Prima, Traduttore, Versione, Note,
                       Prestato, Scadenza},
        .firstField = Titolo,
        .card =
            {
                .kind = CardKind::FixedCaption,
                .title = "SCHEDA INFORMATIVA LIBRO",
                .rows =
                    {
                        {"txtTitolo", "Titolo libro:"},
                        {"txtCodice", "Codice identificativo:"},
                        {"txtScaffale", "Scaffale:"},
                        {"txtAutore", "Autore:"},
                        {"txtNazione", "Nazione:"},
                        {"txtCuratore", "Curatore:"},
                        {"txtDewey", "Codice Dewey:"},
                        {"txtPagine", "Pagine:"},
                        {"txtGenere", "Genere:"},
                        {"txtGiudizio", "Giudizio:"},
                        {"txtEditore", "Casa editrice:"},
                        {"txtIsbn", "ISBN:"},
                        {"txtCitta", "Città pubblicazione:"},
                        {"txtAnno", "Anno pubblicazione:"},
                        {"txtVolumi", "Volumi:"},
                        {"txtPrezzo", "Prezzo:"},
                        {"txtCollana", "Collana:"},
                        {"txtFormato", "Formato:"},
                        {"txtOriginale", "Titolo originale:"},
                        {"txtLingua", "Lingua:"},
                        {"txtPrima", "Prima pubblicazione:"},
                        {"txtTraduttore", "Traduttore:"},
                        {"txtVersione", "Versione:"},
                        {"txtPrestato", "Prestato a:"},
                        {"txtScadenza", "Data prestito:"},
                        {"txtNote", "Note:"},
                    },
                .printScreen = "TfrmStampaLibro",
                .printCaption = " Stampa scheda libro",
            },
        .duplicateFocus = Codice,
        .duplicateFailure = FailureKind::Warning,
        .attachments = File01,
    };
    // After duplicating, focus goes to Codice, the one required field that the duplicate presets
    // empty, so the user lands exactly where a value is needed before the save checks pass. For
    // example, duplicating volume 1 of a set keeps title, author and publisher but blanks the
    // code, the loan fields and Annullata. The printed card lists Note last, after the loan rows,
    // whereas the form shows it before them.
    return definition;
}

// Opened by the Find command, whose target string matches this objectName. It uses
// isBookNotCancelled as its listing predicate and bookListLine to format each result.
const SearchDefinition& bookSearch() {
    static const SearchDefinition definition{
        .objectName = "TfrmTrovaLibri",
        .caption = QStringLiteral(" Trova libri in archivio"),
        .layout = &kBookLayout,
        .filters = kBookFilters,
        .line = bookListLine,
        .listed = isBookNotCancelled,
        .listTitle = QStringLiteral("Riepilogo libri in archivio"),
        .ownKeyword = QStringLiteral("libri"),
    };
    return definition;
}

// Opened by the Disponibili command (Ctrl+B). Apart from its name, caption and list title, it
// differs from bookSearch only in using isBookAvailable as the listing predicate; layout, filters
// and line format are shared.
const SearchDefinition& availableSearch() {
    static const SearchDefinition definition{
        .objectName = "TfrmTrovaDisponibili",
        .caption = QStringLiteral(" Trova libri disponibili per il prestito"),
        .layout = &kBookLayout,
        .filters = kBookFilters,
        .line = bookListLine,
        .listed = isBookAvailable,
        .listTitle = QStringLiteral("Riepilogo libri disponibili per il prestito"),
        .ownKeyword = QStringLiteral("libri"),
    };
    return definition;
}

// Opened by the Export command. Columns come from kBookExportColumns and each row from
// bookExportRow, with Libri.xls as the file name and Riepilogo Libri as the sheet name.
const ExportDefinition& bookExport() {
    static const ExportDefinition definition{
        .objectName = "TfrmExpLibri",
        .caption = QStringLiteral(" Esporta archivio libri in Microsoft Excel"),
        .fileName = "Libri.xls",
        .sheetName = "Riepilogo Libri",
        .columns = kBookExportColumns,
        .helpTitle = QStringLiteral("Esportazione archivio libri in Microsoft Excel."),
        .layout = &kBookLayout,
        .row = bookExportRow,
    };
    return definition;
}

}  // namespace

// Gives code outside this file access to the lists kept in the anonymous namespace; both functions
// return the same static objects the form itself uses.
const QStringList& bookGenres() { return genres(); }
const QStringList& bookLanguages() { return languages(); }

// Action bound to the Cerca button beside ISBN. It takes the screen by reference so it can both
// read the field and move focus to it. It reports each of its two failure cases through warning
// and returns nothing.
void searchIsbnOnWeb(ArchiveScreen& books) {
    // Trimmed here as well, so a field holding only spaces counts as empty: "  " becomes an empty
    // string and takes the warning branch instead of starting a search.
    const QString isbn = trimmed(books.fieldText(Isbn));
    if (isbn.isEmpty()) {
        warning(QStringLiteral("Attenzione: per poter effettuare una ricerca sul Web è necessario compilare il campo "
                               "relativo all'ISBN del libro."));
        // The widget pointer is checked before use. When it exists, focus moves there so the user
        // can type the missing ISBN straight away, and the function returns without contacting
        // shell().
        if (QWidget* w = books.fieldWidget(Isbn)) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // isbnSearchAddress builds the address from the trimmed ISBN. Only a false result from
    // shell().open produces the connection warning; a successful open shows nothing further.
    if (!shell().open(isbnSearchAddress(isbn)))
        warning(QStringLiteral("Attenzione: il sistema non permette di collegarsi al motore di ricerca di Google.\n\r\n\r"
                               "Accertarsi che la propria connessione a Internet funzioni correttamente."));
}

// Like the documents screen, the constructor only passes the shared bookArchive definition to
// ArchiveScreen.
TfrmLibri::TfrmLibri(QWidget* parent) : ArchiveScreen(bookArchive(), parent) {}

// Registers the library archive. create builds a new TfrmLibri on demand, searches holds the full
// search and the available-for-loan search (matching the Find and Disponibili command targets),
// exports holds the spreadsheet export, and launcher describes the Archivio Libri entry.
const ArchiveModule& bookModule() {
    static const ArchiveModule module{
        .archive = &bookArchive(),
        .create = [] { return new TfrmLibri; },
        .searches = {&bookSearch(), &availableSearch()},
        .exports = {&bookExport()},
        .launcher = {{.entry = "Libri", .caption = "Archivio Libri",
                      .hint = "Biblioteca con prestiti e classificazione Dewey.",
                      .icon = "archive-library"}},
    };
    // The module is itself a static returned by reference, so it and the pointers it stores into
    // the other statics remain valid until the program exits.
    return module;
}

}  // namespace cal
