#include "atomic_write.h"

#include "messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>

namespace tarvex::drop {

namespace {

std::function<void(const QString &)> &beforeCommitHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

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

bool writeAll(QIODevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QString saveAtomically(const QString &path, const std::function<QString(QIODevice &file)> &fill,
                       const std::function<QString(const QString &reason)> &failed,
                       const std::function<QString()> &check)
{
    // Unbuffered: a buffered QSaveFile loses the error of its last flush (a full disk) and then
    // commits a short file over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    if (const QString error = fill(file); !error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (beforeCommitHook())
        beforeCommitHook()(path);
    if (check) {
        if (const QString error = check(); !error.isEmpty()) {
            file.cancelWriting();
            return error;
        }
    }
    // Only a commit that succeeds has put the new file in place: a failed rename leaves the old.
    if (!file.commit())
        return failed(file.errorString());
    return {};
}

ScriptLock::ScriptLock(const QString &scriptPath, int waitMs)
    : m_lock(scriptPath + QStringLiteral(".lock"))
{
    // A drop may take long on a huge script: the lock goes stale only when its program is gone.
    m_lock.setStaleLockTime(0);
    if (take(waitMs))
        return;
    if (m_cancelled) {
        m_errorString = messages::waitCancelled(scriptPath);
        return;
    }
    switch (m_lock.error()) {
    case QLockFile::LockFailedError: {
        m_errorString = messages::scriptBusy(scriptPath, scriptPath + QStringLiteral(".lock"));
        break;
    }
    case QLockFile::NoError:
    case QLockFile::PermissionError:
    case QLockFile::UnknownError: {
        QString reason = lockFileReason(scriptPath + QStringLiteral(".lock"));
        if (reason.isEmpty())
            reason = QStringLiteral("its lock file cannot be made");
        m_errorString = messages::cannotWrite(scriptPath, reason);
        break;
    }
    }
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

void setBeforeCommitHook(std::function<void(const QString &path)> hook)
{
    beforeCommitHook() = std::move(hook);
}

} // namespace tarvex::drop
