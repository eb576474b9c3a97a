/*
 * Paints a separator as one grey pixel row above two white ones, across the widget's width.
 */
#include "reference_windows/etched_line.h"

#include <QPainter>

namespace tarvex::ui {

void EtchedLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 1, QColor(128, 128, 128));
    painter.fillRect(0, 1, width(), 2, Qt::white);
}

} // namespace tarvex::ui
