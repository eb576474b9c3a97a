// Reading and playing a 100,000-line script the way the game does, against splitting the same
// bytes into lines with QByteArray::split. Runs both alternately and prints the medians and
// their ratio.
//
// Usage: bench_game [RUNS [LINES]]
#include "bench_script.h"

#include "game/script_player.h"
#include "game/script_reader.h"

#include "median.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char *argv[])
{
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
