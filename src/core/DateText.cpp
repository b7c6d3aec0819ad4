#include "core/DateText.h"

#include "core/Text.h"

namespace cal {
namespace {

// A character of a text, or a stored byte: digits and "/" are the same bytes in the stored code
// page, and no other byte decodes to one of them.
char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }

// The number written by `count` ASCII digits at `from`, or -1.
template <class View>
int digitsAt(View text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = unit(text[i]);
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

struct DayParts {
    int year, month, day;
};

template <class View>
std::optional<DayParts> dateParts(View text) {
    const View t = trimmedView(text);
    if (t.size() != 10 || unit(t[2]) != u'/' || unit(t[5]) != u'/') return std::nullopt;
    const int day = digitsAt(t, 0, 2);
    const int month = digitsAt(t, 3, 2);
    const int year = digitsAt(t, 6, 4);
    // Year 0 does not exist in the calendar (QDate would take it as invalid too, but the
    // check keeps the rule visible); day and month 00 fail QDate::isValid.
    if (day < 0 || month < 0 || year < 1) return std::nullopt;
    if (!QDate::isValid(year, month, day)) return std::nullopt;
    return DayParts{year, month, day};
}

}  // namespace

std::optional<QDate> parseDateText(QStringView text) {
    const std::optional<DayParts> p = dateParts(text);
    return p ? std::optional(QDate(p->year, p->month, p->day)) : std::nullopt;
}

int storedDateNumber(QByteArrayView bytes) {
    const std::optional<DayParts> p = dateParts(bytes);
    return p ? p->year * 10000 + p->month * 100 + p->day : 0;
}

int dateNumber(const QDate& date) {
    return date.isValid() && date.year() >= 1 && date.year() <= 9999
               ? date.year() * 10000 + date.month() * 100 + date.day()
               : 0;
}

QString dateText(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString todayText() { return dateText(QDate::currentDate()); }

std::optional<std::strong_ordering> compareDateTexts(QStringView a, QStringView b) {
    const std::optional<QDate> da = parseDateText(a);
    const std::optional<QDate> db = parseDateText(b);
    if (!da || !db) return std::nullopt;
    return da->toJulianDay() <=> db->toJulianDay();
}

}  // namespace cal
