/*
 * Turns the arguments of the standard drop into a request, through a callback given to
 * runDropCommand. The callback looks the item up, copies the options that were given and adds a
 * warning about the plane type as a note. A name that matches no item yields a message instead of
 * a request. The options are locals captured by reference, so the callback is valid only while
 * runDrop runs.
 */
#include "command_table.h"
#include "item_lookup.h"
#include "writing_command.h"

#include "drop/plane_types.h"

namespace tarvex::cli {

namespace {

// "Normal Cargo Plane (default), Large Cargo Plane, ..."
QString planeTypeList()
{
    QStringList names = drop::planeTypeNames();
    // The loop changes the local list of names, so the mark shows up in the help text and is no
    // part of a type's name.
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
            .arg(drop::MaxDrops)
            .arg(drop::DefaultCountText),
        QStringLiteral("N"));
    const QCommandLineOption append = appendOption(QStringLiteral("the drops"));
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
    // The braces copy the options into a list. The originals still serve for the lookups below,
    // since the parser finds an option by its names.
    for (const auto &option : {count, append, plane, disableAnticlip, clearingRun, script})
        parser.addOption(option);
    return runDropCommand(
        parser, arguments, console,
        [&](const CommandParser &parsed) -> std::variant<AskedDrop, QString> {
            // Several positionals make one name, so the quotes may be left out: GDI and Humm-Vee
            // become "GDI Humm-Vee".
            const QString name = parsed.positionalArguments().join(u' ');
            if (name.isEmpty())
                return QStringLiteral("which item? Give a caption or a preset name.");
            const drop::CatalogueItem *item = findItem(name);
            if (!item) {
                QString message = QStringLiteral("unknown item \"%1\"").arg(name);
                // The join supplies the inner quotes, the format the outer ones: A and B come out
                // as "A", "B".
                if (const QStringList closest = closestCaptions(name); !closest.isEmpty())
                    message += QStringLiteral("; closest: \"%1\"")
                                   .arg(closest.join(QStringLiteral("\", \"")));
                return message;
            }

            drop::StandardRequest standard;
            standard.item = item;
            standard.page = item->page;
            standard.append = parsed.isSet(append);
            // Values are copied only when their option was given, so that otherwise the request's
            // own defaults stand. The text of --count goes on without being parsed here.
            if (parsed.isSet(count))
                standard.countText = parsed.value(count);
            if (parsed.isSet(plane))
                standard.planeType = parsed.value(plane);
            standard.disableAnticlip = parsed.isSet(disableAnticlip);
            standard.clearingRun = parsed.isSet(clearingRun);
            if (parsed.isSet(script))
                standard.attachScript = parsed.value(script);

            // What the plane of the type does wrong, said as the window says it.
            QStringList notes;
            // With --append the plane type does not apply, so no warning is looked up. Otherwise
            // the default type stands in for a missing --plane, and an absent or empty warning
            // adds no note.
            if (!standard.append) {
                if (const auto warning =
                        drop::planeWarning(standard.planeType.value_or(drop::defaultPlaneType()));
                    warning && !warning->isEmpty())
                    notes << *warning;
            }
            return AskedDrop{standard, notes};
        });
}

} // namespace tarvex::cli
