#include "main_window/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringView>

#ifdef Q_OS_WIN
#include "drop/ansi_code_page.h"
#else
#include <QStringEncoder>
#endif

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
// Makes QFileInfo look at NTFS access rights; without it a folder under "Program Files" counts
// as writable.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace tarvex::ui {

namespace {

const QString FileName = QStringLiteral("cnc_tarvex.cfg");
const QString MarkerText = QStringLiteral("diravail=yes");
const QString DefaultDirectory = QStringLiteral("C:\\Westwood\\Renegade");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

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

QString decode(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    return drop::AnsiCodePage::decode(bytes);
#else
    return QString::fromUtf8(bytes);
#endif
}

// The bytes of the directory text, or nothing and a reason.
std::optional<QByteArray> encode(const QString &text, QString *reason)
{
    for (const QChar c : text) {
        if (isLineEnd(c)) {
            *reason = QStringLiteral("the game directory holds a line break, which the file "
                                     "cannot store");
            return std::nullopt;
        }
    }
#ifdef Q_OS_WIN
    QString character;
    if (auto bytes = drop::AnsiCodePage::encode(text, &character))
        return bytes;
    *reason = QStringLiteral("the character \"%1\" of the game directory cannot be stored in %2")
                  .arg(character, drop::AnsiCodePage::name());
    return std::nullopt;
#else
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        *reason = QStringLiteral("the game directory holds an invalid character");
        return std::nullopt;
    }
    return bytes;
#endif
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

} // namespace

SettingsFile::SettingsFile(const QString &programFolder) : m_programFolder(programFolder) {}

QString SettingsFile::path() const
{
    const QString inProgramFolder = QDir(m_programFolder).filePath(FileName);
    if (QFileInfo(inProgramFolder).isFile() || isWritableFolder(m_programFolder))
        return inProgramFolder;
    const QString configFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (configFolder.isEmpty())
        return inProgramFolder;
    return QDir(configFolder).filePath(FileName);
}

std::optional<QString> SettingsFile::load()
{
    m_errorString.clear();
    const QString file = path();
    if (!QFileInfo(file).isFile()) {
        if (!write(DefaultDirectory, QStringLiteral("could not be created")))
            return std::nullopt;
    }

    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        m_errorString = QStringLiteral("The settings file %1 could not be read: %2")
                            .arg(shownPath(file), input.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        m_errorString = QStringLiteral("The settings file %1 could not be read: %2")
                            .arg(shownPath(file), input.errorString());
        return std::nullopt;
    }

    const Content content = read(bytes);
    if (content.marker == Marker::Present && !content.directory) {
        m_errorString = QStringLiteral("The settings file %1 ends after its first line and holds "
                                       "no game directory.")
                            .arg(shownPath(file));
    }
    return content.directory;
}

bool SettingsFile::save(const QString &directory)
{
    m_errorString.clear();
    return write(directory, QStringLiteral("could not be saved"));
}

std::optional<QString> SettingsFile::parse(const QByteArray &content)
{
    return read(content).directory;
}

SettingsFile::Content SettingsFile::read(const QByteArray &bytes)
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

bool SettingsFile::write(const QString &directory, const QString &failureText)
{
    const QString file = path();
    const auto fail = [&](const QString &reason) {
        m_errorString =
            QStringLiteral("The settings file %1 %2: %3").arg(shownPath(file), failureText, reason);
        return false;
    };

    QString reason;
    const auto directoryBytes = encode(directory, &reason);
    if (!directoryBytes)
        return fail(reason);

    // The per-user configuration folder may not exist yet.
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder %1 cannot be created").arg(shownPath(folder)));

    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly))
        return fail(output.errorString());
    const QByteArray bytes = MarkerText.toLatin1() + LineEnd + *directoryBytes + LineEnd;
    if (output.write(bytes) != bytes.size())
        return fail(output.errorString());
    if (!output.commit())
        return fail(output.errorString());
    return true;
}

} // namespace tarvex::ui
