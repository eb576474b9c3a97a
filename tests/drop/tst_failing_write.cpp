// Writes that fail half way, as on a full disk: the old file must stay byte for byte, and the
// message must name the file. On Linux a lowered RLIMIT_FSIZE makes every write past a few bytes
// fail, which is what a full disk does to the program.
#include "drop_requests.h"
#include "game_directory.h"
#include "support/file_size_limit.h"
#include "support/without_root_bypass.h"

#include "settings/settings_file.h"

#include "drop/script_file.h"

#include "files/atomic_save.h"
#include "files/file_reading.h"
#include "files/script_lock.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <memory>

using namespace tarvex::drop;
using namespace tarvex::files;
using tarvex::test::GameDirectory;
#ifdef Q_OS_LINUX
using tarvex::test::FileSizeLimit;
#endif

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <time.h>
#endif

namespace {

enum class Writer
{
    Replace,
    Append,
    Custom,
    VehicleAttach,
    Settings,
};

// Runs the writer with the game directory given; returns its message and the path of the file it
// writes.
QString runWriter(Writer writer, const QString &gameDirectory, QString *path,
                  const QString &settingsFolder = {})
{
    *path = gameDirectory + QStringLiteral("/data/cnc_c130drop.txt");
    switch (writer) {
    case Writer::Replace:
    case Writer::Append: {
        return runDrop(tarvex::test::standardRequest(gameDirectory, 1, QStringLiteral("3"),
                                                     writer == Writer::Append))
            .errorString;
    }
    case Writer::Custom: {
        return runDrop(
                   tarvex::test::customRequest(gameDirectory, QStringLiteral("CnC_GDI_Humm-Vee")))
            .errorString;
    }
    case Writer::VehicleAttach:
        return runDrop(tarvex::test::attachRequest(gameDirectory, QStringLiteral("CnC_Nod_Buggy"),
                                                   QStringLiteral("Nod_Turret_MP"),
                                                   QStringLiteral("turret")))
            .errorString;
    case Writer::Settings: {
        const tarvex::settings::SettingsOutcome outcome = tarvex::settings::saveSettings(
            settingsFolder.isEmpty() ? gameDirectory : settingsFolder,
            QStringLiteral("D:\\Games\\Westwood\\Renegade\\New"));
        *path = outcome.path;
        return outcome.errorString;
    }
    }
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Dates the file at path an hour back, to a fraction of a microsecond where the system keeps one: a
// script last written long before a drop reads it.
void writtenLongAgo(const QString &path)
{
#ifdef Q_OS_LINUX
    timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[0].tv_nsec = 123456789;
    times[1] = times[0];
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
#else
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
#endif
}

// Puts a folder, not empty, in the place of the file at path: the rename that commits a save then
// fails, even for root.
void replaceByFolder(const QString &path)
{
    QFile::remove(path);
    QDir().mkpath(path + QStringLiteral("/inside"));
}

// How another program writes to the script between a drop's reading and its commit.
enum class OtherWriter
{
    AppendsOnce,   // a line added once: the drop starts over and keeps it
    AppendsAlways, // at every try: the drop gives up
    SameSizeAlways // one byte changed in place, the size kept
};

// What a lock file left behind is.
enum class LeftBehind
{
    Empty,        // what a crash between making the lock and writing it leaves
    Garbage,      // bytes that no lock holds
    Folder,       // a folder in its place
    Fifo,         // a FIFO, which blocks whoever opens it to read
    DanglingLink, // a symbolic link to nothing
    Unreadable,   // a lock that permissions keep from being read
    OtherHost,    // the lock of a program on another machine
    DeadProcess,  // the lock of a program of this machine that has ended
    ReusedId,     // the same, its process id now that of a program that runs (this test)
};

// The lock this process would write, left behind as a file that no program holds.
QByteArray ownLock(const QString &lockPath)
{
    QLockFile own(lockPath);
    if (!own.tryLock())
        return {};
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lock this process would write, its process id made that of a program that has ended.
QByteArray deadProcessLock(const QString &lockPath)
{
    const QByteArray content = ownLock(lockPath);
    QProcess gone;
    gone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    if (content.isEmpty() || !gone.waitForStarted(10000) || !gone.waitForFinished(10000))
        return {};
    return QByteArray::number(gone.processId()) + content.mid(content.indexOf('\n'));
}

} // namespace

Q_DECLARE_METATYPE(LeftBehind)
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(OtherWriter)

class TestFailingWrite : public QObject
{
    Q_OBJECT

private slots:
    void oldFileStays_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QByteArray>("old");

        // Each old file fits under the limit below; what the writer writes does not.
        const QByteArray script = "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
                                  "-180    Attach_To_Bone,     3, -1, \"cargo\"\r\n";
        // clang-format off
        QTest::newRow("replace")        << Writer::Replace       << script;
        QTest::newRow("append")         << Writer::Append        << script;
        QTest::newRow("custom drop")    << Writer::Custom        << script;
        QTest::newRow("vehicle attach") << Writer::VehicleAttach << script;
        QTest::newRow("settings save")  << Writer::Settings      << QByteArray("diravail=yes\r\nD:\\Old\r\n");
        // clang-format on
    }

    void oldFileStays()
    {
#ifndef Q_OS_LINUX
        QSKIP("Needs RLIMIT_FSIZE to make writes fail.");
#else
        QFETCH(Writer, writer);
        QFETCH(QByteArray, old);

        GameDirectory game;
        const QString file = writer == Writer::Settings
                                 ? QDir(game.path()).filePath(QStringLiteral("cnc_tarvex.cfg"))
                                 : game.scriptPath();
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(old) == old.size());
        }

        QString error;
        QString path;
        {
            // A little more than the old file: the first bytes of the new one are written, the rest
            // fails, as on a disk that fills up during the write.
            const FileSizeLimit limit(rlim_t(old.size() + 16));
            QVERIFY(limit.active());
            error = runWriter(writer, game.path(), &path);
        }
        QCOMPARE(path, file);
        QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("too large"), Qt::CaseInsensitive),
                 qPrintable(error));
        if (writer != Writer::Settings)
            QVERIFY2(error.endsWith(QStringLiteral("; nothing was written.")), qPrintable(error));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), old);
        // No temporary file is left beside it.
        QCOMPARE(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(file).fileName()});
#endif
    }

    // The new file takes the old one's place by a rename, which can fail too: only a commit that
    // succeeds counts as written, and the temporary file goes.
    void commitFails_data()
    {
        QTest::addColumn<Writer>("writer");

        // clang-format off
        QTest::newRow("replace")        << Writer::Replace;
        QTest::newRow("custom drop")    << Writer::Custom;
        QTest::newRow("vehicle attach") << Writer::VehicleAttach;
        QTest::newRow("settings save")  << Writer::Settings;
        // clang-format on
    }

    void commitFails()
    {
        QFETCH(Writer, writer);

        GameDirectory game;
        setBeforeCommitHook([](const QString &path) { replaceByFolder(path); });
        QString path;
        const QString error = runWriter(writer, game.path(), &path);
        setBeforeCommitHook({});

        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(QFileInfo(path).isDir());
        // No temporary file is left, nor a lock.
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Another program that writes to the script while an append copies it: the append sees it
    // before its commit and starts over once from the script as it then is; when the script
    // changes again, it gives up, naming the file. The other program's lines stay either way.
    void otherWriter_data()
    {
        QTest::addColumn<OtherWriter>("other");
        QTest::addColumn<bool>("written");
        // The script was last written long before the drop, not just before it.
        QTest::addColumn<bool>("longAgo");

        // clang-format off
        QTest::newRow("appends once")             << OtherWriter::AppendsOnce    << true  << false;
        QTest::newRow("appends at every try")     << OtherWriter::AppendsAlways  << false << false;
        QTest::newRow("same size, other content") << OtherWriter::SameSizeAlways << false << false;
        QTest::newRow("appends once, old script") << OtherWriter::AppendsOnce    << true  << true;
        QTest::newRow("same size, old script")    << OtherWriter::SameSizeAlways << false << true;
        // clang-format on
    }

    void otherWriter()
    {
        QFETCH(OtherWriter, other);
        QFETCH(bool, written);

        GameDirectory game;
        const QByteArray old = "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
                               "-180    Attach_To_Bone,     3, -1, \"cargo\"\r\n";
        const QByteArray line = "-250 Create_Object, 9, \"other\"\r\n";
        QFETCH(bool, longAgo);
        game.setScript(old);
        if (longAgo)
            writtenLongAgo(game.scriptPath());
        int tries = 0;
        setBeforeCommitHook([&](const QString &path) {
            ++tries;
            if (other == OtherWriter::SameSizeAlways) {
                QFile file(path);
                if (file.open(QIODevice::ReadWrite) && file.seek(5))
                    file.write(QByteArray(1, char('A' + tries)));
            } else if (other == OtherWriter::AppendsAlways || tries == 1) {
                append(path, line);
            }
        });
        QString path;
        const QString error = runWriter(Writer::Append, game.path(), &path);
        setBeforeCommitHook({});

        QCOMPARE(tries, 2);
        QByteArray expectedOld = old;
        if (other == OtherWriter::SameSizeAlways)
            expectedOld[5] = 'C';
        else
            expectedOld += other == OtherWriter::AppendsAlways ? line + line : line;
        const QByteArray after = readAll(path);
        if (written) {
            QCOMPARE(error, QString());
            // Continued after the other program's line.
            QCOMPARE(after.left(expectedOld.size()), expectedOld);
            QVERIFY2(after.mid(expectedOld.size()).startsWith("-256 "), after.constData());
        } else {
            QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("another program changed it")),
                     qPrintable(error));
            QCOMPARE(after, expectedOld);
        }
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()});
    }

    // A short script is copied from the bytes read for its last line, before the guard of the
    // copy looks at the file: a write in between, however long before the commit, counts as a
    // change.
    void copiedAsRead()
    {
        GameDirectory game;
        const QByteArray read = "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n";
        QByteArray written = read; // by another program after the reading, in place
        written[5] = 'X';
        game.setScript(written);
        writtenLongAgo(game.scriptPath());
        QFile old(game.scriptPath());
        QCOMPARE(openRegularFile(old, MaxScriptBytes), QString());
        bool changed = false;
        const QString error = writeScript(game.scriptPath(), old, read.size(),
                                          "-2 Destroy_Object, 1\r\n", {}, &changed, {}, read);
        QVERIFY(changed);
        QVERIFY2(error.contains(QStringLiteral("another program changed it")), qPrintable(error));
        QCOMPARE(readAll(game.scriptPath()), written);
    }

    // The lock beside the script: a drop waits for another one's, and takes over a lock whose
    // program is gone.
    void lock()
    {
        GameDirectory game;
        const QString lockPath = game.scriptPath() + QStringLiteral(".lock");
        {
            QLockFile held(lockPath);
            QVERIFY(held.tryLock());
            const ScriptLock waiting(game.scriptPath(), 100);
            QVERIFY2(waiting.errorString().contains(QDir::toNativeSeparators(game.scriptPath())),
                     qPrintable(waiting.errorString()));
            QVERIFY2(
                waiting.errorString().contains(QStringLiteral("another drop is still writing")),
                qPrintable(waiting.errorString()));
        }
        // A drop's own lock, held, is waited for, and gone once that drop ends.
        {
            auto first = std::make_unique<ScriptLock>(game.scriptPath());
            QVERIFY2(first->ok(), qPrintable(first->errorString()));
            const ScriptLock second(game.scriptPath(), 100);
            QVERIFY2(second.errorString().contains(QStringLiteral("another drop is still writing")),
                     qPrintable(second.errorString()));
            first.reset();
            QVERIFY(!QFileInfo::exists(lockPath));
            const ScriptLock third(game.scriptPath(), 100);
            QVERIFY2(third.ok(), qPrintable(third.errorString()));
        }
        // A lock left by a program that has ended: one of this process's own, its process id
        // then made that of a program that is gone.
        const QByteArray content = deadProcessLock(lockPath);
        QVERIFY(!content.isEmpty());
        {
            QFile stale(lockPath);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write(content);
        }
        QString path;
        QCOMPARE(runWriter(Writer::Replace, game.path(), &path), QString());
        QVERIFY(!QFile::exists(lockPath));
    }

    // A lock file that no running drop holds: the drop takes it over at once when it can, or says
    // at once what is wrong with it and how to mend it; it never waits for the drop's full time,
    // nor blames another drop.
    void lockLeftBehind_data()
    {
        QTest::addColumn<LeftBehind>("left");
        QTest::addColumn<QStringList>("said"); // in the message; empty: taken over

        const QStringList taken;
        // clang-format off
        QTest::newRow("empty")                << LeftBehind::Empty        << taken;
        QTest::newRow("garbage")              << LeftBehind::Garbage      << taken;
        QTest::newRow("dead process's lock")  << LeftBehind::DeadProcess  << taken;
        QTest::newRow("process id reused")    << LeftBehind::ReusedId     << taken;
        QTest::newRow("folder")               << LeftBehind::Folder       << QStringList{"is a folder"};
        QTest::newRow("FIFO")                 << LeftBehind::Fifo         << QStringList{"is a FIFO (named pipe)"};
        QTest::newRow("dangling link")        << LeftBehind::DanglingLink << QStringList{"is a symbolic link"};
        QTest::newRow("unreadable")           << LeftBehind::Unreadable   << QStringList{"cannot be read (Permission denied)"};
        QTest::newRow("another host's lock")  << LeftBehind::OtherHost    << QStringList{"process 4242", "\"tarvex\"", "\"far-away-host\""};
        // clang-format on
    }

    void lockLeftBehind()
    {
        QFETCH(LeftBehind, left);
        QFETCH(QStringList, said);
#ifndef Q_OS_UNIX
        if (left == LeftBehind::Fifo || left == LeftBehind::DanglingLink ||
            left == LeftBehind::Unreadable)
            QSKIP("Needs FIFOs, symbolic links and file permissions of Unix.");
#endif
        if (left == LeftBehind::Unreadable)
            TARVEX_RUN_WHERE_PERMISSIONS_APPLY();

        GameDirectory game;
        const QString lockPath = game.scriptPath() + QStringLiteral(".lock");
        const auto make = [&lockPath](const QByteArray &bytes) {
            QFile file(lockPath);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        switch (left) {
        case LeftBehind::Empty:
            QVERIFY(make({}));
            break;
        case LeftBehind::Garbage:
            QVERIFY(make(QByteArray("\x8f\x01zq\xff\n\n\x00\x13", 9)));
            break;
        case LeftBehind::Folder:
            QVERIFY(QDir().mkpath(lockPath + QStringLiteral("/inside")));
            break;
        case LeftBehind::Fifo:
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
#endif
            break;
        case LeftBehind::DanglingLink:
            QVERIFY(QFile::link(game.path() + QStringLiteral("/nowhere"), lockPath));
            break;
        case LeftBehind::Unreadable:
            QVERIFY(make({}));
            QVERIFY(QFile::setPermissions(lockPath, {}));
            break;
        case LeftBehind::OtherHost:
            QVERIFY(make("4242\ntarvex\nfar-away-host\nfar-away-machine\nfar-away-boot\n"));
            break;
        case LeftBehind::DeadProcess: {
            const QByteArray content = deadProcessLock(lockPath);
            QVERIFY(!content.isEmpty());
            QVERIFY(make(content));
            break;
        }
        case LeftBehind::ReusedId: {
            const QByteArray content = ownLock(lockPath);
            QVERIFY(!content.isEmpty());
            QVERIFY(make(content));
            break;
        }
        }

        QElapsedTimer clock;
        clock.start();
        QString path;
        const QString error = runWriter(Writer::Replace, game.path(), &path);
        // Far below the wait for a drop that runs, with room for a busy machine.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(!error.contains(QStringLiteral("another drop")), qPrintable(error));
        if (said.isEmpty()) {
            QCOMPARE(error, QString());
            QVERIFY(game.hasScript());
            QVERIFY(!QFileInfo::exists(lockPath));
        } else {
            QVERIFY2(error.contains(QDir::toNativeSeparators(lockPath)), qPrintable(error));
            for (const QString &words : said)
                QVERIFY2(error.contains(words), qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("delete the lock file")), qPrintable(error));
            QVERIFY(!game.hasScript());
            // What could not be judged is left where it is.
            QVERIFY(QFileInfo(lockPath).exists() || QFileInfo(lockPath).isSymLink());
        }
#ifdef Q_OS_UNIX
        QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
#endif
    }

    // A game directory that names no script is refused by every drop, before anything is written.
    void refusedGameDirectory_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("directory"); // {game}: a game directory that exists
        QTest::addColumn<QString>("message");

        const QString empty = QStringLiteral("No game directory is given");
        const QString nul = QStringLiteral("a control character (U+0000)");
        // clang-format off
        QTest::newRow("empty, replace")        << Writer::Replace       << ""                             << empty;
        QTest::newRow("empty, append")         << Writer::Append        << ""                             << empty;
        QTest::newRow("empty, custom drop")    << Writer::Custom        << ""                             << empty;
        QTest::newRow("empty, vehicle attach") << Writer::VehicleAttach << ""                             << empty;
        QTest::newRow("NUL, replace")          << Writer::Replace       << QString("{game}") + QChar(0)   << nul;
        QTest::newRow("NUL, append")           << Writer::Append        << QString("{game}") + QChar(0)   << nul;
        QTest::newRow("escape, custom drop")   << Writer::Custom        << QStringLiteral("{game}\x1b")  << "a control character (U+001B)";
        QTest::newRow("tab, vehicle attach")   << Writer::VehicleAttach << QStringLiteral("{game}\t")    << "a control character (U+0009)";
        // clang-format on
    }

    void refusedGameDirectory()
    {
        QFETCH(Writer, writer);
        QFETCH(QString, directory);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript("-1 old\r\n-200 last\r\n");
        QString path;
        const QString error =
            runWriter(writer, directory.replace(QStringLiteral("{game}"), game.path()), &path);
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("nothing was written")), qPrintable(error));
        QCOMPARE(game.script(), QByteArray("-1 old\r\n-200 last\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestFailingWrite)
#include "tst_failing_write.moc"
