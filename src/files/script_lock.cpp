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
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <optional>

namespace tarvex::files {

namespace {

// The system's reason why a lock file cannot be made at lockPath (a missing folder, a read-only
// one, a file-size limit), found by making one as QLockFile does; QLockFile says only that it
// failed.
QString lockFileReason(const QString &lockPath)
{
    QFile probe(lockPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return probe.errorString();
    // What QLockFile writes: the process, the program, the machine.
    const QByteArray content = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                               QCoreApplication::applicationName().toUtf8() + '\n' +
                               QSysInfo::machineHostName().toUtf8() + '\n' +
                               QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    QString reason;
    if (!writeAll(probe, content.constData(), content.size()))
        reason = probe.errorString();
    probe.remove();
    return reason;
}

// How often a wait for the lock looks whether it was cancelled, in milliseconds.
constexpr int PollMs = 50;

thread_local const LockWaitControl *currentControl = nullptr;

// The largest lock file read: QLockFile writes five short lines.
constexpr qint64 MaxLockBytes = 4096;

// A lock file that is empty or unreadable as a lock is taken over only once it is this old: a
// drop that has just made its lock writes the lines a moment later.
constexpr qint64 LockWritingMs = 300;

// What QLockFile writes into a lock: the process, the program, the host's name, then the
// machine's and the boot's ids.
struct LockOwner
{
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray hostId;
    QByteArray bootId;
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
    if (lines.size() > 4)
        owner.bootId = lines[4];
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

// What was found where the lock file goes, looked at before QLockFile opens it.
enum class LockFound
{
    Nothing,   // no lock, or one for QLockFile to judge: a drop that runs, or one of this machine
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
        return {}; // nothing there, or a folder that cannot be searched: QLockFile says so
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
    if (owner && madeHere(*owner))
        return {};
    // A drop that holds its lock keeps it locked (flock) as long as it runs, on this machine and,
    // through a network file system that passes locks on, on others.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return {};
    if (owner)
        return {LockFound::Refused, ownerWords(*owner)};
    const qint64 age = QDateTime::currentMSecsSinceEpoch() -
                       (qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000);
    if (age >= 0 && age < LockWritingMs)
        return {LockFound::JustMade, {}};
    // Removed only while it is still the file looked at, and held locked meanwhile: another drop
    // that takes it over at the same time finds it gone or made again.
    struct stat now = {};
    if (::lstat(name.constData(), &now) != 0 || now.st_ino != status.st_ino ||
        now.st_dev != status.st_dev)
        return {LockFound::JustMade, {}};
    if (::unlink(name.constData()) != 0) {
        return {LockFound::Refused,
                QStringLiteral("is %1, left by a drop that ended, and cannot be removed (%2)")
                    .arg(size == 0 ? QStringLiteral("empty") : QStringLiteral("no lock"),
                         systemReason(errno))};
    }
    return {LockFound::TakenOver, {}};
}
#else
// Looks at the lock file without following a link. A drop that runs keeps its lock file open,
// which Windows then neither lets remove.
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
    if (owner && madeHere(*owner))
        return {};
    if (owner)
        return {LockFound::Refused, ownerWords(*owner)};
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (age >= 0 && age < LockWritingMs)
        return {LockFound::JustMade, {}};
    if (!QFile::remove(lockPath))
        return {}; // held open by a drop that runs
    return {LockFound::TakenOver, {}};
}
#endif

// Takes over a lock file left behind, or says why it cannot be; empty when QLockFile may go on.
QString takeOverLeftBehind(const QString &lockPath)
{
    // A lock just made gets the time to be written, a few times over.
    for (int look = 0; look < 10; ++look) {
        const LockJudgement judgement = judgeLockFile(lockPath);
        switch (judgement.found) {
        case LockFound::Nothing:
        case LockFound::TakenOver:
            return {};
        case LockFound::Refused:
            return judgement.problem;
        case LockFound::JustMade:
            QThread::msleep(LockWritingMs / 3);
            break;
        }
    }
    return {};
}

} // namespace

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

ScriptLock::ScriptLock(const QString &scriptPath, int waitMs) : m_lock(lockFilePath(scriptPath))
{
    // A drop may take long on a huge script: the lock goes stale only when its program is gone.
    m_lock.setStaleLockTime(0);
    // QLockFile waits for any lock file it cannot read as a lock of a live program, and opens a
    // FIFO to read it: one left behind is looked at first.
    if (const QString problem = takeOverLeftBehind(m_lock.fileName()); !problem.isEmpty()) {
        m_errorString = messages::lockLeftBehind(scriptPath, m_lock.fileName(), problem);
        return;
    }
    if (take(waitMs))
        return;
    if (m_cancelled) {
        m_errorString = messages::waitCancelled(scriptPath);
        return;
    }
    switch (m_lock.error()) {
    case QLockFile::LockFailedError: {
        m_errorString = messages::lockBusy(scriptPath, m_lock.fileName());
        break;
    }
    case QLockFile::NoError:
    case QLockFile::PermissionError:
    case QLockFile::UnknownError: {
        QString reason = lockFileReason(m_lock.fileName());
        if (reason.isEmpty())
            reason = QStringLiteral("its lock file cannot be made");
        m_errorString = messages::cannotWrite(scriptPath, reason);
        break;
    }
    }
}

QString ScriptLock::lockFilePath(const QString &scriptPath)
{
    return scriptPath + QStringLiteral(".lock");
}

bool ScriptLock::take(int waitMs)
{
    const LockWaitControl *control = LockWaitControl::current();
    if (!control)
        return m_lock.tryLock(waitMs);
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError)
        return false;
    // Another drop holds it: wait in short steps, so that the wait can be ended early.
    control->setWaiting(true);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (control->cancelled()) {
            m_cancelled = true;
            return false;
        }
        const int left = int(std::min<qint64>(deadline.remainingTime(), PollMs));
        if (m_lock.tryLock(std::max(left, 0))) {
            control->setWaiting(false);
            return true;
        }
        if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
    }
}

} // namespace tarvex::files
