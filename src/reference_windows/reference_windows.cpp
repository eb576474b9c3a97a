#include "reference_windows/reference_windows.h"

#include <QPointer>
#include <QWidget>

// Placeholder windows until the real ones exist.
namespace tarvex::ui {

namespace {

void openPlaceholder(QPointer<QWidget> &window, const char *name, const char *caption)
{
    if (!window) {
        window = new QWidget(nullptr, Qt::Tool);
        window->setObjectName(QString::fromLatin1(name));
        window->setWindowTitle(QString::fromLatin1(caption));
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void openPresetNamesWindow()
{
    static QPointer<QWidget> window;
    openPlaceholder(window, "Form5", "Preset Names");
}

void openScriptsWindow()
{
    static QPointer<QWidget> window;
    openPlaceholder(window, "Form6", "Scripts");
}

void openHelpWindow()
{
    static QPointer<QWidget> window;
    openPlaceholder(window, "Form4", "Help Files");
}

void openAboutWindow()
{
    static QPointer<QWidget> window;
    openPlaceholder(window, "frmAbout", "About C&C Renegade Tarvex");
}

} // namespace tarvex::ui
