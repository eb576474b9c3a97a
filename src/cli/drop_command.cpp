#include "command_parser.h"
#include "command_table.h"
#include "game_dir_option.h"
#include "item_lookup.h"
#include "outcome_output.h"

#include "drop/drop_state.h"
#include "drop/plane_types.h"
#include "drop/standard_drop.h"

namespace tarvex::cli {

namespace {

// "Normal Cargo Plane (default), Large Cargo Plane, ..."
QString planeTypeList()
{
    QStringList names = drop::planeTypeNames();
    for (QString &name : names)
        if (name == drop::defaultPlaneType())
            name += QStringLiteral(" (default)");
    return names.join(QStringLiteral(", "));
}

} // namespace

int runDrop(const QStringList &arguments, Console &console)
{
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral("How many to drop, 1 to %1 (default %2); not for single-drop items.")
            .arg(drop::DropState::MaxDrops)
            .arg(drop::DefaultCountText),
        QStringLiteral("N"));
    const QCommandLineOption append(
        QStringLiteral("append"),
        QStringLiteral("Adds the drops after the last frame of the script instead of replacing "
                       "it."));
    const QCommandLineOption plane(
        QStringLiteral("plane"),
        QStringLiteral("The cargo plane type: %1, or a model name. Not with --append.")
            .arg(planeTypeList()),
        QStringLiteral("TYPE"));
    const QCommandLineOption disableAnticlip(
        QStringLiteral("disable-anticlip"),
        QStringLiteral("Drops two frames closer, at most one frame apart. Not with --append."));
    const QCommandLineOption clearingRun(
        QStringLiteral("clearing-run"),
        QStringLiteral("Keeps the bought vehicle on the plane. Needs --disable-anticlip; not with "
                       "--append."));
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Attaches the game script NAME to every dropped object."),
        QStringLiteral("NAME"));

    CommandParser parser(QStringLiteral("drop"), QStringLiteral("ITEM"),
                         QStringLiteral("The standard drop of the item pages: writes the drop "
                                        "script for ITEM."));
    parser.addArgument(QStringLiteral("ITEM"),
                       QStringLiteral("A caption as the pages show it (\"GDI Humm-Vee\", any "
                                      "case) or a preset name (CnC_GDI_Humm-Vee); see \"tarvex "
                                      "items\"."));
    for (const auto &option :
         {count, append, plane, disableAnticlip, clearingRun, script, gameDirectoryOption()})
        parser.addOption(option);
    if (const auto status = parser.parse(arguments, console))
        return *status;

    const QString name = parser.positionalArguments().join(u' ');
    if (name.isEmpty())
        return parser.usageError(QStringLiteral("which item? Give a caption or a preset name."),
                                 console);
    const drop::CatalogueItem *item = findItem(name);
    if (!item) {
        QString message = QStringLiteral("unknown item \"%1\"").arg(name);
        if (const QStringList closest = closestCaptions(name); !closest.isEmpty())
            message +=
                QStringLiteral("; closest: \"%1\"").arg(closest.join(QStringLiteral("\", \"")));
        return parser.usageError(message, console);
    }

    // The rules of the window's drop options.
    const QString caption = QString::fromLatin1(item->caption);
    if (parser.isSet(clearingRun) && !parser.isSet(disableAnticlip))
        return parser.usageError(QStringLiteral("--clearing-run needs --disable-anticlip"),
                                 console);
    if (parser.isSet(append)) {
        for (const auto &option : {plane, disableAnticlip, clearingRun}) {
            if (parser.isSet(option))
                return parser.usageError(
                    QStringLiteral("--%1 applies only when the script is replaced, not with "
                                   "--append")
                        .arg(option.names().constFirst()),
                    console);
        }
    }
    if (item->isSingleDrop()) {
        if (parser.isSet(count))
            return parser.usageError(
                QStringLiteral("\"%1\" is a single-drop item: it drops once, without --count")
                    .arg(caption),
                console);
        if (parser.isSet(append) && parser.isSet(script))
            return parser.usageError(
                QStringLiteral("\"%1\" is a single-drop item: appended, it takes no --script")
                    .arg(caption),
                console);
    }

    int status = Success;
    const auto directory = gameDirectory(parser, console, &status);
    if (!directory)
        return status;

    // Each run starts as a click on the item leaves the window: its single-drop flag set, and the
    // item the only one selected, so that the drop takes its preset name and its own spacing.
    drop::DropState state;
    state.singleDropFlag = item->singleDropFlag();

    drop::StandardDropInput input;
    input.gameDirectory = *directory;
    input.qualifyingOptions = {item->option};
    input.append = parser.isSet(append);
    if (parser.isSet(plane))
        input.planeType = parser.value(plane);
    input.clearingRun = parser.isSet(clearingRun);
    input.disableAnticlip = parser.isSet(disableAnticlip);
    if (parser.isSet(count))
        input.countText = parser.value(count);
    input.attachScript = parser.isSet(script);
    input.scriptName = parser.value(script);

    // What the window's plane warning then shows.
    QStringList notes;
    if (!input.append) {
        if (const auto warning = drop::watcherPlaneWarning(input.planeType);
            warning && !warning->isEmpty())
            notes << *warning;
    }
    return reportOutcome(console, drop::runStandardDrop(input, state), notes);
}

} // namespace tarvex::cli
