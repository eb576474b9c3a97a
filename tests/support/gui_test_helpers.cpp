/*
 * Lets GUI tests answer message boxes without a user, record what a box showed, and find top-level
 * windows by object name.
 */
#include "support/gui_test_helpers.h"

#include "ui_common/message_box.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace tarvex::test {

void answerNextMessageBox(SeenMessageBox *seen)
{
    // The callback writes through seen when the box appears, so the object must live until then.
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
    // The callback points at the local seen, so the pending answer is replaced before returning,
    // in case action showed no box.
    ui::setNextAnswer(QMessageBox::NoButton);
    return seen;
}

void failOnUnexpectedMessageBoxes()
{
    ui::setUnansweredBoxHandler([](const QMessageBox &box) {
        QTest::qFail(qPrintable(QStringLiteral("A message box that the test did not expect: \"%1\"")
                                    .arg(box.text())),
                     __FILE__, __LINE__);
        // qFail() records the failure but does not end the test function, so the box still needs
        // an answer: its default button, else No if offered, else Ok.
        if (box.defaultButton())
            return box.standardButton(box.defaultButton());
        return box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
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
