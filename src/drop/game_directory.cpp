#include "game_directory.h"

#include "messages.h"

#include <QDir>

namespace tarvex::drop {

std::optional<QChar> controlCharacter(QStringView directory)
{
    for (const QChar c : directory) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return c;
    }
    return std::nullopt;
}

QString scriptPath(const QString &gameDirectory, QString *errorString)
{
    // An empty directory would be the root folder's "/data".
    QString fault;
    if (gameDirectory.isEmpty())
        fault = messages::emptyGameDirectory();
    else if (const auto bad = controlCharacter(gameDirectory))
        fault = messages::controlCharacterInDirectory(*bad);
    if (errorString)
        *errorString = fault;
    QString directory = gameDirectory;
#ifndef Q_OS_WIN
    // The README's own example, "~/.wine/...", is typed as a shell would take it.
    if (directory.startsWith(QLatin1String("~/")))
        directory = QDir::homePath() + directory.mid(1);
#endif
    return directory + QStringLiteral("/data/cnc_c130drop.txt");
}

} // namespace tarvex::drop
