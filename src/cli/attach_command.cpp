#include "command_parser.h"
#include "command_table.h"
#include "game_dir_option.h"
#include "outcome_output.h"

#include "drop/drop_request.h"

namespace tarvex::cli {

int runAttach(const QStringList &arguments, Console &console)
{
    const QCommandLineOption bone(
        QStringLiteral("bone"),
        QStringLiteral("The bone of MAIN that ATTACHED is welded to (default muzzlea0)."),
        QStringLiteral("BONE"), QStringLiteral("muzzlea0"));

    CommandParser parser(QStringLiteral("attach"), QStringLiteral("MAIN ATTACHED"),
                         QStringLiteral("The vehicle attach drop: two objects, the second welded "
                                        "to a bone of the first."));
    parser.addArgument(QStringLiteral("MAIN"),
                       QStringLiteral("The preset name of the main object."));
    parser.addArgument(QStringLiteral("ATTACHED"),
                       QStringLiteral("The preset name of the attached object."));
    parser.addOption(bone);
    parser.addOption(gameDirectoryOption());
    if (const auto status = parser.parse(arguments, console))
        return *status;

    const QStringList positionals = parser.positionalArguments();
    if (positionals.size() != 2)
        return parser.usageError(QStringLiteral("give two preset names, the main item and the "
                                                "attached item"),
                                 console);

    int status = Success;
    const auto directory = gameDirectory(parser, console, &status);
    if (!directory)
        return status;
    drop::DropRequest request;
    request.kind = drop::DropKind::VehicleAttach;
    request.gameDirectory = *directory;
    request.mainItem = positionals[0];
    request.attachedItem = positionals[1];
    request.bone = parser.value(bone);

    return reportOutcome(parser, console, drop::runDrop(request));
}

} // namespace tarvex::cli
