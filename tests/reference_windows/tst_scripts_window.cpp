/*
 * Opens the scripts window before each test, drives it with simulated mouse clicks, and checks its
 * look, its texts and what its two buttons do. Controls are found by object name through one
 * window pointer, which is set again whenever a window is opened. Expected values come partly from
 * inline data rows and partly from fixture tables. The list selection decides both results:
 * Command2 shows the selected script's description in a message box, and Command1 puts its name on
 * the clipboard.
 */
#include "reference_window_testing.h"
#include "reference_windows/reference_windows.h"
#include "support/fixture_table.h"
#include "support/layout_table.h"
#include "support/text_fit.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

using namespace tarvex;

// Qt Test runs each private slot as a test, feeds it the rows of the slot with the same name plus
// "_data", and calls init() and cleanup() around every row. Helpers therefore stay outside the
// slots section.
class TestScriptsWindow : public QObject
{
    Q_OBJECT

private:
    // Not owned here. It is valid from useOpenWindow() until the window closes, so a test that
    // closes the window must call useOpenWindow() again.
    QWidget *m_window = nullptr;

    // Looked up on every call instead of being stored, so it follows m_window after a reopen.
    QListWidget *list() const { return m_window->findChild<QListWidget *>("List1"); }
    QPushButton *button(const QString &name) const
    {
        return m_window->findChild<QPushButton *>(name);
    }
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    void useOpenWindow()
    {
        // Requiring exactly one match catches both a window that failed to open and one left over
        // from an earlier test.
        const QList<QWidget *> windows = test::topLevelsNamed("Form6");
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
    }

private slots:
    void init()
    {
        ui::openScriptsWindow();
        useOpenWindow();
        // The clipboard outlives a single test, so a known text is put there first. Tests can then
        // tell an untouched clipboard ("left over") from one that was emptied or overwritten.
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    }

    void cleanup() { test::closeAll("Form6"); }

    void opensAsFixedToolWindow()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Scripts"));
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->parentWidget());
        QVERIFY(!m_window->isModal());
        QCOMPARE(m_window->windowType(), Qt::Tool);
        // The mask covers both the minimize and the maximize hint, so either one being set fails
        // the check.
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(m_window->size(), QSize(305, 386));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    }

    void opensWithNothingSelectedAndFocusOnDescription()
    {
        QCOMPARE(list()->count(), 16);
        QVERIFY(list()->selectedItems().isEmpty());
        // focusWidget() gives the child that holds focus within this window, even if the window
        // itself is not active.
        QCOMPARE(m_window->focusWidget(), button("Command2"));
    }

    // Every script with the description its button shows, as a user reads them.
    void wholeTable()
    {
        QList<QStringList> shown;
        for (int position = 0; position < list()->count(); ++position) {
            // The selection has to be made before the click, because the button describes whatever
            // is selected at that moment.
            list()->setCurrentRow(position);
            const test::SeenMessageBox box = test::messageBoxShownBy([this] { click("Command2"); });
            // The placeholder keeps the row at three cells and separates a missing box from a box
            // with empty text. Position 15 should give "15", "PDS_Test_Follow_Waypath", "Units
            // test their waypaths."
            shown << QStringList{QString::number(position), list()->item(position)->text(),
                                 box.shown ? box.text : QStringLiteral("no message")};
        }
        TARVEX_COMPARE_TABLE(test::readFixtureTable(":/fixtures/scripts.tsv"), shown);
    }

    void layout()
    {
        // An empty string means no difference; otherwise the text becomes the failure message.
        const QString difference = test::layoutDifference(m_window, ":/fixtures/form6_layout.tsv");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // One column of equal width, top to bottom: description, list, the two buttons.
    void arrangement_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("second");
        // clang-format off
        QTest::newRow("label above list")       << "Label1"   << "above"       << "List1";
        QTest::newRow("list above description") << "List1"    << "above"       << "Command2";
        QTest::newRow("description above copy") << "Command2" << "above"       << "Command1";
        // The other three controls are each compared with Label1, which ties all four to one
        // column without testing every pair.
        QTest::newRow("list under the label")   << "List1"    << "same column" << "Label1";
        QTest::newRow("description button")     << "Command2" << "same column" << "Label1";
        QTest::newRow("copy button")            << "Command1" << "same column" << "Label1";
        // clang-format on
    }

    void arrangement()
    {
        QFETCH(QString, first);
        QFETCH(QString, relation);
        QFETCH(QString, second);
        const QString fault = test::arrangementFault(m_window, first, relation, second);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void tabOrder()
    {
        // The order starts with Command2, the control that has focus when the window opens.
        const QString fault =
            test::tabOrderFault(m_window, {"Command2", "Command1", "List1", "Label1"});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("description")  << "Command2" << "Script Description";
        QTest::newRow("copy")         << "Command1" << "Copy Script Name to Clipboard";
        QTest::newRow("introduction") << "Label1"   << "When attaching scripts, you need to use the precise script name. There is a wide variety of scripts in Renegade, and you may use any in the Tarvex, however only the most useful ones are listed below.";
        // clang-format on
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The lookup also filters by type, so a button name gives null here and falls through to
        // the button branch. One data table can thus serve both kinds of control.
        if (auto *label = m_window->findChild<QLabel *>(name))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(button(name)->text(), text);
    }

    void scriptNames_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        // The index in this array is the expected list position, so order matters. Adding a script
        // also means changing the loop limit below, the counts of 16 in other tests and the
        // fixture table.
        const char *names[] = {"M00_No_Falling_Damage_DME",
                               "M00_Disable_Physical_Collision_JDG",
                               "M00_Disable_Transition",
                               "M00_Vehicle_regen_DAK",
                               "M00_Havoc_Unit",
                               "M01_Hunt_The_Player_JDG",
                               "M00_Enable_Physical_Collision_JDG",
                               "M00_MutantHeal_Script_JDG",
                               "M00_SSM_DLS",
                               "M00_Purchase_Terminal_GDI",
                               "M00_Purchase_Terminal_NOD",
                               "M00_CNC_Crate",
                               "M05_Triangle_Tank",
                               "M06_Thunder_Unit",
                               "Mx0_Obelisk_Weapon_DLS",
                               "PDS_Test_Follow_Waypath"};
        for (int position = 0; position < 16; ++position)
            QTest::addRow("%d", position) << position << QString::fromLatin1(names[position]);
    }

    void scriptNames()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QCOMPARE(list()->item(position)->text(), name);
    }

    void description_data()
    {
        // A sample that includes both ends of the list, 0 and 15; wholeTable() covers the
        // remaining entries.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("description");
        // clang-format off
        QTest::newRow("first")            << 0  << "A unit will not take damage when falling from extreme heights.";
        QTest::newRow("transition")       << 2  << "When attached to a vehicle, the vehicle cannot be entered or exited.";
        QTest::newRow("enable collision") << 6  << "Unit will collide with objects. (Disables M00_Disable_Physical_Collison_JDG)";
        QTest::newRow("NOD terminal")     << 10 << "Turns the unit into a Nod Purchase Terminal.";
        QTest::newRow("obelisk weapon")   << 14 << "Makes a unit invisible. (Not stealth, completely invsible.)";
        QTest::newRow("last")             << 15 << "Units test their waypaths.";
        // clang-format on
    }

    void description()
    {
        QFETCH(int, position);
        QFETCH(QString, description);
        list()->setCurrentRow(position);
        const test::SeenMessageBox box = test::messageBoxShownBy([this] { click("Command2"); });
        // Checked first, so that a missing box is reported as such and not as a wrong text.
        QVERIFY(box.shown);
        QCOMPARE(box.text, description);
        QCOMPARE(box.title, QStringLiteral("C&C Renegade Tarvex"));
        // The whole set of buttons is compared, so an extra button next to OK would fail.
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QVERIFY(box.modal);
    }

    void descriptionWithoutSelectionShowsNothing()
    {
        const test::SeenMessageBox box = test::messageBoxShownBy([this] { click("Command2"); });
        QVERIFY(!box.shown);
        // The text from init() must survive: the description button leaves the clipboard alone.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left over"));
    }

    void copySelected_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("transition") << 2  << "M00_Disable_Transition";
        QTest::newRow("regen")      << 3  << "M00_Vehicle_regen_DAK";
        QTest::newRow("last")       << 15 << "PDS_Test_Follow_Waypath";
        // clang-format on
    }

    void copySelected()
    {
        QFETCH(int, position);
        QFETCH(QString, copied);
        list()->setCurrentRow(position);
        click("Command1");
        // The clipboard owns this object, so it is read at once and not deleted.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText());
        QCOMPARE(data->text(), copied);
    }

    void copyWithoutSelectionEmptiesClipboard()
    {
        click("Command1");
        // A null QString equals an empty one, so this passes for either, but not for the "left
        // over" text set in init().
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void openingAgainShowsTheSameWindow()
    {
        // Row 7 acts as a marker: if the second open rebuilt or reloaded the list, the selection
        // would be lost.
        list()->setCurrentRow(7);
        ui::openScriptsWindow();
        QCOMPARE(test::topLevelsNamed("Form6"), QList<QWidget *>({m_window}));
        QCOMPARE(list()->count(), 16);
        // value(0) yields null when nothing is selected, which makes the comparison fail cleanly
        // where first() would assert.
        QCOMPARE(list()->selectedItems().value(0), list()->item(7));
    }

    void reopeningAfterCloseLoadsAfresh()
    {
        list()->setCurrentRow(7);
        // The old window must be gone before the next open, which would otherwise just show it
        // again with row 7 still selected.
        QVERIFY(test::closeAndWaitUntilGone(m_window));
        ui::openScriptsWindow();
        // Points m_window at the new window, since list() would otherwise search the destroyed
        // one.
        useOpenWindow();
        QCOMPARE(list()->count(), 16);
        QVERIFY(list()->selectedItems().isEmpty());
    }

    void textsFit()
    {
        // Collects every clipped text before failing, so one run lists them all, one per line.
        const QStringList clipped = test::clippedTexts(m_window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
};

// The class is declared in a source file, so the moc output for its Q_OBJECT macro has to be
// included at the end.
TARVEX_GUI_TEST_MAIN(TestScriptsWindow)
#include "tst_scripts_window.moc"
