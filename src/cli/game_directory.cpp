/*
 * Supplies the --game-dir option and works out the directory a command uses: the option's value
 * wins, else the one saved in the settings file in the program's own folder. The parser must hold
 * the option and have parsed before gameDirectory() is called. When that returns nothing, the
 * message has been said and *status holds the exit status.
 */
#include "game_directory.h"

#include "main_window/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvex::cli {

QCommandLineOption gameDirectoryOption()
{
    return QCommandLineOption(QStringLiteral("game-dir"),
                              QStringLiteral("The game directory; the script is written to "
                                             "DIR/data/cnc_c130drop.txt. Default: the directory "
                                             "saved in the editor."),
                              QStringLiteral("DIR"));
}

std::optional<QString> gameDirectory(const CommandParser &parser, Console &console, int *status)
{
    if (parser.isSet(gameDirectoryOption()))
        return parser.value(gameDirectoryOption());

    // The settings file the editor reads; the command line only reads it, never creates it.
    const ui::SettingsFile settings(QCoreApplication::applicationDirPath());
    const QString path = settings.path();
    // A settings file that is not there is no failure: it ends in the usage error below, as does
    // one that saves no directory or an empty one. Only a file that exists but cannot be opened
    // gives Failure.
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            console.err << "Cannot read the settings file " << QDir::toNativeSeparators(path)
                        << ": " << file.errorString() << '\n'
                        << Qt::flush;
            *status = Failure;
            return std::nullopt;
        }
        if (auto directory = ui::SettingsFile::parse(file.readAll());
            directory && !directory->isEmpty())
            return directory;
    }
    *status = parser.usageError(
        QStringLiteral("no game directory: give one with --game-dir DIR, or save one in the "
                       "editor (Edit > Filepath > Save Filepath)."),
        console);
    return std::nullopt;
}

} // namespace tarvex::cli
