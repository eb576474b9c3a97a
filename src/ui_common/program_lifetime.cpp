#include "ui_common/program_lifetime.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tarvex::ui {

namespace {

// Windows of the program that the user sees: popups and tool tips do not count. The main window,
// hidden while a hidden mode's window is up, comes back when that window closes, so a visible
// window is always left while the program has one open.
bool countsAsOpen(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return window->isVisible();
    }
}

} // namespace

ProgramLifetime::ProgramLifetime(QApplication &app) : QObject(&app)
{
    app.setQuitOnLastWindowClosed(false);
    app.installEventFilter(this);
}

bool ProgramLifetime::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow() && !m_checkPending) {
        // Look once the close has run its course, and whatever it set off (a hidden mode
        // window brings the main window back).
        m_checkPending = true;
        QTimer::singleShot(0, this, &ProgramLifetime::checkForOpenWindows);
    }
    return QObject::eventFilter(watched, event);
}

void ProgramLifetime::checkForOpenWindows()
{
    m_checkPending = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), countsAsOpen))
        emit lastWindowClosed();
}

void endProgram(int code)
{
#ifdef Q_OS_WIN
    // What the program printed is written out first: nothing else is left to close.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(code));
#endif
    std::exit(code);
}

} // namespace tarvex::ui
