/*
 * Compares a freshly built main window with tables of expected geometry, captions, list entries
 * and menu entries. Some expectations are read from tab-separated fixtures and some are written
 * out in the data functions. Table tests collect what the window shows as rows of strings and
 * compare them with the fixture in one go, so one run covers the whole table. Tests that walk the
 * pages show the window and click through the navigation list, while tests of single controls call
 * buildEveryPage() and then look controls up by objectName. Each test makes its own Editor, so no
 * state passes from one to the next.
 */
#include "main_window_testing.h"
#include "support/fixture_table.h"
#include "support/layout_table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>

namespace tarvex::test {

namespace {

// Expected places are written in twips and divided by 15 to get pixels: twips(120, 1560, 1455,
// 2400) becomes QRect(8, 104, 97, 160). The division is on integers and drops any remainder, so a
// new value should be a multiple of 15.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The navigation list entry of each item page, by the page names of the catalogue.
const QMap<QString, QString> ItemPageEntries = {
    {"Vehicle", "   - Vehicle Drop"}, {"Infantry", "   - Infantry Drop"},
    {"Weapon", "   - Weapon Drop"},   {"Structure", "   - Structure Drop"},
    {"Powerup", "   - Powerup Drop"},
};

// The named controls of the window, menus left out; Qt's own helpers are named "qt_...".
QSet<QString> namedControls(QWidget *window)
{
    // A set, so two controls sharing an objectName count once; wholeLayout() subtracts the names
    // of its table from it.
    QSet<QString> names;
    // findChildren searches the whole tree below the window, so controls nested in frames and
    // panels are found too, but only those that exist at the time of the call.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A QMenu is a QWidget as well and would turn up here; the menu tree is compared
        // separately through menuRows(). Unnamed widgets have nothing a table could list.
        if (qobject_cast<QMenu *>(w) || w->objectName().isEmpty() ||
            w->objectName().startsWith("qt_"))
            continue;
        names.insert(w->objectName());
    }
    return names;
}

// The menu bar as rows of form1_menu.tsv: the holding menu, objectName, kind, caption; a last
// field names anything an entry should not have.
void menuRows(const QList<QAction *> &actions, const QString &holder, QList<QStringList> &rows)
{
    // Walks the tree depth first and appends each entry before the entries of its submenu, so the
    // rows come out in the order a reader meets them in the menu.
    for (QAction *action : actions) {
        QStringList row;
        // A submenu is tested for first because its title and objectName are taken from the QMenu,
        // not from the action that opens it.
        if (QMenu *menu = action->menu())
            row = QStringList{holder, menu->objectName(), "menu", menu->title()};
        else if (action->isSeparator())
            row = QStringList{holder, action->objectName(), "separator", "-"};
        else
            row = QStringList{holder, action->objectName(), "command", action->text()};
        // Extra fields are added only for a departure from the normal state, so an ordinary entry
        // has exactly four fields. An entry that becomes disabled gets a fifth and no longer
        // matches its four-field row.
        if (!action->isEnabled())
            row << "disabled";
        // This reads the action's own visible property, which does not depend on the window being
        // on screen, so the tree can be read from a window that was not shown.
        if (!action->isVisible())
            row << "hidden";
        if (!action->shortcuts().isEmpty())
            row << "shortcut " + QKeySequence::listToString(action->shortcuts());
        rows << row;
        // The submenu's objectName becomes the holder of the rows below it; the top level is
        // called with "-" by wholeMenuTree().
        if (action->menu())
            menuRows(action->menu()->actions(), action->menu()->objectName(), rows);
    }
}

// Gives the one text a control shows, whichever property holds it, so that control() can compare
// different kinds of control against a single column.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so this
    // one cast serves them all.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    // For a combo box this is the text in its edit field, which need not be one of its entries.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    // Controls without a text of their own, such as lists and scroll bars, give a null string,
    // which compares equal to an empty one in the data table.
    return {};
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The private static helper below is not a slot and
// so is not run.
class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void window()
    {
        Editor editor;
        editor.window->show();
        // The pixmap and size checks wait until the window system has exposed the window, when its
        // layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QCOMPARE(editor.window->objectName(), QString("Form1"));
        QCOMPARE(editor.window->windowTitle(), QString("C&C: Renegade Tarvex"));
        QVERIFY(!editor.window->windowIcon().isNull());
        QCOMPARE(editor.window->centralWidget()->size(), QSize(567, 345));
        // Equal minimum and maximum sizes are what makes the window impossible to resize.
        QCOMPARE(editor.window->minimumSize(), editor.window->maximumSize());
        QVERIFY(!editor.find<QLabel>("Image1")->pixmap().isNull());
        QCOMPARE(editor.find<QLabel>("Image1")->pixmap().size(), QSize(301, 100));
        // Shown from the bare pixels compiled in, the same pictures as the PNGs.
        const auto same = [](const QImage &shown, const QString &png) {
            // Premultiplied: a transparent pixel is one whatever colour it names.
            return shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                   QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        QVERIFY(same(editor.find<QLabel>("Image1")->pixmap().toImage(), ":/tarvex/banner.png"));
        // The icon is asked for at 32 by 32 pixels; image equality also covers the size, so the
        // result must have the same dimensions as the PNG.
        QVERIFY(same(editor.window->windowIcon().pixmap(32, 32).toImage(), ":/tarvex/icon.png"));
    }

    // Every control of every page in its place, each looked up after its page has been shown
    // through the navigation list, as a user brings it up; and no control beyond the table.
    void wholeLayout()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        auto *list = editor.find<QListWidget>("List1");
        const FixtureTable table = readFixtureTable(":/fixtures/form1_layout.tsv");
        // Takes over the name and any read error of the fixture but starts without rows, because
        // the rows are added below in converted form.
        FixtureTable expected{table.name, {}, table.error};
        QList<QStringList> shown;
        QSet<QString> listed;
        // Rows with "-" in the page field need no click, as the walk starts out on that value.
        // They have to stand before the rows of the pages, since a later return to "-" would be
        // looked up as a list entry.
        QString page = "-";
        for (const FixtureRow &row : table.rows) {
            const QStringList pixels = inPixels(row.fields);
            // The list is clicked only when the page field changes, so rows of one page should
            // stay together in the fixture; a page that comes up again is simply clicked again.
            if (pixels.value(0) != page) {
                page = pixels.value(0);
                QVERIFY2(clickListEntry(list, page), qPrintable("no entry \"" + page + "\""));
            }
            // The fixture's line number is kept with the converted fields, so the expected row can
            // still be traced to its place in the file.
            expected.rows << FixtureRow{row.line, pixels};
            shown << shownRow(editor.window.get(), pixels);
            listed.insert(pixels.value(1));
        }
        TARVEX_COMPARE_TABLE(expected, shown);

        // Taken after the loop, when every page named in the table has been brought up, so that
        // controls created with their page are counted too.
        QStringList beyond =
            QStringList(namedControls(editor.window.get()).subtract(listed).values());
        // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
        beyond.sort();
        QVERIFY2(beyond.isEmpty(), qPrintable("not in the layout table: " + beyond.join(", ")));
    }

    // Each item's option button stands on its catalogue page with its catalogue caption.
    void optionCaptions()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        auto *list = editor.find<QListWidget>("List1");
        QMap<QString, QString> pageOf; // option button -> the page that shows it
        // The map is walked in the order of its keys, so the pages are visited alphabetically and
        // not in the order of the navigation list.
        for (auto it = ItemPageEntries.begin(); it != ItemPageEntries.end(); ++it) {
            QVERIFY(clickListEntry(list, it.value()));
            for (QRadioButton *option : editor.window->findChildren<QRadioButton *>())
                if (option->isVisible())
                    pageOf.insert(option->objectName(), it.key());
        }
        const FixtureTable catalogue = readFixtureTable(":/fixtures/catalogue.tsv");
        FixtureTable expected{catalogue.name, {}, catalogue.error};
        QList<QStringList> shown;
        for (const FixtureRow &row : catalogue.rows) {
            // position, option, page, caption
            expected.rows << FixtureRow{row.line, row.fields.mid(0, 4)};
            // The names come from the catalogue and not from the window, so a missing button still
            // yields a row, with "missing" as its caption and "on no page" as its page, and the
            // comparison can show it.
            const QString name = row.fields.value(1);
            auto *option = editor.window->findChild<QRadioButton *>(name);
            shown << QStringList{row.fields.value(0), name, pageOf.value(name, "on no page"),
                                 option ? option->text() : "missing"};
        }
        TARVEX_COMPARE_TABLE(expected, shown);
    }

    // The script names offered beside "Attach Script", whole and in order.
    void scriptList()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QVERIFY(clickListEntry(editor.find<QListWidget>("List1"), "   - Vehicle Drop"));
        auto *scripts = editor.find<QComboBox>("Combo20");
        QVERIFY(scripts);
        QList<QStringList> shown;
        // The index is part of the row, so an entry that moves is noticed as well as one that is
        // renamed.
        for (int i = 0; i < scripts->count(); ++i)
            shown << QStringList{QString::number(i), scripts->itemText(i)};
        TARVEX_COMPARE_TABLE(readFixtureTable(":/fixtures/combo20_scripts.tsv"), shown);
        // Filling the list must not select its first entry: the field still shows its initial
        // text, which is none of the scripts.
        QCOMPARE(scripts->currentText(), QString("Combo20"));
    }

    // The menu tree, entry by entry in the order shown.
    void wholeMenuTree()
    {
        Editor editor;
        QList<QStringList> shown;
        // The holder "-" marks the entries of the menu bar itself, which have no menu above them.
        menuRows(editor.window->menuBar()->actions(), "-", shown);
        TARVEX_COMPARE_TABLE(readFixtureTable(":/fixtures/form1_menu.tsv"), shown);
    }

    // One row per control: its name, the control it sits in, its place there and its text. An
    // empty container means the window's central widget. Places are relative to the container, so
    // Text2 at twips(960, 720, ...) stands 64 pixels right of and 48 below the corner of Frame1.
    void control_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");

        const QString window = "";
        // clang-format off
        QTest::newRow("List1")    << "List1"    << window   << twips(120, 1560, 1455, 2400)  << "";
        QTest::newRow("Image1")   << "Image1"   << window   << twips(2040, 0, 4515, 1500)    << "";
        QTest::newRow("Label1")   << "Label1"   << window   << twips(4080, 1560, 1815, 315)  << "How many?";
        QTest::newRow("Combo1")   << "Combo1"   << window   << twips(5400, 1560, 615, 315)   << "1";
        QTest::newRow("Check22")  << "Check22"  << window   << twips(4080, 1920, 1815, 315)  << "Attach Script";
        QTest::newRow("Combo20")  << "Combo20"  << window   << twips(6000, 1920, 2415, 315)  << "Combo20";
        QTest::newRow("Check1")   << "Check1"   << window   << twips(4080, 2280, 1815, 195)  << "Disable Anticlip?";
        QTest::newRow("Check2")   << "Check2"   << window   << twips(4080, 2520, 1815, 195)  << "Clearing Run";
        QTest::newRow("Check21")  << "Check21"  << window   << twips(4080, 2760, 1815, 195)  << "Append?";
        QTest::newRow("Command1") << "Command1" << window   << twips(3960, 3000, 4455, 855)  << "Drop Specified Items";
        QTest::newRow("Combo2")   << "Combo2"   << window   << twips(1800, 1800, 4695, 315)  << "Normal Cargo Plane";
        QTest::newRow("Label7")   << "Label7"   << window   << twips(1800, 2160, 5055, 855)  << "";
        // Frame1, Frame2 and Frame5 share one place, 449 by 161 pixels at (112, 104). They lie on
        // top of each other, so a change to one place usually concerns all three.
        QTest::newRow("Frame1")   << "Frame1"   << window   << twips(1680, 1560, 6735, 2415) << "Custom Drop";
        QTest::newRow("Text2")    << "Text2"    << "Frame1" << twips(960, 720, 2415, 285)    << "";
        QTest::newRow("Check5")   << "Check5"   << "Frame1" << twips(720, 2040, 255, 195)    << "";
        QTest::newRow("Command4") << "Command4" << "Frame1" << twips(3480, 720, 3135, 975)   << "Drop";
        QTest::newRow("Command3") << "Command3" << "Frame1" << twips(3480, 1800, 3135, 495)  << "Click here to view a list of presets";
        QTest::newRow("Frame2")   << "Frame2"   << window   << twips(1680, 1560, 6735, 2415) << "Vehicle Attach";
        QTest::newRow("Label8")   << "Label8"   << "Frame2" << twips(360, 1005, 855, 255)    << "Main Item:";
        QTest::newRow("Combo3")   << "Combo3"   << "Frame2" << twips(1200, 960, 2415, 315)   << "";
        QTest::newRow("Combo5")   << "Combo5"   << "Frame2" << twips(1200, 1680, 2415, 315)  << "muzzlea0";
        QTest::newRow("Command2") << "Command2" << "Frame2" << twips(3720, 600, 2775, 1095)  << "Drop";
        QTest::newRow("Command6") << "Command6" << "Frame2" << twips(3720, 1800, 2775, 495)  << "Click here to view a list of presets";
        QTest::newRow("Frame5")   << "Frame5"   << window   << twips(1680, 1560, 6735, 2415) << "Filepath";
        QTest::newRow("Label2")   << "Label2"   << "Frame5" << twips(120, 240, 3015, 375)    << "Enter the path to your Renegade directory with a trailing slash:";
        QTest::newRow("Text1")    << "Text1"    << "Frame5" << twips(120, 720, 3015, 285)    << "C:\\Westwood\\Renegade";
        QTest::newRow("Command5") << "Command5" << "Frame5" << twips(120, 1200, 3015, 375)   << "Save Filepath";
        QTest::newRow("Picture1") << "Picture1" << window   << twips(1680, 1560, 1935, 2295) << "";
        // The scroll bar starts at 3600 / 15 = 240, while Picture1 covers 112 to 240 with its 129
        // pixels; the two overlap by one column.
        QTest::newRow("VScroll5") << "VScroll5" << window   << twips(3600, 1560, 255, 2295)  << "";
        // clang-format on
    }

    void control()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        Editor editor;
        // Controls of pages not yet opened are looked up here without any clicking, so all pages
        // are built first.
        editor.buildEveryPage();
        auto *w = editor.find<QWidget>(name);
        QVERIFY(w);
        QWidget *expectedParent =
            container.isEmpty() ? editor.window->centralWidget() : editor.find<QWidget>(container);
        // The parent is compared before the geometry because geometry() is relative to it; the
        // same numbers under another parent would mean another place.
        QCOMPARE(w->parentWidget(), expectedParent);
        QCOMPARE(w->geometry(), place);
        QCOMPARE(textOf(w), text);
    }

    // For each item page: the panel holding its option buttons, the numbers of the buttons from
    // top to bottom, and their usual width. The order of the numbers is the order on screen, not a
    // sorted one: Option46 comes last among the vehicles. Together the five lists hold each number
    // from 1 to 115 once.
    void optionRows_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("width");
        // clang-format off
        QTest::newRow("Vehicle")   << "Picture2" << QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 26, 22, 24, 25, 27, 28, 29, 46} << 129;
        QTest::newRow("Infantry")  << "Picture4" << QList<int>{33, 36, 37, 39, 40, 41, 44, 45, 48, 49, 50, 51, 52, 53, 66, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65}             << 121;
        QTest::newRow("Weapon")    << "Picture8" << QList<int>{67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87}                                     << 113;
        QTest::newRow("Structure") << "Picture6" << QList<int>{30, 31, 32, 34, 35, 47, 38, 42, 43}                                                                                     << 121;
        // clang-format on
        QList<int> powerups;
        for (int option = 88; option <= 115; ++option)
            powerups << option;
        QTest::newRow("Powerup") << "Picture10" << powerups << 121;
    }

    void optionRows()
    {
        QFETCH(QString, panel);
        QFETCH(QList<int>, rows);
        QFETCH(int, width);
        Editor editor;
        editor.buildEveryPage();
        auto *inner = editor.find<QWidget>(panel);
        // Buttons whose width differs from the rest of their panel. Despite the name, Option46 is
        // narrower: 121 pixels where the other vehicles have 129.
        const QMap<int, int> wider = {{46, 121}, {34, 137}, {35, 137}, {38, 153}, {42, 153}};
        for (int row = 0; row < rows.size(); ++row) {
            auto *option = editor.find<QRadioButton>(QString("Option%1").arg(rows[row]));
            QVERIFY(option);
            QCOMPARE(option->parentWidget(), inner);
            // Rows are 16 pixels apart and 13 high, counted from the top of the panel. Option46
            // has index 29 in the vehicle list and so is expected at y = 29 * 16 = 464.
            QCOMPARE(option->geometry(), QRect(0, row * 16, wider.value(rows[row], width), 13));
            QVERIFY(!option->isChecked());
        }
    }

    void combos()
    {
        Editor editor;
        editor.buildEveryPage();
        // The check covers every combo box in the window, so a new one that only allows choosing
        // from its list fails here under its objectName.
        for (QComboBox *combo : editor.window->findChildren<QComboBox *>())
            QVERIFY2(combo->isEditable(), qPrintable(combo->objectName()));
        QStringList counts;
        for (int n = 1; n <= 50; ++n)
            counts << QString::number(n);
        QCOMPARE(items(editor.find<QComboBox>("Combo1")), counts);
        QCOMPARE(items(editor.find<QComboBox>("Combo2")),
                 (QStringList{"Normal Cargo Plane", "Large Cargo Plane",
                              "Giant Cargo Plane w/Wing Lights", "Lear Jet", "Hovercraft",
                              "Nuke Missile"}));
        QCOMPARE(
            items(editor.find<QComboBox>("Combo5")),
            (QStringList{"muzzlea0", "muzzlea1", "origin", "muzzleb0", "muzzleb1", "turret",
                         "taillight00", "taillight01", "barrel", "headlight00", "headlight01"}));
        const QStringList scripts = items(editor.find<QComboBox>("Combo20"));
        // Only the number and both ends are checked here; scriptList() compares every entry.
        QCOMPARE(scripts.size(), 19);
        QCOMPARE(scripts.first(), QString("M00_MutantHeal_Script_JDG"));
        QCOMPARE(scripts.last(), QString("PDS_Test_Follow_Waypath"));
        QVERIFY(items(editor.find<QComboBox>("Combo3")).isEmpty());

        // Typed text is read as typed, never completed from the list.
        auto *planeType = editor.find<QComboBox>("Combo2");
        // The field is emptied first, so that the typed letters are all it can hold. With the
        // completer an editable QComboBox has by default, "Lear" could be filled up to "Lear Jet".
        planeType->clearEditText();
        QTest::keyClicks(planeType->lineEdit(), "Lear");
        QCOMPARE(planeType->currentText(), QString("Lear"));
        // By default, Return in an editable QComboBox appends the typed text as a new entry. The
        // count must stay at six.
        QTest::keyClick(planeType->lineEdit(), Qt::Key_Return);
        QCOMPARE(planeType->count(), 6);
    }

    void initialStates()
    {
        Editor editor;
        editor.buildEveryPage();
        // isEnabled() is also false when a parent is disabled, so these checks tell that the
        // control cannot be used, not where it was switched off.
        QVERIFY(!editor.find<QLabel>("Label11")->isEnabled());
        QVERIFY(!editor.find<QLabel>("Label11")->text().isEmpty());
        QVERIFY(!editor.find<QCheckBox>("Check2")->isEnabled());
        QVERIFY(!editor.find<QScrollBar>("VScroll3")->isEnabled());
        for (QCheckBox *box : editor.window->findChildren<QCheckBox *>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    }

    void menuBar()
    {
        Editor editor;
        // Commands by objectName, wherever they stand in the tree; their order and their menus are
        // the concern of wholeMenuTree(). The texts carry no "&", unlike the titles in the menu
        // bar.
        const QList<QPair<QString, QString>> actions = {
            {"mnuNew", "New"},
            {"mnuVehicles", "Vehicles"},
            {"mnuInfantry", "Infantry"},
            {"mnuWeapons", "Weapons"},
            {"mnuStructure", "Structure"},
            {"mnuPowerups", "Powerups"},
            {"mnuCustom", "Custom Items"},
            {"mnuExit", "Exit"},
            {"mnuNewFilepath", "New Filepath"},
            {"mnuSaveFilepath", "Save Filepath"},
            {"mnuPresetnames", "Preset Names"},
            {"mnuScripts", "Scripts"},
            {"mnuHelptopics", "Help Topics"},
            {"mnuAbout", "About"},
        };
        for (const auto &[name, text] : actions) {
            auto *action = editor.find<QAction>(name);
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->text(), text);
            QVERIFY(action->shortcut().isEmpty());
        }
        for (const char *separator : {"mnuDivider", "mnuDivider2"})
            QVERIFY(editor.find<QAction>(separator)->isSeparator());
        QStringList menus;
        for (QAction *action : editor.window->menuBar()->actions())
            menus << action->text();
        // The marked letter opens the menu with Alt.
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&View", "&Help"}));
        QCOMPARE(editor.find<QMenu>("mnuDrop")->title(), QString("Drop"));
        QCOMPARE(editor.find<QMenu>("mnuFilepath")->title(), QString("Filepath"));
    }

private:
    // The entries of the list in order, without the text in the edit field, which may differ from
    // all of them. The combo must exist, as it is used without a check.
    static QStringList items(const QComboBox *combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }
};

} // namespace tarvex::test

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below it.
TARVEX_GUI_TEST_MAIN(tarvex::test::TestMainWindowLayout)
#include "tst_main_window_layout.moc"
