// Benchmarks of whole screens, run headless: start-up to the login screen, the client search
// from Cerca to the list shown, and the client export screen filled and written.
#include "Measure.h"
#include "ScreenBench.h"

#include "app/Application.h"
#include "app/TfrmPassword.h"
#include "clients/TfrmClienti.h"
#include "screens/Catalog.h"
#include "services/FeeSummary.h"
#include "services/ServiceLayout.h"
#include "core/Search.h"
#include "core/ProgramFolder.h"
#include "screens/ExportScreen.h"
#include "ui/MediaSound.h"
#include "ui/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

#include <ctime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Prints the median first, then every run's time in the order the runs were made.
void print(const char* what, const std::vector<double>& ms) {
    std::printf("%-34s median %9.1f ms  (runs:", what, median(ms));
    for (double x : ms) std::printf(" %.1f", x);
    std::printf(")\n");
}

// Runs the next modal screen through `act` instead of an event loop; answers Yes to questions.
class BenchServices : public cal::Screens, public cal::Dialogs {
public:
    // Runs in place of the modal event loop. It does the timed work and must close the screen,
    // because exec returns the result the screen holds when act returns.
    std::function<void(QDialog*)> act;
    int exec(QDialog* screen) override {
        // The screen is shown before act runs, so the processEvents calls inside act can paint it.
        screen->show();
        if (act) act(screen);
        return screen->result();
    }
    void message(Kind, const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    // Questions containing "aprire" are answered No and every other question Yes.
    bool question(const QString& text) override { return !text.contains(QStringLiteral("aprire")); }
    // Always takes the last button; an empty list gives -1.
    int choose(const QString&, const QStringList& buttons) override { return int(buttons.size()) - 1; }
    // An empty path, as though the file dialog had been cancelled.
    QString chooseFile(const QString&, const QString&) override { return {}; }
};

}  // namespace

// Start-up is handed off before the services are replaced, so it runs with the program's own
// services.
int runScreenBench(const QString& command, const QStringList& args, int times) {
    if (command == QLatin1String("startup")) return runStartupBench(args.value(0), times);

    BenchServices services;
    // The program's services are saved here and restored once the measuring is done.
    cal::Services saved = cal::services();
    cal::services().screens = &services;
    cal::services().dialogs = &services;
    cal::setProgramFolder(args.value(0));
    std::vector<double> ms;
    long rows = 0;
    double baseline = 0;  // the median of the same-run baseline, where the command has one
    if (command == QLatin1String("screen-search")) {
        const QString filter = args.value(1);
        for (int i = 0; i < times; ++i) {
            // Set again on each pass. The filter text is typed before the clock starts, so only
            // Cerca through the painted list is timed.
            services.act = [&](QDialog* d) {
                if (!filter.isEmpty()) d->findChild<QLineEdit*>(QStringLiteral("txtCliente"))->setText(filter);
                QElapsedTimer clock;
                clock.start();
                d->findChild<QPushButton*>(QStringLiteral("btnCerca"))->click();
                QCoreApplication::processEvents();  // the list painted
                ms.push_back(double(clock.nsecsElapsed()) / 1e6);
                rows = d->findChild<QListView*>(QStringLiteral("lstRecords"))->model()->rowCount();
                d->reject();
            };
            cal::openSearch("TfrmTrovaClienti", QStringLiteral("clienti"), nullptr);
        }
        print("client search, Cerca to list", ms);
    } else if (command == QLatin1String("screen-export")) {
        for (int i = 0; i < times; ++i) {
            QElapsedTimer clock;
            clock.start();
            // The clock starts before the screen is opened, so each time covers opening, filling
            // the grid and the export.
            services.act = [&](QDialog* d) {
                QCoreApplication::processEvents();
                rows = d->findChild<QTableView*>(QStringLiteral("grdRecords"))->model()->rowCount();
                d->findChild<QToolButton*>(QStringLiteral("cmdEsporta"))->click();
                ms.push_back(double(clock.nsecsElapsed()) / 1e6);
                d->reject();
            };
            cal::openExport("TfrmExpClienti");
        }
        print("client export, shown to written", ms);
    } else if (command == QLatin1String("screen-fees")) {
        // The summary screen over the whole year, alternating with reading the same file once.
        const QString path = QDir(args.value(0)).filePath(QStringLiteral("2026.ser"));
        std::vector<double> scan;
        // The query screen is made and filled once. Each click on Visualizza then opens the
        // summary dialog through exec, which runs act.
        cal::TfrmMenuRiepCosti query;
        query.show();
        query.findChild<QLineEdit*>(QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
        // Day and month indices 0 and 0 up to 30 and 11 give the whole-year range the comment
        // above describes.
        for (auto [name, index] : {std::pair{"txtGiornoInizio", 0}, {"txtMeseInizio", 0}, {"txtGiornoFine", 30},
                                   {"txtMeseFine", 11}})
            query.findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(index);
        for (int i = 0; i < times; ++i) {
            QElapsedTimer clock;
            clock.start();
            // The baseline read comes first and the clock is then restarted, so the summary's time
            // starts at the click.
            readFileOnce(path);
            scan.push_back(double(clock.nsecsElapsed()) / 1e6);
            clock.restart();
            services.act = [&](QDialog* d) {
                QCoreApplication::processEvents();  // the list painted
                ms.push_back(double(clock.nsecsElapsed()) / 1e6);
                rows = d->findChild<QListView*>(QStringLiteral("lstRecords"))->model()->rowCount();
                d->reject();
            };
            query.findChild<QPushButton*>(QStringLiteral("btnVisualizza"))->click();
        }
        print("fee summary, Visualizza to list shown", ms);
        print("read the same file once", scan);
        std::printf("ratio: %.2f\n", median(ms) / median(scan));
        // Only this command sets a baseline, so only the fee summary prints the figure line below.
        baseline = median(scan);
    } else {
        return 2;
    }
    cal::services() = saved;
    std::printf("rows: %ld\npeak memory (VmHWM): %.1f MB\n", rows, double(peakRssKb()) / 1024.0);
    if (baseline > 0) printFigure(median(ms), baseline, rows);
    return 0;
}
