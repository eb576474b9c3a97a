#pragma once

#include "drop_state.h"

#include <QString>

namespace tarvex::drop {

// What a drop did: the message when it wrote nothing, else what it wrote and where.
struct DropOutcome
{
    QString errorString; // empty when the drop was written; the script is then left as it was
    QString path;        // the script the drop wrote, or would have written
    QString written;     // what was written and where, in one line (for a status bar)
    DropState state;     // the standard drop's window state afterwards; unchanged on failure

    bool ok() const { return errorString.isEmpty(); }
};

} // namespace tarvex::drop
