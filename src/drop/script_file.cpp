#include "script_file.h"

#include "messages.h"

#include "files/atomic_save.h"
#include "files/file_digest.h"
#include "files/file_messages.h"
#include "files/file_reading.h"
#include "game/code_page.h"

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <time.h>
#endif

namespace tarvex::drop {

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The first character of text that a script line cannot hold: a control character (line breaks
// and tabs among them) or a double quote, which ends a name early for the game.
std::optional<QChar> misreadCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 32 || c == u'"')
            return c;
    }
    return std::nullopt;
}

// Bytes copied from the old script at a time when appending: the chunks the quick digest sees
// again before the commit.
constexpr qint64 CopyChunk = files::ChunkBytes;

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

std::optional<FileStamp> stampOfOpenFile(QIODevice *device)
{
    const auto *file = qobject_cast<QFileDevice *>(device);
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

QString saveScript(const QString &path, QIODevice *old, qint64 oldSize, const QByteArray &bytes,
                   const std::function<void(QByteArrayView)> &copied, bool *changed,
                   const std::function<QString()> &otherCheck)
{
    const auto failed = [&path](const QString &reason) {
        return files::messages::cannotWrite(path, reason);
    };
    // What was read of the old script, to see before the commit that nobody changed it meanwhile:
    // the file's stamp when it tells, else a hash of the bytes copied.
    files::QuickDigest oldHash;
    bool hashing = true;
#ifdef Q_OS_LINUX
    std::optional<FileStamp> stamp;
    if (changed && old) {
        stamp = stampOfOpenFile(old);
        if (stamp && (stamp->size != oldSize || !settled(*stamp)))
            stamp.reset();
        hashing = !stamp;
    }
#endif
    const auto fill = [&](QIODevice &file) -> QString {
        if (old) {
            if (!old->seek(0))
                return messages::cannotRead(path, old->errorString());
            QByteArray chunk(std::max<qint64>(1, std::min(oldSize, CopyChunk)), Qt::Uninitialized);
            for (qint64 left = oldSize; left > 0;) {
                const qint64 want = std::min(left, CopyChunk);
                const qint64 got = old->read(chunk.data(), want);
                if (got != want) {
                    return messages::cannotRead(path, got < 0 ? old->errorString()
                                                              : QStringLiteral("the file became "
                                                                               "shorter"));
                }
                if (!files::writeAll(file, chunk.constData(), got))
                    return failed(file.errorString());
                if (hashing)
                    oldHash.add(QByteArrayView(chunk.constData(), got));
                if (copied)
                    copied(QByteArrayView(chunk.constData(), got));
                left -= got;
            }
            // Closed before the commit: Windows cannot replace a file that is open.
            old->close();
        }
        if (!files::writeAll(file, bytes.constData(), bytes.size()))
            return failed(file.errorString());
        return {};
    };
    // An append holds the lock, but another program may still write to the script: the new file
    // takes its place only while it still holds the bytes that were copied, no more and no less.
    const auto check = [&]() -> QString {
#ifdef Q_OS_LINUX
        if (stamp) {
            // A write since the copy began, even of the same bytes, counts as a change.
            if (stampOfPath(path) == stamp)
                return {};
            *changed = true;
            return messages::scriptChanged(path);
        }
#endif
        const QFileInfo now(path);
        if (now.size() == oldSize && files::quickDigestOf(path, oldSize) == oldHash.value())
            return {};
        *changed = true;
        return messages::scriptChanged(path);
    };
    return files::saveAtomically(path, fill, failed,
                                 changed ? std::function<QString()>(check) : otherCheck);
}

} // namespace

QString userTextFault(const QString &field, const QString &userText, QByteArray *encoded)
{
    if (const auto bad = misreadCharacter(userText))
        return messages::misreadCharacter(field, *bad);
    game::EncodedText text = game::encodeScriptText(userText);
    if (!text.ok())
        return messages::unencodable(text.unencodable, field);
    if (encoded)
        *encoded = std::move(text.bytes);
    return {};
}

struct ReadGuard::State
{
#ifdef Q_OS_LINUX
    std::optional<FileStamp> stamp;
#endif
    qint64 size = 0;
    size_t quickDigest = 0;
};

ReadGuard::ReadGuard(QIODevice &opened, QByteArrayView bytes) : m_state(std::make_unique<State>())
{
    m_state->size = bytes.size();
#ifdef Q_OS_LINUX
    m_state->stamp = stampOfOpenFile(&opened);
    if (m_state->stamp && (m_state->stamp->size != bytes.size() || !settled(*m_state->stamp)))
        m_state->stamp.reset();
    if (m_state->stamp)
        return;
#else
    Q_UNUSED(opened);
#endif
    // In the chunks in which files::quickDigestOf reads the file again.
    files::QuickDigest digest;
    for (qsizetype at = 0; at < bytes.size(); at += CopyChunk)
        digest.add(bytes.sliced(at, std::min<qsizetype>(CopyChunk, bytes.size() - at)));
    m_state->quickDigest = digest.value();
}

ReadGuard::~ReadGuard() = default;

bool ReadGuard::unchanged(const QString &path) const
{
#ifdef Q_OS_LINUX
    if (m_state->stamp)
        return stampOfPath(path) == m_state->stamp;
#endif
    const QFileInfo now(path);
    return now.exists() && now.size() == m_state->size &&
           files::quickDigestOf(path, m_state->size) == m_state->quickDigest;
}

void ScriptText::add(const QString &line)
{
    add(line, QStringLiteral("A script line"), QString());
}

void ScriptText::add(const QStringList &lines)
{
    for (const QString &line : lines)
        add(line);
}

void ScriptText::add(const QString &line, const QString &field, const QString &userText)
{
    if (!ok())
        return;
    if (const auto bad = misreadCharacter(userText)) {
        m_errorString = messages::misreadCharacter(field, *bad);
        return;
    }
    const game::EncodedText encoded = game::encodeScriptText(line);
    if (!encoded.ok()) {
        // The program's own text is ASCII, so the user's text holds the character.
        m_errorString = messages::unencodable(encoded.unencodable, field);
        return;
    }
    if (encoded.bytes.size() > MaxLineBytes) {
        m_errorString = messages::lineTooLong(field, encoded.bytes.size(), MaxLineBytes);
        return;
    }
    m_bytes += encoded.bytes + LineEnd;
    ++m_lineCount;
}

QString writeScript(const QString &path, const QByteArray &bytes)
{
    const files::ScriptLock lock(path);
    if (!lock.ok())
        return lock.errorString();
    return writeLockedScript(path, bytes);
}

QString writeLockedScript(const QString &path, const QByteArray &bytes,
                          const std::function<QString()> &check)
{
    // The save would put a regular file in the place of a FIFO, a device or a socket.
    if (const QString reason = files::specialFileReason(path); !reason.isEmpty())
        return files::messages::cannotWrite(path, reason);
    return saveScript(path, nullptr, 0, bytes, {}, nullptr, check);
}

void replaceScript(const ScriptText &text, qsizetype dropsAt, qint64 keepForUndo,
                   DropOutcome &outcome, const game::GameNames *names)
{
    if (!text.ok()) {
        outcome.errorString = text.errorString();
        return;
    }
    if (keepForUndo < 0) {
        outcome.errorString = writeScript(outcome.path, text.bytes());
    } else {
        // What undo puts back is what this drop replaced: read under the same lock as the write.
        const files::ScriptLock lock(outcome.path);
        if (!lock.ok()) {
            outcome.errorString = lock.errorString();
            return;
        }
        ScriptChange change;
        QFile old(outcome.path);
        if (old.exists()) {
            change.before.exists = true;
            change.before.size = old.size();
            if (old.size() <= keepForUndo && files::openRegularFile(old, keepForUndo).isEmpty()) {
                change.oldBytes = old.readAll();
                change.oldKept = old.error() == QFileDevice::NoError;
                old.close();
            } else {
                change.oldKept = false;
            }
            if (change.oldKept)
                change.before = stateOfBytes(change.oldBytes);
        }
        outcome.errorString = writeLockedScript(outcome.path, text.bytes());
        change.newBytes = text.bytes();
        change.after = stateOfBytes(change.newBytes);
        change.noted = true;
        outcome.change = std::move(change);
    }
    if (!outcome.ok())
        return;
    outcome.written = messages::scriptReplaced(outcome.path, text.lineCount());
    outcome.report = game::DropReporter(text.bytes(), dropsAt).report(names);
}

QString writeScript(const QString &path, QIODevice &old, qint64 oldSize, const QByteArray &bytes,
                    const std::function<void(QByteArrayView)> &copied, bool *changed,
                    const std::function<QString()> &check)
{
    return saveScript(path, &old, oldSize, bytes, copied, changed, check);
}

ScriptState stateOfBytes(QByteArrayView bytes)
{
    files::QuickDigest quick;
    for (qsizetype at = 0; at < bytes.size(); at += CopyChunk)
        quick.add(bytes.sliced(at, std::min<qsizetype>(CopyChunk, bytes.size() - at)));
    return {true, bytes.size(), files::digestOf(bytes), quick.value()};
}

} // namespace tarvex::drop
