#pragma once

#include "drop_state.h"

#include "game/drop_report.h"

#include <QString>

namespace tarvex::drop {

// What a drop did: the message when it wrote nothing, else what it wrote and where, and what the
// game will do with the drops it wrote.
struct DropOutcome
{
    QString errorString;     // empty when the drop was written; the script is then left as it was
    QString path;            // the script the drop wrote, or would have written
    QString written;         // what was written and where, in one line (for a status bar)
    DropState state;         // the standard drop's window state afterwards; unchanged on failure
    game::DropReport report; // the game's play of the script as written: how many drops appear

    bool ok() const { return errorString.isEmpty(); }
};

} // namespace tarvex::drop
