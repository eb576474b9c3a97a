#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tarvex::game_data {

// A chunk of the game's chunk files: an 8-byte header {u32 id, u32 size}, where bits 0 to 30 of
// size count the bytes after the header and bit 31 says that those bytes are chunks themselves.
// A parent's size is the sum of its children's headers and sizes, with no padding.
struct Chunk
{
    quint32 id = 0;
    bool hasChunks = false;
    qsizetype start = 0; // where its header begins, from the start of the bytes read
    qsizetype dataStart = 0;
    qsizetype size = 0; // bytes after the header
};

// Text for a chunk id in messages: "0x00000100".
QString chunkIdText(quint32 id);

// The chunks one after another in the bytes, or in a parent chunk that has chunks. Every size is
// checked against the bytes its parent has left: a chunk that claims more ends the walk with an
// error naming it and its place.
class ChunkReader
{
public:
    explicit ChunkReader(QByteArrayView bytes);
    ChunkReader(QByteArrayView bytes, const Chunk &parent);

    // The next chunk; nothing at the end or on an error.
    std::optional<Chunk> next();
    // Empty unless a chunk did not fit, in words that follow "FILE: ".
    const QString &error() const { return m_error; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    QString m_error;
};

// A micro-chunk of a data chunk: {u8 id, u8 length, then length bytes}. They do not nest.
struct MicroChunk
{
    quint8 id = 0;
    qsizetype start = 0;
    QByteArrayView data;
};

class MicroChunkReader
{
public:
    MicroChunkReader(QByteArrayView bytes, const Chunk &chunk);

    std::optional<MicroChunk> next();
    const QString &error() const { return m_error; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    quint32 m_chunkId = 0;
    QString m_error;
};

} // namespace tarvex::game_data
