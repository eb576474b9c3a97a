/*
 * Builds archives, chunk trees and definition databases as byte arrays in memory, with numbers in
 * little-endian order. writeMix() lays out the members first, because the two tables behind them
 * need their offsets and the header needs the tables' positions. writeDefinitionDatabase()
 * describes its result as a tree of ChunkSpec values with micro-chunks as leaf data, and a single
 * writeChunk() call at the end turns it into bytes.
 */
#include "game_data_writer.h"

#include <QtEndian>

#include <algorithm>

namespace tarvex::test {

namespace {

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

quint32 gameCrc(const QByteArray &name)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        crc ^= quint8(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial, bit-reversed to 0xEDB88320 for the right shift, is applied just for set
        // bits.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray writeMix(const QList<MixMemberSpec> &members)
{
    QByteArray body;
    struct Entry
    {
        quint32 crc, offset, size;
        QByteArray name;
    };
    QList<Entry> entries;
    for (const MixMemberSpec &member : members) {
        // The offset counts from the start of the file: 16 is the header, "MIX1" and three 32-bit
        // values. It must be taken before the data is appended to body.
        entries.append({gameCrc(member.name), quint32(16 + body.size()),
                        quint32(member.data.size()), member.name});
        body += member.data;
        // Five bytes get 3 of padding, eight get none thanks to the outer % 8. The header is 16
        // bytes, so aligning body aligns the file offset as well.
        body += QByteArray((8 - body.size() % 8) % 8, '\0');
    }
    // Names that differ only in ASCII case have the same CRC; the stable sort keeps them in the
    // order given.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.crc < b.crc; });
    QByteArray files = u32(quint32(entries.size()));
    QByteArray names = u32(quint32(entries.size()));
    for (const Entry &entry : entries) {
        files += u32(entry.crc) + u32(entry.offset) + u32(entry.size);
        // The length byte counts the closing NUL, so a name may have at most 254 bytes.
        names += char(quint8(entry.name.size() + 1)) + entry.name + '\0';
    }
    const quint32 filesAt = quint32(16 + body.size());
    const quint32 namesAt = quint32(filesAt + files.size());
    return "MIX1" + u32(filesAt) + u32(namesAt) + u32(0) + body + files + names;
}

QByteArray writeChunk(const ChunkSpec &chunk)
{
    QByteArray inside = chunk.data;
    for (const ChunkSpec &child : chunk.children)
        inside += writeChunk(child);
    // The size covers the contents without the 8-byte header. A chunk with one child of 4 data
    // bytes holds 12, written as 0x8000000C; an empty chunk has size 0 and no flag.
    const quint32 size = quint32(inside.size()) | (chunk.children.isEmpty() ? 0 : 0x80000000u);
    return u32(chunk.id) + u32(size) + inside;
}

QByteArray microChunk(quint8 id, const QByteArray &data)
{
    // The size is a single byte, so data may be at most 255 bytes, and a microString() text 254
    // with its NUL.
    return char(id) + QByteArray(1, char(quint8(data.size()))) + data;
}

QByteArray microU32(quint8 id, quint32 value)
{
    return microChunk(id, u32(value));
}

QByteArray microString(quint8 id, const QByteArray &text)
{
    return microChunk(id, text + '\0');
}

QByteArray writeDefinitionDatabase(const QList<DefinitionSpec> &definitions)
{
    ChunkSpec objects{0x00000101, {}, {}};
    for (const DefinitionSpec &definition : definitions) {
        const ChunkSpec base{
            0x00000100, microU32(1, definition.id) + microString(3, definition.name), {}};
        ChunkSpec save{0x00100101, {}, {}};
        if (definition.factoryChunk == TwiddlerChunk) {
            // The twiddler's own variables: a listed definition ID in micro-chunk 1.
            save.children << ChunkSpec{0x00000100, microU32(2, 1) + microU32(1, 82080001), {}};
            save.children << ChunkSpec{0x00000200, {}, {base}};
        } else if (definition.factoryChunk == SoundChunk) {
            // The sound's own variables: micro-chunk 3 is the float priority.
            save.children << ChunkSpec{0x00000100,
                                       microChunk(3, QByteArray("\x00\x00\x80\x3F", 4)) +
                                           microU32(4, 7) + microString(11, "cargo.wav"),
                                       {}};
            save.children << ChunkSpec{0x00000200, {}, {base}};
        } else {
            // Each class wraps its parent's save in a chunk it opens first and writes its own
            // variables after it; the innermost wrapper is the base class's parent.
            ChunkSpec inner{0x4247A353, {}, {base}};
            // The innermost wrapper exists already, so depth 3 runs levels 1 and 2 and gives three
            // nested wrappers. The script is written at level 1, so it needs a depth of at least
            // 2.
            for (int level = 1; level < definition.depth; ++level) {
                ChunkSpec outer{0x255F46E0u + quint32(level), {}, {inner}};
                QByteArray own = microU32(1, quint32(level)) + microU32(3, 0x3F800000);
                if (level == 1 && !definition.scriptName.isEmpty())
                    own = microString(2, definition.scriptName) +
                          microString(3, definition.scriptParameters);
                outer.children << ChunkSpec{0x255F46E1u + quint32(level), own, {}};
                inner = outer;
            }
            save.children << inner;
            if (definition.depth >= 1)
                save.children << ChunkSpec{
                    0x377DCE29, microU32(1, 4) + microString(2, "cargo"), {}};
        }
        objects.children << ChunkSpec{
            definition.factoryChunk, {}, {ChunkSpec{0x00100100, u32(0x0012FF40), {}}, save}};
    }
    const ChunkSpec manager{0x00000101, {}, {ChunkSpec{0x00000100, {}, {}}, objects}};
    return writeChunk(manager);
}

} // namespace tarvex::test
