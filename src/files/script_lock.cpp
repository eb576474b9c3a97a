#include "script_lock.h"

#include "atomic_save.h"

#include "file_messages.h"
#include "file_reading.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

#include <algorithm>
#include <optional>

namespace tarvex::files {

namespace {

// What a lock file holds, as QLockFile writes it: the process, the name of its program file, the
// host's name, the machine's and the boot's ids. A Tarvex that takes its lock with QLockFile reads
// it as a lock of a live program. Made once: none of it changes while the program runs.
const QByteArray &lockContent()
{
    static const QByteArray content = [] {
        const QString program = QCoreApplication::instance()
                                    ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                    : QString();
        return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
               '\n' + QSysInfo::bootUniqueId() + '\n';
    }();
    return content;
}

// How often a wait for the lock looks whether it was cancelled, in milliseconds.
constexpr int PollMs = 50;

thread_local const LockWaitControl *currentControl = nullptr;

// The largest lock file read: QLockFile writes five short lines.
constexpr qint64 MaxLockBytes = 4096;

// A lock file that is empty or unreadable as a lock is taken over only once it is this old: a
// drop that has just made its lock writes the lines a moment later.
constexpr qint64 LockWritingMs = 300;

// What a lock says of its maker: the process, the program, the host's name, then the machine's id
// (a fifth line, the boot's id, is not needed: whether a drop runs is asked of the lock itself).
struct LockOwner
{
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray hostId;
};

std::optional<LockOwner> lockOwner(const QByteArray &bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    if (lines.size() < 3)
        return std::nullopt;
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    LockOwner owner;
    bool ok = false;
    owner.pid = lines[0].toLongLong(&ok);
    if (!ok || owner.pid <= 0)
        return std::nullopt;
    owner.program = QString::fromUtf8(lines[1]);
    owner.host = QString::fromUtf8(lines[2]);
    if (lines.size() > 3)
        owner.hostId = lines[3];
    return owner;
}

// Whether the lock was made on this machine, judged as QLockFile judges it: by the machine's id
// when the lock holds one, else by the host's name.
bool madeHere(const LockOwner &owner)
{
    if (!owner.hostId.isEmpty()) {
        const QByteArray ours = QSysInfo::machineUniqueId();
        if (!ours.isEmpty())
            return owner.hostId == ours;
    }
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
}

// What was found where the lock file goes, when it could not be made there.
enum class LockFound
{
    Nothing,   // no lock (any more), or on Windows one for QLockFile to judge
    Held,      // the lock of a drop that runs
    TakenOver, // a lock file left behind, removed
    JustMade,  // empty or unreadable as a lock, made a moment ago: looked at again shortly
    Refused,   // left behind and cannot be taken over: why is said
};

struct LockJudgement
{
    LockFound found = LockFound::Nothing;
    QString problem; // when refused: what the lock file is, in words after "its lock file X "
};

QString ownerWords(const LockOwner &owner)
{
    return QStringLiteral("is held by process %1 of \"%2\" on the host \"%3\", which this "
                          "machine cannot check")
        .arg(owner.pid)
        .arg(owner.program, owner.host);
}

#ifdef Q_OS_UNIX
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Looks at the lock file without following a link and without waiting: a FIFO is never opened,
// and a regular file is opened without blocking and checked to be the one looked at.
LockJudgement judgeLockFile(const QString &lockPath)
{
    const QByteArray name = QFile::encodeName(lockPath);
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0)
        return {}; // gone meanwhile: made again
    if (S_ISDIR(status.st_mode))
        return {LockFound::Refused, QStringLiteral("is a folder")};
    if (!S_ISREG(status.st_mode)) {
        const QString kind = specialFileReason(lockPath, Links::Kept);
        return {LockFound::Refused, kind.mid(kind.indexOf(u' ') + 1)}; // "it is ..."
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        return {LockFound::Refused, QStringLiteral("cannot be read (%1)").arg(systemReason(errno))};
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != status.st_ino ||
        opened.st_dev != status.st_dev)
        return {LockFound::JustMade, {}}; // replaced meanwhile: looked at again
    QByteArray bytes(MaxLockBytes + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            return {LockFound::Refused,
                    QStringLiteral("cannot be read (%1)").arg(systemReason(errno))};
        }
        if (got == 0)
            break;
        size += got;
    }
    bytes.truncate(size);
    const std::optional<LockOwner> owner = lockOwner(bytes);
    // A drop that holds its lock keeps it locked (flock) as long as it runs, on this machine and,
    // through a network file system that passes locks on, on others; QLockFile does the same.
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno == EWOULDBLOCK)
        return {LockFound::Held, {}};
    if (owner && !madeHere(*owner))
        return {LockFound::Refused, ownerWords(*owner)};
    if (owner && !locked) {
        // A file system without flock: the process it names tells whether it still runs.
        if (::kill(pid_t(owner->pid), 0) == 0 || errno != ESRCH)
            return {LockFound::Held, {}};
    }
    if (!owner) {
        const qint64 age =
            QDateTime::currentMSecsSinceEpoch() -
            (qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000);
        if (age >= 0 && age < LockWritingMs)
            return {LockFound::JustMade, {}};
    }
    // Removed only while it is still the file looked at, and held locked meanwhile: another drop
    // that takes it over at the same time finds it gone or made again.
    struct stat now = {};
    if (::lstat(name.constData(), &now) != 0 || now.st_ino != status.st_ino ||
        now.st_dev != status.st_dev)
        return {LockFound::JustMade, {}};
    if (::unlink(name.constData()) != 0) {
        const QString what =
            owner       ? QStringLiteral("the lock of process %1, which has ended").arg(owner->pid)
            : size == 0 ? QStringLiteral("empty")
                        : QStringLiteral("no lock");
        return {LockFound::Refused,
                QStringLiteral("is %1, left by a drop that ended, and cannot be removed (%2)")
                    .arg(what, systemReason(errno))};
    }
    return {LockFound::TakenOver, {}};
}
#else
// Looks at the lock file without following a link. A drop that runs keeps its lock file open,
// which Windows then lets no other program remove.
LockJudgement judgeLockFile(const QString &lockPath)
{
    const QFileInfo info(lockPath);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink())
        return {LockFound::Refused, QStringLiteral("is a symbolic link")};
    if (info.isDir())
        return {LockFound::Refused, QStringLiteral("is a folder")};
    if (!info.isFile())
        return {LockFound::Refused, QStringLiteral("is not a regular file")};
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            return {};
        return {LockFound::Refused, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
    }
    const QByteArray bytes = file.read(MaxLockBytes + 1);
    file.close();
    const std::optional<LockOwner> owner = lockOwner(bytes);
    if (owner && !madeHere(*owner))
        return {LockFound::Refused, ownerWords(*owner)};
    if (!owner) {
        const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
        if (age >= 0 && age < LockWritingMs)
            return {LockFound::JustMade, {}};
    }
    // A lock of this machine that can be removed is held by no drop, whatever process its id
    // names now.
    if (!QFile::remove(lockPath))
        return {}; // held open by a drop that runs
    return {LockFound::TakenOver, {}};
}
#endif

#ifndef Q_OS_UNIX
// The system's reason why a lock file cannot be made at lockPath (a missing folder, a read-only
// one, a file-size limit), found by making one as QLockFile does; QLockFile says only that it
// failed.
QString lockFileReason(const QString &lockPath)
{
    QFile probe(lockPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return probe.errorString();
    const QByteArray &content = lockContent();
    QString reason;
    if (!writeAll(probe, content.constData(), content.size()))
        reason = probe.errorString();
    probe.remove();
    return reason;
}
#endif

} // namespace

// The lock file one drop makes and holds, and one attempt to take it.
class ScriptLock::LockFile
{
public:
    enum class Outcome
    {
        Taken,
        Busy,    // a drop that runs holds it, or one is making it
        Refused, // left behind and cannot be taken over
        Failed,  // cannot be made
    };
    struct Attempt
    {
        Outcome outcome;
        QString words; // Refused: what the lock file is; Failed: the system's reason, if known
    };

    explicit LockFile(const QString &path);
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    const QString &path() const { return m_path; }
    Attempt tryTake();

private:
    // Looks at a lock file in the way: what the attempt comes to, or nothing when the place may be
    // free now (it was gone, or was taken over).
    std::optional<Attempt> lookAtLockInTheWay() const;

    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    QLockFile m_lock;
#endif
};

std::optional<ScriptLock::LockFile::Attempt> ScriptLock::LockFile::lookAtLockInTheWay() const
{
    const LockJudgement judgement = judgeLockFile(m_path);
    switch (judgement.found) {
    case LockFound::Nothing:
    case LockFound::TakenOver:
        return std::nullopt;
    case LockFound::Held:
    case LockFound::JustMade:
        return Attempt{Outcome::Busy, {}};
    case LockFound::Refused:
        return Attempt{Outcome::Refused, judgement.problem};
    }
    return std::nullopt;
}

#ifdef Q_OS_UNIX
ScriptLock::LockFile::LockFile(const QString &path) : m_path(path) {}

ScriptLock::LockFile::~LockFile()
{
    if (m_fd < 0)
        return;
    // Removed while still locked: a drop that waits for it finds it gone, never unlocked and
    // still there to be taken over.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

// Made new (O_EXCL), locked, then written, without a sync: a lock file that a crash leaves empty
// or short is taken over like any other left behind.
ScriptLock::LockFile::Attempt ScriptLock::LockFile::tryTake()
{
    const QByteArray name = QFile::encodeName(m_path);
    // A lock file taken over, or gone meanwhile, leaves the place free: made again at once.
    for (int round = 0; round < 3; ++round) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd >= 0) {
            // Locked before it holds a line, as QLockFile does: a lock with lines in it and
            // not locked is one whose drop has ended.
            ::flock(fd, LOCK_EX | LOCK_NB);
            const QByteArray &content = lockContent();
            const char *data = content.constData();
            qsizetype left = content.size();
            while (left > 0) {
                const ssize_t written = ::write(fd, data, size_t(left));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0) {
                    const QString reason = systemReason(written < 0 ? errno : ENOSPC);
                    ::unlink(name.constData());
                    ::close(fd);
                    return {Outcome::Failed, reason};
                }
                data += written;
                left -= written;
            }
            m_fd = fd;
            return {Outcome::Taken, {}};
        }
        if (errno != EEXIST)
            return {Outcome::Failed, systemReason(errno)};
        if (const std::optional<Attempt> attempt = lookAtLockInTheWay())
            return *attempt;
    }
    return {Outcome::Busy, {}};
}
#else
ScriptLock::LockFile::LockFile(const QString &path) : m_path(path), m_lock(path)
{
    // A drop may take long on a huge script: the lock goes stale only when its program is gone.
    m_lock.setStaleLockTime(0);
}

ScriptLock::LockFile::~LockFile() = default;

// QLockFile waits for any lock file it cannot read as a lock of a live program: one left behind
// is looked at first.
ScriptLock::LockFile::Attempt ScriptLock::LockFile::tryTake()
{
    if (const std::optional<Attempt> attempt = lookAtLockInTheWay())
        return *attempt;
    if (m_lock.tryLock(0))
        return {Outcome::Taken, {}};
    if (m_lock.error() == QLockFile::LockFailedError)
        return {Outcome::Busy, {}};
    return {Outcome::Failed, lockFileReason(m_path)};
}
#endif

LockWaitControl::LockWaitControl(std::function<void(bool)> waiting, std::function<bool()> cancelled)
    : m_waiting(std::move(waiting)), m_cancelled(std::move(cancelled)), m_outer(currentControl)
{
    currentControl = this;
}

LockWaitControl::~LockWaitControl()
{
    currentControl = m_outer;
}

const LockWaitControl *LockWaitControl::current()
{
    return currentControl;
}

void LockWaitControl::setWaiting(bool waiting) const
{
    if (m_waiting)
        m_waiting(waiting);
}

bool LockWaitControl::cancelled() const
{
    return m_cancelled && m_cancelled();
}

ScriptLock::ScriptLock(const QString &scriptPath, int waitMs)
    : m_file(std::make_unique<LockFile>(lockFilePath(scriptPath)))
{
    take(scriptPath, waitMs);
}

ScriptLock::~ScriptLock() = default;

QString ScriptLock::lockFilePath(const QString &scriptPath)
{
    return scriptPath + QStringLiteral(".lock");
}

void ScriptLock::take(const QString &scriptPath, int waitMs)
{
    const LockWaitControl *control = LockWaitControl::current();
    const QDeadlineTimer deadline(waitMs);
    bool waited = false;
    for (;;) {
        const LockFile::Attempt attempt = m_file->tryTake();
        switch (attempt.outcome) {
        case LockFile::Outcome::Taken:
            if (waited && control)
                control->setWaiting(false);
            return;
        case LockFile::Outcome::Refused:
            m_errorString = messages::lockLeftBehind(scriptPath, m_file->path(), attempt.words);
            return;
        case LockFile::Outcome::Failed:
            m_errorString = messages::cannotWrite(
                scriptPath, attempt.words.isEmpty() ? QStringLiteral("its lock file cannot be made")
                                                    : attempt.words);
            return;
        case LockFile::Outcome::Busy:
            break;
        }
        // Another drop holds it: waited for in short steps, so that the wait can be ended early.
        if (!waited) {
            waited = true;
            if (control)
                control->setWaiting(true);
        }
        if (control && control->cancelled()) {
            m_cancelled = true;
            m_errorString = messages::waitCancelled(scriptPath);
            return;
        }
        if (deadline.hasExpired()) {
            m_errorString = messages::lockBusy(scriptPath, m_file->path());
            return;
        }
        const qint64 left = deadline.remainingTime();
        QThread::msleep(ulong(left < 0 ? PollMs : std::min<qint64>(left, PollMs)));
    }
}

} // namespace tarvex::files
