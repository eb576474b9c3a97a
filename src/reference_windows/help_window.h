#pragma once

#include <QWidget>

#include <vector>

class QListWidget;

namespace tarvex::ui {

// Form4, "Help Files": a topic list on the left and, on the right, the page of the chosen topic.
// Each page keeps its scroll position while the window is open.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    HelpWindow();

private:
    void showTopic(int index);

    // A frame panel and its scroll bar are shown and hidden together; the page panel inside the
    // frame follows it.
    struct PageWidgets
    {
        QWidget *frame;
        QWidget *scrollBar;
    };

    QListWidget *m_topics = nullptr;
    std::vector<PageWidgets> m_pages;
};

} // namespace tarvex::ui
