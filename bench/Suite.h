#pragma once
#include <QString>
#include <QStringList>

namespace cal {
struct RecordLayout;
}

// The layout of the records `generate <archive>` writes; null for a name it does not know.
const cal::RecordLayout* generatedLayout(const QString& archive);

// The suite, its child processes and the SQLite peer; -1 for a command that is not theirs.
int runSuiteCommand(const QString& command, const QStringList& args, int times);
