#pragma once

#include <QList>

class QScrollBar;
class QWidget;

namespace tarvex::ui {

// Makes the mouse wheel over the areas (a list's viewport, a page of text, with everything in them)
// and over the bar move the bar: each notch moves the content by perNotch, the bar's steps moving
// it by perStep each (both in the same unit, twips say); a share of a step is carried over to the
// next notch, so that the content moves by as much as it should in the end. downward tells which
// way the bar's value goes when the content moves up to show what lies below: +1 or -1.
void scrollWithWheel(QScrollBar *bar, const QList<QWidget *> &areas, int perNotch, int perStep,
                     int downward);

} // namespace tarvex::ui
