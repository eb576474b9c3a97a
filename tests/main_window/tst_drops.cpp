#include "main_window_testing.h"
#include "support/gui_test_helpers.h"
#include "support/standard_header.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace tarvex::test {

namespace {

const QString LearJetWarning =
    "Warning: The Lear Jet doesn't even drop off it's cargo, it flys in, and the vehicles just "
    "appear on the strip. If you have a second vehicle chosen to be dropped along with your normal "
    "purchase, they will stick together until one is blown up.";

// An editor whose game directory field names a temporary game directory with its data folder.
struct GameEditor : Editor
{
    QTemporaryDir game;

    GameEditor()
    {
        QDir(game.path()).mkpath("data");
        select(10);
        find<QLineEdit>("Text1")->setText(game.path());
        // Saved: the status bar then names the script alone.
        find<QPushButton>("Command5")->click();
        window->show();
    }

    QString scriptPath() const { return game.path() + "/data/cnc_c130drop.txt"; }

    QByteArray script() const
    {
        QFile file(scriptPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeScript(const QByteArray &bytes) const
    {
        QFile file(scriptPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void typeCount(const QString &text) const
    {
        auto *count = find<QComboBox>("Combo1");
        count->clearEditText();
        QTest::keyClicks(count->lineEdit(), text);
    }
};

} // namespace

class TestDrops : public QObject
{
    Q_OBJECT

private slots:
    // Two Humm-Vees from the Vehicle page, replacing the script.
    void standardDropWorkedExample()
    {
        GameEditor editor;
        editor.writeScript("an older script\r\n");
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        editor.click("Option1");
        editor.typeCount("2");
        editor.click("Command1");
        QCOMPARE(editor.script(),
                 StandardHeader +
                     "-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n"
                     "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n");
        QCOMPARE(editor.find<QLabel>("Label7")->text(), QString());
    }

    // The item chosen on the page on display decides the drop, whichever item was clicked last:
    // the engineer drops as many as the count says, though the Orca's click reset the count.
    void itemFromThePageOnDisplay()
    {
        GameEditor editor;
        auto *list = editor.find<QListWidget>("List1");
        list->setCurrentRow(2);
        editor.click("Option33");
        list->setCurrentRow(1);
        editor.click("Option6");
        list->setCurrentRow(2);
        editor.click("Command1");
        QCOMPARE(editor.script(),
                 StandardHeader +
                     "-192 Create_Real_Object, 8, \"GDI_Engineer_0\", 1, \"Cargo\"\r\n");
    }

    // Selected options on pages not on display do not count.
    void menuPageDecidesTheItem()
    {
        GameEditor editor;
        auto *list = editor.find<QListWidget>("List1");
        list->setCurrentRow(1);
        editor.click("Option5");
        list->setCurrentRow(3);
        editor.click("Option67");
        editor.find<QAction>("mnuVehicles")->trigger();
        editor.click("Command1");
        QVERIFY(editor.script().endsWith(
            "-202 Create_Real_Object, 8, \"CnC_GDI_Mammoth_Tank\", 1, \"Cargo\"\r\n"));
    }

    // The warning after a drop is the one the label shows for the plane type.
    void planeWarningAfterADrop()
    {
        GameEditor editor;
        editor.select(11);
        editor.find<QComboBox>("Combo2")->setCurrentIndex(3);
        editor.select(1);
        editor.click("Option1");
        editor.click("Command1");
        QVERIFY(!editor.script().isEmpty());
        QCOMPARE(editor.find<QLabel>("Label7")->text(), LearJetWarning);
    }

    void statusBarAfterADrop_data()
    {
        QTest::addColumn<QByteArray>("script"); // before the drop
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("status"); // %1: the script's path

        const QByteArray afterThePlane =
            StandardHeader + "-400 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";
        // clang-format off
        QTest::newRow("all appear")             << QByteArray()  << 1  << "2"  << false << "Wrote 2 GDI Humm-Vee (frames 196 to 202) to %1.";
        QTest::newRow("one")                    << QByteArray()  << 3  << "1"  << false << "Wrote 1 GDI MRLS (frame 198) to %1.";
        QTest::newRow("50 launchers")           << QByteArray()  << 21 << "50" << false << "Wrote 50 Nod SSM Launcher (frames 203 to 840) to %1. Only 13 of the 50 drops will appear in the game: the plane is gone after frame 360. At this spacing 13 fit before the plane leaves.";
        QTest::newRow("30 Humm-Vees")           << QByteArray()  << 1  << "30" << false << "Wrote 30 GDI Humm-Vee (frames 196 to 370) to %1. Only 28 of the 30 drops will appear in the game: the plane is gone after frame 360. At this spacing 28 fit before the plane leaves.";
        QTest::newRow("append after the plane") << afterThePlane << 1  << "3"  << true  << "Appended 3 GDI Humm-Vee (frames 406 to 418) to %1. None of the 3 drops will appear in the game: the plane is gone after frame 360.";
        // clang-format on
    }

    // The status bar says what the drop wrote, and the drops the game will not make, in full: a
    // second line when one is not enough. The path is in its tooltip. Opening a menu and passing
    // over its commands leaves it alone.
    void statusBarAfterADrop()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, option);
        QFETCH(QString, count);
        QFETCH(bool, append);
        QFETCH(QString, status);

        GameEditor editor;
        if (!script.isEmpty())
            editor.writeScript(script);
        editor.select(1);
        editor.click("Option" + QString::number(option));
        editor.typeCount(count);
        if (append)
            editor.click("Check21");
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        const int height = editor.window->height();
        editor.click("Command1");
        auto *label = editor.find<QLabel>("lblStatus");
        QCOMPARE(label->text().replace('\n', ' '), status.arg("cnc_c130drop.txt"));
        QCOMPARE(label->toolTip().replace('\n', ' '),
                 status.arg(QDir::toNativeSeparators(editor.scriptPath())));

        // Every word on screen, inside the window.
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QTRY_VERIFY(label->height() >= label->sizeHint().height());
        QVERIFY(label->width() >= label->sizeHint().width());
        const QRect shown(label->mapTo(editor.window.get(), QPoint(0, 0)), label->size());
        QVERIFY(editor.window->rect().contains(shown));
        // The window keeps its width: the bar is as wide as the client area; and its height: the
        // second line has its place from the start.
        QCOMPARE(editor.window->width(), editor.window->centralWidget()->width());
        QCOMPARE(editor.window->height(), height);

        QMenu *menu = editor.window->menuBar()->actions().constFirst()->menu();
        menu->popup(editor.window->mapToGlobal(QPoint(0, 0)));
        for (QAction *command : menu->actions())
            menu->setActiveAction(command);
        menu->close();
        QCOMPARE(label->text().replace('\n', ' '), status.arg("cnc_c130drop.txt"));
    }

    // With the script in a game folder other than the saved one, the bar names that folder.
    void statusBarNamesAnUnsavedGameFolder()
    {
        GameEditor editor;
        QTemporaryDir other;
        QDir(other.path()).mkpath("data");
        editor.find<QLineEdit>("Text1")->setText(other.path());
        editor.select(1);
        editor.click("Option1");
        editor.click("Command1");
        QCOMPARE(editor.find<QLabel>("lblStatus")->text().replace('\n', ' '),
                 "Wrote 1 GDI Humm-Vee (frame 196) to cnc_c130drop.txt in " +
                     QDir::toNativeSeparators(other.path()) + ".");
        // Saved, it is the game folder that goes without saying.
        editor.find<QPushButton>("Command5")->click();
        editor.click("Command1");
        QCOMPARE(editor.find<QLabel>("lblStatus")->text().replace('\n', ' '),
                 QString("Wrote 1 GDI Humm-Vee (frame 196) to cnc_c130drop.txt."));
    }

    // After a drop that writes nothing the status bar no longer speaks of the drop before.
    void statusBarAfterAFailure()
    {
        GameEditor editor;
        editor.select(1);
        editor.click("Option1");
        editor.click("Command1");
        QVERIFY(!editor.find<QLabel>("lblStatus")->text().isEmpty());
        editor.typeCount("two");
        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click("Command1");
        QVERIFY(seen.shown);
        QCOMPARE(editor.find<QLabel>("lblStatus")->text(), QString());
        QCOMPARE(editor.find<QLabel>("lblStatus")->toolTip(), QString());
    }

    void dropFailure_data()
    {
        QTest::addColumn<QString>("directory"); // relative to the game directory; "" for itself
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("messagePart");
        QTest::addColumn<bool>("whereToSetIt"); // the message says where the folder is set

        // clang-format off
        QTest::newRow("missing directory")          << "missing" << "2"   << false << "missing"   << true;
        QTest::newRow("count not a number")         << ""        << "two" << false << "\"two\"" << false;
        QTest::newRow("append to a missing script") << "no-data" << "2"   << true  << "no-data"   << true;
        // clang-format on
    }

    // A failing drop says why and where, and leaves the window and the files as they were.
    void dropFailure()
    {
        QFETCH(QString, directory);
        QFETCH(QString, count);
        QFETCH(bool, append);
        QFETCH(QString, messagePart);
        QFETCH(bool, whereToSetIt);

        GameEditor editor;
        const QByteArray before = "-1  an existing script\r\n";
        editor.writeScript(before);
        const QString gameDirectory =
            directory.isEmpty() ? editor.game.path() : editor.game.path() + "/" + directory;
        if (directory == "no-data")
            QDir(editor.game.path()).mkpath("no-data");
        editor.find<QLineEdit>("Text1")->setText(gameDirectory);
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        editor.click("Option1");
        editor.typeCount(count);
        if (append)
            editor.click("Check21");
        editor.select(11);
        editor.find<QComboBox>("Combo2")->setCurrentIndex(1);
        const QString warning = editor.find<QLabel>("Label7")->text();
        editor.select(1);

        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click("Command1");
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString("C&C Renegade Tarvex"));
        QVERIFY2(seen.text.contains(messagePart), qPrintable(seen.text));
        QCOMPARE(seen.text.endsWith(" Set the game directory in Settings > Filepath."),
                 whereToSetIt);

        QCOMPARE(editor.script(), before);
        QVERIFY(!QFileInfo::exists(editor.game.path() + "/missing"));
        QVERIFY(!QFileInfo::exists(editor.game.path() + "/no-data/data"));
        QCOMPARE(editor.find<QLabel>("Label7")->text(), warning);
        QCOMPARE(editor.find<QLineEdit>("Text1")->text(), gameDirectory);
    }

    void refusedDrops_data()
    {
        QTest::addColumn<int>("page");           // the row of List1 shown when Drop is clicked
        QTest::addColumn<QStringList>("clicks"); // before the page is shown
        QTest::addColumn<QString>("count");      // null: as it is
        QTest::addColumn<QString>("message");

        // clang-format off
        QTest::newRow("nothing chosen at first start")      << 1 << QStringList{}                       << QString() << "No item is chosen on the Vehicle page; choose the item to drop. Nothing was written.";
        QTest::newRow("nothing chosen on the page shown")   << 2 << QStringList{"Option1"}              << QString() << "No item is chosen on the Infantry page; choose the item to drop. Nothing was written.";
        QTest::newRow("count 0")                            << 1 << QStringList{"Option1"}              << "0"       << "\"0\" is fewer items than a drop needs. Type a whole number from 1 to 50.";
        QTest::newRow("script box showing its first text")  << 1 << QStringList{"Option1", "Check22"}   << QString() << "The script name \"Combo20\" is the script box's first text and names no script; choose a script to attach, or attach none. Nothing was written.";
        // clang-format on
    }

    // A drop the engine refuses says why, and writes nothing.
    void refusedDrops()
    {
        QFETCH(int, page);
        QFETCH(QStringList, clicks);
        QFETCH(QString, count);
        QFETCH(QString, message);

        GameEditor editor;
        const QByteArray before = "-1  an existing script\r\n";
        editor.writeScript(before);
        auto *list = editor.find<QListWidget>("List1");
        list->setCurrentRow(1);
        for (const QString &name : clicks)
            editor.click(name);
        if (!count.isNull())
            editor.typeCount(count);
        list->setCurrentRow(page);

        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click("Command1");
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, message);
        QCOMPARE(editor.script(), before);
        QCOMPARE(editor.find<QComboBox>("Combo20")->currentText(), QString("Combo20"));
    }

    void greyedOptionsStayUnread_data()
    {
        QTest::addColumn<QStringList>("steps"); // "count=N", "script=NAME" or a control to click
        QTest::addColumn<QByteArray>("added");  // after the standard header

        const QByteArray submarine =
            "-220 Create_Real_Object, 4, \"M03_Sub_Stub\"\r\n"
            "-220  Attach_Script,      4, \"M02_Player_Vehicle\", \"5\"\r\n"
            "-220    Create_Real_Object, 6, \"M03_Sub_Stub\"\r\n"
            "-250    Destroy_Object,     6\r\n";
        QByteArray orca = submarine;
        orca.replace("M03_Sub_Stub", "CnC_GDI_Orca");
        // clang-format off
        QTest::newRow("greyed count and anticlip of a single drop") << QStringList{"count=12", "Check1", "Option46"}                   << submarine;
        QTest::newRow("anticlip ticked beside Append?")             << QStringList{"Option1", "Check1", "Check21"}                    << QByteArray("-186 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n");
        QTest::newRow("a script beside a single drop appended")     << QStringList{"Option6", "Check22", "script=M00_X", "Check21"} << orca;
        // clang-format on
    }

    // The request carries only the options that apply: a greyed box, or one that an append does
    // not read, keeps its value unread and refuses nothing.
    void greyedOptionsStayUnread()
    {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, added);

        GameEditor editor;
        editor.writeScript(StandardHeader);
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        for (const QString &step : steps) {
            if (step.startsWith("count="))
                editor.typeCount(step.mid(6));
            else if (step.startsWith("script="))
                editor.find<QComboBox>("Combo20")->setEditText(step.mid(7));
            else
                editor.click(step);
        }
        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click("Command1");
        QVERIFY2(!seen.shown, qPrintable(seen.text));
        QCOMPARE(editor.script(), StandardHeader + added);
    }

    // A box that the window's rules left available although its option does not apply is read,
    // and the engine refuses the request with the message the command line gives.
    void optionThatDoesNotApplyRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box"); // made available and ticked after "Append?"
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("anticlip appended")              << "Option1" << "Check1"  << "\"Disable Anticlip?\" applies only when the script is replaced, not with \"Append?\"; nothing was written.";
        QTest::newRow("script to a single drop appended") << "Option6" << "Check22" << "\"GDI Orca\" is a single-drop item: appended, it takes no script (\"Attach Script\"); nothing was written.";
        // clang-format on
    }

    void optionThatDoesNotApplyRefused()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, message);

        GameEditor editor;
        editor.writeScript(StandardHeader);
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        editor.click(item);
        editor.click("Check21");
        auto *option = editor.find<QCheckBox>(box);
        QVERIFY(!option->isEnabled());
        option->setChecked(true);
        option->setEnabled(true);
        editor.find<QComboBox>("Combo20")->setEditText("M00_X");

        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click("Command1");
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, message);
        QCOMPARE(editor.script(), StandardHeader);
    }

    void customDrop()
    {
        GameEditor editor;
        editor.find<QListWidget>("List1")->setCurrentRow(6);
        QTest::keyClicks(editor.find<QLineEdit>("Text2"), "CnC_GDI_Humm-Vee");
        QTest::keyClicks(editor.find<QLineEdit>("Text3"), "M00_Base_Defense");
        QTest::keyClicks(editor.find<QLineEdit>("Text4"), "M00_SSM_DLS");
        editor.click("Check4");
        editor.click("Command4");
        QCOMPARE(editor.script(),
                 StandardHeader +
                     "-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n"
                     "-196 Attach_Script, 8, \"M00_SSM_DLS\"\r\n");
    }

    void vehicleAttachDrop()
    {
        GameEditor editor;
        editor.find<QListWidget>("List1")->setCurrentRow(8);
        QTest::keyClicks(editor.find<QComboBox>("Combo3")->lineEdit(), "CnC_Nod_Buggy");
        QTest::keyClicks(editor.find<QComboBox>("Combo4")->lineEdit(), "Nod_Turret_MP");
        editor.find<QComboBox>("Combo5")->setCurrentIndex(5);
        editor.click("Command2");
        QCOMPARE(editor.script(),
                 "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
                 "-1  Play_Animation,     1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0\r\n"
                 "-1  Play_Audio,     \"C130_IDLE_02\", 1, \"Cargo\"\r\n"
                 "-360    Destroy_Object,     1\r\n"
                 "-1; Attach_To_Bone, 3, 1, \"cargo\"\r\n"
                 "-180    Attach_To_Bone,     3, -1, \"cargo\"\r\n"
                 "-295 Create_Real_Object, 4, \"CnC_Nod_Buggy\"\r\n"
                 "-300 Create_Real_Object, 5, \"Nod_Turret_MP\"\r\n"
                 "-301 attach_to_bone, 5, 4, \"turret\"\r\n");
    }

    void customAndAttachDropIntoMissingDirectory_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name"); // the field its name is typed into
        // clang-format off
        QTest::newRow("Custom Drop")    << 6 << "Command4" << "Text2";
        QTest::newRow("Vehicle Attach") << 8 << "Command2" << "Combo3";
        // clang-format on
    }

    void customAndAttachDropIntoMissingDirectory()
    {
        QFETCH(int, entry);
        QFETCH(QString, button);
        QFETCH(QString, name);
        GameEditor editor;
        const QString missing = editor.game.path() + "/missing";
        editor.find<QLineEdit>("Text1")->setText(missing);
        editor.find<QListWidget>("List1")->setCurrentRow(entry);
        // Named, so that the drop reaches the folder.
        if (auto *combo = editor.window->findChild<QComboBox *>(name)) {
            QTest::keyClicks(combo->lineEdit(), "CnC_Nod_Buggy");
            QTest::keyClicks(editor.find<QComboBox>("Combo4")->lineEdit(), "Nod_Turret_MP");
        } else {
            QTest::keyClicks(editor.find<QLineEdit>(name), "CnC_GDI_Humm-Vee");
        }

        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click(button);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString("C&C Renegade Tarvex"));
        QVERIFY2(seen.text.contains(QDir::toNativeSeparators(missing)), qPrintable(seen.text));
        QVERIFY(!QFileInfo::exists(missing));
    }

    // A name left empty would replace the script with one that creates nothing.
    void customAndAttachDropWithoutName_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString end = " is empty; give the preset name of an object. Nothing was written.";
        // clang-format off
        QTest::newRow("Custom Drop")    << 6 << "Command4" << "The item to drop (\"Drop this item:\")" + end;
        QTest::newRow("Vehicle Attach") << 8 << "Command2" << "The main item (\"Main Item:\")" + end;
        // clang-format on
    }

    void customAndAttachDropWithoutName()
    {
        QFETCH(int, entry);
        QFETCH(QString, button);
        QFETCH(QString, message);
        GameEditor editor;
        const QByteArray before = "-1  an existing script\r\n";
        editor.writeScript(before);
        editor.find<QListWidget>("List1")->setCurrentRow(entry);

        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.click(button);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, message);
        QCOMPARE(editor.script(), before);
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestDrops)
#include "tst_drops.moc"
