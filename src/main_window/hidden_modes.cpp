/*
 * Turns exact words typed into a watched text field into a switch to a separate top-level window.
 * HiddenModes hides the main window and builds or reuses the matching window; its closed signal
 * brings the main window back. The mode windows delete themselves on close, so HiddenModes holds
 * them through QPointer and reads null as "build anew".
 */
#include "main_window/hidden_modes.h"

#include "ui_common/application_style.h"
#include "ui_common/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>

namespace tarvex::ui {

namespace {

// The access words, compared with the whole text, case and blanks included.
const QString EmptyWindowWord = QStringLiteral("quibbly");
const QString ConsoleWord = QStringLiteral("8642 tide");

const QString ConsoleText =
    QStringLiteral("Use this console for entering Tarvex cheats to unlock hidden features.");

} // namespace

HiddenModeWindow::HiddenModeWindow(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void HiddenModeWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Sent from inside the close event, while this window still exists; a refused close sends
    // nothing, so the main window stays hidden.
    if (event->isAccepted())
        emit closed();
}

HiddenModeWindow *createEmptyWindow()
{
    auto *window = new HiddenModeWindow;
    window->setObjectName(QStringLiteral("Form2"));
    window->setWindowTitle(QStringLiteral("Form2"));
    window->setFixedSize(twipsSize(6030, 4470));
    return window;
}

HiddenModeWindow *createConsoleWindow()
{
    auto *window = new HiddenModeWindow;
    window->setObjectName(QStringLiteral("Form3"));
    window->setWindowTitle(QStringLiteral("Console"));
    window->setFixedSize(twipsSize(5400, 3720));

    // White bold text on blue; it wraps within the window and scrolls when it grows.
    auto *text = new QPlainTextEdit(window);
    text->setObjectName(QStringLiteral("Text1"));
    // Larger than the window by 15 twips, one pixel, each way (5415 against 5400), so the field
    // reaches past the right and bottom edges.
    text->setGeometry(twipsRect(0, 0, 5415, 3735));
    QFont font = layoutFont();
    font.setPointSizeF(8.25);
    font.setBold(true);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, Qt::blue);
    palette.setColor(QPalette::Text, Qt::white);
    text->setPalette(palette);
    text->setPlainText(ConsoleText);
    return window;
}

HiddenModes::HiddenModes(QWidget *mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow) {}

HiddenModes::~HiddenModes()
{
    // The mode windows have no owner; they go with the main window.
    delete m_emptyWindow;
    // A window already closed has left its pointer null, and deleting null does nothing. Deletion
    // sends no close event, so the main window is not shown again here.
    delete m_console;
}

void HiddenModes::textChanged(const QString &text)
{
    if (text == EmptyWindowWord)
        enter(m_emptyWindow, &createEmptyWindow);
    else if (text == ConsoleWord)
        enter(m_console, &createConsoleWindow);
}

void HiddenModes::enter(QPointer<HiddenModeWindow> &window, HiddenModeWindow *(*create)())
{
    m_mainWindow->hide();
    // Null at first and after each close. Connecting only here gives each window one connection,
    // however often its word is entered.
    if (!window) {
        window = create();
        connect(window, &HiddenModeWindow::closed, m_mainWindow, &QWidget::show);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace tarvex::ui
