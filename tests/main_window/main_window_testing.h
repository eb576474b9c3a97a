#pragma once

#include "main_window/main_window.h"
#include "support/gui_test_helpers.h"
#include "ui_common/application_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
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

    // The control, or nullptr while its page has not been built.
    QWidget *built(const QString &name) const { return window->findChild<QWidget *>(name); }

    // Selects an entry of the navigation list, as a click on it does. A page's controls exist
    // once its page has been shown.
    void select(int entry) const { find<QListWidget>("List1")->setCurrentRow(entry); }

    // Clicks a button where a user would: an option or check box on its mark.
    void click(const QString &name) const
    {
        QWidget *button = find<QWidget>(name);
        const bool marked =
            qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button);
        const QPoint at = marked ? QPoint(6, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

    // Shows every page in turn, so that every control exists; the last page, Cargo Plane Type,
    // stays on display.
    void buildEveryPage() const
    {
        auto *list = find<QListWidget>("List1");
        for (int entry = 0; entry < list->count(); ++entry)
            list->setCurrentRow(entry);
    }
};

// The top-level window of that name, or nullptr.
inline QWidget *topLevel(const QString &name)
{
    const QList<QWidget *> windows = topLevelsNamed(name);
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace tarvex::test
