#include "atomic_save.h"

#include "file_reading.h"

#include <QSaveFile>

namespace tarvex::files {

namespace {

std::function<void(const QString &)> &beforeCommitHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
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
    if (!replaceWhenUnread(path, [&file] { return file.commit(); }))
        return failed(file.errorString());
    return {};
}

void setBeforeCommitHook(std::function<void(const QString &path)> hook)
{
    beforeCommitHook() = std::move(hook);
}

} // namespace tarvex::files
