/*
 * Opens the reference windows, holding a guarded pointer to each in a function-local static so
 * that a second call finds the window already open. Two of them also follow a line edit that names
 * the game directory: they get its text at opening and then its later changes through a signal
 * connection.
 */
#include "reference_windows/reference_windows.h"

#include "reference_windows/about_window.h"
#include "reference_windows/help_window.h"
#include "reference_windows/preset_names_window.h"
#include "reference_windows/scripts_window.h"
#include "script_window/drop_script_window.h"

#include <QLineEdit>
#include <QPointer>

namespace tarvex::ui {

namespace {

// Shows the window above the others, active.
void showOnTop(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Shows the one window of its kind, building it when there is none.
// The window destroys itself when closed, which clears the pointer.
template <typename Window> void openOnce(QPointer<Window> &window)
{
    if (!window)
        window = new Window;
    showOnTop(window);
}

} // namespace

void openPresetNamesWindow(QLineEdit *gameDirectory)
{
    static QPointer<PresetNamesWindow> window;
    static QPointer<QLineEdit> followed;
    if (!window) {
        window = new PresetNamesWindow;
        // A new window knows no directory yet; without this reset, the same field would look
        // already followed and the new window would not be connected.
        followed = nullptr;
    }
    // Skipping the field already followed avoids a second connection, which would pass on each
    // change twice.
    if (gameDirectory && followed != gameDirectory) {
        if (followed)
            QObject::disconnect(followed, nullptr, window, nullptr);
        followed = gameDirectory;
        window->setGameDirectory(gameDirectory->text());
        QObject::connect(gameDirectory, &QLineEdit::textChanged, window,
                         &PresetNamesWindow::setGameDirectory);
    }
    showOnTop(window);
}

void openScriptsWindow()
{
    static QPointer<ScriptsWindow> window;
    openOnce(window);
}

void openHelpWindow()
{
    static QPointer<HelpWindow> window;
    openOnce(window);
}

void openAboutWindow()
{
    static QPointer<AboutWindow> window;
    openOnce(window);
}

void openDropScriptWindow(QLineEdit *gameDirectory, DropScriptWindow::EditWriter editWriter)
{
    static QPointer<DropScriptWindow> window;
    // While the window exists, the arguments of a later call are not used, editWriter included.
    if (!window) {
        window = new DropScriptWindow(gameDirectory->text(), gameDirectory->window(),
                                      std::move(editWriter));
        QObject::connect(gameDirectory, &QLineEdit::textChanged, window,
                         &DropScriptWindow::setGameDirectory);
    }
    showOnTop(window);
}

} // namespace tarvex::ui
