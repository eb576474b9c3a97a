// The Drop Script window: opened from View > Drop Script, it shows what the game does with the
// script in the game directory of the directory field, and follows the field and the file.
#include "main_window/main_window_testing.h"
#include "script_window/drop_script_window.h"
#include "script_window/play_rows_model.h"
#include "script_window/timeline_view.h"
#include "support/fixture_table.h"
#include "support/gui_test_helpers.h"
#include "support/name_check_cases.h"
#include "support/standard_header.h"
#include "support/without_root_bypass.h"
#include "ui_common/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QThread>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>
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

// The contrast of two colours, from 1 to 21, as the Web Content Accessibility Guidelines reckon it.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme's palette.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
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

    // Opens the window and waits until it shows the script.
    QWidget *openDropScript() const
    {
        find<QAction>("mnuDropScript")->trigger();
        QWidget *window = topLevel("frmDropScript");
        if (window && !waitForScript(window))
            qWarning("the Drop Script window shows no script");
        return window;
    }

    // Waits until the window shows the last reading it was asked for: the signal that it is
    // shown, not a time.
    static bool waitForScript(QWidget *window)
    {
        auto *dropScript = qobject_cast<ui::DropScriptWindow *>(window);
        if (!dropScript)
            return false;
        while (dropScript->readingPending()) {
            QSignalSpy shown(dropScript, &ui::DropScriptWindow::scriptShown);
            if (!shown.wait(10000))
                return false;
        }
        return true;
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

    // Selects the rows of the lines (by the Line column), the first of them current.
    static void selectLines(QWidget *window, const QList<int> &lines)
    {
        QTableView *view = table(window);
        const QAbstractItemModel *model = view->model();
        QItemSelection selection;
        QModelIndex first;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!lines.contains(model->index(row, 2).data().toInt()))
                continue;
            selection.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
            if (!first.isValid())
                first = model->index(row, 0);
        }
        view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    // The line numbers of the rows selected, in file order.
    static QList<int> selectedLines(QWidget *window)
    {
        QList<int> lines;
        for (const QModelIndex &row : table(window)->selectionModel()->selectedRows())
            lines << row.siblingAtColumn(2).data().toInt();
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::optional<QByteArray> script() const
    {
        QFile file(scriptPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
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

// The summary's end when the game directory holds no game data: the names are not checked.
QString namesNotChecked(const QString &gameDirectory)
{
    return "; names were not checked: the game directory " +
           QDir::toNativeSeparators(gameDirectory) +
           " holds no objects.ddb (in data, Always2.dat, Always.dbs, Always.dat or a data/*.mix)";
}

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
        // The game directory holds no game data: its names are not checked, and the summary says
        // so.
        QCOMPARE(editor.label(window, "lblSummary"),
                 "2 objects created, 3 commands do nothing, 4 lines misread" +
                     namesNotChecked(editor.game.path()));
        QCOMPARE(editor.label(window, "lblLineProblems"),
                 "Line 11: longer than 199 bytes: the game throws away the other 35 bytes of the "
                 "line");
        QCOMPARE(editor.label(window, "lblProblem"), "(hidden)");
        QCOMPARE(editor.label(window, "lblLocation"),
                 "Script: " + QDir::toNativeSeparators(editor.scriptPath()));
    }

    // The names the game lacks, in the words of tarvex check, coloured as creating nothing.
    void checksNamesAgainstTheGame_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(nameCheckCases().size()); ++i)
            QTest::newRow(nameCheckCases().at(i).name) << i;
    }

    void checksNamesAgainstTheGame()
    {
        QFETCH(int, row);
        const NameCheckCase &check = nameCheckCases().at(row);
        ScriptEditor editor;
        QVERIFY(writeNameCheckGame(editor.game.path(), !check.genericMissing));
        editor.writeScript(check.line + "\r\n");
        QWidget *window = editor.openDropScript();
        const QList<QStringList> shown = editor.rows(window);
        QCOMPARE(shown.size(), 1);
        if (*check.words)
            QCOMPARE(shown[0].at(5), nameCheckWords(check, editor.game.path()));
        QCOMPARE(shown[0].last(), check.createsNothing ? QStringLiteral("nothing") : "-");
        QVERIFY(!editor.label(window, "lblSummary").contains(QStringLiteral("not checked")));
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
            static_cast<ui::PlayRowsModel *>(editor.table(window)->model())->played();
        QPoint at(-1, -1);
        for (const ui::TimelineMark &mark : played->timeline.marks) {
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
        const QPoint at = timeline->markPosition({100, ui::Lane::Plane});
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
        // The game directory holds no game data: the names are not checked, as the summary says.
        QCOMPARE(editor.label(window, "lblSummary"), summary + namesNotChecked(editor.game.path()));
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
        QTest::newRow("no data folder")        << "no data" << ""        << "There is no drop script at {script}: the folder {data} does not exist. Set the game directory in Settings > Filepath.";
        QTest::newRow("data folder removed")   << "script"  << "no data" << "There is no drop script at {script}: the folder {data} does not exist. Set the game directory in Settings > Filepath.";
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
                QVERIFY(QDir(editor.game.path() + "/data").removeRecursively());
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
        problem.replace("{data}", QDir::toNativeSeparators(editor.game.path() + "/data"));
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
            {empty.path(),       0,  "There is no drop script at " + QDir::toNativeSeparators(empty.path() + "/data/cnc_c130drop.txt") + ": the folder " + QDir::toNativeSeparators(empty.path() + "/data") + " does not exist. Set the game directory in Settings > Filepath."},
            {editor.game.path(), 11, "(hidden)"},
        };
        // clang-format on
        for (const auto &step : steps) {
            field->selectAll();
            QTest::keyClicks(field, step.directory);
            QVERIFY(editor.waitForScript(window));
            QCOMPARE(editor.table(window)->model()->rowCount(), step.rows);
            QCOMPARE(editor.label(window, "lblProblem"), step.problem);
        }

        // The script of a game directory that had no data folder shows once it is written.
        field->setText(empty.path());
        QVERIFY(editor.waitForScript(window));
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
            static_cast<ui::PlayRowsModel *>(editor.table(window)->model())->played();
        for (const ui::TimelineMark &mark : played->timeline.marks) {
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

    // The window opens at once and reads the script meanwhile, saying so.
    void readsWhileOpen()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        editor.find<QAction>("mnuDropScript")->trigger();
        QWidget *window = topLevel("frmDropScript");
        QVERIFY(window);
        QCOMPARE(editor.label(window, "lblReading"), "Reading ...");
        QVERIFY(editor.waitForScript(window));
        QCOMPARE(editor.label(window, "lblReading"), "(hidden)");
        QCOMPARE(editor.table(window)->model()->rowCount(), 11);
    }

    // A keystroke in the directory field starts no reading: the window reads once typing pauses.
    void readsOnceTypingPauses()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        auto *field = editor.find<QLineEdit>("Text1");
        QSignalSpy shown(window, SIGNAL(scriptShown()));
        QTest::keyClick(field, Qt::Key_End);
        for (const char *typed : {"/", "d", "a", "t", "a"}) {
            QTest::keyClicks(field, typed);
            QCOMPARE(editor.label(window, "lblReading"), "(hidden)");
        }
        QVERIFY(editor.waitForScript(window));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(editor.label(window, "lblProblem"),
                 "There is no drop script at " +
                     QDir::toNativeSeparators(editor.game.path() + "/data/data/cnc_c130drop.txt") +
                     ": the folder " + QDir::toNativeSeparators(editor.game.path() + "/data/data") +
                     " does not exist. Set the game directory in Settings > Filepath.");
    }

    // A game directory that does not exist yet, by one folder or more: the window follows the
    // nearest folder that exists, and shows the script once the folders and the script are made.
    void followsTheGameFolderBeingMade_data()
    {
        QTest::addColumn<QString>("missing"); // below the temporary folder
        // clang-format off
        QTest::newRow("the game folder")       << "Renegade";
        QTest::newRow("and the one above it")  << "later/Renegade";
        // clang-format on
    }

    void followsTheGameFolderBeingMade()
    {
        QFETCH(QString, missing);
        ScriptEditor editor;
        const QString gameDirectory = editor.game.path() + '/' + missing;
        editor.find<QLineEdit>("Text1")->setText(gameDirectory);
        QWidget *window = editor.openDropScript();
        const QString first = editor.game.path() + '/' + missing.section('/', 0, 0);
        QCOMPARE(editor.label(window, "lblProblem"),
                 "There is no drop script at " +
                     QDir::toNativeSeparators(gameDirectory + "/data/cnc_c130drop.txt") +
                     ": the folder " + QDir::toNativeSeparators(first) +
                     " does not exist. Set the game directory in Settings > Filepath.");
        QVERIFY(QDir(editor.game.path()).mkpath(missing + "/data"));
        writeFile(gameDirectory + "/data/cnc_c130drop.txt", TwoHummVees);
        QTRY_COMPARE(editor.table(window)->model()->rowCount(), 8);
        QCOMPARE(editor.label(window, "lblProblem"), "(hidden)");
    }

    // A data folder that cannot be read is said with the system's reason.
    void saysWhyTheFolderCannotBeRead()
    {
#ifdef Q_OS_UNIX
        TARVEX_RUN_WHERE_PERMISSIONS_APPLY();
#else
        QSKIP("Folder permissions that refuse reading are set only on Unix here.");
#endif
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        const QString data = editor.game.path() + "/data";
        QVERIFY(QFile::setPermissions(data, QFile::WriteOwner));
        QWidget *window = editor.openDropScript();
        const QString problem = editor.label(window, "lblProblem");
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(problem, "Cannot read " + QDir::toNativeSeparators(editor.scriptPath()) +
                              ": Permission denied.");
    }

    // A change of the script file itself, written in place, shows at once.
    void followsAChangeOfTheFile()
    {
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        QCOMPARE(editor.table(window)->model()->rowCount(), 11);
        QFile file(editor.scriptPath());
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::ExistingOnly));
        QCOMPARE(file.write(TwoHummVees), TwoHummVees.size());
        file.close();
        QTRY_COMPARE(editor.table(window)->model()->rowCount(), 8);
    }

    // The command picked stays picked when the script changes, wherever it now plays.
    void keepsThePickedCommand_data()
    {
        QTest::addColumn<int>("row");      // picked before
        QTest::addColumn<int>("rowAfter"); // where the command plays after a line is appended
        // clang-format off
        QTest::newRow("the first row")      << 0 << 0;
        QTest::newRow("a command moved on") << 8 << 9;
        QTest::newRow("the last row")       << 10 << 11;
        // clang-format on
    }

    void keepsThePickedCommand()
    {
        QFETCH(int, row);
        QFETCH(int, rowAfter);
        ScriptEditor editor;
        editor.writeScript(fixtureScript());
        QWidget *window = editor.openDropScript();
        QTableView *table = editor.table(window);
        table->setCurrentIndex(table->model()->index(row, 0));
        const QString line = table->model()->index(row, 2).data().toString();
        // A line at frame 2 plays before every other from frame 2 on.
        editor.writeScript(fixtureScript() + "\r\n-2 Play_Audio, \"C130_IDLE_02\"\r\n");
        QTRY_COMPARE(table->model()->rowCount(), 12);
        QCOMPARE(table->currentIndex().row(), rowAfter);
        QCOMPARE(table->currentIndex().siblingAtColumn(2).data().toString(), line);
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), rowAfter);
    }

    // Every cell reads at a contrast of 4.5 to 1 or more, with a light or a dark palette; so do
    // the marks of the timeline against their lanes and bars.
    void readableWithAnyPalette_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("default palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void readableWithAnyPalette()
    {
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        if (dark)
            QApplication::setPalette(darkPalette());
        const QPalette palette = QApplication::palette();
        QStringList faint;
        {
            ScriptEditor editor;
            editor.writeScript(fixtureScript());
            QWidget *window = editor.openDropScript();
            const QAbstractItemModel *model = editor.table(window)->model();
            const QPalette shown = editor.table(window)->palette();
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QVariant fg = index.data(Qt::ForegroundRole);
                    const QVariant bg = index.data(Qt::BackgroundRole);
                    const QColor text =
                        fg.isValid() ? fg.value<QColor>() : shown.color(QPalette::Text);
                    const QColor back =
                        bg.isValid() ? bg.value<QColor>() : shown.color(QPalette::Base);
                    if (contrast(text, back) < 4.5)
                        faint << QString("row %1 column %2: %3")
                                     .arg(row)
                                     .arg(column)
                                     .arg(contrast(text, back));
                }
            }
        }
        const ui::TimelineColours colours = ui::timelineColours(palette);
        const QList<QPair<const char *, QColor>> marks = {
            {"created", colours.created},     {"lost", colours.lost},
            {"destroyed", colours.destroyed}, {"vehicle", colours.vehicleMark},
            {"current", colours.current},     {"text", palette.color(QPalette::Text)}};
        for (const auto &[name, colour] : marks) {
            for (const QColor &back :
                 {palette.color(QPalette::Base), palette.color(QPalette::AlternateBase)}) {
                if (contrast(colour, back) < 4.5)
                    faint << QString("%1 on a lane: %2").arg(name).arg(contrast(colour, back));
            }
        }
        const QList<QPair<QColor, QColor>> onBars = {{colours.destroyed, colours.planeBar},
                                                     {colours.vehicleMark, colours.vehicleBar}};
        for (const auto &[mark, bar] : onBars) {
            if (contrast(mark, bar) < 4.5)
                faint << QString("a mark on its bar: %1").arg(contrast(mark, bar));
        }
        QApplication::setPalette(before);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join('\n')));
    }

    // The window opens within the room of its screen, keeps its size and place while the program
    // runs, and closes with the main window.
    void placeOnTheScreen()
    {
        ScriptEditor editor;
        QWidget *window = editor.openDropScript();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect room = window->screen()->availableGeometry();
        QVERIFY2(room.contains(window->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));

        const QRect moved(room.topLeft() + QPoint(20, 30), QSize(400, 300));
        window->move(moved.topLeft());
        window->resize(moved.size());
        const QRect placed(window->pos(), window->size());
        QPointer<QWidget> guard(window);
        window->close();
        QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }));
        window = editor.openDropScript();
        QCOMPARE(QRect(window->pos(), window->size()), placed);

        guard = window;
        editor.window->close();
        QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }));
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
    // Rows selected several at a time and deleted with the Delete key: the script loses exactly
    // their lines, the window shows the new script at once, and Edit > Undo puts the bytes back.
    void deleteRowsAndUndo()
    {
        ScriptEditor editor;
        const QByteArray before = TwoHummVees + "; a note kept\r\n";
        editor.writeScript(before);
        QWidget *window = editor.openDropScript();
        // A click on one row and a Ctrl+click on another, as a user picks them.
        QTableView *view = editor.table(window);
        const auto rowCentre = [view](int row) {
            return view->visualRect(view->model()->index(row, 2)).center();
        };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(5));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(6));
        QCOMPARE(editor.selectedLines(window), (QList<int>{7, 8}));
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(editor.waitForScript(window));
        QCOMPARE(editor.script(), StandardHeader + "; a note kept\r\n");
        QCOMPARE(editor.table(window)->model()->rowCount(), 6);
        QCOMPARE(editor.label(window, "lblSummary"),
                 "1 object created, 0 commands do nothing, 0 lines misread" +
                     namesNotChecked(editor.game.path()));
        QVERIFY2(editor.label(window, "lblEditStatus").startsWith("Deleted"),
                 qPrintable(editor.label(window, "lblEditStatus")));

        auto *undo = editor.find<QAction>("mnuUndoDrop");
        QCOMPARE(undo->text(), QStringLiteral("Undo Delete of 2 lines"));
        undo->trigger();
        QCOMPARE(editor.script(), before);
        QTRY_COMPARE(editor.table(window)->model()->rowCount(), 8);
    }

    // "Select the whole drop" on a standard drop's create row picks the row and the script
    // attached to the object it creates, and no other drop's.
    void selectTheWholeDrop()
    {
        ScriptEditor editor;
        editor.writeScript(StandardHeader);
        editor.run({"page 1", "click Option1", "type Combo1 2", "click Check22",
                    "type Combo20 M00_SSM_DLS", "click Command1"});
        QWidget *window = editor.openDropScript();
        QCOMPARE(editor.table(window)->model()->rowCount(), 10);
        editor.selectLines(window, {9});
        auto *selectDrop = window->findChild<QAction *>("mnuSelectDrop");
        QVERIFY(selectDrop && selectDrop->isEnabled());
        selectDrop->trigger();
        QCOMPARE(editor.selectedLines(window), (QList<int>{9, 10}));
        // An attach row creates nothing: there is no drop to pick from it.
        editor.selectLines(window, {10});
        QVERIFY(!selectDrop->isEnabled());
    }

    // An edit of a script that changed since the window read it writes nothing, says why, and
    // the window shows the script as it now is.
    void editRefusedWhenTheFileChanged()
    {
        ScriptEditor editor;
        editor.writeScript(TwoHummVees);
        QWidget *window = editor.openDropScript();
        editor.selectLines(window, {8});
        const QByteArray changed = TwoHummVees + "-230 Destroy_Object, 8\r\n";
        editor.writeScript(changed); // before the window reads it again
        QString message;
        ui::setNextAnswer(QMessageBox::Ok,
                          [&message](const QMessageBox &box) { message = box.text(); });
        window->findChild<QAction *>("mnuDeleteLines")->trigger();
        QVERIFY2(message.contains("changed since it was shown"), qPrintable(message));
        QCOMPARE(editor.script(), changed);
        QVERIFY(editor.waitForScript(window));
        QTRY_COMPARE(editor.table(window)->model()->rowCount(), 9);
        QVERIFY(!editor.find<QAction>("mnuUndoDrop")->isEnabled());
    }
    // A mark dragged sideways on the timeline retimes its line by the frames the drag covers,
    // written as the drops write a time; Escape during a drag leaves the script alone.
    void dragAMarkOnTheTimeline()
    {
        ScriptEditor editor;
        const QByteArray drop = "-300 Create_Real_Object, 8, \"X\", 1, \"Cargo\"\r\n";
        editor.writeScript(StandardHeader + drop);
        QWidget *window = editor.openDropScript();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *timeline = window->findChild<ui::TimelineView *>("picTimeline");
        const QPoint at =
            timeline->markPosition({300, ui::Lane::Objects, ui::MarkKind::Created, -1});
        const QPoint to = at + QPoint(40, 0);

        QTest::mousePress(timeline, Qt::LeftButton, {}, at);
        QTest::mouseMove(timeline, at + QPoint(20, 0));
        QTest::mouseMove(timeline, to);
        QTest::keyClick(timeline, Qt::Key_Escape);
        // Escape ended the drag, not the window.
        QVERIFY(window->isVisible());
        QTest::mouseRelease(timeline, Qt::LeftButton, {}, to);
        QCOMPARE(editor.script(), StandardHeader + drop);

        const qint64 frames = timeline->framesForPixels(40);
        QVERIFY(frames > 0);
        QTest::mousePress(timeline, Qt::LeftButton, {}, at);
        QTest::mouseMove(timeline, at + QPoint(20, 0));
        QTest::mouseMove(timeline, to);
        QTest::mouseRelease(timeline, Qt::LeftButton, {}, to);
        QCOMPARE(editor.script(), StandardHeader + "-" + QByteArray::number(300 + frames) +
                                      " Create_Real_Object, 8, \"X\", 1, \"Cargo\"\r\n");
        QVERIFY(editor.waitForScript(window));
        QCOMPARE(editor.selectedLines(window), QList<int>{7});
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestDropScriptWindow)
#include "tst_drop_script_window.moc"
