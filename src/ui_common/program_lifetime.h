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

} // namespace tarvex::ui
