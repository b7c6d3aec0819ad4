/*
 * Measures text for PDF reports without a PDF library, using built-in width and height tables for
 * four fonts: Helvetica, Helvetica-Bold, Courier and Courier-Bold. Text is first encoded to
 * Windows-1252, and each byte's width is looked up in the chosen face's table. Widths are kept in
 * thousandths of the font size and scaled to the point size, then converted from points to layout
 * units. faceOf picks a face from bold and fixed-pitch flags, and baseFontName gives the PDF base
 * font for that face. printableText reduces a string to what the measuring code counts, so that
 * what is drawn and what is measured agree.
 */
#include "report/PdfMetrics.h"

#include "core/Codepage.h"

#include <array>
#include <cstddef>

namespace cal::pdfmetrics {
namespace {

// 96 layout units for every 72 points, so each point is 4/3 of a unit; every size below is
// multiplied by this last.
constexpr double kUnitsPerPoint = 96.0 / 72.0;

// One face: a width for each of the 256 byte values, plus the height above and below the baseline,
// all in thousandths of the font size.
struct FaceMetrics {
    std::array<short, 256> widths;  // 1/1000 of the font size, by Windows-1252 byte
    short ascent;
    short descent;                  // negative, below the baseline
};

// Builds the Courier table at compile time: bytes 32 to 255 are 600 wide and bytes 0 to 31 stay
// zero from the empty initialiser, with ascent 629 and descent -157.
constexpr FaceMetrics monospaced() {
    FaceMetrics m{{}, 629, -157};
    for (std::size_t b = 32; b < m.widths.size(); ++b) m.widths[b] = 600;
    return m;
}

// The four standard fonts' metrics, as the PDF library has them built in (a test compares every
// width with the library's), so that the widths are exactly those a PDF viewer uses for the same
// base fonts; kept here so that laying a report out needs no PDF library.
constexpr std::array<FaceMetrics, 4> kMetrics{{
    // Helvetica
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
      556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
      667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
      333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
      556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 278,
      556, 278, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 278, 611, 278,
      278, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 278, 500, 667,
      278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 278, 737, 333,
      400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
      667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
      722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
      556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
      556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500},
     718, -207},
    // Helvetica-Bold
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
      556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
      975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
      667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
      333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
      611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 278,
      556, 278, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 278, 611, 278,
      278, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 278, 500, 667,
      278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 278, 737, 333,
      400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
      722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
      722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
      556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
      611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556},
     718, -207},
    // Courier and Courier-Bold: every character 600, the control characters nothing.
    monospaced(), monospaced()
}};

// Indexes the table by the Face value, so the table's order (Helvetica, Helvetica-Bold, Courier,
// Courier-Bold) must follow the order of the Face values that baseFontName maps to those names.
const FaceMetrics& metrics(Face face) { return kMetrics[std::size_t(face)]; }

}  // namespace

Face faceOf(bool bold, bool fixedPitch) {
    // Fixed pitch wins over proportional, so a bold fixed-pitch request gives Courier-Bold.
    if (fixedPitch) return bold ? Face::MonoBold : Face::Mono;
    return bold ? Face::SansBold : Face::Sans;
}

const char* baseFontName(Face face) {
    switch (face) {
    case Face::Sans: return "Helvetica";
    case Face::SansBold: return "Helvetica-Bold";
    case Face::Mono: return "Courier";
    case Face::MonoBold: return "Courier-Bold";
    }
    // Reached only by a Face value outside the four cases; it falls back to the regular sans font.
    return "Helvetica";
}

// Sums the table widths of the encoded bytes, so characters that have no Windows-1252 byte count
// only as whatever toCp1252 puts in their place. Example: "ab" in Courier at 10 pt is 2 × 600 =
// 1200, then 1200 × 10 / 1000 = 12 points, then × 4/3 = 16 units.
double textWidth(Face face, QStringView text, double pointSize) {
    const FaceMetrics& m = metrics(face);
    const QByteArray bytes = toCp1252(text);
    // The sum is kept in an integer so rounding happens only once, at the end.
    long total = 0;
    for (const char c : bytes) total += m.widths[static_cast<unsigned char>(c)];
    return double(total) * pointSize / 1000.0 * kUnitsPerPoint;
}

double ascent(Face face, double pointSize) {
    // Example: Helvetica at 12 pt is 718 × 12 / 1000 = 8.616 points, which is about 11.49 units.
    return metrics(face).ascent * pointSize / 1000.0 * kUnitsPerPoint;
}

double descent(Face face, double pointSize) {
    // The table stores the descent as a negative number, so negating it gives a positive distance
    // below the baseline: for Helvetica at 12 pt, 207 × 12 / 1000 × 4/3 = 3.312 units.
    return -metrics(face).descent * pointSize / 1000.0 * kUnitsPerPoint;
}

QString printableText(QStringView text) {
    QString clean;
    clean.reserve(text.size());
    // Control characters become spaces, since the tables give them no width.
    for (const QChar c : text) clean.append(c.category() == QChar::Other_Control ? QChar(' ') : c);
    // The round trip through Windows-1252 leaves only what textWidth would measure, so the drawn
    // text matches its measured width.
    return fromCp1252(toCp1252(clean));
}

}  // namespace cal::pdfmetrics
