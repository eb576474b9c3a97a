#include "game_search.h"

#include "drop/game_directory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tarvex::settings {

namespace {

const QString GameKey = QStringLiteral("Software\\Westwood\\Renegade");
const QString GameKey32 = QStringLiteral("Software\\Wow6432Node\\Westwood\\Renegade");
const QString ValueName = QStringLiteral("InstallPath");
const QString UsualFolder = QStringLiteral("drive_c/Westwood/Renegade");

// The registry file is read up to this size: a prefix's system.reg is a few megabytes.
constexpr qint64 MaxRegistryBytes = 256 << 20;
// The registry file is read this many bytes at a time.
constexpr qint64 RegistryChunk = 1 << 20;

bool holdsData(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("data"))).isDir();
}

// A folder a drop can write under: one whose name holds a control character is refused there,
// so it is not offered either.
bool usable(const QString &folder)
{
    return !drop::controlCharacter(folder) && holdsData(folder);
}

// A Windows path with its "." and ".." resolved as Windows resolves them, by the names alone:
// ".." stops at the root, a drive's (C:\) or a share's (\\server\share\), as on Windows.
// C:\..\..\Games\.\Renegade is C:\Games\Renegade.
QString resolveDots(const QString &windowsPath)
{
    const QString path = QString(windowsPath).replace(u'/', u'\\');
    QStringList names = path.split(u'\\', Qt::SkipEmptyParts);
    QString root;
    qsizetype rootNames = 0;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter()) {
        root = path.left(2) + u'\\';
        names = path.mid(2).split(u'\\', Qt::SkipEmptyParts);
    } else if (path.startsWith(QStringLiteral("\\\\"))) {
        root = QStringLiteral("\\\\");
        rootNames = std::min<qsizetype>(2, names.size());
    } else if (path.startsWith(u'\\')) {
        root = QStringLiteral("\\");
    }
    QStringList resolved = names.mid(0, rootNames);
    for (const QString &name : names.mid(rootNames)) {
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            if (resolved.size() > rootNames)
                resolved.removeLast();
            continue;
        }
        resolved << name;
    }
    return root + resolved.join(u'\\');
}

// The folder of the program that InstallPath names; a path that names a folder already (ends in
// a backslash) is that folder.
QString programFolder(const QString &installPath)
{
    QString path = installPath.trimmed();
    if (path.endsWith(u'\\') || path.endsWith(u'/'))
        return path.chopped(1);
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return slash < 0 ? QString() : path.left(slash);
}

// A quoted string of a registry file, from just after its opening quote: its text with Wine's
// escapes undone, or nothing when it does not end on the line.
std::optional<QString> unquote(QStringView text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return result;
        if (c != u'\\' || i + 1 >= text.size()) {
            result += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case u'n':
            result += u'\n';
            break;
        case u'r':
            result += u'\r';
            break;
        case u't':
            result += u'\t';
            break;
        case u'0':
            result += QChar(0);
            break;
        case u'x': {
            // Up to four hexadecimal digits: a UTF-16 code unit.
            qsizetype end = i + 1;
            while (end < text.size() && end < i + 5 && isxdigit(text[end].unicode()))
                ++end;
            bool ok = false;
            const ushort unit = text.sliced(i + 1, end - i - 1).toUShort(&ok, 16);
            if (ok)
                result += QChar(unit);
            i = end - 1;
            break;
        }
        default:
            result += next; // \\ and \" among them
        }
    }
    return std::nullopt;
}

// The key a section line names: "[Software\\Westwood\\Renegade] 1700000000" names
// Software\Westwood\Renegade.
std::optional<QString> sectionKey(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = line.lastIndexOf(u']');
    if (end < 0)
        return std::nullopt;
    return line.sliced(1, end - 1).toString().replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

// The string that a value line gives the value name, when it is the line of that name.
std::optional<QString> stringValue(QStringView line, const QString &name)
{
    if (!line.startsWith(u'"'))
        return std::nullopt;
    const std::optional<QString> lineName = unquote(line.sliced(1));
    if (!lineName || lineName->compare(name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The name's quotes and escapes take as many characters again as the name at least; find
    // the equals sign after the closing quote.
    qsizetype at = 1;
    for (; at < line.size() && line[at] != u'"'; ++at) {
        if (line[at] == u'\\')
            ++at;
    }
    QStringView rest = line.sliced(std::min(at + 1, line.size())).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    rest = rest.sliced(1).trimmed();
    // A string that holds environment variables is written str(2):"...".
    if (rest.startsWith(u"str(2):"))
        rest = rest.sliced(7);
    if (!rest.startsWith(u'"'))
        return std::nullopt;
    return unquote(rest.sliced(1));
}

} // namespace

bool holdsGame(const QString &folder)
{
    return !folder.isEmpty() && holdsData(folder);
}

std::optional<QString> wineInstallPath(const QByteArray &systemReg)
{
    QBuffer buffer;
    buffer.setData(systemReg);
    buffer.open(QIODevice::ReadOnly);
    return wineInstallPath(buffer);
}

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Where "renegade", in any case, stands within data[from, to); -1 when it does not. The name of
// each of the game's keys ends in it, and no other character folds to one of its letters, so a
// line without it is no line of the game's keys.
qsizetype findGameName(const char *data, qsizetype from, qsizetype to)
{
    static constexpr char Name[] = "renegade";
    constexpr qsizetype Length = sizeof Name - 1;
    // How far the name moves on when its last byte stands on a byte (Horspool's table).
    static const std::array<quint8, 256> skips = [] {
        std::array<quint8, 256> table;
        table.fill(quint8(Length));
        for (qsizetype i = 0; i + 1 < Length; ++i) {
            table[uchar(Name[i])] = quint8(Length - 1 - i);
            table[uchar(Name[i] - 'a' + 'A')] = quint8(Length - 1 - i);
        }
        return table;
    }();
    qsizetype at = from;
#ifdef __SSE2__
    // Sixteen places at a time: only where the name's first and last letters stand, in either
    // case, is the whole name compared. A registry file holds that pair seldom.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i first = _mm_set1_epi8(Name[0]);
    const __m128i last = _mm_set1_epi8(Name[Length - 1]);
    for (; at + 16 + Length - 1 <= to; at += 16) {
        const auto letters = [&](qsizetype offset) {
            return _mm_or_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at + offset)), caseBit);
        };
        unsigned candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(letters(0), first), _mm_cmpeq_epi8(letters(Length - 1), last))));
        while (candidates != 0) {
            const qsizetype place = at + std::countr_zero(candidates);
            qsizetype i = Length - 1;
            while (i >= 0 && asciiLower(data[place + i]) == Name[i])
                --i;
            if (i < 0)
                return place;
            candidates &= candidates - 1;
        }
    }
#endif
    for (; at + Length <= to; at += skips[uchar(data[at + Length - 1])]) {
        qsizetype i = Length - 1;
        while (i >= 0 && asciiLower(data[at + i]) == Name[i])
            --i;
        if (i < 0)
            return at;
    }
    return -1;
}

// The position after the last line feed within data[from, to), or from when there is none.
qsizetype afterLastLineFeed(const char *data, qsizetype from, qsizetype to)
{
    for (qsizetype i = to; i > from; --i) {
        if (data[i - 1] == '\n')
            return i;
    }
    return from;
}

// The lines of a registry file that matter: in the game's keys every line, elsewhere only the
// lines that may name one of its keys. The others are passed over without being decoded.
class RegistryScan
{
public:
    // Reads the whole lines of the bytes; false once the key itself has given the value.
    bool scan(const char *data, qsizetype size)
    {
        qsizetype at = 0;
        while (at < size) {
            if (section < 0 || found[section]) {
                // Nothing changes before a line that names one of the game's keys.
                const qsizetype name = findGameName(data, at, size);
                if (name < 0)
                    return true;
                at = afterLastLineFeed(data, at, name);
            }
            const void *feed = std::memchr(data + at, '\n', size_t(size - at));
            const qsizetype end = feed ? static_cast<const char *>(feed) - data : size;
            readLine(QString::fromUtf8(data + at, end - at));
            if (found[0])
                return false;
            at = end + 1;
        }
        return true;
    }

    std::optional<QString> value() const { return found[0] ? found[0] : found[1]; }

private:
    void readLine(const QString &text)
    {
        const QStringView line = QStringView(text).trimmed();
        if (const std::optional<QString> key = sectionKey(line)) {
            section = key->compare(GameKey, Qt::CaseInsensitive) == 0     ? 0
                      : key->compare(GameKey32, Qt::CaseInsensitive) == 0 ? 1
                                                                          : -1;
            return;
        }
        if (section < 0 || found[section])
            return;
        if (std::optional<QString> value = stringValue(line, ValueName); value && !value->isEmpty())
            found[section] = value;
    }

    std::optional<QString> found[2]; // the key itself, then the 32-bit view
    int section = -1;
};

} // namespace

std::optional<QString> wineInstallPath(QIODevice &systemReg)
{
    RegistryScan scan;
    QByteArray bytes;
    qsizetype kept = 0; // the start of a line not ended yet, moved to the front
    for (;;) {
        bytes.resize(kept + RegistryChunk);
        const qint64 got = systemReg.read(bytes.data() + kept, RegistryChunk);
        if (got <= 0) {
            // The last line, without a line feed after it.
            scan.scan(bytes.constData(), kept);
            return scan.value();
        }
        const qsizetype size = kept + got;
        const char *data = bytes.constData();
        const qsizetype whole = afterLastLineFeed(data, 0, size);
        if (!scan.scan(data, whole))
            return scan.value();
        kept = size - whole;
        std::memmove(bytes.data(), data + whole, size_t(kept));
    }
}

std::optional<QString> winePathToLocal(const QString &prefix, const QString &windowsPath)
{
    // Resolved once, by the names: the folder found is the folder offered.
    const QString path = resolveDots(windowsPath);
    if (path.size() < 2 || path[1] != u':' || !path[0].isLetter())
        return std::nullopt;
    const QString drive =
        QDir(prefix).filePath(QStringLiteral("dosdevices/") + path.left(2).toLower());
    if (!QFileInfo(drive).isDir())
        return std::nullopt;
    QString local = drive;
    for (const QString &name : path.mid(2).split(u'\\', Qt::SkipEmptyParts)) {
        QString next = QDir(local).filePath(name);
        if (!QFileInfo::exists(next)) {
            // Windows names are matched without regard to case.
            const QStringList entries =
                QDir(local).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                    next = QDir(local).filePath(entry);
                    break;
                }
            }
        }
        local = next;
    }
    return local;
}

std::optional<QString> findGameInWinePrefix(const QString &prefix)
{
    QFile registry(QDir(prefix).filePath(QStringLiteral("system.reg")));
    if (QFileInfo(registry.fileName()).isFile() && registry.size() <= MaxRegistryBytes &&
        registry.open(QIODevice::ReadOnly)) {
        if (const std::optional<QString> installPath = wineInstallPath(registry)) {
            if (const std::optional<QString> folder =
                    winePathToLocal(prefix, programFolder(*installPath));
                folder && usable(QDir::cleanPath(*folder)))
                return QDir::cleanPath(*folder);
        }
    }
    const QString usual = QDir::cleanPath(QDir(prefix).filePath(UsualFolder));
    if (usable(usual))
        return usual;
    return std::nullopt;
}

std::optional<QString> findGameDirectory()
{
#ifdef Q_OS_WIN
    for (const QSettings::Format format :
         {QSettings::Registry32Format, QSettings::Registry64Format}) {
        // Read through the key above it: QSettings creates the key it is given when it may write
        // there (as administrator), and looking for the game must not leave a key of the game.
        const QSettings software(QStringLiteral("HKEY_LOCAL_MACHINE\\Software"), format);
        const QString installPath =
            software.value(QStringLiteral("Westwood/Renegade/") + ValueName).toString();
        const QString folder = programFolder(installPath);
        // Resolved once, as Windows does, and offered as checked.
        const QString resolved = folder.isEmpty() ? QString() : resolveDots(folder);
        if (!resolved.isEmpty() && usable(resolved))
            return resolved;
    }
    return std::nullopt;
#else
    QStringList prefixes;
    if (const QString prefix = qEnvironmentVariable("WINEPREFIX"); !prefix.isEmpty())
        prefixes << prefix;
    prefixes << QDir::home().filePath(QStringLiteral(".wine"));
    for (const QString &prefix : prefixes) {
        if (const std::optional<QString> found = findGameInWinePrefix(prefix))
            return found;
    }
    return std::nullopt;
#endif
}

} // namespace tarvex::settings
