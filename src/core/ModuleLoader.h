#pragma once
// The program's modules: libraries of their own beside the executable, each the only part of the
// program that links a large library (the archive library, the print support, the PDF library),
// loaded at their first use so that starting the program loads none of them.
#include <QString>
#include <QStringList>

namespace cal {

// The function `entry` of the module file `file`, loaded once from the executable's folder (or,
// for a program run from its build tree, the build's program folder) and never unloaded: what it
// makes may live as long as the program. nullptr, with the cause in `error`, when the module
// cannot be found or loaded or has no such function.
void* moduleEntry(const char* file, const char* entry, QString* error);

// Where modules are looked for instead of those two folders (a test's folder without them); an
// empty list restores the two.
void setModuleFolders(const QStringList& folders);

}  // namespace cal
