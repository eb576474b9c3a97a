#pragma once

#include <QStringList>

class QWidget;

namespace tarvex::test {

// Every text-bearing control of the window (and of the windows inside it) whose text does not
// fit its box, one line each naming the control. A word-wrapped label must not need more height
// than it has; a one-line label, check box, option button, push button or frame caption must not
// need more width.
QStringList clippedTexts(QWidget *window);

} // namespace tarvex::test
