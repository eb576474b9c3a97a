#pragma once

#include "drop_request.h"

// The drops behind runDrop(), each given a request that holds no fault of its options: they check
// the values as they write them, and write in full or not at all.
namespace tarvex::drop::drops {

// The standard drop of count items (1 to MaxDrops; a single-drop item drops its block once).
DropOutcome standard(const DropRequest &request, int count);
DropOutcome custom(const DropRequest &request);
DropOutcome vehicleAttach(const DropRequest &request);

} // namespace tarvex::drop::drops
