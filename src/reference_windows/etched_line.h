#pragma once

#include <QWidget>

namespace tarvex::ui {

// A separator across a window: a grey line of width 1 with a white line of width 2 one pixel
// below it, which gives an etched look.
class EtchedLine : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tarvex::ui
