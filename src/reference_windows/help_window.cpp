#include "reference_windows/help_window.h"

#include "reference_windows/help_pages.h"
#include "reference_windows/label_style.h"
#include "reference_windows/list_clipboard.h"
#include "reference_windows/tool_window.h"
#include "ui_common/application_style.h"
#include "ui_common/twips.h"
#include "ui_common/wheel_scroll.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

namespace tarvex::ui {

namespace {

// The frame panel with its sunken border; the page panel lives in the area inside the border, so
// its twips positions count from there, and whatever lies outside that area is cut off.
QWidget *makeFrame(QWidget *window, const HelpPage &page)
{
    auto *frame = new QFrame(window);
    frame->setObjectName(QString::fromLatin1(page.frameName));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(twipsRect(HelpFrameLeft, HelpFrameTop, HelpFrameWidth, HelpFrameHeight));
    frame->hide();
    return frame;
}

// Returns the page panel's labels, in table order.
QList<QLabel *> makePagePanel(QWidget *frame, const HelpPage &page)
{
    auto *inside = new QWidget(frame);
    inside->setGeometry(static_cast<QFrame *>(frame)->contentsRect());

    auto *panel = new QWidget(inside);
    panel->setObjectName(QString::fromLatin1(page.panelName));
    panel->setGeometry(twipsRect(0, 0, HelpFrameWidth, page.panelHeight));
    QList<QLabel *> labels;
    for (const HelpLabel &label : page.labels)
        labels << makeWrappedLabel(panel, label.name, QString::fromLatin1(label.text),
                                   twipsRect(label.left, label.top, label.width, label.height));
    return labels;
}

QScrollBar *makeScrollBar(QWidget *window, const HelpPage &page)
{
    auto *bar = new QScrollBar(Qt::Vertical, window);
    bar->setObjectName(QString::fromLatin1(page.scrollBarName));
    bar->setRange(0, page.scrollMaximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    bar->setEnabled(page.scrollEnabled);
    bar->setGeometry(
        twipsRect(HelpScrollBarLeft, HelpFrameTop, HelpScrollBarWidth, HelpFrameHeight));
    bar->hide();
    return bar;
}

} // namespace

HelpWindow::HelpWindow()
{
    makeToolWindow(*this, "Form4", QStringLiteral("Help Files"), twipsSize(5970, 3210));

    m_topics = new QListWidget(this);
    m_topics->setObjectName(QStringLiteral("List1"));
    m_topics->setSelectionMode(QAbstractItemView::SingleSelection);
    m_topics->setGeometry(twipsRect(120, 120, 1695, 2985));

    QLabel *generalText = nullptr;
    for (const HelpPage &page : helpPages()) {
        QWidget *frame = makeFrame(this, page);
        const QList<QLabel *> labels = makePagePanel(frame, page);
        QWidget *panel = labels.front()->parentWidget();
        if (!generalText)
            generalText = labels.front(); // the General page comes first and holds one label
        QScrollBar *bar = makeScrollBar(this, page);
        // The page follows its bar as soon as the value changes.
        connect(bar, &QScrollBar::valueChanged, panel,
                [panel](int value) { panel->move(0, px(-HelpScrollStep * value)); });
        // A notch of the wheel over the page or its bar moves the text by as many lines as the
        // desktop's setting asks for (three unless it says otherwise).
        const int lines = QApplication::wheelScrollLines() *
                          QFontMetrics(layoutFont()).lineSpacing() * TwipsPerPixel;
        scrollWithWheel(bar, {frame}, lines, HelpScrollStep, 1);
        m_pages.push_back({frame, bar});
    }

    for (const HelpPage &page : helpPages())
        m_topics->addItem(QString::fromLatin1(page.topic));
    generalText->setText(generalHelpText());

    connect(m_topics, &QListWidget::itemSelectionChanged, this,
            [this] { showTopic(selectedRow(*m_topics)); });
}

void HelpWindow::showTopic(int index)
{
    if (index < 0)
        return;
    for (int page = 0; page < static_cast<int>(m_pages.size()); ++page) {
        m_pages[page].frame->setVisible(page == index);
        m_pages[page].scrollBar->setVisible(page == index);
    }
}

} // namespace tarvex::ui
