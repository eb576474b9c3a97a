#pragma once

#include "drop_outcome.h"
#include "plane_types.h"

#include <QList>
#include <QString>

namespace tarvex::drop {

// The text the count field "How many?" starts with, and that choosing a single-drop item puts back.
inline const QString DefaultCountText = QStringLiteral("1");

// The values of the controls that "Drop Specified Items" reads; the texts start as the window's
// controls do.
struct StandardDropInput
{
    QString gameDirectory;        // Text1
    QList<int> qualifyingOptions; // item options selected on the page on display (OptionN)
    bool append = false;          // Check21 "Append?"
    QString planeType = defaultPlaneType(); // Combo2 (replace mode only)
    bool clearingRun = false;               // Check2 "Clearing Run" (replace mode only)
    bool disableAnticlip = false;           // Check1 "Disable Anticlip?" (replace mode only)
    QString countText = DefaultCountText;   // Combo1 "How many?"
    bool attachScript = false;              // Check22 "Attach Script"
    QString scriptName;                     // Combo20
};

// The standard drop: replaces the script with a plane header and the chosen item's lines, or
// appends the lines after the script's last frame. The outcome carries the window state
// afterwards; on failure nothing is written, the existing script is left exactly as it was and
// the state is the one given.
DropOutcome runStandardDrop(const StandardDropInput &input, const DropState &state);

} // namespace tarvex::drop
