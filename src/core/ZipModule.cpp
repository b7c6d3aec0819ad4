#include "core/ZipModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

namespace cal {

const ZipModule* zipModule(QString* error) {
    static QMutex lock;
    static const ZipModule* module = nullptr;
    static QString cause;
    const QMutexLocker hold(&lock);
    if (!module) {
        QStringList places;
        if (QCoreApplication::instance()) places << QCoreApplication::applicationDirPath();
#ifdef CALVETRA_MODULE_DIR
        places << QStringLiteral(CALVETRA_MODULE_DIR);
#endif
        cause = QStringLiteral("%1 not found").arg(QString::fromLatin1(kZipModuleFile));
        for (const QString& place : places) {
            const QString path = QDir(place).filePath(QString::fromLatin1(kZipModuleFile));
            if (!QFileInfo(path).isFile()) continue;
            // Loaded once and never unloaded: what it makes may live as long as the program.
            QLibrary library(path);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (!library.load()) {
                cause = library.errorString();
                continue;
            }
            if (auto entry = reinterpret_cast<ZipModuleEntry>(library.resolve(kZipModuleEntry))) module = entry();
            if (module) break;
            cause = QStringLiteral("%1 has no %2").arg(path, QString::fromLatin1(kZipModuleEntry));
        }
    }
    if (!module && error) *error = cause;
    return module;
}

}  // namespace cal
