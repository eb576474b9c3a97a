#include "settings_file.h"

#include "settings_messages.h"

#include "drop/game_directory.h"
#include "files/atomic_save.h"
#include "files/file_reading.h"
#include "game/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
// Makes QFileInfo look at NTFS access rights; without it a folder under "Program Files" counts
// as writable.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace tarvex::settings {

namespace {

const QString FileName = QStringLiteral("cnc_tarvex.cfg");
const QString MarkerText = QStringLiteral("diravail=yes");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The position where the line starting at `from` ends (a line break or the end of the text).
qsizetype lineEnd(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && !isLineEnd(text[i]))
        ++i;
    return i;
}

// The position after the line break at `at` (CR LF, CR or LF).
qsizetype afterLineBreak(QStringView text, qsizetype at)
{
    if (at < text.size() && text[at] == u'\r') {
        ++at;
        if (at < text.size() && text[at] == u'\n')
            ++at;
    } else if (at < text.size() && text[at] == u'\n') {
        ++at;
    }
    return at;
}

// The first comma-separated field of a line, read the way files of this kind always were: leading
// blanks skipped, the field ends at a comma, and a field that begins with a double quote runs to
// the next one. `lastLine` says whether the text ends with this line; a quote that stays open at
// the line's end would take in the line break, so no field of one line results.
std::optional<QStringView> firstField(QStringView line, bool lastLine)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    line = line.mid(i);
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        if (close < 0)
            return lastLine ? std::optional(line.mid(1)) : std::nullopt;
        return line.mid(1, close - 1);
    }
    const qsizetype comma = line.indexOf(u',');
    return comma < 0 ? line : line.left(comma);
}

// The file is UTF-8 on every system, so that it reads the same wherever it is copied and holds any
// folder name. Bytes that are not UTF-8 come from an older version, which wrote the system's ANSI
// code page on Windows: they are read in that code page (Windows-1252 elsewhere).
QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return game::decodeScriptText(bytes);
    return text;
}

// The bytes of the directory text, or nothing and a reason.
std::optional<QByteArray> encode(const QString &text, QString *reason)
{
    for (const QChar c : text) {
        if (isLineEnd(c)) {
            *reason = messages::settingsLineBreak();
            return std::nullopt;
        }
    }
    if (const auto bad = drop::controlCharacter(text)) {
        *reason = messages::settingsControlCharacterTyped(*bad);
        return std::nullopt;
    }
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        *reason = messages::settingsInvalidCharacter();
        return std::nullopt;
    }
    return bytes;
}

bool isWritableFolder(const QString &folder)
{
#ifdef Q_OS_WIN
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    QNtfsPermissionCheckGuard checkRights;
#else
    ++qt_ntfs_permission_lookup;
    struct Restore
    {
        ~Restore() { --qt_ntfs_permission_lookup; }
    } restore;
#endif
#endif
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

enum class Marker
{
    Missing,
    Present
};

struct Content
{
    Marker marker = Marker::Missing;
    // Empty when the content ends after the marker's line.
    std::optional<QString> directory;
};

Content readContent(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    const qsizetype firstEnd = lineEnd(text, 0);
    const bool lastLine = firstEnd == text.size();
    const auto field = firstField(QStringView(text).left(firstEnd), lastLine);
    if (!field || *field != MarkerText)
        return {};

    const qsizetype secondStart = afterLineBreak(text, firstEnd);
    if (secondStart == text.size())
        return {Marker::Present, std::nullopt};
    const qsizetype secondEnd = lineEnd(text, secondStart);
    return {Marker::Present, text.mid(secondStart, secondEnd - secondStart)};
}

// Reads the settings file at path into the outcome.
void readFile(const QString &path, SettingsOutcome &outcome)
{
    const files::FileBytes file = files::readRegularFile(path, MaxSettingsBytes);
    if (!file.ok()) {
        outcome.errorString = messages::settingsNotRead(path, file.errorString);
        return;
    }
    const Content content = readContent(file.bytes);
    if (content.marker == Marker::Present && !content.directory) {
        outcome.errorString = messages::settingsWithoutDirectory(path);
    } else if (content.directory && content.directory->size() > MaxGameDirectoryLength) {
        outcome.errorString = messages::settingsDirectoryTooLong(path, content.directory->size(),
                                                                 MaxGameDirectoryLength);
        return;
    } else if (const auto bad =
                   content.directory ? drop::controlCharacter(*content.directory) : std::nullopt) {
        outcome.errorString = messages::settingsControlCharacter(path, *bad);
        return;
    }
    outcome.gameDirectory = content.directory;
}

// Writes the two lines to the file at path through the shared atomic save; else the reason.
QString writeFile(const QString &path, const QString &directory)
{
    QString reason;
    const auto directoryBytes = encode(directory, &reason);
    if (!directoryBytes)
        return reason;

    // The per-user configuration folder may not exist yet.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return messages::folderNotCreated(folder);

    const QByteArray bytes = MarkerText.toLatin1() + LineEnd + *directoryBytes + LineEnd;
    // The caller names the file; the reason is the system's own.
    const auto asGiven = [](const QString &systemReason) { return systemReason; };
    return files::saveAtomically(
        path,
        [&](QIODevice &file) {
            return files::writeAll(file, bytes.constData(), bytes.size()) ? QString()
                                                                          : file.errorString();
        },
        asGiven);
}

// A program installed under /usr (a package's /usr/bin, or /usr/local/bin) is the system's: that
// tree is read-only by the rules of the file system's layout and holds only what was installed,
// so the settings go to the user's folder there even for root, who may write in it.
bool isSystemProgramFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path == QLatin1String("/usr") || path.startsWith(QLatin1String("/usr/"));
#else
    Q_UNUSED(folder);
    return false;
#endif
}

// Where a save writes: beside the program when its folder is writable and not the system's, else
// the user's own file, in the application data folder on Windows (%APPDATA%\tarvex) and in the
// configuration folder elsewhere (~/.config/tarvex).
QString savePath(const QString &programFolder)
{
    const QString inProgramFolder = QDir(programFolder).filePath(FileName);
    if (isWritableFolder(programFolder) && !isSystemProgramFolder(programFolder))
        return inProgramFolder;
#ifdef Q_OS_WIN
    const auto userLocation = QStandardPaths::AppDataLocation;
#else
    const auto userLocation = QStandardPaths::AppConfigLocation;
#endif
    const QString userFolder = QStandardPaths::writableLocation(userLocation);
    if (userFolder.isEmpty())
        return inProgramFolder;
    return QDir(userFolder).filePath(FileName);
}

} // namespace

QString settingsPath(const QString &programFolder)
{
    const QString path = savePath(programFolder);
    const QString inProgramFolder = QDir(programFolder).filePath(FileName);
    // The user's own file is read first; until it exists, a file beside the read-only program is.
    // Anything in its place (a folder, a FIFO, a link to nowhere) is the user's file all the same,
    // read and refused by name rather than passed over.
    const QFileInfo user(path);
    if (path != inProgramFolder && !user.exists() && !user.isSymLink() &&
        QFileInfo(inProgramFolder).isFile())
        return inProgramFolder;
    return path;
}

SettingsOutcome loadSettings(const QString &programFolder)
{
    SettingsOutcome outcome;
    outcome.path = settingsPath(programFolder);
    // Only a missing file is made; anything else there (a FIFO, a folder) is read and refused.
    if (!QFileInfo::exists(outcome.path) && !QFileInfo(outcome.path).isSymLink()) {
        if (const QString reason = writeFile(outcome.path, drop::DefaultGameDirectory);
            !reason.isEmpty()) {
            outcome.errorString = messages::settingsNotCreated(outcome.path, reason);
            return outcome;
        }
    }
    readFile(outcome.path, outcome);
    return outcome;
}

SettingsOutcome saveSettings(const QString &programFolder, const QString &gameDirectory)
{
    SettingsOutcome outcome;
    outcome.path = savePath(programFolder);
    if (const QString reason = writeFile(outcome.path, gameDirectory); !reason.isEmpty())
        outcome.errorString = messages::settingsNotSaved(outcome.path, reason);
    else
        outcome.gameDirectory = gameDirectory;
    return outcome;
}

std::optional<QString> savedGameDirectory(const QString &programFolder, QString *errorString)
{
    SettingsOutcome outcome;
    outcome.path = settingsPath(programFolder);
    if (QFileInfo::exists(outcome.path))
        readFile(outcome.path, outcome);
    if (errorString)
        *errorString = outcome.errorString;
    return outcome.gameDirectory;
}

std::optional<QString> parseSettings(const QByteArray &content)
{
    return readContent(content).directory;
}

} // namespace tarvex::settings
