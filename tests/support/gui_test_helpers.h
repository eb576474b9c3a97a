#pragma once

#include "ui_common/application_style.h"
#include "ui_common/program_lifetime.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTest>

#include <functional>

class QWidget;

namespace tarvex::test {

// What a modal message box showed before it was answered.
struct SeenMessageBox
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// The next message box is read into *seen and answered with OK instead of being shown. Call it
// right before the action that opens the box.
void answerNextMessageBox(SeenMessageBox *seen);

// Runs the action; a message box that it opens is recorded and answered with OK. When no box comes
// up nothing is recorded, and the answer is withdrawn so that no later box takes it.
SeenMessageBox messageBoxShownBy(const std::function<void()> &action);

// From now on a message box that no test answered fails the test that opened it, naming its text,
// and is answered with its default button (No for a question) instead of waiting for a click.
void failOnUnexpectedMessageBoxes();

// Every top-level window with this object name that has not been destroyed yet.
QList<QWidget *> topLevelsNamed(const QString &name);

} // namespace tarvex::test

// A test main that sets the editor's application style before any window exists, keeps the
// application alive while the tests close windows, and ends as the program does.
#define TARVEX_GUI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        int code = 0;                                                                              \
        {                                                                                          \
            QApplication app(argc, argv);                                                          \
            app.setQuitOnLastWindowClosed(false);                                                  \
            tarvex::ui::applyApplicationStyle(app);                                                \
            tarvex::test::failOnUnexpectedMessageBoxes();                                          \
            TestClass test;                                                                        \
            code = QTest::qExec(&test, argc, argv);                                                \
        }                                                                                          \
        tarvex::ui::endProgram(code);                                                              \
    }
