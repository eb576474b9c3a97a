// Undo and redo of the drops from the Edit menu, through the window as a user works it.
#include "drop/script_edit.h"
#include "drop/script_file.h"
#include "files/atomic_save.h"
#include "main_window/drop_history.h"
#include "main_window_testing.h"
#include "script_window/drop_script_window.h"
#include "support/file_size_limit.h"
#include "support/gui_test_helpers.h"
#include "ui_common/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace tarvex::test {

namespace {

// A script written by hand, that a drop can append to.
const QByteArray HandScript = "; written by hand, kept by undo\r\n"
                              "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
                              "-360    Destroy_Object,     1\r\n";

// An editor whose game directory field names a temporary game directory with its data folder, and
// a second game directory to change to.
struct UndoEditor : Editor
{
    QTemporaryDir game;
    QTemporaryDir otherGame;

    UndoEditor()
    {
        QDir(game.path()).mkpath("data");
        QDir(otherGame.path()).mkpath("data");
        find<QLineEdit>("Text1")->setText(game.path());
        window->show();
    }

    QString scriptPath() const { return game.path() + "/data/cnc_c130drop.txt"; }

    // The script's bytes, or nothing when there is no file.
    std::optional<QByteArray> script() const
    {
        QFile file(scriptPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    void writeScript(const QByteArray &bytes) const
    {
        QFile file(scriptPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QAction *undo() const { return find<QAction>("mnuUndoDrop"); }
    QAction *redo() const { return find<QAction>("mnuRedoDrop"); }
    // What the status bar's label says, its lines joined.
    QString status() const { return find<QLabel>("lblStatus")->text().replace('\n', ' '); }

    // A standard drop from the Vehicle page: count items of the option, replacing or appending.
    void standardDrop(const QString &count, bool append, const QString &option = "Option1") const
    {
        select(1);
        click(option);
        auto *combo = find<QComboBox>("Combo1");
        if (combo->isEnabled()) {
            combo->clearEditText();
            QTest::keyClicks(combo->lineEdit(), count);
        }
        find<QCheckBox>("Check21")->setChecked(append);
        click("Command1");
    }

    // Runs one step: "drop 2", "drop 50 Option21", "append 3", "custom CnC_GDI_Humm-Vee",
    // "attach", "append-custom CnC_GDI_Humm-Vee", "append-attach" (their "Append?" ticked), "undo",
    // "redo", "move" (the directory field names the other game directory), "fail" (a standard drop
    // that writes nothing), "save" (Save Filepath). A step other than "fail" shows no message box.
    void run(const QString &step) const
    {
        const QStringList words = step.split(u' ');
        const QString &verb = words[0];
        const SeenMessageBox seen = messageBoxShownBy([&] {
            if (verb == "drop" || verb == "append")
                standardDrop(words[1], verb == "append", words.value(2, "Option1"));
            else if (verb == "fail")
                standardDrop("two", false);
            else if (verb == "custom" || verb == "append-custom") {
                select(6);
                find<QLineEdit>("Text2")->setText(words[1]);
                find<QCheckBox>("chkAppendCustom")->setChecked(verb != "custom");
                click("Command4");
            } else if (verb == "attach" || verb == "append-attach") {
                select(8);
                find<QCheckBox>("chkAppendAttach")->setChecked(verb != "attach");
                find<QComboBox>("Combo3")->setEditText("CnC_Nod_Buggy");
                find<QComboBox>("Combo4")->setEditText("Nod_Turret_MP");
                click("Command2");
            } else if (verb == "undo")
                undo()->trigger();
            else if (verb == "redo")
                redo()->trigger();
            else if (verb == "move")
                find<QLineEdit>("Text1")->setText(otherGame.path());
            else if (verb == "save")
                find<QAction>("mnuSaveFilepath")->trigger();
            else
                QFAIL(qPrintable("unknown step " + step));
        });
        QVERIFY2(seen.shown == (verb == "fail"), qPrintable(step + ": " + seen.text));
    }
};

// The longest time between two ticks of a timer while the action runs, in milliseconds.
qint64 longestGap(const std::function<void()> &action)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticks.start();
    action();
    ticks.stop();
    return std::max(longest, clock.elapsed() - last);
}

} // namespace

class TestUndoDrops : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<bool>("existed"); // whether the hand-written script is there at first
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("sameAs");     // the step after which the script was as at the end;
                                             // -1: as at first
        QTest::addColumn<QString>("status"); // at the end; {script}: the script's whole path

        QStringList twenty;
        for (int i = 1; i <= 20; ++i)
            twenty << QString(i % 2 ? "drop %1" : "append %1").arg(i);
        for (int i = 1; i <= 20; ++i)
            twenty << "undo";

        const QString asBefore =
            "Undid the drop of 2 GDI Humm-Vee: cnc_c130drop.txt is as it was before";
        // clang-format off
        QTest::newRow("replace, undo")                  << true  << QStringList{"drop 2", "undo"}                   << -1 << asBefore;
        QTest::newRow("append, undo")                   << true  << QStringList{"append 3", "undo"}                 << -1 << "Undid the drop of 3 GDI Humm-Vee: cnc_c130drop.txt is as it was before";
        QTest::newRow("created, undo")                  << false << QStringList{"drop 2", "undo"}                   << -1 << "Undid the drop of 2 GDI Humm-Vee: cnc_c130drop.txt is removed, as there was none before";
        QTest::newRow("replace, undo, redo")            << true  << QStringList{"drop 2", "undo", "redo"}           << 0  << "Redid the drop of 2 GDI Humm-Vee: cnc_c130drop.txt is as the drop left it";
        QTest::newRow("append, undo, redo")             << true  << QStringList{"append 3", "undo", "redo"}         << 0  << "Redid the drop of 3 GDI Humm-Vee: cnc_c130drop.txt is as the drop left it";
        QTest::newRow("created, undo, redo, undo")      << false << QStringList{"drop 2", "undo", "redo", "undo"}   << -1 << "Undid the drop of 2 GDI Humm-Vee: cnc_c130drop.txt is removed, as there was none before";
        QTest::newRow("twenty drops, twenty undos")     << true  << twenty                                         << -1 << "Undid the drop of 1 GDI Humm-Vee: cnc_c130drop.txt is as it was before";
        QTest::newRow("custom drop, undo")              << true  << QStringList{"custom CnC_GDI_Humm-Vee", "undo"}  << -1 << "Undid the custom drop of CnC_GDI_Humm-Vee: cnc_c130drop.txt is as it was before";
        QTest::newRow("vehicle attach, undo, redo")     << true  << QStringList{"attach", "undo", "redo"}           << 0  << "Redid the vehicle attach: cnc_c130drop.txt is as the drop left it";
        QTest::newRow("three kinds, back two, redo")    << true  << QStringList{"drop 2", "custom CnC_GDI_Humm-Vee", "attach", "undo", "undo", "redo"} << 1 << "Redid the custom drop of CnC_GDI_Humm-Vee: cnc_c130drop.txt is as the drop left it";
        QTest::newRow("game directory changed, undo")   << true  << QStringList{"drop 2", "move", "undo"}           << -1 << "Undid the drop of 2 GDI Humm-Vee: {script} is as it was before";
        QTest::newRow("game directory changed, redo")   << true  << QStringList{"drop 2", "undo", "move", "redo"}   << 0  << "Redid the drop of 2 GDI Humm-Vee: {script} is as the drop left it";
        QTest::newRow("a drop after an undo, undo")     << true  << QStringList{"drop 2", "undo", "append 4", "undo"} << -1 << "Undid the drop of 4 GDI Humm-Vee: cnc_c130drop.txt is as it was before";
        // clang-format on
    }

    // Undo puts back the bytes before the drop, redo the drop's bytes, step by step; the status bar
    // says what the last one did and to which file.
    void sequences()
    {
        QFETCH(bool, existed);
        QFETCH(QStringList, steps);
        QFETCH(int, sameAs);
        QFETCH(QString, status);

        UndoEditor editor;
        if (existed)
            editor.writeScript(HandScript);
        const std::optional<QByteArray> first = editor.script();
        QList<std::optional<QByteArray>> after;
        for (const QString &step : steps) {
            editor.run(step);
            if (QTest::currentTestFailed())
                return;
            after << editor.script();
        }
        QCOMPARE(editor.script(), sameAs < 0 ? first : after[sameAs]);
        QCOMPARE(editor.status(), QString(status).replace(
                                      "{script}", QDir::toNativeSeparators(editor.scriptPath())));
        // Undo and redo act on the script the drop wrote, never on another game directory's.
        QVERIFY(!QFileInfo::exists(editor.otherGame.path() + "/data/cnc_c130drop.txt"));
    }

    // "Append?" on the Custom Drop and Vehicle Attach pages: the drop's lines follow the script's
    // last command, and undo takes back only them.
    void appendBoxes_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("appended");

        // clang-format off
        QTest::newRow("custom") << "append-custom CnC_GDI_Humm-Vee" << QByteArray("-366 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n");
        QTest::newRow("attach") << "append-attach"                  << QByteArray("-465 Create_Real_Object, 4, \"CnC_Nod_Buggy\"\r\n-470 Create_Real_Object, 5, \"Nod_Turret_MP\"\r\n-471 attach_to_bone, 5, 4, \"muzzlea0\"\r\n");
        // clang-format on
    }

    void appendBoxes()
    {
        QFETCH(QString, step);
        QFETCH(QByteArray, appended);

        UndoEditor editor;
        editor.writeScript(HandScript);
        editor.run(step);
        QCOMPARE(editor.script(), HandScript + appended);
        editor.run("undo");
        QCOMPARE(editor.script(), HandScript);
    }

    void changedSinceTheDrop_data()
    {
        QTest::addColumn<QString>("command"); // "undo" right after the drop, "redo" after an undo
        QTest::addColumn<bool>("removed");    // else the script is edited by hand
        QTest::addColumn<bool>("yes");

        // clang-format off
        QTest::newRow("edited, undo, No")        << "undo" << false << false;
        QTest::newRow("edited, undo, Yes")       << "undo" << false << true;
        QTest::newRow("removed, undo, No")       << "undo" << true  << false;
        QTest::newRow("removed, undo, Yes")      << "undo" << true  << true;
        QTest::newRow("edited, redo, No")        << "redo" << false << false;
        QTest::newRow("edited, redo, Yes")       << "redo" << false << true;
        // clang-format on
    }

    // A script changed since the drop (or the undo) is written over only when the user says Yes.
    void changedSinceTheDrop()
    {
        QFETCH(QString, command);
        QFETCH(bool, removed);
        QFETCH(bool, yes);

        UndoEditor editor;
        editor.writeScript(HandScript);
        editor.run("drop 2");
        const std::optional<QByteArray> dropped = editor.script();
        if (command == "redo")
            editor.run("undo");
        if (removed)
            QVERIFY(QFile::remove(editor.scriptPath()));
        else
            editor.writeScript("-5  Create_Object, 1, \"changed by hand\"\r\n");
        const std::optional<QByteArray> changed = editor.script();
        const QString undoText = editor.undo()->text();
        const QString redoText = editor.redo()->text();

        SeenMessageBox seen;
        ui::setNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No, [&](const QMessageBox &box) {
            seen.shown = true;
            seen.text = box.text();
            seen.buttons = box.standardButtons();
            QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
        });
        (command == "undo" ? editor.undo() : editor.redo())->trigger();
        ui::setNextAnswer(QMessageBox::NoButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, command == "undo"
                                ? QString("cnc_c130drop.txt changed since the drop. Undo anyway "
                                          "and lose that change?")
                                : QString("cnc_c130drop.txt changed since the undo. Redo anyway?"));
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        if (!yes) {
            QCOMPARE(editor.script(), changed);
            QCOMPARE(editor.undo()->text(), undoText);
            QCOMPARE(editor.redo()->text(), redoText);
            QCOMPARE(editor.status(), QString("Did not %1 the drop of 2 GDI Humm-Vee: nothing was "
                                              "changed.")
                                          .arg(command));
            return;
        }
        QCOMPARE(editor.script(), command == "undo" ? std::optional(HandScript) : dropped);
        QCOMPARE(editor.undo()->isEnabled(), command == "redo");
        QCOMPARE(editor.redo()->isEnabled(), command == "undo");
    }

    void undoThatCannotBeDone_data()
    {
        QTest::addColumn<bool>("removed"); // else the script's first line is edited by hand
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("first line edited") << false << "Cannot undo the append to";
        QTest::newRow("removed")           << true  << "the file does not exist";
        // clang-format on
    }

    // An append whose earlier lines changed (or whose script is gone) cannot be cut back: undo
    // says so at once, without asking a question that no answer helps.
    void undoThatCannotBeDone()
    {
        QFETCH(bool, removed);
        QFETCH(QString, says);
        UndoEditor editor;
        editor.writeScript(HandScript);
        editor.run("append 3");
        if (removed)
            QVERIFY(QFile::remove(editor.scriptPath()));
        else
            editor.writeScript("; edited" + editor.script()->mid(1));
        const std::optional<QByteArray> changed = editor.script();

        SeenMessageBox seen;
        answerNextMessageBox(&seen);
        editor.undo()->trigger();
        ui::setNextAnswer(QMessageBox::NoButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY2(seen.text.contains(says), qPrintable(seen.text));
        QVERIFY2(seen.text.contains(QDir::toNativeSeparators(editor.scriptPath())),
                 qPrintable(seen.text));
        QCOMPARE(editor.script(), changed);
        QVERIFY(editor.undo()->isEnabled());
    }

    void changedAtTheCommit_data()
    {
        QTest::addColumn<QStringList>("steps"); // before the command
        QTest::addColumn<QString>("command");
        // clang-format off
        QTest::newRow("undo of an append") << QStringList{"append 3"}         << "undo";
        QTest::newRow("redo of an append") << QStringList{"append 3", "undo"} << "redo";
        QTest::newRow("undo of a replace") << QStringList{"drop 2"}           << "undo";
        // clang-format on
    }

    // Another program appends a line just before undo or redo commits: the change is found under
    // the lock at the commit, the user is asked about it, and No keeps the line.
    void changedAtTheCommit()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, command);
        const QByteArray line = "-400 Create_Object, 9, \"another program's\"\r\n";
        UndoEditor editor;
        editor.writeScript(HandScript);
        for (const QString &step : steps)
            editor.run(step);
        const QByteArray before = *editor.script();

        bool appended = false;
        files::setBeforeCommitHook([&](const QString &path) {
            if (appended)
                return;
            appended = true;
            QFile file(path);
            if (file.open(QIODevice::Append))
                file.write(line);
        });
        SeenMessageBox seen;
        ui::setNextAnswer(QMessageBox::No, [&](const QMessageBox &box) {
            seen.shown = true;
            seen.text = box.text();
        });
        (command == "undo" ? editor.undo() : editor.redo())->trigger();
        ui::setNextAnswer(QMessageBox::NoButton);
        files::setBeforeCommitHook({});

        QVERIFY(appended);
        QCOMPARE(editor.script(), std::optional(before + line));
        QVERIFY2(seen.shown, "no question was asked");
        QVERIFY2(seen.text.startsWith("cnc_c130drop.txt changed since the"), qPrintable(seen.text));
        QCOMPARE(editor.status(),
                 QString("Did not %1 the drop of %2: nothing was changed.")
                     .arg(command, steps[0] == "drop 2" ? "2 GDI Humm-Vee" : "3 GDI Humm-Vee"));
    }

    // Another drop appends a line under the lock while the window's append waits for it: undo
    // takes back only the window's own lines, noted under its own lock.
    void undoAfterWaiting()
    {
        const QByteArray line = "-400 Create_Object, 9, \"another drop's\"\r\n";
        UndoEditor editor;
        editor.writeScript(HandScript);
        QLockFile other(editor.scriptPath() + ".lock");
        QVERIFY(other.tryLock(0));
        QTimer release;
        release.setSingleShot(true);
        release.callOnTimeout([&] {
            QFile file(editor.scriptPath());
            if (file.open(QIODevice::Append))
                file.write(line);
            file.close();
            other.unlock();
        });
        release.start(1000);
        editor.run("append 3");
        QVERIFY(editor.script()->startsWith(HandScript + line));
        QVERIFY(editor.script()->size() > (HandScript + line).size());
        editor.run("undo");
        QCOMPARE(editor.script(), std::optional(HandScript + line));
    }

    void windowServesWhileWaiting_data()
    {
        QTest::addColumn<QStringList>("steps"); // before the command
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("cancel"); // how the wait is cancelled; empty: it is not
        // clang-format off
        QTest::newRow("drop waits")               << QStringList{}           << "append 3" << "";
        QTest::newRow("undo waits")               << QStringList{"drop 2"}   << "undo"     << "";
        QTest::newRow("drop cancelled")           << QStringList{}           << "drop 2"   << "btnCancelWait";
        QTest::newRow("undo cancelled by Escape") << QStringList{"append 3"} << "undo"     << "Escape";
        // clang-format on
    }

    // While another drop holds the lock for five seconds, the window goes on serving its events:
    // the status bar says what it waits for, nothing starts a second write, and a cancelled wait
    // writes nothing.
    void windowServesWhileWaiting()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, command);
        QFETCH(QString, cancel);
        UndoEditor editor;
        editor.writeScript(HandScript);
        for (const QString &step : steps)
            editor.run(step);
        const std::optional<QByteArray> before = editor.script();
        const QString undoText = editor.undo()->text();

        editor.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        // The machine's own longest pause of an idle event loop, for a loaded machine.
        const qint64 idleGap = longestGap([] { QTest::qWait(1000); });

        QLockFile other(editor.scriptPath() + ".lock");
        QVERIFY(other.tryLock(0));
        bool looked = false;
        QTimer look;
        look.setSingleShot(true);
        look.callOnTimeout([&] {
            looked = true;
            auto *cancelButton = editor.find<QPushButton>("btnCancelWait");
            QVERIFY2(editor.status().startsWith(
                         "Waiting for another drop to finish with cnc_c130drop.txt"),
                     qPrintable(editor.status()));
            QVERIFY(cancelButton->isVisible());
            QVERIFY(!editor.find<QPushButton>("Command1")->isEnabled());
            QVERIFY(!editor.undo()->isEnabled());
            QVERIFY(!editor.redo()->isEnabled());
            if (cancel == "Escape")
                QTest::keyClick(editor.window.get(), Qt::Key_Escape);
            else if (!cancel.isEmpty())
                QTest::mouseClick(cancelButton, Qt::LeftButton);
        });
        look.start(1000);
        QTimer release;
        release.setSingleShot(true);
        release.callOnTimeout([&] { other.unlock(); });
        release.start(5000);

        QElapsedTimer clock;
        clock.start();
        const qint64 gap = longestGap([&] { editor.run(command); });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(looked);
        // Within 100 ms, or a few times what the machine pauses anyway when it is busy. Under Wine
        // on a busy machine a single pause of a few hundred milliseconds comes from the Windows
        // emulation itself; the freeze this guards against lasts the whole 5 s wait.
#ifdef Q_OS_WIN
        constexpr qint64 allowedGap = 500;
#else
        constexpr qint64 allowedGap = 100;
#endif
        QVERIFY2(gap < std::max<qint64>(allowedGap, 3 * idleGap),
                 qPrintable(QString("%1 ms without events (%2 ms idle)").arg(gap).arg(idleGap)));
        if (cancel.isEmpty()) {
            QVERIFY(clock.elapsed() >= 4000);
            QVERIFY(editor.script() != before);
        } else {
            QCOMPARE(editor.script(), before);
            QCOMPARE(editor.undo()->text(), undoText);
            QCOMPARE(editor.status(), "Stopped waiting for another drop to finish with " +
                                          QDir::toNativeSeparators(editor.scriptPath()) +
                                          "; nothing was written.");
            QCOMPARE(QDir(editor.game.path() + "/data").entryList(QDir::Files | QDir::Hidden),
                     QStringList({"cnc_c130drop.txt", "cnc_c130drop.txt.lock"}));
        }
        QVERIFY(editor.find<QPushButton>("Command1")->isEnabled());
        QVERIFY(!editor.find<QPushButton>("btnCancelWait")->isVisible());
    }

    void failingWrite_data()
    {
        QTest::addColumn<QStringList>("steps"); // before the command that fails
        QTest::addColumn<QString>("command");
        // clang-format off
        QTest::newRow("undo of a replace") << QStringList{"drop 2"}           << "undo";
        QTest::newRow("undo of an append") << QStringList{"append 3"}         << "undo";
        QTest::newRow("redo of a replace") << QStringList{"drop 2", "undo"}   << "redo";
        QTest::newRow("redo of an append") << QStringList{"append 3", "undo"} << "redo";
        // clang-format on
    }

    // A write that fails half way, as on a full disk: a message names the file and the reason, the
    // script stays as it was, and the same undo and redo stay available.
    void failingWrite()
    {
#ifndef Q_OS_LINUX
        QSKIP("Needs RLIMIT_FSIZE to make writes fail.");
#else
        QFETCH(QStringList, steps);
        QFETCH(QString, command);

        UndoEditor editor;
        editor.writeScript(HandScript);
        for (const QString &step : steps)
            editor.run(step);
        const std::optional<QByteArray> before = editor.script();
        const QString undoText = editor.undo()->text();
        const QString redoText = editor.redo()->text();
        const bool undoEnabled = editor.undo()->isEnabled();
        const bool redoEnabled = editor.redo()->isEnabled();

        SeenMessageBox seen;
        {
            const FileSizeLimit limit(16);
            QVERIFY(limit.active());
            answerNextMessageBox(&seen);
            (command == "undo" ? editor.undo() : editor.redo())->trigger();
        }
        ui::setNextAnswer(QMessageBox::NoButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY2(seen.text.contains(QDir::toNativeSeparators(editor.scriptPath())),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains("too large", Qt::CaseInsensitive), qPrintable(seen.text));
        QCOMPARE(editor.script(), before);
        QCOMPARE(QDir(editor.game.path() + "/data").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"cnc_c130drop.txt"});
        QCOMPARE(editor.undo()->text(), undoText);
        QCOMPARE(editor.redo()->text(), redoText);
        QCOMPARE(editor.undo()->isEnabled(), undoEnabled);
        QCOMPARE(editor.redo()->isEnabled(), redoEnabled);
        // Once the disk has room, the same command works.
        editor.run(command);
        QVERIFY(editor.script() != before);
#endif
    }

    // The texts and enabled states of Undo and Redo along a sequence of drops, undos and redos.
    void edits_data()
    {
        QTest::addColumn<int>("kind"); // a drop::EditKind
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<qint64>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("undoText");
        QTest::addColumn<bool>("byHand"); // the script is changed by hand before the undo

        const int Delete = int(drop::EditKind::Delete);
        // clang-format off
        QTest::newRow("delete") << Delete << QList<int>{2, 3} << qint64(0) << "" << "Undo Delete of 2 lines" << false;
        QTest::newRow("retime") << int(drop::EditKind::SetFrame) << QList<int>{3} << qint64(240) << "" << "Undo Retime of 1 line to frame 240" << false;
        QTest::newRow("shift")  << int(drop::EditKind::Shift) << QList<int>{2, 3} << qint64(30) << "" << "Undo Shift of 2 lines by 30 frames" << false;
        QTest::newRow("rename") << int(drop::EditKind::Rename) << QList<int>{2} << qint64(0) << "v_gdi_hcraft" << "Undo Rename in line 2" << false;
        QTest::newRow("delete, then changed by hand") << Delete << QList<int>{3} << qint64(0) << "" << "Undo Delete of 1 line" << true;
        // clang-format on
    }

    // An edit is one step of the Edit menu: undo puts back the exact bytes, redo the edit's, and a
    // change made since is asked about first.
    void edits()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, lines);
        QFETCH(qint64, frame);
        QFETCH(QString, name);
        QFETCH(QString, undoText);
        QFETCH(bool, byHand);

        UndoEditor editor;
        editor.writeScript(HandScript);
        auto *history = editor.window->findChild<ui::DropHistory *>();
        QVERIFY(history);
        drop::EditRequest request;
        request.path = editor.scriptPath();
        request.shown = drop::stateOfBytes(HandScript);
        request.kind = drop::EditKind(kind);
        request.lines = lines;
        request.frame = frame;
        request.name = name;
        const ui::DropHistory::EditResult done = history->edit(request);
        QCOMPARE(done.outcome.errorString, QString());
        const std::optional<QByteArray> edited = editor.script();
        QVERIFY(edited != HandScript);
        QCOMPARE(editor.undo()->text(), undoText);
        QVERIFY(editor.undo()->isEnabled());

        if (byHand) {
            editor.writeScript("-5  Create_Object, 1, \"changed by hand\"\r\n");
            SeenMessageBox seen;
            ui::setNextAnswer(QMessageBox::No, [&](const QMessageBox &box) {
                seen.shown = true;
                seen.text = box.text();
            });
            editor.undo()->trigger();
            ui::setNextAnswer(QMessageBox::NoButton);
            QCOMPARE(seen.text, QString("cnc_c130drop.txt changed since the edit. Undo anyway "
                                        "and lose that change?"));
            QCOMPARE(editor.script(), QByteArray("-5  Create_Object, 1, \"changed by hand\"\r\n"));
            return;
        }
        editor.run("undo");
        QCOMPARE(editor.script(), HandScript);
        QCOMPARE(editor.status(), "Undid the " + undoText.mid(5, 1).toLower() + undoText.mid(6) +
                                      ": cnc_c130drop.txt is as it was before");
        QCOMPARE(editor.redo()->text(), "Redo " + undoText.mid(5));
        editor.run("redo");
        QCOMPARE(editor.script(), edited);

        // An edit of a script changed since it was shown writes nothing and is no step.
        const drop::EditOutcome stale = history->edit(request).outcome;
        QVERIFY(stale.changedSinceShown);
        QCOMPARE(editor.script(), edited);
        QCOMPARE(editor.undo()->text(), undoText);
    }

    void menuTexts()
    {
        struct Row
        {
            const char *step;
            const char *undoText;
            bool undoEnabled;
            const char *redoText;
            bool redoEnabled;
        };
        // clang-format off
        const Row rows[] = {
            {"",                        "Undo Drop",                            false, "Redo Drop",                            false},
            {"drop 50 Option21",        "Undo Drop of 50 Nod SSM Launcher",     true,  "Redo Drop",                            false},
            {"custom CnC_GDI_Humm-Vee", "Undo Custom Drop of CnC_GDI_Humm-Vee", true,  "Redo Drop",                            false},
            {"attach",                  "Undo Vehicle Attach",                  true,  "Redo Drop",                            false},
            {"undo",                    "Undo Custom Drop of CnC_GDI_Humm-Vee", true,  "Redo Vehicle Attach",                  true},
            {"undo",                    "Undo Drop of 50 Nod SSM Launcher",     true,  "Redo Custom Drop of CnC_GDI_Humm-Vee", true},
            {"fail",                    "Undo Drop of 50 Nod SSM Launcher",     true,  "Redo Custom Drop of CnC_GDI_Humm-Vee", true},
            {"save",                    "Undo Drop of 50 Nod SSM Launcher",     true,  "Redo Custom Drop of CnC_GDI_Humm-Vee", true},
            {"undo",                    "Undo Drop",                            false, "Redo Drop of 50 Nod SSM Launcher",     true},
            {"redo",                    "Undo Drop of 50 Nod SSM Launcher",     true,  "Redo Custom Drop of CnC_GDI_Humm-Vee", true},
            {"drop 1 Option24",         "Undo Drop of GDI Hovercraft",          true,  "Redo Drop",                            false},
            {"custom Tom&Jerry",        "Undo Custom Drop of Tom&&Jerry",       true,  "Redo Drop",                            false},
        };
        // clang-format on
        UndoEditor editor;
        editor.writeScript(HandScript);
        for (const Row &row : rows) {
            if (*row.step)
                editor.run(row.step);
            const QByteArray at = QByteArray("after \"") + row.step + '"';
            QVERIFY2(editor.undo()->text() == row.undoText,
                     at + ": " + editor.undo()->text().toUtf8());
            QVERIFY2(editor.undo()->isEnabled() == row.undoEnabled, at);
            QVERIFY2(editor.redo()->text() == row.redoText,
                     at + ": " + editor.redo()->text().toUtf8());
            QVERIFY2(editor.redo()->isEnabled() == row.redoEnabled, at);
        }
    }

    void keptBytes_data()
    {
        QTest::addColumn<QList<int>>("scriptsMiB"); // the scripts that drops replace, in order
        QTest::addColumn<int>("undoable");          // the drops that can be undone, newest first
        // clang-format off
        QTest::newRow("one over 64 MiB")           << QList<int>{65}     << 0;
        QTest::newRow("two of 40 MiB: the newest") << QList<int>{40, 40} << 1;
        QTest::newRow("two of 20 MiB: both")       << QList<int>{20, 20} << 2;
        // clang-format on
    }

    // At most 64 MiB of old scripts are kept; a drop whose script could not be kept says so.
    void keptBytes()
    {
        QFETCH(QList<int>, scriptsMiB);
        QFETCH(int, undoable);
        UndoEditor editor;
        for (const int mib : scriptsMiB) {
            editor.writeScript(QByteArray(qsizetype(mib) << 20, ';'));
            editor.run("drop 2");
        }
        for (int i = 0; i < undoable; ++i) {
            QVERIFY(editor.undo()->isEnabled());
            // The script before a newer drop was written by hand over what the older one left.
            ui::setNextAnswer(i == 0 ? QMessageBox::NoButton : QMessageBox::Yes);
            editor.undo()->trigger();
            ui::setNextAnswer(QMessageBox::NoButton);
            QCOMPARE(editor.script()->size(), qsizetype(scriptsMiB[scriptsMiB.size() - 1 - i])
                                                  << 20);
        }
        if (undoable == int(scriptsMiB.size())) {
            QCOMPARE(editor.undo()->text(), QString("Undo Drop"));
        } else {
            QCOMPARE(editor.undo()->text(),
                     QString("Cannot Undo Drop of 2 GDI Humm-Vee (more than 64 MiB to keep)"));
        }
        QVERIFY(!editor.undo()->isEnabled());
    }

    void dropScriptWindowFollows_data()
    {
        QTest::addColumn<bool>("existed"); // whether the hand-written script was there before
        // clang-format off
        QTest::newRow("over a script") << true;
        QTest::newRow("created")       << false;
        // clang-format on
    }

    // An open Drop Script window shows the script as undo and redo leave it.
    void dropScriptWindowFollows()
    {
        QFETCH(bool, existed);
        UndoEditor editor;
        if (existed)
            editor.writeScript(HandScript);
        editor.find<QAction>("mnuDropScript")->trigger();
        QPointer<QWidget> window = topLevel("frmDropScript");
        QVERIFY(window);
        // The window reads the script on a thread of its own and says when it shows it.
        auto *dropScript = qobject_cast<ui::DropScriptWindow *>(window.data());
        QVERIFY(dropScript);
        while (dropScript->readingPending())
            QVERIFY(QSignalSpy(dropScript, &ui::DropScriptWindow::scriptShown).wait(10000));
        const auto rows = [&] {
            return window->findChild<QTableView *>("grdCommands")->model()->rowCount();
        };
        const int before = rows();
        QCOMPARE(before, existed ? 2 : 0);

        editor.run("drop 2");
        QTRY_COMPARE(rows(), 8);
        editor.run("undo");
        QTRY_COMPARE(rows(), before);
        if (!existed) {
            QCOMPARE(window->findChild<QLabel *>("lblProblem")->text(),
                     "There is no drop script at " + QDir::toNativeSeparators(editor.scriptPath()) +
                         " yet: a drop writes it there.");
        }
        editor.run("redo");
        QTRY_COMPARE(rows(), 8);

        window->close();
        QVERIFY(QTest::qWaitFor([&window] { return window.isNull(); }));
    }

    void shortcutKeys_data()
    {
        QTest::addColumn<QStringList>("keys"); // pressed after a drop
        QTest::addColumn<int>("sameAs");       // -1: the script before the drop, 0: after it
        // clang-format off
        QTest::newRow("Ctrl+Z")                << QStringList{"Ctrl+Z"}                 << -1;
        QTest::newRow("Ctrl+Z, Ctrl+Y")        << QStringList{"Ctrl+Z", "Ctrl+Y"}       << 0;
        QTest::newRow("Ctrl+Z, Ctrl+Shift+Z")  << QStringList{"Ctrl+Z", "Ctrl+Shift+Z"} << 0;
        // clang-format on
    }

    void shortcutKeys()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, sameAs);
        UndoEditor editor;
        editor.writeScript(HandScript);
        editor.run("drop 2");
        const std::optional<QByteArray> dropped = editor.script();
        editor.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        editor.find<QWidget>("List1")->setFocus();
        for (const QString &key : keys)
            QTest::keySequence(editor.window.get(), QKeySequence(key));
        QCOMPARE(editor.script(), sameAs < 0 ? std::optional(HandScript) : dropped);
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestUndoDrops)
#include "tst_undo_drops.moc"
