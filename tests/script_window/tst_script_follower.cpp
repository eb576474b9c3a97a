// The follower of the drop script, without a window: it reads the script of a game directory at
// once, again whenever the file, its folders or the directory change, and says why a script that
// is not there cannot be read.
#include "script_window/script_follower.h"

#include "support/gui_test_helpers.h"
#include "support/standard_header.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace tarvex::test {

namespace {

// Six commands, and eight.
const QByteArray TwoHummVees = StandardHeader +
                               "-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n"
                               "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";

// What a reading says: how many commands the script plays, or why it cannot be read.
QString said(const ui::ScriptFile &file)
{
    return file.played ? QStringLiteral("%1 commands").arg(file.played->play.steps.size())
                       : file.problem;
}

// A follower, the temporary folder that its game directories are made in, and what it said.
struct Followed
{
    QTemporaryDir temp;
    ui::ScriptFollower follower;
    QStringList started;   // the scripts whose reading began
    QStringList readPaths; // the scripts read ...
    QStringList read;      // ... and what each reading said

    Followed()
    {
        QObject::connect(&follower, &ui::ScriptFollower::readingStarted, &follower,
                         [this](const QString &path) { started << path; });
        QObject::connect(&follower, &ui::ScriptFollower::scriptRead, &follower,
                         [this](const QString &path, const ui::ScriptFile &file) {
                             readPaths << path;
                             read << said(file);
                         });
    }

    QString path(const QString &below) const { return temp.path() + '/' + below; }
    QString scriptPath(const QString &directory) const
    {
        return path(directory + "/data/cnc_c130drop.txt");
    }
    // A text of the table with {temp} standing for the temporary folder.
    QString expected(QString text) const
    {
        return QDir::toNativeSeparators(text.replace("{temp}", temp.path()));
    }

    // Waits until no reading is asked for or under way.
    bool settled() const
    {
        return QTest::qWaitFor([this] { return !follower.readingPending(); }, 10000);
    }
};

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// As a drop writes it: another file put in the script's place.
bool replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

class TestScriptFollower : public QObject
{
    Q_OBJECT

private slots:
    // The script is read at once, and again after each change of the file or of its folders.
    void followsTheScriptAndItsFolders_data()
    {
        QTest::addColumn<QString>("directory"); // the game directory, below the temporary folder
        QTest::addColumn<QString>("before");    // what is there when it is followed
        QTest::addColumn<QString>("first");     // what the first reading says
        QTest::addColumn<QString>("change");    // what is done then
        QTest::addColumn<QString>("then");      // what the reading after it says
        // clang-format off
        QTest::newRow("changed in place")                << "game"       << "script"    << "6 commands"                                                                                                                                                         << "write in place" << "8 commands";
        QTest::newRow("replaced, as a drop does")        << "game"       << "script"    << "6 commands"                                                                                                                                                         << "replace"        << "8 commands";
        QTest::newRow("removed")                         << "game"       << "script"    << "6 commands"                                                                                                                                                         << "remove"         << "There is no drop script at {temp}/game/data/cnc_c130drop.txt yet: a drop writes it there.";
        QTest::newRow("written")                         << "game"       << "no script" << "There is no drop script at {temp}/game/data/cnc_c130drop.txt yet: a drop writes it there."                                                                         << "write"          << "8 commands";
        QTest::newRow("data folder removed")             << "game"       << "script"    << "6 commands"                                                                                                                                                         << "remove data"    << "There is no drop script at {temp}/game/data/cnc_c130drop.txt: the folder {temp}/game/data does not exist. Set the game directory in Settings > Filepath.";
        QTest::newRow("data folder made")                << "game"       << "no data"   << "There is no drop script at {temp}/game/data/cnc_c130drop.txt: the folder {temp}/game/data does not exist. Set the game directory in Settings > Filepath."        << "write"          << "8 commands";
        QTest::newRow("game folder made")                << "game"       << "no game"   << "There is no drop script at {temp}/game/data/cnc_c130drop.txt: the folder {temp}/game does not exist. Set the game directory in Settings > Filepath."             << "write"          << "8 commands";
        QTest::newRow("game folder and its parent made") << "later/game" << "no game"   << "There is no drop script at {temp}/later/game/data/cnc_c130drop.txt: the folder {temp}/later does not exist. Set the game directory in Settings > Filepath."      << "write"          << "8 commands";
        QTest::newRow("replaced by a folder")            << "game"       << "script"    << "6 commands"                                                                                                                                                         << "folder"         << "Cannot read {temp}/game/data/cnc_c130drop.txt: it is a folder.";
        // clang-format on
    }

    void followsTheScriptAndItsFolders()
    {
        QFETCH(QString, directory);
        QFETCH(QString, before);
        QFETCH(QString, first);
        QFETCH(QString, change);
        QFETCH(QString, then);
        Followed game;
        const QString script = game.scriptPath(directory);
        const QString data = game.path(directory + "/data");
        if (before == "script" || before == "no script")
            QVERIFY(QDir().mkpath(data));
        else if (before == "no data")
            QVERIFY(QDir().mkpath(game.path(directory)));
        if (before == "script")
            QVERIFY(write(script, StandardHeader));

        game.follower.setGameDirectory(game.path(directory));
        // The first game directory is read at once.
        QCOMPARE(game.started, QStringList{script});
        QCOMPARE(game.follower.scriptPath(), script);
        QVERIFY(game.settled());
        QCOMPARE(game.read, QStringList{game.expected(first)});
        QCOMPARE(game.readPaths, QStringList{script});

        if (change == "write in place") {
            QFile file(script);
            QVERIFY(
                file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::ExistingOnly));
            QCOMPARE(file.write(TwoHummVees), TwoHummVees.size());
        } else if (change == "replace") {
            QVERIFY(replace(script, TwoHummVees));
        } else if (change == "remove") {
            QVERIFY(QFile::remove(script));
        } else if (change == "write") {
            QVERIFY(QDir().mkpath(data));
            QVERIFY(write(script, TwoHummVees));
        } else if (change == "remove data") {
            QVERIFY(QDir(data).removeRecursively());
        } else if (change == "folder") {
            QVERIFY(QFile::remove(script));
            QVERIFY(QDir().mkpath(script));
        }
        QTRY_COMPARE_WITH_TIMEOUT(game.read.last(), game.expected(then), 10000);
        QCOMPARE(game.readPaths.last(), script);
    }

    // Changes that come together are read once, after the last of them.
    void readsABurstOfChangesOnce_data()
    {
        QTest::addColumn<QString>("burst");
        QTest::newRow("another directory typed letter by letter") << "typed";
#ifdef Q_OS_LINUX
        // Where the system reports the changes of a burst together, as inotify does; elsewhere
        // they may come one by one, each read.
        QTest::newRow("the script replaced three times, as drops do") << "replaced";
#endif
    }

    void readsABurstOfChangesOnce()
    {
        QFETCH(QString, burst);
        Followed game;
        QVERIFY(QDir().mkpath(game.path("game/data")));
        QVERIFY(write(game.scriptPath("game"), StandardHeader));
        QVERIFY(QDir().mkpath(game.path("other/data")));
        QVERIFY(write(game.scriptPath("other"), TwoHummVees));
        game.follower.setGameDirectory(game.path("game"));
        QVERIFY(game.settled());
        game.started.clear();
        game.read.clear();
        game.readPaths.clear();

        QString followed = game.scriptPath("game");
        if (burst == "typed") {
            for (const char *typed : {"o", "ot", "oth", "othe", "other"})
                game.follower.setGameDirectory(game.path(typed));
            // Nothing is read while typing goes on.
            QVERIFY(game.follower.readingPending());
            QCOMPARE(game.started, QStringList());
            followed = game.scriptPath("other");
        } else {
            for (const QByteArray &bytes : {TwoHummVees, StandardHeader, TwoHummVees})
                QVERIFY(replace(game.scriptPath("game"), bytes));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!game.read.isEmpty(), 10000);
        QVERIFY(game.settled());
        QCOMPARE(game.started, QStringList{followed});
        QCOMPARE(game.readPaths, QStringList{followed});
        QCOMPARE(game.read, QStringList{"8 commands"});
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestScriptFollower)
#include "tst_script_follower.moc"
