/*
 * Builds the two bank transfer registers, issued and received, from one set of builder functions
 * fed with a RegisterTraits per register. Everything that differs between them sits in
 * RegisterTraits and in the captions passed alongside it. For each register it makes, as
 * function-local statics, an archive description, a search, a list of transfers not yet executed
 * and a period export screen, then gathers them into two modules. The account holder's name,
 * fiscal code and IBAN are read from and written to the program folder through the kept load and
 * store functions. Commands and menus reach each description by object name strings.
 */
#include "transfers/TfrmBonifici.h"

#include "core/DateText.h"
#include "core/ProgramFolder.h"
#include "core/Text.h"
#include "screens/ArchiveScreen.h"
#include "screens/Catalog.h"
#include "screens/ChoiceMenu.h"
#include "screens/PeriodExport.h"
#include "screens/SearchScreen.h"
#include "transfers/MovementSummary.h"
#include "transfers/TransferTables.h"
#include "ui/KeyRules.h"
#include "ui/Services.h"
#include "ui/StatusHints.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace cal {
namespace {

using namespace TransferField;

// What differs between the two registers; everything else is one description.
struct RegisterTraits {
    // Selects the register for transferLine, readTransferParty and writeTransferParty.
    TransferRegister reg;
    const char* objectName;
    // Record layout of the register's file; the export also takes its fileName to build the record
    // file path in the program folder.
    const RecordLayout* layout;
    const char* caption;
    const char* keyword;             // towards the search, the attachments and the pickers
    const char* payerPicker;         // client picker keywords
    const char* beneficiaryPicker;
    const char* dateEsePicker;       // date picker keywords
    const char* dateAccPicker;
    // Must list name, fiscal code and IBAN in that order, since load returns the values and store
    // reads them by position in that order.
    std::vector<int> keptSide;       // kept in the settings file and by New
    // Becomes the archive's firstField: the other party's name, because the own side is the one
    // kept.
    int firstOther;                  // the first field of the other side
    // search, notExecuted and exportScreen each appear twice: as a command's target and as the
    // objectName of the description it opens, so each pair always matches. exportScreen is also
    // the key findExport looks up.
    const char* search;
    const char* notExecuted;
    const char* exportScreen;
    const char* exportFile;          // the export's file and sheet
    const char* exportSheet;
    const char* printScreen;
    const char* cardTitle;
};

// Issued transfers: the payer is the account holder, so its three fields are the kept side and
// input starts at the beneficiary.
const RegisterTraits& issuedTraits() {
    static const RegisterTraits definition{
        .reg = TransferRegister::Issued,
        .objectName = "TfrmBonificiEmessi",
        .layout = &kIssuedTransferLayout,
        .caption = " Calvetra 4.0 - Registro bonifici emessi",
        .keyword = "bonificiemessi",
        .payerPicker = "bonificiemessi_pagatore",
        .beneficiaryPicker = "bonificiemessi_beneficiario",
        .dateEsePicker = "bonificiemessi_dataese",
        .dateAccPicker = "bonificiemessi_dataacc",
        .keptSide = {Pagatore, CodFiscPag, IbanPag},
        .firstOther = Beneficiario,
        .search = "TfrmTrovaBonificiEmessi",
        .notExecuted = "TfrmBonificiDaEseguire",
        .exportScreen = "TfrmExpBonificiEmessi",
        .exportFile = "Bonifici_Emessi.xls",
        .exportSheet = "Bonifici Emessi",
        .printScreen = "TfrmStampaServizi",
        .cardTitle = "SCHEDA BONIFICO EMESSO",
    };
    return definition;
}

// The mirror of issuedTraits: it keeps the beneficiary's three fields and starts at the payer.
const RegisterTraits& receivedTraits() {
    static const RegisterTraits definition{
        .reg = TransferRegister::Received,
        .objectName = "TfrmBonificiRicevuti",
        .layout = &kReceivedTransferLayout,
        .caption = " Calvetra 4.0 - Registro bonifici ricevuti",
        .keyword = "bonificiricevuti",
        .payerPicker = "bonificiricevuti_pagatore",
        .beneficiaryPicker = "bonificiricevuti_beneficiario",
        .dateEsePicker = "bonificiricevuti_dataese",
        .dateAccPicker = "bonificiricevuti_dataacc",
        .keptSide = {Beneficiario, CodFiscBen, IbanBen},
        .firstOther = Pagatore,
        .search = "TfrmTrovaBonificiRicevuti",
        .notExecuted = "TfrmBonificiDaEseguireRic",
        .exportScreen = "TfrmExpBonificiRicevuti",
        .exportFile = "Bonifici_Ricevuti.xls",
        .exportSheet = "Bonifici Ricevuti",
        .printScreen = "TfrmStampaBonRicevuti",
        .cardTitle = "SCHEDA BONIFICO RICEVUTO",
    };
    return definition;
}

const char* const kImportHint = "Importa i dati dall'archivio anagrafico dei clienti.";
// Hint of the two buttons that put today's date in DataEse and DataAcc.
const char* const kTodayHint = "Inserisci la data corrente.";

// Builds one party's group of three fields (name, fiscal code and IBAN), each with its side
// button. The caller passes the field numbers and object names, so the same builder serves both
// payer and beneficiary. Fiscal code and IBAN are typed through UpperTrim.
FieldGroup partyGroup(const char* title, int name, int fiscalCode, int iban, const char* importName,
                      const char* picker, const char* fiscalButton, const char* ibanButton) {
    return {title,
            {{name, "Cognome e nome o ragione sociale:", Control::Line, Typing::Free,
              {{Side::Import, importName, kImportHint, nullptr, "TfrmTrovaClienti", picker}}},
             {fiscalCode, "Codice fiscale:", Control::Line, Typing::UpperTrim,
              {{Side::FiscalCode, fiscalButton, "Verifica il codice fiscale."}}},
             {iban, "IBAN:", Control::Line, Typing::UpperTrim, {{Side::Iban, ibanButton, "Verifica l'IBAN."}}}}};
}

// Builds the archive description of either register from its traits. issuedArchive and
// receivedArchive copy the result into their statics, so it runs once per register.
ArchiveDefinition transferDefinition(const RegisterTraits& t) {
    // Copied out of t so that the load and store lambdas capture the register by value and hold
    // nothing that refers to t.
    const TransferRegister reg = t.reg;
    // Enter moves run pairwise, from field to field, through both parties and the transfer data;
    // DataEse, DataAcc, Eseguito, Note and Copia have no pair here. Clearing resets only Importo,
    // to a zero amount. The card shows Importo after a euro sign and shows Eseguito as kYes only
    // when the field holds exactly kYes; any other value, empty included, prints kNo. Saving needs
    // the payer, beneficiary, amount, execution date and reason.
    return {
        .objectName = t.objectName,
        .layout = t.layout,
        .caption = t.caption,
        .keyword = t.keyword,
        .groups =
            {
                partyGroup("Pagatore", Pagatore, CodFiscPag, IbanPag, "impPagatore", t.payerPicker, "btnCodFiscPag",
                           "btnIbanPag"),
                partyGroup("Beneficiario", Beneficiario, CodFiscBen, IbanBen, "impBeneficiario", t.beneficiaryPicker,
                           "btnCodFiscBen", "btnIbanBen"),
                {" Bonifico: ",
                 {{Tipo, "Tipo:"},
                  {.field = DataEse,
                   .label = "Data esecuzione:",
                   .control = Control::PickedDate,
                   .buttons = {{Side::Today, "impDataEse", kTodayHint}},
                   .dateKeyword = t.dateEsePicker,
                   .hint = "Premi un tasto qualsiasi per selezionare la data dal calendario."},
                  {Causale, "Causale:"},
                  {Cro, "CRO / TRN:", Control::Line, Typing::UpperTrim},
                  {.field = DataAcc,
                   .label = "Data accredito:",
                   .control = Control::PickedDate,
                   .buttons = {{Side::Today, "btnDataAcc", kTodayHint}},
                   .dateKeyword = t.dateAccPicker,
                   .hint = "Premi un tasto qualsiasi per selezionare la data dal calendario."},
                  {Importo, "Importo:", Control::Amount2},
                  {.field = Eseguito,
                   .label = "Bonifico eseguito",
                   .control = Control::Check,
                   .hint = "Spunta questa casella per indicare che il bonifico è stato eseguito."}}},
                {" Note e ricevuta: ",
                 {{Note, "Note:"},
                  {Copia, "Copia ricevuta bonifico:", Control::ReadOnly, Typing::Free,
                   {{Side::DocumentChoose, "btnSfoglia", "Seleziona il file della ricevuta del bonifico da allegare."},
                    {Side::DocumentOpen, "btnApri", "Apri il file della ricevuta del bonifico allegato."},
                    {Side::DocumentClear, "imgCancella01",
                     "Cancella la copia digitale della ricevuta del bonifico allegata alla scheda corrente."}}}}},
            },
        .commands =
            {
                {Cmd::New, "Prepara la schermata per la registrazione di una nuova scheda."},
                {Cmd::Duplicate,
                 "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
                {Cmd::Save, "Salva la scheda in archivio."},
                {Cmd::Find, "Trova una scheda in archivio.", t.search},
                {Cmd::Navigation},
                {Cmd::Break},
                {Cmd::Attachments, "Allega file alla scheda."},
                {Cmd::Print, "Stampa la scheda."},
                {.kind = Cmd::List,
                 .hint = "Visualizza il riepilogo dei bonifici non ancora eseguiti.",
                 .target = t.notExecuted,
                 .objectName = "cmdDaEseguire",
                 .caption = "Da eseguire",
                 .picture = "clock",
                 .keys = "Ctrl+R"},
                {Cmd::Export, "Esporta le schede in archivio in un file di Microsoft Excel.", t.exportScreen},
                {Cmd::Help, "Visualizza la guida in linea.", "Applicazione Registro Bonifici."},
                {Cmd::Exit, "Esci dalla schermata di lavoro corrente."},
            },
        .checks =
            {
                required(Pagatore, "Attenzione: per salvare la scheda è necessario indicare il nome del pagatore."),
                required(Beneficiario,
                         "Attenzione: per salvare la scheda è necessario indicare il nome del beneficiario."),
                required(Importo, "Attenzione: per salvare la scheda è necessario indicare l'importo del bonifico."),
                required(DataEse, "Attenzione: per salvare la scheda è necessario indicare la data di esecuzione del "
                                  "bonifico."),
                required(Causale, "Attenzione: per salvare la scheda è necessario indicare la causale del bonifico."),
            },
        .onClear = {{Importo, Preset::ZeroAmount}},
        .enterMoves = {{Pagatore, CodFiscPag},
                       {CodFiscPag, IbanPag},
                       {IbanPag, Beneficiario},
                       {Beneficiario, CodFiscBen},
                       {CodFiscBen, IbanBen},
                       {IbanBen, Tipo},
                       {Tipo, DataEse},
                       {Causale, Cro},
                       {Cro, DataAcc},
                       {Importo, Note}},
        .firstField = t.firstOther,
        .card =
            {
                .kind = CardKind::FixedCaption,
                .title = t.cardTitle,
                .rows =
                    {
                        {"txtPagatore", "Pagatore:"},
                        {"txtCodFiscPag", "Codice fiscale pagatore:"},
                        {"txtIbanPag", "IBAN pagatore:"},
                        {"txtBeneficiario", "Beneficiario:"},
                        {"txtCodFiscBen", "Codice fiscale beneficiario:"},
                        {"txtIbanBen", "IBAN beneficiario:"},
                        {"txtTipo", "Tipo bonifico:"},
                        {"txtDataEse", "Data esecuzione:"},
                        {"txtCausale", "Causale:"},
                        {"txtCro", "CRO / TRN:"},
                        {"txtDataAcc", "Data accredito:"},
                        {"txtImporto", "Importo:",
                         [](const ArchiveScreen& s) { return QStringLiteral("€ ") + s.fieldText(Importo); }},
                        {"txtNote", "Note:"},
                        {"txtEseguito", "Bonifico eseguito:",
                         [](const ArchiveScreen& s) { return s.fieldText(Eseguito) == kYes ? kYes : kNo; }},
                    },
                .printScreen = t.printScreen,
                .printCaption = " Stampa scheda corrente",
            },
        .saveLeavesField = true,
        .kept =
            {
                .fields = t.keptSide,
                .load = [reg]() -> std::optional<QStringList> {
                    // Reads this register's saved account holder from the program folder; when
                    // none is read, no values are kept.
                    const std::optional<TransferParty> party = readTransferParty(programFolder(), reg);
                    if (!party) return std::nullopt;
                    // Same order as keptSide: name, fiscal code, IBAN.
                    return QStringList{party->name, party->fiscalCode, party->iban};
                },
                .store =
                    [reg](const QStringList& v, const std::optional<QStringList>& r) {
                        // Turns a list back into a party by position. QStringList::value gives an
                        // empty string for a missing index, so a short list yields empty fields
                        // instead of failing.
                        const auto party = [](const QStringList& p) {
                            return TransferParty{p.value(0), p.value(1), p.value(2)};
                        };
                        // The current values v are always converted. r is converted only when
                        // present; otherwise the write receives std::nullopt.
                        return writeTransferParty(programFolder(), reg, party(v),
                                                  r ? std::optional(party(*r)) : std::nullopt);
                    },
                .storeFailure = "Attenzione: il sistema non permette di salvare i dati del titolare del conto nel "
                                "file Bonifici.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella "
                                "cartella di installazione del programma.",
            },
        .attachments = File01,
    };
}

// Built once from the traits; the module hands out its address, so it must stay a function-local
// static.
const ArchiveDefinition& issuedArchive() {
    static const ArchiveDefinition definition = transferDefinition(issuedTraits());
    return definition;
}

const ArchiveDefinition& receivedArchive() {
    static const ArchiveDefinition definition = transferDefinition(receivedTraits());
    return definition;
}

// Search screen for either register: both registers use the same filters, lines come from
// transferLine for the register, and fileOrder is set. Its objectName is t.search, the target of
// the Find command.
SearchDefinition searchDefinition(const RegisterTraits& t, const char* caption, const char* listTitle) {
    const TransferRegister reg = t.reg;
    return {
        .objectName = t.search,
        .caption = QString::fromUtf8(caption),
        .layout = t.layout,
        .filters = kTransferFilters,
        .line = transferLine(reg),
        .listTitle = QString::fromUtf8(listTitle),
        .ownKeyword = QString::fromLatin1(t.keyword),
        .fileOrder = true,
    };
}

// Lists, with no filters, the transfers for which isNotExecuted holds; its objectName
// t.notExecuted is what the "Da eseguire" command opens.
SearchDefinition notExecutedDefinition(const RegisterTraits& t) {
    const TransferRegister reg = t.reg;
    return {
        .objectName = t.notExecuted,
        .caption = QStringLiteral(" Riepilogo bonifici non eseguiti"),
        .layout = t.layout,
        .line = transferLine(reg),
        .listed = isNotExecuted,
        .listTitle = QStringLiteral("Riepilogo bonifici non eseguiti"),
        .ownKeyword = QString::fromLatin1(t.keyword),
        .fileOrder = true,
    };
}

const SearchDefinition& issuedSearch() {
    static const SearchDefinition definition =
        searchDefinition(issuedTraits(), " Trova bonifici emessi in archivio", "Riepilogo bonifici emessi");
    return definition;
}

const SearchDefinition& receivedSearch() {
    static const SearchDefinition definition =
        searchDefinition(receivedTraits(), " Trova bonifici ricevuti in archivio", "Riepilogo bonifici ricevuti");
    return definition;
}

const SearchDefinition& issuedNotExecuted() {
    static const SearchDefinition definition = notExecutedDefinition(issuedTraits());
    return definition;
}

const SearchDefinition& receivedNotExecuted() {
    static const SearchDefinition definition = notExecutedDefinition(receivedTraits());
    return definition;
}

// The fourteen grid headers shared by both exports, in the same order as the card's rows; the grid
// puts its own row-number column before them.
const QStringList& gridHeaders() {
    static const QStringList items{"Pagatore",          "C.F. pagatore",     "IBAN pagatore",  "Beneficiario",
                                   "C.F. beneficiario", "IBAN beneficiario", "Tipo bonifico",  "Data esecuzione",
                                   "Causale",           "CRO o TRN",         "Data accredito", "Importo in euro",
                                   "Note",              "Eseguito"};
    return items;
}

// The export of a register: the transfers executed in a period, which may span several years.
PeriodQuery periodQuery(const char* avanti) {
    // avanti becomes the hint of the btnAvanti command. missingDate has one placeholder and
    // invalidDate has two. The period selects records by DataEse and turns each one into an export
    // row with transferExportRow.
    return {
        .command = "btnAvanti",
        .caption = ">>  Visualizza riepilogo",
        .commandHint = avanti,
        .startLabel = "Data inizio intervallo:",
        .endLabel = "Data fine intervallo:",
        .fieldHint = "Indica una data nel formato gg/mm/aaaa.",
        .missingDate = "Attenzione: indicare la data di %1 intervallo utilizzando il formato gg/mm/aaaa.",
        .invalidDate = "Attenzione: la data %1 di %2 intervallo non esiste.\n\r\n\r"
                       "Per poter visualizzare il riepilogo è necessario indicare una data valida utilizzando il "
                       "formato gg/mm/aaaa.",
        .dateName = "esecuzione",
        .row = transferExportRow,
        .dateField = DataEse,
        .startsToday = true,
        .digitsOnly = true,
    };
}
// Static, so the reference to it captured by the export's create function stays valid.
const PeriodQuery& issuedPeriod() {
    static const PeriodQuery definition =
        periodQuery("Visualizza il riepilogo dei bonifici emessi nell'intervallo di tempo selezionato.");
    return definition;
}

const PeriodQuery& receivedPeriod() {
    static const PeriodQuery definition =
        periodQuery("Visualizza il riepilogo dei bonifici ricevuti nell'intervallo di tempo selezionato.");
    return definition;
}

// Builds a period export. It sets neither layout nor row, so it is not a whole-archive export, and
// create gives each opening a PeriodExportScreen in place of the plain screen. filePath captures
// the layout pointer by value and points at the layout's file in the program folder.
ExportDefinition exportDefinition(const RegisterTraits& t, const char* caption, const char* help,
                                  const PeriodQuery& period) {
    const RecordLayout* layout = t.layout;
    ExportDefinition def{
        .objectName = t.exportScreen,
        .caption = QString::fromUtf8(caption),
        .fileName = t.exportFile,
        .sheetName = t.exportSheet,
        .columns = kTransferExportColumns,
        .gridHeaders = gridHeaders(),
        .helpTitle = QString::fromUtf8(help),
        .filePath = [layout] { return programFile(QString::fromLatin1(layout->fileName)); },
    };
    // period is captured by reference, so the PeriodQuery passed in must outlive the definition,
    // as the statics of issuedPeriod and receivedPeriod do. The definition itself is looked up by
    // name through findExport: capturing def would leave a reference to this local after it is
    // copied into a static.
    def.create = [name = t.exportScreen, &period](QWidget* caller) -> ExportScreen* {
        // A caller that is null or not visible is passed on as nullptr.
        return new PeriodExportScreen(*findExport(name), period, {}, caller && caller->isVisible() ? caller : nullptr);
    };
    return def;
}

// Initializing this static first builds issuedPeriod's static, which the create function refers
// to.
const ExportDefinition& issuedExport() {
    static const ExportDefinition definition =
        exportDefinition(issuedTraits(), " Esporta archivio bonifici emessi in Microsoft Excel",
                         "Esportazione dati bonifici emessi in Microsoft Excel.", issuedPeriod());
    return definition;
}

const ExportDefinition& receivedExport() {
    static const ExportDefinition definition =
        exportDefinition(receivedTraits(), " Esporta archivio bonifici ricevuti in Microsoft Excel",
                         "Esportazione dati bonifici ricevuti in Microsoft Excel.", receivedPeriod());
    return definition;
}

// The register chooser: its two choices open the archives by their objectName strings. It is
// registered in the issued module's screens and reached from that module's launcher entry.
const ChoiceMenuTexts& transferMenu() {
    static const ChoiceMenuTexts definition{
        .objectName = "TfrmMenuBonifici",
        .caption = " Calvetra 4.0 - Registro Bonifici",
        .instruction = "Premi il pulsante relativo al tipo di archivio da gestire.",
        .helpTitle = "Applicazione Registro Bonifici.",
        .choices = {{"btnPreventivi", "Bonifici emessi", "emessi", "TfrmBonificiEmessi"},
                    {"btnContratti", "Bonifici ricevuti", "ricevuti", "TfrmBonificiRicevuti"}},
    };
    return definition;
}

// The summary chooser, registered by the received module. Of its two choices' summary screens, the
// issued one is registered in issuedTransferModule and the received one in receivedTransferModule.
const ChoiceMenuTexts& summaryMenu() {
    static const ChoiceMenuTexts definition{
        .objectName = "TfrmMenuRiepBonifici",
        .caption = " Calvetra 4.0 - Riepilogo Movimenti",
        .instruction = "Premi il pulsante per visualizzare il riepilogo dei bonifici emessi o ricevuti.",
        .helpTitle = "Applicazione Riepilogo Movimenti.",
        .choices = {{"btnBonificiEmessi", "Riepilogo bonifici emessi", "emessi", "TfrmRiepBonificiEmessi"},
                    {"btnBonificiRicevuti", "Riepilogo bonifici ricevuti", "ricevuti", "TfrmRiepBonificiRicevuti"}},
    };
    return definition;
}

}  // namespace

// ---- the modules ----

const ArchiveModule& issuedTransferModule() {
    // Besides the issued register, this module carries the register chooser, so its launcher entry
    // leads to both registers.
    static const ArchiveModule module{
        .archive = &issuedArchive(),
        .create = [] { return new ArchiveScreen(issuedArchive()); },
        .searches = {&issuedSearch(), &issuedNotExecuted()},
        .exports = {&issuedExport()},
        .screens = {{"TfrmMenuBonifici", [] { return new ChoiceMenu(transferMenu()); }},
                    {"TfrmRiepBonificiEmessi", [] { return new TfrmRiepBonifici(TransferRegister::Issued); }}},
        .launcher = {{.entry = "Bonifici", .caption = "Registro Bonifici", .hint = "Bonifici emessi e ricevuti.",
                      .icon = "archive-transfers", .screen = "TfrmMenuBonifici"}},
    };
    return module;
}

const ArchiveModule& receivedTransferModule() {
    // Besides the received register, this module carries the summary chooser and the received
    // summary screen; its launcher entry leads to the summaries of both registers.
    static const ArchiveModule module{
        .archive = &receivedArchive(),
        .create = [] { return new ArchiveScreen(receivedArchive()); },
        .searches = {&receivedSearch(), &receivedNotExecuted()},
        .exports = {&receivedExport()},
        .screens = {{"TfrmMenuRiepBonifici", [] { return new ChoiceMenu(summaryMenu()); }},
                    {"TfrmRiepBonificiRicevuti", [] { return new TfrmRiepBonifici(TransferRegister::Received); }}},
        .launcher = {{.entry = "Riepiloghi", .caption = "Riepilogo Movimenti", .hint = "Riepilogo dei bonifici di un periodo.",
                      .icon = "archive-summaries", .screen = "TfrmMenuRiepBonifici"}},
    };
    return module;
}

}  // namespace cal
