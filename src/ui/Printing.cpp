/*
 * Prints a report: printWithDialog lets the user pick a printer, then printReport sets up the page
 * and leaves the drawing to paintReport.
 */
#include "ui/Printing.h"

#include "report/Report.h"
#include "report/ReportPainter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace cal {

void printWithDialog(const Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    // A false result, as when the printer cannot start, is dropped: nothing prints and nothing is
    // said.
    printReport(report, printer);
}

bool printReport(const Report& report, QPrinter& printer) {
    // Orientation and A4 are set before the painter begins, so the first page already uses them.
    printer.setPageOrientation(report.orientation() == Report::Orientation::Landscape ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(report.title());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintReport(report, painter, printer);
    return painter.end();
}

}  // namespace cal
