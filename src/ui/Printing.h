#pragma once
// The toolkit's print dialog and printing, made into the print module (ui/PrintModule.h) with
// the preview screen; the program reaches them only through the module.
class QPrinter;
class QWidget;

namespace cal {

class Report;

// Asks for a printer, over `parent`, and prints; a cancelled dialog or a missing printer prints
// nothing.
void printWithDialog(const Report& report, QWidget* parent);

// Prints through a printer the caller set up; false when the printer cannot be started
// (QPainter::begin fails, as with no printer installed).
bool printReport(const Report& report, QPrinter& printer);

}  // namespace cal
