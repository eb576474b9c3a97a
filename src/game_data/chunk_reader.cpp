/*
 * Walks chunks and micro-chunks over a view of bytes that the caller must keep alive. A reader
 * holds a position and an end, and next() checks the header and the claimed size against what is
 * left before it moves on. The first error sticks: later calls return nothing, so a caller loops
 * until nothing comes and then asks error() whether the walk ended normally.
 */
#include "chunk_reader.h"

#include <QtEndian>

namespace tarvex::game_data {

namespace {

constexpr qsizetype HeaderBytes = 8;
constexpr quint32 HasChunksBit = 0x80000000u;

} // namespace

QString chunkIdText(quint32 id)
{
    return QStringLiteral("0x%1").arg(QString::number(id, 16).toUpper().rightJustified(8, u'0'));
}

ChunkReader::ChunkReader(QByteArrayView bytes) : m_bytes(bytes), m_end(bytes.size()) {}

ChunkReader::ChunkReader(QByteArrayView bytes, const Chunk &parent)
    : m_bytes(bytes), m_at(parent.dataStart), m_end(parent.dataStart + parent.size)
{
    // A data chunk holds no chunks; a parent outside the bytes holds nothing that can be read.
    if (!parent.hasChunks || m_at < 0 || m_end > bytes.size() || m_at > m_end)
        m_end = m_at;
}

std::optional<Chunk> ChunkReader::next()
{
    if (!m_error.isEmpty() || m_at >= m_end)
        return std::nullopt;
    const qsizetype left = m_end - m_at;
    if (left < HeaderBytes) {
        m_error = QStringLiteral("byte %1: %2 bytes are left where a chunk header of 8 bytes "
                                 "begins")
                      .arg(m_at)
                      .arg(left);
        return std::nullopt;
    }
    Chunk chunk;
    chunk.start = m_at;
    chunk.id = qFromLittleEndian<quint32>(m_bytes.data() + m_at);
    const quint32 size = qFromLittleEndian<quint32>(m_bytes.data() + m_at + 4);
    chunk.hasChunks = (size & HasChunksBit) != 0;
    // A stored size of 0x80000010 gives hasChunks true and a size of 16.
    chunk.size = qsizetype(size & ~HasChunksBit);
    chunk.dataStart = m_at + HeaderBytes;
    // left is at least 8 here, so the subtraction cannot go negative.
    if (chunk.size > left - HeaderBytes) {
        m_error = QStringLiteral("byte %1: chunk %2 holds %3 bytes, more than the %4 bytes left "
                                 "in its parent")
                      .arg(m_at)
                      .arg(chunkIdText(chunk.id))
                      .arg(chunk.size)
                      .arg(left - HeaderBytes);
        return std::nullopt;
    }
    // Steps over the whole chunk with its children; to go down, give the chunk to another reader.
    // A chunk at 100 with size 16 has its data at 108 and its next sibling at 124. Even an empty
    // chunk moves the position by 8, so the walk ends.
    m_at = chunk.dataStart + chunk.size;
    return chunk;
}

MicroChunkReader::MicroChunkReader(QByteArrayView bytes, const Chunk &chunk)
    : m_bytes(bytes), m_at(chunk.dataStart), m_end(chunk.dataStart + chunk.size),
      m_chunkId(chunk.id)
{
    // A chunk of chunks holds no micro-chunks, so it reads as empty, without an error.
    if (chunk.hasChunks || m_at < 0 || m_end > bytes.size() || m_at > m_end)
        m_end = m_at;
}

std::optional<MicroChunk> MicroChunkReader::next()
{
    if (!m_error.isEmpty() || m_at >= m_end)
        return std::nullopt;
    const qsizetype left = m_end - m_at;
    if (left < 2) {
        m_error = QStringLiteral("byte %1: 1 byte is left in chunk %2 where a micro-chunk "
                                 "header of 2 bytes begins")
                      .arg(m_at)
                      .arg(chunkIdText(m_chunkId));
        return std::nullopt;
    }
    MicroChunk micro;
    micro.start = m_at;
    micro.id = quint8(m_bytes.at(m_at));
    // The cast keeps lengths from 128 up positive where char is signed: byte 0xC8 means 200.
    const qsizetype length = quint8(m_bytes.at(m_at + 1));
    if (length > left - 2) {
        m_error = QStringLiteral("byte %1: micro-chunk %2 holds %3 bytes, more than the %4 bytes "
                                 "left in chunk %5")
                      .arg(m_at)
                      .arg(micro.id)
                      .arg(length)
                      .arg(left - 2)
                      .arg(chunkIdText(m_chunkId));
        return std::nullopt;
    }
    // A view into the caller's bytes, not a copy.
    micro.data = m_bytes.sliced(m_at + 2, length);
    m_at += 2 + length;
    return micro;
}

} // namespace tarvex::game_data
