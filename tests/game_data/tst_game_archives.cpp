// The MIX archive reader finds members as the game does (by the CRC of the upper-cased name) and
// turns every damaged or hostile archive or database into a message naming the file.
#include "game_data/byte_source.h"
#include "game_data/game_index.h"
#include "game_data/mix_archive.h"

#include "game_folder_fixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tarvex::game_data;
using namespace tarvex::test;

namespace {

// Builds MIX archives in memory and checks three things: the CRC of a name, the lookup of a member
// by name, and the message for an archive or database that is damaged. The small helpers make the
// damage, either by overwriting bytes at known offsets of a good archive or by putting together
// chunks whose headers claim what the test wants. The damaged ones are written into a temporary
// game folder and go through buildGameIndex, so each message is checked as it arrives from the
// whole path, with the file's name in front.
QByteArray patched(QByteArray bytes, qsizetype at, quint32 value)
{
    // The array came in by value, so data() detaches it and the caller's good archive stays whole
    // for the next row. Four bytes are overwritten with no check of the bounds: at + 4 must not
    // pass the end.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray patchedByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The size is written as given and not compared with the content, so that a row can make a header
// lie. The top bit of the size says that the chunk holds chunks: 0x8FFFFFF0 claims 0x0FFFFFF0 =
// 268435440 bytes of them.
QByteArray chunk(quint32 id, quint32 size, const QByteArray &inside)
{
    return u32(id) + u32(size) + inside;
}

// A chunk that holds chunks.
QByteArray holding(quint32 id, const QByteArray &children)
{
    return chunk(id, 0x80000000 | quint32(children.size()), children);
}

} // namespace

class TestGameArchives : public QObject
{
    Q_OBJECT

private slots:
    void crc_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<quint32>("crc");
        // Measured with the game's own function.
        QTest::newRow("objects.ddb") << QByteArray("objects.ddb") << quint32(0x384F09FA);
        QTest::newRow("v_nod_cargop.w3d") << QByteArray("v_nod_cargop.w3d") << quint32(0x258CEDA0);
        QTest::newRow("V_GDI_HUMVEE.W3D") << QByteArray("V_GDI_HUMVEE.W3D") << quint32(0x96D9CB4E);
    }

    void crc()
    {
        QFETCH(QByteArray, name);
        QFETCH(quint32, crc);
        // Two of the names are given in lower case and one in upper; crcStringi has to do the
        // upper-casing itself for all three to match.
        QCOMPARE(crcStringi(name), crc);
    }

    void memberLookup_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("found"); // the member's data; empty: not found

        // clang-format off
        QTest::newRow("as stored")        << QByteArray("objects.ddb")       << QByteArray("database");
        QTest::newRow("upper case")       << QByteArray("OBJECTS.DDB")       << QByteArray("database");
        QTest::newRow("mixed case")       << QByteArray("Objects.DDB")       << QByteArray("database");
        QTest::newRow("stored in upper")  << QByteArray("v_gdi_humvee.w3d")  << QByteArray("humvee");
        // A name is matched whole: a directory in front, a lost extension or a trailing space
        // gives another CRC, and nothing is found.
        QTest::newRow("path prefix")      << QByteArray("data\\objects.ddb") << QByteArray();
        QTest::newRow("no extension")     << QByteArray("objects")           << QByteArray();
        QTest::newRow("trailing space")   << QByteArray("objects.ddb ")      << QByteArray();
        // clang-format on
    }

    void memberLookup()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, found);
        const QByteArray archive = writeMix({{"objects.ddb", "database"},
                                             {"V_GDI_HUMVEE.W3D", "humvee"},
                                             {"v_nod_cargop.w3d", "cargo plane"},
                                             {"always.ini", "settings"}});
        MemorySource source(archive);
        // Only the tables are read here. The member's data is fetched from the same source
        // afterwards, by the entry that find returns.
        const MixRead read = readMixTables(source);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const MixMember *member = read.archive.find(name);
        // An empty value stands for "not found", so every member stored above needs some data.
        if (found.isEmpty()) {
            QVERIFY(!member);
            return;
        }
        QVERIFY(member);
        const MemberBytes bytes = readMember(source, *member);
        QVERIFY2(bytes.ok(), qPrintable(bytes.error));
        QCOMPARE(bytes.bytes, found);
    }

    // Each damaged archive, or damaged database in an archive, as data/Always.dat of a game
    // folder: the index says what is wrong, naming the file (and the member), in time.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("archive");
        // Only the beginning of the message. A row may stop before details that depend on the
        // layout of the database.
        QTest::addColumn<QString>("message");

        // One member: header 16 bytes, data 8, file table at 24 (count, CRC, offset, size),
        // names table at 40 (count, length byte, "objects.ddb", NUL): 57 bytes.
        const QByteArray database = vehicleDatabase({"CnC_GDI_Humm-Vee"});
        const QByteArray good = writeMix({{"objects.ddb", "12345678"}});
        // Every offset patched below rests on this layout, so if it changes, this fails before a
        // row is made: 4 and 8 are the table offsets in the header, 24 the member count, 32 and 36
        // the member's offset and size, 40 the name count, 44 the name's length and 56 its NUL.
        QCOMPARE(good.size(), 57);
        const auto inArchive = [](const QByteArray &member) {
            return writeMix({{"objects.ddb", member}});
        };
        // The database's first definition: the manager (8), its variables (8), objects (8).
        const qsizetype firstDefinition = 24;

        // clang-format off
        QTest::newRow("empty file")               << QByteArray()
            << "data/Always.dat: it is 0 bytes long, too short for a MIX archive's 16-byte header";
        QTest::newRow("not an archive")           << QByteArray("MIX2").append(good.sliced(4))
            << "data/Always.dat: it is not a MIX archive";
        QTest::newRow("file table past the end")  << patched(good, 4, 1000)
            << "data/Always.dat: its file table offset 1000 lies past the end (the archive is 57 bytes long)";
        QTest::newRow("file table in the header") << patched(good, 4, 4)
            << "data/Always.dat: its file table offset 4 lies inside the header";
        QTest::newRow("names table past the end") << patched(good, 8, 0xFFFFFFFF)
            << "data/Always.dat: its names table offset 4294967295 lies past the end";
        // 57 - 28 = 29 bytes follow the count, room for two entries of 12. The count has to be
        // checked before anything is sized by it.
        QTest::newRow("count larger than the file") << patched(good, 24, 0x7FFFFFFF)
            << "data/Always.dat: its file table counts 2147483647 members, more than the 29 bytes after it can hold";
        QTest::newRow("names count differs")      << patched(good, 40, 0x10000000)
            << "data/Always.dat: its names table counts 268435456 names for 1 members";
        QTest::newRow("member past the end")      << patched(good, 36, 1000)
            << "data/Always.dat: member \"objects.ddb\" (bytes 16 to 1015) runs past the end of the archive (57 bytes)";
        // The name is 11 bytes long like "objects.ddb", so the size is still at 36 and the archive
        // still 57 bytes. Its percent signs must come through the message untouched.
        QTest::newRow("member named with %2")     << patched(writeMix({{"%2%3%4x.ddb", "12345678"}}), 36, 1000)
            << "data/Always.dat: member \"%2%3%4x.ddb\" (bytes 16 to 1015) runs past the end of the archive (57 bytes)";
        // 4294967288 + 8 is exactly 2 to the power of 32, which is 0 in 32 bits; an end worked out
        // that way would seem to lie inside the archive.
        QTest::newRow("member offset wraps")      << patched(good, 32, 0xFFFFFFF8)
            << "data/Always.dat: member \"objects.ddb\" (bytes 4294967288 to 4294967295) runs past the end";
        QTest::newRow("member in the file table") << patched(good, 32, 24)
            << "data/Always.dat: member \"objects.ddb\" (bytes 24 to 31) lies in the archive's header or tables";
        QTest::newRow("name without its NUL")     << patchedByte(good, 56, 'x')
            << "data/Always.dat: name 1 of its names table (\"objects.ddbx\") does not end in a NUL";
        // The name would run from byte 45 to 244 in an archive of 57 bytes.
        QTest::newRow("name past the end")        << patchedByte(good, 44, char(200))
            << "data/Always.dat: name 1 of its names table runs past the end of the archive";
        // Both offsets point at byte 16, and the zero there serves as the count of either table.
        // Each table is sound by itself, so only comparing their ranges shows the overlap.
        QTest::newRow("tables in one place")      << QByteArray("MIX1") + u32(16) + u32(16) + u32(0) + u32(0)
            << "data/Always.dat: its file table (bytes 16 to 19) and names table (bytes 16 to 19) overlap";
        QTest::newRow("chunk larger than the file") << inArchive(chunk(0x101, 0x8FFFFFF0, {}))
            << "data/Always.dat: objects.ddb: byte 0: chunk 0x00000101 holds 268435440 bytes, more than the 0 bytes left in its parent";
        // The size field follows the 4 bytes of the chunk's ID. The top bit stays set, so that the
        // size is the only thing wrong.
        QTest::newRow("chunk larger than its parent")
            << inArchive(patched(database, firstDefinition + 4, 0x80000000 | 5000))
            << "data/Always.dat: objects.ddb: byte 24: chunk 0x00040129 holds 5000 bytes, more than the";
        // The length 9 takes the NUL into the search, and the replacement is 9 bytes too, so all
        // chunk sizes stay right.
        QTest::newRow("definition name without its NUL")
            << inArchive(QByteArray(database).replace(QByteArray("Humm-Vee\0", 9), "Humm-Vee!"))
            << "data/Always.dat: objects.ddb: the definition at byte 24 (chunk 0x00040129): its name at byte";
        // 0x11 is 17, the 16 characters of the vehicle's name and its NUL; 0x40 claims 64.
        QTest::newRow("micro-chunk past its chunk")
            << inArchive(QByteArray(database).replace(QByteArray("\x03\x11", 2), "\x03\x40"))
            << "data/Always.dat: objects.ddb: byte";
        QTest::newRow("no definition manager")    << inArchive(chunk(0x55, 0, {}))
            << "data/Always.dat: objects.ddb: it holds no definition manager chunk 0x00000101";
        // clang-format on

        // Chunks nested a hundred thousand deep, each holding the next: read without recursion.
        const int levels = 100000;
        QByteArray deep;
        deep.reserve(levels * 8);
        // Each chunk holds nothing but the next, so the headers simply follow one another, each
        // with the bytes still to come as its size: 99999 * 8 = 799992 for the first. The last has
        // size 0 and no top bit. Nesting them with holding() would copy the growing array at every
        // level.
        for (int level = 0; level < levels; ++level) {
            const quint32 inside = quint32(levels - 1 - level) * 8;
            deep += u32(0x42) + u32(level + 1 < levels ? 0x80000000 | inside : 0);
        }
        // The definition starts at byte 16 here, after two 8-byte headers, and not at 24, because
        // this database has no variables chunk before its objects.
        const QByteArray nested =
            holding(0x101, holding(0x101, holding(0x00040129, holding(0x00100101, deep))));
        QTest::newRow("chunks nested deep")
            << inArchive(nested)
            << "data/Always.dat: objects.ddb: the definition at byte 16 (chunk 0x00040129): the "
               "base class's chunk 0x00000100 is not where it belongs";
    }

    void hostile()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, message);
        QTemporaryDir game;
        QVERIFY(game.isValid());
        // The archive is the only file in the folder, so exactly one problem is expected and no
        // game data.
        QVERIFY(writeGameFile(game.path(), QStringLiteral("data/Always.dat"), archive));

        QElapsedTimer timer;
        timer.start();
        const GameIndex index = buildGameIndex(game.path());
        // Generous: the machine may be loaded; a hang or a walk of gigabytes takes far longer.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!index.hasGameData());
        // Comes before constFirst, which must not be called on an empty list.
        QCOMPARE(index.problems.size(), 1);
        QVERIFY2(index.problems.constFirst().startsWith(message),
                 qPrintable(index.problems.constFirst()));
    }
};

QTEST_GUILESS_MAIN(TestGameArchives)
#include "tst_game_archives.moc"
