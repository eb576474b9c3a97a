// Every definition's ID, name and kind come out of a database, for each way its class saves
// them: wrapped at its own depth, or (the twiddler and the sound) after variables of their own.
#include "game_data/definition_database.h"

#include "support/game_data_writer.h"

#include <QTest>

using namespace tarvex::game_data;
using namespace tarvex::test;

Q_DECLARE_METATYPE(tarvex::test::DefinitionSpec)

class TestDefinitionDatabase : public QObject
{
    Q_OBJECT

private slots:
    void definitions_data()
    {
        QTest::addColumn<DefinitionSpec>("definition");
        QTest::addColumn<QString>("kind");

        // The depths are those of the game's own database.
        // clang-format off
        QTest::newRow("soldier")    << DefinitionSpec{SoldierChunk, 81930001, "CnC_Nod_Minigunner_0", 8, "M00_Soldier_DME", "1,2"} << "soldier";
        QTest::newRow("vehicle")    << DefinitionSpec{VehicleChunk, 82080001, "CnC_GDI_Humm-Vee", 8, "M00_Damage_Modifier_DME", "0.5,1,1,1"} << "vehicle";
        QTest::newRow("powerup")    << DefinitionSpec{PowerUpChunk, 81970001, "POW_Health_100", 7, {}, {}} << "powerup";
        QTest::newRow("simple")     << DefinitionSpec{SimpleChunk, 81980001, "Nod_Turret_MP", 6, {}, {}} << "simple";
        QTest::newRow("building")   << DefinitionSpec{BuildingChunk, 491530001, "mp_GDI_Barracks", 5, {}, {}} << "building";
        QTest::newRow("physics")    << DefinitionSpec{DecorationPhysicsChunk, 368640001, "Decoration_Phys", 4, {}, {}} << "decoration-physics";
        QTest::newRow("twiddler")   << DefinitionSpec{TwiddlerChunk, 573440001, "Random_GDI_Vehicle", 0, {}, {}} << "twiddler";
        QTest::newRow("sound")      << DefinitionSpec{SoundChunk, 204800001, "Sound_Cargo_Plane", 0, {}, {}} << "sound";
        QTest::newRow("unknown class") << DefinitionSpec{0x00047777, 5, "Odd_Class", 3, {}, {}} << "unknown";
        QTest::newRow("script parameters like a name")
            << DefinitionSpec{VehicleChunk, 82080002, "CnC_Nod_Buggy", 8, "M00_Custom", "CnC_Nod_Buggy_2"} << "vehicle";
        // clang-format on
    }

    // Each definition beside a vehicle with an attached script: exactly the two come out, in the
    // file's order, and no script name or parameter string is taken for a definition's name.
    void definitions()
    {
        QFETCH(DefinitionSpec, definition);
        QFETCH(QString, kind);
        const DefinitionSpec scripted{
            VehicleChunk,         82080099, "CnC_GDI_Orca", 8, "M00_Damage_Modifier_DME",
            "Scripted_Parameters"};
        const DefinitionRead read =
            readDefinitionDatabase(writeDefinitionDatabase({definition, scripted}));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.definitions.size(), 2);
        const Definition &first = read.definitions.at(0);
        QCOMPARE(first.id, definition.id);
        QCOMPARE(first.name, definition.name);
        QCOMPARE(first.factoryChunk, definition.factoryChunk);
        QCOMPARE(first.kindName(), kind);
        const Definition &second = read.definitions.at(1);
        QCOMPARE(second.id, scripted.id);
        QCOMPARE(second.name, scripted.name);
    }

    void empty()
    {
        const DefinitionRead read = readDefinitionDatabase(writeDefinitionDatabase({}));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.definitions.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDefinitionDatabase)
#include "tst_definition_database.moc"
