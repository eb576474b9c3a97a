#include "atomic_write.h"

#include "messages.h"

#include <QCoreApplication>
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

} // namespace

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
    if (m_lock.tryLock(waitMs))
        return;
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

void setBeforeCommitHook(std::function<void(const QString &path)> hook)
{
    beforeCommitHook() = std::move(hook);
}

} // namespace tarvex::drop
