#pragma once

#include "drop_outcome.h"

#include <QString>

namespace tarvex::drop {

struct VehicleAttachInput
{
    QString gameDirectory; // Text1
    QString mainItem;      // Combo3
    QString attachedItem;  // Combo4
    QString bone;          // Combo5
};

// Replaces the script with the vehicle attach header and the three lines that create both objects
// and weld the second to the bone of the first. On failure the existing script is left as it was.
DropOutcome runVehicleAttachDrop(const VehicleAttachInput &input);

} // namespace tarvex::drop
