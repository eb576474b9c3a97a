#pragma once

#include "main_window/main_window.h"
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
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace tarvex::test

// A test main that sets the editor's application style before any window exists, and keeps the
// application alive while the tests close windows.
#define TARVEX_MAIN_WINDOW_TEST_MAIN(TestClass)                                                    \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setQuitOnLastWindowClosed(false);                                                      \
        tarvex::ui::applyApplicationStyle(app);                                                    \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
