/*
 * Checks eleven-digit Italian VAT numbers and names the provincial office coded in them.
 * VatCheckDigit computes the last digit from the first ten, and IsVatNumberValid compares it with
 * the digit given. VatOfficeCode takes the three digits before the last, and VatOfficeName looks
 * them up in a fixed table.
 */
#include "checks/VatNumber.h"

#include <iterator>

namespace cal {

namespace {

// Views of string literals, which live for the whole program, so the table can be constexpr.
struct VatOffice {
    QStringView code;
    QStringView name;
};

// The provincial VAT offices: "001" to "102" in order, then "120" and "121", which name the
// same offices as "101" and "102".
constexpr VatOffice kVatOffices[] = {
    {u"001", u"Torino"}, {u"002", u"Vercelli"}, {u"003", u"Novara"}, {u"004", u"Cuneo"},
    {u"005", u"Asti"}, {u"006", u"Alessandria"}, {u"007", u"Aosta"}, {u"008", u"Imperia"},
    {u"009", u"Savona"}, {u"010", u"Genova 1"}, {u"011", u"La Spezia"}, {u"012", u"Varese"},
    {u"013", u"Como"}, {u"014", u"Sondrio"}, {u"015", u"Milano 1"}, {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"}, {u"018", u"Pavia"}, {u"019", u"Cremona"}, {u"020", u"Mantova"},
    {u"021", u"Bolzano"}, {u"022", u"Trento"}, {u"023", u"Verona"}, {u"024", u"Vicenza"},
    {u"025", u"Belluno"}, {u"026", u"Treviso"}, {u"027", u"Venezia"}, {u"028", u"Padova"},
    {u"029", u"Rovigo"}, {u"030", u"Udine"}, {u"031", u"Gorizia"}, {u"032", u"Trieste"},
    {u"033", u"Piacenza"}, {u"034", u"Parma"}, {u"035", u"Reggio Emilia"}, {u"036", u"Modena"},
    {u"037", u"Bologna 1"}, {u"038", u"Ferrara"}, {u"039", u"Ravenna"}, {u"040", u"Forl\u00EC"},
    {u"041", u"Pesaro"}, {u"042", u"Ancona"}, {u"043", u"Macerata"}, {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"}, {u"046", u"Lucca"}, {u"047", u"Pistoia"}, {u"048", u"Firenze 1"},
    {u"049", u"Livorno"}, {u"050", u"Pisa"}, {u"051", u"Arezzo"}, {u"052", u"Siena"},
    {u"053", u"Grosseto"}, {u"054", u"Perugia"}, {u"055", u"Terni"}, {u"056", u"Viterbo"},
    {u"057", u"Rieti"}, {u"058", u"Roma 1"}, {u"059", u"Latina"}, {u"060", u"Frosinone"},
    {u"061", u"Caserta"}, {u"062", u"Benevento"}, {u"063", u"Napoli 1"}, {u"064", u"Avellino"},
    {u"065", u"Salerno"}, {u"066", u"Aquila"}, {u"067", u"Teramo"}, {u"068", u"Pescara"},
    {u"069", u"Chieti"}, {u"070", u"Campobasso"}, {u"071", u"Foggia"}, {u"072", u"Bari"},
    {u"073", u"Taranto"}, {u"074", u"Brindisi"}, {u"075", u"Lecce"}, {u"076", u"Potenza"},
    {u"077", u"Matera"}, {u"078", u"Cosenza"}, {u"079", u"Catanzaro"},
    {u"080", u"Reggio Calabria"}, {u"081", u"Trapani"}, {u"082", u"Palermo"}, {u"083", u"Messina"},
    {u"084", u"Agrigento"}, {u"085", u"Caltanissetta"}, {u"086", u"Enna"}, {u"087", u"Catania"},
    {u"088", u"Ragusa"}, {u"089", u"Siracusa"}, {u"090", u"Sassari"}, {u"091", u"Nuoro"},
    {u"092", u"Cagliari"}, {u"093", u"Pordenone"}, {u"094", u"Isernia"}, {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"}, {u"097", u"Prato (Firenze 2)"}, {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"}, {u"100", u"Roma 2"}, {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"}, {u"120", u"Bologna 2"}, {u"121", u"Napoli 2"},
};
// 102 consecutive codes plus 120 and 121.
static_assert(std::size(kVatOffices) == 104);

}  // namespace

// For "0123456789" the digits at positions 2, 4, 6, 8, 10 become 2, 6, 1, 5, 9. The sum is 43, so
// the check digit is 7. A wrong length or any non-digit gives nullopt.
std::optional<int> VatCheckDigit(QStringView first10) {
    if (first10.size() != 10) return std::nullopt;
    int sum = 0;
    for (qsizetype i = 0; i < first10.size(); ++i) {
        const QChar c = first10[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        int d = c.unicode() - u'0';
        // Positions counted from 1: digits in even positions are doubled, their digits added.
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    }
    // The outer % 10 turns a sum ending in 0 into 0 rather than 10: 43 gives 7, 50 gives 0.
    return (10 - sum % 10) % 10;
}

// "01234567897" is therefore valid; the office code is not looked up.
bool IsVatNumberValid(QStringView text) {
    if (text.size() != 11) return false;
    const QChar last = text[10];
    if (last < u'0' || last > u'9') return false;
    const std::optional<int> expected = VatCheckDigit(text.first(10));
    return expected && *expected == last.unicode() - u'0';
}

// Indices 7 to 9, so "01234567897" gives "789".
QStringView VatOfficeCode(QStringView number) {
    return number.mid(7, 3);
}

// A linear scan over all 104 entries; a code that is not in the table gives an empty QString.
QString VatOfficeName(QStringView code) {
    for (const VatOffice& office : kVatOffices)
        if (office.code == code) return office.name.toString();
    return {};
}

}  // namespace cal
