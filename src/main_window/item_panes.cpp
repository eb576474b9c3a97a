#include "main_window/item_panes.h"

#include "drop/catalogue.h"
#include "main_window/pane_scroll_bar.h"
#include "ui_common/application_style.h"
#include "ui_common/twips.h"
#include "ui_common/wheel_scroll.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QRadioButton>

#include <algorithm>

namespace tarvex::ui {

namespace {

// The viewports of all panes share one place, and so do their scroll bars; the bar overlaps the
// viewport's right edge by one pixel.
constexpr int ViewportLeft = 1680, ViewportTop = 1560, ViewportWidth = 1935, ViewportHeight = 2295;
constexpr int BarLeft = 3600, BarWidth = 255;

int widthOf(const ItemPane &pane, int option)
{
    for (const OptionWidth &wider : pane.wider)
        if (wider.option == option)
            return wider.width;
    return pane.optionWidth;
}

// Scrolls the pane so that an option that takes the focus from the keyboard (Tab, or the arrow
// keys that move the selection within the group) shows whole. A click leaves the pane where it
// is, so that the clicked button does not move away under the mouse.
class FollowFocus : public QObject
{
public:
    FollowFocus(QWidget *clip, PaneScrollBar *bar) : QObject(bar), m_clip(clip), m_bar(bar) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            bringIntoView(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void bringIntoView(const QWidget *option)
    {
        // The bar's steps are coarser than the rows, so step until the row fits.
        const auto top = [&] { return option->mapTo(m_clip, QPoint(0, 0)).y(); };
        while (top() < 0 && m_bar->value() < m_bar->maximum())
            m_bar->setValue(m_bar->value() + 1);
        while (top() + option->height() > m_clip->height() && m_bar->value() > m_bar->minimum())
            m_bar->setValue(m_bar->value() - 1);
    }

    QWidget *m_clip;
    PaneScrollBar *m_bar;
};

// The scroll bar's steps: enough to bring the last row whole into the viewport; none when every
// row fits.
int scrollSteps(int rows)
{
    const int below = rows * OptionRowPitch - ViewportHeight;
    return below > 0 ? (below + ScrollStep - 1) / ScrollStep : 0;
}

} // namespace

ItemPaneControls buildItemPane(QWidget *client, const ItemPane &pane)
{
    const QList<const drop::CatalogueItem *> items = drop::pageItems(pane.page);
    const int rows = items.isEmpty() ? 0 : items.constLast()->row + 1;

    auto *viewport = new QFrame(client);
    viewport->setObjectName(QString::fromLatin1(pane.viewport));
    viewport->setFrameStyle(QFrame::Box | QFrame::Plain);
    viewport->setLineWidth(1);
    viewport->setGeometry(twipsRect(ViewportLeft, ViewportTop, ViewportWidth, ViewportHeight));
    viewport->hide();

    // The panel is positioned inside the border, which it must not paint over.
    auto *clip = new QWidget(viewport);
    clip->setGeometry(viewport->contentsRect());

    auto *panel = new QWidget(clip);
    panel->setObjectName(QString::fromLatin1(pane.panel));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->setGeometry(
        twipsRect(0, 0, pane.panelWidth, std::max(pane.panelHeight, rows * OptionRowPitch)));
    // The options' captions use the navigation list's smaller size: the longest ones ("Nod Cannon
    // Emplacement") would otherwise run on under the scroll bar.
    QFont font = layoutFont();
    font.setPixelSize(font.pixelSize() - 1);
    panel->setFont(font);

    auto *bar = new PaneScrollBar(scrollSteps(rows), client);
    bar->setObjectName(QString::fromLatin1(pane.scrollBar));
    bar->setGeometry(twipsRect(BarLeft, ViewportTop, BarWidth, ViewportHeight));
    bar->hide();
    QObject::connect(bar, &QScrollBar::valueChanged, panel,
                     [panel](int value) { panel->move(0, px(value * ScrollStep)); });
    auto *follow = new FollowFocus(clip, bar);

    // Each pane keeps its own selection: one exclusive group per panel.
    auto *group = new QButtonGroup(panel);
    for (const drop::CatalogueItem *item : items) {
        auto *button = new QRadioButton(QString::fromUtf8(item->caption), panel);
        button->setObjectName(item->optionName());
        button->setGeometry(
            twipsRect(0, item->row * OptionRowPitch, widthOf(pane, item->option), OptionHeight));
        button->installEventFilter(follow);
        group->addButton(button, item->option);
    }

    // Tab stops at one option of the pane, the selected one (the top one while none is), as in a
    // group of option buttons on Windows; the arrow keys move between the options.
    const auto moveTabStop = [group] {
        const QList<QAbstractButton *> buttons = group->buttons();
        QAbstractButton *stop = group->checkedButton() ? group->checkedButton() : buttons.value(0);
        for (QAbstractButton *button : buttons)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    };
    moveTabStop();
    QObject::connect(group, &QButtonGroup::buttonToggled, panel, moveTabStop);
    // A notch of the wheel over the list or its bar moves it by one item.
    scrollWithWheel(bar, {viewport}, OptionRowPitch, ScrollStep, -1);
    return {viewport, panel, bar, group};
}

} // namespace tarvex::ui
