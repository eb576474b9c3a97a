#include "drop_undo.h"

#include "messages.h"
#include "script_file.h"

#include "game/file_reading.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvex::drop {

namespace {

constexpr auto HashMethod = QCryptographicHash::Sha256;

// Bytes read from a script at a time.
constexpr qint64 ReadChunk = 1 << 20;

// A script read from its start in chunks: its state, the hash of its first bytes and the bytes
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
    Reading reading;
    QFile file(path);
    if (!file.exists())
        return reading;
    // Only a regular file: a FIFO would block the window.
    if (const QString reason = game::openRegularFile(file, game::MaxScriptBytes);
        !reason.isEmpty()) {
        reading.error = messages::cannotRead(path, reason);
        return reading;
    }
    QCryptographicHash whole(HashMethod);
    QCryptographicHash prefix(HashMethod);
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    qint64 offset = 0;
    if (prefixSize == 0)
        reading.prefixHash = prefix.result();
    for (;;) {
        const qint64 got = file.read(chunk.data(), ReadChunk);
        if (got < 0) {
            reading.error = messages::cannotRead(path, file.errorString());
            return reading;
        }
        if (got == 0)
            break;
        const QByteArrayView bytes(chunk.constData(), got);
        whole.addData(bytes);
        if (offset < prefixSize) {
            const qint64 take = std::min(got, prefixSize - offset);
            prefix.addData(bytes.first(take));
            if (offset + take == prefixSize)
                reading.prefixHash = prefix.result();
        }
        if (keepFrom >= 0 && offset + got > keepFrom)
            reading.kept += bytes.sliced(std::max<qint64>(0, keepFrom - offset));
        offset += got;
    }
    reading.state = {true, offset, whole.result()};
    return reading;
}

ScriptState stateOf(const QByteArray &bytes)
{
    return {true, bytes.size(), QCryptographicHash::hash(bytes, HashMethod)};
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
    if (!game::openRegularFile(file, maxOldBytes).isEmpty()) {
        step.m_kept = false;
        return step;
    }
    step.m_old = file.readAll();
    step.m_before = stateOf(step.m_old);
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
        m_before = {true, m_oldSize, reading.prefixHash};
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
    if (m_kind == Kind::Append)
        return undoAppend();
    if (m_before.exists) {
        if (const QString error = writeScript(m_path, m_old); !error.isEmpty())
            return error;
    } else if (QFile file(m_path); file.exists() && !file.remove()) {
        return messages::cannotRemove(m_path, file.errorString());
    }
    m_done = false;
    return {};
}

QString DropUndo::redo()
{
    if (m_kind == Kind::Append)
        return redoAppend();
    if (const QString error = writeScript(m_path, m_new); !error.isEmpty())
        return error;
    m_done = true;
    return {};
}

QString DropUndo::undoAppend()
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
    if (const QString reason = game::openRegularFile(old, game::MaxScriptBytes); !reason.isEmpty())
        return messages::cannotRead(m_path, reason);
    if (const QString error = writeScript(m_path, old, m_oldSize, {}); !error.isEmpty())
        return error;
    m_done = false;
    return {};
}

QString DropUndo::redoAppend()
{
    QFile old(m_path);
    if (!old.exists())
        return messages::noScriptToAppend(m_path);
    if (const QString reason = game::openRegularFile(old, game::MaxScriptBytes); !reason.isEmpty())
        return messages::cannotRead(m_path, reason);
    // Appended to what the file holds now: the same script as before, or the one the user chose to
    // redo over. The hashes follow the bytes as they are copied.
    const qint64 size = old.size();
    QCryptographicHash prefix(HashMethod);
    QCryptographicHash whole(HashMethod);
    const auto copied = [&](QByteArrayView chunk) {
        prefix.addData(chunk);
        whole.addData(chunk);
    };
    if (const QString error = writeScript(m_path, old, size, m_new, copied); !error.isEmpty())
        return error;
    whole.addData(m_new);
    m_oldSize = size;
    m_before = {true, size, prefix.result()};
    m_after = {true, size + m_new.size(), whole.result()};
    m_done = true;
    return {};
}

} // namespace tarvex::drop
