#include "cli/command_line.h"
#include "main_window/main_window.h"
#include "settings/program_info.h"
#include "ui_common/application_style.h"
#include "ui_common/program_lifetime.h"

#include <QApplication>
#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#endif

namespace {

// The version every window and command shows, read from the application.
QString version()
{
    return QString::fromLatin1(tarvex::Version);
}

#ifdef Q_OS_WIN
// The program is built for the Windows desktop and starts without a console: a command prints to
// the console of the shell that started it, unless its output goes to a file or a pipe already.
void useParentConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN)
        std::freopen("CONOUT$", "w", stdout);
    if (GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_UNKNOWN)
        std::freopen("CONOUT$", "w", stderr);
}
#endif

#ifdef Q_OS_UNIX
// A standard stream that the program was started without (">&-") is held by /dev/null opened
// read-only: no file the program opens takes its number, where a report printed would land, and
// a write to it still fails, as on the closed stream.
void holdClosedStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", O_RDONLY);
    }
}
#endif

// A command runs without a display: no GUI application, no widget.
int runCommand(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    useParentConsole();
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(version());
#ifdef Q_OS_UNIX
    // The arguments as the system gives them: bytes, which name files as they stand.
    QList<QByteArray> systemArguments;
    for (int i = 0; i < argc; ++i)
        systemArguments << QByteArray(argv[i]);
    return tarvex::cli::runCommandLine(QCoreApplication::arguments(), systemArguments);
#else
    return tarvex::cli::runCommandLine(QCoreApplication::arguments());
#endif
}

int runEditor(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // Windows' own font engine rounds every glyph to whole pixels, so texts come out wider than
    // the boxes made for them; FreeType, which Qt brings along, draws them as on Linux. A platform
    // the user names in QT_QPA_PLATFORM is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(version());
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tarvex::ApplicationId));
    tarvex::ui::applyApplicationStyle(app);
    tarvex::ui::ProgramLifetime lifetime(app);
    QObject::connect(&lifetime, &tarvex::ui::ProgramLifetime::lastWindowClosed, &app,
                     &QCoreApplication::quit);
    tarvex::ui::MainWindow window(QApplication::applicationDirPath());
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // Under a file-size limit (ulimit -f) a write past it would end the program at once, the
    // window with it; ignored, the write fails with "File too large" and the save says so, the
    // old file kept.
    std::signal(SIGXFSZ, SIG_IGN);
    holdClosedStreams();
#endif
    // The name of the user's settings folder (~/.config/tarvex, %APPDATA%\tarvex), whatever the
    // program file is called: set before anything makes a path.
    QCoreApplication::setApplicationName(QStringLiteral("tarvex"));
    // With no arguments the program is the editor; with any, a command line command.
    const int code = argc > 1 ? runCommand(argc, argv) : runEditor(argc, argv);
    tarvex::ui::endProgram(code);
}
