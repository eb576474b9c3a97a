#pragma once

#include <QRect>

class QLabel;
class QString;
class QWidget;

namespace tarvex::ui {

// A plain-text label that wraps its words and starts its text at the top left of its box.
QLabel *makeWrappedLabel(QWidget *parent, const char *objectName, const QString &text,
                         const QRect &geometry);

} // namespace tarvex::ui
