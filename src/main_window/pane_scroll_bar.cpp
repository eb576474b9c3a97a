#include "main_window/pane_scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarvex::ui {

PaneScrollBar::PaneScrollBar(int steps, QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setRange(-steps, 0);
    setInvertedAppearance(true);
    // Down (key or wheel) lowers the value, which the inverted bar draws further down.
    setInvertedControls(false);
    setSingleStep(1);
    setPageStep(1);
    setValue(0);
    setEnabled(steps > 0);
    // Reached with Tab like the pane's options; the arrow keys, Page Up and Page Down, Home and End
    // then move it.
    setFocusPolicy(Qt::StrongFocus);
    // The menu's "Top" and "Bottom" would go to the wrong end.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &PaneScrollBar::mirrorMouseStep);
}

void PaneScrollBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Home) {
        triggerAction(SliderToMaximum);
        return;
    }
    if (event->key() == Qt::Key_End) {
        triggerAction(SliderToMinimum);
        return;
    }
    QScrollBar::keyPressEvent(event);
}

void PaneScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_mouseDown = true;
    QScrollBar::mousePressEvent(event);
}

void PaneScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_mouseDown = false;
}

void PaneScrollBar::mirrorMouseStep(int action)
{
    if (!m_mouseDown)
        return;
    // The bottom arrow and the track below the thumb ask for a step up the range, which on this
    // bar lies upwards; step down the range instead, and the other way round.
    int step = 0;
    switch (action) {
    case SliderSingleStepAdd:
        step = -singleStep();
        break;
    case SliderSingleStepSub:
        step = singleStep();
        break;
    case SliderPageStepAdd:
        step = -pageStep();
        break;
    case SliderPageStepSub:
        step = pageStep();
        break;
    default:
        return;
    }
    setSliderPosition(value() + step);
}

} // namespace tarvex::ui
