#pragma once

#include "support/gui_test_helpers.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace tarvex::test {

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

} // namespace tarvex::test
