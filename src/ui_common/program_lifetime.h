#pragma once

#include <QObject>

class QApplication;

namespace tarvex::ui {

// Tells when the program's last window has closed, so that the program can end then. Qt's own
// rule leaves tool windows out of the count, but the reference windows are tool windows and stay
// open and usable after the main window has closed.
class ProgramLifetime : public QObject
{
    Q_OBJECT
public:
    explicit ProgramLifetime(QApplication &app);

signals:
    void lastWindowClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkForOpenWindows();

    bool m_checkPending = false;
};

// Ends the program with the code, once the application object and every window are gone and every
// file is written. On Windows the system's unloading of the libraries is left out: there the C++
// runtime (winpthreads) could be left waiting forever on a lock of its own that threads of Qt's
// pool, ending earlier, did not give back (seen under Wine), and the program never ended.
[[noreturn]] void endProgram(int code);

} // namespace tarvex::ui
