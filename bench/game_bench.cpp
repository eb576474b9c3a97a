// Reading and playing scripts the way the game does.
//
// bench_game [RUNS [LINES]]: a 100,000-line script against splitting the same bytes into lines
// with QByteArray::split; runs both alternately and prints the medians and their ratio.
//
// bench_game --scale RUNS MEGABYTES...: plays a script of each size RUNS times, each size in a
// process of its own, and prints the median time and the peak memory of each, and the ratios to
// the first size. The script
// hangs every drop on the plane, releases it and destroys it, so that every Attach_To_Bone and
// every destroy has many attachments before it.
//
// bench_game --check RUNS MEGABYTES...: runs `tarvex check` on a script as the editor writes it of
// each size, each size in a process of its own, against reading the same file and splitting it
// into lines with QByteArray::split, alternately; prints the median times, their ratio and the
// peak memory of the check beside the script's size.
#include "bench_script.h"

#include "cli/command_table.h"
#include "cli/console.h"

#include "game/script_player.h"
#include "game/script_reader.h"

#include "median.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace tarvex::game;
using tarvex::bench::median;
using Clock = std::chrono::steady_clock;

namespace {

template <typename Op> double timeOnce(Op op)
{
    const auto start = Clock::now();
    op();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A figure of /proc/self/status in kilobytes ("VmHWM", "VmRSS").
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

// A script of at least the size: the plane is never destroyed, and every drop is created at its
// bone, hung on it, released and destroyed.
QByteArray makeAttachScript(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 256);
    bytes += "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
             "-1  Attach_To_Bone,     3, 1, \"cargo\"\r\n";
    int frame = 196;
    while (bytes.size() < size) {
        const QByteArray at = '-' + QByteArray::number(frame);
        const QByteArray later = '-' + QByteArray::number(frame + 3);
        bytes += at + " Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";
        bytes += at + " Attach_To_Bone, 8, 1, \"Cargo\"\r\n";
        bytes += later + " Attach_To_Bone, 8, -1, \"Cargo\"\r\n";
        bytes += later + " Destroy_Object, 8\r\n";
        frame = frame % 32000 + 6;
    }
    return bytes;
}

// One size, in this process, played RUNS times: prints "MEGABYTES MEDIAN_MS PEAK_KILOBYTES".
int playOne(double megabytes, int runs)
{
    const long long before = statusKilobytes("VmRSS");
    const QByteArray bytes = makeAttachScript(qsizetype(megabytes * 1e6));
    std::vector<double> times;
    qsizetype sink = 0;
    for (int run = 0; run < runs; ++run) {
        times.push_back(timeOnce([&] {
            const Script script = readScript(bytes);
            const Play play = playScript(script);
            sink += play.steps.size();
        }));
    }
    if (sink == 0)
        return 1;
    // The script's bytes count: they are held while it is read and played.
    std::printf("%f %f %lld\n", double(bytes.size()) / 1e6, median(times),
                statusKilobytes("VmHWM") - before);
    return 0;
}

int scale(const char *program, const QStringList &sizes, int runs)
{
    std::printf("Play scripts that hang, release and destroy every drop, median of %d runs (one "
                "process each size):\n",
                runs);
    double firstMs = 0, firstMb = 0;
    for (const QString &size : sizes) {
        QProcess child;
        child.start(QString::fromLocal8Bit(program),
                    {QStringLiteral("--play"), size, QString::number(runs)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::printf("  %s MB: the run failed\n", qPrintable(size));
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (figures.size() != 3)
            return 1;
        const double mb = figures[0].toDouble();
        const double ms = figures[1].toDouble();
        const double peakMb = figures[2].toDouble() * 1024 / 1e6;
        if (firstMs == 0) {
            firstMs = ms;
            firstMb = mb;
        }
        std::printf("  %7.1f MB  %10.0f ms  peak %8.1f MB (%.2f times the script)  time %.2f "
                    "times the first for %.2f times its size\n",
                    mb, ms, peakMb, peakMb / mb, ms / firstMs, mb / firstMb);
    }
    return 0;
}

// One script file, in this process: `tarvex check` on it and the reading and splitting of it,
// alternately, RUNS times each. Prints "MEDIAN_CHECK_MS MEDIAN_SPLIT_MS PEAK_KILOBYTES"; the peak
// is that of the first check, before anything else is read.
int checkOne(const QString &path, int runs)
{
    QFile sink(QStringLiteral("/dev/null"));
    if (!sink.open(QIODevice::WriteOnly))
        return 1;
    QTextStream out(&sink);
    QTextStream err(&sink);
    tarvex::cli::Console console{out, err, {}};
    const long long before = statusKilobytes("VmRSS");
    long long peak = 0;
    std::vector<double> checks, splits;
    qsizetype lines = 0;
    bool read = true;
    for (int run = 0; run < runs; ++run) {
        checks.push_back(timeOnce([&] {
            // The arguments after "tarvex check".
            read = read && tarvex::cli::runCheck({path}, console) != tarvex::cli::CannotRead;
            out.flush();
        }));
        if (run == 0)
            peak = statusKilobytes("VmHWM") - before;
        splits.push_back(timeOnce([&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                lines += file.readAll().split('\n').size();
        }));
    }
    if (lines == 0 || !read)
        return 1;
    std::printf("%f %f %lld\n", median(checks), median(splits), peak);
    return 0;
}

int checkScale(const char *program, const QStringList &sizes, int runs)
{
    std::printf("tarvex check on scripts as the editor writes them, against reading the file and "
                "QByteArray::split, alternately, median of %d runs (one process each size):\n",
                runs);
    QTemporaryDir dir;
    const int sampleLines = 10000;
    const double lineBytes = double(tarvex::bench::makeScript(sampleLines).size()) / sampleLines;
    for (const QString &size : sizes) {
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        qsizetype bytes = 0;
        {
            const QByteArray script =
                tarvex::bench::makeScript(int(size.toDouble() * 1e6 / lineBytes));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
                return 1;
            bytes = script.size();
        }
        QProcess child;
        child.start(QString::fromLocal8Bit(program),
                    {QStringLiteral("--check-one"), path, QString::number(runs)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::printf("  %s MB: the run failed\n", qPrintable(size));
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (figures.size() != 3)
            return 1;
        const double mb = double(bytes) / 1e6;
        const double checkMs = figures[0].toDouble();
        const double splitMs = figures[1].toDouble();
        const double peakMb = figures[2].toDouble() * 1024 / 1e6;
        std::printf("  %7.1f MB  check %9.0f ms  split %8.0f ms  ratio %6.2f  peak %8.1f MB "
                    "(%.2f times the script)\n",
                    mb, checkMs, splitMs, checkMs / splitMs, peakMb, peakMb / mb);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--play") == 0)
        return playOne(std::atof(argv[2]), std::max(1, std::atoi(argv[3])));
    if (argc > 3 && std::strcmp(argv[1], "--check-one") == 0)
        return checkOne(QString::fromLocal8Bit(argv[2]), std::max(1, std::atoi(argv[3])));
    if (argc > 3 && std::strcmp(argv[1], "--check") == 0) {
        QStringList sizes;
        for (int i = 3; i < argc; ++i)
            sizes << QString::fromLocal8Bit(argv[i]);
        return checkScale("/proc/self/exe", sizes, std::max(1, std::atoi(argv[2])));
    }
    if (argc > 3 && std::strcmp(argv[1], "--scale") == 0) {
        QStringList sizes;
        for (int i = 3; i < argc; ++i)
            sizes << QString::fromLocal8Bit(argv[i]);
        return scale("/proc/self/exe", sizes, std::max(1, std::atoi(argv[2])));
    }

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int lineCount = argc > 2 ? std::max(10, std::atoi(argv[2])) : 100000;
    const QByteArray bytes = tarvex::bench::makeScript(lineCount);

    std::vector<double> game, split;
    qsizetype sink = 0;
    for (int run = 0; run < runs; ++run) {
        game.push_back(timeOnce([&] {
            const Script script = readScript(bytes);
            const Play play = playScript(script);
            sink += play.steps.size();
        }));
        split.push_back(timeOnce([&] { sink += bytes.split('\n').size(); }));
    }
    if (sink == 0)
        return 1;
    const double gameMs = median(game);
    const double splitMs = median(split);
    std::printf("Read and play a %d-line script (%.1f MB), median of %d runs:\n", lineCount,
                double(bytes.size()) / 1e6, runs);
    std::printf("  read and play      %8.2f ms\n", gameMs);
    std::printf("  QByteArray::split  %8.2f ms\n", splitMs);
    std::printf("  ratio              %8.2f\n", gameMs / splitMs);
    return 0;
}
