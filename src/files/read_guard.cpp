#include "read_guard.h"

#include "file_digest.h"

#include <QFile>

#include <optional>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <time.h>
#endif

namespace tarvex::files {

namespace {

#ifdef Q_OS_LINUX
// What the system notes of a file at each write: a file whose notes have not changed since they
// were looked at, under the same identity, holds the same bytes, provided its last write lies
// far enough behind (see settled()).
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    timespec changed = {};

    bool operator==(const FileStamp &other) const
    {
        const auto same = [](const timespec &a, const timespec &b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

FileStamp stampOf(const struct stat &status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<FileStamp> stampOfOpenFile(QIODevice &device)
{
    const auto *file = qobject_cast<QFileDevice *>(&device);
    struct stat status = {};
    if (!file || file->handle() < 0 || ::fstat(file->handle(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

std::optional<FileStamp> stampOfPath(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

// Whether every later write to the file is sure to change its modification time. The system
// stamps a write with its coarse clock (one tick of a few milliseconds), or a finer time when the
// file was looked at since its last write: once the clock has passed the file's last stamp by
// more than the stamp's own granularity, a later write cannot stamp it with the same time. A
// file system that keeps no fraction of a microsecond (a whole second, say) is never trusted.
bool settled(const FileStamp &stamp)
{
    if (stamp.modified.tv_nsec % 1000 == 0)
        return false;
    timespec now = {};
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return false;
    constexpr qint64 Margin = 1000 * 1000; // nanoseconds
    const auto nanoseconds = [](const timespec &t) {
        return qint64(t.tv_sec) * 1000 * 1000 * 1000 + t.tv_nsec;
    };
    return nanoseconds(stamp.modified) + Margin < nanoseconds(now);
}
#endif

} // namespace

struct ReadGuard::State
{
#ifdef Q_OS_LINUX
    std::optional<FileStamp> stamp;
#endif
    bool digesting = true;
    qint64 size = 0;
    QuickDigest digest;
};

ReadGuard::ReadGuard(QIODevice &opened, Digest digest) : m_state(std::make_unique<State>())
{
#ifdef Q_OS_LINUX
    m_state->stamp = stampOfOpenFile(opened);
    if (m_state->stamp && !settled(*m_state->stamp))
        m_state->stamp.reset();
    m_state->digesting = !m_state->stamp || digest == Digest::Always;
#else
    Q_UNUSED(opened);
    Q_UNUSED(digest);
#endif
}

ReadGuard::ReadGuard() : m_state(std::make_unique<State>()) {}

ReadGuard::~ReadGuard() = default;

void ReadGuard::add(QByteArrayView chunk)
{
    m_state->size += chunk.size();
    if (m_state->digesting)
        m_state->digest.add(chunk);
}

size_t ReadGuard::quickDigest() const
{
    return m_state->digest.value();
}

bool ReadGuard::unchanged(const QString &path) const
{
#ifdef Q_OS_LINUX
    // A stamp of another size than the bytes read: the file changed while it was read.
    if (m_state->stamp)
        return m_state->stamp->size == m_state->size && stampOfPath(path) == m_state->stamp;
#endif
    return quickDigestOf(path, m_state->size) == m_state->digest.value();
}

} // namespace tarvex::files
