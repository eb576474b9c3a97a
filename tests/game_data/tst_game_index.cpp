// The index of a game folder: where the game finds its databases and models (the search order,
// names in any letter case), which names Create_Real_Object can create, what Create_Object finds
// for a model, and the index kept until the archives change.
#include "game_data/game_index.h"

#include "game_folder_fixture.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvex::game_data;
using namespace tarvex::test;

// Writes small game folders to temporary directories, builds an index of each and compares its
// lookups with expected rows. The preset, model and near-name tests share one folder and one
// index, filled in initTestCase and only read afterwards, so they do not depend on each other's
// order. The search-order, no-data and cache tests make a fresh folder for every row, because
// there the set of files is what varies. Each _data method supplies the rows for the method of the
// same name. The metatype declaration lets an Answer be stored in such a row and fetched again.
Q_DECLARE_METATYPE(tarvex::game_data::PresetLookup::Answer)

namespace {

using Answer = PresetLookup::Answer;

// A game folder with objects.ddb in Always.dat and two maps with databases of their own.
bool writeGame(const QString &game)
{
    // These presets belong to the game as a whole and can be looked up without a map. Besides
    // vehicles there is an entry of several other kinds, so that a name can exist and still be
    // refused. Generic_Cinematic is here for the hasGenericCinematic check.
    const QByteArray objects = writeDefinitionDatabase({
        {VehicleChunk, 82080001, "CnC_GDI_Humm-Vee", 8, "M00_Damage_Modifier_DME", "0.5"},
        {VehicleChunk, 82080005, "Clash_Low_Vehicle", 8, {}, {}},
        {BuildingChunk, 491530001, "mp_GDI_Barracks", 5, {}, {}},
        {ScriptZoneChunk, 81980002, "Script_Zone_All", 6, {}, {}},
        {DecorationPhysicsChunk, 368640001, "Decoration_Phys", 4, {}, {}},
        {SoundChunk, 204800001, "Sound_Cargo_Plane", 0, {}, {}},
        {TwiddlerChunk, 573440001, "Random_GDI_Vehicle", 0, {}, {}},
        {0x0004012C, 82090001, "Generic_Cinematic", 7, {}, {}},
    });
    // Two names clash with objects.ddb, one in each direction. The building's 1000000002 is above
    // 82080001, so CnC_GDI_Humm-Vee stays the vehicle; 5 is below 82080005, so clash_low_vehicle
    // comes from this map.
    const QByteArray field = writeDefinitionDatabase({
        {VehicleChunk, 1000000001, "Field_Tank", 8, {}, {}},
        // Lower IDs than objects.ddb's presets of the same names win on this map.
        {BuildingChunk, 1000000002, "CnC_GDI_Humm-Vee", 5, {}, {}},
        {VehicleChunk, 5, "clash_low_vehicle", 8, {}, {}},
    });
    // ID 1000000001 is Field_Tank on the other map and Islands_Boat here, so an ID alone does not
    // identify a level preset across maps. Field_Tank is on both maps, which
    // onlyOnMapsNamesEveryMap needs.
    const QByteArray islands = writeDefinitionDatabase({
        {VehicleChunk, 1000000001, "Islands_Boat", 8, {}, {}},
        {VehicleChunk, 1000000002, "Field_Tank", 8, {}, {}},
    });
    // Letter case is mixed on purpose, both in file names and in archive entries. The models hold
    // only a few filler bytes, yet initTestCase expects no problems, so a model counts as present
    // by its name and not by its contents. Root_Model.w3d lies outside data to test the search in
    // the game folder itself.
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("data/Always.dat"), writeMix({{"v_nod_cargop.w3d", "model"},
                                                      {"objects.ddb", objects},
                                                      {"CONTAINER.W3D", "model"},
                                                      {"always.ini", "settings"}})},
        {QStringLiteral("data/C&C_Field.mix"),
         writeMix({{"C&C_Field.ddb", field}, {"C&C_Field.lsd", "level"}})},
        {QStringLiteral("data/C&C_Islands.mix"),
         writeMix({{"c&c_islands.ddb", islands}, {"v_islands_boat.w3d", "m"}})},
        {QStringLiteral("data/Loose_Model.W3D"), "model"},
        {QStringLiteral("Root_Model.w3d"), "model"},
    };
    // Stops at the first file that cannot be written; initTestCase checks the result, so no test
    // runs on a half-written folder.
    for (const auto &[path, bytes] : files) {
        if (!writeGameFile(game, path, bytes))
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs initTestCase before the other private slots. Expected values throughout the class
// are tied to the files of writeGame: a preset or model added there can change the near-name
// results and the full list of models.
class TestGameIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_game;
    // Empty until initTestCase fills it, and not changed after that.
    GameIndex m_index;

private slots:
    // A failed check here makes Qt Test skip the remaining test functions, so they never see an
    // empty index.
    void initTestCase()
    {
        QVERIFY(m_game.isValid());
        QVERIFY(writeGame(m_game.path()));
        m_index = buildGameIndex(m_game.path());
        QVERIFY2(m_index.hasGameData(), qPrintable(m_index.unavailable));
        // Checked apart from hasGameData, because an index can be usable and still have recorded
        // problems.
        QVERIFY2(m_index.problems.isEmpty(), qPrintable(m_index.problems.join(u'\n')));
    }

    // An empty map means that none is chosen. Creatable, WrongKind and OnlyOnMaps all come with a
    // preset; only Unknown has an empty last column.
    void creatable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("map");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("found"); // the preset the game takes: "ID kind source"

        // The source reads as the archive's path within the game folder, a colon and the entry's
        // name, in the spelling they were written with. That is why the Islands rows expect
        // c&c_islands.ddb in lower case.
        const QString objects = QStringLiteral("data/Always.dat: objects.ddb");
        const QString field = QStringLiteral("data/C&C_Field.mix: C&C_Field.ddb");
        // clang-format off
        QTest::newRow("vehicle")                << "CnC_GDI_Humm-Vee"   << "" << Answer::Creatable << "82080001 vehicle " + objects;
        QTest::newRow("vehicle, lower case")    << "cnc_gdi_humm-vee"   << "" << Answer::Creatable << "82080001 vehicle " + objects;
        QTest::newRow("vehicle, upper case")    << "CNC_GDI_HUMM-VEE"   << "" << Answer::Creatable << "82080001 vehicle " + objects;
        // A twiddler is no vehicle but can be created as well, so the answer may not depend on the
        // vehicle kind alone.
        QTest::newRow("twiddler")               << "Random_GDI_Vehicle" << "" << Answer::Creatable << "573440001 twiddler " + objects;
        // For a preset of the wrong kind the lookup still hands back what it found, so a caller
        // can say what the name really is.
        QTest::newRow("building")               << "mp_GDI_Barracks"    << "" << Answer::WrongKind << "491530001 building " + objects;
        QTest::newRow("script zone")            << "Script_Zone_All"    << "" << Answer::WrongKind << "81980002 script-zone " + objects;
        QTest::newRow("physics")                << "Decoration_Phys"    << "" << Answer::WrongKind << "368640001 decoration-physics " + objects;
        QTest::newRow("sound")                  << "Sound_Cargo_Plane"  << "" << Answer::WrongKind << "204800001 sound " + objects;
        // Names match as a whole apart from letter case: a prefix finds nothing, and in the next
        // two rows spaces at either end are not trimmed away.
        QTest::newRow("prefix of a name")       << "CnC_GDI_Humm"       << "" << Answer::Unknown   << "";
        QTest::newRow("leading space")          << " CnC_GDI_Humm-Vee"  << "" << Answer::Unknown   << "";
        QTest::newRow("trailing space")         << "CnC_GDI_Humm-Vee "  << "" << Answer::Unknown   << "";
        QTest::newRow("not in the game")        << "CnC_GDI_Humvee"     << "" << Answer::Unknown   << "";
        QTest::newRow("level preset, its map")  << "Field_Tank"         << "C&C_Field"     << Answer::Creatable  << "1000000001 vehicle " + field;
        // The map may be given as its archive's file name, with .mix and in any letter case.
        QTest::newRow("level preset, map file") << "field_tank"         << "c&c_field.mix" << Answer::Creatable  << "1000000001 vehicle " + field;
        // The preset is reported although it cannot be created here, together with the map
        // database that holds it. Choosing a different map, as in the next row, gives the same
        // result as choosing none.
        QTest::newRow("level preset, no map")   << "Islands_Boat"       << ""              << Answer::OnlyOnMaps << "1000000001 vehicle data/C&C_Islands.mix: c&c_islands.ddb";
        QTest::newRow("level preset, other map") << "Islands_Boat"      << "C&C_Field"     << Answer::OnlyOnMaps << "1000000001 vehicle data/C&C_Islands.mix: c&c_islands.ddb";
        // If the map's building won, the answer would be WrongKind; ID 82080001 is lower than
        // 1000000002, so the vehicle is found.
        QTest::newRow("clash, objects.ddb lower") << "CnC_GDI_Humm-Vee" << "C&C_Field"     << Answer::Creatable  << "82080001 vehicle " + objects;
        QTest::newRow("clash, level lower")     << "Clash_Low_Vehicle"  << "C&C_Field"     << Answer::Creatable  << "5 vehicle " + field;
        // The lower ID 5 exists only in C&C_Field.ddb. On C&C_Islands it must have no effect,
        // which leaves 82080005 from objects.ddb.
        QTest::newRow("clash, other map")       << "Clash_Low_Vehicle"  << "C&C_Islands"   << Answer::Creatable  << "82080005 vehicle " + objects;
        // clang-format on
    }

    void creatable()
    {
        QFETCH(QString, name);
        QFETCH(QString, map);
        QFETCH(Answer, answer);
        QFETCH(QString, found);
        const PresetLookup lookup = m_index.creatable(name, map);
        QCOMPARE(lookup.answer, answer);
        // The preset is null for an unknown name, so it is tested before use; the empty string
        // then equals the empty last column of the row.
        const QString got = lookup.preset
                                ? QStringLiteral("%1 %2 %3")
                                      .arg(lookup.preset->id)
                                      .arg(lookup.preset->kindName(), lookup.preset->source())
                                : QString();
        QCOMPARE(got, found);
    }

    // Asks without a map and in upper case. Both maps holding the preset are expected, by archive
    // name without .mix and with Field before Islands.
    void onlyOnMapsNamesEveryMap()
    {
        QCOMPARE(m_index.creatable(QStringLiteral("FIELD_TANK")).maps,
                 QStringList({QStringLiteral("C&C_Field"), QStringLiteral("C&C_Islands")}));
    }

    // endsInW3d describes the name as asked for, not the file: v_nod_cargop and v_nod_cargop.w3d
    // find the same model, but only the second sets it.
    void models_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("endsInW3d");
        QTest::addColumn<QString>("foundIn");

        // clang-format off
        QTest::newRow("model")                  << "v_nod_cargop"      << true  << false << "data/Always.dat";
        QTest::newRow("model, upper case")      << "V_NOD_CARGOP"      << true  << false << "data/Always.dat";
        QTest::newRow("model with .w3d")        << "v_nod_cargop.w3d"  << true  << true  << "data/Always.dat";
        // The part before the dot names the file, so CONTAINER.MESH is found through
        // CONTAINER.W3D. The index does not look for the mesh inside, as the file holds only
        // filler bytes.
        QTest::newRow("sub-mesh")               << "CONTAINER.MESH"    << true  << false << "data/Always.dat";
        // A built-in name exists without any file, so an empty foundIn does not by itself mean
        // that the model is missing.
        QTest::newRow("built-in NULL")          << "NULL"              << true  << false << "";
        QTest::newRow("built-in null")          << "null"              << true  << false << "";
        QTest::newRow("loose file")             << "loose_model"       << true  << false << "data/Loose_Model.W3D";
        // modelExists takes no map: a model in a map's archive is found whichever map is meant.
        QTest::newRow("in a map archive")       << "V_ISLANDS_BOAT"    << true  << false << "data/C&C_Islands.mix";
        QTest::newRow("game folder, ..\\ retry") << "root_model"       << true  << false << "Root_Model.w3d";
        QTest::newRow("missing")                << "v_gdi_humvee"      << false << false << "";
        // The file is present in Always.dat, but being in an archive is not enough to count as a
        // model.
        QTest::newRow("not a model file")       << "always.ini"        << false << false << "";
        // clang-format on
    }

    void models()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, endsInW3d);
        QFETCH(QString, foundIn);
        const ModelLookup lookup = m_index.modelExists(name);
        QCOMPARE(lookup.exists, exists);
        QCOMPARE(lookup.endsInW3d, endsInW3d);
        QCOMPARE(lookup.foundIn, foundIn);
    }

    // Suggestions come back in the spelling of the database, whatever the case of the name asked
    // for, and an empty list means there is nothing worth suggesting.
    void nearest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("presets");

        // clang-format off
        QTest::newRow("a letter off")    << "CnC_GDI_Humvee"   << "" << QStringList{"CnC_GDI_Humm-Vee"};
        QTest::newRow("any case")        << "cnc_gdi_hummvee"  << "" << QStringList{"CnC_GDI_Humm-Vee"};
        QTest::newRow("level preset")    << "Field_Tanks"      << "C&C_Field" << QStringList{"Field_Tank"};
        // Field_Tank is just one letter away, but without a map it could not be created, so it is
        // not offered.
        QTest::newRow("not on this map") << "Field_Tanks"      << "" << QStringList{};
        // One letter short of mp_GDI_Barracks, which is a building and would be refused by
        // creatable.
        QTest::newRow("never a building") << "mp_GDI_Barrack"  << "" << QStringList{};
        QTest::newRow("nothing near")    << "Zzzzzzzzzzzz"     << "" << QStringList{};
        // clang-format on
    }

    void nearest()
    {
        QFETCH(QString, name);
        QFETCH(QString, map);
        QFETCH(QStringList, presets);
        QCOMPARE(m_index.nearestPresets(name, map), presets);
    }

    void genericCinematicAndModels()
    {
        QVERIFY(m_index.hasGenericCinematic());
        // Root_Model.w3d is absent from this list although modelExists finds it: the list covers
        // the loose file in data and the archives, not the game folder itself.
        QCOMPARE(m_index.modelNames,
                 QStringList({QStringLiteral("CONTAINER.W3D"), QStringLiteral("Loose_Model.W3D"),
                              QStringLiteral("v_islands_boat.w3d"),
                              QStringLiteral("v_nod_cargop.w3d")}));
        // The suggestion drops the .w3d that modelNames keeps, so it can be used directly as a
        // model name in a script.
        QCOMPARE(m_index.nearestModels(QStringLiteral("v_nod_cargo")),
                 QStringList{QStringLiteral("v_nod_cargop")});
    }

    // Which source's objects.ddb the game loads, and file and folder names in any letter case.
    void searchOrder_data()
    {
        QTest::addColumn<QStringList>("files"); // "path=preset": a loose database, or an archive
                                                // holding objects.ddb with that preset
        QTest::addColumn<QString>("found");     // the source of the preset found; empty: none

        // clang-format off
        QTest::newRow("loose objects.ddb first")
            << QStringList{"data/Always.dat=Archived", "data/objects.ddb=Loose"} << "Loose data/objects.ddb";
        // The archive is written first here and still loses, so the order in which files are
        // created does not decide the result.
        QTest::newRow("loose in data/save")
            << QStringList{"data/Always.dat=Archived", "data/save/objects.ddb=Saved"} << "Saved data/save/objects.ddb";
        QTest::newRow("data before data/config")
            << QStringList{"data/config/objects.ddb=Config", "data/objects.ddb=Loose"} << "Loose data/objects.ddb";
        QTest::newRow("Always2.dat before Always.dat")
            << QStringList{"data/Always.dat=Archived", "data/Always2.dat=Second"} << "Second data/Always2.dat: objects.ddb";
        QTest::newRow("Always.dbs before Always.dat")
            << QStringList{"data/Always.dat=Archived", "data/Always.dbs=Editor"} << "Editor data/Always.dbs: objects.ddb";
        // A map archive is searched for objects.ddb too, but only after Always.dat; the next row
        // shows map archives competing with each other.
        QTest::newRow("Always.dat before a map archive")
            << QStringList{"data/Always.dat=Archived", "data/C&C_Field.mix=Mapped"} << "Archived data/Always.dat: objects.ddb";
        QTest::newRow("map archives in name order")
            << QStringList{"data/b_second.mix=Second", "data/A_first.mix=First"} << "First data/A_first.mix: objects.ddb";
        QTest::newRow("always.dat in lower case")
            << QStringList{"data/always.dat=Archived"} << "Archived data/always.dat: objects.ddb";
        QTest::newRow("ALWAYS.DAT in upper case")
            << QStringList{"data/ALWAYS.DAT=Archived"} << "Archived data/ALWAYS.DAT: objects.ddb";
        QTest::newRow("DATA folder in upper case")
            << QStringList{"DATA/Always.dat=Archived"} << "Archived DATA/Always.dat: objects.ddb";
        // Folder and file are both matched in any case, while the reported source keeps the
        // spelling on disk.
        QTest::newRow("OBJECTS.DDB loose")
            << QStringList{"data/Always.dat=Archived", "data/SAVE/OBJECTS.DDB=Saved"} << "Saved data/SAVE/OBJECTS.DDB";
        QTest::newRow("archive in data/config")
            << QStringList{"data/config/Always.dat=Archived"} << "Archived data/config/Always.dat: objects.ddb";
        // Neither file counts, since databases are sought under data only. Models differ:
        // Root_Model.w3d is found in the game folder.
        QTest::newRow("outside data")
            << QStringList{"Always.dat=Archived", "objects.ddb=Loose"} << "";
        // clang-format on
    }

    void searchOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir game;
        QVERIFY(game.isValid());
        for (const QString &file : files) {
            // Splits at the equals sign: "data/Always.dat=Archived" gives the path data/Always.dat
            // and a database whose one vehicle is named Archived. That name later shows which file
            // was used.
            const QString path = file.section(u'=', 0, 0);
            const QByteArray database = vehicleDatabase({file.section(u'=', 1).toLatin1()});
            // A .ddb path gets the database itself; any other path gets an archive with the
            // database stored as objects.ddb.
            const QByteArray bytes = path.endsWith(QLatin1String(".ddb"), Qt::CaseInsensitive)
                                         ? database
                                         : writeMix({{"objects.ddb", database}});
            QVERIFY(writeGameFile(game.path(), path, bytes));
        }
        const GameIndex index = buildGameIndex(game.path());
        QVERIFY2(index.problems.isEmpty(), qPrintable(index.problems.join(u'\n')));
        // Without game data there is no preset to compare, so the row ends here. Files outside
        // data are ignored without being recorded as problems.
        if (found.isEmpty()) {
            QVERIFY(!index.hasGameData());
            return;
        }
        QVERIFY2(index.hasGameData(), qPrintable(index.unavailable));
        // Needed before constFirst, which must not be called on an empty list.
        QVERIFY(!index.presets.isEmpty());
        const Preset &preset = index.presets.constFirst();
        QCOMPARE(preset.name + u' ' + preset.source(), found);
        // Asked without a map: the preset must count as one of the whole game, not as a level
        // preset, even when its objects.ddb came from a map archive.
        QCOMPARE(index.creatable(preset.name).answer, Answer::Creatable);
    }

    void noGameData_data()
    {
        QTest::addColumn<QString>("folder"); // made in the game directory; empty: none
        QTest::addColumn<QString>("why");

        QTest::newRow("no data folder") << ""
                                        << "holds no data folder";
        QTest::newRow("data without objects.ddb") << "data"
                                                  << "holds no objects.ddb";
    }

    void noGameData()
    {
        QFETCH(QString, folder);
        QFETCH(QString, why);
        QTemporaryDir game;
        QVERIFY(game.isValid());
        if (!folder.isEmpty())
            QVERIFY(QDir(game.path()).mkdir(folder));
        const GameIndex index = buildGameIndex(game.path());
        QVERIFY(!index.hasGameData());
        // Only part of the text is compared, which leaves the rest of the message free to vary.
        QVERIFY2(index.unavailable.contains(why), qPrintable(index.unavailable));
        QVERIFY(!index.hasGenericCinematic());
        // Lookups stay usable on an index without game data and answer Unknown, so callers who
        // need to tell this from a misspelt name must ask hasGameData first.
        QCOMPARE(index.creatable(QStringLiteral("CnC_GDI_Humm-Vee")).answer, Answer::Unknown);
    }

    // The cache keeps an index while the archives stay as they are and builds it again when one
    // changes, is added or is removed.
    void cache_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rebuilt");

        // The control row: without it, a cache that rebuilt on every call would pass the whole
        // test.
        QTest::newRow("nothing") << "none"
                                 << "" << false;
        QTest::newRow("archive rewritten") << "write"
                                           << "data/Always.dat" << true;
        // The bytes stay the same and only the modification time moves, which is already enough
        // for a rebuild.
        QTest::newRow("archive touched") << "touch"
                                         << "data/Always.dat" << true;
        QTest::newRow("map archive added") << "write"
                                           << "data/C&C_New.mix" << true;
        QTest::newRow("loose database added") << "write"
                                              << "data/objects.ddb" << true;
        QTest::newRow("map archive removed") << "remove"
                                             << "data/C&C_Old.mix" << true;
    }

    void cache()
    {
        QFETCH(QString, change);
        QFETCH(QString, file);
        QFETCH(bool, rebuilt);
        QTemporaryDir game;
        QVERIFY(game.isValid());
        QVERIFY(writeGameFile(game.path(), QStringLiteral("data/Always.dat"),
                              writeMix({{"objects.ddb", vehicleDatabase({"Before"})}})));
        // This archive has no entries, so removing it changes no preset. The rebuild expected then
        // can come only from noticing that the file is gone.
        QVERIFY(writeGameFile(game.path(), QStringLiteral("data/C&C_Old.mix"), writeMix({})));
        // File times are kept to the second on some systems: make the change's time differ.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-100);
        for (const QString &path :
             {QStringLiteral("data/Always.dat"), QStringLiteral("data/C&C_Old.mix")}) {
            QFile existing(QDir(game.path()).filePath(path));
            // The file must be open for its time to be set, and ReadWrite keeps the contents,
            // whereas WriteOnly alone would empty the archive.
            QVERIFY(existing.open(QIODevice::ReadWrite));
            QVERIFY(existing.setFileTime(past, QFileDevice::FileModificationTime));
        }
        GameIndexCache cache;
        const auto first = cache.index(game.path());
        QCOMPARE(first->presets.constFirst().name, QStringLiteral("Before"));
        // Compares the shared pointers, not the contents: current must hand out the very index
        // that was built. For a folder that was not indexed, as in the next line, it gives null.
        QCOMPARE(cache.current(game.path()), first);
        QCOMPARE(cache.current(game.path() + QStringLiteral("/other")), nullptr);

        const QString path = QDir(game.path()).filePath(file);
        if (change == QLatin1String("write")) {
            // Writes a vehicle named After, either loose or in an archive, so one branch serves
            // both the rewritten and the added files.
            QVERIFY(writeGameFile(game.path(), file,
                                  file.endsWith(QLatin1String(".ddb"))
                                      ? vehicleDatabase({"After"})
                                      : writeMix({{"objects.ddb", vehicleDatabase({"After"})}})));
        } else if (change == QLatin1String("touch")) {
            QFile touched(path);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime(),
                                        QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(path));
        }
        const auto second = cache.index(game.path());
        // Identity tells whether the index was rebuilt. The test still holds first, so its memory
        // cannot be reused and a new index is certain to have a different address.
        QCOMPARE(second != first, rebuilt);
        // After a rebuild, current must have moved on to the new index and not keep returning the
        // old one.
        QCOMPARE(cache.current(game.path()), second);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGameIndex)
#include "tst_game_index.moc"
