/*
 * Finds a module library and returns one of its functions. The folders come from setModuleFolders
 * when it set any, and otherwise from the application's folder and the build-time module folder.
 * Each folder is tried in turn. The error text reports the last failure met, or "not found" when
 * no folder holds the file.
 */
#include "core/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace cal {
namespace {

// A function-local static shared by setModuleFolders and moduleEntry. An empty list selects the
// default folders.
QStringList& chosenFolders() {
    static QStringList folders;
    return folders;
}

}  // namespace

void setModuleFolders(const QStringList& folders) { chosenFolders() = folders; }

void* moduleEntry(const char* file, const char* entry, QString* error) {
    QStringList places = chosenFolders();
    if (places.isEmpty()) {
        // applicationDirPath needs a QCoreApplication, so the executable's folder is added only
        // once one exists.
        if (QCoreApplication::instance()) places << QCoreApplication::applicationDirPath();
#ifdef CALVETRA_MODULE_DIR
        places << QStringLiteral(CALVETRA_MODULE_DIR);
#endif
    }
    QString cause = QStringLiteral("%1 not found").arg(QString::fromLatin1(file));
    for (const QString& place : places) {
        const QString path = QDir(place).filePath(QString::fromLatin1(file));
        if (!QFileInfo(path).isFile()) continue;
        QLibrary library(path);
        // Keeps the library in memory for the rest of the program, so the returned pointer
        // outlives this QLibrary object.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            cause = library.errorString();
            continue;
        }
        // A library that loads but lacks the entry moves the search on to the next folder.
        if (QFunctionPointer function = library.resolve(entry)) return reinterpret_cast<void*>(function);
        cause = QStringLiteral("%1 has no %2").arg(path, QString::fromLatin1(entry));
    }
    if (error) *error = cause;
    return nullptr;
}

}  // namespace cal
