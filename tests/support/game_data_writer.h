#pragma once

// A small writer of the game's files for tests only, written from the formats as the game's own
// writers lay them out (not from Tarvex's readers): MIX archives, chunk trees with micro-chunks,
// and definition databases.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvex::test {

// The game's member CRC, computed bit by bit: the name upper-cased (ASCII letters), reflected
// CRC-32 with polynomial 0x04C11DB7.
quint32 gameCrc(const QByteArray &name);

struct MixMemberSpec
{
    QByteArray name;
    QByteArray data;
};

// "MIX1", the offsets, the members padded to 8 bytes in the order given, then the file table
// sorted by CRC and the names table in the same order.
QByteArray writeMix(const QList<MixMemberSpec> &members);

// A chunk: data, or children (bit 31 of its size set).
struct ChunkSpec
{
    quint32 id = 0;
    QByteArray data;
    QList<ChunkSpec> children;
};
QByteArray writeChunk(const ChunkSpec &chunk);
QByteArray microChunk(quint8 id, const QByteArray &data);
QByteArray microU32(quint8 id, quint32 value);
QByteArray microString(quint8 id, const QByteArray &text); // the bytes and a NUL

// One definition as its class saves it.
struct DefinitionSpec
{
    quint32 factoryChunk = 0;
    quint32 id = 0;
    QByteArray name;
    // Chunks wrapping the base class's chunk below the class chunk (ignored for the twiddler and
    // the sound, which save their own variables first and the base class inside chunk 0x200).
    int depth = 3;
    QByteArray scriptName; // an attached script and its parameters, in the Scriptable chunk
    QByteArray scriptParameters;
};

// The definition manager's chunk: its empty variables chunk and the objects chunk.
QByteArray writeDefinitionDatabase(const QList<DefinitionSpec> &definitions);

// Factory chunk ids, as the game's factories register them.
inline constexpr quint32 SoldierChunk = 0x0004010F;
inline constexpr quint32 VehicleChunk = 0x00040129;
inline constexpr quint32 PowerUpChunk = 0x00040107;
inline constexpr quint32 SimpleChunk = 0x0004010B;
inline constexpr quint32 BuildingChunk = 0x00040134;
inline constexpr quint32 ScriptZoneChunk = 0x00040123;
inline constexpr quint32 DecorationPhysicsChunk = 0x00020500;
inline constexpr quint32 TwiddlerChunk = 0x00000102;
inline constexpr quint32 SoundChunk = 0x00030000;

} // namespace tarvex::test
