// The print preview window: its commands, the pages it shows, and how the program opens it.
#include "report/Printouts.h"
#include "report/Report.h"
#include "testlib/CalWidgetTest.h"
#include "testlib/ScreenHelpers.h"
#include "ui/Accessibility.h"
#include "ui/Services.h"
#include "ui/TfrmAnteprima.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QToolButton>

using namespace cal;

namespace {

// Builds TfrmAnteprima around a caption-and-value card or a listing and checks its six commands
// with their shortcuts and tool tips. It also checks that the preview widget shows one page per
// prepared report page in the report's orientation, and that the program's own preview service
// opens this screen modally. kNow fixes the print time, so a prepared report is the same on every
// run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

// Zero-padded to three digits, so lines(200) runs from "Riga 001" to "Riga 200".
QStringList lines(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

// Finds an action by its object name, or returns nullptr when there is none.
QAction* command(const QWidget& screen, const char* name) { return screen.findChild<QAction*>(QLatin1String(name)); }

// A one-row card with a title, a dated footer and document info, built fresh on each call.
Report card() {
    Report report = Report::captionValueCard();
    report.setText("txtTitolo", "SCHEDA ANAGRAFICA");
    report.setText("titCampo01", "Cognome e nome:");
    report.setText("txtCampo01", "Rossi Mario");
    report.setText("txtCalce", cardFooter(kNow));
    report.setDocumentInfo("Scheda informativa", "Scheda informativa");
    return report;
}

}  // namespace

class TestAnteprima : public QObject {
    Q_OBJECT
private slots:
    // Every command has a shortcut, shown in its tool tip and read by assistive technology.
    void commands_data() {
        // Each row gives an action's object name, its text and its shortcut. The tool button for
        // the action carries the same object name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("print") << "actStampa" << "Stampa" << QKeySequence("Ctrl+P");
        QTest::newRow("zoom in") << "actZoomAvanti" << "Zoom avanti" << QKeySequence("Ctrl++");
        QTest::newRow("zoom out") << "actZoomIndietro" << "Zoom indietro" << QKeySequence("Ctrl+-");
        QTest::newRow("fit") << "actAdatta" << "Adatta alla pagina" << QKeySequence("Ctrl+0");
        QTest::newRow("full screen") << "actSchermoIntero" << "Schermo intero" << QKeySequence("F11");
        QTest::newRow("close") << "actChiudi" << "Chiudi" << QKeySequence("Esc");
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, keys);
        TfrmAnteprima screen(card(), nullptr);
        QCOMPARE(screen.windowTitle(), QString(" Anteprima di stampa"));
        QAction* action = command(screen, qPrintable(name));
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QVERIFY(action->isEnabled());
        QCOMPARE(action->shortcut(), keys);
        auto* button = screen.findChild<QToolButton*>(name);
        QVERIFY(button);
        // The tool tip shows the shortcut in the platform's own notation.
        QVERIFY2(button->toolTip().contains(keys.toString(QKeySequence::NativeText)), qPrintable(button->toolTip()));
        QVERIFY(caltest::showActive(&screen));
        const QStringList faults = accessibilityFaults(&screen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (name == "actStampa") return;  // would ask for a printer
        QSignalSpy triggered(action, &QAction::triggered);
        // Pressing the shortcut on the shown screen triggers its action exactly once.
        QTest::keySequence(&screen, keys);
        QCOMPARE(triggered.count(), 1);
    }

    void showsEveryPreparedPage_data() {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("landscape");
        // A negative line count selects the portrait card instead of a listing. An empty listing
        // still gives a landscape page.
        QTest::newRow("card") << -1 << false;
        QTest::newRow("long listing") << 200 << true;
        QTest::newRow("empty listing") << 0 << true;
    }
    void showsEveryPreparedPage() {
        QFETCH(int, lineCount);
        QFETCH(bool, landscape);
        Report report = lineCount < 0 ? card() : listingReport("Riepilogo clienti", lines(lineCount));
        report.prepare(kNow);
        TfrmAnteprima screen(report, nullptr);
        screen.show();
        // updatePreview renders the pages now, so pageCount reflects the report.
        screen.previewWidget()->updatePreview();
        QCOMPARE(screen.previewWidget()->pageCount(), int(report.pages().size()));
        QCOMPARE(screen.previewWidget()->orientation() == QPageLayout::Landscape, landscape);
        // 200 lines cannot fit on one landscape page.
        if (lineCount == 200) QVERIFY(screen.previewWidget()->pageCount() > 1);
    }

    void unpreparedReportIsPreparedOnce() {
        const Report report = listingReport("Riepilogo clienti", lines(200));
        TfrmAnteprima screen(report, nullptr);
        // The constructor prepares a report that was handed over unprepared, and the screen keeps
        // that prepared report.
        QVERIFY(screen.report().isPrepared());
        QVERIFY(screen.report().pages().size() > 1);
        screen.show();
        screen.previewWidget()->updatePreview();
        QCOMPARE(screen.previewWidget()->pageCount(), int(screen.report().pages().size()));
    }

    void zoomCommands() {
        TfrmAnteprima screen(card(), nullptr);
        screen.show();
        QPrintPreviewWidget* preview = screen.previewWidget();
        // The zoom is reset to 1.0 before each command, so the direction of the change can be
        // seen.
        preview->setZoomFactor(1.0);
        command(screen, "actZoomAvanti")->trigger();
        QVERIFY(preview->zoomFactor() > 1.0);
        preview->setZoomFactor(1.0);
        command(screen, "actZoomIndietro")->trigger();
        QVERIFY(preview->zoomFactor() < 1.0);
        // Zooming in or out leaves the widget in custom zoom, and Fit switches it to fit-in-view.
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
        command(screen, "actAdatta")->trigger();
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitInView);
    }

    void fullScreenToggles() {
        TfrmAnteprima screen(card(), nullptr);
        screen.show();
        QAction* full = command(screen, "actSchermoIntero");
        QVERIFY(full->isCheckable());
        full->trigger();
        // QTRY waits because the window manager may apply the state change later.
        QTRY_VERIFY(screen.windowState() & Qt::WindowFullScreen);
        full->trigger();
        QTRY_VERIFY(!(screen.windowState() & Qt::WindowFullScreen));
        QVERIFY(screen.isVisible());
    }

    void printGoesToThePrinter() {
        // The fake services record the printed report instead of sending it to a printer.
        caltest::FakeServices fakes;
        TfrmAnteprima screen(card(), nullptr);
        screen.show();
        command(screen, "actStampa")->trigger();
        QCOMPARE(fakes.printing.printed.size(), 1);
        const Report& printed = fakes.printing.printed.first();
        QCOMPARE(printed.title(), QString("Scheda informativa"));
        QCOMPARE(printed.text("txtCampo01"), QString("Rossi Mario"));
        QVERIFY(screen.isVisible());  // printing leaves the preview open
    }

    void closeCommand() {
        TfrmAnteprima screen(card(), nullptr);
        screen.show();
        command(screen, "actChiudi")->trigger();
        QVERIFY(!screen.isVisible());
        // Close hides the dialog and rejects it.
        QCOMPARE(screen.result(), int(QDialog::Rejected));
    }

    void previewServiceShowsThisScreenModally() {
        caltest::FakeServices fakes;
        // saved.printing is the program's real printing service, kept aside while the fakes are
        // installed, so its preview still opens screens through the fake screens.
        Printing* real = fakes.saved.printing;  // the program's own preview, through the fake screens
        QString caption;
        int pages = 0;
        // The handler records the caption and the page count from inside the modal dialog and then
        // closes it, because preview only returns once the dialog closes.
        fakes.screens.handlers << [&](QDialog* dialog) {
            caption = dialog->windowTitle();
            QVERIFY(dialog->isModal());
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            QVERIFY(preview);
            preview->updatePreview();
            pages = preview->pageCount();
            command(*dialog, "actChiudi")->trigger();
        };
        Report report = listingReport("Riepilogo clienti", lines(200));
        report.prepare(kNow);
        real->preview(report);
        QCOMPARE(fakes.screens.shown, QStringList{"TfrmAnteprima"});
        QCOMPARE(caption, QString(" Anteprima di stampa"));
        QCOMPARE(pages, int(report.pages().size()));
    }
};

CAL_WIDGET_TEST_MAIN(TestAnteprima)
#include "tst_anteprima.moc"
