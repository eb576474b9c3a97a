/*
 * Builds the message texts of the file layer, passing paths through shown() and filling several
 * placeholders in one arg() call, so that a "%2" inside a path is left as it is.
 */
#include "file_messages.h"

#include <QDir>

namespace tarvex::files::messages {

QString shown(const QString &path)
{
    // On Windows "C:/a/b" becomes "C:\a\b"; on Unix the path stays unchanged.
    return QDir::toNativeSeparators(path);
}

QString cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot read %1: %2").arg(shown(path), reason);
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write %1: %2; nothing was written.").arg(shown(path), reason);
}

QString lockBusy(const QString &path, const QString &lockPath)
{
    return QStringLiteral("Cannot write %1: another drop is still writing it (its lock is %2); "
                          "nothing was written. Try again once it is done.")
        .arg(shown(path), shown(lockPath));
}

QString lockLeftBehind(const QString &path, const QString &lockPath, const QString &problem)
{
    // The problem must come without a full stop, since "; nothing was written" follows it
    // directly.
    return QStringLiteral("Cannot write %1: its lock file %2 %3; nothing was written. When no "
                          "drop is running, delete the lock file and try again.")
        .arg(shown(path), shown(lockPath), problem);
}

QString waitCancelled(const QString &path)
{
    return QStringLiteral("Stopped waiting for another drop to finish with %1; nothing was "
                          "written.")
        .arg(shown(path));
}

} // namespace tarvex::files::messages
