#pragma once

#include "definition_kinds.h"

#include "game/game_names.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace tarvex::game_data {

// A definition of the game's databases, and where it was read.
struct Preset
{
    QString name;     // in the game's code page, as stored
    QByteArray bytes; // the stored bytes
    quint32 id = 0;
    const DefinitionKind *kind = nullptr; // null for a class not known
    quint32 factoryChunk = 0;
    QString file;   // from the game directory on: "data/objects.ddb", "data/Always.dat"
    QString member; // the database member of an archive; empty for a loose file
    QString map;    // a map's own database: the map; empty for objects.ddb

    QString kindName() const;
    // What the cinematic's Create_Real_Object can do with the name.
    Creation creation() const { return kind ? kind->creation : Creation::Never; }
    bool creatable() const { return creation() == Creation::Creatable; }
    // "data/Always.dat: objects.ddb", or the loose file.
    QString source() const;
};

// The size and time of one file or folder the index was built from.
struct SourceStamp
{
    QString path;
    qint64 size = -1; // -1: missing
    qint64 modified = 0;

    bool operator==(const SourceStamp &) const = default;
};

// The answer for a name given to Create_Real_Object.
struct PresetLookup
{
    enum class Answer
    {
        Creatable,  // the preset (the first in ID order) is one the cinematic creates
        WrongKind,  // a preset of that name exists, of a kind it cannot create
        OnlyOnMaps, // only other maps' own databases hold it
        Unknown,    // no database holds it
    };
    Answer answer = Answer::Unknown;
    const Preset *preset = nullptr; // the preset the game would take (or one of another map)
    QStringList maps;               // OnlyOnMaps: the maps that hold it
};

// The answer for a model name given to Create_Object.
struct ModelLookup
{
    bool exists = false;
    bool builtIn = false;   // "NULL": the game's empty model
    bool endsInW3d = false; // the game looks for a prototype named with ".w3d": it finds none
    QString file;           // the file the game loads: the text before the first dot, ".w3d"
    QString foundIn;        // where the file is, from the game directory on
};

// Everything the game folder says about names: every preset of objects.ddb and of each map's own
// database, every model file, as the game finds them.
class GameIndex
{
public:
    QString gameDirectory;
    // Why the folder holds no game data to check against; empty when it does.
    QString unavailable;
    // Each archive or database that could not be read: the file (and member) and what is wrong.
    QStringList problems;
    QList<Preset> presets;  // objects.ddb's, then each map's, each in ID order
    QStringList modelNames; // every .w3d file, each name once in any case, in order
    QList<SourceStamp> stamps;

    bool hasGameData() const { return unavailable.isEmpty(); }
    // Create_Real_Object's lookup: the whole name in any letter case; the lower ID wins when
    // names clash; a map's own presets count only on that map (given with or without ".mix").
    PresetLookup creatable(const QString &name, const QString &map = {}) const;
    // Whether Create_Real_Object of the preset's name on the map creates this very preset: it is
    // creatable and loses its name to no other (one of a lower ID, or objects.ddb's on a map).
    bool createdByName(const Preset &preset, const QString &map) const;
    // Create_Object's model: "NULL" is built in; else the text before the first dot with ".w3d",
    // found by the game's search order (and again with "..\" before it, as the game retries).
    ModelLookup modelExists(const QString &name) const;
    // Whether Generic_Cinematic, which every Create_Object creates, is a game object.
    bool hasGenericCinematic(const QString &map = {}) const;
    // The creatable preset names nearest to a name that missed, closest first, in any case.
    QStringList nearestPresets(const QString &name, const QString &map = {}, int count = 3) const;
    QStringList nearestModels(const QString &name, int count = 3) const;

    // Filled by buildGameIndex.
    struct Archive
    {
        QString shown;
        QSet<quint32> crcs;
    };
    struct Lookups
    {
        QHash<QByteArray, qsizetype> global;                         // upper name -> preset
        QHash<QString, QHash<QByteArray, qsizetype>> maps;           // upper map -> upper name
        QList<std::pair<QString, QHash<QByteArray, QString>>> loose; // folder shown, its files
        QHash<QByteArray, QString> gameFolderFiles;                  // for the "..\" retry
        QList<Archive> archives;
    } lookups;
};

// Reads the game folder's databases and archive tables (never whole archives) and builds the
// index. A plain function that any thread may run; it touches nothing shared.
GameIndex buildGameIndex(const QString &gameDirectory);

// The size and time of every file and folder an index of the directory depends on.
QList<SourceStamp> currentStamps(const QString &gameDirectory);

// An index kept until the game folder's archives, databases or folders change (size or time),
// then built again. Safe to use from several threads; one builds at a time.
class GameIndexCache
{
public:
    // The kept index when it is still current; else null.
    std::shared_ptr<const GameIndex> current(const QString &gameDirectory) const;
    // The kept index when current, else a new one built on the calling thread and kept.
    std::shared_ptr<const GameIndex> index(const QString &gameDirectory);
    // Keeps an index built elsewhere.
    void keep(std::shared_ptr<const GameIndex> index);

private:
    mutable QMutex m_mutex;
    std::shared_ptr<const GameIndex> m_index;
};

// The index as the game model asks it for names: what the cinematic creates on any map (a map's
// own presets count as that map's only), nearest names included.
class IndexNames final : public game::GameNames
{
public:
    explicit IndexNames(std::shared_ptr<const GameIndex> index) : m_index(std::move(index)) {}
    QString gameDirectory() const override { return m_index->gameDirectory; }
    QString unavailable() const override { return m_index->unavailable; }
    game::NameFault preset(const QString &name) const override;
    game::NameFault model(const QString &name) const override;
    bool hasGenericCinematic() const override { return m_index->hasGenericCinematic(); }

private:
    std::shared_ptr<const GameIndex> m_index;
};

} // namespace tarvex::game_data
