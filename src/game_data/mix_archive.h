#pragma once

#include "byte_source.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace tarvex::game_data {

// The CRC by which the game finds a member of a MIX archive: the name upper-cased, then the
// reflected CRC-32 (polynomial 0x04C11DB7, start and final XOR 0xFFFFFFFF), as zlib's crc32.
// The name's path prefix, if any, is part of it.
quint32 crcStringi(QByteArrayView name);

// A name upper-cased as the game does before it compares or hashes it: only a to z change.
QByteArray upperAscii(QByteArrayView name);

// One entry of the archive's file table, with the name that the names table holds for it.
struct MixMember
{
    quint32 crc = 0;
    quint32 offset = 0; // from the start of the archive
    quint32 size = 0;
    QByteArray name; // as stored, without its NUL; the game never compares it
};

// The tables of a MIX archive ("MIX1"): the file table in CRC order and the names.
struct MixArchive
{
    QList<MixMember> members;

    // The member the game finds for the name: by its CRC alone, with a binary search of the file
    // table as the game makes it. Null when there is none.
    const MixMember *find(QByteArrayView name) const;
    const MixMember *findCrc(quint32 crc) const;
};

struct MixRead
{
    MixArchive archive;
    QString error; // empty when read; else what is wrong, naming the place

    bool ok() const { return error.isEmpty(); }
};

// Reads the header, the file table and the names table, and nothing of the members' data. Every
// offset, size and count is checked against the bytes there are before anything is reserved.
// The message of a damaged archive names what is wrong and where, in words that follow
// "FILE: ".
MixRead readMixTables(ByteSource &source);

// The largest member read whole (a definition database): far above any real one.
inline constexpr qint64 MaxMemberBytes = qint64(256) << 20;

struct MemberBytes
{
    QByteArray bytes;
    QString error; // in words that follow "FILE: "

    bool ok() const { return error.isEmpty(); }
};

// The data of one member, when it is no larger than the limit.
MemberBytes readMember(ByteSource &source, const MixMember &member, qint64 limit = MaxMemberBytes);

} // namespace tarvex::game_data
