/*
 * Lists the records that match the filters and whose date lies in a closed range, and totals their
 * amounts. listRecords drives a scan with two callbacks. The first picks a record and reads its
 * amount in ten-thousandths. The second adds that amount to an AmountTotal and can stop the scan.
 * Records whose date or amount cannot be read are counted, not listed.
 */
#include "core/AmountSummary.h"

#include "core/Amount.h"
#include "core/DateText.h"
#include "core/Record.h"
#include "core/Text.h"

#include <atomic>

namespace cal {

std::optional<AmountSummary> buildAmountSummary(const QString& path, const RecordLayout& layout,
                                                std::span<const SearchFilter> filters,
                                                const AmountSummaryFields& fields, QDate from, QDate to,
                                                const LineBuilder& line) {
    const RecordMatcher matcher(layout, filters);
    // Dates and amounts are read from the stored bytes: every record's are, so none is decoded.
    const int first = dateNumber(from), last = dateNumber(to);
    const FieldPlace datePlace(layout, fields.date), amountPlace(layout, fields.amount);
    std::atomic<int> unreadable = 0;
    AmountTotal total;
    Listing listing = listRecords(
        path, layout,
        [&](const char* record) -> std::optional<qint64> {
            if (!matcher.matches(record)) return std::nullopt;
            const QByteArrayView amount = amountPlace.bytes(record);
            // With emptyAmountSkipped, a record whose amount is blank is left out silently rather
            // than counted as unreadable.
            if (fields.emptyAmountSkipped && trimmedView(amount).isEmpty()) return std::nullopt;
            const int date = storedDateNumber(datePlace.bytes(record));
            // storedDateNumber gives 0 for a date it cannot read.
            if (!date) {
                ++unreadable;
                return std::nullopt;
            }
            if (date < first || date > last) return std::nullopt;
            const auto units = Amount::parseStored(amount);
            if (!units) ++unreadable;
            return units ? std::optional<qint64>(units->units()) : std::nullopt;
        },
        [&](qint64 units) {
            // When the sum would overflow, the scan stops; the listing is then incomplete and the
            // function returns nullopt.
            if (total.add(Amount::fromUnits(units))) return true;
            ++unreadable;  // past what an amount holds
            return false;
        },
        line, true);
    // An incomplete listing (stopped by an overflow, or failing on its own) gives no summary at
    // all.
    if (!listing.complete) return std::nullopt;
    return AmountSummary{std::move(listing.list), total.text(), unreadable};
}

}  // namespace cal
