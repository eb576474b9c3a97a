/*
 * Defines the options of the custom drop and hands runDropCommand a callback that turns the parsed
 * arguments into either a drop request or a message saying what is wrong. The callback refers to
 * options that are locals here, so it must not be kept beyond this call.
 */
#include "command_table.h"
#include "writing_command.h"

namespace tarvex::cli {

int runCustom(const QStringList &arguments, Console &console)
{
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Attaches the game script NAME to the object; up to three, in order."),
        QStringLiteral("NAME"));
    const QCommandLineOption append = appendOption(QStringLiteral("the object"));

    CommandParser parser(QStringLiteral("custom"), QStringLiteral("ITEM"),
                         QStringLiteral("The custom drop: one object named by its preset name, "
                                        "with up to three game scripts attached."));
    parser.addArgument(QStringLiteral("ITEM"),
                       QStringLiteral("The preset name of the object to drop."));
    parser.addOption(script);
    parser.addOption(append);
    return runDropCommand(
        parser, arguments, console,
        [&script, &append](const CommandParser &parsed) -> std::variant<AskedDrop, QString> {
            const QStringList positionals = parsed.positionalArguments();
            if (positionals.size() != 1)
                return positionals.isEmpty()
                           ? QStringLiteral("which item? Give its preset name.")
                           : QStringLiteral("one item only; put a name with blanks in quotes");
            drop::CustomRequest custom;
            const QStringList scripts = parsed.values(script);
            // The limit is the size of the request's own list, checked before the copy below,
            // which would otherwise write past its end. The help texts spell out "three" and must
            // follow a change of that size.
            if (scripts.size() > qsizetype(custom.scripts.size()))
                return QStringLiteral("at most %1 scripts, %2 given")
                    .arg(custom.scripts.size())
                    .arg(scripts.size());
            custom.presetName = positionals.constFirst();
            custom.append = parsed.isSet(append);
            // Scripts keep the order of the command line; slots beyond those given stay as the
            // request initialised them.
            for (qsizetype i = 0; i < scripts.size(); ++i)
                custom.scripts[std::size_t(i)] = scripts[i];
            return AskedDrop{custom, {}};
        });
}

} // namespace tarvex::cli
