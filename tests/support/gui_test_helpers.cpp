#include "support/gui_test_helpers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace tarvex::test {

namespace {

// Reads the modal message box, if one is up, into *seen and answers it with OK.
bool answerModalBox(SeenMessageBox *seen)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return false;
    seen->shown = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    seen->buttons = box->standardButtons();
    seen->modal = box->isModal();
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
    return true;
}

} // namespace

void answerNextMessageBox(SeenMessageBox *seen)
{
    // Poll until the box is up: it appears only once the action that opens it runs.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen] {
        if (!answerModalBox(seen))
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

SeenMessageBox messageBoxShownBy(const std::function<void()> &action)
{
    SeenMessageBox seen;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (answerModalBox(&seen))
            watcher.stop();
    });
    watcher.start();
    action();
    watcher.stop();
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
