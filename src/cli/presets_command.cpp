/*
 * Lists the presets of a game directory on standard output, narrowed by kind, by map and by
 * whether the game creates them by name. The arguments are checked first, then the directory is
 * found and its index built, so a mistyped kind is refused before any archive is read. Problems go
 * to standard error, which keeps the listing fit for piping into another program.
 */
#include "command_parser.h"
#include "command_table.h"
#include "game_dir_option.h"

#include "game_data/definition_kinds.h"
#include "game_data/game_index.h"

#include <QDir>

namespace tarvex::cli {

namespace {

// One list serves the help text, the check of --kind and its error message, so the three cannot
// drift apart. The name for unknown kinds comes last, which lets --kind ask for those as well.
QStringList kindNames()
{
    QStringList names;
    for (const game_data::DefinitionKind &kind : game_data::definitionKinds())
        names << QLatin1String(kind.name);
    names << QLatin1String(game_data::UnknownKindName);
    return names;
}

} // namespace

int runPresets(const QStringList &arguments, Console &console)
{
    const QCommandLineOption kindOption(QStringLiteral("kind"),
                                        QStringLiteral("Only the presets of one kind: %1.")
                                            .arg(kindNames().join(QStringLiteral(", "))),
                                        QStringLiteral("KIND"));
    const QCommandLineOption mapOption(
        QStringLiteral("map"),
        QStringLiteral("Also the presets of one map's own database (MAP.ddb), as the game loads "
                       "them on that map (the name of its data/MAP.mix)."),
        QStringLiteral("MAP"));
    const QCommandLineOption allOption(
        QStringLiteral("all"),
        QStringLiteral("Every definition of the databases, not only those Create_Real_Object "
                       "creates; without --map, those of every map too."));
    // Takes its names from the shared option but has its own help text, as this command reads the
    // directory and writes no script. gameDirectory() looks the value up through
    // gameDirectoryOption(), so the names must stay the same as there.
    const QCommandLineOption gameDirOption(
        gameDirectoryOption().names(),
        QStringLiteral("The game directory whose data folder is read. Default: the directory "
                       "saved in the editor."),
        QStringLiteral("DIR"));

    CommandParser parser(
        QStringLiteral("presets"), QString(),
        QStringLiteral("Lists the presets of the game's definition databases (objects.ddb, found "
                       "as the game finds it, and a map's own) that the cinematic's "
                       "Create_Real_Object creates, one a line: name, kind, source, set apart by "
                       "tabs."));
    parser.addOption(kindOption);
    parser.addOption(mapOption);
    parser.addOption(allOption);
    parser.addOption(gameDirOption);
    if (const auto status = parser.parse(arguments, console))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return parser.usageError(QStringLiteral("unexpected argument \"%1\"")
                                     .arg(parser.positionalArguments().constFirst()),
                                 console);
    const QString kind = parser.value(kindOption);
    // isSet() is asked as well because the value is empty when the option is not given, and an
    // empty kind means no filter in the loop below.
    if (parser.isSet(kindOption) && !kindNames().contains(kind, Qt::CaseInsensitive))
        return parser.usageError(QStringLiteral("unknown kind \"%1\"; the kinds are %2.")
                                     .arg(kind, kindNames().join(QStringLiteral(", "))),
                                 console);

    const auto directory = gameDirectory(parser, console);
    if (const int *status = std::get_if<int>(&directory))
        return *status;

    const game_data::GameIndex index = game_data::buildGameIndex(std::get<QString>(directory));
    // A damaged archive is passed over, as the game passes over what it cannot open; say which.
    for (const QString &problem : index.problems)
        console.err << QStringLiteral("Cannot read %1").arg(problem) << '\n';
    // Unreadable archives alone do not end the command: whatever the index did gather is still
    // listed, and only an index without game data is a failure.
    if (!index.hasGameData()) {
        console.err << QStringLiteral("No presets: %1.").arg(index.unavailable) << '\n'
                    << Qt::flush;
        return Failure;
    }

    const bool all = parser.isSet(allOption);
    const QString map = parser.value(mapOption);
    for (const game_data::Preset &preset : index.presets) {
        if (!kind.isEmpty() && preset.kindName().compare(kind, Qt::CaseInsensitive) != 0)
            continue;
        if (all) {
            // With --all and --map, a preset that belongs to a map is passed over when that is
            // another map; one that belongs to no map stays. The map may be given with or without
            // its extension: for a preset of map "Field", both "field" and "Field.mix" match.
            if (!map.isEmpty() && !preset.map.isEmpty() &&
                preset.map.compare(map, Qt::CaseInsensitive) != 0 &&
                (preset.map + QStringLiteral(".mix")).compare(map, Qt::CaseInsensitive) != 0)
                continue;
        } else {
            // Only the preset the game takes for its name on the map, when it creates it.
            if (!index.createdByName(preset, map))
                continue;
        }
        console.out << preset.name << '\t' << preset.kindName() << '\t' << preset.source() << '\n';
    }
    console.err.flush();
    console.out << Qt::flush;
    return Success;
}

} // namespace tarvex::cli
