/*
 * Answers whether preset and model names exist in a game directory. buildGameIndex opens the
 * sources in search order, collects model names, reads objects.ddb and then the maps' own
 * databases into one preset list, and fills the tables that the GameIndex queries use. IndexNames
 * turns those answers into name faults with suggestions. GameIndexCache shares a finished index
 * between threads and compares its stamps with the disk to decide whether it still holds. A
 * finished index must stay unchanged, since its tables hold positions in the preset list and its
 * answers point into that list.
 */
#include "game_index.h"

#include "byte_source.h"
#include "definition_database.h"
#include "game_folder.h"
#include "mix_archive.h"

#include "files/file_reading.h"
#include "game/code_page.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <optional>

namespace tarvex::game_data {

namespace {

const QByteArray ObjectsDatabase = QByteArrayLiteral("objects.ddb");
const QByteArray ModelSuffix = QByteArrayLiteral(".W3D");

// One source of the search order while the index is built.
struct OpenSource
{
    SearchSource source;
    QHash<QByteArray, QString> files; // a folder's, by upper-cased name
    MixArchive archive;
    // False for an archive whose tables failed to read; findFile then passes over it.
    bool readable = true;
};

// Where the game finds a file of the given name: the first source that holds it.
struct Found
{
    // Both pointers lead into the list given to findFile, so a Found is good only while that list
    // lives and is not changed.
    const OpenSource *source = nullptr;
    const MixMember *member = nullptr; // in an archive
    QString path;                      // a loose file
};

// Stops at the first hit, so a source hides files of the same name in later ones. A folder is
// asked by upper-cased name, an archive by a CRC that folds case itself; nullopt means that no
// readable source has the file.
std::optional<Found> findFile(const QList<OpenSource> &sources, QByteArrayView name)
{
    const QByteArray upper = upperAscii(name);
    for (const OpenSource &open : sources) {
        if (!open.readable)
            continue;
        if (open.source.type == SearchSource::Type::Folder) {
            if (const auto it = open.files.constFind(upper); it != open.files.constEnd())
                return Found{&open, nullptr, *it};
        } else if (const MixMember *member = open.archive.find(name)) {
            return Found{&open, member, {}};
        }
    }
    return std::nullopt;
}

struct DatabaseBytes
{
    QByteArray bytes;
    QString file;   // shown
    QString member; // empty for a loose file
    QString error;  // naming the file (and member)
};

// Gets a database's bytes from wherever findFile placed it; a null member marks a loose file. An
// archive is opened anew here, because the index build keeps its tables and not an open file. A
// failure comes back in error, already prefixed with the shown file.
DatabaseBytes readDatabase(const Found &found)
{
    DatabaseBytes result;
    result.file = found.source->source.shown;
    if (!found.member) {
        result.file = QDir(found.source->source.shown).filePath(QFileInfo(found.path).fileName());
        const files::FileBytes read = files::readRegularFile(found.path, MaxMemberBytes);
        if (!read.ok())
            result.error = QStringLiteral("%1: %2").arg(result.file, read.errorString);
        result.bytes = read.bytes;
        return result;
    }
    result.member = QString::fromLatin1(found.member->name);
    FileSource file(found.source->source.path);
    if (!file.openError().isEmpty()) {
        result.error = QStringLiteral("%1: %2").arg(result.file, file.openError());
        return result;
    }
    MemberBytes member = readMember(file, *found.member);
    if (!member.ok())
        result.error = QStringLiteral("%1: %2").arg(result.file, member.error);
    result.bytes = std::move(member.bytes);
    return result;
}

QString sourceText(const QString &file, const QString &member)
{
    return member.isEmpty() ? file : QStringLiteral("%1: %2").arg(file, member);
}

// Reads one database into the presets; false (and a problem) when it cannot be read.
bool addDatabase(GameIndex &index, const Found &found, const QString &map)
{
    const DatabaseBytes database = readDatabase(found);
    if (!database.error.isEmpty()) {
        index.problems << database.error;
        return false;
    }
    const DefinitionRead read = readDefinitionDatabase(database.bytes);
    if (!read.ok()) {
        index.problems << QStringLiteral("%1: %2").arg(sourceText(database.file, database.member),
                                                       read.error);
        return false;
    }
    // Only the part from here on is sorted below, so positions already stored for earlier
    // databases stay right. Both failure returns come before this point, so a bad database adds no
    // presets.
    const qsizetype first = index.presets.size();
    // Grown as a list grows, not to the exact size: thirty maps would copy the list thirty times.
    if (first == 0)
        index.presets.reserve(read.definitions.size());
    for (const Definition &definition : read.definitions) {
        Preset preset;
        preset.bytes = definition.name;
        preset.name = game::decodeScriptText(definition.name);
        preset.id = definition.id;
        preset.kind = definition.kind;
        preset.factoryChunk = definition.factoryChunk;
        preset.file = database.file;
        preset.member = database.member;
        preset.map = map;
        index.presets << preset;
    }
    // The game sorts its definitions by ID and takes the first of a name.
    std::stable_sort(index.presets.begin() + first, index.presets.end(),
                     [](const Preset &a, const Preset &b) { return a.id < b.id; });
    return true;
}

// Maps each upper-cased name in presets[from, to) to its position in the whole list. The range
// must already be in ID order: with "Crate" at ID 10 and "CRATE" at ID 20, the key keeps the
// position of ID 10. Positions are stored rather than pointers because the list still grows while
// maps are added.
QHash<QByteArray, qsizetype> namesFrom(const QList<Preset> &presets, qsizetype from, qsizetype to)
{
    QHash<QByteArray, qsizetype> names;
    names.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        const QByteArray key = upperAscii(presets.at(i).bytes);
        if (!names.contains(key)) // the first, the lowest ID, stays
            names.insert(key, i);
    }
    return names;
}

// Brings a map name to the one form used as key: "Field.mix" and "field" both give "FIELD".
QString mapKey(const QString &map)
{
    QString key = map;
    if (key.endsWith(QLatin1String(".mix"), Qt::CaseInsensitive))
        key.chop(4);
    return key.toUpper();
}

// A name that cannot be encoded gives nullopt, which the lookups treat as not found.
std::optional<QByteArray> gameBytes(const QString &name)
{
    const game::EncodedText encoded = game::encodeScriptText(name);
    if (!encoded.ok())
        return std::nullopt;
    return encoded.bytes;
}

// Letters to change, add or remove to make one text the other (both upper-cased already).
int editDistance(const QString &a, const QString &b)
{
    // One row of the distance table is enough: after round i, row[j] is the distance between the
    // first i letters of a and the first j of b. For "CAT" and "CUT" the row goes 0 1 2 3, then 1
    // 0 1 2, then 2 1 1 2, then 3 2 2 1, and the last cell gives 1.
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min(
                {above + 1, row[j - 1] + 1, diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Scores the candidates in upper case and returns up to count of them, closest first. For a name
// of 12 letters the limit is 4; for one of 5 letters it is 2, since 5 / 3 gives only 1.
QStringList nearest(const QString &name, const QStringList &candidates, int count)
{
    const QString wanted = name.toUpper();
    // Far names are no help: at most a third of the name's letters (at least 2) may differ.
    const int limit = std::max(2, int(wanted.size()) / 3);
    QList<std::pair<int, QString>> scored;
    for (const QString &candidate : candidates) {
        // Each extra letter costs one step, so too large a gap in length rules a candidate out
        // without the costlier distance.
        if (std::abs(candidate.size() - wanted.size()) > limit)
            continue;
        const int distance = editDistance(wanted, candidate.toUpper());
        if (distance <= limit)
            scored.append({distance, candidate});
    }
    std::sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.compare(b.second, Qt::CaseInsensitive) < 0;
    });
    QStringList names;
    for (const auto &[distance, candidate] : scored) {
        if (names.size() == count)
            break;
        // A repeat is skipped here and takes none of the count places.
        if (!names.contains(candidate, Qt::CaseInsensitive))
            names << candidate;
    }
    return names;
}

// A missing path gets a stamp of its own, so its later appearance counts as a change. A folder's
// size is set to 0, which leaves its time to speak for it.
SourceStamp stampOf(const QString &path, const QString &shown)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {shown, -1, 0};
    return {shown, info.isDir() ? 0 : info.size(), info.lastModified().toMSecsSinceEpoch()};
}

} // namespace

QString Preset::kindName() const
{
    return QLatin1String(kind ? kind->name : UnknownKindName);
}

QString Preset::source() const
{
    return sourceText(file, member);
}

// The order is fixed: the game directory, then the sources in search order, a folder followed by
// its .ddb files by name. GameIndexCache compares whole lists, so a source that comes, goes or
// moves is noticed too. Loose models get no stamp of their own because only their names are
// indexed.
QList<SourceStamp> currentStamps(const QString &gameDirectory)
{
    const GameSources found = findGameSources(gameDirectory);
    QList<SourceStamp> stamps{stampOf(gameDirectory, QStringLiteral("."))};
    for (const SearchSource &source : found.sources) {
        stamps << stampOf(source.path, source.shown);
        if (source.type != SearchSource::Type::Folder)
            continue;
        // A loose database may be written in place, which leaves its folder's time alone.
        for (const QString &entry :
             QDir(source.path).entryList({QStringLiteral("*.ddb")}, QDir::Files, QDir::Name))
            stamps << stampOf(QDir(source.path).filePath(entry),
                              QDir(source.shown).filePath(entry));
    }
    return stamps;
}

GameIndex buildGameIndex(const QString &gameDirectory)
{
    GameIndex index;
    index.gameDirectory = gameDirectory;
    // Taken before the sources are read: if a file changes during the build, the index carries the
    // older stamp and the next comparison finds it out of date. Taken afterwards, the change would
    // be hidden.
    index.stamps = currentStamps(gameDirectory);
    const GameSources found = findGameSources(gameDirectory);
    index.lookups.gameFolderFiles = filesByUpperName(found.gameFolder);
    if (found.dataFolder.isEmpty()) {
        index.unavailable = QStringLiteral("the game directory %1 holds no data folder")
                                .arg(QDir::toNativeSeparators(gameDirectory));
        return index;
    }

    // Filled completely before the first findFile call, as the results point to its elements.
    QList<OpenSource> sources;
    sources.reserve(found.sources.size());
    QSet<QByteArray> models;
    // Keeps the first spelling met in search order: after "crate.w3d", a later "CRATE.W3D" adds
    // nothing.
    const auto addModel = [&](QByteArrayView name) {
        const QByteArray upper = upperAscii(name);
        if (upper.endsWith(ModelSuffix) && !models.contains(upper)) {
            models.insert(upper);
            index.modelNames << game::decodeScriptText(name);
        }
    };
    for (const SearchSource &source : found.sources) {
        OpenSource open{source, {}, {}, true};
        if (source.type == SearchSource::Type::Folder) {
            open.files = filesByUpperName(source.path);
            for (auto it = open.files.cbegin(); it != open.files.cend(); ++it)
                addModel(QFile::encodeName(QFileInfo(it.value()).fileName()));
            index.lookups.loose.append({source.shown, open.files});
        } else {
            FileSource file(source.path);
            MixRead read;
            if (file.openError().isEmpty())
                read = readMixTables(file);
            else
                read.error = file.openError();
            if (!read.ok()) {
                index.problems << QStringLiteral("%1: %2").arg(source.shown, read.error);
                open.readable = false;
            } else {
                open.archive = std::move(read.archive);
                // Only the CRCs stay in the finished index: modelExists needs to know which
                // archive has a name, not where its bytes lie.
                GameIndex::Archive archive{source.shown, {}};
                archive.crcs.reserve(open.archive.members.size());
                for (const MixMember &member : open.archive.members) {
                    archive.crcs.insert(member.crc);
                    addModel(member.name);
                }
                index.lookups.archives << archive;
            }
        }
        sources << std::move(open);
    }
    std::sort(
        index.modelNames.begin(), index.modelNames.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    const auto objects = findFile(sources, ObjectsDatabase);
    if (!objects) {
        index.unavailable =
            QStringLiteral("the game directory %1 holds no objects.ddb (in data, Always2.dat, "
                           "Always.dbs, Always.dat or a data/*.mix)")
                .arg(QDir::toNativeSeparators(gameDirectory));
    } else if (!addDatabase(index, *objects, {})) {
        // addDatabase has just added the reason as the last problem, so the list cannot be empty
        // here.
        index.unavailable = QStringLiteral("the game's objects.ddb cannot be read: %1")
                                .arg(index.problems.constLast());
    }
    // Is 0 when objects.ddb was missing or unreadable, which leaves the global table empty while
    // the maps below are still read.
    const qsizetype globalEnd = index.presets.size();
    index.lookups.global = namesFrom(index.presets, 0, globalEnd);

    // Each map's own database, added on that map only. The game takes the name of the map's
    // file from the level's .ldd, cuts its last 4 characters and adds ".ddb"; what a real .ldd
    // holds there is not settled, so the map's archive name is taken: "<map>.mix" gives
    // "<map>.ddb", found through the search order as the game finds it.
    for (const OpenSource &open : std::as_const(sources)) {
        if (open.source.map.isEmpty() || !open.readable)
            continue;
        // The hit may come from another source than the map's own archive: a loose data/Field.ddb
        // goes before the one inside Field.mix.
        const auto level = findFile(sources, QFile::encodeName(open.source.map + ".ddb"));
        if (!level)
            continue;
        const qsizetype first = index.presets.size();
        if (addDatabase(index, *level, open.source.map))
            index.lookups.maps.insert(mapKey(open.source.map),
                                      namesFrom(index.presets, first, index.presets.size()));
    }
    return index;
}

// Compares addresses, so preset must be an element of this index's own presets; a copy of it gives
// false.
bool GameIndex::createdByName(const Preset &preset, const QString &map) const
{
    const PresetLookup found = creatable(preset.name, map);
    return found.preset == &preset && found.answer == PresetLookup::Answer::Creatable;
}

PresetLookup GameIndex::creatable(const QString &name, const QString &map) const
{
    PresetLookup result;
    const auto bytes = gameBytes(name);
    if (!bytes)
        return result;
    const QByteArray key = upperAscii(*bytes);
    const Preset *best = nullptr;
    if (const auto it = lookups.global.constFind(key); it != lookups.global.constEnd())
        best = &presets.at(*it);
    if (!map.isEmpty()) {
        const auto names = lookups.maps.constFind(mapKey(map));
        if (names != lookups.maps.constEnd()) {
            if (const auto it = names->constFind(key); it != names->constEnd()) {
                const Preset *level = &presets.at(*it);
                // The two databases are one array sorted by ID: the lower ID is found first.
                if (!best || level->id < best->id)
                    best = level;
            }
        }
    }
    // The winner alone decides: if it is of the wrong kind, a creatable preset of the same name
    // with a higher ID is not offered.
    if (best) {
        result.preset = best;
        result.answer =
            best->creatable() ? PresetLookup::Answer::Creatable : PresetLookup::Answer::WrongKind;
        return result;
    }
    // QHash iterates in no fixed order, so the preset is taken from the map whose name is least
    // and the list of maps is sorted below.
    for (auto names = lookups.maps.cbegin(); names != lookups.maps.cend(); ++names) {
        if (const auto it = names->constFind(key); it != names->constEnd()) {
            const Preset *level = &presets.at(*it);
            result.maps << level->map;
            if (!result.preset || level->map < result.preset->map)
                result.preset = level;
        }
    }
    if (!result.maps.isEmpty()) {
        result.maps.sort(Qt::CaseInsensitive);
        result.answer = PresetLookup::Answer::OnlyOnMaps;
    }
    return result;
}

// Works out the file to load, then looks for it. "Tank.v2.w3d" sets endsInW3d and gives the file
// "Tank.w3d"; "crate" gives "crate.w3d". A name can have both exists and endsInW3d set, so a
// caller must weigh both.
ModelLookup GameIndex::modelExists(const QString &name) const
{
    ModelLookup result;
    if (name.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        result.exists = result.builtIn = true;
        return result;
    }
    result.endsInW3d = name.endsWith(QLatin1String(".w3d"), Qt::CaseInsensitive);
    const qsizetype dot = name.indexOf(u'.');
    result.file = (dot < 0 ? name : name.first(dot)) + QStringLiteral(".w3d");
    const auto bytes = gameBytes(result.file);
    if (!bytes)
        return result;

    // The file through the search order, then "..\" and the file: the loose file of that name
    // is the game directory's own, and in an archive the prefix is part of the member's name.
    const auto look = [&](const QByteArray &file, bool retry) -> bool {
        const QByteArray upper = upperAscii(file);
        const auto &folders = lookups.loose;
        if (retry) {
            if (const auto it = lookups.gameFolderFiles.constFind(upper);
                it != lookups.gameFolderFiles.constEnd()) {
                result.foundIn = QFileInfo(*it).fileName();
                return true;
            }
        } else {
            for (const auto &[shown, files] : folders) {
                if (const auto it = files.constFind(upper); it != files.constEnd()) {
                    result.foundIn = QDir(shown).filePath(QFileInfo(*it).fileName());
                    return true;
                }
            }
        }
        const quint32 crc = crcStringi(retry ? "..\\" + file : file);
        for (const Archive &archive : lookups.archives) {
            if (archive.crcs.contains(crc)) {
                result.foundIn = archive.shown;
                return true;
            }
        }
        return false;
    };
    // The retry runs only if the first pass misses.
    result.exists = look(*bytes, false) || look(*bytes, true);
    return result;
}

// Asks less than creatable: a preset of the wrong kind still counts unless its creation is Never.
// OnlyOnMaps has to be ruled out by its answer, since that case sets a preset too.
bool GameIndex::hasGenericCinematic(const QString &map) const
{
    const PresetLookup found = creatable(QStringLiteral("Generic_Cinematic"), map);
    return found.preset && found.answer != PresetLookup::Answer::OnlyOnMaps &&
           found.preset->creation() != Creation::Never;
}

// Without a map the candidates come from objects.ddb alone; with one, that map's creatable presets
// join them.
QStringList GameIndex::nearestPresets(const QString &name, const QString &map, int count) const
{
    QStringList candidates;
    const QString key = map.isEmpty() ? QString() : mapKey(map);
    for (const Preset &preset : presets) {
        if (preset.creatable() && (preset.map.isEmpty() || mapKey(preset.map) == key))
            candidates << preset.name;
    }
    return nearest(name, candidates, count);
}

QStringList GameIndex::nearestModels(const QString &name, int count) const
{
    QStringList candidates;
    candidates.reserve(modelNames.size());
    // addModel let in only names ending in .w3d, in any case, so the last four letters can be cut.
    for (const QString &model : modelNames)
        candidates << model.chopped(4);
    return nearest(name, candidates, count);
}

// Asks without a map, so a preset held only by maps is reported with the list of them. A
// default-made NameFault stands for a name with nothing wrong.
game::NameFault IndexNames::preset(const QString &name) const
{
    using What = game::NameFault::What;
    game::NameFault fault;
    fault.name = name;
    const PresetLookup found = m_index->creatable(name);
    switch (found.answer) {
    case PresetLookup::Answer::Creatable:
        return {};
    case PresetLookup::Answer::WrongKind:
        fault.what = What::WrongKind;
        fault.kind = found.preset->kindName();
        return fault;
    case PresetLookup::Answer::OnlyOnMaps:
        fault.what = What::OnlyOnMaps;
        fault.maps = found.maps;
        return fault;
    case PresetLookup::Answer::Unknown:
        break;
    }
    fault.what = What::NoPreset;
    fault.nearest = m_index->nearestPresets(name);
    return fault;
}

// The suffix is tested before existence, so "crate.w3d" is a fault even when the file is there;
// nearest then holds "crate".
game::NameFault IndexNames::model(const QString &name) const
{
    using What = game::NameFault::What;
    const ModelLookup found = m_index->modelExists(name);
    game::NameFault fault;
    fault.name = name;
    fault.file = found.file;
    if (found.endsInW3d) {
        fault.what = What::ModelEndsInW3d;
        // The name without ".w3d" is what was meant, when the game has it.
        if (found.exists)
            fault.nearest << name.chopped(4);
        return fault;
    }
    if (found.exists)
        return {};
    fault.what = What::NoModel;
    fault.nearest = m_index->nearestModels(name);
    return fault;
}

// The lock covers only the copy of the pointer; the stamps are read from disk without it, so a
// slow folder holds up no other thread. The copy keeps the index alive if keep replaces it
// meanwhile.
std::shared_ptr<const GameIndex> GameIndexCache::current(const QString &gameDirectory) const
{
    std::shared_ptr<const GameIndex> kept;
    {
        QMutexLocker lock(&m_mutex);
        kept = m_index;
    }
    // The disk is asked last. Directories are compared as text, so another spelling of the same
    // folder counts as a different one.
    if (!kept || kept->gameDirectory != gameDirectory ||
        kept->stamps != currentStamps(gameDirectory))
        return nullptr;
    return kept;
}

std::shared_ptr<const GameIndex> GameIndexCache::index(const QString &gameDirectory)
{
    if (auto kept = current(gameDirectory))
        return kept;
    auto built = std::make_shared<const GameIndex>(buildGameIndex(gameDirectory));
    keep(built);
    return built;
}

// There is room for one index: keeping one for another directory replaces the last, though callers
// that hold that one can go on using it.
void GameIndexCache::keep(std::shared_ptr<const GameIndex> index)
{
    QMutexLocker lock(&m_mutex);
    m_index = std::move(index);
}

} // namespace tarvex::game_data
