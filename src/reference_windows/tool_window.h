#pragma once

#include <QSize>

class QString;
class QWidget;

namespace tarvex::ui {

// Turns a parentless widget into one of the reference windows: a fixed-size tool window with a
// narrow title bar whose only button is the close control, no task bar entry, and destroyed
// once the user closes it, so that the next opening builds it anew.
void makeToolWindow(QWidget &window, const char *objectName, const QString &caption,
                    QSize clientSize);

} // namespace tarvex::ui
