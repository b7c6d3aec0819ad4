// The print module (ui/PrintModule.h): the print dialog, the preview screen and the PDF writer.
#include "report/PdfWriter.h"
#include "ui/PrintModule.h"
#include "ui/Printing.h"
#include "ui/TfrmAnteprima.h"

namespace cal {
namespace {

QDialog* makePreview(const Report& report, QWidget* parent) { return new TfrmAnteprima(report, parent); }

constexpr PrintModule kModule{&printWithDialog, &makePreview, &writeReportPdf};

}  // namespace
}  // namespace cal

extern "C" Q_DECL_EXPORT const cal::PrintModule* calvetraPrintModule() { return &cal::kModule; }
