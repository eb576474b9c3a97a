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

std::variant<QString, int> gameDirectory(const CommandParser &parser, Console &console)
{
    if (parser.isSet(gameDirectoryOption()))
        return parser.value(gameDirectoryOption());

    // The settings file the editor reads; the command line only reads it, never creates it.
    QString error;
    // The default that a first start saves names no game unless the game is there; then the
    // game is looked for, as the editor does.
    const auto saved = drop::savedGameDirectory(QCoreApplication::applicationDirPath(), &error);
    if (saved && !saved->isEmpty() &&
        (*saved != drop::DefaultGameDirectory || drop::holdsGame(*saved)))
        return *saved;
    if (!error.isEmpty()) {
        console.err << error << '\n' << Qt::flush;
        return Failure;
    }
    if (auto found = drop::findGameDirectory()) {
        console.out << drop::messages::gameFound(*found) << '\n';
        return *found;
    }
    if (saved && !saved->isEmpty())
        return *saved; // the default, which the drop refuses naming where it looked
    return parser.usageError(
        QStringLiteral("no game directory: give one with --game-dir DIR, or save one in the "
                       "editor (Edit > Filepath > Save Filepath)."),
        console);
}

} // namespace tarvex::cli
