#pragma once

#include <QPointer>
#include <QWidget>

namespace tarvex::ui {

// The window of a hidden mode. It tells whoever opened it when the user closes it.
class HiddenModeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HiddenModeWindow(QWidget *parent = nullptr);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The empty window of the first access word.
HiddenModeWindow *createEmptyWindow(); // Form2

// The console of the second access word.
HiddenModeWindow *createConsoleWindow(); // Form3

// Switches to a hidden mode when the watched text becomes one of the access words: hides the main
// window and shows that mode's window, creating it the first time. Closing the mode's window
// shows the main window again.
class HiddenModes : public QObject
{
    Q_OBJECT
public:
    explicit HiddenModes(QWidget *mainWindow);
    ~HiddenModes() override;

    // The custom drop's item field changed.
    void textChanged(const QString &text);

private:
    void enter(QPointer<HiddenModeWindow> &window, HiddenModeWindow *(*create)());

    QWidget *m_mainWindow;
    QPointer<HiddenModeWindow> m_emptyWindow;
    QPointer<HiddenModeWindow> m_console;
};

} // namespace tarvex::ui
