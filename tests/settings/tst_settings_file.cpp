/*
 * Checks how the settings are parsed, loaded and saved, against real files on disk. Two places can
 * hold the file, the program folder and the user's configuration folder, and much of the code pins
 * which of the two is read, written or left alone. Before a row runs, a fresh temporary folder is
 * made and the user's file is removed; the row then puts files in place, changes the folder's
 * permissions or deletes it, and calls the settings functions. Results are compared as raw bytes
 * as well as decoded text, so a reader and a writer that share a mistake still fail.
 */
#include "settings/settings_file.h"
#include "support/without_root_bypass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tarvex::settings;

namespace tarvex::test {

// How the program folder looks before the test.
enum class Folder
{
    // A load or save is expected to use the program folder here, even when the user's own file
    // exists.
    Writable,
    ReadOnly, // no write permission
    Missing,  // the folder does not exist, so nothing can be created in it either
};

// Where the test expects the settings file.
enum class Location
{
    ProgramFolder,
    ConfigFolder
};

namespace {

// Both places use this same name, so only the folder tells the two files apart.
const QString FileName = QStringLiteral("cnc_tarvex.cfg");

// The bytes a settings file holds for a directory text: UTF-8 on every system.
QByteArray fileBytes(const QString &directory)
{
    // The line breaks are CR LF on every system too, so a file can be carried between systems and
    // compared byte for byte.
    return "diravail=yes\r\n" + directory.toUtf8() + "\r\n";
}

// A file that cannot be opened reads as empty bytes, just like an empty one. Where that difference
// matters, the callers check separately that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces what the file held and counts a short write as a failure. It does not create folders,
// so the caller has to make the configuration folder first. Without the Text flag no line break is
// translated, so the bytes on disk are the ones given.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Where the settings file goes when the program folder cannot hold it: the user's application data
// folder on Windows, the configuration folder elsewhere.
QString configPath()
{
#ifdef Q_OS_WIN
    const auto location = QStandardPaths::AppDataLocation;
#else
    const auto location = QStandardPaths::AppConfigLocation;
#endif
    // The answer depends on the test mode that initTestCase() switches on; asked before that, it
    // would name the real user's file.
    return QDir(QStandardPaths::writableLocation(location)).filePath(FileName);
}

// A read-only program folder: where root ignores the permission bits, its rows run without that.
bool makeReadOnly(const QString &folder)
{
    // Only the write bits are dropped. A folder needs its execute bits for the files inside to be
    // reached, and the rows that keep a settings file in a read-only folder must still be able to
    // read it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Asks for the effect instead of trusting the call: where the permissions do not stop this
    // user from writing, the result is false and the caller skips the row.
    return !QFileInfo(folder).isWritable();
}

// Undoes makeReadOnly(), so that the files in the folder can be deleted again.
void makeWritable(const QString &folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

} // namespace tarvex::test

// The data tables keep their cells as QVariant, which needs these types registered. The macro has
// to stand in the global namespace and ahead of the first column that uses the type, which is why
// the test namespace closes here and opens again below.
Q_DECLARE_METATYPE(tarvex::test::Folder)
Q_DECLARE_METATYPE(tarvex::test::Location)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace QTest {
// Lets a failed QCOMPARE tell "nothing" from an empty directory. QTest releases the returned text
// with delete[], so the fixed word is copied by qstrdup() and not returned as a literal. The
// specialisation must be seen before the first comparison of such values.
template <> char *toString(const std::optional<QString> &value)
{
    return value ? QTest::toString(*value) : qstrdup("nothing");
}
} // namespace QTest

namespace tarvex::test {

// QTest runs init() and cleanup() around each row of a data table, so no row sees the files or
// permissions of the one before.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Moves the standard locations to folders meant for tests. Without it, init() and cleanup()
    // would delete the settings file of whoever runs the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Leaves an empty, writable program folder and no user's file; a row builds its own case from
    // there.
    void init()
    {
        // A folder's name may hold "%2": the messages name it as it stands.
        m_folder.emplace(QDir::tempPath() + QStringLiteral("/tst_settings_file-%2-XXXXXX"));
        QVERIFY(m_folder->isValid());
        QVERIFY(QDir().mkpath(programFolder()));
        // This file lies outside the temporary folder and would outlast a run that broke off. Left
        // behind, it would be read in the rows that fall back to the user's file.
        QFile::remove(configPath());
    }

    // Runs after a failed or skipped row as well, so it cannot count on the state the row meant to
    // leave.
    void cleanup()
    {
        // A row may have deleted the folder. If it is there it may be read-only, and the temporary
        // folder could not be emptied then.
        if (QFileInfo::exists(programFolder()))
            makeWritable(programFolder());
        m_folder.reset();
        QFile::remove(configPath());
    }

    // The pure reader: what comes back for every shape of content.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("content");
        // No value means the content is not accepted; an empty string means an empty directory was
        // stored. The two are different results.
        QTest::addColumn<std::optional<QString>>("directory");

        const auto dir = [](const char *text) { return std::optional(QString::fromUtf8(text)); };
        const std::optional<QString> none;

        // clang-format off
        QTest::newRow("written by a save")                        << QByteArray("diravail=yes\r\nD:\\Games\\Renegade\\\r\n")            << dir("D:\\Games\\Renegade\\");
        // Only the marker's line is split at commas; the directory is the whole second line.
        QTest::newRow("comma in the directory")                   << QByteArray("diravail=yes\r\nD:\\Games, old\\Renegade\r\n")         << dir("D:\\Games, old\\Renegade");
        QTest::newRow("directory in double quotes is kept whole") << QByteArray("diravail=yes\r\n\"D:\\Renegade\"\r\n")                 << dir("\"D:\\Renegade\"");
        QTest::newRow("leading blanks of the directory are kept") << QByteArray("diravail=yes\r\n  D:\\Renegade\r\n")                   << dir("  D:\\Renegade");
        // The second line is there but empty, so the result is an empty directory. Compare the row
        // that ends after the marker's line: one CR LF fewer, and the result is nothing.
        QTest::newRow("empty directory")                          << QByteArray("diravail=yes\r\n\r\n")                                 << dir("");
        QTest::newRow("no line break after the directory")        << QByteArray("diravail=yes\r\nD:\\Renegade")                         << dir("D:\\Renegade");
        QTest::newRow("line feeds only")                          << QByteArray("diravail=yes\nD:\\Renegade\n")                         << dir("D:\\Renegade");
        // A lone CR ends a line too, so a CR inside a directory would cut it short. That is why a
        // save has to refuse one.
        QTest::newRow("carriage returns only")                    << QByteArray("diravail=yes\rD:\\Renegade\r")                         << dir("D:\\Renegade");
        QTest::newRow("lines after the second are ignored")       << QByteArray("diravail=yes\r\nD:\\Renegade\r\nE:\\Other\r\n")        << dir("D:\\Renegade");
        // The bytes C3 BC are one letter and E6 97 A5 another: valid UTF-8, so the code page plays
        // no part.
        QTest::newRow("non-ASCII path")                           << QByteArray("diravail=yes\r\n/home/j\xc3\xbcrgen/\xe6\x97\xa5\r\n") << dir("/home/j\xc3\xbcrgen/\xe6\x97\xa5");
        // Saved by an older version on Windows, in its code page: not UTF-8, so read in the code
        // page (Windows-1252 here; the system's ANSI code page on Windows, 1252 in the tests' locale).
        QTest::newRow("Windows-1252 bytes")                    << QByteArray("diravail=yes\r\nC:\\Spiele\\\xc4rger \x80\r\n") << dir("C:\\Spiele\\\xc3\x84rger \xe2\x82\xac");
        QTest::newRow("marker is the first of several fields") << QByteArray("diravail=yes,more\r\nD:\\Renegade\r\n")         << dir("D:\\Renegade");
        // Blanks are skipped before the marker but count after it: the row with a trailing blank
        // expects nothing.
        QTest::newRow("blanks before the marker")              << QByteArray("  diravail=yes\r\nD:\\Renegade\r\n")            << dir("D:\\Renegade");
        QTest::newRow("marker in double quotes")               << QByteArray("\"diravail=yes\"\r\nD:\\Renegade\r\n")          << dir("D:\\Renegade");

        QTest::newRow("marker capitalised")                  << QByteArray("Diravail=yes\r\nD:\\Renegade\r\n")     << none;
        QTest::newRow("marker in capitals")                  << QByteArray("DIRAVAIL=YES\r\nD:\\Renegade\r\n")     << none;
        QTest::newRow("marker with more text")               << QByteArray("diravail=yes!\r\nD:\\Renegade\r\n")    << none;
        QTest::newRow("marker with a trailing blank")        << QByteArray("diravail=yes \r\nD:\\Renegade\r\n")    << none;
        QTest::newRow("other marker")                        << QByteArray("diravail=no\r\nD:\\Renegade\r\n")      << none;
        // The open quote carries the first field on past the line break, so the field is longer
        // than the marker and does not match.
        QTest::newRow("quote left open over the line break") << QByteArray("\"diravail=yes\r\nD:\\Renegade\"\r\n") << none;
        // The first line is empty, and the marker is not looked for further down.
        QTest::newRow("marker on the second line")           << QByteArray("\r\ndiravail=yes\r\nD:\\R\r\n")        << none;
        QTest::newRow("empty content")                       << QByteArray()                                       << none;
        QTest::newRow("ends after the marker's line")        << QByteArray("diravail=yes\r\n")                     << none;
        QTest::newRow("marker alone")                        << QByteArray("diravail=yes")                         << none;
        // The length is given because the bytes begin with a NUL, where the constructor would
        // otherwise stop. They are 00 FF FE 0D 0A 80, six in all.
        QTest::newRow("binary bytes")                        << QByteArray("\0\xff\xfe\r\n\x80", 6)                << none;
        // clang-format on
    }

    void parse()
    {
        QFETCH(QByteArray, content);
        QFETCH(std::optional<QString>, directory);

        QCOMPARE(parseSettings(content), directory);
    }

    // The load step on disk: creating the file, where it lives, and when it reports a problem.
    void load_data()
    {
        QTest::addColumn<Folder>("folder");
        // No value means no such file is made; that differs from a file with no bytes.
        QTest::addColumn<std::optional<QByteArray>>("before"); // the program folder's file
        QTest::addColumn<std::optional<QByteArray>>("user");   // the user's own file
        QTest::addColumn<std::optional<QString>>("directory");
        QTest::addColumn<QString>(
            "error"); // a fragment of the message besides the path; empty: none
        QTest::addColumn<Location>("location");
        QTest::addColumn<QByteArray>("after"); // the settings file's bytes after the load

        // What a load writes when it finds no settings file: the marker and the default directory.
        const QByteArray created("diravail=yes\r\nC:\\Westwood\\Renegade\r\n");
        const QByteArray stored("diravail=yes\r\nD:\\Renegade\\\r\n");
        const QByteArray wrongCase("Diravail=yes\r\nD:\\Renegade\\\r\n");
        const QByteArray oneLine("diravail=yes\r\n");
        const QByteArray users("diravail=yes\r\nE:\\Mine\r\n");
        const std::optional<QByteArray> noFile;
        const std::optional<QString> none;

        // clang-format off
        QTest::newRow("first start in an empty folder")        << Folder::Writable << noFile                   << noFile               << std::optional(QStringLiteral("C:\\Westwood\\Renegade")) << QString() << Location::ProgramFolder << created;
        QTest::newRow("stored directory")                      << Folder::Writable << std::optional(stored)    << noFile               << std::optional(QStringLiteral("D:\\Renegade\\"))         << QString() << Location::ProgramFolder << stored;
        // A file without the right marker gives no directory and no error, and the load does not
        // replace it with a new one.
        QTest::newRow("wrong marker is left alone")            << Folder::Writable << std::optional(wrongCase) << noFile               << none                                                    << QString() << Location::ProgramFolder << wrongCase;
        // The parser only answers "nothing" for these bytes; the load also explains why.
        QTest::newRow("file ends after its first line")        << Folder::Writable << std::optional(oneLine)   << noFile               << none                                                    << "ends after its first line" << Location::ProgramFolder << oneLine;
        // While the program folder is writable it wins, even if that means creating a new file and
        // leaving the user's stored directory unused.
        QTest::newRow("portable copy: the user's file unread") << Folder::Writable << noFile                   << std::optional(users) << std::optional(QStringLiteral("C:\\Westwood\\Renegade")) << QString() << Location::ProgramFolder << created;
        // clang-format on
        const QByteArray tooLong =
            "diravail=yes\r\nD:\\" + QByteArray(MaxGameDirectoryLength, 'x') + "\r\n";
        // clang-format off
        QTest::newRow("directory longer than the field holds")       << Folder::Writable << std::optional(tooLong) << noFile               << none                                                    << "32770 characters long" << Location::ProgramFolder << tooLong;
        QTest::newRow("read-only program folder")                    << Folder::ReadOnly << noFile                 << noFile               << std::optional(QStringLiteral("C:\\Westwood\\Renegade")) << QString() << Location::ConfigFolder  << created;
        // With no user's file, the one beside the program is still read where it lies, and no copy
        // is made in the configuration folder. Only a save moves on to the user's file; see
        // saveLocation().
        QTest::newRow("read-only program folder with its own file")  << Folder::ReadOnly << std::optional(stored)  << noFile               << std::optional(QStringLiteral("D:\\Renegade\\"))         << QString() << Location::ProgramFolder << stored;
        QTest::newRow("read-only program folder: user's file first") << Folder::ReadOnly << std::optional(stored)  << std::optional(users) << std::optional(QStringLiteral("E:\\Mine"))               << QString() << Location::ConfigFolder  << users;
        QTest::newRow("missing program folder")                      << Folder::Missing  << noFile                 << noFile               << std::optional(QStringLiteral("C:\\Westwood\\Renegade")) << QString() << Location::ConfigFolder  << created;
        QTest::newRow("missing program folder with the user's file") << Folder::Missing  << noFile                 << std::optional(users) << std::optional(QStringLiteral("E:\\Mine"))               << QString() << Location::ConfigFolder  << users;
        // clang-format on
        const QByteArray nul = QByteArray("diravail=yes\r\nD:\\Rene") + '\0' + "gade\r\n";
        const QByteArray escape("diravail=yes\r\nD:\\Rene\x1bgade\r\n");
        // The blanks stand after the second line break and so belong to an ignored third line. The
        // two contents therefore differ from the stored file in size alone: 1048577 bytes here,
        // one over the limit, and exactly 1048576 in the next.
        const QByteArray huge = stored + QByteArray(MaxSettingsBytes + 1 - stored.size(), ' ');
        const QByteArray largest = stored + QByteArray(MaxSettingsBytes - stored.size(), ' ');
        // clang-format off
        QTest::newRow("NUL in the directory")            << Folder::Writable << std::optional(nul)     << noFile << none                                            << "a control character (U+0000)" << Location::ProgramFolder << nul;
        QTest::newRow("escape in the directory")         << Folder::Writable << std::optional(escape)  << noFile << none                                            << "a control character (U+001B)" << Location::ProgramFolder << escape;
        // The limit itself is still allowed; one byte more, in the next row, is refused.
        QTest::newRow("settings file of the most bytes") << Folder::Writable << std::optional(largest) << noFile << std::optional(QStringLiteral("D:\\Renegade\\")) << QString()                      << Location::ProgramFolder << largest;
        QTest::newRow("settings file over 1 MiB")        << Folder::Writable << std::optional(huge)    << noFile << none                                            << "it is 1048577 bytes long, more than the 1048576 bytes" << Location::ProgramFolder << huge;
        // clang-format on
    }

    // Sets up the two places, loads once, then checks the result, the file chosen, its bytes, and
    // that the other place was not touched.
    void load()
    {
        QFETCH(Folder, folder);
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(std::optional<QByteArray>, user);
        QFETCH(std::optional<QString>, directory);
        QFETCH(QString, error);
        QFETCH(Location, location);
        QFETCH(QByteArray, after);
        if (folder == Folder::ReadOnly)
            TARVEX_RUN_WHERE_PERMISSIONS_APPLY();

        const QString inProgramFolder = QDir(programFolder()).filePath(FileName);
        // The file has to be written before the folder becomes read-only or is removed; afterwards
        // this write would fail.
        if (before)
            QVERIFY(writeAll(inProgramFolder, *before));
        if (user) {
            // The test location may not have its folder yet, and writeAll() does not make one.
            QVERIFY(QDir().mkpath(QFileInfo(configPath()).absolutePath()));
            QVERIFY(writeAll(configPath(), *user));
        }
        if (folder == Folder::ReadOnly && !makeReadOnly(programFolder()))
            QSKIP("Needs a folder that its permissions make read-only (not so on Windows); the "
                  "missing program folder row covers the fallback.");
        // Takes away the folder and whatever was put in it, so nothing can be read or created
        // there.
        if (folder == Folder::Missing)
            QVERIFY(QDir(programFolder()).removeRecursively());

        const QString expectedPath =
            location == Location::ProgramFolder ? inProgramFolder : configPath();
        const QString otherPath =
            location == Location::ProgramFolder ? configPath() : inProgramFolder;

        const SettingsOutcome settings = loadSettings(programFolder());
        QCOMPARE(settings.gameDirectory, directory);
        QCOMPARE(settings.path, expectedPath);
        // Asked after the load, so a file the load has just created must not change the answer.
        QCOMPARE(settingsPath(programFolder()), expectedPath);
        QCOMPARE(readAll(expectedPath), after);
        // The other file is left as it was, or not made.
        const std::optional<QByteArray> other = location == Location::ProgramFolder ? user : before;
        // The column for the place not chosen says whether a file belongs there: a load must
        // neither create nor delete one.
        QCOMPARE(QFileInfo::exists(otherPath), other.has_value());
        if (other)
            QCOMPARE(readAll(otherPath), *other);
        if (!error.isEmpty()) {
            // The message must name the file in the system's own notation, with backslashes on
            // Windows, whereas the paths here are built with forward slashes.
            QVERIFY2(settings.errorString.contains(QDir::toNativeSeparators(expectedPath)),
                     qPrintable(settings.errorString));
            QVERIFY2(settings.errorString.contains(error), qPrintable(settings.errorString));
        } else {
            QCOMPARE(settings.errorString, QString());
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("directory");

        // clang-format off
        QTest::newRow("default")                     << QStringLiteral("C:\\Westwood\\Renegade");
        QTest::newRow("trailing backslash")          << QStringLiteral("D:\\Games\\Renegade\\");
        QTest::newRow("comma")                       << QStringLiteral("D:\\Games, old\\Renegade\\");
        QTest::newRow("several commas and quotes")   << QStringLiteral("\"D:\\a,b\",c,\"d\\\"");
        QTest::newRow("leading and trailing blanks") << QStringLiteral("  D:\\Renegade  ");
        // The marker counts on the first line only, so the same text on the second is an ordinary
        // directory.
        QTest::newRow("marker as directory")         << QStringLiteral("diravail=yes");
        // A null string is saved and an empty one comes back. QString treats them as equal, and
        // the optional still has to hold a value.
        QTest::newRow("empty")                       << QString();
        // F0 9F 9A 81 is a single character that QString keeps as two surrogates. Such a pair is
        // saved, while failedSaveKeepsOldFile() expects half of one to be refused.
        QTest::newRow("non-ASCII Linux path")        << QString::fromUtf8("/home/j\xc3\xbcrgen/Spiele/Renegade \xe2\x80\x94 \xe6\x97\xa5\xe6" "\x9c\xac/\xf0\x9f\x9a\x81/");
        // Outside any single-byte code page: Windows names folders in Unicode too.
        QTest::newRow("non-ASCII Windows path") << QString::fromUtf8("D:\\Spiele\\\xc5\x81\xc3\xb3" "d\xc5\xba \xd0\x98\xd0\xb3\xd1\x80\xd1\x8b\\Renegade");
        // clang-format on
    }

    void roundTrip()
    {
        QFETCH(QString, directory);

        const SettingsOutcome saving = saveSettings(programFolder(), directory);
        QVERIFY2(saving.ok(), qPrintable(saving.errorString));
        // Looks at the bytes before loading them, since a load alone could not show that the file
        // is UTF-8 with CR LF.
        QCOMPARE(readAll(saving.path), fileBytes(directory));

        const SettingsOutcome loading = loadSettings(programFolder());
        QCOMPARE(loading.gameDirectory, std::optional(directory));
        QCOMPARE(loading.errorString, QString());
    }

    // Where a save writes, and that the next start reads it from there.
    void saveLocation_data()
    {
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<bool>("programFile"); // a settings file beside the program before
        QTest::addColumn<Location>("location");

        // clang-format off
        QTest::newRow("writable program folder")                    << Folder::Writable << true  << Location::ProgramFolder;
        // The file beside the program can be read but not replaced, so the save goes to the user's
        // file, which the next load must prefer.
        QTest::newRow("read-only program folder with its own file") << Folder::ReadOnly << true  << Location::ConfigFolder;
        QTest::newRow("read-only program folder")                   << Folder::ReadOnly << false << Location::ConfigFolder;
        QTest::newRow("missing program folder")                     << Folder::Missing  << false << Location::ConfigFolder;
        // clang-format on
    }

    // A program installed under /usr reads and saves the user's file even for root, who could
    // write beside it (a file there would outlast the package that installed the program).
    void systemProgramFolder_data()
    {
        QTest::addColumn<QString>("folder");

        QTest::newRow("a package's program") << QStringLiteral("/usr/bin");
        QTest::newRow("installed by hand") << QStringLiteral("/usr/local/bin");
    }

    // Only asks for the path and writes nothing under /usr. init() has removed the user's file, so
    // the answer cannot come from finding one there.
    void systemProgramFolder()
    {
#ifndef Q_OS_UNIX
        QSKIP("Needs a system with a /usr tree (Unix).");
#else
        QFETCH(QString, folder);
        if (!QFileInfo(folder).isDir())
            QSKIP("This system has no such folder.");
        QCOMPARE(settingsPath(folder), configPath());
#endif
    }

    void saveLocation()
    {
        QFETCH(Folder, folder);
        QFETCH(bool, programFile);
        QFETCH(Location, location);
        if (folder == Folder::ReadOnly)
            TARVEX_RUN_WHERE_PERMISSIONS_APPLY();

        const QByteArray old("diravail=yes\r\nD:\\Old\\\r\n");
        const QString inProgramFolder = QDir(programFolder()).filePath(FileName);
        if (programFile)
            QVERIFY(writeAll(inProgramFolder, old));
        if (folder == Folder::ReadOnly && !makeReadOnly(programFolder()))
            QSKIP("Needs a folder that its permissions make read-only (not so on Windows).");
        if (folder == Folder::Missing)
            QVERIFY(QDir(programFolder()).removeRecursively());

        const QString expectedPath =
            location == Location::ProgramFolder ? inProgramFolder : configPath();
        const SettingsOutcome saving = saveSettings(programFolder(), QStringLiteral("D:\\New"));
        QVERIFY2(saving.ok(), qPrintable(saving.errorString));
        QCOMPARE(saving.path, expectedPath);
        QCOMPARE(readAll(expectedPath), fileBytes(QStringLiteral("D:\\New")));
        if (programFile && location == Location::ConfigFolder)
            QCOMPARE(readAll(inProgramFolder), old);

        const SettingsOutcome loading = loadSettings(programFolder());
        QCOMPARE(loading.path, expectedPath);
        QCOMPARE(loading.gameDirectory, std::optional(QStringLiteral("D:\\New")));
    }

    // Each of these directories would not come back from the file as it was given, so the save
    // must refuse it.
    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("directory");

        // clang-format off
        QTest::newRow("line feed in the directory")       << QStringLiteral("D:\\New\nE:\\Other");
        // The reader takes a CR as the end of a line, so the directory would come back without it.
        QTest::newRow("carriage return in the directory") << QStringLiteral("D:\\New\r");
        // Half of a surrogate pair has no UTF-8 form; encoding it would put another character in
        // its place.
        QTest::newRow("lone surrogate")                   << (QStringLiteral("D:\\") + QChar(0xd800));
        // A load reports control characters such as this one as an error, so a file saved with it
        // could not be used at the next start.
        QTest::newRow("NUL in the directory")             << (QStringLiteral("D:\\") + QChar(0) + u'x');
        QTest::newRow("escape in the directory")          << QStringLiteral("D:\\\x1b");
        // clang-format on
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(QString, directory);

        const QByteArray old("diravail=yes\r\nD:\\Old\\\r\n");
        const QString file = QDir(programFolder()).filePath(FileName);
        QVERIFY(writeAll(file, old));

        const SettingsOutcome settings = saveSettings(programFolder(), directory);
        QVERIFY(!settings.ok());
        QVERIFY2(settings.errorString.contains(QDir::toNativeSeparators(file)),
                 qPrintable(settings.errorString));
        QCOMPARE(readAll(file), old);
        // Hidden files are listed too, so a temporary file left by the failed save would show up
        // here.
        QCOMPARE(QDir(programFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{FileName});
        QCOMPARE(loadSettings(programFolder()).gameDirectory,
                 std::optional(QStringLiteral("D:\\Old\\")));
    }

    // The button and the menu command share one save; two saves of the same text, and the file the
    // first start creates, hold the same bytes.
    void savesAreByteIdentical()
    {
        // The folder is empty after init(), so this load creates the file that the saves are
        // compared with.
        const SettingsOutcome settings = loadSettings(programFolder());
        QCOMPARE(settings.gameDirectory, std::optional(QStringLiteral("C:\\Westwood\\Renegade")));
        const QByteArray created = readAll(settings.path);

        QVERIFY(saveSettings(programFolder(), QStringLiteral("C:\\Westwood\\Renegade")).ok());
        QCOMPARE(readAll(settings.path), created);
        QVERIFY(saveSettings(programFolder(), QStringLiteral("C:\\Westwood\\Renegade")).ok());
        QCOMPARE(readAll(settings.path), created);
        // The comparisons above would also hold if every write were wrong in the same way; this
        // one fixes the actual bytes.
        QCOMPARE(created, QByteArray("diravail=yes\r\nC:\\Westwood\\Renegade\r\n"));
    }

    // The reader for other callers than the window: it reads what is there and changes nothing.
    void savedGameDirectory_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("content");
        QTest::addColumn<std::optional<QString>>("directory");
        QTest::addColumn<bool>("error");

        const std::optional<QByteArray> noFile;
        const std::optional<QString> none;
        // clang-format off
        QTest::newRow("no settings file")  << noFile                                                   << none                                     << false;
        QTest::newRow("stored directory")  << std::optional(QByteArray("diravail=yes\r\nD:\\R\\\r\n")) << std::optional(QStringLiteral("D:\\R\\")) << false;
        QTest::newRow("wrong marker")      << std::optional(QByteArray("diravail=no\r\nD:\\R\r\n"))    << none                                     << false;
        // The one row with a message: the marker promises a directory that the file does not hold.
        // A wrong marker or a missing file is no error.
        QTest::newRow("ends after marker") << std::optional(QByteArray("diravail=yes\r\n"))            << none                                     << true;
        // clang-format on
    }

    void savedGameDirectory()
    {
        QFETCH(std::optional<QByteArray>, content);
        QFETCH(std::optional<QString>, directory);
        QFETCH(bool, error);

        const QString file = QDir(programFolder()).filePath(FileName);
        if (content)
            QVERIFY(writeAll(file, *content));
        QString message;
        // The full name is needed because this test method has the same name and would hide the
        // function.
        QCOMPARE(tarvex::settings::savedGameDirectory(programFolder(), &message), directory);
        QCOMPARE(message.contains(QDir::toNativeSeparators(file)), error);
        // Unlike loadSettings(), this reader must not create the file when there is none.
        QCOMPARE(QFileInfo::exists(file), content.has_value());
        if (content)
            QCOMPARE(readAll(file), *content);
    }

private:
    // A folder inside the temporary one, so that a row can lock or delete it while the outer
    // folder stays for cleanup(). Valid only between init() and cleanup(), while m_folder holds a
    // value.
    QString programFolder() const
    {
        return m_folder->filePath(QStringLiteral("program"));
    }

    // Optional so that each row can have a new folder: emplace() makes it, and reset() destroys
    // the object, which deletes the folder with its contents.
    std::optional<QTemporaryDir> m_folder;
};

} // namespace tarvex::test

// Runs with a QCoreApplication, so no display is needed. The class is declared in a source file,
// so the moc output has to be included below it.
QTEST_GUILESS_MAIN(tarvex::test::TestSettingsFile)
#include "tst_settings_file.moc"
