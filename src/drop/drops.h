#pragma once

#include "drop_request.h"

// The drops behind runDrop(), each given the request (its game directory and what undo keeps) and
// its own part, which holds no fault of its options: they check the values as they write them, and
// write in full or not at all.
namespace tarvex::drop::drops {

// The standard drop of count items (1 to MaxDrops; a single-drop item drops its block once).
DropOutcome standard(const DropRequest &request, const StandardRequest &drop, int count);
DropOutcome custom(const DropRequest &request, const CustomRequest &drop);
DropOutcome vehicleAttach(const DropRequest &request, const VehicleAttachRequest &drop);

} // namespace tarvex::drop::drops
