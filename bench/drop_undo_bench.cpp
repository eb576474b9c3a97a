// The memory that undo of the drops costs: twenty custom drops from the main window, each
// replacing a script of 1 MB written before it, then the twenty undos from the Edit menu. Prints
// the peak resident memory of the process (VmHWM) after the window is built, after the drops and
// after the undos, and the undo stack's share.
//
// Usage: bench_drop_undo [DROPS [MEGABYTES]]
#include "main_window/main_window.h"
#include "ui_common/application_style.h"
#include "ui_common/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace tarvex;

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "bench_drop_undo: %s\n", qPrintable(message));
    std::exit(1);
}

// The peak resident memory of this process so far, in kB.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read /proc/self/status"));
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    fail(QStringLiteral("no VmHWM in /proc/self/status"));
}

template <typename T> T *named(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("no control named %1").arg(QLatin1String(name)));
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    const int drops = argc > 1 ? std::atoi(argv[1]) : 20;
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 1;

    QTemporaryDir program;
    QTemporaryDir game;
    QDir(game.path()).mkpath(QStringLiteral("data"));
    const QString script = game.path() + QStringLiteral("/data/cnc_c130drop.txt");

    ui::MainWindow window(program.path());
    window.show();
    auto *list = named<QListWidget>(&window, "List1");
    list->setCurrentRow(10);
    named<QLineEdit>(&window, "Text1")->setText(game.path());
    list->setCurrentRow(6);
    named<QLineEdit>(&window, "Text2")->setText(QStringLiteral("CnC_GDI_Humm-Vee"));
    auto *drop = named<QPushButton>(&window, "Command4");
    QApplication::processEvents();
    const long built = peakKilobytes();

    // Each script differs from the one before, so that every undo writes.
    const auto writeScript = [&](int i) {
        QFile file(script);
        QByteArray bytes(qsizetype(megabytes) << 20, ';');
        bytes[0] = char('a' + i % 26);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            fail(QStringLiteral("cannot write %1").arg(script));
    };
    for (int i = 0; i < drops; ++i) {
        writeScript(i);
        drop->click();
    }
    const long dropped = peakKilobytes();

    auto *undo = named<QAction>(&window, "mnuUndoDrop");
    for (int i = 0; i < drops; ++i) {
        // Every script but the newest was written over by hand after its drop: undo asks.
        if (i > 0)
            ui::setNextAnswer(QMessageBox::Yes);
        if (!undo->isEnabled())
            fail(QStringLiteral("undo %1 is not available: %2").arg(i + 1).arg(undo->text()));
        undo->trigger();
    }
    const long undone = peakKilobytes();
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly) || file.size() != (qint64(megabytes) << 20) ||
        file.read(1) != "a")
        fail(QStringLiteral("the undos did not put back the first script"));

    std::printf("Undo memory: %d drops over scripts of %d MB, then %d undos\n", drops, megabytes,
                drops);
    std::printf("  peak memory after the window: %8ld kB\n", built);
    std::printf("  peak memory after the drops:  %8ld kB (+%ld kB)\n", dropped, dropped - built);
    std::printf("  peak memory after the undos:  %8ld kB (+%ld kB)\n", undone, undone - built);
    return 0;
}
