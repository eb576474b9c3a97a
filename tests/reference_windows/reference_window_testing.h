#pragma once

#include "ui_common/application_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarvex::test {

// Every top-level window with this object name that has not been destroyed yet.
inline QList<QWidget *> topLevelsNamed(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            found << widget;
    return found;
}

// Closes the window as its close control does; true once the window has been destroyed.
inline bool closeAndWaitUntilGone(QWidget *window)
{
    QPointer<QWidget> guard(window);
    if (guard)
        guard->close();
    return QTest::qWaitFor([&guard] { return guard.isNull(); });
}

// Closes and destroys every open window of this name, so that each test starts afresh.
inline void closeAll(const QString &name)
{
    for (QWidget *window : topLevelsNamed(name))
        closeAndWaitUntilGone(window);
}

// A modal message box as it was seen before it was answered with OK.
struct SeenBox
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Runs the action; a message box that comes up while it runs is recorded and answered with OK.
// When no box comes up the action returns at once and nothing is recorded.
inline SeenBox messageBoxShownBy(const std::function<void()> &action)
{
    SeenBox seen;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        watcher.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.modal = box->isModal();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    watcher.start();
    action();
    watcher.stop();
    return seen;
}

} // namespace tarvex::test

// A test main that sets the editor's application font before any window exists, and keeps the
// application alive while the tests close windows.
#define TARVEX_REFERENCE_WINDOW_TEST_MAIN(TestClass)                                               \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setQuitOnLastWindowClosed(false);                                                      \
        tarvex::ui::applyApplicationStyle(app);                                                    \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
