#pragma once

// The names a script gives that a game lacks, and the words each check says of them: one table
// that the game model's test checks word for word and the front ends' tests take their lines from.

#include "support/game_data_writer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace tarvex::test {

struct NameCheckCase
{
    const char *name;
    QByteArray line;     // one line of a script
    const char *words;   // what happens, "{game}" for the game directory; empty: no fault
    bool createsNothing; // shown and counted as a line that creates nothing
    bool genericMissing; // played in the game without Generic_Cinematic
};

inline const QList<NameCheckCase> &nameCheckCases()
{
    static const QList<NameCheckCase> cases{
        {"a preset in another case", "-10 Create_Real_Object, 5, \"cnc_gdi_humm-vee\"", "", false,
         false},
        {"a model the game has", "-10 Create_Object, 5, \"V_NOD_CARGOP\"", "", false, false},
        {"no such preset", "-10 Create_Real_Object, 5, \"CnC_GDI_Humvee\"",
         "creates nothing: the game in {game} has no object preset CnC_GDI_Humvee; did you mean "
         "CnC_GDI_Humm-Vee?",
         true, false},
        {"a building", "-10 Create_Real_Object, 5, \"mp_GDI_Barracks\"",
         "creates nothing: mp_GDI_Barracks is a building preset, which the cinematic cannot create",
         true, false},
        {"only on a map", "-10 Create_Real_Object, 5, \"Field_Tank\"",
         "creates nothing: Field_Tank exists only on map C&C_Field", true, false},
        {"no such model", "-10 Create_Object, 5, \"v_nod_cargo\"",
         "creates \"v_nod_cargo\" in slot 5; it shows nothing: the game in {game} has no model "
         "file v_nod_cargo.w3d, so the object has no model (what the game then does is not "
         "settled); did you mean v_nod_cargop?",
         true, false},
        {"a model ending in .w3d", "-10 Create_Object, 5, \"v_nod_cargop.w3d\"",
         "creates \"v_nod_cargop.w3d\" in slot 5; it shows nothing: the model v_nod_cargop.w3d "
         "ends in .w3d: the game loads v_nod_cargop.w3d, then looks for a model named "
         "v_nod_cargop.w3d, which no file defines; did you mean v_nod_cargop?",
         true, false},
        {"no Generic_Cinematic", "-10 Create_Object, 5, \"v_nod_cargop\"",
         "creates nothing: the game in {game} has no preset Generic_Cinematic, which every "
         "Create_Object creates",
         true, true},
    };
    return cases;
}

// The game folder of the table: objects.ddb and the models in data/Always.dat, and a map whose
// own database holds Field_Tank.
inline bool writeNameCheckGame(const QString &gameDirectory, bool withGenericCinematic = true)
{
    QList<DefinitionSpec> definitions{
        {VehicleChunk, 82080001, "CnC_GDI_Humm-Vee", 8, {}, {}},
        {BuildingChunk, 491530001, "mp_GDI_Barracks", 5, {}, {}},
    };
    if (withGenericCinematic)
        definitions.append({0x0004012C, 82090001, "Generic_Cinematic", 7, {}, {}});
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("data/Always.dat"),
         writeMix({{"objects.ddb", writeDefinitionDatabase(definitions)},
                   {"v_nod_cargop.w3d", "model"},
                   {"v_jet.w3d", "model"}})},
        {QStringLiteral("data/C&C_Field.mix"),
         writeMix({{"C&C_Field.ddb", writeDefinitionDatabase(
                                         {{VehicleChunk, 1000000001, "Field_Tank", 8, {}, {}}})}})},
    };
    for (const auto &[path, bytes] : files) {
        const QString full = QDir(gameDirectory).filePath(path);
        QFile file(full);
        if (!QDir().mkpath(QFileInfo(full).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The words of a case for a game directory.
inline QString nameCheckWords(const NameCheckCase &check, const QString &gameDirectory)
{
    return QString::fromUtf8(check.words)
        .replace(QStringLiteral("{game}"), QDir::toNativeSeparators(gameDirectory));
}

} // namespace tarvex::test
