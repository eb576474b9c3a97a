#pragma once

#include <QWidget>

class QListWidget;

namespace tarvex::ui {

// Form6, "Scripts": useful game script names with a description of each, ready to be copied to
// the clipboard. Its list is filled when it is built.
class ScriptsWindow : public QWidget
{
    Q_OBJECT
public:
    ScriptsWindow();

private:
    void showDescription();

    QListWidget *m_list = nullptr;
};

} // namespace tarvex::ui
