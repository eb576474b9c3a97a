/*
 * Reads the tables of a MIX archive and fetches single members by name. readMixTables checks the
 * header, the file table and the names table against the archive's size and each other, and
 * returns either the full member list or an error. MixArchive::find then turns a name into its CRC
 * and searches the list for it, and readMember loads the bytes of the member found. Letter case is
 * folded for ASCII only, in the CRC as in upperAscii.
 */
#include "mix_archive.h"

#include <QtEndian>

#include <array>

namespace tarvex::game_data {

namespace {

constexpr qint64 HeaderBytes = 16;
// CRC, offset and size of a member, four little-endian bytes each.
constexpr qint64 EntryBytes = 12;
// A names-table entry: one length byte, then at most 254 bytes (the writer keeps it below 255).
constexpr qint64 LongestNameEntry = 1 + 255;

// Works out at compile time what each byte value does to a CRC-32 in its bit-reversed form, so
// crcStringi needs one lookup per byte instead of eight shifts.
constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<quint32, 256> CrcTable = makeCrcTable();

// Does no bounds check: the caller must know that four bytes exist from at on.
quint32 u32At(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Whether two byte ranges share a byte.
bool overlap(qint64 aStart, qint64 aLength, qint64 bStart, qint64 bLength)
{
    // Ranges that only touch do not overlap: bytes 16 to 19 and a range starting at 20 give false.
    // An empty range strictly inside another gives true, so readMixTables tests for an empty
    // member first.
    return aStart < bStart + bLength && bStart < aStart + aLength;
}

} // namespace

QByteArray upperAscii(QByteArrayView name)
{
    // The game upper-cases with the C runtime's toupper, whose effect on bytes from 0x80 up
    // depends on the runtime's locale, which is not settled; only ASCII letters change here.
    QByteArray upper = name.toByteArray();
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

// The common CRC-32 over the upper-cased name: "crate.w3d" and "CRATE.W3D" give one value, and an
// empty name gives 0. The folding must stay the same as in upperAscii, or archives and folders
// would disagree on which names match.
quint32 crcStringi(QByteArrayView name)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : name) {
        const quint8 byte = quint8((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
        crc = CrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

const MixMember *MixArchive::findCrc(quint32 crc) const
{
    // The game's binary search on the CRC alone: in an archive whose table is out of order it
    // misses what the game misses.
    qsizetype low = 0;
    // Is -1 for an empty archive, so the loop is not entered.
    qsizetype high = members.size() - 1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const quint32 at = members.at(middle).crc;
        if (at == crc)
            return &members.at(middle);
        if (at < crc)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

// Compares CRCs and no names; the pointer leads into members and is good while that list is
// unchanged.
const MixMember *MixArchive::find(QByteArrayView name) const
{
    return findCrc(crcStringi(name));
}

// Tests the member count against the room after it before sizing a table read or a list by it, so
// a false count cannot ask for a huge buffer.
MixRead readMixTables(ByteSource &source)
{
    MixRead result;
    const qint64 size = source.size();
    // Drops members already collected, so an error never comes with part of a list.
    const auto fail = [&](const QString &error) {
        result.archive.members.clear();
        result.error = error;
        return result;
    };
    const auto readFailed = [&](const QString &what) {
        const QString reason = source.errorString();
        return fail(reason.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, reason));
    };

    if (size < HeaderBytes)
        return fail(QStringLiteral("it is %1 bytes long, too short for a MIX archive's "
                                   "16-byte header")
                        .arg(size));
    const auto header = source.read(0, HeaderBytes);
    if (!header)
        return readFailed(QStringLiteral("its header cannot be read"));
    if (!header->startsWith("MIX1"))
        return fail(QStringLiteral("it is not a MIX archive (it does not begin with \"MIX1\")"));
    // Held as qint64 so that sums of offsets and lengths cannot wrap at 32 bits.
    const qint64 filesAt = u32At(*header, 4);
    const qint64 namesAt = u32At(*header, 8);

    // Each table begins with its count, after the header and before the end.
    const auto tableOutside = [&](qint64 at) { return at < HeaderBytes || at > size - 4; };
    const auto tableFault = [&](const QString &table, qint64 at) {
        return fail(QStringLiteral("its %1 table offset %2 lies %3 (the archive is %4 bytes long)")
                        .arg(table)
                        .arg(at)
                        .arg(at < HeaderBytes ? QStringLiteral("inside the header")
                                              : QStringLiteral("past the end"))
                        .arg(size));
    };
    if (tableOutside(filesAt))
        return tableFault(QStringLiteral("file"), filesAt);
    const auto countBytes = source.read(filesAt, 4);
    if (!countBytes)
        return readFailed(QStringLiteral("its file table cannot be read"));
    const qint64 count = u32At(*countBytes, 0);
    // Divides the room instead of multiplying the count: 40 bytes hold at most 3 entries. The
    // offset test above ensures that the room is not negative.
    if (count > (size - filesAt - 4) / EntryBytes)
        return fail(QStringLiteral("its file table counts %1 members, more than the %2 bytes "
                                   "after it can hold")
                        .arg(count)
                        .arg(size - filesAt - 4));
    const qint64 filesLength = 4 + count * EntryBytes;

    if (tableOutside(namesAt))
        return tableFault(QStringLiteral("names"), namesAt);
    // The names table: a count, then a length byte and the name for each member. Read no more
    // than the longest table of that count could take.
    const auto namesCountBytes = source.read(namesAt, 4);
    if (!namesCountBytes)
        return readFailed(QStringLiteral("its names table cannot be read"));
    const qint64 namesCount = u32At(*namesCountBytes, 0);
    if (namesCount != count)
        return fail(QStringLiteral("its names table counts %1 names for %2 members")
                        .arg(namesCount)
                        .arg(count));
    const qint64 namesRoom = size - namesAt - 4;
    // The shortest entry takes 2 bytes, a length byte and the NUL, so 10 bytes hold at most 5
    // names.
    if (count > namesRoom / 2)
        return fail(QStringLiteral("its names table counts %1 names, more than the %2 bytes "
                                   "after it can hold")
                        .arg(count)
                        .arg(namesRoom));
    const auto names = source.read(namesAt + 4, std::min(namesRoom, count * LongestNameEntry));
    if (!names)
        return readFailed(QStringLiteral("its names table cannot be read"));
    const auto files = source.read(filesAt + 4, count * EntryBytes);
    if (!files)
        return readFailed(QStringLiteral("its file table cannot be read"));

    // Where the names table ends is known only once it is read.
    qint64 at = 0;
    QList<QByteArray> memberNames;
    memberNames.reserve(qsizetype(count));
    for (qint64 i = 0; i < count; ++i) {
        if (at >= names->size())
            return fail(
                QStringLiteral("its names table ends after %1 of its %2 names").arg(i).arg(count));
        // The length counts the NUL: "a.ddb" has length 6, for five characters and the NUL, and at
        // moves on by 7.
        const qint64 length = quint8(names->at(qsizetype(at)));
        if (length == 0)
            return fail(QStringLiteral("name %1 of its names table is empty (not even its NUL)")
                            .arg(i + 1));
        // The buffer was sized for count entries of the greatest length, so a name can run over it
        // only where the archive's end cut the read short.
        if (length > names->size() - at - 1)
            return fail(QStringLiteral("name %1 of its names table runs past the end of the "
                                       "archive")
                            .arg(i + 1));
        const QByteArrayView name(names->constData() + at + 1, qsizetype(length));
        if (name.back() != '\0')
            return fail(QStringLiteral("name %1 of its names table (\"%2\") does not end in a NUL")
                            .arg(i + 1)
                            .arg(QString::fromLatin1(name)));
        memberNames << name.first(name.size() - 1).toByteArray();
        at += 1 + length;
    }
    // The length the names really take, their count included; the read above may have gone on into
    // bytes that follow the table.
    const qint64 namesLength = 4 + at;
    if (overlap(filesAt, filesLength, namesAt, namesLength))
        return fail(QStringLiteral("its file table (bytes %1 to %2) and names table (bytes %3 to "
                                   "%4) overlap")
                        .arg(filesAt)
                        .arg(filesAt + filesLength - 1)
                        .arg(namesAt)
                        .arg(namesAt + namesLength - 1));

    result.archive.members.reserve(qsizetype(count));
    // Entry i of the file table belongs to name i. The stored order is kept, as findCrc searches
    // the CRCs in that order.
    for (qint64 i = 0; i < count; ++i) {
        MixMember member;
        member.crc = u32At(*files, i * EntryBytes);
        member.offset = u32At(*files, i * EntryBytes + 4);
        member.size = u32At(*files, i * EntryBytes + 8);
        member.name = memberNames.at(qsizetype(i));
        const QString name = QString::fromLatin1(member.name);
        if (qint64(member.offset) + member.size > size)
            return fail(QStringLiteral("member \"%1\" (bytes %2 to %3) runs past the end of the "
                                       "archive (%4 bytes)")
                            .arg(name, QString::number(member.offset),
                                 QString::number(qint64(member.offset) + member.size - 1),
                                 QString::number(size)));
        // An empty member holds no bytes, so only the end check above applies to it; any other
        // must lie clear of the header and both tables.
        if (member.size > 0 && (member.offset < HeaderBytes ||
                                overlap(member.offset, member.size, filesAt, filesLength) ||
                                overlap(member.offset, member.size, namesAt, namesLength)))
            return fail(QStringLiteral("member \"%1\" (bytes %2 to %3) lies in the archive's "
                                       "header or tables")
                            .arg(name, QString::number(member.offset),
                                 QString::number(qint64(member.offset) + member.size - 1)));
        result.archive.members << member;
    }
    return result;
}

// The member must come from the archive that source reads, since its offset is used as it stands.
// The size is tested before the read, so an oversized member is never loaded; a size equal to
// limit passes.
MemberBytes readMember(ByteSource &source, const MixMember &member, qint64 limit)
{
    MemberBytes result;
    if (member.size > limit) {
        result.error = QStringLiteral("member \"%1\" is %2 bytes long, more than the %3 bytes "
                                      "Tarvex reads")
                           .arg(QString::fromLatin1(member.name), QString::number(member.size),
                                QString::number(limit));
        return result;
    }
    auto bytes = source.read(member.offset, member.size);
    if (!bytes) {
        // An empty reason is reported as a range that goes past the end of the source.
        const QString reason = source.errorString();
        result.error = QStringLiteral("member \"%1\" cannot be read%2")
                           .arg(QString::fromLatin1(member.name),
                                reason.isEmpty() ? QStringLiteral(": it runs past the end")
                                                 : QStringLiteral(": ") + reason);
        return result;
    }
    result.bytes = std::move(*bytes);
    return result;
}

} // namespace tarvex::game_data
