#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace tarvex::cli {

// Runs the command that the program's arguments name (arguments[0] is the program itself) and
// returns the exit status. Needs a QCoreApplication and nothing of the GUI. systemArguments, when
// given, are the same arguments as the system's bytes: an argument whose bytes no text holds (a
// file name that is not valid in the system's encoding) is refused, as it would name another file.
// When standard output cannot be written (a full disk, a closed output), says so on standard
// error, and that a script was written all the same when one was, and fails.
int runCommandLine(const QStringList &arguments, const QList<QByteArray> &systemArguments = {});

} // namespace tarvex::cli
