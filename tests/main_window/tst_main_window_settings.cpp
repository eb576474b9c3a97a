/*
 * Exercises how the window reads, fills in and writes the game directory kept in its settings
 * file. Tests prepare a temporary program folder and, where a game is to be found, a Wine prefix
 * or registry key, before they construct the window, because loading and the search begin with it.
 * They then compare the Text1 field, the status label or a message box, and the exact bytes of the
 * file. The environment is shared by the whole process: HOME is set once for all tests, while
 * WINEPREFIX is set and cleared around the tests that need it.
 */
#include "main_window_testing.h"
#include "settings/game_search.h"
#include "support/game_registry_key.h"
#include "support/gui_test_helpers.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvex::test {

namespace {

// Opened without the Text flag, so line endings come back as stored and the tests can insist on
// "\r\n". A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString settingsPath(const QTemporaryDir &folder)
{
    return QDir(folder.path()).filePath("cnc_tarvex.cfg");
}

// Names the page controls that are on show, in the order of the list below, so a test can demand
// that one page stands alone.
QStringList visibleFrames(const Editor &editor)
{
    QStringList visible;
    for (const char *name : {"Picture1", "Picture3", "Picture5", "Picture7", "Picture9", "Frame1",
                             "Frame2", "Frame5", "Combo2", "Command1"}) {
        // A page may not have been built yet; a null result then counts as not visible.
        const QWidget *control = editor.built(name);
        // isVisibleTo() asks whether the control would show if the window did, so the answer does
        // not depend on the window being on screen.
        if (control && control->isVisibleTo(editor.window.get()))
            visible << name;
    }
    return visible;
}

} // namespace

// The temporary home lives as long as the test object and is removed with it, so it outlasts every
// window made by the tests.
class TestMainWindowSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Qt Test calls this slot once before the tests. Test mode moves the writable locations of
        // QStandardPaths away from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        // No Wine prefix of this machine is searched: a home of the test's own.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("WINEPREFIX");
    }

    // A first start offers the game found (on Windows through the registry, elsewhere in a Wine
    // prefix), says so and keeps it; else the folder of a Windows install.
    void firstStart_data()
    {
        QTest::addColumn<bool>("gameFound");
        QTest::newRow("no game found") << false;
        QTest::newRow("game found") << true;
    }

    void firstStart()
    {
        QFETCH(bool, gameFound);
        QTemporaryDir prefix;
        QString directory = "C:\\Westwood\\Renegade";
#ifdef Q_OS_WIN
        // Without a key of its own the test relies on finding nothing, which cannot hold on a
        // machine where the search succeeds.
        if (!gameFound && settings::findGameDirectory())
            QSKIP("this machine has the game installed");
        // Declared outside the branch so that the key object lives until the end of the test and
        // is still there while the window searches.
        std::optional<GameRegistryKey> key;
        if (gameFound) {
            directory = QDir::toNativeSeparators(prefix.filePath("Renegade"));
            // The data folder is what makes a directory count as the game's, so it is created
            // along with the game folder.
            QDir().mkpath(prefix.filePath("Renegade/data"));
            key.emplace(QSettings::Registry32Format, directory + "\\Game.exe");
            if (!key->skipReason().isEmpty())
                QSKIP(qPrintable(key->skipReason()));
        }
#else
        if (gameFound) {
            directory = prefix.filePath("drive_c/Westwood/Renegade");
            QDir().mkpath(directory + "/data");
        }
        // Set in both cases: with no game the search gets an empty prefix to look in. It has to
        // happen before the window is constructed, since the search starts with it.
        qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
#endif
        Editor editor;
        // The search runs off the window's thread; the status bar says when it is done.
        QTRY_COMPARE(editor.find<QLabel>("lblStatus")->text().replace('\n', ' '),
                     gameFound ? "Found the game in " + directory + "."
                               : "No game found; set the game directory in Settings > Filepath");
        // Cleared only after the status has reported the end of the search, so the prefix stays in
        // place while the search is running.
        qunsetenv("WINEPREFIX");
        QCOMPARE(editor.find<QLineEdit>("Text1")->text(), directory);
        // The result is saved without any action by the user: a marker line and the directory,
        // each ended by "\r\n". With no game found the default is written, here without a trailing
        // backslash.
        QCOMPARE(readAll(settingsPath(editor.programFolder)),
                 "diravail=yes\r\n" + directory.toUtf8() + "\r\n");
    }

    // A later start looks for the game again while none is known: the default saved, or a folder
    // without a data folder. The game is installed in a Wine prefix after the first start.
    void laterStart_data()
    {
        QTest::addColumn<QString>("saved");  // {game}: the game's folder; {other}: one with data
        QTest::addColumn<bool>("installed"); // the game is in the prefix by now
        QTest::addColumn<QString>("field");  // the directory field after the start
        QTest::addColumn<QString>("kept");   // the settings file's directory after it
        QTest::addColumn<QString>("status");
        const QString found = "Found the game in {game}.";
        const QString none = "No game found; set the game directory in Settings > Filepath";
        // clang-format off
        QTest::newRow("default saved, installed since")   << "C:\\Westwood\\Renegade" << true  << "{game}"                  << "{game}"                  << found;
        QTest::newRow("default saved, still no game")     << "C:\\Westwood\\Renegade" << false << "C:\\Westwood\\Renegade" << "C:\\Westwood\\Renegade" << none;
        // The game found is offered in the field, but the file keeps the folder saved earlier.
        // Only the saved default, as in the first row, is replaced in the file as well.
        QTest::newRow("saved folder without data")        << "{home}/gone"               << true  << "{game}"                  << "{home}/gone"             << found;
        // A saved folder that has a data folder counts as known, so the installed game is neither
        // offered nor mentioned.
        QTest::newRow("saved game kept")                  << "{other}"                   << true  << "{other}"                 << "{other}"                 << "";
        // clang-format on
    }

    void laterStart()
    {
#ifdef Q_OS_WIN
        QSKIP("Needs a Wine prefix to install the game in: Wine prefixes are searched only beside "
              "Wine");
#else
        QFETCH(QString, saved);
        QFETCH(bool, installed);
        QFETCH(QString, field);
        QFETCH(QString, kept);
        QFETCH(QString, status);
        QTemporaryDir prefix;
        QTemporaryDir other;
        // Gives this folder the data folder that sets it apart from the "gone" one, which is not
        // created at all.
        QDir().mkpath(other.filePath("data"));
        const QString game = prefix.filePath("drive_c/Westwood/Renegade");
        // The data rows cannot know the temporary paths, so they use placeholders that are filled
        // in here. The text is taken by value because replace() changes the string in place.
        const auto filled = [&](QString text) {
            return text.replace("{game}", game)
                .replace("{other}", other.path())
                .replace("{home}", m_home.path());
        };
        QTemporaryDir folder;
        {
            // The block ends before the window is made, so the file is closed and its content
            // written out by the time it is read.
            QFile file(settingsPath(folder));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("diravail=yes\r\n" + filled(saved).toUtf8() + "\r\n");
        }
        if (installed)
            QDir().mkpath(game + "/data");
        qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
        // The window is constructed directly on the prepared folder, because the settings file has
        // to be in place before the constructor runs.
        ui::MainWindow window(folder.path());
        QTRY_COMPARE(window.findChild<QLabel *>("lblStatus")->text().replace('\n', ' '),
                     filled(status));
        qunsetenv("WINEPREFIX");
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), filled(field));
        // The field and the file are compared separately because they may differ: for the folder
        // without data the field shows the game and the file still names the old folder.
        QCOMPARE(readAll(settingsPath(folder)),
                 "diravail=yes\r\n" + filled(kept).toUtf8() + "\r\n");
#endif
    }

    // The search at the start runs while the window is in use: a folder typed into the field
    // meanwhile stands, and the folder found is neither offered nor saved.
    void searchLeavesWhatWasTyped()
    {
#ifdef Q_OS_WIN
        QSKIP("Needs a Wine prefix to find the game in: Wine prefixes are searched only beside "
              "Wine");
#else
        QTemporaryDir prefix;
        QDir().mkpath(prefix.filePath("drive_c/Westwood/Renegade/data"));
        QTemporaryDir folder;
        qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
        {
            ui::MainWindow window(folder.path());
            // No events are processed between the constructor and this line, so a result passed to
            // the window's thread through the event loop cannot arrive before the text is set.
            window.findChild<QLineEdit *>("Text1")->setText("/games/mine");
            // Waits up to ten seconds for the search in the global thread pool to end; only then
            // is there a result that could wrongly replace the text.
            QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
            // The result of a worker thread reaches the window as a posted event. Without
            // delivering it here, the checks below would pass merely because the result had not
            // been handled yet.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), QString("/games/mine"));
            QCOMPARE(window.findChild<QLabel *>("lblStatus")->text(), QString());
        }
        qunsetenv("WINEPREFIX");
        // The file holds the default written at the first start: neither the game found nor the
        // typed folder, which was not saved, may appear in it.
        QCOMPARE(readAll(settingsPath(folder)),
                 QByteArray("diravail=yes\r\nC:\\Westwood\\Renegade\r\n"));
#endif
    }

    // Each row names the control that saves and the directory to save. The comma guards against a
    // path being split like a list of values, and the empty row against an empty directory being
    // taken for a missing one.
    void saveAndRestart_data()
    {
        QTest::addColumn<QString>("saver");
        QTest::addColumn<QString>("directory");
        // clang-format off
        QTest::newRow("button")            << "Command5"        << "/games/Renegade/";
        QTest::newRow("menu")              << "mnuSaveFilepath" << "/games/Renegade/";
        QTest::newRow("comma in the path") << "Command5"        << "/games/C&C, Renegade";
        QTest::newRow("empty")             << "mnuSaveFilepath" << "";
        // clang-format on
    }

    void saveAndRestart()
    {
        QFETCH(QString, saver);
        QFETCH(QString, directory);
        QTemporaryDir folder;
        {
            ui::MainWindow window(folder.path());
            window.findChild<QLineEdit *>("Text1")->setText(directory);
            // The saver may be an action or a button. The lookup as QAction gives null for a
            // button's name, which selects the click instead.
            if (auto *action = window.findChild<QAction *>(saver))
                action->trigger();
            else
                window.findChild<QPushButton *>(saver)->click();
        }
        // The first window has been destroyed by now, so the text can only come from the file in
        // the shared folder.
        ui::MainWindow again(folder.path());
        QCOMPARE(again.findChild<QLineEdit *>("Text1")->text(), directory);
    }

    void buttonAndMenuWriteTheSameFile()
    {
        Editor editor;
        editor.find<QLineEdit>("Text1")->setText("D:\\Renegade\\");
        editor.find<QPushButton>("Command5")->click();
        const QByteArray fromButton = readAll(settingsPath(editor.programFolder));
        editor.find<QAction>("mnuSaveFilepath")->trigger();
        // The second save replaces the file and does not append to it; otherwise the bytes would
        // differ from those after the button.
        QCOMPARE(readAll(settingsPath(editor.programFolder)), fromButton);
        QCOMPARE(fromButton, QByteArray("diravail=yes\r\nD:\\Renegade\\\r\n"));
    }

    void wrongMarkerKeepsTheInitialText()
    {
        QTemporaryDir folder;
        QFile file(settingsPath(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The capital D makes the marker wrong, so the comparison is case-sensitive. The directory
        // after it is then ignored, and the file is not rewritten.
        file.write("Diravail=yes\r\n/elsewhere\r\n");
        file.close();
        ui::MainWindow window(folder.path());
        // The initial text ends with a backslash, unlike the default that a first start fills in
        // and saves. The difference shows that no default was applied here.
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(),
                 QString("C:\\Westwood\\Renegade\\"));
        QCOMPARE(readAll(settingsPath(folder)), QByteArray("Diravail=yes\r\n/elsewhere\r\n"));
    }

    // A settings file that cannot be read: one message naming it and why, and the editor goes on
    // at once (a FIFO is never read: it would block the window).
    void unreadableSettingsFile_data()
    {
        QTest::addColumn<QString>("kind"); // "folder", "fifo" or "file"
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");

        // clang-format off
        QTest::newRow("a folder")             << "folder" << QByteArray()                                         << "it is a folder";
        // The length is passed explicitly because the NUL would otherwise end the literal: 14
        // bytes for the marker line, 6 up to the NUL, the NUL itself, 5 more letters and the line
        // ending make 28.
        QTest::newRow("a NUL in the directory") << "file" << QByteArray("diravail=yes\r\nD:\\Ren\0egade\r\n", 28) << "a control character (U+0000)";
#ifdef Q_OS_UNIX
        QTest::newRow("a FIFO")               << "fifo"   << QByteArray()                                         << "it is a FIFO";
#endif
        // clang-format on
    }

    // Puts something unreadable in the place of the settings file and checks that the window still
    // comes up with its initial text. On Unix a helper thread makes sure that a window stuck on
    // the FIFO is freed in the end, so that the test fails and does not hang.
    void unreadableSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, why);

        QTemporaryDir folder;
        const QString path = settingsPath(folder);
        if (kind == "folder") {
            QVERIFY(QDir(folder.path()).mkdir("cnc_tarvex.cfg"));
        } else if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
#ifdef Q_OS_UNIX
        // Should the window open the FIFO, it is released after a while, and the test fails.
        std::atomic<bool> done = false;
        // Stays without a thread for the other kinds, which is why joinable() is asked before the
        // join.
        std::thread release;
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            // The path is copied into the thread, while the flag is shared by reference, so the
            // thread must be joined before this function returns.
            release = std::thread([&done, name = QFile::encodeName(path)] {
                // Waits at least 1000 * 10 ms = 10 seconds unless the window is done earlier. That
                // is well beyond the 5 seconds allowed below, so a blocked window cannot pass as a
                // slow one.
                for (int i = 0; i < 1000 && !done; ++i)
                    QThread::msleep(10);
                // Opening the write end lets a reader blocked in open() go on, and closing it
                // gives that reader the end of the file. With O_NONBLOCK the call fails at once
                // when nobody reads, so the thread itself cannot get stuck.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
        }
        QElapsedTimer clock;
        clock.start();
#endif
        SeenMessageBox seen;
        // Arranged before the window exists, so that the answer is ready whenever the message
        // appears; an unanswered modal box would hold up the test.
        answerNextMessageBox(&seen);
        ui::MainWindow window(folder.path());
#ifdef Q_OS_UNIX
        // Taken before the join, so that the time the helper thread needs to finish is not
        // counted.
        const qint64 took = clock.elapsed();
        done = true;
        // The join has to come before the next check: a failing QVERIFY2 returns from the
        // function, and destroying a thread that is still joinable ends the program.
        if (release.joinable())
            release.join();
        QVERIFY2(took < 5000, "the settings file blocked the window");
#endif
        window.show();
        // The message may come only once events are processed, so this check is repeated for a
        // while and not made just once.
        QTRY_VERIFY(seen.shown);
        QCOMPARE(seen.title, QString("C&C Renegade Tarvex"));
        QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
        QVERIFY2(seen.text.contains(why), qPrintable(seen.text));
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(),
                 QString("C:\\Westwood\\Renegade\\"));
        QVERIFY(window.isVisible());
    }

    // A save that fails says so, naming the file and why; the file stays as it was.
    void saveFailureSaysSo_data()
    {
        QTest::addColumn<QString>("directory"); // typed into the field; empty: left as it is
        QTest::addColumn<bool>("folder");       // a folder in the settings file's place
        QTest::addColumn<QString>("why");

        // clang-format off
        QTest::newRow("a folder in the file's place")    << QString()                 << true  << "";
        QTest::newRow("a control character typed")       << QString("D:\\Games\x01") << false << "a control character (U+0001)";
        // The NUL is added as a QChar because a string literal converted to QString would end at
        // it.
        QTest::newRow("a NUL typed")                     << QString("D:\\Ga") + QChar(0) + "mes" << false << "a control character (U+0000)";
        // clang-format on
    }

    void saveFailureSaysSo()
    {
        QFETCH(QString, directory);
        QFETCH(bool, folder);
        QFETCH(QString, why);

        Editor editor;
        const QString path = settingsPath(editor.programFolder);
        // A new Editor has already written its settings file, so there is content to compare with
        // after the failed save.
        const QByteArray before = readAll(path);
        if (folder) {
            // The file has to go first, as a folder cannot be created under a name that is taken.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir(editor.programFolder.path()).mkdir("cnc_tarvex.cfg"));
        }
        if (!directory.isEmpty())
            editor.find<QLineEdit>("Text1")->setText(directory);
        SeenMessageBox seen;
        // Must come before the click: the message box is modal, and click() does not return until
        // it is answered. For the same reason seen.shown can be checked directly afterwards,
        // without waiting.
        answerNextMessageBox(&seen);
        editor.find<QPushButton>("Command5")->click();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString("C&C Renegade Tarvex"));
        QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
        QVERIFY2(seen.text.contains(why), qPrintable(seen.text));
        if (folder)
            QVERIFY(QFileInfo(path).isDir());
        else
            QCOMPARE(readAll(path), before);
    }

    // Starting points that differ in the selected list row and the page on show. In the last two
    // rows the Filepath entry, row 10, is selected before the menu brings up another page.
    void newFilepath_data()
    {
        QTest::addColumn<int>("listRow");      // selected before, -1 for none
        QTest::addColumn<QString>("menuPage"); // a page shown by the menu afterwards, or ""
        // clang-format off
        QTest::newRow("from the start")                                    << -1 << "";
        QTest::newRow("from the Vehicle page")                             << 1  << "";
        QTest::newRow("from Vehicle Attach")                               << 8  << "";
        QTest::newRow("from Cargo Plane Type")                             << 11 << "";
        QTest::newRow("Powerup page shown by the menu")                    << 5  << "mnuPowerups";
        QTest::newRow("Custom Drop shown by the menu, Filepath selected")  << 10 << "mnuCustom";
        QTest::newRow("Powerup page shown by the menu, Filepath selected") << 10 << "mnuPowerups";
        // clang-format on
    }

    // New Filepath empties the field and shows the Filepath page alone; the file is untouched.
    void newFilepath()
    {
        QFETCH(int, listRow);
        QFETCH(QString, menuPage);
        Editor editor;
        editor.window->show();
        auto *list = editor.find<QListWidget>("List1");
        // Row -1 leaves the list without a current entry.
        list->setCurrentRow(listRow);
        if (!menuPage.isEmpty())
            editor.find<QAction>(menuPage)->trigger();
        const QByteArray stored = readAll(settingsPath(editor.programFolder));

        editor.find<QAction>("mnuNewFilepath")->trigger();
        QCOMPARE(editor.find<QLineEdit>("Text1")->text(), QString());
        // QListWidget does not emit currentRowChanged when the row stays the same. If the list
        // still stands on row 10 while the menu shows another page, setting the row alone would
        // not bring the Filepath page back.
        QCOMPARE(list->currentRow(), 10);
        // Compares the complete list, so a frame left over from the page shown before fails the
        // test as surely as a missing Frame5.
        QCOMPARE(visibleFrames(editor), QStringList{"Frame5"});
        QCOMPARE(readAll(settingsPath(editor.programFolder)), stored);
    }

    void newFilepathThenSaveStoresAnEmptyLine()
    {
        Editor editor;
        editor.find<QAction>("mnuNewFilepath")->trigger();
        editor.find<QAction>("mnuSaveFilepath")->trigger();
        // An empty directory is stored as an empty second line after the marker. The marker is
        // still valid, so the next start reads the empty text and does not fall back to the
        // default.
        QCOMPARE(readAll(settingsPath(editor.programFolder)), QByteArray("diravail=yes\r\n\r\n"));
        ui::MainWindow again(editor.programFolder.path());
        QCOMPARE(again.findChild<QLineEdit *>("Text1")->text(), QString());
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestMainWindowSettings)
#include "tst_main_window_settings.moc"
