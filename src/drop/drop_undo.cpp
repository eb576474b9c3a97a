#include "drop_undo.h"

#include "messages.h"
#include "script_file.h"

#include "files/file_digest.h"
#include "files/file_reading.h"
#include "files/script_lock.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvex::drop {

namespace {

// A script read from its start in chunks: its state, the digest of its first bytes and the bytes
// from some point on.
struct Reading
{
    ScriptState state;
    QByteArray prefixHash; // of the first prefixSize bytes; empty when the file is shorter
    QByteArray kept;       // the bytes from keepFrom on
    QString error;         // the file exists but cannot be read
};

Reading readScript(const QString &path, qint64 prefixSize = -1, qint64 keepFrom = -1)
{
    files::FileDigest read = files::digestFile(path, files::MaxScriptBytes, prefixSize, keepFrom);
    Reading reading;
    if (!read.ok()) {
        reading.error = messages::cannotRead(path, read.errorString);
        return reading;
    }
    if (read.exists)
        reading.state = {true, read.size, read.digest, read.quickDigest};
    reading.prefixHash = std::move(read.prefixDigest);
    reading.kept = std::move(read.kept);
    return reading;
}

ScriptState stateOf(const QByteArray &bytes)
{
    return stateOfBytes(bytes);
}

} // namespace

ScriptState scriptState(const QString &path)
{
    return readScript(path).state;
}

DropUndo DropUndo::before(const QString &path, Kind kind, qint64 maxOldBytes)
{
    DropUndo step;
    step.m_path = path;
    step.m_kind = kind;
    const QFileInfo info(path);
    if (kind == Kind::Append) {
        // The drop itself refuses a missing script; recordAfter() then is never called.
        step.m_oldSize = info.size();
        return step;
    }
    if (!info.exists())
        return step; // the drop creates the file: undo removes it
    if (info.size() > maxOldBytes) {
        step.m_kept = false;
        return step;
    }
    QFile file(path);
    if (!files::openRegularFile(file, maxOldBytes).isEmpty()) {
        step.m_kept = false;
        return step;
    }
    step.m_old = file.readAll();
    step.m_before = stateOf(step.m_old);
    return step;
}

DropUndo DropUndo::fromChange(const QString &path, const ScriptChange &change)
{
    DropUndo step;
    step.m_path = path;
    step.m_kind = change.append ? Kind::Append : Kind::Replace;
    step.m_before = change.before;
    step.m_after = change.after;
    step.m_new = change.newBytes;
    if (change.append) {
        step.m_oldSize = change.before.size;
    } else if (change.before.exists) {
        step.m_kept = change.oldKept;
        step.m_old = change.oldBytes;
    }
    if (!step.m_kept)
        step.release();
    return step;
}

bool DropUndo::recordAfter()
{
    if (!m_kept)
        return true; // there is nothing to undo with; the step says so
    if (m_kind == Kind::Append) {
        Reading reading = readScript(m_path, m_oldSize, m_oldSize);
        if (!reading.error.isEmpty() || reading.state.size <= m_oldSize ||
            reading.prefixHash.isEmpty())
            return false;
        m_before = {true, m_oldSize, reading.prefixHash, {}};
        m_after = reading.state;
        m_new = std::move(reading.kept);
        return true;
    }
    Reading reading = readScript(m_path, -1, 0);
    if (!reading.error.isEmpty() || !reading.state.exists)
        return false;
    m_after = reading.state;
    m_new = std::move(reading.kept);
    return true;
}

void DropUndo::release()
{
    m_kept = false;
    m_old = QByteArray();
    m_new = QByteArray();
}

bool DropUndo::unchanged() const
{
    const Reading reading = readScript(m_path);
    return reading.error.isEmpty() && reading.state == (m_done ? m_after : m_before);
}

QString DropUndo::undo()
{
    if (!m_kept)
        return messages::undoNotKept(m_path);
    return m_kind == Kind::Append ? undoAppend() : undoReplace();
}

QString DropUndo::redo()
{
    return m_kind == Kind::Append ? redoAppend() : redoReplace();
}

DropUndo::Written DropUndo::undoLocked(const std::optional<ScriptState> &agreed)
{
    return locked(true, agreed);
}

DropUndo::Written DropUndo::redoLocked(const std::optional<ScriptState> &agreed)
{
    return locked(false, agreed);
}

DropUndo::Written DropUndo::locked(bool undo, const std::optional<ScriptState> &agreed)
{
    Written written;
    if (undo && !m_kept) {
        written.errorString = messages::undoNotKept(m_path);
        return written;
    }
    // Held like a drop's, from the look at the file to the commit.
    const files::ScriptLock lock(m_path);
    if (!lock.ok()) {
        written.errorString = lock.errorString();
        return written;
    }
    const bool cutBack = undo && m_kind == Kind::Append;
    const Reading now = readScript(m_path, cutBack ? m_oldSize : -1);
    if (!now.error.isEmpty()) {
        written.errorString = now.error;
        return written;
    }
    // An append is undone by cutting the file back: that needs the old script's bytes in front,
    // whatever the user would answer.
    if (cutBack && !now.state.exists) {
        written.errorString =
            messages::cannotRead(m_path, QStringLiteral("the file does not exist"));
        return written;
    }
    if (cutBack && now.prefixHash != m_before.hash) {
        written.errorString = messages::appendNotUndoable(m_path);
        return written;
    }
    const ScriptState expected = agreed ? *agreed : m_done ? m_after : m_before;
    if (now.state != expected) {
        written.changed = true;
        written.found = now.state;
        return written;
    }
    // The new file takes the old one's place only while it still holds what was looked at.
    std::optional<ScriptState> atCommit;
    const auto check = [&]() -> QString {
        const Reading reading = readScript(m_path);
        if (reading.error.isEmpty() && reading.state == now.state)
            return {};
        atCommit = reading.state;
        return messages::changedWhileWriting(m_path);
    };
    bool appendedToChanged = false;
    const QString error =
        undo ? (m_kind == Kind::Append ? undoAppend(check) : undoReplace(check))
             : (m_kind == Kind::Append ? redoAppend(&appendedToChanged) : redoReplace(check));
    if (appendedToChanged)
        atCommit = readScript(m_path).state;
    if (atCommit) {
        written.changed = true;
        written.found = *atCommit;
        return written;
    }
    written.errorString = error;
    return written;
}

QString DropUndo::undoReplace(const std::function<QString()> &check)
{
    if (m_before.exists) {
        if (const QString error = writeLockedScript(m_path, m_old, check); !error.isEmpty())
            return error;
    } else if (QFile file(m_path); file.exists()) {
        if (check) {
            if (const QString error = check(); !error.isEmpty())
                return error;
        }
        // Not while the program reads it: on Windows a file removed while it is open stays in
        // the way of the next reading until that one closes it.
        if (!files::replaceWhenUnread(m_path, [&file] { return file.remove(); }))
            return messages::cannotRemove(m_path, file.errorString());
    }
    m_done = false;
    return {};
}

QString DropUndo::redoReplace(const std::function<QString()> &check)
{
    if (const QString error = writeLockedScript(m_path, m_new, check); !error.isEmpty())
        return error;
    m_done = true;
    return {};
}

QString DropUndo::undoAppend(const std::function<QString()> &check)
{
    // Cut back only when the bytes before the appended ones are still the old script's.
    const Reading reading = readScript(m_path, m_oldSize);
    if (!reading.error.isEmpty())
        return reading.error;
    if (!reading.state.exists)
        return messages::cannotRead(m_path, QStringLiteral("the file does not exist"));
    if (reading.prefixHash != m_before.hash)
        return messages::appendNotUndoable(m_path);
    QFile old(m_path);
    if (const QString reason = files::openRegularFile(old, files::MaxScriptBytes);
        !reason.isEmpty())
        return messages::cannotRead(m_path, reason);
    if (const QString error = writeScript(m_path, old, m_oldSize, {}, {}, nullptr, check);
        !error.isEmpty())
        return error;
    m_done = false;
    return {};
}

QString DropUndo::redoAppend(bool *changed)
{
    QFile old(m_path);
    if (!old.exists())
        return messages::noScriptToAppend(m_path);
    if (const QString reason = files::openRegularFile(old, files::MaxScriptBytes);
        !reason.isEmpty())
        return messages::cannotRead(m_path, reason);
    // Appended to what the file holds now: the same script as before, or the one the user chose to
    // redo over. The hashes follow the bytes as they are copied.
    const qint64 size = old.size();
    files::Digest prefix;
    files::Digest whole;
    const auto copied = [&](QByteArrayView chunk) {
        prefix.add(chunk);
        whole.add(chunk);
    };
    if (const QString error = writeScript(m_path, old, size, m_new, copied, changed);
        !error.isEmpty())
        return error;
    whole.add(m_new);
    m_oldSize = size;
    m_before = {true, size, prefix.result(), {}};
    m_after = {true, size + m_new.size(), whole.result(), {}};
    m_done = true;
    return {};
}

} // namespace tarvex::drop
