#pragma once

#include "drop_outcome.h"

#include <QString>

#include <array>

namespace tarvex::drop {

struct ScriptRow
{
    bool ticked = false; // Check3 to Check5
    QString name;        // Text3 to Text5
};

struct CustomDropInput
{
    QString gameDirectory;         // Text1
    QString item;                  // Text2, the preset name of the object
    std::array<ScriptRow, 3> rows; // the three script rows, in order
};

// Replaces the script with the standard plane header, the item at frame 196 and one script line
// for each ticked row. On failure the existing script is left as it was.
DropOutcome runCustomDrop(const CustomDropInput &input);

} // namespace tarvex::drop
