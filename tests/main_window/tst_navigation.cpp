/*
 * Drives the main window through its list and menu and compares the controls then visible with the
 * set expected for the page. perform() carries out a step written as text, visiblePageControls()
 * reads the result, and sorted() brings the expected names into the same order, so the sets can be
 * written in any order. Pages are built on demand, so a control may not exist before its page is
 * opened. Further tests cover the list's entries and their order, the state a page keeps while
 * another is shown, and the windows opened by buttons and menu commands.
 */
#include "main_window/page_table.h"
#include "main_window_testing.h"

#include <QAction>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

namespace tarvex::test {

namespace {

// The controls whose visibility a page change sets.
const QStringList PageControls = {
    "Picture1", "VScroll1", "Picture3", "VScroll2", "Picture5", "VScroll3", "Picture7", "VScroll4",
    "Picture9", "VScroll5", "Label1",   "Combo1",   "Check22",  "Combo20",  "Check1",   "Check2",
    "Check21",  "Command1", "Combo2",   "Label7",   "Frame1",   "Frame2",   "Command2", "Frame5",
};

// Shared by the five drop pages, which add their own pane and scroll bar. It must stay above them:
// constants in one file are initialized from top to bottom, and they copy this list.
const QStringList DropOptions = {"Label1", "Combo1", "Check22", "Combo20",
                                 "Check1", "Check2", "Check21", "Command1"};

const QStringList Vehicle = QStringList{"Picture1", "VScroll1"} + DropOptions;
const QStringList Infantry = QStringList{"Picture3", "VScroll2"} + DropOptions;
// Control numbers do not follow the order of the list: Weapon is entry 3 with Picture7 and
// VScroll4, Structure is entry 4 with Picture5 and VScroll3.
const QStringList Weapon = QStringList{"Picture7", "VScroll4"} + DropOptions;
const QStringList Structure = QStringList{"Picture5", "VScroll3"} + DropOptions;
const QStringList Powerup = QStringList{"Picture9", "VScroll5"} + DropOptions;
const QStringList CustomDrop = {"Frame1"};
const QStringList VehicleAttach = {"Frame2", "Command2"};
const QStringList Filepath = {"Frame5"};
const QStringList CargoPlaneType = {"Combo2", "Label7"};
const QStringList NoPage = {};

// One step of a row: "list N" selects entry N of List1, "menu NAME" triggers a menu command.
void perform(const Editor &editor, const QString &step)
{
    // Takes everything after the first space, so "list 10" gives "10" and "menu mnuNew" gives
    // "mnuNew". A list argument that is not a number converts to 0 and selects the first entry.
    // For an unknown step, QFAIL marks the test as failed but returns only from this helper, so
    // the caller goes on with its next step.
    const QString argument = step.section(' ', 1);
    if (step.startsWith("list "))
        editor.find<QListWidget>("List1")->setCurrentRow(argument.toInt());
    else if (step.startsWith("menu "))
        editor.find<QAction>(argument)->trigger();
    else
        QFAIL(qPrintable("unknown step " + step));
}

// Returns names in the order of PageControls. A control that has not been built yet counts as
// hidden. isVisibleTo() asks whether the control or a parent below the window is hidden, so the
// answer does not depend on the window itself being shown.
QStringList visiblePageControls(const Editor &editor)
{
    QStringList visible;
    for (const QString &name : PageControls) {
        const QWidget *control = editor.built(name);
        if (control && control->isVisibleTo(editor.window.get()))
            visible << name;
    }
    return visible;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void showsNoPageAtStart()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QCOMPARE(visiblePageControls(editor), NoPage);
        // Checks the selection and not the current row, because a list can have a current item
        // with nothing selected.
        QVERIFY(editor.find<QListWidget>("List1")->selectedItems().isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor.find<QWidget>("List1"));
        for (const char *name : {"List1", "Image1", "Label3", "Label11"})
            QVERIFY2(editor.find<QWidget>(name)->isVisible(), name);
    }

    void listEntries()
    {
        Editor editor;
        auto *list = editor.find<QListWidget>("List1");
        // The position of an entry is the number used by the "list N" steps and the listRow
        // column: "   - Custom Drop" is 6, and the headers are 0, 7 and 9. Adding or moving an
        // entry shifts the numbers throughout these tests. The leading spaces are part of the
        // compared text.
        const QStringList expected = {
            "Drop Items",       "   - Vehicle Drop",   "   - Infantry Drop",
            "   - Weapon Drop", "   - Structure Drop", "   - Powerup Drop",
            "   - Custom Drop", "Attach Items",        "   - Vehicle Attach",
            "Settings",         "   - Filepath",       "   - Cargo Plane Type",
        };
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        QCOMPARE(entries, expected);
    }

    // The item pages stand in the list in the order the engine gives them, which the command line
    // uses as well.
    void itemPagesInTheEnginesOrder()
    {
        QList<drop::ItemPage> listed;
        for (const ui::PageRow &row : ui::pageTable()) {
            // Only rows of this kind contribute their pane.page; headers and other pages are
            // skipped, so they may stand anywhere between the item pages.
            if (row.kind == ui::PageKind::Items)
                listed << row.pane.page;
        }
        const auto engine = drop::itemPages();
        QCOMPARE(listed, QList<drop::ItemPage>(engine.begin(), engine.end()));
    }

    void showsPage_data()
    {
        // The steps run in order on a new window; visible and listRow describe the state after the
        // last one. A listRow of -1 means that nothing is selected.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<int>("listRow");

        // clang-format off
        QTest::newRow("Vehicle Drop")     << QStringList{"list 1"}  << Vehicle        << 1;
        QTest::newRow("Infantry Drop")    << QStringList{"list 2"}  << Infantry       << 2;
        QTest::newRow("Weapon Drop")      << QStringList{"list 3"}  << Weapon         << 3;
        QTest::newRow("Structure Drop")   << QStringList{"list 4"}  << Structure      << 4;
        QTest::newRow("Powerup Drop")     << QStringList{"list 5"}  << Powerup        << 5;
        QTest::newRow("Custom Drop")      << QStringList{"list 6"}  << CustomDrop     << 6;
        QTest::newRow("Vehicle Attach")   << QStringList{"list 8"}  << VehicleAttach  << 8;
        QTest::newRow("Filepath")         << QStringList{"list 10"} << Filepath       << 10;
        QTest::newRow("Cargo Plane Type") << QStringList{"list 11"} << CargoPlaneType << 11;

        // Headers have no page of their own. Selecting one moves the selection and leaves the
        // shown page alone, so at start nothing appears, while "list 10" followed by "list 7"
        // still shows Filepath with row 7 selected.
        QTest::newRow("header at start")                 << QStringList{"list 0"}            << NoPage        << 0;
        QTest::newRow("Settings at start")               << QStringList{"list 9"}            << NoPage        << 9;
        QTest::newRow("Attach Items keeps Filepath")     << QStringList{"list 10", "list 7"} << Filepath      << 7;
        QTest::newRow("Drop Items keeps Vehicle Attach") << QStringList{"list 8", "list 0"}  << VehicleAttach << 0;

        QTest::newRow("menu Vehicles")                   << QStringList{"menu mnuVehicles"}                    << Vehicle       << 1;
        QTest::newRow("menu Infantry")                   << QStringList{"menu mnuInfantry"}                    << Infantry      << 2;
        QTest::newRow("menu Weapons")                    << QStringList{"menu mnuWeapons"}                     << Weapon        << 3;
        QTest::newRow("menu Structure")                  << QStringList{"menu mnuStructure"}                   << Structure     << 4;
        QTest::newRow("menu Powerups")                   << QStringList{"menu mnuPowerups"}                    << Powerup       << 5;
        QTest::newRow("menu Custom Items")               << QStringList{"menu mnuCustom"}                      << CustomDrop    << 6;
        // The menu and the list must stay in step: after "list 1", the Weapons command has to move
        // the selection to row 3 as well as change the page.
        QTest::newRow("menu moves the list's selection") << QStringList{"list 1", "menu mnuWeapons"}           << Weapon        << 3;
        QTest::newRow("list after menu")                 << QStringList{"list 1", "menu mnuWeapons", "list 2"} << Infantry      << 2;
        QTest::newRow("New changes nothing")             << QStringList{"list 8", "menu mnuNew"}               << VehicleAttach << 8;
        QTest::newRow("New at start changes nothing")    << QStringList{"menu mnuNew"}                         << NoPage        << -1;
        // clang-format on
    }

    void showsPage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, visible);
        QFETCH(int, listRow);

        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        for (const QString &step : steps)
            perform(editor, step);
        QCOMPARE(visiblePageControls(editor), sorted(visible));
        const QList<QListWidgetItem *> selected =
            editor.find<QListWidget>("List1")->selectedItems();
        // Translates the selected item back to its row, with -1 for an empty selection, to match
        // the listRow column.
        const int selectedRow =
            selected.isEmpty() ? -1 : selected.first()->listWidget()->row(selected.first());
        QCOMPARE(selectedRow, listRow);
    }

    void frameChildrenFollowTheirFrame_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("child");
        // clang-format off
        QTest::newRow("Custom Drop item field")       << 6  << "Text2";
        QTest::newRow("Custom Drop preset button")    << 6  << "Command3";
        QTest::newRow("Vehicle Attach bone")          << 8  << "Combo5";
        QTest::newRow("Vehicle Attach preset button") << 8  << "Command6";
        QTest::newRow("Filepath field")               << 10 << "Text1";
        QTest::newRow("Filepath save button")         << 10 << "Command5";
        QTest::newRow("Vehicle option")               << 1  << "Option1";
        // clang-format on
    }

    void frameChildrenFollowTheirFrame()
    {
        QFETCH(int, entry);
        QFETCH(QString, child);
        Editor editor;
        editor.window->show();
        // Null is accepted here because the page holding the child may not be built until its
        // entry is selected.
        const QWidget *before = editor.built(child);
        QVERIFY(!before || !before->isVisible());
        editor.find<QListWidget>("List1")->setCurrentRow(entry);
        auto *control = editor.find<QWidget>(child);
        QVERIFY(control->isVisible());
        // Moves to another real page: 11, or 1 if the row under test is 11. A header would not do,
        // as it keeps the current page visible. The pointer is used again afterwards, so leaving a
        // page must hide its controls and not delete them.
        editor.find<QListWidget>("List1")->setCurrentRow(entry == 11 ? 1 : 11);
        QVERIFY(!control->isVisible());
    }

    void arrowKeysWalkThroughTheList()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        auto *list = editor.find<QListWidget>("List1");
        list->setCurrentRow(0);
        // Starting from row 0, eleven key presses reach rows 1 to 11. Rows 7 and 9 are headers,
        // which is why CustomDrop and VehicleAttach each appear twice in a row.
        const QList<QStringList> expected = {
            Vehicle,    Infantry,      Weapon,        Structure, Powerup,       CustomDrop,
            CustomDrop, VehicleAttach, VehicleAttach, Filepath,  CargoPlaneType};
        for (const QStringList &page : expected) {
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(visiblePageControls(editor), sorted(page));
        }
    }

    void pageLooksAsItWasLeft()
    {
        Editor editor;
        editor.window->show();
        auto *list = editor.find<QListWidget>("List1");
        list->setCurrentRow(1);
        editor.find<QRadioButton>("Option12")->click();
        // setValue() clamps to the bar's range, so the later comparison with -20 also requires a
        // range that reaches below zero. The panel's position is read after this, so it is the
        // scrolled position that has to survive the change of page.
        editor.find<QScrollBar>("VScroll1")->setValue(-20);
        const QPoint panelPos = editor.find<QWidget>("Picture2")->pos();
        // Entry 6 shows none of the Vehicle pane's controls, so going there and back really hides
        // and shows the pane again.
        list->setCurrentRow(6);
        list->setCurrentRow(1);
        QVERIFY(editor.find<QRadioButton>("Option12")->isChecked());
        QCOMPARE(editor.find<QScrollBar>("VScroll1")->value(), -20);
        QCOMPARE(editor.find<QWidget>("Picture2")->pos(), panelPos);
    }

    void presetButtonsOpenOneWindow_data()
    {
        // Openers are object names of buttons or menu actions, used one after the other on the
        // same window.
        QTest::addColumn<QStringList>("openers");
        // clang-format off
        QTest::newRow("Custom Drop button twice")                     << QStringList{"Command3", "Command3"};
        QTest::newRow("button and menu")                              << QStringList{"Command3", "mnuPresetnames"};
        QTest::newRow("Vehicle Attach button and Custom Drop button") << QStringList{"Command6", "Command3"};
        // clang-format on
    }

    void presetButtonsOpenOneWindow()
    {
        QFETCH(QStringList, openers);
        Editor editor;
        editor.window->show();
        // The buttons belong to different pages, Command3 to entry 6 and Command6 to entry 8, and
        // are clicked without selecting those entries, so they have to be built beforehand.
        editor.buildEveryPage();
        for (const QString &opener : openers) {
            // An opener is first looked up as an action; if there is none of that name, it is
            // taken to be a button and clicked.
            if (auto *action = editor.window->findChild<QAction *>(opener))
                action->trigger();
            else
                QTest::mouseClick(editor.find<QWidget>(opener), Qt::LeftButton);
        }
        int windows = 0;
        // Counts windows of the whole application, leaving out hidden ones. The result must be
        // exactly 1, so both a second window and an opener that closes the first one fail.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form5" && w->isVisible())
                ++windows;
        QCOMPARE(windows, 1);
        // The count above spans the application, so a window left open could be counted in a later
        // row.
        topLevel("Form5")->close();
    }

    void menuOpensReferenceWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        // clang-format off
        QTest::newRow("Preset Names") << "mnuPresetnames" << "Form5";
        QTest::newRow("Scripts")      << "mnuScripts"     << "Form6";
        QTest::newRow("Help Topics")  << "mnuHelptopics"  << "Form4";
        QTest::newRow("About")        << "mnuAbout"       << "frmAbout";
        // clang-format on
    }

    void menuOpensReferenceWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        Editor editor;
        editor.window->show();
        // trigger() returns once the connected handlers have run, and the window is looked up
        // right after. It must therefore be open by then, and without a nested event loop, which
        // would hold the test here until the window was closed.
        editor.find<QAction>(action)->trigger();
        QWidget *opened = topLevel(window);
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QVERIFY(editor.window->isVisible());
        opened->close();
    }

private:
    static QStringList sorted(QStringList names)
    {
        // In the order of the page controls, as visiblePageControls() lists them.
        QStringList ordered;
        // Walks PageControls and not the argument, so a repeated name appears once and a name that
        // is not in PageControls is dropped. A new page control has to be added there before an
        // expected set can name it.
        for (const QString &name : PageControls)
            if (names.contains(name))
                ordered << name;
        return ordered;
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestNavigation)
#include "tst_navigation.moc"
