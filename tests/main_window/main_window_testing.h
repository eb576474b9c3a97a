#pragma once

#include "main_window/main_window.h"
#include "support/gui_test_helpers.h"
#include "ui_common/application_style.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tarvex::test {

// A main window whose program folder is a fresh temporary folder.
struct Editor
{
    QTemporaryDir programFolder;
    std::unique_ptr<ui::MainWindow> window;

    Editor() : window(std::make_unique<ui::MainWindow>(programFolder.path())) {}

    template <typename T> T *find(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        if (!found)
            qWarning("no control named %s", qPrintable(name));
        return found;
    }
};

// The top-level window of that name, or nullptr.
inline QWidget *topLevel(const QString &name)
{
    const QList<QWidget *> windows = topLevelsNamed(name);
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace tarvex::test
