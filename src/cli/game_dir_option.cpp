#include "game_dir_option.h"

#include "drop/game_search.h"
#include "drop/messages.h"
#include "drop/settings_file.h"

#include <QCoreApplication>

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
    QString error;
    if (auto directory = drop::savedGameDirectory(QCoreApplication::applicationDirPath(), &error);
        directory && !directory->isEmpty())
        return directory;
    if (!error.isEmpty()) {
        console.err << error << '\n' << Qt::flush;
        *status = Failure;
        return std::nullopt;
    }
    if (auto found = drop::findGameDirectory()) {
        console.out << drop::messages::gameFound(*found) << '\n';
        return found;
    }
    *status = parser.usageError(
        QStringLiteral("no game directory: give one with --game-dir DIR, or save one in the "
                       "editor (Edit > Filepath > Save Filepath)."),
        console);
    return std::nullopt;
}

} // namespace tarvex::cli
