#pragma once

#include <QStringList>

namespace tarvex::cli {

// Runs the command that the program's arguments name (arguments[0] is the program itself) and
// returns the exit status. Needs a QCoreApplication and nothing of the GUI.
int runCommandLine(const QStringList &arguments);

} // namespace tarvex::cli
