#include "first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace tarvex::bench {

namespace {
constexpr int SettleMilliseconds = 300;
}

FirstFrameReporter::FirstFrameReporter(bool stay, QObject *parent) : QObject(parent), m_stay(stay)
{
    qApp->installEventFilter(this);
}

bool FirstFrameReporter::eventFilter(QObject *, QEvent *event)
{
    if (!m_seen && event->type() == QEvent::Paint) {
        m_seen = true;
        qApp->removeEventFilter(this);
        // The first paint belongs to a repaint that ends with flushing the window to the
        // display; a zero timer fires once that has returned.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return false;
}

void FirstFrameReporter::report()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first-frame %lld\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
    if (!m_stay)
        QTimer::singleShot(SettleMilliseconds, qApp, &QCoreApplication::quit);
}

bool stayRequested(int argc, char *argv[])
{
    return argc == 2 && std::strcmp(argv[1], "stay") == 0;
}

} // namespace tarvex::bench
