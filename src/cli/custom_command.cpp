#include "command_parser.h"
#include "command_table.h"
#include "game_dir_option.h"
#include "outcome_output.h"

#include "drop/drop_request.h"

namespace tarvex::cli {

int runCustom(const QStringList &arguments, Console &console)
{
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Attaches the game script NAME to the object; up to three, in order."),
        QStringLiteral("NAME"));

    CommandParser parser(QStringLiteral("custom"), QStringLiteral("ITEM"),
                         QStringLiteral("The custom drop: one object named by its preset name, "
                                        "with up to three game scripts attached."));
    parser.addArgument(QStringLiteral("ITEM"),
                       QStringLiteral("The preset name of the object to drop."));
    parser.addOption(script);
    parser.addOption(gameDirectoryOption());
    if (const auto status = parser.parse(arguments, console))
        return *status;

    const QStringList positionals = parser.positionalArguments();
    if (positionals.size() != 1)
        return parser.usageError(positionals.isEmpty()
                                     ? QStringLiteral("which item? Give its preset name.")
                                     : QStringLiteral("one item only; put a name with blanks "
                                                      "in quotes"),
                                 console);
    drop::DropRequest request;
    request.kind = drop::DropKind::Custom;
    const QStringList scripts = parser.values(script);
    if (scripts.size() > qsizetype(request.customScripts.size()))
        return parser.usageError(QStringLiteral("at most %1 scripts, %2 given")
                                     .arg(request.customScripts.size())
                                     .arg(scripts.size()),
                                 console);

    int status = Success;
    const auto directory = gameDirectory(parser, console, &status);
    if (!directory)
        return status;
    request.gameDirectory = *directory;
    request.presetName = positionals.constFirst();
    for (qsizetype i = 0; i < scripts.size(); ++i)
        request.customScripts[std::size_t(i)] = scripts[i];

    return reportOutcome(parser, console, drop::runDrop(request));
}

} // namespace tarvex::cli
