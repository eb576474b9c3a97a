#include "script_file.h"

#include "messages.h"

#include "files/atomic_save.h"
#include "files/file_digest.h"
#include "files/file_messages.h"
#include "files/file_reading.h"
#include "files/read_guard.h"
#include "files/script_lock.h"
#include "game/code_page.h"

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <algorithm>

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

QString saveScript(const QString &path, QIODevice *old, qint64 oldSize, const QByteArray &bytes,
                   const std::function<void(QByteArrayView)> &copied, bool *changed,
                   const std::function<QString()> &otherCheck, QByteArrayView oldRead = {})
{
    const auto failed = [&path](const QString &reason) {
        return files::messages::cannotWrite(path, reason);
    };
    // What was read of the old script, to see before the commit that nobody changed it meanwhile.
    // A short script read whole already is copied as read, and the guard vouches for those bytes.
    const bool readAlready = old && oldRead.size() == oldSize && oldSize <= CopyChunk;
    std::optional<files::ReadGuard> guard;
    if (changed && old) {
        if (readAlready)
            guard.emplace();
        else
            guard.emplace(*old);
    }
    const auto fill = [&](QIODevice &file) -> QString {
        if (readAlready) {
            // Written with the new bytes at once.
            if (guard)
                guard->add(oldRead);
            if (copied)
                copied(oldRead);
            old->close();
            const QByteArray whole = oldRead.toByteArray() + bytes;
            if (!files::writeAll(file, whole.constData(), whole.size()))
                return failed(file.errorString());
            return {};
        }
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
                if (guard)
                    guard->add(QByteArrayView(chunk.constData(), got));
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
        if (guard->unchanged(path))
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
                    const std::function<QString()> &check, QByteArrayView oldRead)
{
    return saveScript(path, &old, oldSize, bytes, copied, changed, check, oldRead);
}

ScriptState stateOfBytes(QByteArrayView bytes)
{
    return {true, bytes.size(), files::digestOf(bytes), files::quickDigestOf(bytes)};
}

} // namespace tarvex::drop
