// Opening the Drop Script window on a large script: the time from the menu command until the
// window is on screen with its table and timeline drawn, against reading and playing the same
// file alone. The window is opened from the main window's menu, as a user opens it, and closed
// between runs.
//
// Usage: bench_drop_script_window [RUNS [MEGABYTES]]
#include "bench_script.h"

#include "main_window/main_window.h"
#include "script_window/played_script.h"
#include "ui_common/application_style.h"

#include "median.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace tarvex;
using tarvex::bench::median;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Notes which of the watched widgets have been painted.
class PaintWatcher : public QObject
{
public:
    QSet<QObject *> waiting;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            waiting.remove(watched);
        return false;
    }
};

void processUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ui::applyApplicationStyle(app);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const double megabytes = argc > 2 ? std::max(0.001, std::atof(argv[2])) : 10.0;

    QTemporaryDir programFolder;
    QTemporaryDir game;
    QDir(game.path()).mkpath(QStringLiteral("data"));
    // As many lines as the size asks for, at the length of the lines of a sample.
    const int sampleLines = 10000;
    const double lineBytes = double(bench::makeScript(sampleLines).size()) / sampleLines;
    const QByteArray bytes = bench::makeScript(int(std::ceil(megabytes * 1e6 / lineBytes)));
    {
        QFile file(game.path() + QStringLiteral("/data/cnc_c130drop.txt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }

    ui::MainWindow window(programFolder.path());
    window.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(game.path());
    window.show();
    processUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    QAction *menuCommand = window.findChild<QAction *>(QStringLiteral("mnuDropScript"));

    std::vector<double> filled, built, played;
    PaintWatcher watcher;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        menuCommand->trigger();
        built.push_back(millisecondsSince(start));
        QWidget *dropScript = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmDropScript"))
                dropScript = top;
        }
        if (!dropScript)
            return 1;
        auto *table = dropScript->findChild<QTableView *>(QStringLiteral("grdCommands"));
        QWidget *timeline = dropScript->findChild<QWidget *>(QStringLiteral("picTimeline"));
        watcher.waiting = {table->viewport(), timeline};
        table->viewport()->installEventFilter(&watcher);
        timeline->installEventFilter(&watcher);
        // Done once both have been painted; the paint ends within the events just handled.
        processUntil([&] { return watcher.waiting.isEmpty(); });
        filled.push_back(millisecondsSince(start));
        if (table->model()->rowCount() == 0)
            return 1;

        QPointer<QWidget> guard(dropScript);
        dropScript->close();
        processUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        });

        const auto alone = Clock::now();
        const game::ScriptFile file =
            game::readScriptFile(game.path() + QStringLiteral("/data/cnc_c130drop.txt"));
        played.push_back(millisecondsSince(alone));
        if (!file.played)
            return 1;
    }

    std::printf("Open the Drop Script window on a %.1f MB script (%lld lines), median of %d "
                "runs:\n",
                double(bytes.size()) / 1e6, qlonglong(bytes.count('\n')), runs);
    std::printf("  shown and filled (menu command to table and timeline drawn)  %8.1f ms\n",
                median(filled));
    std::printf("  of which the menu command (window built, file read and played) %6.1f ms\n",
                median(built));
    std::printf("  reading and playing the file alone                          %8.1f ms\n",
                median(played));
    return 0;
}
