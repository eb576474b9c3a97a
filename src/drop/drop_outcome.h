#pragma once

#include "game/drop_report.h"

#include <QString>

namespace tarvex::drop {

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

    bool ok() const { return errorString.isEmpty(); }
};

} // namespace tarvex::drop
