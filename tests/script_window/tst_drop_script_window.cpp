// The Drop Script window: opened from View > Drop Script, it shows what the game does with the
// script in the game directory of the directory field, and follows the field and the file.
#include "main_window/main_window_testing.h"
#include "script_window/play_rows_model.h"
#include "script_window/timeline_view.h"
#include "support/fixture_table.h"
#include "support/gui_test_helpers.h"
#include "support/standard_header.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QThread>
#include <QToolTip>

#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvex::test {

namespace {

const QByteArray TwoHummVees = StandardHeader +
                               "-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n"
                               "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";

QByteArray fixtureScript()
{
    QFile file(QFINDTESTDATA("fixtures/drop_script.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// How a row of the table stands out to the eye: by a reddish or a yellowish background.
QString standsOut(const QVariant &background)
{
    const QColor colour = background.value<QColor>();
    if (!background.isValid() || !colour.isValid())
        return "-";
    const int hue = colour.hslHue();
    if (hue >= 0 && (hue < 20 || hue > 340))
        return "nothing";
    if (hue >= 20 && hue <= 70)
        return "misread";
    return "other";
}

// An editor whose directory field names a temporary game directory with its data folder, and the
// Drop Script window opened from its menu.
struct ScriptEditor : Editor
{
    QTemporaryDir game;

    ScriptEditor()
    {
        QDir(game.path()).mkpath("data");
        find<QLineEdit>("Text1")->setText(game.path());
        window->show();
    }

    ~ScriptEditor()
    {
        for (QWidget *open : topLevelsNamed("frmDropScript")) {
            QPointer<QWidget> guard(open);
            open->close();
            (void)QTest::qWaitFor([&guard] { return guard.isNull(); });
        }
    }

    QString scriptPath() const { return game.path() + "/data/cnc_c130drop.txt"; }
    void writeScript(const QByteArray &bytes) const { writeFile(scriptPath(), bytes); }

    QWidget *openDropScript() const
    {
        find<QAction>("mnuDropScript")->trigger();
        return topLevel("frmDropScript");
    }

    static QTableView *table(QWidget *window)
    {
        return window->findChild<QTableView *>("grdCommands");
    }
    static QString label(QWidget *window, const char *name)
    {
        auto *shown = window->findChild<QLabel *>(name);
        return shown && shown->isVisibleTo(window) ? shown->text() : QStringLiteral("(hidden)");
    }

    static QList<QStringList> rows(QWidget *window)
    {
        const QAbstractItemModel *model = table(window)->model();
        QList<QStringList> shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList fields;
            for (int column = 0; column < model->columnCount(); ++column)
                fields << model->index(row, column).data().toString();
            const QModelIndex last = model->index(row, model->columnCount() - 1);
            fields << standsOut(last.data(Qt::BackgroundRole));
            // A row that stands out carries an icon beside what happens.
            if (fields.last() != "-" && last.data(Qt::DecorationRole).value<QIcon>().isNull())
                fields.last() += " without icon";
            shown << fields;
        }
        return shown;
    }

    // Runs steps such as "page 1", "click Option1", "type Combo1 2".
    void run(const QStringList &steps) const
    {
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            if (words[0] == "page") {
                select(words[1].toInt());
            } else if (words[0] == "click") {
                QWidget *button = find<QWidget>(words[1]);
                const bool marked =
                    qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button);
                const QPoint at =
                    marked ? QPoint(6, button->height() / 2) : button->rect().center();
                QTest::mouseClick(button, Qt::LeftButton, {}, at);
            } else if (words[0] == "type") {
                QWidget *field = find<QWidget>(words[1]);
                if (auto *combo = qobject_cast<QComboBox *>(field)) {
                    combo->clearEditText();
                    field = combo->lineEdit();
                }
                QTest::keyClicks(field, words[2]);
            }
        }
    }
};

} // namespace

class TestDropScriptWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensFromTheMenuOnce()
    {
        ScriptEditor editor;
        QWidget *window = editor.openDropScript();
        QVERIFY(window);
        QCOMPARE(editor.openDropScript(), window);
        QCOMPARE(topLevelsNamed("frmDropScript").size(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Drop Script"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->parentWidget());
        QVERIFY(!window->isModal());
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        // The main window stays usable beside it.
        QVERIFY(!QApplication::activeModalWidget());

        QPointer<QWidget> guard(window);
        window->close();
        QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }));
        QVERIFY(editor.openDropScript());
        QCOMPARE(topLevelsNamed("frmDropScript").size(), 1);
    }

    // One row per command in playing order, in the words of tarvex check, the summary and the
    // lines that play nothing but are misread.
    void showsWhatTheGameDoes()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        TARVEX_COMPARE_TABLE(readFixtureTable(QFINDTESTDATA("fixtures/drop_script_rows.tsv")),
                             editor.rows(window));
        QCOMPARE(editor.label(window, "lblSummary"),
                 "2 objects created, 3 commands do nothing, 4 lines misread");
        QCOMPARE(editor.label(window, "lblLineProblems"),
                 "Line 11: longer than 199 bytes: the game throws away the other 35 bytes of the "
                 "line");
        QCOMPARE(editor.label(window, "lblProblem"), "(hidden)");
        QCOMPARE(editor.label(window, "lblLocation"),
                 "Script: " + QDir::toNativeSeparators(editor.scriptPath()));
    }

    // Hovering a mark of the timeline names its line and what happens there.
    void hoveringAMarkNamesItsLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("tooltip");
        // clang-format off
        QTest::newRow("plane created")    << 1 << "Line 1, frame 1: creates \"V_NOD_cargop_sm\" in slot 1";
        QTest::newRow("plane destroyed")  << 4 << "Line 4, frame 360: destroys slot 1 (the plane) at the end of frame 360";
        QTest::newRow("vehicle released") << 6 << "Line 6, frame 180: releases slot 3 (the bought vehicle)";
        QTest::newRow("object created")   << 7 << "Line 7, frame 347: creates \"CnC_GDI_Humm-Vee\" in slot 8 at the \"Cargo\" bone of slot 1 (the plane)";
        QTest::newRow("drop lost")        << 8 << "Line 8, frame 373: nothing (the host slot 1 is empty: the plane was destroyed at frame 360)";
        // clang-format on
    }

    void hoveringAMarkNamesItsLine()
    {
        QFETCH(int, line);
        QFETCH(QString, tooltip);
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        auto *timeline = window->findChild<ui::TimelineView *>("picTimeline");
        QVERIFY(timeline && timeline->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The mark of the line, found where a user sees it.
        const auto played =
            static_cast<game::PlayRowsModel *>(editor.table(window)->model())->played();
        QPoint at(-1, -1);
        for (const game::TimelineMark &mark : played->timeline.marks) {
            if (played->script.lines.at(played->play.steps.at(mark.step).line).number == line)
                at = timeline->markPosition(mark);
        }
        QVERIFY(at.x() >= 0);
        QHelpEvent help(QEvent::ToolTip, at, timeline->mapToGlobal(at));
        QApplication::sendEvent(timeline, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
        QToolTip::hideText();

        // Clicking the mark picks its row.
        QTest::mouseClick(timeline, Qt::LeftButton, {}, at);
        const QModelIndex current = editor.table(window)->currentIndex();
        QCOMPARE(current.siblingAtColumn(2).data().toString(), QString::number(line));
    }

    // Hovering the plane's bar between its marks names the lines of its life.
    void hoveringABarNamesItsLines()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        auto *timeline = window->findChild<ui::TimelineView *>("picTimeline");
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint at = timeline->markPosition({100, game::Lane::Plane});
        QHelpEvent help(QEvent::ToolTip, at, timeline->mapToGlobal(at));
        QApplication::sendEvent(timeline, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 "The plane: created by line 1 at frame 1, destroyed by line 4 at frame 360");
        QToolTip::hideText();
    }

    // A drop made while the window is open shows at once.
    void updatesWhenADropWritesTheFile_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("summary");
        // clang-format off
        QTest::newRow("standard drop")         << QStringList{"page 1", "click Option1", "type Combo1 2", "click Command1"}                         << 8  << "3 objects created, 0 commands do nothing, 0 lines misread";
        QTest::newRow("standard drop, append") << QStringList{"page 1", "click Option1", "type Combo1 2", "click Check21", "click Command1"}        << 13 << "4 objects created, 3 commands do nothing, 4 lines misread";
        QTest::newRow("custom drop")           << QStringList{"page 6", "type Text2 CnC_GDI_Humm-Vee", "click Command4"}                            << 7  << "2 objects created, 0 commands do nothing, 0 lines misread";
        QTest::newRow("vehicle attach drop")   << QStringList{"page 8", "type Combo3 CnC_Nod_Buggy", "type Combo4 Nod_Turret_MP", "click Command2"} << 9  << "3 objects created, 0 commands do nothing, 0 lines misread";
        // clang-format on
    }

    void updatesWhenADropWritesTheFile()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, rows);
        QFETCH(QString, summary);
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        QCOMPARE(editor.table(window)->model()->rowCount(), 11);
        const SeenMessageBox box = messageBoxShownBy([&] { editor.run(steps); });
        QVERIFY2(!box.shown, qPrintable(box.text));
        QTRY_COMPARE(editor.table(window)->model()->rowCount(), rows);
        QCOMPARE(editor.label(window, "lblSummary"), summary);
    }

    // A script that cannot be read is said in the window, without a message box.
    void saysWhenTheFileCannotBeRead_data()
    {
        QTest::addColumn<QString>("before"); // what the script path holds when the window opens
        QTest::addColumn<QString>("after");  // ... and then, while it is open
        QTest::addColumn<QString>("problem");
        // clang-format off
        QTest::newRow("no script yet")         << "nothing" << ""        << "There is no drop script at {script} yet: a drop writes it there.";
        QTest::newRow("removed while open")    << "script"  << "nothing" << "There is no drop script at {script} yet: a drop writes it there.";
        QTest::newRow("no data folder")        << "no data" << ""        << "There is no drop script at {script} yet: a drop writes it there.";
        QTest::newRow("a folder in its place") << "folder"  << ""        << "Cannot read {script}: it is a folder.";
        QTest::newRow("replaced by a folder")  << "script"  << "folder"  << "Cannot read {script}: it is a folder.";
#ifdef Q_OS_UNIX
        QTest::newRow("a FIFO in its place")   << "fifo"    << ""        << "Cannot read {script}: it is a FIFO (named pipe), not a regular file.";
#endif
        // clang-format on
    }

    void saysWhenTheFileCannotBeRead()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, problem);
        ScriptEditor editor;
        const auto make = [&](const QString &what) {
            QFile::remove(editor.scriptPath());
            if (what == "script")
                editor.writeScript(fixtureScript());
            else if (what == "folder")
                QDir(editor.game.path()).mkpath("data/cnc_c130drop.txt");
            else if (what == "no data")
                QDir(editor.game.path() + "/data").removeRecursively();
#ifdef Q_OS_UNIX
            else if (what == "fifo") {
                // Never read: it would block the window. Should the window open it, a writer
                // releases it after a while, and the test fails.
                const QByteArray name = QFile::encodeName(editor.scriptPath());
                QCOMPARE(::mkfifo(name.constData(), 0600), 0);
                std::thread([name] {
                    QThread::sleep(5);
                    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }).detach();
            }
#endif
        };
        make(before);
        QWidget *window = nullptr;
        const SeenMessageBox box = messageBoxShownBy([&] {
            window = editor.openDropScript();
            if (!after.isEmpty())
                make(after);
        });
        QVERIFY(!box.shown);
        problem.replace("{script}", QDir::toNativeSeparators(editor.scriptPath()));
        QTRY_COMPARE(editor.label(window, "lblProblem"), problem);
        QCOMPARE(editor.table(window)->model()->rowCount(), 0);
        QCOMPARE(editor.label(window, "lblSummary"), "(hidden)");
        QVERIFY(!window->findChild<QWidget *>("picTimeline")->isVisibleTo(window));
    }

    // The window follows the directory field, and a game directory whose script appears later.
    void followsTheDirectoryField()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QTemporaryDir other;
        QDir(other.path()).mkpath("data");
        writeFile(other.path() + "/data/cnc_c130drop.txt", TwoHummVees);
        QTemporaryDir empty;
        auto *field = editor.find<QLineEdit>("Text1");
        QWidget *window = editor.openDropScript();

        // clang-format off
        const struct { QString directory; int rows; QString problem; } steps[] = {
            {other.path(),       8,  "(hidden)"},
            {empty.path(),       0,  "There is no drop script at " + QDir::toNativeSeparators(empty.path() + "/data/cnc_c130drop.txt") + " yet: a drop writes it there."},
            {editor.game.path(), 11, "(hidden)"},
        };
        // clang-format on
        for (const auto &step : steps) {
            field->selectAll();
            QTest::keyClicks(field, step.directory);
            QCOMPARE(editor.table(window)->model()->rowCount(), step.rows);
            QCOMPARE(editor.label(window, "lblProblem"), step.problem);
        }

        // The script of a game directory that had no data folder shows once it is written.
        field->setText(empty.path());
        QDir(empty.path()).mkpath("data");
        writeFile(empty.path() + "/data/cnc_c130drop.txt", TwoHummVees);
        QTRY_COMPARE(editor.table(window)->model()->rowCount(), 8);
        QCOMPARE(editor.label(window, "lblProblem"), "(hidden)");
    }

    // Every mark of the timeline lies within the picture, whatever the frames.
    void marksStayInThePicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // clang-format off
        QTest::newRow("empty script")             << QByteArray();
        QTest::newRow("only a comment")           << QByteArray("; nothing to play\r\n");
        QTest::newRow("far frame")                << QByteArray("-1.7e308 Create_Real_Object, 4, \"A\"\r\n");
        QTest::newRow("a time past every number") << QByteArray("-1e999 Create_Real_Object, 4, \"A\"\r\n-10 Create_Real_Object, 5, \"B\"\r\n");
        QTest::newRow("drops after the plane")    << TwoHummVees + "-900 Create_Real_Object, 8, \"X\", 1, \"Cargo\"\r\n";
        // clang-format on
    }

    void marksStayInThePicture()
    {
        QFETCH(QByteArray, bytes);
        ScriptEditor editor;
        editor.writeScript(bytes);
        QWidget *window = editor.openDropScript();
        auto *timeline = window->findChild<ui::TimelineView *>("picTimeline");
        QVERIFY(!timeline->grab().isNull());
        const auto played =
            static_cast<game::PlayRowsModel *>(editor.table(window)->model())->played();
        for (const game::TimelineMark &mark : played->timeline.marks) {
            const QPoint at = timeline->markPosition(mark);
            QVERIFY2(timeline->rect().contains(at), qPrintable(QString::number(mark.frame)));
            QVERIFY(!timeline->marksAt(at).isEmpty());
        }
    }

    // A script that appears while the window is open gets columns wide enough for its rows.
    void columnsFitTheFirstRowsShown()
    {
        ScriptEditor editor;
        QWidget *window = editor.openDropScript();
        QCOMPARE(editor.table(window)->model()->rowCount(), 0);
        editor.writeScript(TwoHummVees);
        QTableView *table = editor.table(window);
        QTRY_COMPARE(table->model()->rowCount(), 8);
        const QString arguments = table->model()->index(1, 4).data().toString();
        QCOMPARE(arguments, "1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0");
        QVERIFY(table->columnWidth(4) > table->fontMetrics().horizontalAdvance(arguments));
    }

    // From the keyboard: the table has the focus, arrows pick rows, Escape closes the window.
    void keyboard()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTableView *table = editor.table(window);
        QCOMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(table->currentIndex().siblingAtColumn(2).data().toString(), "8");
        QPointer<QWidget> guard(window);
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }));
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestDropScriptWindow)
#include "tst_drop_script_window.moc"
