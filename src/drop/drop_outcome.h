#pragma once

#include "game/drop_report.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvex::drop {

// What a script held at one moment, enough to tell later whether it still holds it: its size and
// a hash of its bytes, never its time stamp.
struct ScriptState
{
    bool exists = false;
    qint64 size = 0;
    QByteArray hash; // files::digestOf the bytes; empty when the file does not exist
    // When known, files::QuickDigest of the same bytes in chunks of files::ChunkBytes: what an
    // edit checks the script it reads against, in the same pass that reads it, rather than
    // hashing it again. Not part of what the state is: states that differ only in it are equal.
    std::optional<size_t> quickDigest;

    friend bool operator==(const ScriptState &a, const ScriptState &b)
    {
        return a.exists == b.exists && a.size == b.size && a.hash == b.hash;
    }
};

// What a drop changed in its script, noted under the drop's own lock from the bytes it read and
// wrote, so that undo puts back exactly what the drop found there, whatever another program wrote
// while the drop waited for the lock.
struct ScriptChange
{
    bool noted = false;  // whether the drop was asked to note it, and wrote
    bool append = false; // an append: before is its whole old script, newBytes the bytes added
    ScriptState before;  // the script just before the drop wrote
    ScriptState after;   // the script as the drop left it
    bool oldKept = true; // a replace: whether its old script was small enough to keep
    QByteArray oldBytes; // a replace's old script, when kept
    QByteArray newBytes; // a replace's whole script, an append's added bytes
};

// The field of a request whose value the drop refused, for a front end that names it in its own
// words (the window's "How many?" is the command line's --count).
enum class DropField
{
    None,
    Count,
};

// What a drop did: the message when it wrote nothing, else what it wrote and where, and what the
// game will do with the drops it wrote.
struct DropOutcome
{
    QString errorString; // empty when the drop was written; the script is then left as it was
    // The fault lies in the request's choice of options (an option that does not apply, no item
    // chosen), not in a value or a file: a command line's usage error.
    bool requestFault = false;
    DropField field = DropField::None; // the field at fault, when the message names one
    QString path;                      // the script the drop wrote, or would have written
    QString written;                   // what was dropped and where, in one line (for a status bar)
    QString dropped;         // a standard drop: "2 GDI Humm-Vee", or "GDI Orca" for a single drop
    game::DropReport report; // the game's play of the script as written: how many drops appear
    // Each name of the request the game lacks, in words with the nearest names: written all the
    // same. Empty when the names were not checked.
    QStringList nameWarnings;
    ScriptChange change; // when the request asked for it: what undo needs

    bool ok() const { return errorString.isEmpty(); }
};

} // namespace tarvex::drop
