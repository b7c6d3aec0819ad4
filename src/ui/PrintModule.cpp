/*
 * Loads the print library on demand and hands out its table of functions. printModuleOrSay adds
 * the user's error message to printModule, and writePdf forwards to the module's writer.
 */
#include "ui/PrintModule.h"

#include "core/ModuleLoader.h"
#include "ui/Services.h"

namespace cal {

const PrintModule* printModule(QString* error) {
    // Only the user interface's thread prints.
    static const PrintModule* module = nullptr;
    // A failed load leaves the pointer null, so every later call tries to load the library again.
    if (!module) {
        if (auto entry = reinterpret_cast<PrintModuleEntry>(moduleEntry(kPrintModuleFile, kPrintModuleEntry, error)))
            module = entry();
    }
    return module;
}

const PrintModule* printModuleOrSay() {
    QString cause;
    const PrintModule* module = printModule(&cause);
    if (!module) {
        qWarning("print module: %s", qPrintable(cause));
        error(QString::fromUtf8("Attenzione: la stampa non è disponibile.\n\n"
                                "Il modulo di stampa (%1) manca nella cartella del programma o non si può caricare.")
                  .arg(QString::fromLatin1(kPrintModuleFile)));
    }
    return module;
}

bool writePdf(const Report& report, const QString& path, QString* error) {
    const PrintModule* module = printModule(error);
    return module && module->writePdf(report, path, error);
}

}  // namespace cal
