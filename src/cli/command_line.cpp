#include "command_line.h"

#include "commands.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>

namespace tarvex::cli {

namespace {

const std::array<Command, 5> Commands{{
    {"items", "Lists the items of the item pages.", runItems},
    {"drop", "The standard drop of an item page.", runDrop},
    {"custom", "The custom drop: any object, with up to three scripts.", runCustom},
    {"attach", "The vehicle attach drop: one object welded to a bone of another.", runAttach},
    {"check", "Reads cinematic scripts as the game does and says what it will do.", runCheck},
}};

const QString UsageLine = QStringLiteral("Usage: tarvex [COMMAND [options] [arguments]]");

QString programHelp()
{
    QString text =
        UsageLine + QStringLiteral("\nWithout a command, opens the editor.\n\nCommands:\n");
    for (const Command &command : Commands)
        text += QStringLiteral("  %1%2\n")
                    .arg(QLatin1String(command.name), -8)
                    .arg(QLatin1String(command.summary));
    text += QStringLiteral("\nOptions:\n"
                           "  -h, --help     Shows this help; \"tarvex COMMAND --help\" shows the "
                           "options of a command.\n"
                           "  -v, --version  Shows the version.\n");
    return text;
}

} // namespace

std::span<const Command> commands()
{
    return Commands;
}

int runCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    Console console{out, err};

    const QString first = arguments.value(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        out << programHelp() << Qt::flush;
        return Success;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        out << "tarvex " << QCoreApplication::applicationVersion() << '\n' << Qt::flush;
        return Success;
    }
    for (const Command &command : Commands) {
        if (first == QLatin1String(command.name))
            return command.run(arguments.mid(2), console);
    }
    err << "tarvex: unknown command \"" << first << "\"\n"
        << UsageLine << "\nRun \"tarvex --help\" for the commands.\n"
        << Qt::flush;
    return UsageError;
}

} // namespace tarvex::cli
