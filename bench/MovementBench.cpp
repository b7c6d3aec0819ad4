/*
 * Times the movement summary of the issued transfers over the whole of 2026 against reading the
 * same record file once, the two alternating in one process. runMovementBench first makes the file
 * with makeYearFile unless its size already equals the count times the record size. The records
 * come from a fixed-seed generator, so every regeneration gives the same file. It then prints both
 * medians, their ratio and peak memory, and ends with the figure line the suite reads back.
 */
#include "MovementBench.h"

#include "Measure.h"
#include "core/Record.h"
#include "core/RecordFile.h"
#include "core/Search.h"
#include "transfers/TransferTables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

using namespace cal;

namespace {

// next() % 8 picks from this array, so it must keep exactly eight entries.
const char* const kParties[] = {"Rossi Mario", "Bianchi Anna", "GROSSO SPA", "Verdi srl", "Studio Neri",
                                "Colombo Luca", "Ferrari Giulia", "Esposito & C. snc"};
// Picked with next() % 6, so it must keep exactly six entries.
const char* const kReasons[] = {"Saldo fattura", "Affitto ufficio", "Acconto consulenza", "Rimborso spese",
                                "Fornitura cancelleria", "Parcella notarile"};

bool makeYearFile(const QString& path, qint64 count) {
    // Removes any old file first, so the new records never follow stale ones.
    QFile::remove(path);
    RecordFile file;
    if (!file.open(path, kIssuedTransferLayout.size())) return false;
    // A 64-bit linear congruential generator returning the top 31 bits of its state; the fixed
    // seed makes each run draw the same sequence.
    quint64 state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state >> 33);
    };
    Record r(kIssuedTransferLayout);
    for (qint64 i = 0; i < count; ++i) {
        // One Record is reused for every line, so clearing it leaves the fields not set below
        // empty rather than holding the previous record's text.
        r.clear();
        r.setText(TransferField::Pagatore, QStringLiteral("Studio Calvetra"));
        r.setText(TransferField::Beneficiario, QString::fromLatin1(kParties[next() % 8]));
        // Days only go up to 28, so every month gives a real date: a draw of 4 gives day "05".
        r.setText(TransferField::DataEse, QStringLiteral("%1/%2/2026")
                                              .arg(1 + next() % 28, 2, 10, QChar('0'))
                                              .arg(1 + next() % 12, 2, 10, QChar('0')));
        r.setText(TransferField::Causale, QStringLiteral("%1 n. %2").arg(QString::fromLatin1(kReasons[next() % 6])).arg(i));
        // An amount of up to 4999 with two-digit cents, e.g. "1234,07".
        r.setText(TransferField::Importo, QStringLiteral("%1,%2").arg(next() % 5000).arg(next() % 100, 2, 10, QChar('0')));
        // About one transfer in three is marked executed, when the draw is a multiple of 3.
        r.setText(TransferField::Eseguito, next() % 3 ? QStringLiteral("No") : QStringLiteral("S\u00EC"));
        if (!file.write(r)) return false;
    }
    return file.close();
}

}  // namespace

int runMovementBench(const QStringList& args, int times) {
    if (args.isEmpty()) return 2;
    const QString folder = args[0];
    const qint64 count = args.size() > 1 ? args[1].toLongLong() : 100000;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Bonifici_Emessi.pro"));
    // Only the length is checked, so an existing file of the right size is reused whatever it
    // holds.
    if (QFileInfo(path).size() != count * kIssuedTransferLayout.size() && !makeYearFile(path, count)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s: %lld bytes, %lld transfers\n", qPrintable(path), QFileInfo(path).size(), count);
    const QDate from(2026, 1, 1), to(2026, 12, 31);
    std::vector<double> summaryMs, scanMs;
    qint64 listed = 0, scanned = 0;
    QString total;
    // The two alternate, so both see the same state of the machine.
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        const auto summary = buildMovementSummary(path, TransferRegister::Issued, {}, {}, from, to);
        summaryMs.push_back(double(t.nsecsElapsed()) / 1e6);
        // -1 marks a summary that returned nothing, so it stays apart from an empty list.
        listed = summary ? qint64(summary->list.size()) : -1;
        total = summary ? summary->total : QString();
        t.restart();
        // Turns the bytes into whole records, so this count can be checked against the file's
        // size.
        scanned = readFileOnce(path) / kIssuedTransferLayout.size();
        scanMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("movement summary of 2026: median %.1f ms over %d runs (%lld lines, total %s)\n", median(summaryMs),
                times, listed, qPrintable(total));
    std::printf("read the file once:       median %.1f ms over %d runs (%lld records)\n", median(scanMs), times,
                scanned);
    std::printf("ratio summary / read once: %.2f\n", median(summaryMs) / median(scanMs));
    std::printf("peak memory (VmHWM): %.1f MB\n", double(peakRssKb()) / 1024.0);
    printFigure(median(summaryMs), median(scanMs), long(listed));
    return 0;
}
