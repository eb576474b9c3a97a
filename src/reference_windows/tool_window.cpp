/*
 * Gives windows and their push buttons a shared setup, so that callers supply just names, captions
 * and sizes.
 */
#include "reference_windows/tool_window.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace tarvex::ui {

void makeToolWindow(QWidget &window, const char *objectName, const QString &caption,
                    QSize clientSize)
{
    window.setObjectName(QString::fromLatin1(objectName));
    window.setWindowTitle(caption);
    // Replaces the whole set of flags and hides a window already visible, so call this before
    // showing it.
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    // Closing deletes the object, so the window must be created with new and pointers to it not
    // kept past that.
    window.setAttribute(Qt::WA_DeleteOnClose);
}

QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption,
                        const QRect &geometry)
{
    // The parent, when given, owns the button and deletes it with itself.
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setGeometry(geometry);
    // Enter on a focused button clicks it, as Space does.
    button->setAutoDefault(true);
    return button;
}

} // namespace tarvex::ui
