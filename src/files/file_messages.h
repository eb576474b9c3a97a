#pragma once

#include <QString>

// The messages of the file layer: a file that cannot be read or written, and a script's lock that
// cannot be taken. Each names the path at fault.
namespace tarvex::files::messages {

// A path as the system shows it.
QString shown(const QString &path);

// "Cannot read FILE: reason", for a caller to end as its sentence needs.
QString cannotRead(const QString &path, const QString &reason);
// "Cannot write FILE: reason; nothing was written."
QString cannotWrite(const QString &path, const QString &reason);

// The lock of the file at path that another drop holds, or one left behind that cannot be taken
// over (problem: what is wrong with it, after "its lock file X ", such as "is a folder").
QString lockBusy(const QString &path, const QString &lockPath);
QString lockLeftBehind(const QString &path, const QString &lockPath, const QString &problem);
// A wait for the lock that the user ended.
QString waitCancelled(const QString &path);

} // namespace tarvex::files::messages
