#pragma once

#include "drop_outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tarvex::drop {

// The state of the file at path, read in chunks; a file that cannot be read counts as missing.
ScriptState scriptState(const QString &path);

// One drop as it can be undone and redone, at the file level. Noted before the drop runs and
// again once it has written; undo puts back exactly the bytes the script held before (or removes
// the file the drop created), redo writes the drop's bytes again. Both write through the drops'
// own safe writer, so a failure changes nothing.
//
// A replace keeps the old bytes (when there are at most maxOldBytes of them) and the new bytes. An
// append keeps only the old length and the appended bytes: its undo cuts the file back to the old
// length, which restores the old script as long as the bytes before the appended ones are those
// the drop left.
class DropUndo
{
public:
    enum class Kind
    {
        Replace,
        Append,
    };

    // Notes the script at path before a drop of that kind. A replace whose old script is larger
    // than maxOldBytes cannot be undone: canUndo() is then false.
    static DropUndo before(const QString &path, Kind kind, qint64 maxOldBytes);
    // The step of a drop that noted its change under its own lock (DropRequest::keepForUndo);
    // canUndo() is false when its old script was too large to keep.
    static DropUndo fromChange(const QString &path, const ScriptChange &change);

    // Notes what the drop left, once it has written. False when there is nothing to undo: an
    // append that added nothing, or a script that cannot be read back.
    bool recordAfter();

    const QString &path() const { return m_path; }
    Kind kind() const { return m_kind; }
    // Whether a file was there before the drop; undo of a drop that created it removes it.
    bool existedBefore() const { return m_kind == Kind::Append || m_before.exists; }
    // Whether the drop's bytes are in the file (after the drop and after a redo).
    bool isDone() const { return m_done; }
    // Whether the bytes that undo needs are kept.
    bool canUndo() const { return m_kept; }
    // The bytes kept in memory.
    qint64 heldBytes() const { return m_old.size() + m_new.size(); }
    // Forgets the kept bytes: the step can no longer be undone.
    void release();

    // Whether the file still holds what the step left: what the drop (or a redo) wrote while
    // done, the old script while undone. A missing file where one was left is a change.
    bool unchanged() const;

    // Undo and redo write whatever the file holds now (ask first when it is not unchanged()).
    // Each returns an empty string on success, else the message naming the file and the reason,
    // and then nothing was written and the step stays as it was.
    QString undo();
    QString redo();

    // Undo and redo as a window makes them: under the script's lock, and only while the file holds
    // what the step left (or, once the user agreed to write over a change, what it held when
    // asked). When it holds something else, at the start or just before the commit, nothing is
    // written and changed says what it holds now, to ask about. An undo that cannot be done is
    // refused at once, without the question.
    struct Written
    {
        QString errorString;  // nothing was written, and why
        bool changed = false; // nothing was written: the file holds found, not the expected
        ScriptState found;    // what the file held when changed was found
        bool ok() const { return errorString.isEmpty() && !changed; }
    };
    Written undoLocked(const std::optional<ScriptState> &agreed = {});
    Written redoLocked(const std::optional<ScriptState> &agreed = {});

private:
    QString undoAppend(const std::function<QString()> &check = {});
    QString redoAppend(bool *changed = nullptr);
    QString undoReplace(const std::function<QString()> &check = {});
    QString redoReplace(const std::function<QString()> &check = {});
    Written locked(bool undo, const std::optional<ScriptState> &agreed);

    QString m_path;
    Kind m_kind = Kind::Replace;
    bool m_kept = true;
    bool m_done = true;
    ScriptState m_before; // the script before the drop (an append's: its first m_oldSize bytes)
    ScriptState m_after;  // the script as the drop left it
    qint64 m_oldSize = 0; // an append's old length
    QByteArray m_old;     // a replace's old bytes
    QByteArray m_new;     // the drop's bytes: a replace's whole script, an append's added bytes
};

} // namespace tarvex::drop
