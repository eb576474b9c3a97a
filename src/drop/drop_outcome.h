#pragma once

#include "game/drop_report.h"

#include <QString>

namespace tarvex::drop {

// What a drop did: the message when it wrote nothing, else what it wrote and where, and what the
// game will do with the drops it wrote.
struct DropOutcome
{
    QString errorString; // empty when the drop was written; the script is then left as it was
    // The fault lies in the request's choice of options (an option that does not apply, no item
    // chosen), not in a value or a file: a command line's usage error.
    bool requestFault = false;
    QString path;            // the script the drop wrote, or would have written
    QString written;         // what was dropped and where, in one line (for a status bar)
    QString dropped;         // a standard drop: "2 GDI Humm-Vee", or "GDI Orca" for a single drop
    game::DropReport report; // the game's play of the script as written: how many drops appear

    bool ok() const { return errorString.isEmpty(); }
};

} // namespace tarvex::drop
