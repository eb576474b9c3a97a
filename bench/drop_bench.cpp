// A 50-item standard drop, in replace and in append mode, against writing the same bytes with
// QSaveFile alone. Prints microseconds per drop and the ratio for each mode.
//
// Usage: bench_drop [RUNS [DROPS_PER_RUN]]
#include "drop/standard_drop.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace tarvex::drop;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const int dropsPerRun = argc > 2 ? std::atoi(argv[2]) : 20;

    QTemporaryDir gameDirectory;
    if (!gameDirectory.isValid() || !QDir(gameDirectory.path()).mkdir(QStringLiteral("data")))
        fail(QStringLiteral("cannot make a scratch game directory"));

    StandardDropInput replace;
    replace.gameDirectory = gameDirectory.path();
    replace.qualifyingOptions = {1}; // GDI Humm-Vee, spacing 6
    replace.countText = QStringLiteral("50");
    replace.planeType = QStringLiteral("Normal Cargo Plane");
    StandardDropInput append = replace;
    append.append = true;
    DropState state;
    state.singleDropFlag = QStringLiteral("false");
    const QString path = gameDirectory.filePath(QStringLiteral("data/cnc_c130drop.txt"));

    const auto drop = [&](const StandardDropInput &input) {
        const DropOutcome result = runStandardDrop(input, state);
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
    return 0;
}
