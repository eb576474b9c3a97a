#pragma once

#include <QScrollBar>

namespace tarvex::ui {

// The vertical scroll bar of an item pane. Its values run from 0 at the top to its end below 0 at
// the bottom, so moving the thumb down makes the value more negative. Keys, the wheel and dragging
// follow the drawn bar (Home goes to the top, End to the bottom); the arrow buttons and clicks on
// the track move the thumb towards the arrow or click, which QScrollBar alone gets the wrong way
// round once its appearance is inverted.
class PaneScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    // The bar runs from -steps up to 0; with no steps it is disabled.
    PaneScrollBar(int steps, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void mirrorMouseStep(int action);

    bool m_mouseDown = false;
};

} // namespace tarvex::ui
