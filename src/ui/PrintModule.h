#pragma once
// Printing, the print preview and PDF files go through the print module: a library of its own
// beside the executable (libcalvetra_print.so, made of ui/Printing, ui/TfrmAnteprima and the PDF
// writer), the only part of the program that links the toolkit's print support and the PDF
// library, loaded at the first print, preview or PDF, so that starting the program loads neither.
#include <QString>

class QDialog;
class QWidget;

namespace cal {

class Report;

// What the module gives.
struct PrintModule {
    // Asks for a printer, over `parent`, and prints; a cancelled dialog or a missing printer
    // prints nothing.
    void (*print)(const Report& report, QWidget* parent);
    // The preview screen of a copy of the report, for the caller to run and delete.
    QDialog* (*preview)(const Report& report, QWidget* parent);
    // Writes the report as a PDF file, as writeReportPdf does.
    bool (*writePdf)(const Report& report, const QString& path, QString* error);
};
using PrintModuleEntry = const PrintModule* (*)();
inline constexpr char kPrintModuleEntry[] = "calvetraPrintModule";
inline constexpr char kPrintModuleFile[] = "libcalvetra_print.so";

// The module, loaded at the first call; nullptr, with the cause in `error`, when it cannot be
// loaded.
const PrintModule* printModule(QString* error = nullptr);

// The module, or nullptr after an error message that says printing is not available (the cause
// goes to the log).
const PrintModule* printModuleOrSay();

// Writes the report as a PDF file through the module: the file is replaced as a whole or left as
// it was. False, with the cause in `error` when given, when the writing fails or the module
// cannot be loaded.
bool writePdf(const Report& report, const QString& path, QString* error = nullptr);

}  // namespace cal
