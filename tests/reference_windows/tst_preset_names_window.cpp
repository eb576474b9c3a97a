/*
 * Checks the window with preset names that ui::openPresetNamesWindow opens, in its two modes. The
 * category buttons fill the list List1 with fixed names, while "In this game" reads a game folder
 * and shows a filtered table, List2, in the list's place; Command1 copies the selected name from
 * whichever is shown. For the second mode the tests write small game folders of their own, and
 * showGamePresets hands over the directory, clicks the button and waits until the reading on
 * another thread has ended. init puts a known text on the clipboard before each run, so that a
 * copy that empties it can be told from one that does nothing.
 */
#include "game_data/game_folder_fixture.h"
#include "reference_window_testing.h"
#include "reference_windows/reference_windows.h"
#include "support/fixture_table.h"
#include "support/layout_table.h"
#include "support/text_fit.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace tarvex;

namespace {

// A game folder whose objects.ddb, in Always.dat, holds presets of every sort the page tells
// apart, and a map whose own database adds one; or one of the folders that hold no presets.
enum class GameFolder
{
    // The one value for which writeGameFolder builds a folder with presets; the others each stand
    // for a different reason why none can be listed.
    Presets,
    // Holds a Saves folder alone, so the directory exists and is not empty but has no data folder.
    NoDataFolder,
    // Has a readable archive, but with a model as its single entry.
    NoDatabase,
    // Has an archive that does not begin with the signature of a MIX file.
    DamagedArchive,
};

// Fills an existing directory and returns false as soon as something cannot be written. The three
// folders without presets return from inside the switch; Presets leaves it and is built below.
bool writeGameFolder(const QString &game, GameFolder folder)
{
    using namespace tarvex::test;
    switch (folder) {
    case GameFolder::NoDataFolder:
        return QDir(game).mkpath(QStringLiteral("Saves"));
    case GameFolder::NoDatabase:
        return writeGameFile(game, QStringLiteral("data/Always.dat"),
                             writeMix({{"v_nod_cargop.w3d", "model"}}));
    case GameFolder::DamagedArchive:
        // Four wrong signature bytes and 28 zero bytes make a file of 32 bytes, so the reader is
        // stopped by the signature and not by an empty file.
        return writeGameFile(game, QStringLiteral("data/Always.dat"),
                             QByteArray("NOT1") + QByteArray(28, '\0'));
    case GameFolder::Presets:
        break;
    }
    // Eight definitions, of which the page should list the first four: vehicle, soldier, twiddler
    // and powerup. The building, the script zone, the decoration physics and the sound are there
    // to be left out.
    const QByteArray objects = writeDefinitionDatabase({
        {VehicleChunk, 82080001, "CnC_GDI_Humm-Vee", 8, "M00_Damage_Modifier_DME", "0.5"},
        {SoldierChunk, 82030001, "CnC_Nod_Minigunner_0", 8, {}, {}},
        {TwiddlerChunk, 573440001, "Random_GDI_Vehicle", 0, {}, {}},
        {PowerUpChunk, 82010001, "POW_Chaingun_Player", 6, {}, {}},
        {BuildingChunk, 491530001, "mp_GDI_Barracks", 5, {}, {}},
        {ScriptZoneChunk, 81980002, "Script_Zone_All", 6, {}, {}},
        {DecorationPhysicsChunk, 368640001, "Decoration_Phys", 4, {}, {}},
        {SoundChunk, 204800001, "Sound_Cargo_Plane", 0, {}, {}},
    });
    // Adds one preset to the page, Field_Tank. The other name differs from the one in objects.ddb
    // just in letter case, so it also shows that names are compared without regard to case; four
    // and one make the five rows expected later.
    const QByteArray field = writeDefinitionDatabase({
        {VehicleChunk, 1000000001, "Field_Tank", 8, {}, {}},
        // objects.ddb's preset of the name has the lower ID: the game takes that one.
        {VehicleChunk, 1000000002, "cnc_gdi_humm-vee", 8, {}, {}},
    });
    // && stops at the first failure, so true means that both archives were written.
    return writeGameFile(game, QStringLiteral("data/Always.dat"),
                         writeMix({{"objects.ddb", objects}, {"v_nod_cargop.w3d", "model"}})) &&
           writeGameFile(game, QStringLiteral("data/C&C_Field.mix"),
                         writeMix({{"C&C_Field.ddb", field}}));
}

} // namespace

// Lets QVariant hold the enum, which addColumn and QFETCH need for the folder column. Qt requires
// the macro outside a namespace, hence its place here.
Q_DECLARE_METATYPE(GameFolder)

class TestPresetNamesWindow : public QObject
{
    Q_OBJECT

private:
    // Set by init for each run; a test that closes the window must look it up again before using
    // it.
    QWidget *m_window = nullptr;
    // Written once in initTestCase and just read by the tests, so they can share it; the directory
    // is removed when the test object is destroyed.
    QTemporaryDir m_game;
    // A member rather than a local, so that the pointer handed to the window stays valid after
    // showGamePresets has returned.
    QLineEdit m_gameDirectory; // stands for the editor's game directory field

    QListWidget *list() const { return m_window->findChild<QListWidget *>("List1"); }
    QPushButton *button(const QString &name) const
    {
        return m_window->findChild<QPushButton *>(name);
    }
    // Sends a real mouse click, which a disabled button ignores as it would a user's; calling
    // click() on the button would not go through the mouse handling.
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // Shared by the test of the first opening and that of reopening, so both hold the window to
    // the same starting state.
    void verifyInitialState() const
    {
        QVERIFY(!list()->isEnabled());
        // The prompt is itself an entry of the list, so an unfilled list has one row, not none.
        QCOMPARE(list()->count(), 1);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("Select a preset type"));
        QVERIFY(list()->selectedItems().isEmpty());
    }

private slots:
    void init()
    {
        ui::openPresetNamesWindow();
        const QList<QWidget *> windows = test::topLevelsNamed("Form5");
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
        // Without this text a test expecting an empty clipboard would pass even if the copy button
        // did nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    }

    void cleanup() { test::closeAll("Form5"); }

    // Qt Test calls this once before the first init, so the game folder is there before a window
    // asks for it.
    void initTestCase()
    {
        QVERIFY(m_game.isValid());
        QVERIFY(writeGameFolder(m_game.path(), GameFolder::Presets));
    }

    // The "In this game" page for a game directory, its table once read.
    QTreeWidget *showGamePresets(const QString &gameDirectory)
    {
        // The directory has to be in the field before the click below starts the reading.
        m_gameDirectory.setText(gameDirectory);
        // init has already opened the window without a field. A second call keeps that window and
        // passes it the field, so m_window remains valid.
        ui::openPresetNamesWindow(&m_gameDirectory);
        click("Command7");
        auto *table = m_window->findChild<QTreeWidget *>("List2");
        auto *status = m_window->findChild<QLabel *>("Label2");
        // Failures are reported as null for the caller to check with QVERIFY, because that macro
        // returns without a value and cannot be used in a function that has a result. A reading
        // that is not finished within 20 seconds ends as null too.
        if (!table || !status)
            return nullptr;
        // Read on another thread; the status says so until the index is there.
        if (!QTest::qWaitFor([status] { return !status->text().startsWith("Reading"); }, 20000))
            return nullptr;
        return table;
    }

    // Gives name, kind and source of each row that is not hidden. Qt Test runs private slots
    // without parameters, so this helper and showGamePresets, which take some, are not mistaken
    // for tests.
    static QList<QStringList> shownRows(const QTreeWidget *table)
    {
        QList<QStringList> rows;
        for (int row = 0; row < table->topLevelItemCount(); ++row) {
            // A row removed by the filter still exists in the table as a hidden item, so counting
            // the items would not tell what the user sees.
            const QTreeWidgetItem *item = table->topLevelItem(row);
            if (!item->isHidden())
                rows << QStringList{item->text(0), item->text(1), item->text(2)};
        }
        return rows;
    }

    // Every preset the cinematic creates, once, by name: a building, a zone, physics and a sound
    // are left out, and so is a map's preset that loses its name to objects.ddb's.
    void gamePresetsListed()
    {
        QTreeWidget *table = showGamePresets(m_game.path());
        QVERIFY(table);
        QVERIFY(table->isVisible());
        QVERIFY(!list()->isVisible());
        const QString objects = "data/Always.dat: objects.ddb";
        // The rows are expected in the order of their names, which is not the order of the
        // definitions: Field_Tank from the map comes between presets of objects.ddb.
        const QList<QStringList> expected{
            {"CnC_GDI_Humm-Vee", "vehicle", objects},
            {"CnC_Nod_Minigunner_0", "soldier", objects},
            {"Field_Tank", "vehicle", "data/C&C_Field.mix: C&C_Field.ddb"},
            {"POW_Chaingun_Player", "powerup", objects},
            {"Random_GDI_Vehicle", "twiddler", objects},
        };
        QCOMPARE(shownRows(table), expected);
        // The count of 5 is four presets from objects.ddb and one from the map. The path is
        // converted because QTemporaryDir uses forward slashes, while the window shows the
        // separators of the platform.
        QCOMPARE(m_window->findChild<QLabel *>("Label2")->text(),
                 QStringLiteral("5 presets the cinematic can create, read in %1 from "
                                "data/Always.dat: objects.ddb and 1 map's own database.")
                     .arg(QDir::toNativeSeparators(m_game.path())));
    }

    // The filter keeps the rows whose name or kind holds its text, in any letter case.
    void gamePresetsFiltered_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        // clang-format off
        QTest::newRow("part of a name")     << "humm"     << QStringList{"CnC_GDI_Humm-Vee"};
        // Both names hold "GDI", one of a vehicle and one of a twiddler, so the filter is seen to
        // work across kinds.
        QTest::newRow("upper-case part")    << "GDI"      << QStringList{"CnC_GDI_Humm-Vee", "Random_GDI_Vehicle"};
        // Two rows match by their kind, vehicle; the third is a twiddler and matches by its name,
        // Random_GDI_Vehicle.
        QTest::newRow("a kind")             << "VEHICLE"  << QStringList{"CnC_GDI_Humm-Vee", "Field_Tank", "Random_GDI_Vehicle"};
        // No name or kind in the table has a space, so this row passes only if the spaces around
        // the text are dropped.
        QTest::newRow("spaces around")      << " tank "   << QStringList{"Field_Tank"};
        QTest::newRow("nothing matches")    << "Obelisk"  << QStringList{};
        QTest::newRow("empty: every one")   << ""         << QStringList{"CnC_GDI_Humm-Vee", "CnC_Nod_Minigunner_0", "Field_Tank", "POW_Chaingun_Player", "Random_GDI_Vehicle"};
        // clang-format on
    }

    void gamePresetsFiltered()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        QTreeWidget *table = showGamePresets(m_game.path());
        QVERIFY(table);
        // Typed key by key as a user would. An empty filter sends no key at all, so that row
        // checks the table as it is before filtering.
        QTest::keyClicks(m_window->findChild<QLineEdit *>("Text1"), filter);
        QStringList shown;
        for (const QStringList &row : shownRows(table))
            shown << row.value(0);
        QCOMPARE(shown, names);
    }

    // Copy puts the selected preset's name on the clipboard as plain text, as the other lists do;
    // a row the filter hid since is not copied.
    void gamePresetCopied_data()
    {
        QTest::addColumn<QString>("select"); // the name clicked
        QTest::addColumn<QString>("filter"); // typed after the click
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("a vehicle")          << "CnC_GDI_Humm-Vee"   << ""     << "CnC_GDI_Humm-Vee";
        QTest::newRow("a map's preset")     << "Field_Tank"         << ""     << "Field_Tank";
        QTest::newRow("still shown")        << "Random_GDI_Vehicle" << "rand" << "Random_GDI_Vehicle";
        // The item is selected when the filter hides it, and the copy must then empty the
        // clipboard rather than take the hidden name.
        QTest::newRow("hidden by a filter") << "Field_Tank"         << "humm" << "";
        QTest::newRow("nothing selected")   << ""                   << ""     << "";
        // clang-format on
    }

    void gamePresetCopied()
    {
        QFETCH(QString, select);
        QFETCH(QString, filter);
        QFETCH(QString, copied);
        QTreeWidget *table = showGamePresets(m_game.path());
        QVERIFY(table);
        // An empty name stands for no click, and the copy is made without a selection.
        if (!select.isEmpty()) {
            // findItems looks in the first column by default, the one with the name, and
            // MatchExactly minds letter case.
            const QList<QTreeWidgetItem *> found = table->findItems(select, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            // visualItemRect() is in the coordinates of the viewport, so the click goes to the
            // viewport and not to the table around it.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualItemRect(found.first()).center());
            // Needed for the row with the hidden item: if the click had selected nothing, the
            // clipboard would be empty for the wrong reason and the test would still pass.
            QVERIFY(found.first()->isSelected());
        }
        // The filter comes after the selection on purpose, as the test is about a selected row
        // that is hidden later.
        QTest::keyClicks(m_window->findChild<QLineEdit *>("Text1"), filter);
        click("Command1");
        QCOMPARE(clipboardText(), copied);
        // An emptied clipboard may have no MIME data to ask, hence the check for null.
        if (const QMimeData *data = QGuiApplication::clipboard()->mimeData())
            QVERIFY(!data->hasHtml());
    }

    // A folder without presets leaves the table empty and says why, with the reader's words.
    void gamePresetsMissing_data()
    {
        QTest::addColumn<GameFolder>("folder");
        QTest::addColumn<QString>("status"); // %1: the game directory
        // clang-format off
        QTest::newRow("no data folder")  << GameFolder::NoDataFolder
            << "No presets: the game directory %1 holds no data folder.";
        QTest::newRow("no objects.ddb")  << GameFolder::NoDatabase
            << "No presets: the game directory %1 holds no objects.ddb (in data, Always2.dat, Always.dbs, Always.dat or a data/*.mix).";
        // The damaged archive gives the same sentence as a missing database, followed by the
        // reader's reason for that file, so the user learns of both.
        QTest::newRow("damaged archive") << GameFolder::DamagedArchive
            << "No presets: the game directory %1 holds no objects.ddb (in data, Always2.dat, Always.dbs, Always.dat or a data/*.mix). "
               "Cannot read data/Always.dat: it is not a MIX archive (it does not begin with \"MIX1\").";
        // clang-format on
    }

    void gamePresetsMissing()
    {
        QFETCH(GameFolder, folder);
        QFETCH(QString, status);
        // Each row gets a directory of its own, so the folder shared through m_game is left as it
        // was.
        QTemporaryDir game;
        QVERIFY(writeGameFolder(game.path(), folder));
        QTreeWidget *table = showGamePresets(game.path());
        QVERIFY(table);
        QCOMPARE(table->topLevelItemCount(), 0);
        QCOMPARE(m_window->findChild<QLabel *>("Label2")->text(),
                 status.arg(QDir::toNativeSeparators(game.path())));
    }

    // A category shows its list again in the page's place.
    void categoryAfterGamePresets()
    {
        // The page must have been up first; otherwise the list would be visible in any case and
        // the change back would not be tested.
        QVERIFY(showGamePresets(m_game.path()));
        click("Command3");
        QVERIFY(list()->isVisible());
        QVERIFY(!m_window->findChild<QTreeWidget *>("List2")->isVisible());
        QCOMPARE(list()->count(), 33);
    }

    void opensAsFixedToolWindow()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Preset Names"));
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->parentWidget());
        QVERIFY(!m_window->isModal());
        QCOMPARE(m_window->windowType(), Qt::Tool);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(m_window->size(), QSize(407, 351));
        // A window whose smallest and largest size are the same cannot be resized by the user.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    }

    void opensWithDisabledPrompt() { verifyInitialState(); }

    void introductionEndsWithContactAddress()
    {
        const QString text = m_window->findChild<QLabel *>("Label1")->text();
        QVERIFY(text.startsWith("When dropping custom items, you'll have to use their preset "
                                "names."));
        // The pattern is anchored at the end, so the text has to finish with a single address
        // directly after these words.
        QVERIFY2(text.contains(QRegularExpression(" contact me at [^ @]+@[^ @]+\\.[a-z]+$")),
                 qPrintable(text));
    }

    // The four lists whole, each brought up by its category button as a user does: a typo in one
    // name makes the game create nothing for it.
    void wholeLists()
    {
        const test::FixtureTable expected = test::readFixtureTable(":/fixtures/preset_names.tsv");
        // Collects the categories in the order in which the fixture first names them, which
        // becomes the order of the clicks below.
        QStringList categories;
        for (const test::FixtureRow &row : expected.rows)
            if (!categories.contains(row.fields.value(0)))
                categories << row.fields.value(0);
        // Checks the fixture itself: a file that is empty or lacks a category fails here, and does
        // not pass by comparing too little.
        QCOMPARE(categories, QStringList({"Infantry", "Vehicles", "Weapons", "Structures"}));

        QList<QStringList> shown;
        for (const QString &category : categories) {
            QPushButton *categoryButton = nullptr;
            // The fixture names categories by caption, so the button is found by its text and not
            // by its object name.
            for (QPushButton *b : m_window->findChildren<QPushButton *>())
                if (b->text() == category)
                    categoryButton = b;
            QVERIFY2(categoryButton, qPrintable("no button " + category));
            QTest::mouseClick(categoryButton, Qt::LeftButton);
            // The fixture counts positions from 1 and the list from 0, hence row + 1 in the shown
            // row.
            for (int row = 0; row < list()->count(); ++row)
                shown << QStringList{category, QString::number(row + 1), list()->item(row)->text()};
        }
        TARVEX_COMPARE_TABLE(expected, shown);
    }

    void layout()
    {
        const QString difference = test::layoutDifference(m_window, ":/fixtures/form5_layout.tsv");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The description across the top, the list below it on the left with the copy button under it
    // at its width, the category buttons stacked on the right from the list's top.
    void arrangement_data()
    {
        // Relations between pairs of widgets, read as "first relation second". They are checked on
        // the window as it opens, without bringing up the game page, whose label, filter and table
        // are to take the place of the list.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("second");
        // clang-format off
        QTest::newRow("label above list")         << "Label1"   << "above"       << "List1";
        QTest::newRow("label above buttons")      << "Label1"   << "above"       << "Command2";
        QTest::newRow("label across list")        << "Label1"   << "across"      << "List1";
        QTest::newRow("label across buttons")     << "Label1"   << "across"      << "Command2";
        QTest::newRow("list left of buttons")     << "List1"    << "left of"     << "Command2";
        QTest::newRow("first button at list top") << "Command2" << "top aligned" << "List1";
        QTest::newRow("Infantry above Vehicles")  << "Command2" << "above"       << "Command3";
        QTest::newRow("Vehicles above Weapons")   << "Command3" << "above"       << "Command4";
        QTest::newRow("Weapons above Structures") << "Command4" << "above"       << "Command5";
        QTest::newRow("Structures above Other")   << "Command5" << "above"       << "Command6";
        QTest::newRow("buttons in one column 3")  << "Command3" << "same column" << "Command2";
        QTest::newRow("buttons in one column 4")  << "Command4" << "same column" << "Command2";
        QTest::newRow("buttons in one column 5")  << "Command5" << "same column" << "Command2";
        QTest::newRow("buttons in one column 6")  << "Command6" << "same column" << "Command2";
        QTest::newRow("list above copy")          << "List1"    << "above"       << "Command1";
        // The copy button has to line up with the list, as the filter and the table do in later
        // rows.
        QTest::newRow("copy at the list's width") << "Command1" << "same column" << "List1";
        QTest::newRow("Other above In this game") << "Command6" << "above"       << "Command7";
        QTest::newRow("buttons in one column 7")  << "Command7" << "same column" << "Command2";
        QTest::newRow("status at the list's top") << "Label2"   << "top aligned" << "List1";
        QTest::newRow("status above filter")      << "Label2"   << "above"       << "Text1";
        QTest::newRow("filter above table")       << "Text1"    << "above"       << "List2";
        QTest::newRow("filter at list's width")   << "Text1"    << "same column" << "List1";
        QTest::newRow("table at list's width")    << "List2"    << "same column" << "List1";
        QTest::newRow("table above copy")         << "List2"    << "above"       << "Command1";
        QTest::newRow("table left of buttons")    << "List2"    << "left of"     << "Command2";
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
        // The order runs through the list and the parts of the game page in one chain. It includes
        // the two labels and Command6, which is disabled when the window opens.
        const QString fault = test::tabOrderFault(
            m_window, {"Label1", "List1", "Label2", "Text1", "List2", "Command1", "Command2",
                       "Command3", "Command4", "Command5", "Command6", "Command7"});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // clang-format off
        QTest::newRow("copy")       << "Command1" << "Copy Preset to Clipboard" << true;
        QTest::newRow("infantry")   << "Command2" << "Infantry"                 << true;
        QTest::newRow("vehicles")   << "Command3" << "Vehicles"                 << true;
        QTest::newRow("weapons")    << "Command4" << "Weapons"                  << true;
        QTest::newRow("structures") << "Command5" << "Structures"               << true;
        // The one button expected to be disabled; otherDoesNothing relies on that.
        QTest::newRow("other")      << "Command6" << "Other"                    << false;
        QTest::newRow("game")       << "Command7" << "In this game"             << true;
        // clang-format on
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QPushButton *b = button(name);
        // Checked before use, so a button that is not found fails its row and the remaining rows
        // still run.
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->isEnabled(), enabled);
    }

    void categoryContents_data()
    {
        // The category is the object name of its button, and the count repeats in each row of that
        // category. The names picked are the ends of a list and those with unusual spelling or
        // letter case.
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position"); // counting from 1
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("first infantry")      << "Command2" << 102 << 1   << "Civilian_Petrova";
        QTest::newRow("lower-case lab tech") << "Command2" << 102 << 24  << "civ_lab_tech_01";
        QTest::newRow("Mobius")              << "Command2" << 102 << 38  << "CnC_Ignatio_Mobius";
        QTest::newRow("Mobius alt")          << "Command2" << 102 << 39  << "CnC_Ignatio_Mobius_ALT2";
        QTest::newRow("Sheppard")            << "Command2" << 102 << 40  << "GDI_Logan_Sheppard";
        QTest::newRow("last infantry")       << "Command2" << 102 << 102 << "CnC_Nod_Technician_0";
        QTest::newRow("first vehicle")       << "Command3" << 33  << 1   << "CnC_Civilian_Pickup01_Secret";
        // This list writes "vee" in lower case, unlike the game folder's fixture above, and the
        // comparison minds the difference.
        QTest::newRow("Humm-vee")            << "Command3" << 33  << 8   << "CnC_GDI_Humm-vee";
        QTest::newRow("upper-case NOD")      << "Command3" << 33  << 23  << "CnC_NOD_Gun_Emplacement";
        QTest::newRow("last vehicle")        << "Command3" << 33  << 33  << "CnC_Nod_Truck_Player_Secret";
        QTest::newRow("first weapon")        << "Command4" << 25  << 1   << "CnC_POW_AutoRifle_Player";
        // "Missle" is the name as the list holds it; correcting it here would make the test fail.
        QTest::newRow("Missle")              << "Command4" << 25  << 13  << "CnC_POW_Nuclear_Missle_Beacon";
        QTest::newRow("last weapon")         << "Command4" << 25  << 25  << "CnC_POW_VoltAutoRifle_Player_Nod";
        QTest::newRow("first structure")     << "Command5" << 8   << 1   << "GDI_AGT";
        QTest::newRow("obelisk")             << "Command5" << 8   << 2   << "MX0_Nod_Obelisk";
        QTest::newRow("last structure")      << "Command5" << 8   << 8   << "Spotlight";
        // clang-format on
    }

    void categoryContents()
    {
        QFETCH(QString, category);
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QString, name);
        click(category);
        QCOMPARE(list()->count(), count);
        // Positions start at 1 and item() at 0, so position 8 reads row 7. The count is compared
        // first, which ensures that the row exists.
        QCOMPARE(list()->item(position - 1)->text(), name);
    }

    void structuresInOrder()
    {
        click("Command5");
        QStringList shown;
        for (int row = 0; row < list()->count(); ++row)
            shown << list()->item(row)->text();
        // The shortest of the four lists, compared whole, so a failure here shows an order mistake
        // without going through the fixture.
        QCOMPARE(shown, QStringList({"GDI_AGT", "MX0_Nod_Obelisk", "M01_SAM_Site", "Nod_SAM_Site",
                                     "Nod_Turret", "Nod_Turret_MP", "Nod_Turret_MP_Improved",
                                     "Spotlight"}));
    }

    void categoryRefills_data()
    {
        // Two buttons are clicked one after the other, and the count is that of the second list
        // alone, so entries left from the first would show: infantry kept before vehicles would
        // make 135, not 33.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("count");
        // clang-format off
        QTest::newRow("infantry twice")          << "Command2" << "Command2" << 102;
        QTest::newRow("infantry then vehicles")  << "Command2" << "Command3" << 33;
        QTest::newRow("weapons then structures") << "Command4" << "Command5" << 8;
        QTest::newRow("structures then weapons") << "Command5" << "Command4" << 25;
        // clang-format on
    }

    void categoryRefills()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, count);
        click(first);
        // Selects an entry so that the second click has a selection to clear. Row 3 exists in each
        // category, the smallest having 8 entries.
        list()->setCurrentRow(3);
        QCOMPARE(list()->selectedItems().size(), 1);
        click(second);
        QCOMPARE(list()->count(), count);
        QVERIFY(list()->isEnabled());
        QVERIFY(list()->selectedItems().isEmpty());
    }

    void copySelected_data()
    {
        QTest::addColumn<QString>("category");
        // Rows count from 0 here, one less than the positions in categoryContents_data: position
        // 24 there is row 23.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("Humm-vee")            << "Command3" << 7  << "CnC_GDI_Humm-vee";
        QTest::newRow("upper-case NOD")      << "Command3" << 22 << "CnC_NOD_Gun_Emplacement";
        QTest::newRow("lower-case lab tech") << "Command2" << 23 << "civ_lab_tech_01";
        QTest::newRow("Mobius alt")          << "Command2" << 38 << "CnC_Ignatio_Mobius_ALT2";
        QTest::newRow("weapon")              << "Command4" << 10 << "CnC_POW_MineRemote_02";
        QTest::newRow("structure")           << "Command5" << 7  << "Spotlight";
        // clang-format on
    }

    void copySelected()
    {
        QFETCH(QString, category);
        QFETCH(int, row);
        QFETCH(QString, copied);
        click(category);
        list()->setCurrentRow(row);
        click("Command1");
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText());
        QCOMPARE(data->text(), copied);
        // Some programs prefer formatted text when pasting, so the name must be offered as plain
        // text alone.
        QVERIFY(!data->hasHtml());
    }

    void copyWithoutSelectionEmptiesClipboard_data()
    {
        QTest::addColumn<QStringList>("steps"); // buttons clicked before Copy; "select" picks row 5
        // clang-format off
        QTest::newRow("on opening")                    << QStringList();
        QTest::newRow("after a category")              << QStringList({"Command2"});
        QTest::newRow("after switching category")      << QStringList({"Command2", "select", "Command3"});
        // Clicking the same category refills its list, which has to drop the selection as a change
        // of category does.
        QTest::newRow("after the same category again") << QStringList({"Command4", "select", "Command4"});
        // clang-format on
    }

    void copyWithoutSelectionEmptiesClipboard()
    {
        QFETCH(QStringList, steps);
        // Replays the row's steps in order; without steps, Copy is clicked while the list still
        // shows its prompt.
        for (const QString &step : steps) {
            if (step == "select")
                list()->setCurrentRow(5);
            else
                click(step);
        }
        click("Command1");
        // init left a text on the clipboard, so an empty result shows that the copy itself cleared
        // it.
        QCOMPARE(clipboardText(), QString());
    }

    void otherDoesNothing()
    {
        click("Command3");
        list()->setCurrentRow(2);
        click("Command6");
        QCOMPARE(list()->count(), 33);
        // Compares the item by address, so both the selection and its row must be unchanged. An
        // empty selection gives null, which cannot equal the item in row 2 of a list of 33.
        QCOMPARE(list()->selectedItems().value(0), list()->item(2));
    }

    void openingAgainShowsTheSameWindow()
    {
        click("Command4");
        list()->setCurrentRow(4);
        // Opened without a directory field, twice, so that repeated calls are covered; neither may
        // refill the list or touch the selection.
        ui::openPresetNamesWindow();
        ui::openPresetNamesWindow();
        QCOMPARE(test::topLevelsNamed("Form5"), QList<QWidget *>({m_window}));
        QCOMPARE(list()->count(), 25);
        QCOMPARE(list()->selectedItems().value(0), list()->item(4));
    }

    void reopeningAfterCloseStartsAfresh()
    {
        click("Command2");
        list()->setCurrentRow(10);
        // Waits for the destruction, because a call while the window exists would bring back the
        // same window with its filled list.
        QVERIFY(test::closeAndWaitUntilGone(m_window));
        QVERIFY(test::topLevelsNamed("Form5").isEmpty());

        ui::openPresetNamesWindow();
        const QList<QWidget *> windows = test::topLevelsNamed("Form5");
        QCOMPARE(windows.size(), 1);
        // The member still holds the address of the destroyed window, and verifyInitialState reads
        // through it, so it is renewed first.
        m_window = windows.first();
        verifyInitialState();
    }

    void textsFit()
    {
        // The texts found clipped are joined one to a line, so a single failure message names them
        // all.
        const QStringList clipped = test::clippedTexts(m_window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp file and not in a
// header.
TARVEX_GUI_TEST_MAIN(TestPresetNamesWindow)
#include "tst_preset_names_window.moc"
