#include "support/gui_test_helpers.h"

#include "ui_common/message_box.h"

#include <QApplication>
#include <QWidget>

namespace tarvex::test {

void answerNextMessageBox(SeenMessageBox *seen)
{
    ui::setNextAnswer(QMessageBox::Ok, [seen](const QMessageBox &box) {
        seen->shown = true;
        seen->title = box.windowTitle();
        seen->text = box.text();
        seen->icon = box.icon();
        seen->buttons = box.standardButtons();
        seen->modal = box.isModal();
    });
}

SeenMessageBox messageBoxShownBy(const std::function<void()> &action)
{
    SeenMessageBox seen;
    answerNextMessageBox(&seen);
    action();
    ui::setNextAnswer(QMessageBox::NoButton);
    return seen;
}

QList<QWidget *> topLevelsNamed(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            found << widget;
    }
    return found;
}

} // namespace tarvex::test
