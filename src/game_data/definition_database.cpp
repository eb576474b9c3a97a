/*
 * Reads the ID and name of the definitions in a database held in memory. The walk goes down from
 * the top-level chunks to the manager, then to its objects chunk, then through one wrapping chunk
 * per definition, whose first chunks are opened until the base class's data chunk is reached. The
 * helpers report trouble as text, empty for none, and an error passed to fail() drops the
 * definitions gathered so far, so a caller gets no partial list.
 */
#include "definition_database.h"

#include "chunk_reader.h"

#include <QtEndian>

#include <optional>

namespace tarvex::game_data {

namespace {

// The first chunk of a parent with the given id, or an error when a size does not fit.
std::optional<Chunk> childWithId(QByteArrayView bytes, const Chunk &parent, quint32 id,
                                 QString *error)
{
    ChunkReader children(bytes, parent);
    // Stops at the first match, so the siblings after it are not checked. When the walk runs to
    // its end, the error is set but stays empty if the id is merely absent, which lets callers
    // tell a missing chunk from a broken one.
    while (const auto child = children.next()) {
        if (child->id == id)
            return child;
    }
    *error = children.error();
    return std::nullopt;
}

// The base class's data chunk below a class's Save output: the first chunk, opened while it has
// chunks. Each level takes at least 8 bytes, so the walk ends.
std::optional<Chunk> firstDataChunk(QByteArrayView bytes, Chunk chunk, QString *error)
{
    while (chunk.hasChunks) {
        ChunkReader children(bytes, chunk);
        const auto first = children.next();
        // A parent without children also ends here, with an empty error, so callers must test the
        // result as well as the error.
        if (!first) {
            *error = children.error();
            return std::nullopt;
        }
        chunk = *first;
    }
    return chunk;
}

QString definitionPlace(const Chunk &outer)
{
    // Names the wrapping chunk, so that a message leads to the definition even when the trouble
    // lies deeper inside it.
    return QStringLiteral("the definition at byte %1 (chunk %2)")
        .arg(outer.start)
        .arg(chunkIdText(outer.id));
}

// ID and name from the base class's chunk.
QString readBase(QByteArrayView bytes, const Chunk &outer, const Chunk &base, Definition *out)
{
    if (base.id != BaseClassChunk || base.hasChunks)
        return QStringLiteral("%1: the base class's chunk %2 is not where it belongs (chunk %3 "
                              "at byte %4)")
            .arg(definitionPlace(outer), chunkIdText(BaseClassChunk), chunkIdText(base.id))
            .arg(base.start);
    MicroChunkReader micros(bytes, base);
    bool haveId = false;
    bool haveName = false;
    // The first ID and the first name count, and repeats are ignored. The walk still runs to the
    // end of the chunk, so a micro-chunk that does not fit is reported even after both were found.
    while (const auto micro = micros.next()) {
        if (micro->id == IdMicroChunk && !haveId) {
            // The conversion below reads four bytes whatever the view's length, so the length must
            // be settled first.
            if (micro->data.size() != 4)
                return QStringLiteral("%1: its ID at byte %2 is %3 bytes long, not 4")
                    .arg(definitionPlace(outer))
                    .arg(micro->start)
                    .arg(micro->data.size());
            out->id = qFromLittleEndian<quint32>(micro->data.data());
            haveId = true;
        } else if (micro->id == NameMicroChunk && !haveName) {
            const qsizetype end = micro->data.indexOf('\0');
            if (end < 0)
                return QStringLiteral("%1: its name at byte %2 does not end in a NUL")
                    .arg(definitionPlace(outer))
                    .arg(micro->start);
            // Cuts at the first NUL, so "abc", NUL, "xyz" gives "abc". The copy lets the name
            // outlive the database's bytes.
            out->name = micro->data.first(end).toByteArray();
            haveName = true;
        }
    }
    if (!micros.error().isEmpty())
        return micros.error();
    if (!haveId)
        return QStringLiteral("%1: it has no ID").arg(definitionPlace(outer));
    if (!haveName)
        return QStringLiteral("%1: it has no name").arg(definitionPlace(outer));
    return {};
}

} // namespace

QString Definition::kindName() const
{
    return QLatin1String(kind ? kind->name : UnknownKindName);
}

DefinitionRead readDefinitionDatabase(QByteArrayView bytes)
{
    DefinitionRead result;
    const auto fail = [&](const QString &error) {
        result.definitions.clear();
        result.error = error;
        return result;
    };

    // The definition manager's chunk; other sub-systems' chunks may stand beside it.
    ChunkReader top(bytes);
    std::optional<Chunk> manager;
    while (const auto chunk = top.next()) {
        // The manager and the objects chunk inside it share the id 0x00000101; only the level
        // tells them apart, so this search must stay at the top level.
        if (chunk->id == DefinitionManagerChunk && chunk->hasChunks) {
            manager = chunk;
            break;
        }
    }
    // The loop stops at the first manager, so an error here means that the walk broke before one
    // was found.
    if (!top.error().isEmpty())
        return fail(top.error());
    if (!manager)
        return fail(QStringLiteral("it holds no definition manager chunk %1")
                        .arg(chunkIdText(DefinitionManagerChunk)));

    QString error;
    std::optional<Chunk> objects;
    {
        ChunkReader children(bytes, *manager);
        while (const auto child = children.next()) {
            if (child->id == ObjectsChunk && child->hasChunks) {
                objects = child;
                break;
            }
        }
        if (!children.error().isEmpty())
            return fail(children.error());
    }
    if (!objects)
        return result; // a manager with no definitions saved

    ChunkReader outers(bytes, *objects);
    while (const auto outer = outers.next()) {
        if (!outer->hasChunks)
            return fail(QStringLiteral("%1 holds data, not the chunks of a definition")
                            .arg(definitionPlace(*outer)));
        const auto save = childWithId(bytes, *outer, ClassSaveChunk, &error);
        if (!error.isEmpty())
            return fail(error);
        if (!save || !save->hasChunks)
            return fail(QStringLiteral("%1: it has no class chunk %2")
                            .arg(definitionPlace(*outer), chunkIdText(ClassSaveChunk)));

        Definition definition;
        definition.factoryChunk = outer->id;
        // Points into the static table of kinds, so it stays valid after the read; null for an id
        // the table lacks.
        definition.kind = kindOfFactoryChunk(outer->id);
        definition.at = outer->start;

        std::optional<Chunk> base;
        if (outer->id == TwiddlerFactoryChunk || outer->id == SoundFactoryChunk) {
            // Their own variables come first, under the same id as the base class's chunk; the
            // base class follows inside a chunk 0x00000200.
            const auto wrapped = childWithId(bytes, *save, WrappedBaseChunk, &error);
            if (!error.isEmpty())
                return fail(error);
            if (!wrapped || !wrapped->hasChunks)
                return fail(QStringLiteral("%1: it has no chunk %2 holding its base class")
                                .arg(definitionPlace(*outer), chunkIdText(WrappedBaseChunk)));
            base = firstDataChunk(bytes, *wrapped, &error);
        } else {
            // The number of levels differs by class, so none is assumed: from chunk 0x00100101 the
            // first child is opened again and again until one holds data, which should be
            // 0x00000100.
            base = firstDataChunk(bytes, *save, &error);
        }
        if (!error.isEmpty())
            return fail(error);
        // A known kind with a wrong first chunk goes on to readBase(), which names the chunk it
        // found instead.
        if (!definition.kind && (!base || base->id != BaseClassChunk))
            continue; // a class this reader does not know, saved in another way
        if (!base)
            return fail(
                QStringLiteral("%1: it has no base class chunk").arg(definitionPlace(*outer)));
        error = readBase(bytes, *outer, *base, &definition);
        if (!error.isEmpty()) {
            if (!definition.kind)
                continue;
            return fail(error);
        }
        result.definitions << definition;
    }
    // A broken wrapping chunk ends the loop just as the last definition does, so only this check
    // keeps a cut-off database from passing as a shorter one.
    if (!outers.error().isEmpty())
        return fail(outers.error());
    return result;
}

} // namespace tarvex::game_data
