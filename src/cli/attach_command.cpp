/*
 * Turns the command line of the attach command into a request for a two-object drop. runAttach
 * describes the arguments and options to a parser, then hands the parser to runDropCommand with a
 * callback that builds the request from the parsed values. The callback returns either the request
 * or a message saying what is wrong with the input.
 */
#include "command_table.h"
#include "writing_command.h"

namespace tarvex::cli {

int runAttach(const QStringList &arguments, Console &console)
{
    const QCommandLineOption bone(
        QStringLiteral("bone"),
        QStringLiteral("The bone of MAIN that ATTACHED is welded to (default %1).")
            .arg(drop::defaultBone()),
        QStringLiteral("BONE"));
    const QCommandLineOption append = appendOption(QStringLiteral("the two objects"));

    CommandParser parser(QStringLiteral("attach"), QStringLiteral("MAIN ATTACHED"),
                         QStringLiteral("The vehicle attach drop: two objects, the second welded "
                                        "to a bone of the first."));
    parser.addArgument(QStringLiteral("MAIN"),
                       QStringLiteral("The preset name of the main object."));
    parser.addArgument(QStringLiteral("ATTACHED"),
                       QStringLiteral("The preset name of the attached object."));
    parser.addOption(bone);
    parser.addOption(append);
    // The callback holds references to bone and append, which are locals here, so it must not be
    // kept beyond this call.
    return runDropCommand(
        parser, arguments, console,
        [&bone, &append](const CommandParser &parsed) -> std::variant<AskedDrop, QString> {
            const QStringList positionals = parsed.positionalArguments();
            if (positionals.size() != 2)
                return QStringLiteral("give two preset names, the main item and the attached "
                                      "item");
            drop::VehicleAttachRequest attach;
            attach.mainItem = positionals[0];
            attach.attachedItem = positionals[1];
            attach.append = parsed.isSet(append);
            // Without the option, the request keeps the bone it was constructed with.
            if (parsed.isSet(bone))
                attach.bone = parsed.value(bone);
            return AskedDrop{attach, {}};
        });
}

} // namespace tarvex::cli
