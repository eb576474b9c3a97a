/*
 * Opens two secondary windows beside the editor, triggers the exit action from within a running
 * event loop, and checks that the loop returns 0 with no top-level window left visible.
 */
#include "main_window_testing.h"

#include <QAction>
#include <QTimer>

namespace tarvex::test {

// File > Exit ends the program at once, closing every window, whatever is open.
class TestExit : public QObject
{
    Q_OBJECT

private slots:
    void exitClosesEveryWindowAndEndsTheLoop()
    {
        Editor editor;
        editor.window->show();
        editor.find<QAction>("mnuHelptopics")->trigger();
        editor.find<QAction>("mnuScripts")->trigger();
        QVERIFY(topLevel("Form4") && topLevel("Form4")->isVisible());
        QVERIFY(topLevel("Form6") && topLevel("Form6")->isVisible());

        int exitCode = -1;
        // Queued, because the loop has not started yet: the action must run inside the exec()
        // whose return value is checked below.
        QTimer::singleShot(0, editor.window.get(),
                           [&] { editor.find<QAction>("mnuExit")->trigger(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // guard against a hang
        exitCode = QCoreApplication::exec();

        QCOMPARE(exitCode, 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestExit)
#include "tst_exit.moc"
