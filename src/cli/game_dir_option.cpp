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

namespace {

// The default game directory: the one saved, else the one found.
struct DefaultDirectory
{
    QString directory;  // empty when none
    bool found = false; // looked for and found, not saved
    QString error;      // the settings file cannot be read
};

DefaultDirectory defaultGameDirectory()
{
    // The settings file the editor reads; the command line only reads it, never creates it.
    QString error;
    const auto saved = settings::savedGameDirectory(QCoreApplication::applicationDirPath(), &error);
    if (!error.isEmpty())
        return {{}, false, error};
    // The default that a first start saves names no game unless the game is there; then the
    // game is looked for, as the editor does. Not found, the default stays, which the drop
    // refuses naming where it looked.
    const settings::GameDirectoryChoice choice =
        settings::chooseGameDirectory(saved, settings::SavedDirectory::KeptUnlessDefault);
    return {choice.directory.value_or(QString()), choice.found, {}};
}

} // namespace

QString gameDirectoryIfAny(const CommandParser &parser, QString *why)
{
    if (parser.isSet(gameDirectoryOption()))
        return parser.value(gameDirectoryOption());
    const DefaultDirectory found = defaultGameDirectory();
    if (!found.error.isEmpty())
        *why = found.error;
    else if (found.directory.isEmpty())
        *why = QStringLiteral("no game directory was given (--game-dir DIR), saved or found");
    return found.directory;
}

std::variant<QString, int> gameDirectory(const CommandParser &parser, Console &console)
{
    if (parser.isSet(gameDirectoryOption()))
        return parser.value(gameDirectoryOption());

    const DefaultDirectory found = defaultGameDirectory();
    if (!found.error.isEmpty()) {
        console.err << found.error << '\n' << Qt::flush;
        return Failure;
    }
    if (found.found)
        console.out << settings::messages::gameFound(found.directory) << '\n';
    if (!found.directory.isEmpty())
        return found.directory;
    return parser.usageError(
        QStringLiteral("no game directory: give one with --game-dir DIR, or save one in the "
                       "editor (Edit > Filepath > Save Filepath)."),
        console);
}

} // namespace tarvex::cli
