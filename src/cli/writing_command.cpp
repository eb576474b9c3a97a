/*
 * Takes a command that writes a drop from its arguments to its exit status. The command adds its
 * own options to the parser beforehand, since parsing happens here, and its askedDrop callback
 * then turns the parsed arguments into a drop. A step that fails returns its status at once, so
 * runDrop() is reached only with a drop and a directory in hand.
 */
#include "writing_command.h"

#include "game_dir_option.h"
#include "outcome_output.h"

#include "game_data/game_index.h"

namespace tarvex::cli {

int runDropCommand(CommandParser &parser, const QStringList &arguments, Console &console,
                   const DropArguments &askedDrop)
{
    parser.addOption(gameDirectoryOption());
    const QCommandLineOption strict(
        QStringLiteral("strict"),
        QStringLiteral("Refuses the drop (exit status 1, nothing written) when the game in the "
                       "game directory lacks a preset or model it names; without it, such a name "
                       "is said and written all the same."));
    parser.addOption(strict);
    if (const auto status = parser.parse(arguments, console))
        return *status;
    // Asked before the directory is looked for, so that a fault in the command's own arguments is
    // the one reported when both are wrong.
    auto asked = askedDrop(parser);
    if (const QString *fault = std::get_if<QString>(&asked))
        return parser.usageError(*fault, console);
    const auto directory = gameDirectory(parser, console);
    if (const int *status = std::get_if<int>(&directory))
        return *status;

    const AskedDrop &wanted = std::get<AskedDrop>(asked);
    // The names are checked against the game's archives when it has any.
    game_data::GameIndexCache names;
    // The request only points to the name cache, which therefore has to live until runDrop()
    // returns.
    const drop::DropRequest request{.gameDirectory = std::get<QString>(directory),
                                    .drop = wanted.drop,
                                    .nameIndex = &names,
                                    .strict = parser.isSet(strict)};
    return reportOutcome(parser, console, drop::runDrop(request), wanted.notes);
}

QCommandLineOption appendOption(const QString &what)
{
    return QCommandLineOption(
        QStringLiteral("append"),
        QStringLiteral("Adds %1 after the last frame of the script instead of replacing it.")
            .arg(what));
}

} // namespace tarvex::cli
