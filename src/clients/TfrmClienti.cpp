/*
 * Defines the client register: its entry screen, its search and recontact lists, its spreadsheet
 * export and the module that bundles them. Each definition is a function-local static built on its
 * first call and then shared, and clientModule keeps pointers to all of them. The vCard
 * address-book export is reached in two ways. The screen's "Rubrica" command passes every record
 * of the archive. The search list's button passes only the records it lists. Screens refer to one
 * another by objectName: the archive's Find, List and Export commands name "TfrmTrovaClienti",
 * "TfrmRicontatta" and "TfrmExpClienti", which are the objectNames of the three definitions below.
 */
#include "clients/TfrmClienti.h"

#include "clients/ClientLayout.h"
#include "clients/ClientTables.h"
#include "clients/ClientVCard.h"
#include "clients/TfrmCartella.h"
#include "core/Codepage.h"
#include "core/Text.h"
#include "screens/Catalog.h"
#include "screens/ExportScreen.h"
#include "screens/FileExport.h"
#include "screens/SearchScreen.h"

namespace cal {
namespace {

using namespace ClientField;

// Built once, on the first call, and shared by both province fields (ProvNasc and ProvRes) as
// their list of choices. The split is on single blanks, so two blanks in a row would add an empty
// entry to the list.
const QStringList& provinces() {
    static const QStringList items = QStringLiteral(
        "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT CZ EE EN FC FE FG "
        "FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS MT NA NO NU OG OR OT PA PC PD PE PG "
        "PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE "
        "VI VR VT VV").split(u' ');
    return items;
}

// Command action for "Cartella". The folder is keyed by the record's archive position, so a record
// that has not yet been saved has no folder to open.
void openAssociatedFolder(ArchiveScreen& screen) {
    // When requireSavedRecord returns false, nothing opens; the text passed is its message for
    // that case.
    if (!screen.requireSavedRecord(QStringLiteral("Attenzione: l'associazione di una cartella ad un cliente può "
                                                  "avvenire soltanto dopo che la scheda è stata inserita in archivio.")))
        return;
    // The position is taken as a 64-bit number; a position that does not read as a number gives 0
    // from toLongLong.
    openClientFolderScreen(screen.position().toLongLong());
}

// The clients of `path` (all, or those a search listed) as an address book for another program.
FileExport addressBook(const QString& path, std::optional<std::span<const qint64>> records) {
    // The write lambda captures the path and the optional span by value. With std::nullopt every
    // record of the file is written; with a span, only the positions it holds.
    return {
        .title = QStringLiteral("Esporta i clienti in una rubrica (vCard)"),
        .filter = QStringLiteral("Rubrica vCard (*.vcf)"),
        .suggestedName = QStringLiteral("Clienti.vcf"),
        .write = [path, records](const QString& target, bool& readFailed) -> std::optional<ExportCount> {
            // readFailed is handed on by pointer, so the caller's flag receives whatever
            // writeClientVCards sets. A nullopt count makes the whole export report failure.
            const std::optional<qint64> cards = writeClientVCards(path, records, target, &readFailed);
            if (!cards) return std::nullopt;
            return ExportCount{*cards};
        },
    };
}

// A card value joining two fields.
std::function<QString(const ArchiveScreen&)> join(int a, const char* between, int b, const char* before = "") {
    // Captures the two field numbers and the two text pointers by value; all callers here pass
    // string literals. Example: join(Carta, "  -  Scadenza: ", ScadeCarta, "N. ") on card "1234"
    // and expiry "12/27" gives "N. 1234  -  Scadenza: 12/27". With both fields empty the fixed
    // texts still appear, giving "N.   -  Scadenza: ".
    return [=](const ArchiveScreen& s) {
        return QString::fromUtf8(before) + s.fieldText(a) + QString::fromUtf8(between) + s.fieldText(b);
    };
}

// The archive screen's definition, made of titled field groups in the order listed. Each field
// entry gives the field, its label and, optionally, the control, the typing rule, side buttons
// (email, checks of fiscal code, card, VAT number and IBAN) and a list of choices.
const ArchiveDefinition& clientArchive() {
    // The only save check is a non-empty Cliente. Card rows either name a text control, whose text
    // is printed, or have an empty name and a join() lambda that builds the value from two fields.
    // Attachments are stored in File01.
    static const ArchiveDefinition definition{
        .objectName = "TfrmClienti",
        .layout = &kClientLayout,
        .caption = " Calvetra 4.0 - Anagrafica Clienti",
        .keyword = "clienti",
        .groups =
            {
                {" Dati anagrafici: ",
                 {{Cliente, "Cognome e nome o ragione sociale:"},
                  {DataNasc, "Data di nascita:"},
                  {ComuneNasc, "Comune di nascita:"},
                  {ProvNasc, "Prov.", Control::EditableList, Typing::UpperTrim, {}, provinces()},
                  {Sesso, "Sesso:", Control::Line, Typing::Upper},
                  {Recapito, "Telefono preferenziale:"}}},
                {" Residenza: ",
                 {{IndirizzoRes, "Indirizzo e numero civico:"},
                  {ProvRes, "Prov.", Control::EditableList, Typing::UpperTrim, {}, provinces()},
                  {ComuneRes, "Comune di residenza:"},
                  {CapRes, "CAP:", Control::Line, Typing::Upper}}},
                {" Pagamento e recapiti: ",
                 {{Estremi, "Modalità di pagamento:"},
                  {TelCasa, "Tel. casa:"},
                  {TelUff, "Tel. ufficio:"},
                  {TelCel, "Tel. cellulare:"},
                  {Fax, "PEC:", Control::Line, Typing::Trim},
                  {Email, "E-mail:", Control::Line, Typing::Trim,
                   {{Side::Email, "btnEmail", "Invia una e-mail all'indirizzo indicato."}}}}},
                {" Dati fiscali e bancari: ",
                 {{CodFisc, "Codice fiscale:", Control::Line, Typing::UpperTrim,
                   {{Side::FiscalCode, "btnCodFisc", "Verifica il codice fiscale."}}},
                  {Carta, "Carta di credito n.", Control::Line, Typing::Digits,
                   {{Side::Card, "btnCarta", "Verifica il numero di carta di credito."}}},
                  {ScadeCarta, "Scadenza:"},
                  {PartitaIva, "Partita IVA:", Control::Line, Typing::Digits,
                   {{Side::VatNumber, "btnPartitaIva", "Verifica il numero di partita IVA."}}},
                  {Iban, "IBAN:", Control::Line, Typing::UpperTrim, {{Side::Iban, "btnIban", "Verifica l'IBAN."}}}}},
                {" Documento di riconoscimento: ",
                 {{Documento, "Tipo e numero documento:"}, {EnteRil, "Ente di rilascio:"}, {DataRil, "Data di rilascio:"}}},
                {" Servizi e annotazioni: ",
                 {{Servizi, "Prodotti o servizi abitualmente richiesti:"},
                  {Tariffa, "Tariffa applicata:"},
                  {Tessera, "Tessera n."},
                  {Questioni, "Questioni in sospeso:"},
                  {Note, "Note:"},
                  {.field = Ricontatta,
                   .label = "Da ricontattare",
                   .control = Control::Check,
                   .hint = "Spunta questa casella per indicare che il cliente è da ricontattare per questioni in sospeso."}}},
            },
        .commands =
            {
                {Cmd::New, "Prepara la schermata per la registrazione di una nuova scheda."},
                {Cmd::Duplicate, "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
                {Cmd::Save, "Salva la scheda in archivio."},
                {Cmd::Find, Hint::kFind, "TfrmTrovaClienti"},
                {Cmd::Navigation},
                {Cmd::Break},
                {Cmd::Attachments, "Allega file alla scheda."},
                {.kind = Cmd::Custom,
                 .hint = "Gestisci la cartella associata alla scheda.",
                 .objectName = "cmdAssocia",
                 .caption = "Cartella",
                 .action = openAssociatedFolder,
                 .picture = "document-open-folder",
                 .keys = "Ctrl+K"},
                {Cmd::Preview, "Visualizza l'anteprima di stampa della scheda."},
                {Cmd::Print, "Stampa la scheda."},
                {Cmd::Pdf, "Esporta la scheda in formato PDF."},
                {.kind = Cmd::List,
                 .hint = "Visualizza il riepilogo delle persone da ricontattare.",
                 .target = "TfrmRicontatta",
                 .objectName = "cmdRicontatta",
                 .caption = "Ricontattare",
                 .picture = "call-start",
                 .keys = "Ctrl+R"},
                {Cmd::Export, Hint::kExport, "TfrmExpClienti"},
                {.kind = Cmd::Custom,
                 .hint = "Esporta le schede in archivio in una rubrica (vCard) per il telefono o la posta elettronica.",
                 .objectName = "cmdRubrica",
                 .caption = "Rubrica",
                 .action = [](ArchiveScreen& s) { exportArchive(s, addressBook(s.filePath(), std::nullopt)); },
                 .picture = "view-pim-contacts",
                 .keys = "Ctrl+Shift+E"},
                {Cmd::Help, Hint::kHelp, "Applicazione Anagrafica Clienti."},
                {Cmd::Exit, "Esci dalla schermata di lavoro corrente."},
            },
        .checks = {required(Cliente, "Attenzione: per salvare la scheda è necessario indicare il nome del cliente.")},
        .card =
            {
                .kind = CardKind::CaptionValue,
                .title = "SCHEDA ANAGRAFICA",
                .pdfTitle = "SCHEDA ANAGRAFICA CLIENTE",
                .rows =
                    {
                        {"txtCliente", "Cognome e nome:"},
                        {"txtDataNasc", "Data di nascita:"},
                        {"", "Comune di nascita:", join(ComuneNasc, " ", ProvNasc)},
                        {"txtSesso", "Sesso:"},
                        {"txtRecapito", "Telefono preferenziale:"},
                        {"txtIndirizzoRes", "Indirizzo di residenza:"},
                        {"", "Comune di residenza:", join(ComuneRes, " ", ProvRes)},
                        {"txtEstremi", "Modalità pagamento:"},
                        {"txtTelCasa", "Tel. casa:"},
                        {"txtTelUff", "Tel. ufficio:"},
                        {"txtTelCel", "Tel. cellulare:"},
                        {"txtFax", "PEC:"},
                        {"txtEmail", "E-mail:"},
                        {"txtCodFisc", "Codice fiscale:"},
                        {"txtPartitaIva", "Partita IVA:"},
                        {"", "Carta di credito:", join(Carta, "  -  Scadenza: ", ScadeCarta, "N. ")},
                        {"txtIban", "IBAN:"},
                        {"txtDocumento", "Tipo e numero documento:"},
                        {"", "Ente di rilascio:", join(EnteRil, "  -  Data rilascio: ", DataRil)},
                        {"txtServizi", "Prodotti o servizi richiesti:", {}, "Servizi abitualmente richiesti:"},
                        {"txtTariffa", "Tariffa applicata:"},
                        {"txtTessera", "Tessera n."},
                        {"txtQuestioni", "Questioni in sospeso:"},
                        {"txtNote", "Note:"},
                    },
                .pdfFile = "Contatto.pdf",
            },
        .attachments = File01,
    };
    // Returned by reference to the static; clientModule keeps its address, which stays valid for
    // the rest of the program.
    return definition;
}

// The search screen over the client file. Filters, pickers and the result line come from the
// client tables.
const SearchDefinition& clientSearch() {
    // The list button works on whatever the search listed: it receives the file path and the
    // positions of the listed records.
    static const SearchDefinition definition{
        .objectName = "TfrmTrovaClienti",
        .caption = QStringLiteral(" Trova clienti in archivio"),
        .layout = &kClientLayout,
        .filters = kClientFilters,
        .line = ColumnLine{&kClientLayout, kClientSearchLine},
        .listTitle = QStringLiteral("Riepilogo clienti"),
        .ownKeyword = QStringLiteral("clienti"),
        .pickers = kClientPickers,
        .listCommands = {{"btnRubrica", "Esporta in &rubrica",
                          "Esporta i clienti in elenco in una rubrica (vCard) per il telefono o la posta elettronica.",
                          [](const QString& path, std::span<const qint64> records) {
                              // The chosen-file export is used here rather than exportArchive,
                              // because only a path and record positions are at hand, not a
                              // screen.
                              exportToChosenFile(addressBook(path, records));
                          }}},
    };
    return definition;
}

// The list of clients marked for a new contact. It has no filters: each record of the file is put
// to the listed predicate.
const SearchDefinition& recontactList() {
    // Uses the same layout and keyword as the search, so it reads the same client file.
    static const SearchDefinition definition{
        .objectName = "TfrmRicontatta",
        .caption = QStringLiteral(" Riepilogo persone da ricontattare"),
        .layout = &kClientLayout,
        .line = ColumnLine{&kClientLayout, kClientRecontactLine},
        .listed = [](const char* record) {
            // Reads the raw bytes of Ricontatta, decodes them as Windows-1252, trims them and
            // compares the result with kYes. Any other content, an empty field included, leaves
            // the record out.
            return trimmed(fromCp1252(fieldBytes(kClientLayout, record, ClientField::Ricontatta))) == kYes;
        },
        .listTitle = QStringLiteral("Riepilogo persone da ricontattare"),
        .ownKeyword = QStringLiteral("clienti"),
    };
    return definition;
}

// The grid headers are derived from the column table, so the definition is built by a lambda that
// is called at once and fills them before the static is set.
const ExportDefinition& clientExport() {
    // Runs exactly once: the static's initialiser is evaluated only on the first call.
    static const ExportDefinition definition = [] {
        ExportDefinition d{
            .objectName = "TfrmExpClienti",
            .caption = QStringLiteral(" Esporta archivio clienti in Microsoft Excel"),
            .fileName = "Clienti.xls",
            .sheetName = "Archivio Clienti",
            .columns = kClientExportColumns,
            .helpTitle = QStringLiteral("Esportazione archivio clienti in Microsoft Excel."),
            .layout = &kClientLayout,
            .row = clientExportRow,
        };
        // One grid header per export column, in column order, copied from each header's data
        // pointer and size.
        for (const ExportColumn& c : kClientExportColumns)
            d.gridHeaders << QString::fromUtf8(c.header.data(), qsizetype(c.header.size()));
        // The third column's grid header (index 2) differs from its sheet header and is replaced
        // here. This needs at least three export columns.
        d.gridHeaders[2] = QString::fromUtf8(kClientExportGridHeader3);
        return d;
    }();
    return definition;
}

}  // namespace

// Every client screen is built on the same shared definition.
TfrmClienti::TfrmClienti(QWidget* parent) : ArchiveScreen(clientArchive(), parent) {}

// Gathers what the launcher needs: the archive definition, a factory for the screen, both list
// screens, the export and the launcher entry.
const ArchiveModule& clientModule() {
    // create returns a new screen with no parent; whoever calls it owns the widget.
    static const ArchiveModule module{
        .archive = &clientArchive(),
        .create = [] { return new TfrmClienti; },
        .searches = {&clientSearch(), &recontactList()},
        .exports = {&clientExport()},
        .launcher = {{.entry = "Clienti", .caption = "Anagrafica Clienti",
                      .hint = "Archivio dei clienti: dati anagrafici, recapiti, dati fiscali.",
                      .icon = "archive-clients"}},
    };
    // Returned by reference to the static, built on the first call.
    return module;
}

}  // namespace cal
