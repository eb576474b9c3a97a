// The script and settings files are read only when they are regular files of a sane size: a FIFO
// would block, a device such as /dev/zero never ends, a huge file would take all memory.
#include "files/atomic_save.h"
#include "files/file_reading.h"
#include "game/script_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

using namespace tarvex::files;
using namespace tarvex::game;

namespace {

enum class Source
{
    Regular,
    Folder,
    Missing,
    Device,
    LinkToDevice,
    Fifo,
};

} // namespace

Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(tarvex::files::Fifo)

class TestFileReading : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QByteArray>("content"); // the file's, or what a writer puts in the FIFO
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<Fifo>("fifo");
        QTest::addColumn<QString>("error"); // a fragment of the reason; empty: read whole

        const QByteArray ten = "0123456789";
        // clang-format off
        QTest::newRow("regular file")        << Source::Regular      << ten         << qint64(20) << Fifo::Refused << "";
        QTest::newRow("empty file")          << Source::Regular      << QByteArray() << qint64(20) << Fifo::Refused << "";
        QTest::newRow("at the limit")        << Source::Regular      << ten         << qint64(10) << Fifo::Refused << "";
        QTest::newRow("over the limit")      << Source::Regular      << ten + "!"   << qint64(10) << Fifo::Refused << "it is 11 bytes long, more than the 10 bytes Tarvex reads";
        QTest::newRow("folder")              << Source::Folder       << QByteArray() << qint64(20) << Fifo::Read    << "it is a folder";
#ifdef Q_OS_WIN
        QTest::newRow("missing")             << Source::Missing      << QByteArray() << qint64(20) << Fifo::Read    << "File not found";
#else
        QTest::newRow("missing")             << Source::Missing      << QByteArray() << qint64(20) << Fifo::Read    << "No such file or directory";
#endif
#ifdef Q_OS_UNIX
        QTest::newRow("device")              << Source::Device       << QByteArray() << qint64(20) << Fifo::Read    << "it is a character device, not a regular file";
        QTest::newRow("link to a device")    << Source::LinkToDevice << QByteArray() << qint64(20) << Fifo::Read    << "it is a character device, not a regular file";
        QTest::newRow("FIFO refused")        << Source::Fifo         << QByteArray() << qint64(20) << Fifo::Refused << "it is a FIFO (named pipe), not a regular file";
        QTest::newRow("FIFO read")           << Source::Fifo         << ten         << qint64(20) << Fifo::Read    << "";
        QTest::newRow("FIFO over the limit") << Source::Fifo         << ten + "!"   << qint64(10) << Fifo::Read    << "it holds more than the 10 bytes Tarvex reads";
#endif
        // clang-format on
    }

    void read()
    {
        QFETCH(Source, source);
        QFETCH(QByteArray, content);
        QFETCH(qint64, limit);
        QFETCH(Fifo, fifo);
        QFETCH(QString, error);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        switch (source) {
        case Source::Regular: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
            break;
        }
        case Source::Folder:
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cnc_c130drop.txt")));
            break;
        case Source::Missing:
            break;
        case Source::Device:
        case Source::LinkToDevice:
        case Source::Fifo:
            break;
        }
#ifdef Q_OS_UNIX
        QString readPath = path;
        if (source == Source::Device)
            readPath = QStringLiteral("/dev/zero");
        if (source == Source::LinkToDevice)
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        if (source == Source::Fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // A writer for the FIFO, once a reader opens it.
        std::thread writer;
        if (source == Source::Fifo && !content.isEmpty()) {
            writer = std::thread([path, content] {
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
                if (fd >= 0) {
                    [[maybe_unused]] const auto written =
                        ::write(fd, content.constData(), size_t(content.size()));
                    ::close(fd);
                }
            });
        }
        // Guarded: a read that blocks is released by opening the FIFO's other end, then fails.
        auto reading =
            std::async(std::launch::async, [&] { return readRegularFile(readPath, limit, fifo); });
        const bool done = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!done) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        const FileBytes read = reading.get();
        if (writer.joinable())
            writer.join();
        QVERIFY2(done, "the read blocked");
#else
        const FileBytes read = readRegularFile(path, limit, fifo);
#endif
        if (error.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(read.errorString));
            QCOMPARE(read.bytes, content);
        } else {
            QVERIFY2(read.errorString.contains(error), qPrintable(read.errorString));
            QCOMPARE(read.bytes, QByteArray());
        }
    }

    // A script is read as far as the game reads it: up to the line that begins with a NUL byte.
    // The lines after it are counted, so that the reading says what the whole file would.
    void scriptAsFarAsTheGameReads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("kept");

        const QByteArray line = "-1 Destroy_Object, 1\r\n";
        const QByteArray nul(1, '\0');
        const QByteArray piece((1 << 20) - 1, 'a'); // a line feed after it ends a megabyte
        // clang-format off
        QTest::newRow("no NUL line")                 << line + line                          << line + line;
        QTest::newRow("a NUL inside a line")         << line + "-2" + nul + "x\n" + line       << line + "-2" + nul + "x\n" + line;
        QTest::newRow("lines after the NUL line")    << line + nul + "x\n" + line + "-3"       << line + nul;
        QTest::newRow("line feed at the end")        << line + nul + "x\n" + line              << line + nul;
        QTest::newRow("the NUL line last")           << line + nul + "x"                     << line + nul;
        QTest::newRow("the NUL line first")          << nul + "\n\n"                          << nul;
        QTest::newRow("NUL after a megabyte's line") << piece + "\n" + nul + "x\n" + line       << piece + "\n" + nul;
        QTest::newRow("NUL on after a megabyte")     << piece + "a" + nul + "\n" + line         << piece + "a" + nul + "\n" + line;
        QTest::newRow("NUL line past a megabyte")    << piece + "a\n" + nul + "\n" + nul + "\n"  << piece + "a\n" + nul;
        // clang-format on
    }

    void scriptAsFarAsTheGameReads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        const ScriptBytes read = readScriptBytes(path, MaxScriptBytes);
        QVERIFY2(read.ok(), qPrintable(read.errorString));
        QCOMPARE(read.bytes, kept);
        const Script whole = readScript(content);
        const Script script = readScript(read.bytes, read.linesAfter);
        QCOMPARE(script.endLine, whole.endLine);
        QCOMPARE(script.unreadLines, whole.unreadLines);
    }

    // A file being read does not stop an undo from removing it, as it would on Windows had the
    // reading kept others from deleting it.
    void readingLeavesTheFileToBeRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("old\r\n"), 5);
        }
        QFile reading(path);
        QCOMPARE(openRegularFile(reading, MaxScriptBytes), QString());
        QFile other(path);
        QVERIFY2(other.remove(), qPrintable(other.errorString()));
        // What was opened is still read whole.
        QCOMPARE(reading.readAll(), QByteArray("old\r\n"));
    }

    // A save does not put its file in the place of one being read whole meanwhile (Windows would
    // refuse it): it waits for the reading to end. A reading of another file does not hold it up.
    void saveWaitsForAWholeReading()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        const QString other = dir.filePath(QStringLiteral("tarvex.ini"));
        const auto save = [](const QString &to) {
            return saveAtomically(
                to,
                [](QIODevice &file) { return file.write("new\r\n") == 5 ? QString() : "short"; },
                [](const QString &reason) { return reason; });
        };
        std::atomic<bool> saved = false;
        // Joined however the test ends, after the reading has ended.
        struct Joined : std::thread
        {
            using std::thread::operator=;
            ~Joined()
            {
                if (joinable())
                    join();
            }
        } saving;
        {
            const ReadingOf reading(path);
            QCOMPARE(save(other), QString());
            saving = std::thread([&] {
                save(path);
                saved = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            QVERIFY(!saved);
            QVERIFY(!QFile::exists(path));
        }
        saving.join();
        QVERIFY(saved);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new\r\n"));
    }

    // A sparse file of a gigabyte whose second line begins with a NUL byte: the holes hold no
    // line feed and are not read, nor kept.
    void sparseScriptNotReadWhole()
    {
#ifndef Q_OS_UNIX
        QSKIP("passing over the holes of a sparse file needs lseek's SEEK_DATA");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cnc_c130drop.txt"));
        const QByteArray start = QByteArray("-1 Create_Object, 1, \"a\"\r\n") + '\0';
        const qint64 middle = qint64(1) << 29;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(start), start.size());
            QVERIFY(file.seek(middle));
            QCOMPARE(file.write("x\n"), 2);
            QVERIFY(file.resize(MaxScriptBytes));
        }
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        if (qint64(status.st_blocks) * 512 > (qint64(64) << 20))
            QSKIP("the file system here keeps no holes in a sparse file");
        const ScriptBytes read = readScriptBytes(path, MaxScriptBytes);
        QVERIFY2(read.ok(), qPrintable(read.errorString));
        QCOMPARE(read.bytes, start);
        // The NUL line up to the line feed in the middle, and the NUL bytes after it.
        QCOMPARE(read.linesAfter, 1);
        QVERIFY2(read.bytesRead < (qint64(8) << 20), qPrintable(QString::number(read.bytesRead)));
#endif
    }
};

QTEST_GUILESS_MAIN(TestFileReading)
#include "tst_file_reading.moc"
