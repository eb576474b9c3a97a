#pragma once

#include <QRect>
#include <QSize>

class QPushButton;
class QString;
class QWidget;

namespace tarvex::ui {

// Turns a parentless widget into one of the reference windows: a fixed-size tool window with a
// narrow title bar whose only button is the close control, no task bar entry, and destroyed
// once the user closes it, so that the next opening builds it anew.
void makeToolWindow(QWidget &window, const char *objectName, const QString &caption,
                    QSize clientSize);

// A push button of the window, placed at the geometry given in pixels.
QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption,
                        const QRect &geometry);

} // namespace tarvex::ui
