// Opening the Drop Script window on a large script: the time from the menu command until the
// window's frame is drawn, and until its table and timeline are drawn, against reading and playing
// the same file alone; then, with the window open, the time each keystroke in the directory field
// takes to be handled, typed at a tenth of a second apart. The window is opened from the main
// window's menu, as a user opens it, and closed between runs. Goals: a keystroke within 50 ms,
// the frame within 200 ms, the table within 1 s.
//
// Usage: bench_drop_script_window [RUNS [MEGABYTES]]
//
// bench_drop_script_window --model RUNS MEGABYTES...: the window's model alone, each size in a
// process of its own: the script file read and played as the window does it and put into its
// table model, whose visible rows are asked for; prints the median time against reading the file
// and splitting it with QByteArray::split, and the peak memory beside the script's size.
#include "bench_script.h"

#include "main_window/main_window.h"
#include "script_window/play_rows_model.h"
#include "script_window/played_script.h"
#include "ui_common/application_style.h"

#include "median.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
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

// One script file, in this process: read, played and shown in the table model, alternately with
// reading and splitting it, RUNS times each. Prints "MEDIAN_MODEL_MS MEDIAN_SPLIT_MS
// PEAK_KILOBYTES"; the peak is that of the first model, held until the next is made.
int modelOne(const QString &path, int runs)
{
    const long long before = statusKilobytes("VmRSS");
    long long peak = 0;
    std::vector<double> models, splits;
    qsizetype sink = 0;
    ui::PlayRowsModel model;
    for (int run = 0; run < runs; ++run) {
        model.setPlayed(nullptr);
        const auto start = Clock::now();
        model.setPlayed(ui::readScriptFile(path).played);
        // The rows a view shows first.
        for (int row = 0; row < std::min(model.rowCount(), 40); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                sink += model.data(model.index(row, column)).toString().size();
        }
        models.push_back(millisecondsSince(start));
        if (run == 0)
            peak = statusKilobytes("VmHWM") - before;
        const auto split = Clock::now();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sink += file.readAll().split('\n').size();
        splits.push_back(millisecondsSince(split));
    }
    if (sink == 0)
        return 1;
    std::printf("%f %f %lld\n", median(models), median(splits), peak);
    return 0;
}

int modelScale(const char *program, const QStringList &sizes, int runs)
{
    std::printf("The Drop Script window's model (the file read, played and put in its table) on "
                "scripts as the editor writes them, against reading the file and "
                "QByteArray::split, alternately, median of %d runs (one process each size):\n",
                runs);
    QTemporaryDir dir;
    const int sampleLines = 10000;
    const double lineBytes = double(bench::makeScript(sampleLines).size()) / sampleLines;
    for (const QString &size : sizes) {
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        qsizetype bytes = 0;
        {
            const QByteArray script = bench::makeScript(int(size.toDouble() * 1e6 / lineBytes));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
                return 1;
            bytes = script.size();
        }
        QProcess child;
        child.start(QString::fromLocal8Bit(program),
                    {QStringLiteral("--model-one"), path, QString::number(runs)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::printf("  %s MB: the run failed\n", qPrintable(size));
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (figures.size() != 3)
            return 1;
        const double mb = double(bytes) / 1e6;
        const double modelMs = figures[0].toDouble();
        const double splitMs = figures[1].toDouble();
        const double peakMb = figures[2].toDouble() * 1024 / 1e6;
        std::printf("  %7.1f MB  model %9.0f ms  split %8.0f ms  ratio %6.2f  peak %8.1f MB "
                    "(%.2f times the script)\n",
                    mb, modelMs, splitMs, modelMs / splitMs, peakMb, peakMb / mb);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--model-one") == 0) {
        QCoreApplication app(argc, argv);
        return modelOne(QString::fromLocal8Bit(argv[2]), std::max(1, std::atoi(argv[3])));
    }
    if (argc > 3 && std::strcmp(argv[1], "--model") == 0) {
        QCoreApplication app(argc, argv);
        QStringList sizes;
        for (int i = 3; i < argc; ++i)
            sizes << QString::fromLocal8Bit(argv[i]);
        return modelScale("/proc/self/exe", sizes, std::max(1, std::atoi(argv[2])));
    }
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

    auto *field = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
    std::vector<double> filled, built, framed, played, keystrokes;
    PaintWatcher watcher;
    PaintWatcher frameWatcher;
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
        frameWatcher.waiting = {dropScript};
        dropScript->installEventFilter(&frameWatcher);
        processUntil([&] { return frameWatcher.waiting.isEmpty(); });
        framed.push_back(millisecondsSince(start));
        // The table and timeline drawn with the script: painted once the rows are there.
        watcher.waiting = {table->viewport(), timeline};
        processUntil([&] {
            if (table->model()->rowCount() > 0 &&
                !table->viewport()->property("watched").toBool()) {
                table->viewport()->setProperty("watched", true);
                table->viewport()->installEventFilter(&watcher);
                timeline->installEventFilter(&watcher);
                table->viewport()->update();
                timeline->update();
            }
            return table->viewport()->property("watched").toBool() && watcher.waiting.isEmpty();
        });
        filled.push_back(millisecondsSince(start));

        // Keystrokes that name an existing folder each time: the game directory with and without
        // a slash at its end.
        field->setFocus();
        for (int key = 0; key < 8; ++key) {
            const bool slash = key % 2 == 0;
            const auto pressed = Clock::now();
            QKeyEvent press(QEvent::KeyPress, slash ? Qt::Key_Slash : Qt::Key_Backspace,
                            Qt::NoModifier, slash ? QStringLiteral("/") : QString());
            QKeyEvent release(QEvent::KeyRelease, slash ? Qt::Key_Slash : Qt::Key_Backspace,
                              Qt::NoModifier, slash ? QStringLiteral("/") : QString());
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
            QCoreApplication::processEvents();
            keystrokes.push_back(millisecondsSince(pressed));
            const auto typed = Clock::now();
            while (millisecondsSince(typed) < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }

        QPointer<QWidget> guard(dropScript);
        dropScript->close();
        processUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        });

        const auto alone = Clock::now();
        const ui::ScriptFile file =
            ui::readScriptFile(game.path() + QStringLiteral("/data/cnc_c130drop.txt"));
        played.push_back(millisecondsSince(alone));
        if (!file.played)
            return 1;
    }

    std::printf("Open the Drop Script window on a %.1f MB script (%lld lines), median of %d "
                "runs:\n",
                double(bytes.size()) / 1e6, qlonglong(bytes.count('\n')), runs);
    std::printf("  frame drawn (menu command to the window's first paint)      %8.1f ms\n",
                median(framed));
    std::printf("  shown and filled (menu command to table and timeline drawn)  %8.1f ms\n",
                median(filled));
    std::printf("  a keystroke in the directory field, window open            %8.1f ms "
                "(median), %.1f ms (longest)\n",
                median(keystrokes), *std::max_element(keystrokes.begin(), keystrokes.end()));
    std::printf("  of which the menu command (window built)                    %8.1f ms\n",
                median(built));
    std::printf("  reading and playing the file alone                          %8.1f ms\n",
                median(played));
    return 0;
}
