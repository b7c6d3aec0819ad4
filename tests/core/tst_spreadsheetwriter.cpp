// The spreadsheet export file: exact bytes, escaping, trimming, and the atomic write.
#include "core/Record.h"
#include "core/SpreadsheetWriter.h"
#include "testlib/CalTest.h"

#include <QDir>

using namespace cal;

namespace {

// The two columns most byte tests export; kTwoColumnHeader below must hold exactly their names and
// widths, so a change to one needs the same change to the other.
constexpr ExportColumn kTwoColumns[] = {{"Titolo articolo", 300}, {"Data pubblicazione", 150}};

// Everything before the worksheet name, typed out as the file must hold it.
const QByteArray kBeforeName =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>";
// The fixed text between the worksheet name and the header row: the sheet options, the end of the
// head and the table opening that every row follows.
const QByteArray kAfterName =
    "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
    "</xml><![endif]--></head><body><table x:str>";
// Header cells are bold and left aligned, in column order, and carry each column's width as an
// unquoted width attribute.
const QByteArray kTwoColumnHeader =
    "<tr><td style=\"text-align: left; font-weight: bold;\" width=300>Titolo articolo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=150>Data pubblicazione</td></tr>";
// The closing text; nothing follows it, not even a line end.
const QByteArray kEnd = "</table></body></html>";

// Joins the fixed head, the sheet name, the options, the header row, the data rows and the end
// with nothing between them, so any separator the writer added would fail every comparison.
QByteArray file(const QByteArray& sheet, const QByteArray& header, const QByteArray& rows) {
    return kBeforeName + sheet + kAfterName + header + rows + kEnd;
}

// Two plain cells without the text number format, so it fits only rows where neither text is a
// digit string after trimming.
QByteArray row2(const QByteArray& a, const QByteArray& b) {
    return "<tr><td style=\"text-align: left;\">" + a + "</td><td style=\"text-align: left;\">" + b +
           "</td></tr>";
}

// A data cell as the file holds it: digit strings carry the text number format.
QByteArray cell(const QByteArray& text, bool digits) {
    // The digits flag picks the variant with the sdnum attribute, which the writer gives to cells
    // made only of digits; otherwise the cell is the same as a plain one.
    return (digits ? "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" : "<td style=\"text-align: left;\">") +
           text + "</td>";
}

// Hidden and system entries are included so a leftover temporary file of any kind shows up; the
// dot entries are left out so an empty folder gives an empty list.
QStringList folderEntries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A grid of `count` rows of 25 cells with varied texts.
QList<QStringList> manyRows(int count) {
    QList<QStringList> rows;
    for (int r = 0; r < count; ++r) {
        QStringList row;
        // Row r, column c gives " Città r & <c> € ": blanks to trim, markup to escape, letters of
        // the code page, and never a digit string, so no cell is marked.
        for (int c = 0; c < 25; ++c)
            row << QString::fromUtf8(" Città %1 & <%2> € ").arg(r).arg(c);
        rows << row;
    }
    return rows;
}

// Twenty-five columns of width 100 except the last at 350; used where the shape of the export, not
// its exact bytes, is checked.
constexpr ExportColumn kBooks[25] = {
    {"A", 100}, {"B", 100}, {"C", 100}, {"D", 100}, {"E", 100}, {"F", 100}, {"G", 100},
    {"H", 100}, {"I", 100}, {"J", 100}, {"K", 100}, {"L", 100}, {"M", 100}, {"N", 100},
    {"O", 100}, {"P", 100}, {"Q", 100}, {"R", 100}, {"S", 100}, {"T", 100}, {"U", 100},
    {"V", 100}, {"W", 100}, {"X", 100}, {"Y", 350}};

}  // namespace

class TestSpreadsheetWriter : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a sheet name, the data rows and the whole file expected for them with
    // kTwoColumns.
    void fileBytes_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QByteArray>("expected");

        // Ten default rows are empty lists; each still gives two empty cells, because a short row
        // is padded to the header's width.
        QTest::newRow("empty export: header and ten empty rows")
            << "Riepilogo Articoli" << QList<QStringList>(10)
            << file("Riepilogo Articoli", kTwoColumnHeader, row2("", "").repeated(10));
        QTest::newRow("no rows at all")
            << "Riepilogo Articoli" << QList<QStringList>()
            << file("Riepilogo Articoli", kTwoColumnHeader, "");
        // The expected bytes are single windows-1252 bytes, matching the charset the head
        // declares; the sheet name is encoded like the cells.
        QTest::newRow("accents and euro sign")
            << QString::fromUtf8("Perché")
            << QList<QStringList>{{QString::fromUtf8("Città"), QString::fromUtf8("€ 1.234,56")},
                                  {QString::fromUtf8("àèìòù ÀÉ"), QString::fromUtf8("“sì” – ok")}}
            << file("Perch\xE9", kTwoColumnHeader,
                    row2("Citt\xE0", "\x80 1.234,56") + row2("\xE0\xE8\xEC\xF2\xF9 \xC0\xC9", "\x93s\xEC\x94 \x96 ok"));
        // Ampersand and angle brackets become entities in the sheet name and the cells alike; text
        // that already looks like an entity is escaped again, so "&amp;" comes out as "&amp;amp;".
        QTest::newRow("markup characters shown as typed")
            << "Soci & <Amici>"
            << QList<QStringList>{{"<b>", "Rossi & Figli"}, {"a<>b&&c", "&amp;"}}
            << file("Soci &amp; &lt;Amici&gt;", kTwoColumnHeader,
                    row2("&lt;b&gt;", "Rossi &amp; Figli") + row2("a&lt;&gt;b&amp;&amp;c", "&amp;amp;"));
        // Spaces, tabs, CR and LF go only from the ends: the inner double space stays, a lone
        // blank becomes an empty cell, and quotes and apostrophes are written unescaped.
        QTest::newRow("blanks and controls trimmed at both ends only")
            << "Riepilogo Articoli"
            << QList<QStringList>{{"  Rossi  Mario  ", "\t01/02/2023\r\n"}, {" ", "a \"b\" 'c'"}}
            << file("Riepilogo Articoli", kTwoColumnHeader,
                    row2("Rossi  Mario", "01/02/2023") + row2("", "a \"b\" 'c'"));
        // Each character the code page lacks becomes one question mark; the emoji, a surrogate
        // pair in the QString, still gives a single one.
        QTest::newRow("characters outside the code page")
            << "Riepilogo Articoli" << QList<QStringList>{{QString::fromUtf8("Ωmega"), QString::fromUtf8("x😀y")}}
            << file("Riepilogo Articoli", kTwoColumnHeader, row2("?mega", "x?y"));
        // A text made only of ASCII digits after trimming is marked, whatever its length or
        // leading zeros, and is written exactly as trimmed.
        QTest::newRow("digit strings marked as text, their text unchanged")
            << "Riepilogo Articoli"
            << QList<QStringList>{{"00743110157", " 4539578763621486 "}, {"0", "123456789012345678901234567890"}}
            << file("Riepilogo Articoli", kTwoColumnHeader,
                    "<tr>" + cell("00743110157", true) + cell("4539578763621486", true) + "</tr><tr>" +
                        cell("0", true) + cell("123456789012345678901234567890", true) + "</tr>");
        // A comma, space, sign, slash, dot, letter or non-ASCII digit keeps a cell unmarked; the
        // Arabic-Indic digits also lie outside the code page and become question marks, and a lone
        // blank trims to an unmarked empty cell.
        QTest::newRow("other texts with digits are not marked")
            << "Riepilogo Articoli"
            << QList<QStringList>{{"1250,50", "IT60X0542811101000000123456"}, {"02 1234", "-5"},
                                  {"+39021234", "05/03/2024"}, {QString::fromUtf8("١٢٣"), "12a"}, {" ", "1.000"}}
            << file("Riepilogo Articoli", kTwoColumnHeader,
                    row2("1250,50", "IT60X0542811101000000123456") + row2("02 1234", "-5") +
                        row2("+39021234", "05/03/2024") + row2("???", "12a") + row2("", "1.000"));
        // The one-cell row gets an empty second cell and the third cell of the longer row is
        // dropped, so every row has as many cells as the header.
        QTest::newRow("short row padded, long row cut to the header")
            << "Riepilogo Articoli" << QList<QStringList>{{"solo"}, {"a", "b", "c"}}
            << file("Riepilogo Articoli", kTwoColumnHeader, row2("solo", "") + row2("a", "b"));
    }
    void fileBytes() {
        QFETCH(QString, sheet);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QByteArray, expected);
        // The whole file is compared byte for byte, so a change to any fixed text fails every data
        // row.
        QCOMPARE(spreadsheetBytes(sheet, kTwoColumns, rows), expected);
    }

    void headerCellsAreEscapedAndCarryTheirWidth() {
        // Header names are escaped and encoded like data, widths are written as given including
        // zero, and an empty name gives an empty bold cell.
        constexpr ExportColumn header[] = {{"Città & <Paese>", 350}, {"N°", 75}, {"", 0}};
        const QByteArray expected = file(
            "Archivio Clienti",
            "<tr><td style=\"text-align: left; font-weight: bold;\" width=350>Citt\xE0 &amp; &lt;Paese&gt;</td>"
            "<td style=\"text-align: left; font-weight: bold;\" width=75>N\xB0</td>"
            "<td style=\"text-align: left; font-weight: bold;\" width=0></td></tr>",
            "<tr>" + cell("uno", false) + cell("2", true) + cell("tre", false) + "</tr>");
        // One row puts a digit string between two words, so marking is decided cell by cell.
        QCOMPARE(spreadsheetBytes("Archivio Clienti", header, {{"uno", "2", "tre"}}), expected);
    }

    // Checks the shape of a wide export rather than its bytes.
    void bookExportIsOneLineOfTwentyFiveColumns() {
        const QByteArray bytes = spreadsheetBytes(QStringLiteral("Riepilogo Libri"), kBooks, manyRows(2));
        QVERIFY(bytes.startsWith("<html "));
        QVERIFY(bytes.endsWith("</html>"));
        QVERIFY(!bytes.contains('\n'));
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(bytes.contains("<x:Name>Riepilogo Libri</x:Name>"));
        // One bold cell per column gives 25; the three rows are the header and the two data rows;
        // the 2 × 25 plain cells follow from manyRows never yielding a digit string.
        QCOMPARE(bytes.count("font-weight: bold;"), 25);
        QCOMPARE(bytes.count("<tr>"), 3);
        QCOMPARE(bytes.count("<td style=\"text-align: left;\">"), 2 * 25);
    }

    void writtenFileHoldsTheSameBytes() {
        // Enough rows to be handed to the file in several blocks.
        caltest::ProgramFolder folder;
        const QString path = folder.path("Libri.xls");
        const QList<QStringList> rows = manyRows(3000);
        QVERIFY(writeSpreadsheet(path, "Riepilogo Libri", kBooks, rows));
        const QByteArray expected = spreadsheetBytes("Riepilogo Libri", kBooks, rows);
        // 4 × 65,536 = 262,144 bytes: the expected file must exceed this for the several-block
        // premise to hold.
        QVERIFY(expected.size() > 4 * (1 << 16));
        QCOMPARE(caltest::readAll(path), expected);
        // The target is the only entry, so no temporary file used for the write is left behind.
        QCOMPARE(folderEntries(folder.dir.path()), QStringList{"Libri.xls"});
    }

    // Rows made of record fields are written straight from the records' bytes: the same file as
    // the rows made as texts, whatever the values hold (blanks around them, markup characters, digit
    // strings, letters of the code page, two fields joined with either of them empty), also when
    // it takes many runs of records made on several threads; a record file that no longer holds
    // the records to be written fails the export and leaves the old file.
    void recordRowsWrittenFromTheirBytes() {
        // Records of 500 bytes, the last field not exported: 40,000 of them are read in twenty runs.
        static constexpr Field fields[] = {{"txtA", 30}, {"txtB", 12}, {"txtC", 4}, {"txtD", 450}};
        // Four fields of 30, 12, 4 and 450 bytes plus one length byte each give 496 + 4 = 500,
        // checked below.
        static constexpr RecordLayout layout{"Prove.pro", fields};
        // Three columns: field 0, fields 1 and 2 joined, and field 2 again; the fourth header
        // column has no cell and comes out empty through padding.
        static constexpr RecordCell cells[] = {{0}, {1, 2}, {2}};
        static constexpr ExportColumn header[] = {{"A", 100}, {"B e C", 100}, {"C", 50}, {"vuota", 50}};
        const RecordRow row{&layout, cells};
        const QStringList texts{"  Rossi & <figli> ", "00743110157", QString::fromUtf8("Forlì €"), "", " 12 ", "a>b",
                                "\t7\t"};
        QByteArray records;
        for (int i = 0; i < 40000; ++i) {
            Record r(layout);
            // Field f of record i takes texts[(i·(f+2)+f) mod 7]: record 0 gets texts 0, 1 and 2,
            // the last cut to its four bytes.
            for (int f = 0; f < 3; ++f) r.setText(f, texts[(i * (f + 2) + f) % texts.size()]);
            records += r.bytes();
        }
        QCOMPARE(layout.size(), 500);
        // 40,000 records × 500 bytes, divided by 500, gives back 40,000.
        const qint64 count = records.size() / layout.size();
        QList<QStringList> rows;
        // The reference rows come from the same RecordRow over the same bytes and go through
        // spreadsheetBytes, so the record path and the text path must agree.
        for (qint64 i = 0; i < count; ++i) rows << row(records.constData() + i * layout.size());
        // The joined column puts one space between the two fields, and "Forlì €" keeps only
        // "Forl".
        QCOMPARE(rows[0], (QStringList{"Rossi & <figli>", "00743110157 Forl", "Forl"}));  // the third field holds four bytes
        caltest::ProgramFolder folder;
        const QString source = folder.path("Prove.pro");
        QVERIFY(caltest::writeAll(source, records));
        const QString path = folder.path("Prove.xls");
        // The records are read back from the source file, not from memory; the pair names the file
        // and how many records to export.
        QVERIFY(writeSpreadsheetRecords(path, "Prove", header, row, {source, count}));
        const QByteArray expected = spreadsheetBytes("Prove", header, rows);
        // More than 4 MiB, so the export spans many runs of records.
        QVERIFY(expected.size() > 4 * (1 << 20));
        QCOMPARE(caltest::readAll(path), expected);
        // These two checks make sure the compared file really holds a marked digit cell and an
        // escaped field.
        QVERIFY(expected.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">00743110157</td>"));
        QVERIFY(expected.contains("Rossi &amp; &lt;figli&gt;</td>"));

        // Fewer records than asked for: also only the first ones of a longer file.
        QVERIFY(writeSpreadsheetRecords(path, "Prove", header, row, {source, 3}));
        // Asking for 3 of the 40,000 records exports only the first three.
        QCOMPARE(caltest::readAll(path), spreadsheetBytes("Prove", header, rows.mid(0, 3)));
        const QByteArray before = caltest::readAll(path);
        // One record too many and a missing source both fail; the bytes read before must still be
        // there after both calls.
        QVERIFY(!writeSpreadsheetRecords(path, "Prove", header, row, {source, count + 1}));
        QVERIFY(!writeSpreadsheetRecords(path, "Prove", header, row, {folder.path("Assente.pro"), 1}));
        QCOMPARE(caltest::readAll(path), before);
        // Only these names remain, so neither failed export left a temporary file.
        QCOMPARE(folderEntries(folder.dir.path()), (QStringList{"Assente.pro", "Prove.pro", "Prove.xls"}));
    }

    void writeReplacesAnOlderLongerFile() {
        caltest::ProgramFolder folder;
        const QString path = folder.path("Articoli.xls");
        // 100,000 bytes of filler, far longer than the new export, so a write that kept the old
        // length would leave a tail of filler.
        QVERIFY(caltest::writeAll(path, QByteArray(100000, 'x')));
        QVERIFY(writeSpreadsheet(path, "Riepilogo Articoli", kTwoColumns, QList<QStringList>(10)));
        QCOMPARE(caltest::readAll(path), file("Riepilogo Articoli", kTwoColumnHeader, row2("", "").repeated(10)));
        QCOMPARE(folderEntries(folder.dir.path()), QStringList{"Articoli.xls"});
    }

    void readOnlyFolderFailsAndLeavesNothing() {
        caltest::ProgramFolder folder;
        const QString path = folder.path("Clienti.xls");
        {
            // The read-only guard lives only inside these braces, so the listing after them can
            // read the folder.
            CAL_READ_ONLY(guard, folder.dir.path());
            QVERIFY(!writeSpreadsheet(path, "Archivio Clienti", kTwoColumns, {{"a", "b"}}));
        }
        // A refused write must leave nothing in the folder, not even a partial or temporary file.
        QVERIFY(folderEntries(folder.dir.path()).isEmpty());
    }

    void failedWriteKeepsTheOlderFile() {
        caltest::ProgramFolder folder;
        const QString path = folder.path("Clienti.xls");
        const QByteArray older = "<html>older export</html>";
        QVERIFY(caltest::writeAll(path, older));
        {
            CAL_READ_ONLY(guard, folder.dir.path());
            // 2000 rows make a large export; the older file must survive byte for byte and stay
            // the only entry.
            QVERIFY(!writeSpreadsheet(path, "Archivio Clienti", kTwoColumns, manyRows(2000)));
        }
        QCOMPARE(caltest::readAll(path), older);
        QCOMPARE(folderEntries(folder.dir.path()), QStringList{"Clienti.xls"});
    }

    void missingFolderFails() {
        caltest::ProgramFolder folder;
        // The subfolder does not exist: the write fails and creates neither the subfolder nor
        // anything else.
        QVERIFY(!writeSpreadsheet(folder.path("manca/Clienti.xls"), "Archivio Clienti", kTwoColumns, {}));
        QVERIFY(folderEntries(folder.dir.path()).isEmpty());
    }
};

CAL_TEST_MAIN(TestSpreadsheetWriter)
#include "tst_spreadsheetwriter.moc"
