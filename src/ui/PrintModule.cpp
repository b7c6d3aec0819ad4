#include "ui/PrintModule.h"

#include "core/ModuleLoader.h"

namespace cal {

const PrintModule* printModule(QString* error) {
    // Only the user interface's thread prints.
    static const PrintModule* module = nullptr;
    static QString cause;
    if (!module) {
        if (auto entry = reinterpret_cast<PrintModuleEntry>(moduleEntry(kPrintModuleFile, kPrintModuleEntry, &cause)))
            module = entry();
    }
    if (!module && error) *error = cause;
    return module;
}

bool writePdf(const Report& report, const QString& path, QString* error) {
    const PrintModule* module = printModule(error);
    return module && module->writePdf(report, path, error);
}

}  // namespace cal
