// Indexing a game folder like a real one, from cold cache, against reading the bytes the index
// needs (the archives' tables and the database members) and nothing else.
//
// bench_game_data RUNS [FOLDER]: writes a game folder under FOLDER (default: the system's
// temporary folder): data/Always.dat of 400 MB with 3,000 members, one of them objects.ddb with
// 6,000 definitions, and 30 map archives with a database of their own. The members' data is left
// as holes of a sparse file, so that the disk is not filled (the index never reads it). Each run
// first drops the files from the page cache (posix_fadvise POSIX_FADV_DONTNEED, which needs no
// rights beyond reading them), then times either the index or the plain reads, alternately; the
// medians and their ratio are printed. The peak memory of indexing is measured in a process of
// its own, against the same process before it indexes.
//
// Then a repeated check of a 100-line script with the index kept (only the archives' sizes and
// times looked at again), against the same check without names, and the difference against the
// whole `tarvex check` of that script when the program is given as TARVEX.
//
// bench_game_data RUNS [FOLDER [TARVEX]]
// bench_game_data --index FOLDER: that process; prints "BASE_KILOBYTES PEAK_KILOBYTES PRESETS".
#include "game/play_texts.h"
#include "game/script_player.h"
#include "game/script_reader.h"
#include "game_data/game_index.h"
#include "game_data/mix_archive.h"
#include "support/game_data_writer.h"

#include "bench_script.h"
#include "median.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace tarvex::game_data;
using namespace tarvex::test;
using tarvex::bench::median;
using Clock = std::chrono::steady_clock;

namespace {

constexpr qint64 AlwaysBytes = qint64(400) << 20;
constexpr int AlwaysMembers = 3000;
constexpr int Definitions = 6000;
constexpr int Maps = 30;
constexpr qint64 MapBytes = qint64(8) << 20;
constexpr int MapMembers = 200;
constexpr int MapDefinitions = 40;

long long statusKilobytes(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(name) + ':';
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::atoll(line.c_str() + key.size());
    }
    return 0;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A MIX archive of the given size: the real members' data, the other members as holes, then
// the tables. Member data is spread evenly over the archive, as in a real one.
bool writeSparseMix(const QString &path, qint64 size, int memberCount,
                    const QList<MixMemberSpec> &real)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    struct Entry
    {
        quint32 crc, offset, size;
        QByteArray name;
    };
    QList<Entry> entries;
    qint64 at = 16;
    for (const MixMemberSpec &member : real) {
        entries.append(
            {gameCrc(member.name), quint32(at), quint32(member.data.size()), member.name});
        file.seek(at);
        file.write(member.data);
        at += (member.data.size() + 7) / 8 * 8;
    }
    const int holes = memberCount - int(real.size());
    const qint64 each = (size - at - qint64(memberCount) * 40) / holes / 8 * 8;
    for (int i = 0; i < holes; ++i) {
        const QByteArray name =
            QStringLiteral("%1_model_%2.w3d").arg(QFileInfo(path).baseName()).arg(i).toLatin1();
        entries.append({gameCrc(name), quint32(at), quint32(each), name});
        at += each;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.crc < b.crc; });
    QByteArray files = u32(quint32(entries.size()));
    QByteArray names = u32(quint32(entries.size()));
    for (const Entry &entry : entries) {
        files += u32(entry.crc) + u32(entry.offset) + u32(entry.size);
        names += char(quint8(entry.name.size() + 1)) + entry.name + '\0';
    }
    file.seek(at);
    file.write(files);
    file.write(names);
    file.seek(0);
    file.write("MIX1" + u32(quint32(at)) + u32(quint32(at + files.size())) + u32(0));
    return file.error() == QFile::NoError;
}

QList<DefinitionSpec> definitions(int count, quint32 firstId, const QByteArray &prefix)
{
    static const quint32 chunks[] = {VehicleChunk,  SoldierChunk,  PowerUpChunk,
                                     SimpleChunk,   BuildingChunk, DecorationPhysicsChunk,
                                     TwiddlerChunk, SoundChunk};
    QList<DefinitionSpec> list;
    for (int i = 0; i < count; ++i) {
        const quint32 chunk = chunks[i % 8];
        list << DefinitionSpec{chunk,
                               firstId + quint32(i),
                               prefix + QByteArray::number(i) + "_Preset_Name",
                               4 + i % 5,
                               i % 3 ? QByteArray() : QByteArray("M00_Damage_Modifier_DME"),
                               "0.5,1,1,1"};
    }
    return list;
}

QStringList writeGame(const QString &game)
{
    QDir(game).mkpath(QStringLiteral("data"));
    const QString data = QDir(game).filePath(QStringLiteral("data"));
    // The names of the checked script among them.
    QList<DefinitionSpec> objectDefinitions = definitions(Definitions, 82080001, "CnC_");
    objectDefinitions << DefinitionSpec{VehicleChunk, 82089999, "CnC_GDI_Humm-Vee", 8, {}, {}}
                      << DefinitionSpec{0x0004012C, 82099999, "Generic_Cinematic", 7, {}, {}};
    const QByteArray objects = writeDefinitionDatabase(objectDefinitions);
    QStringList files{QDir(data).filePath(QStringLiteral("Always.dat"))};
    if (!writeSparseMix(files.constFirst(), AlwaysBytes, AlwaysMembers,
                        {{"objects.ddb", objects},
                         {"strings.tdb", QByteArray(4096, 's')},
                         {"v_nod_cargop_sm.w3d", QByteArray(64, 'w')}}))
        return {};
    for (int map = 0; map < Maps; ++map) {
        const QString name = QStringLiteral("C&C_Map%1").arg(map, 2, 10, QLatin1Char('0'));
        files << QDir(data).filePath(name + QStringLiteral(".mix"));
        const QByteArray level =
            writeDefinitionDatabase(definitions(MapDefinitions, 1000000001, name.toLatin1() + "_"));
        if (!writeSparseMix(files.constLast(), MapBytes, MapMembers,
                            {{(name + QStringLiteral(".ddb")).toLatin1(), level}}))
            return {};
    }
    return files;
}

void dropFromCache(const QStringList &files)
{
    for (const QString &path : files) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd >= 0) {
            ::fdatasync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

// The bytes the index needs, read plainly: each archive's header and tables, and the database
// members. Returns the number of bytes read.
qint64 readNeededBytes(const QStringList &files)
{
    qint64 total = 0;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray header = file.read(16);
        const qint64 filesAt = qFromLittleEndian<quint32>(header.constData() + 4);
        file.seek(filesAt);
        const QByteArray tables = file.readAll();
        total += header.size() + tables.size();
        const quint32 count = qFromLittleEndian<quint32>(tables.constData());
        for (quint32 i = 0; i < count; ++i) {
            // The databases are the members written first.
            const quint32 offset = qFromLittleEndian<quint32>(tables.constData() + 4 + i * 12 + 4);
            const quint32 size = qFromLittleEndian<quint32>(tables.constData() + 4 + i * 12 + 8);
            if (offset == 16) {
                file.seek(offset);
                total += file.read(size).size();
            }
        }
    }
    return total;
}

template <typename Op> double timeOnce(Op op)
{
    const auto start = Clock::now();
    op();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int indexInProcess(const QString &game)
{
    const long long base = statusKilobytes("VmRSS");
    const GameIndex index = buildGameIndex(game);
    const long long peak = statusKilobytes("VmHWM");
    std::printf("%lld %lld %lld\n", base, peak, (long long)index.presets.size());
    return index.hasGameData() && index.problems.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--index"))
        return indexInProcess(arguments.at(2));
    const int runs = arguments.size() > 1 ? arguments.at(1).toInt() : 9;
    const QString parent =
        arguments.size() > 2 && !arguments.at(2).isEmpty() ? arguments.at(2) : QDir::tempPath();

    QTemporaryDir game(QDir(parent).filePath(QStringLiteral("tarvex-game-XXXXXX")));
    if (!game.isValid()) {
        std::fprintf(stderr, "bench_game_data: cannot make a folder in %s\n", qPrintable(parent));
        return 1;
    }
    const QStringList files = writeGame(game.path());
    if (files.isEmpty()) {
        std::fprintf(stderr, "bench_game_data: cannot write the game folder\n");
        return 1;
    }
    const GameIndex check = buildGameIndex(game.path());
    if (!check.hasGameData() || !check.problems.isEmpty()) {
        std::fprintf(stderr, "bench_game_data: %s\n",
                     qPrintable(check.unavailable + check.problems.join(u'\n')));
        return 1;
    }
    qint64 needed = 0;
    std::vector<double> indexTimes, readTimes;
    for (int run = 0; run < runs; ++run) {
        dropFromCache(files);
        indexTimes.push_back(timeOnce([&] { buildGameIndex(game.path()); }));
        dropFromCache(files);
        readTimes.push_back(timeOnce([&] { needed = readNeededBytes(files); }));
    }
    const double indexMs = median(indexTimes);
    const double readMs = median(readTimes);
    std::printf("game data: a folder of %d archives (%lld MB apparent), %lld presets, %lld "
                "models; %lld bytes of tables and databases\n",
                int(files.size()), (AlwaysBytes + Maps * MapBytes) >> 20,
                (long long)check.presets.size(), (long long)check.modelNames.size(),
                (long long)needed);
    std::printf("game data: index from cold cache %.1f ms, reading those bytes alone %.1f ms "
                "(ratio %.2f), median of %d\n",
                indexMs, readMs, indexMs / readMs, runs);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--index"), game.path()});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 3)
        std::printf("game data: peak memory of indexing %lld kB above the process's %lld kB\n",
                    figures.at(1).toLongLong() - figures.at(0).toLongLong(),
                    figures.at(0).toLongLong());

    // The check of a 100-line script as tarvex check makes it: read, played, every row's words.
    const QByteArray script = tarvex::bench::makeScript(100);
    GameIndexCache cache;
    cache.index(game.path());
    qsizetype words = 0;
    int doNothing[2] = {0, 0}; // without and with names: the same when the game has the names
    const auto checkScript = [&](bool withNames) {
        const tarvex::game::Script read = tarvex::game::readScript(script);
        std::unique_ptr<IndexNames> names;
        if (withNames)
            names = std::make_unique<IndexNames>(cache.index(game.path()));
        const tarvex::game::Play play = tarvex::game::playScript(read, names.get());
        for (const tarvex::game::Step &step : play.steps)
            words += tarvex::game::rowTexts(read, play, step).whatHappens().size();
        words += tarvex::game::summaryText(play.summary).size();
        doNothing[withNames] = play.summary.commandsDoingNothing + play.summary.modelsMissing;
    };
    constexpr int Repeats = 50;
    std::vector<double> plain, named;
    for (int run = 0; run < runs; ++run) {
        plain.push_back(timeOnce([&] {
                            for (int i = 0; i < Repeats; ++i)
                                checkScript(false);
                        }) /
                        Repeats);
        named.push_back(timeOnce([&] {
                            for (int i = 0; i < Repeats; ++i)
                                checkScript(true);
                        }) /
                        Repeats);
    }
    if (doNothing[0] != doNothing[1])
        std::fprintf(stderr, "bench_game_data: the script's names are not all in the game\n");
    const double added = median(named) - median(plain);
    std::printf("game data: check of a 100-line script %.3f ms, with the kept index %.3f ms "
                "(%.3f ms added), median of %d\n",
                median(plain), median(named), added, runs);
    if (arguments.size() > 3) {
        QTemporaryDir folder;
        QFile file(QDir(folder.path()).filePath(QStringLiteral("cnc_c130drop.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
            return 1;
        file.close();
        std::vector<double> whole;
        for (int run = 0; run < runs; ++run) {
            whole.push_back(timeOnce([&] {
                QProcess tarvex;
                tarvex.start(arguments.at(3),
                             {QStringLiteral("check"), QStringLiteral("--game-dir"), folder.path(),
                              file.fileName()});
                tarvex.waitForFinished(-1);
            }));
        }
        std::printf("game data: tarvex check of that script %.1f ms; the kept index adds %.2f%%\n",
                    median(whole), 100 * added / median(whole));
    }
    return words > 0 ? 0 : 1;
}
