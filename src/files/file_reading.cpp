#include "file_reading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>

namespace tarvex::files {

namespace {

// Bytes read at a time from a FIFO, whose size is not known in advance.
constexpr qint64 ReadChunk = 1 << 16;
// Bytes of a script read at a time: its reading may stop early.
constexpr qint64 ScriptChunk = 1 << 20;

QString moreThanReason(qint64 limit)
{
    return QStringLiteral("it holds more than the %1 bytes Tarvex reads").arg(limit);
}

// The files being read whole, by path, and how many readings of each; the files being replaced.
struct Readings
{
    QMutex mutex;
    QWaitCondition ended; // a reading or a replacement
    QHash<QString, int> count;
    QSet<QString> replacing;
};

Readings &readings()
{
    static Readings all;
    return all;
}

// One name for each file, as far as the path tells: Windows' names ignore letter case.
QString readingKey(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
#ifdef Q_OS_WIN
    return absolute.toCaseFolded();
#else
    return absolute;
#endif
}

// Where the first line that begins with a NUL byte begins within the bytes, whose first byte
// begins a line when the byte before it is a line feed; -1 when none does.
qsizetype lineStartingWithNul(const char *data, qsizetype size, char before)
{
    for (qsizetype at = 0; at < size;) {
        const void *nul = std::memchr(data + at, '\0', size_t(size - at));
        if (!nul)
            return -1;
        const qsizetype found = static_cast<const char *>(nul) - data;
        if ((found == 0 ? before : data[found - 1]) == '\n')
            return found;
        at = found + 1;
    }
    return -1;
}

qsizetype lineFeeds(const char *data, qsizetype size)
{
    return std::count(data, data + size, '\n');
}

#ifdef Q_OS_UNIX
// Where the next bytes that the file holds begin, at or after the position: the stretch before
// it is a hole, which reads as NUL bytes. The end of the file when only a hole follows.
qint64 nextData(QFile &file, qint64 at)
{
#ifdef SEEK_DATA
    // Asked on the file's own offset, which is put back: QFile reads on from it.
    const int fd = file.handle();
    const off_t current = ::lseek(fd, 0, SEEK_CUR);
    if (current < 0)
        return at;
    const off_t data = ::lseek(fd, off_t(at), SEEK_DATA);
    const int error = errno;
    ::lseek(fd, current, SEEK_SET);
    if (data >= 0)
        return qint64(data);
    if (error == ENXIO)
        return file.size();
#endif
    return at;
}
#endif

#ifdef Q_OS_UNIX
// What a file that is not a regular one is, in words.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO (named pipe), not a regular file");
    if (S_ISCHR(mode))
        return QStringLiteral("it is a character device, not a regular file");
    if (S_ISBLK(mode))
        return QStringLiteral("it is a block device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

} // namespace

QString tooLargeReason(qint64 size, qint64 limit)
{
    return QStringLiteral("it is %1 bytes long, more than the %2 bytes Tarvex reads")
        .arg(size)
        .arg(limit);
}

QString specialFileReason(const QString &path, Links links)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    const int result = links == Links::Kept ? ::lstat(name.constData(), &status)
                                            : ::stat(name.constData(), &status);
    if (result != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return {};
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("it is a symbolic link");
    return kindOf(status.st_mode);
#else
    const QFileInfo info(path);
    if (links == Links::Kept && info.isSymLink())
        return QStringLiteral("it is a symbolic link");
    if (!info.exists() || info.isFile() || info.isDir())
        return {};
    return QStringLiteral("it is not a regular file");
#endif
}

QString openRegularFile(QFile &file, qint64 limit, Fifo fifo)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat status = {};
    int fd = -1;
    if (fifo == Fifo::Read && ::stat(name.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) {
        // Read as cat reads it: opening waits for a writer, reading for its bytes.
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return systemReason(errno);
    } else {
        // Opened without blocking and looked at before anything is read: opening a FIFO would
        // wait for a writer. Looking at the open file, not the name, leaves no moment for a swap.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return systemReason(errno);
        if (::fstat(fd, &status) != 0) {
            const int error = errno;
            ::close(fd);
            return systemReason(error);
        }
        const bool readable =
            S_ISREG(status.st_mode) || (S_ISFIFO(status.st_mode) && fifo == Fifo::Read);
        if (!readable) {
            ::close(fd);
            return kindOf(status.st_mode);
        }
        if (S_ISREG(status.st_mode) && status.st_size > limit) {
            ::close(fd);
            return tooLargeReason(status.st_size, limit);
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#else
    Q_UNUSED(fifo);
    const QFileInfo info(file.fileName());
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file");
    if (info.size() > limit)
        return tooLargeReason(info.size(), limit);
    // Opened so that others may remove the file meanwhile: an undo that removes the script is not
    // refused with "Sharing violation" while the Drop Script window reads it.
    QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (name.size() >= MAX_PATH - 12) {
        // A long path is handed to the system whole, as Qt hands it.
        name = name.startsWith(QLatin1String("\\\\")) ? QLatin1String("\\\\?\\UNC\\") + name.mid(2)
                                                      : QLatin1String("\\\\?\\") + name;
    }
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return qt_error_string(int(::GetLastError()));
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return qt_error_string(errno);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::_close(fd);
        return file.errorString();
    }
    return {};
#endif
}

ReadingOf::ReadingOf(const QString &path) : m_key(readingKey(path))
{
    Readings &all = readings();
    QMutexLocker lock(&all.mutex);
    while (all.replacing.contains(m_key))
        all.ended.wait(&all.mutex);
    ++all.count[m_key];
}

ReadingOf::~ReadingOf()
{
    Readings &all = readings();
    const QMutexLocker lock(&all.mutex);
    if (--all.count[m_key] == 0) {
        all.count.remove(m_key);
        all.ended.wakeAll();
    }
}

bool replaceWhenUnread(const QString &path, const std::function<bool()> &replace)
{
    const QString key = readingKey(path);
    Readings &all = readings();
    QMutexLocker lock(&all.mutex);
    while (all.count.contains(key) || all.replacing.contains(key))
        all.ended.wait(&all.mutex);
    all.replacing.insert(key);
    lock.unlock();
    const bool replaced = replace();
    lock.relock();
    all.replacing.remove(key);
    all.ended.wakeAll();
    return replaced;
}

FileBytes readRegularFile(const QString &path, qint64 limit, Fifo fifo)
{
    FileBytes result;
    const ReadingOf reading(path);
    QFile file(path);
    result.errorString = openRegularFile(file, limit, fifo);
    if (!result.ok())
        return result;
    // Read in chunks up to one byte past the limit: a FIFO, or a file that grows meanwhile, says
    // its size only by its end.
    const qint64 size = file.isSequential() ? 0 : file.size();
    result.bytes.reserve(std::min(size, limit) + 1);
    for (;;) {
        const qint64 room = limit + 1 - result.bytes.size();
        if (room <= 0) {
            result.bytes.clear();
            result.errorString =
                QStringLiteral("it holds more than the %1 bytes Tarvex reads").arg(limit);
            return result;
        }
        const qsizetype at = result.bytes.size();
        const qint64 want = std::min(room, std::max(ReadChunk, size - at + 1));
        result.bytes.resize(at + want);
        const qint64 got = file.read(result.bytes.data() + at, want);
        if (got < 0) {
            result.bytes.clear();
            result.errorString = file.errorString();
            return result;
        }
        result.bytes.resize(at + got);
        if (got == 0)
            return result;
    }
}

ScriptBytes readScriptBytes(const QString &path, qint64 limit, Fifo fifo)
{
    ScriptBytes result;
    const ReadingOf reading(path);
    QFile file(path);
    result.errorString = openRegularFile(file, limit, fifo);
    if (!result.ok())
        return result;
    const auto fail = [&result](const QString &reason) {
        result.bytes.clear();
        result.linesAfter = 0;
        result.errorString = reason;
        return result;
    };
    const bool sequential = file.isSequential();
    const qint64 size = sequential ? 0 : file.size();
    // Made to measure once; what is never read is never touched.
    result.bytes.reserve(std::min(size, limit) + 1);
    char before = '\n'; // the byte before the next one read
    qint64 position = 0;
    // The bytes kept, up to the line that ends the reading.
    for (;;) {
        if (position > limit)
            return fail(moreThanReason(limit));
        const qsizetype at = result.bytes.size();
        const qint64 want = std::min(limit + 1 - position, ScriptChunk);
        result.bytes.resize(at + want);
        const qint64 got = file.read(result.bytes.data() + at, want);
        if (got < 0)
            return fail(file.errorString());
        result.bytes.resize(at + got);
        result.bytesRead += got;
        position += got;
        if (got == 0)
            return result;
        const qsizetype end = lineStartingWithNul(result.bytes.constData() + at, got, before);
        before = result.bytes.back();
        if (end < 0)
            continue;
        // The reading ends at that line: the rest is counted, from that NUL byte on.
        const QByteArray rest = result.bytes.sliced(at + end);
        result.bytes.truncate(at + end + 1);
        if (result.bytes.capacity() > 2 * result.bytes.size())
            result.bytes.squeeze();
        qint64 feeds = lineFeeds(rest.constData(), rest.size());
        before = rest.back();
        QByteArray piece(ScriptChunk, Qt::Uninitialized);
        for (;;) {
            if (position > limit)
                return fail(moreThanReason(limit));
#ifdef Q_OS_UNIX
            if (!sequential) {
                const qint64 data = nextData(file, position);
                if (data != position) {
                    // A hole: NUL bytes, no line feed.
                    if (!file.seek(data))
                        return fail(file.errorString());
                    before = '\0';
                    position = data;
                    continue;
                }
            }
#endif
            const qint64 read =
                file.read(piece.data(), std::min(limit + 1 - position, ScriptChunk));
            if (read < 0)
                return fail(file.errorString());
            if (read == 0)
                break;
            result.bytesRead += read;
            position += read;
            feeds += lineFeeds(piece.constData(), read);
            before = piece.at(read - 1);
        }
        // The line that ends the reading runs to the first line feed; after the last one, a line
        // holds at least a byte.
        if (feeds > 0)
            result.linesAfter = int(std::min<qint64>(feeds - 1 + (before != '\n'), INT_MAX));
        return result;
    }
}

} // namespace tarvex::files
