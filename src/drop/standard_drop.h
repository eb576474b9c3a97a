#pragma once

#include "drop_state.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvex::drop {

// The values of the controls that "Drop Specified Items" reads.
struct StandardDropInput
{
    QString gameDirectory;        // Text1
    QList<int> qualifyingOptions; // item options selected on the page on display (OptionN)
    bool append = false;          // Check21 "Append?"
    QString planeType;            // Combo2 (replace mode only)
    bool clearingRun = false;     // Check2 "Clearing Run" (replace mode only)
    bool disableAnticlip = false; // Check1 "Disable Anticlip?" (replace mode only)
    QString countText;            // Combo1 "How many?"
    bool attachScript = false;    // Check22 "Attach Script"
    QString scriptName;           // Combo20
};

struct StandardDropResult
{
    QString errorString;                 // empty when the drop was written
    DropState state;                     // the window state afterwards; unchanged on failure
    std::optional<QString> planeWarning; // the new plane warning caption, if the drop sets one

    bool ok() const { return errorString.isEmpty(); }
};

// The standard drop: replaces the script with a plane header and the chosen item's lines, or
// appends the lines after the script's last frame. On failure nothing is written and the existing
// script is left exactly as it was.
StandardDropResult runStandardDrop(const StandardDropInput &input, const DropState &state);

} // namespace tarvex::drop
