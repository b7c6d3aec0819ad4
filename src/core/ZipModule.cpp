/*
 * Loads the zip module once under a lock and keeps it. A failed load stores its cause and is tried
 * again on the next call.
 */
#include "core/ZipModule.h"

#include "core/ModuleLoader.h"

#include <QMutex>

namespace cal {

const ZipModule* zipModule(QString* error) {
    static QMutex lock;
    static const ZipModule* module = nullptr;
    static QString cause;
    const QMutexLocker hold(&lock);
    if (!module) {
        if (auto entry = reinterpret_cast<ZipModuleEntry>(moduleEntry(kZipModuleFile, kZipModuleEntry, &cause)))
            module = entry();
    }
    if (!module && error) *error = cause;
    return module;
}

}  // namespace cal
