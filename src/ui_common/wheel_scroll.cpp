#include "ui_common/wheel_scroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace tarvex::ui {

namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int Notch = 120;

class WheelScroller : public QObject
{
public:
    WheelScroller(QScrollBar *bar, int perNotch, int perStep, int downward)
        : QObject(bar), m_bar(bar), m_perNotch(perNotch), m_perStep(perStep), m_downward(downward)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0 || !m_bar->isEnabled())
            return false;
        // A wheel turned towards the user (a negative delta) shows what lies below.
        // Counted in 120ths of the content's unit, so that nothing is lost to rounding.
        m_rest += qint64(-delta) * m_perNotch * m_downward;
        const qint64 step = qint64(Notch) * m_perStep;
        const int whole = int(m_rest / step);
        m_rest -= whole * step;
        const int before = m_bar->value();
        m_bar->setValue(before + whole);
        // At an end the share of a step left over goes, so that turning back starts afresh.
        if (m_bar->value() != before + whole)
            m_rest = 0;
        return true;
    }

private:
    QScrollBar *m_bar;
    int m_perNotch;
    int m_perStep;
    int m_downward;
    qint64 m_rest = 0; // the share of a step not yet moved
};

} // namespace

void scrollWithWheel(QScrollBar *bar, const QList<QWidget *> &areas, int perNotch, int perStep,
                     int downward)
{
    auto *scroller = new WheelScroller(bar, perNotch, perStep, downward);
    bar->installEventFilter(scroller);
    // Every widget in an area, as a notch over any of them scrolls.
    for (QWidget *area : areas) {
        area->installEventFilter(scroller);
        for (QWidget *inside : area->findChildren<QWidget *>())
            inside->installEventFilter(scroller);
    }
}

} // namespace tarvex::ui
