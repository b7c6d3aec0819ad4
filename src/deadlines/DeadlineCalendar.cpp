#include "deadlines/DeadlineCalendar.h"

#include "core/DateText.h"
#include "core/SafeWrite.h"
#include "core/RecordScan.h"
#include "core/Search.h"
#include "core/Text.h"
#include "core/VCardWriter.h"
#include "deadlines/DeadlineTables.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <QUuid>

namespace cal {
namespace {

using namespace DeadlineField;

// The name space of the events' identifiers: an event keeps its identifier from one export to
// the next (a record keeps its position), so a calendar that imports the file again updates it.
const QUuid kEventNamespace(QStringLiteral("{8e2d7c41-93b5-4f0a-b6d2-0c4e5a7f1b38}"));

// The labels of the record's fields in the event's description, as the screen shows them.
const struct {
    int field;
    const char* label;
} kDescribed[] = {
    {Cliente, "Cliente: "},
    {CodFisc, "Codice fiscale: "},
    {Recapito, "Recapito preferenziale: "},
    {ID, "Codice ID servizio: "},
    {Tipologia, "Tipologia: "},
    {Descrizione, "Descrizione: "},
    {Uffici, "Uffici interessati: "},
    {Requisiti, "Requisiti necessari: "},
    {Documenti, "Documenti richiesti: "},
    {Persona, "Persona addetta: "},
    {Dettagli, "Causale scadenza: "},
    {Pagamento, "Modalità di pagamento: "},
    {Costo, "Tariffa ordinaria: "},
    {Spese, "Spese accessorie: "},
    {Note, "Note: "},
    {DaConfermare, "Appuntamento da confermare: "},
    {Effettuata, "Pagamento effettuato: "},
};

// The calendar's text: one content line a property, folded and ended as in an address card, text
// values escaped the same way (backslash, comma, semicolon, line breaks).
class CalendarText {
public:
    void plain(const char* name, const QString& value) { bytes_ += foldedLine(QByteArray(name) + ':' + value.toUtf8()); }
    // Nothing for an empty text.
    void text(const char* name, const QString& value) {
        if (!value.isEmpty()) plain(name, vcardEscaped(value));
    }
    QByteArray& bytes() { return bytes_; }

private:
    QByteArray bytes_;
};

// The event of one record; false, writing nothing, when its date cannot be read.
bool event(CalendarText& out, const char* record, const QString& uidName, const QString& stamp) {
    const auto v = [&](int field) { return deadlineValue(record, field); };
    const std::optional<QDate> date = parseDateText(v(Data));
    if (!date) return false;
    const QTime time = QTime::fromString(v(Ora), QStringLiteral("hh:mm"));

    out.plain("BEGIN", QStringLiteral("VEVENT"));
    out.plain("UID", QUuid::createUuidV5(kEventNamespace, uidName).toString(QUuid::WithoutBraces));
    out.plain("DTSTAMP", stamp);
    // At its time in the office's own time (no zone), or, without a time of its own, the whole day.
    const QString day = date->toString(QStringLiteral("yyyyMMdd"));
    if (time.isValid() && time != QTime(0, 0))
        out.plain("DTSTART", day + time.toString(QStringLiteral("'T'hhmm'00'")));
    else
        out.plain("DTSTART;VALUE=DATE", day);
    const QString summary = v(Cliente).isEmpty() ? v(Dettagli) : v(Dettagli) + QStringLiteral(" - ") + v(Cliente);
    out.text("SUMMARY", summary);
    out.text("LOCATION", v(Uffici));
    out.text("CONTACT", v(Recapito).isEmpty() ? v(Cliente) : v(Cliente) + QStringLiteral(", ") + v(Recapito));
    QStringList lines;
    for (const auto& d : kDescribed)
        if (!v(d.field).isEmpty()) lines << QString::fromUtf8(d.label) + v(d.field);
    out.text("DESCRIPTION", lines.join(u'\n'));
    out.plain("STATUS", v(DaConfermare) == kYes ? QStringLiteral("TENTATIVE") : QStringLiteral("CONFIRMED"));

    bool readable = false;
    const int notice = v(Avviso).toInt(&readable);
    if (readable && notice >= 0) {
        // Its notice days before the start, or at the start.
        out.plain("BEGIN", QStringLiteral("VALARM"));
        out.plain("ACTION", QStringLiteral("DISPLAY"));
        out.plain("TRIGGER", notice > 0 ? QStringLiteral("-P%1D").arg(notice) : QStringLiteral("PT0S"));
        out.text("DESCRIPTION", summary);
        out.plain("END", QStringLiteral("VALARM"));
    }
    out.plain("END", QStringLiteral("VEVENT"));
    return true;
}

}  // namespace

std::optional<QByteArray> deadlineCalendar(const QString& path, std::optional<std::span<const qint64>> records,
                                           const QString& name, CalendarExport* outcome) {
    CalendarText out;
    out.plain("BEGIN", QStringLiteral("VCALENDAR"));
    out.plain("VERSION", QStringLiteral("2.0"));
    out.plain("PRODID", QStringLiteral("-//Calvetra//Calvetra 4.0//IT"));
    out.plain("CALSCALE", QStringLiteral("GREGORIAN"));
    out.text("X-WR-CALNAME", name);

    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'"));
    const QString fileName = QFileInfo(path).fileName();
    CalendarExport counts;
    const auto add = [&](qint64 index, const char* record) {
        if (event(out, record, fileName + QStringLiteral("/%1").arg(index + 1), stamp)) ++counts.events;
        else ++counts.skipped;
    };
    const bool read = records ? visitRecords(path, kDeadlineLayout, *records, add)
                              : scanRecordFile(path, kDeadlineLayout, add);
    if (outcome) *outcome = counts;
    if (!read) return std::nullopt;
    out.plain("END", QStringLiteral("VCALENDAR"));
    return out.bytes();
}

std::optional<CalendarExport> writeDeadlineCalendar(const QString& path, std::optional<std::span<const qint64>> records,
                                                    const QString& name, const QString& target, bool* readFailed,
                                                    QString* error) {
    CalendarExport counts;
    const std::optional<QByteArray> text = deadlineCalendar(path, records, name, &counts);
    if (readFailed) *readFailed = !text;
    if (!text) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    if (!writeFileWhole(target, *text, error)) return std::nullopt;
    return counts;
}

}  // namespace cal
