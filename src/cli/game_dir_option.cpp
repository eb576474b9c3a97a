#include "game_dir_option.h"

#include "settings/game_directory_choice.h"
#include "settings/settings_file.h"
#include "settings/settings_messages.h"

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
    const auto saved = settings::savedGameDirectory(QCoreApplication::applicationDirPath(), &error);
    if (!error.isEmpty()) {
        console.err << error << '\n' << Qt::flush;
        return Failure;
    }
    // The default that a first start saves names no game unless the game is there; then the
    // game is looked for, as the editor does.
    const settings::GameDirectoryChoice choice =
        settings::chooseGameDirectory(saved, settings::SavedDirectory::KeptUnlessDefault);
    if (choice.found)
        console.out << settings::messages::gameFound(*choice.directory) << '\n';
    // Not found, the default stays, which the drop refuses naming where it looked.
    if (choice.directory && !choice.directory->isEmpty())
        return *choice.directory;
    return parser.usageError(
        QStringLiteral("no game directory: give one with --game-dir DIR, or save one in the "
                       "editor (Edit > Filepath > Save Filepath)."),
        console);
}

} // namespace tarvex::cli
