// The deadlines as a calendar file (iCalendar): each record an event at its date and time with its
// reason, client, place and whole record, and an alarm at its notice days; read back with the
// calendar library and with an independent parser; written by the deadline screen for the year and
// by its search for the deadlines listed.
#include "core/ProgramFolder.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "deadlines/DeadlineCalendar.h"
#include "deadlines/DeadlineTables.h"
#include "deadlines/TfrmScadenzario.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenFixture.h"
#include "testlib/ScreenHelpers.h"
#include "testlib/VObject.h"

#include <libical/ical.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QToolButton>

using namespace cal;
using namespace DeadlineField;
using Kind = Dialogs::Kind;

namespace {

// The yes mark; its accented letter has different bytes in the record's code page and in the
// calendar's UTF-8.
const QString kYesText = QString::fromUtf8("Sì");
// Longer than one 75-octet line and full of accented letters and the euro sign, so DESCRIPTION
// must be folded without splitting a UTF-8 sequence.
const QString kLongDescription = QString::fromUtf8(
    "Dichiarazione di successione con volture catastali; verificare gli allegati, le visure e la "
    "documentazione già consegnata all'ufficio: città, qualità e quantità àèéìòù €");

// One deadline as the test types it: date dd/mm/yyyy, time hh:mm, notice in days; toConfirm
// defaults to "No".
struct Deadline {
    QString date;
    QString time;
    QString notice;
    QString client;
    QString reason;
    QString toConfirm = QStringLiteral("No");
};

// Fills both the split and the composed date and time fields: day, month name and year from fixed
// positions of the date, hour and minute from the time. The month name is looked up by month
// number minus one, so "31/02/2024" still gets February's name. Cost and paid mark are the same in
// every record.
Record recordOf(const Deadline& d) {
    Record r(kDeadlineLayout);
    r.setText(Giorno, d.date.left(2));
    r.setText(Mese, deadlineMonths().value(d.date.mid(3, 2).toInt() - 1));
    r.setText(Anno, d.date.mid(6, 4));
    r.setText(Data, d.date);
    r.setText(OreApp, d.time.left(2));
    r.setText(MinutiApp, d.time.mid(3, 2));
    r.setText(Ora, d.time);
    r.setText(Avviso, d.notice);
    r.setText(Cliente, d.client);
    r.setText(Dettagli, d.reason);
    r.setText(Costo, "120,50");
    r.setText(DaConfermare, d.toConfirm);
    r.setText(Effettuata, "No");
    return r;
}

// A: an appointment to confirm, with every kind of character; B: a deadline without a time;
// C: a date that does not exist; D: no notice days.
QList<Record> records() {
    Record a = recordOf({"15/03/2024", "09:30", "3", QString::fromUtf8("Bianchi, Anna; S.à r.l."),
                         QString::fromUtf8("Rata IMU, seconda; acconto"), kYesText});
    a.setText(Recapito, "333 1234567");
    a.setText(Uffici, QString::fromUtf8("Comune di Forlì, ufficio tributi; sportello 2"));
    a.setText(Descrizione, kLongDescription);
    // A backslash, which iCalendar text must escape; read back, it must come out as a single
    // backslash.
    a.setText(Note, "Portare\\copia");
    // Time 00:00, the case for a whole-day event.
    const Record b = recordOf({"01/04/2024", "00:00", "0", "Rossi Mario", "Bollo auto"});
    // 31 February goes into the record unchanged; the export must skip it.
    const Record c = recordOf({"31/02/2024", "10:00", "1", "Verdi Luca", "Data sbagliata"});
    // An empty notice, the case for no alarm.
    const Record d = recordOf({"02/04/2024", "16:45", "", "Neri Sara", "Senza preavviso"});
    return {a, b, c, d};
}

// Opens the year file with the deadline record size and appends each record; an append result
// below 1 counts as failure, and the result of close decides success.
bool writeYear(const QString& path, const QList<Record>& list) {
    RecordFile f;
    if (!f.open(path, kDeadlineLayout.size())) return false;
    for (const Record& r : list)
        if (f.append(r) < 1) return false;
    return f.close();
}

// Takes the first property of the kind, or an empty string when there is none; the typed getters
// of the text properties give the unescaped value, other kinds give their value as a string.
QString valueOf(icalcomponent* c, icalproperty_kind kind) {
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    if (!p) return {};
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY: return QString::fromUtf8(icalproperty_get_summary(p));
    case ICAL_DESCRIPTION_PROPERTY: return QString::fromUtf8(icalproperty_get_description(p));
    case ICAL_LOCATION_PROPERTY: return QString::fromUtf8(icalproperty_get_location(p));
    case ICAL_CONTACT_PROPERTY: return QString::fromUtf8(icalproperty_get_contact(p));
    case ICAL_UID_PROPERTY: return QString::fromUtf8(icalproperty_get_uid(p));
    default: return QString::fromUtf8(icalproperty_get_value_as_string(p));
    }
}

// The events of a calendar text as the calendar library reads them.
struct Calendar {
    // Owns the parsed tree and frees it on destruction; null when the text cannot be parsed, which
    // eachRecordIsAnEvent checks.
    icalcomponent* root = nullptr;
    explicit Calendar(const QByteArray& ics) : root(icalparser_parse_string(ics.constData())) {}
    ~Calendar() {
        if (root) icalcomponent_free(root);
    }
    QList<icalcomponent*> events() const {
        QList<icalcomponent*> out;
        // libical keeps the first/next cursor in the parent component, so two walks over the same
        // root must not interleave.
        for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
            out << e;
        return out;
    }
};

// The description expected for A: one labelled line per field, joined by LF, with money and both
// marks at the end in this order.
const QString kDescriptionA = QString::fromUtf8(
    "Cliente: Bianchi, Anna; S.à r.l.\nRecapito preferenziale: 333 1234567\nDescrizione: ") + kLongDescription +
    QString::fromUtf8("\nUffici interessati: Comune di Forlì, ufficio tributi; sportello 2\n"
                      "Causale scadenza: Rata IMU, seconda; acconto\nTariffa ordinaria: 120,50\n"
                      "Note: Portare\\copia\nAppuntamento da confermare: Sì\nPagamento effettuato: No");

}  // namespace

class TestDeadlineCalendar : public QObject, caltest::ScreenFixture {
    Q_OBJECT


private slots:
    // Each test starts the fixture afresh and stops it after, so the folder and the fakes belong
    // to one test.
    void init() { start(); }
    void cleanup() { stop(); }

    void eachRecordIsAnEvent() {
        const QString path = folder->path("2024.sca");
        QVERIFY(writeYear(path, records()));
        CalendarExport counts;
        // std::nullopt exports every record of the file; counts receives how many became events
        // and how many were skipped.
        const std::optional<QByteArray> ics = deadlineCalendar(path, std::nullopt, "Scadenze e appuntamenti 2024", &counts);
        QVERIFY(ics);
        // Four records: C's date does not exist, so 3 events and 1 skipped.
        QCOMPARE(counts.events, 3);
        QCOMPARE(counts.skipped, 1);
        // CR LF line ends, at most 75 octets a line, valid UTF-8.
        QVERIFY(ics->startsWith("BEGIN:VCALENDAR\r\n"));
        // Splitting on LF leaves the CR at the end of each line, and the empty piece after the
        // final CRLF is skipped; a line may hold at most 75 octets besides its CR.
        for (const QByteArray& line : ics->split('\n')) {
            if (line.isEmpty()) continue;
            QVERIFY2(line.endsWith('\r'), line.constData());
            QVERIFY2(line.size() - 1 <= 75, line.constData());
        }
        // Decoding the whole text catches a multi-byte character cut by folding.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)utf8(*ics);
        QVERIFY(!utf8.hasError());
        QVERIFY(ics->contains("\r\nX-WR-CALNAME:Scadenze e appuntamenti 2024\r\n"));
        QVERIFY(ics->contains("\r\nPRODID:-//Calvetra//Calvetra 4.0//IT\r\n"));

        const Calendar calendar(*ics);
        QVERIFY(calendar.root);
        const QList<icalcomponent*> events = calendar.events();
        QCOMPARE(events.size(), 3);

        // Events keep file order with C left out: A, B, D.
        icalcomponent* a = events[0];
        const icaltimetype startA = icalcomponent_get_dtstart(a);
        QCOMPARE(startA.year, 2024);
        QCOMPARE(startA.month, 3);
        QCOMPARE(startA.day, 15);
        QCOMPARE(startA.hour, 9);
        QCOMPARE(startA.minute, 30);
        QVERIFY(!startA.is_date);
        QVERIFY(!startA.zone && !icaltime_is_utc(startA));  // floating: the office's own time
        // SUMMARY is the reason, " - ", then the client; its commas and semicolons must survive
        // the escaping.
        QCOMPARE(valueOf(a, ICAL_SUMMARY_PROPERTY), QString::fromUtf8("Rata IMU, seconda; acconto - Bianchi, Anna; S.à r.l."));
        QCOMPARE(valueOf(a, ICAL_LOCATION_PROPERTY), QString::fromUtf8("Comune di Forlì, ufficio tributi; sportello 2"));
        // CONTACT is the client, a comma and a space, then the phone.
        QCOMPARE(valueOf(a, ICAL_CONTACT_PROPERTY), QString::fromUtf8("Bianchi, Anna; S.à r.l., 333 1234567"));
        QCOMPARE(valueOf(a, ICAL_DESCRIPTION_PROPERTY), kDescriptionA);
        // A, to confirm, gives TENTATIVE; B, not to confirm, gives CONFIRMED.
        QCOMPARE(icalcomponent_get_status(a), ICAL_STATUS_TENTATIVE);
        icalcomponent* alarm = icalcomponent_get_first_component(a, ICAL_VALARM_COMPONENT);
        QVERIFY(alarm);
        const icaltriggertype trigger = icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        // Notice 3 gives a trigger of 3 × 86,400 = 259,200 seconds before the start.
        QCOMPARE(icaldurationtype_as_int(trigger.duration), -3 * 86400);
        QCOMPARE(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)), ICAL_ACTION_DISPLAY);

        icalcomponent* b = events[1];
        const icaltimetype startB = icalcomponent_get_dtstart(b);
        QVERIFY(startB.is_date);  // 00:00: the whole day
        QCOMPARE(QDate(startB.year, startB.month, startB.day), QDate(2024, 4, 1));
        QCOMPARE(icalcomponent_get_status(b), ICAL_STATUS_CONFIRMED);
        icalcomponent* alarmB = icalcomponent_get_first_component(b, ICAL_VALARM_COMPONENT);
        QVERIFY(alarmB);
        // Notice "0" still gives an alarm, at the start itself.
        QCOMPARE(icaldurationtype_as_int(
                     icalproperty_get_trigger(icalcomponent_get_first_property(alarmB, ICAL_TRIGGER_PROPERTY)).duration),
                 0);

        icalcomponent* d = events[2];
        QCOMPARE(valueOf(d, ICAL_SUMMARY_PROPERTY), QString("Senza preavviso - Neri Sara"));
        // D's empty notice gives no alarm at all.
        QVERIFY(!icalcomponent_get_first_component(d, ICAL_VALARM_COMPONENT));

        // Identifiers: one for each record, the same at every export.
        const QStringList uids{valueOf(a, ICAL_UID_PROPERTY), valueOf(b, ICAL_UID_PROPERTY), valueOf(d, ICAL_UID_PROPERTY)};
        // Three distinct identifiers; a second export of the same file must give them again in the
        // same order.
        QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 3);
        const Calendar again(*deadlineCalendar(path, std::nullopt, "Scadenze e appuntamenti 2024"));
        QStringList uidsAgain;
        for (icalcomponent* e : again.events()) uidsAgain << valueOf(e, ICAL_UID_PROPERTY);
        QCOMPARE(uidsAgain, uids);
        // A selection keeps each record's identifier, in the order given.
        const qint64 chosen[] = {3, 0};
        const Calendar selection(*deadlineCalendar(path, std::span<const qint64>(chosen), "Scelta"));
        QStringList uidsChosen;
        for (icalcomponent* e : selection.events()) uidsChosen << valueOf(e, ICAL_UID_PROPERTY);
        QCOMPARE(uidsChosen, (QStringList{uids[2], uids[0]}));
    }

    void eventsReadBackWithAnIndependentParser() {
        const QString path = folder->path("2024.sca");
        QVERIFY(writeYear(path, records()));
        const QString target = folder->path("Scadenze.ics");
        // Writes the calendar to a file this time, for the outside parser to read.
        QVERIFY(writeDeadlineCalendar(path, std::nullopt, "Scadenze e appuntamenti 2024", target));
        const auto read = caltest::readWithVObject(target);
        // The parser is an outside Python module; without it the check is skipped rather than
        // failed.
        if (!read) QSKIP("python3-vobject is not installed");
        QCOMPARE(read->size(), 1);
        const QJsonObject calendar = (*read)[0].toObject();
        const QJsonArray events = calendar["components"].toArray();
        QCOMPARE(events.size(), 3);
        const QJsonObject a = events[0].toObject();
        using caltest::propertyValues;
        QCOMPARE(propertyValues(a, "SUMMARY"), QJsonArray{QString::fromUtf8("Rata IMU, seconda; acconto - Bianchi, Anna; S.à r.l.")});
        QCOMPARE(propertyValues(a, "DESCRIPTION"), QJsonArray{kDescriptionA});
        QCOMPARE(propertyValues(a, "LOCATION"), QJsonArray{QString::fromUtf8("Comune di Forlì, ufficio tributi; sportello 2")});
        QCOMPARE(propertyValues(a, "CONTACT"), QJsonArray{QString::fromUtf8("Bianchi, Anna; S.à r.l., 333 1234567")});
        // A floating start reads back as a local ISO date and time without zone or offset.
        QCOMPARE(propertyValues(a, "DTSTART"), QJsonArray{"2024-03-15T09:30:00"});
        QCOMPARE(propertyValues(a, "STATUS"), QJsonArray{"TENTATIVE"});
        const QJsonObject alarm = a["components"].toArray()[0].toObject();
        QCOMPARE(alarm["name"].toString(), QString("VALARM"));
        // The trigger comes back as seconds: -259,200.
        QCOMPARE(propertyValues(alarm, "TRIGGER"), QJsonArray{-3 * 86400.0});
        // B's whole-day start reads back as a plain date.
        QCOMPARE(propertyValues(events[1].toObject(), "DTSTART"), QJsonArray{"2024-04-01"});
    }

    void theDeadlineScreenWritesTheYear() {
        // The year file lies where the screen looks for 2024 in the program folder.
        QVERIFY(writeYear(deadlineYearFile(folder->path(), 2024), records()));
        TfrmScadenzario screen;
        screen.show();
        screen.findChild<QLineEdit*>("txtAnno")->setText("2024");
        QTest::mouseClick(screen.findChild<QPushButton*>("btnApri"), Qt::LeftButton);
        auto* command = screen.findChild<QToolButton*>("cmdCalendario");
        QVERIFY(command && command->isVisible());
        QCOMPARE(command->accessibleName(), QString("Calendario"));
        // The shortcut is shown at the end of the tooltip.
        QVERIFY(command->toolTip().endsWith("(Ctrl+Shift+E)"));
        const QString target = folder->path("Scadenze_2024.ics");
        // The fake file chooser answers with target; the false answer declines opening the file
        // afterwards, so the shell opens nothing.
        fakes->dialogs.newFiles << target;
        fakes->dialogs.answers << false;
        caltest::command(&screen, "cmdCalendario");
        // The chooser gets title, filter and default name joined by bars; the default name carries
        // the year.
        QCOMPARE(fakes->dialogs.newFileChoosers,
                 QStringList{"Esporta le scadenze in un calendario (iCalendar)|Calendario iCalendar (*.ics)|Scadenze_2024.ics"});
        // The final message gives both counts from the export and the reason for the skipped
        // record.
        QCOMPARE(fakes->dialogs.questions.last(),
                 QString("L'esportazione nel file %1 è terminata con successo.\r\n\r\nSchede esportate: 3.\r\n"
                         "Schede non esportate: 1 (la data della scadenza non è valida).\r\n\r\nSi vuole aprire il file?")
                     .arg(target));
        QVERIFY(fakes->shell.opened.isEmpty());
        QCOMPARE(Calendar(caltest::readAll(target)).events().size(), 3);

        // An empty year: nothing to write.
        screen.showOpeningPanel();
        // Back on the opening panel with an empty year: the message says the archive holds no
        // records and no chooser is asked for, so the count of choosers stays at 1.
        screen.findChild<QLineEdit*>("txtAnno")->setText("2030");
        QTest::mouseClick(screen.findChild<QPushButton*>("btnApri"), Qt::LeftButton);
        caltest::command(&screen, "cmdCalendario");
        QCOMPARE(caltest::lastText(fakes->dialogs), QString("L'archivio non contiene nessuna scheda."));
        QCOMPARE(fakes->dialogs.newFileChoosers.size(), 1);
    }

    void theSearchWritesTheDeadlinesListed() {
        QVERIFY(writeYear(deadlineYearFile(folder->path(), 2024), records()));
        TfrmScadenzario screen;
        screen.show();
        screen.findChild<QLineEdit*>("txtAnno")->setText("2024");
        QTest::mouseClick(screen.findChild<QPushButton*>("btnApri"), Qt::LeftButton);
        const QString target = folder->path("Rossi.ics");
        fakes->dialogs.newFiles << target;
        fakes->dialogs.answers << false;
        // Runs when the search screen opens: searches by client, then exports what the list shows.
        fakes->screens.handlers << [](QDialog* d) {
            d->findChild<QLineEdit*>("txtCliente")->setText("Rossi");
            QTest::mouseClick(d->findChild<QPushButton*>("btnCerca"), Qt::LeftButton);
            auto* export_ = d->findChild<QPushButton*>("btnCalendario");
            QVERIFY(export_);
            QCOMPARE(export_->text(), QString("Esporta in &calendario"));
            QTest::mouseClick(export_, Qt::LeftButton);
            d->accept();
        };
        caltest::command(&screen, "cmdTrova");
        const Calendar calendar(caltest::readAll(target));
        // Only B's client matches, so the calendar holds one event.
        QCOMPARE(calendar.events().size(), 1);
        QCOMPARE(valueOf(calendar.events()[0], ICAL_SUMMARY_PROPERTY), QString("Bollo auto - Rossi Mario"));
    }
};

CAL_WIDGET_TEST_MAIN(TestDeadlineCalendar)
#include "tst_deadlinecalendar.moc"
