#pragma once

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
// and weld the second to the bone of the first. Returns an empty string on success, else what is
// wrong; on failure the existing script is left as it was.
QString runVehicleAttachDrop(const VehicleAttachInput &input);

} // namespace tarvex::drop
