/*
 * Checks when ProgramLifetime reports the last window closed, using real main windows and the
 * windows they open. A signal spy counts the reports while windows are closed one after another.
 * Each test has its own lifetime object, main window and temporary program folder, so no state
 * passes between rows.
 */
#include "main_window/main_window.h"
#include "reference_windows/reference_windows.h"
#include "ui_common/program_lifetime.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using tarvex::ui::MainWindow;
using tarvex::ui::ProgramLifetime;

namespace {

// A closed window may still exist as an object, so only a visible one counts.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

// The program ends when its last window closes, tool windows included.
class TestProgramLifetime : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs the object name of a menu action with that of the window it must open.
    void referenceWindowOutlivesMainWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");

        // clang-format off
        QTest::newRow("help")         << "mnuHelptopics"  << "Form4";
        QTest::newRow("preset names") << "mnuPresetnames" << "Form5";
        QTest::newRow("scripts")      << "mnuScripts"     << "Form6";
        QTest::newRow("about")        << "mnuAbout"       << "frmAbout";
        // clang-format on
    }

    void referenceWindowOutlivesMainWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);

        ProgramLifetime lifetime(*qApp);
        QSignalSpy ended(&lifetime, &ProgramLifetime::lastWindowClosed);
        QTemporaryDir programFolder;
        MainWindow main(programFolder.path());
        main.show();
        main.findChild<QAction *>(action)->trigger();
        QVERIFY(topLevel(window));

        main.close();
        // Runs the event loop briefly, so that a report sent too early would arrive before the
        // count is compared.
        QTest::qWait(20);
        QCOMPARE(ended.count(), 0);
        QVERIFY(topLevel(window));

        topLevel(window)->close();
        // The report may come after close() returns, so the count is polled until it is 1 or the
        // time runs out.
        QTRY_COMPARE(ended.count(), 1);
    }

    void hiddenModeWindowBringsMainWindowBack()
    {
        ProgramLifetime lifetime(*qApp);
        QSignalSpy ended(&lifetime, &ProgramLifetime::lastWindowClosed);
        QTemporaryDir programFolder;
        MainWindow main(programFolder.path());
        main.show();
        main.findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(6); // Custom Drop
        // Entering this text is what must hide the main window and bring up Form2, as the next two
        // checks confirm.
        main.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("quibbly"));
        QVERIFY(!main.isVisible());
        QVERIFY(topLevel(QStringLiteral("Form2")));

        topLevel(QStringLiteral("Form2"))->close();
        QTest::qWait(20);
        QVERIFY(main.isVisible());
        // The main window is back on screen, so closing Form2 must not count as the end.
        QCOMPARE(ended.count(), 0);
    }
};

QTEST_MAIN(TestProgramLifetime)
#include "tst_program_lifetime.moc"
