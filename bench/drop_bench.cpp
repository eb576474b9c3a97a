// A 50-item standard drop, in replace and in append mode, against writing the same bytes with
// QSaveFile alone. Prints microseconds per drop and the ratio for each mode; then the append to
// scripts of 100 KB, 10 MB and 100 MB, edits of a 10 MB script in place, and a replace drop in a
// fresh process against a fresh process that writes the same bytes with QSaveFile.
//
// Usage: bench_drop [RUNS [DROPS_PER_RUN]]
//        bench_drop --drop-once GAME_DIRECTORY      (one replace drop; used by the bench itself)
//        bench_drop --save-once PATH SOURCE         (QSaveFile writes SOURCE's bytes to PATH)
#include "drop/drop_request.h"
#include "drop/script_edit.h"
#include "drop/script_file.h"

#include "median.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace tarvex::drop;
using tarvex::bench::median;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "bench_drop: %s\n", qPrintable(message));
    std::exit(1);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

// Puts the script back to what it was before a drop; not timed.
void reset(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot reset %1").arg(path));
}

void saveAlone(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("QSaveFile cannot write %1").arg(path));
}

// Microseconds per operation over one batch; `before` runs untimed ahead of each operation.
double timeBatch(int count, const std::function<void()> &before, const std::function<void()> &op)
{
    Clock::duration total{};
    for (int i = 0; i < count; ++i) {
        if (before)
            before();
        const auto start = Clock::now();
        op();
        total += Clock::now() - start;
    }
    return std::chrono::duration<double, std::micro>(total).count() / count;
}

StandardRequest replaceDrop()
{
    StandardRequest drop;
    drop.item = catalogueItem(1); // GDI Humm-Vee, spacing 6
    drop.countText = QStringLiteral("50");
    drop.planeType = QStringLiteral("Normal Cargo Plane");
    return drop;
}

DropRequest replaceInput(const QString &gameDirectory)
{
    return {.gameDirectory = gameDirectory, .drop = replaceDrop()};
}

DropRequest appendInput(const QString &gameDirectory)
{
    StandardRequest drop = replaceDrop();
    drop.append = true;
    drop.planeType.reset();
    return {.gameDirectory = gameDirectory, .drop = drop};
}

// Seconds for a fresh process of this program with the arguments, from start to exit.
double timeProcess(const char *program, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv{const_cast<char *>(program)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0)
        fail(QStringLiteral("cannot start %1").arg(QString::fromLocal8Bit(program)));
    int status = 0;
    waitpid(pid, &status, 0);
    const auto elapsed = Clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(QStringLiteral("a fresh process failed"));
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// A script of about `size` bytes: the header of a replace drop, then drop lines.
QByteArray scriptOfSize(const QByteArray &header, qint64 size)
{
    QByteArray script = header;
    const QByteArray line = "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";
    script.reserve(size + line.size());
    while (script.size() < size)
        script += line;
    return script;
}

// Appending 50 drops to scripts of growing size against QSaveFile writing the same final bytes.
void benchAppendSizes(const QString &gameDirectory, const QString &path, const QByteArray &header,
                      int runs)
{
    const DropRequest append = appendInput(gameDirectory);
    const struct
    {
        const char *name;
        qint64 size;
        int runs;
    } sizes[] = {{"100 KB", 100 * 1000, runs},
                 {"10 MB", 10 * 1000 * 1000, std::max(3, runs / 2)},
                 {"100 MB", 100 * 1000 * 1000, std::max(3, runs / 5)}};
    for (const auto &size : sizes) {
        const QByteArray old = scriptOfSize(header, size.size);
        reset(path, old);
        if (!runDrop(append).ok())
            fail(QStringLiteral("the append to the %1 script failed").arg(size.name));
        const QByteArray appended = readAll(path);
        if (!appended.startsWith(old))
            fail(QStringLiteral("the append changed the old bytes"));
        std::vector<double> drop, save;
        const auto resetToOld = [&] { reset(path, old); };
        for (int run = 0; run < size.runs; ++run) {
            drop.push_back(timeBatch(1, resetToOld, [&] {
                if (!runDrop(append).ok())
                    fail(QStringLiteral("append failed"));
            }));
            save.push_back(timeBatch(1, resetToOld, [&] { saveAlone(path, appended); }));
        }
        if (readAll(path) != appended)
            fail(QStringLiteral("the last write left other bytes than the append's"));
        std::printf("50-item append to a %s script: %.0f us, QSaveFile alone %.0f us (%lld bytes), "
                    "ratio %.2f (medians of %d, alternating)\n",
                    size.name, median(drop), median(save), static_cast<long long>(appended.size()),
                    median(drop) / median(save), size.runs);
    }
}

// Edits of a 10 MB script in place (three lines deleted from its middle, four lines shifted
// there) against QSaveFile writing the same final bytes: as a window makes them, checking the
// script it showed, and as the command line makes them.
void benchEdits(const QString &path, const QByteArray &header, int runs)
{
    const QByteArray old = scriptOfSize(header, 10 * 1000 * 1000);
    const int middle = int(old.count('\n') / 2);
    const struct
    {
        const char *name;
        EditKind kind;
        qint64 frames;
    } edits[] = {{"delete of 3 lines", EditKind::Delete, 0},
                 {"shift of 4 lines", EditKind::Shift, 30}};
    for (const auto &edit : edits) {
        EditRequest request;
        request.path = path;
        request.kind = edit.kind;
        request.frame = edit.frames;
        for (int line = middle; line < middle + (edit.kind == EditKind::Delete ? 3 : 4); ++line)
            request.lines << line;
        reset(path, old);
        if (const EditOutcome outcome = runEdit(request); !outcome.ok())
            fail(outcome.errorString);
        const QByteArray edited = readAll(path);
        EditRequest shown = request;
        shown.shown = stateOfBytes(old);
        const auto resetToOld = [&] { reset(path, old); };
        const auto timed = [](const EditRequest &edit) {
            return [&edit] {
                if (const EditOutcome outcome = runEdit(edit); !outcome.ok())
                    fail(outcome.errorString);
            };
        };
        std::vector<double> window, command, save;
        for (int run = 0; run < runs; ++run) {
            window.push_back(timeBatch(1, resetToOld, timed(shown)));
            command.push_back(timeBatch(1, resetToOld, timed(request)));
            save.push_back(timeBatch(1, resetToOld, [&] { saveAlone(path, edited); }));
        }
        if (readAll(path) != edited)
            fail(QStringLiteral("the last write left other bytes than the edit's"));
        std::printf("%s of a 10 MB script: %.0f us checking the script shown (ratio %.2f), %.0f us "
                    "from the command line (ratio %.2f), QSaveFile alone %.0f us (%lld bytes; "
                    "medians of %d, alternating)\n",
                    edit.name, median(window), median(window) / median(save), median(command),
                    median(command) / median(save), median(save),
                    static_cast<long long>(edited.size()), runs);
    }
}

// A replace drop in a fresh process against a fresh process writing the same bytes.
void benchFreshProcess(const char *self, const QString &gameDirectory, const QString &path,
                       const QByteArray &replaced, int runs)
{
    const QString source = gameDirectory + QStringLiteral("/replaced.bin");
    reset(source, replaced);
    const std::vector<std::string> dropArgs{"--drop-once", gameDirectory.toStdString()};
    const std::vector<std::string> saveArgs{"--save-once", path.toStdString(),
                                            source.toStdString()};
    std::vector<double> drop, save;
    for (int run = 0; run < runs; ++run) {
        drop.push_back(timeProcess(self, dropArgs));
        save.push_back(timeProcess(self, saveArgs));
    }
    if (readAll(path) != replaced)
        fail(QStringLiteral("the fresh processes wrote other bytes"));
    std::printf("50-item drop in a fresh process: %.2f ms, QSaveFile alone in a fresh process "
                "%.2f ms, ratio %.2f (medians of %d, alternating)\n",
                median(drop), median(save), median(drop) / median(save), runs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--drop-once") {
        return runDrop(replaceInput(QString::fromLocal8Bit(argv[2]))).ok() ? 0 : 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--save-once") {
        saveAlone(QString::fromLocal8Bit(argv[2]), readAll(QString::fromLocal8Bit(argv[3])));
        return 0;
    }

    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const int dropsPerRun = argc > 2 ? std::atoi(argv[2]) : 20;

    QTemporaryDir gameDirectory;
    if (!gameDirectory.isValid() || !QDir(gameDirectory.path()).mkdir(QStringLiteral("data")))
        fail(QStringLiteral("cannot make a scratch game directory"));

    const DropRequest replace = replaceInput(gameDirectory.path());
    const DropRequest append = appendInput(gameDirectory.path());
    const QString path = gameDirectory.filePath(QStringLiteral("data/cnc_c130drop.txt"));

    const auto drop = [&](const DropRequest &input) {
        const DropOutcome result = runDrop(input);
        if (!result.ok())
            fail(result.errorString);
    };

    // The bytes each mode writes, so that QSaveFile alone writes exactly the same.
    drop(replace);
    const QByteArray replaced = readAll(path);
    drop(append);
    const QByteArray appended = readAll(path);
    if (!appended.startsWith(replaced) || appended.size() <= replaced.size())
        fail(QStringLiteral("the append did not add to the replaced script"));

    std::vector<double> replaceDrop, replaceSave, appendDrop, appendSave;
    const auto resetToReplaced = [&] { reset(path, replaced); };
    for (int run = 0; run < runs; ++run) {
        replaceDrop.push_back(timeBatch(dropsPerRun, {}, [&] { drop(replace); }));
        replaceSave.push_back(timeBatch(dropsPerRun, {}, [&] { saveAlone(path, replaced); }));
        appendDrop.push_back(timeBatch(dropsPerRun, resetToReplaced, [&] { drop(append); }));
        appendSave.push_back(
            timeBatch(dropsPerRun, resetToReplaced, [&] { saveAlone(path, appended); }));
    }
    if (readAll(path) != appended)
        fail(QStringLiteral("the last write left other bytes than the append's"));

    std::printf("50-item standard drop, replace: %.1f us per drop, QSaveFile alone %.1f us "
                "(%lld bytes), ratio %.2f (medians of %d runs of %d, alternating)\n",
                median(replaceDrop), median(replaceSave), static_cast<long long>(replaced.size()),
                median(replaceDrop) / median(replaceSave), runs, dropsPerRun);
    std::printf("50-item standard drop, append: %.1f us per drop, QSaveFile alone %.1f us "
                "(%lld bytes), ratio %.2f (medians of %d runs of %d, alternating)\n",
                median(appendDrop), median(appendSave), static_cast<long long>(appended.size()),
                median(appendDrop) / median(appendSave), runs, dropsPerRun);
    std::fflush(stdout);

    benchAppendSizes(gameDirectory.path(), path, replaced, runs);
    std::fflush(stdout);
    benchEdits(path, replaced, std::max(3, runs / 2));
    std::fflush(stdout);
    benchFreshProcess("/proc/self/exe", gameDirectory.path(), path, replaced, runs * 2);
    return 0;
}
