/*
 * Enters words into the Text2 field of list entry 6 and checks which of them hide the editor and
 * open another top-level window in its place. "quibbly" opens Form2 and "8642 tide" opens Form3,
 * while near misses leave the editor showing. The tests look these windows up by object name
 * through topLevel(), which finds nothing once a window is gone. Closing one brings the editor
 * back, and the word stays in the field, so the same word works again only after the text has
 * changed.
 */
#include "main_window_testing.h"
#include "support/fixture_table.h"
#include "support/layout_table.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

namespace tarvex::test {

namespace {

const QString ConsoleText =
    "Use this console for entering Tarvex cheats to unlock hidden features.";

// False for a window that does not exist as well as for one that is merely hidden. Tests that need
// to know whether the window is gone ask topLevel() directly.
bool isOpen(const QString &name)
{
    QWidget *window = topLevel(name);
    return window && window->isVisible();
}

} // namespace

class TestHiddenModes : public QObject
{
    Q_OBJECT

private slots:
    void accessWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow("quibbly")   << "quibbly"   << "Form2" << "Form2";
        QTest::newRow("8642 tide") << "8642 tide" << "Form3" << "Console";
        // clang-format on
    }

    // Typed letter by letter, the word switches at its last letter, and closing the mode's window
    // shows the editor again.
    void accessWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, window);
        QFETCH(QString, title);
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.find<QListWidget>("List1")->setCurrentRow(6);
        auto *item = editor.find<QLineEdit>("Text2");

        // The word is split before its last letter: "8642 tide" is typed as "8642 tid", which must
        // change nothing, and then "e", which must switch.
        QTest::keyClicks(item, word.chopped(1));
        QVERIFY(editor.window->isVisible());
        QVERIFY(!isOpen(window));

        QTest::keyClicks(item, word.right(1));
        QVERIFY(!editor.window->isVisible());
        QVERIFY(isOpen(window));
        QCOMPARE(topLevel(window)->windowTitle(), title);
        QVERIFY(topLevel(window)->windowFlags() & Qt::Tool);

        topLevel(window)->close();
        QVERIFY(editor.window->isVisible());
        QCOMPARE(item->text(), word);
        // Polled, because the window may be deleted only in a later pass of the event loop, after
        // close() has returned.
        QTRY_VERIFY(!topLevel(window));
    }

    // The rows differ from a mode word in case, blanks or surrounding letters, so together they
    // require an exact match of the whole text, without trimming.
    void noSwitch_data()
    {
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("upper case letter")               << "Quibbly";
        QTest::newRow("blank before")                    << " quibbly";
        QTest::newRow("blank after")                     << "quibbly ";
        QTest::newRow("inside a longer text")            << "xquibblyx";
        QTest::newRow("console word in upper case")      << "8642 Tide";
        QTest::newRow("console word with a blank after") << "8642 tide ";
        QTest::newRow("console word without its blank")  << "8642tide";
        // clang-format on
    }

    void noSwitch()
    {
        QFETCH(QString, text);
        Editor editor;
        editor.window->show();
        editor.select(6);
        // Set in one step on purpose. Typed key by key, "quibbly " would pass through "quibbly"
        // and switch before the blank arrived.
        editor.find<QLineEdit>("Text2")->setText(text);
        QVERIFY(editor.window->isVisible());
        QVERIFY(!isOpen("Form2"));
        QVERIFY(!isOpen("Form3"));
    }

    void consoleShowsItsText()
    {
        Editor editor;
        editor.window->show();
        editor.select(6);
        editor.find<QLineEdit>("Text2")->setText("8642 tide");
        QWidget *console = topLevel("Form3");
        QVERIFY(console);
        auto *text = console->findChild<QPlainTextEdit *>("Text1");
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), ConsoleText);
        QCOMPARE(text->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::blue));
        QVERIFY(text->font().bold());

        // Typing into the console changes nothing else.
        QTest::keyClicks(text, " hello");
        QVERIFY(!editor.window->isVisible());
        QCOMPARE(editor.find<QLineEdit>("Text2")->text(), QString("8642 tide"));
        console->close();
        QVERIFY(editor.window->isVisible());
    }

    void modeWindowLayout_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("fixture");
        // clang-format off
        QTest::newRow("empty window") << "quibbly"   << "Form2" << ":/fixtures/form2_layout.tsv";
        QTest::newRow("console")      << "8642 tide" << "Form3" << ":/fixtures/form3_layout.tsv";
        // clang-format on
    }

    // The mode window and everything in it against the layout table, reached as a user reaches it.
    void modeWindowLayout()
    {
        QFETCH(QString, word);
        QFETCH(QString, window);
        QFETCH(QString, fixture);
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QVERIFY(clickListEntry(editor.find<QListWidget>("List1"), "   - Custom Drop"));
        QTest::keyClicks(editor.find<QLineEdit>("Text2"), word);
        QWidget *mode = topLevel(window);
        QVERIFY(mode);
        QVERIFY(QTest::qWaitForWindowExposed(mode));

        const FixtureTable table = readFixtureTable(fixture);
        // Starts with the fixture's name and error but no rows; the loop adds each row converted
        // by inPixels, under its own line number.
        FixtureTable expected{table.name, {}, table.error};
        QList<QStringList> shown;
        for (const FixtureRow &row : table.rows) {
            expected.rows << FixtureRow{row.line, inPixels(row.fields)};
            // Built from the converted fields of the same row, so that entry i of shown pairs with
            // row i of expected.
            shown << shownRow(mode, expected.rows.last().fields);
        }
        TARVEX_COMPARE_TABLE(expected, shown);
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(mode->minimumSize(), mode->maximumSize());
        mode->close();
    }

    void emptyWindowSize()
    {
        Editor editor;
        // The editor is not shown in this test; setting the text is enough to create the mode
        // window.
        editor.select(6);
        editor.find<QLineEdit>("Text2")->setText("quibbly");
        QWidget *window = topLevel("Form2");
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(402, 298));
        QVERIFY(window->findChildren<QWidget *>().isEmpty());
        window->close();
    }

    // The same word again after closing opens a new window.
    void reopensAfterClosing()
    {
        Editor editor;
        editor.window->show();
        editor.select(6);
        auto *item = editor.find<QLineEdit>("Text2");
        item->setText("quibbly");
        topLevel("Form2")->close();
        QTRY_VERIFY(!topLevel("Form2"));
        // The field still holds "quibbly", and QLineEdit does not signal a change when it is set
        // to the text it already has. The detour over "x" makes the second "quibbly" a real
        // change.
        item->setText("x");
        item->setText("quibbly");
        QVERIFY(isOpen("Form2"));
        QVERIFY(!editor.window->isVisible());
        topLevel("Form2")->close();
    }

    // Hiding the editor for a mode window, and closing that window again, never ends the program.
    void modesDoNotEndTheProgram()
    {
        // With this on, Qt may quit the loop when the last visible window closes, which is the
        // risk in the moment between hiding one window and showing the other.
        QApplication::setQuitOnLastWindowClosed(true);
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.select(6);
        QTimer::singleShot(0, editor.window.get(),
                           [&] { editor.find<QLineEdit>("Text2")->setText("quibbly"); });
        QTimer::singleShot(50, editor.window.get(), [] { topLevel("Form2")->close(); });
        // The steps run in order: switch at 0 ms, close at 50 ms, leave at 200 ms. An early quit
        // would return 0, so a result of 7 shows that the loop outlived both steps.
        QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
        const int result = QCoreApplication::exec();
        // Reset before the result is compared, since a failing QCOMPARE returns at once and would
        // leave the setting on for later tests.
        QApplication::setQuitOnLastWindowClosed(false);
        QCOMPARE(result, 7);
        QVERIFY(editor.window->isVisible());
    }

    // The mode windows go when the editor goes.
    void modeWindowsGoWithTheEditor()
    {
        {
            Editor editor;
            editor.select(6);
            editor.find<QLineEdit>("Text2")->setText("8642 tide");
            QVERIFY(topLevel("Form3"));
        }
        // Checked without waiting: the window must already be gone when the editor's destructor
        // has finished at the end of the inner scope.
        QVERIFY(!topLevel("Form3"));
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestHiddenModes)
#include "tst_hidden_modes.moc"
