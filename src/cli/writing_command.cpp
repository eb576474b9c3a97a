#include "writing_command.h"

#include "game_dir_option.h"
#include "outcome_output.h"

namespace tarvex::cli {

int runDropCommand(CommandParser &parser, const QStringList &arguments, Console &console,
                   const DropArguments &askedDrop)
{
    parser.addOption(gameDirectoryOption());
    if (const auto status = parser.parse(arguments, console))
        return *status;
    auto asked = askedDrop(parser);
    if (const QString *fault = std::get_if<QString>(&asked))
        return parser.usageError(*fault, console);
    const auto directory = gameDirectory(parser, console);
    if (const int *status = std::get_if<int>(&directory))
        return *status;

    const AskedDrop &wanted = std::get<AskedDrop>(asked);
    const drop::DropRequest request{.gameDirectory = std::get<QString>(directory),
                                    .drop = wanted.drop};
    return reportOutcome(parser, console, drop::runDrop(request), wanted.notes);
}

} // namespace tarvex::cli
