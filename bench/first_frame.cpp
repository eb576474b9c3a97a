/*
 * Collects named timestamps during the start and reports them with the first frame. Marks go into
 * one process-wide list, while an application-wide event filter waits for the first paint and
 * defers the report to the event loop. startOptions must run before a report with phases, as its
 * mark is the list's first entry.
 */
#include "first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tarvex::bench {

namespace {

constexpr int SettleMilliseconds = 300;

long long nowNs()
{
    return static_cast<long long>(
        std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
}

struct Phase
{
    const char *name;
    long long ns;
};
std::vector<Phase> &phases()
{
    static std::vector<Phase> list;
    return list;
}

} // namespace

StartOptions startOptions(int argc, char *argv[])
{
    markPhase("main");
    StartOptions options;
    for (int i = 1; i < argc; ++i) {
        options.stay = options.stay || std::strcmp(argv[i], "stay") == 0;
        options.phases = options.phases || std::strcmp(argv[i], "phases") == 0;
    }
    return options;
}

void markPhase(const char *name)
{
    // Keeps only the pointer, so the name must live until the report; string literals do.
    phases().push_back({name, nowNs()});
}

FirstFrameReporter::FirstFrameReporter(const StartOptions &options, QObject *parent)
    : QObject(parent), m_options(options)
{
    qApp->installEventFilter(this);
}

bool FirstFrameReporter::eventFilter(QObject *, QEvent *event)
{
    // Sees events for any object in the application's thread, so the first paint of any of them
    // counts.
    if (!m_seen && event->type() == QEvent::Paint) {
        m_seen = true;
        qApp->removeEventFilter(this);
        // The first paint belongs to a repaint that ends with flushing the window to the
        // display; a zero timer fires once that has returned.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    // Lets the event go on to its receiver, so the paint still happens.
    return false;
}

void FirstFrameReporter::report()
{
    // Taken before any printing, so output time is not counted.
    const long long now = nowNs();
    std::printf("first-frame %lld\n", now);
    if (m_options.phases) {
        // Each step's time in milliseconds since the one before.
        long long before = phases().front().ns;
        // The first entry is measured against itself: marks at 5 ms and 45 ms print 0.00 and
        // 40.00.
        for (const Phase &phase : phases()) {
            std::printf("phase %s %.2f\n", phase.name, double(phase.ns - before) / 1e6);
            before = phase.ns;
        }
        std::printf("phase first-frame %.2f\n", double(now - before) / 1e6);
    }
    // Piped output is normally held in a buffer, and a program told to stay may not exit for long.
    std::fflush(stdout);
    if (!m_options.stay)
        QTimer::singleShot(SettleMilliseconds, qApp, &QCoreApplication::quit);
}

} // namespace tarvex::bench
