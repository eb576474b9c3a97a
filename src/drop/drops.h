#pragma once

#include "drop_request.h"

#include "game/game_names.h"

// The drops behind runDrop(), each given the request (its game directory and what undo keeps) and
// its own part, which holds no fault of its options: they check the values as they write them, and
// write in full or not at all.
namespace tarvex::drop::drops {

// names, when given, makes the report count drops of names the game lacks as lost.
// The standard drop of count items (1 to MaxDrops; a single-drop item drops its block once).
DropOutcome standard(const DropRequest &request, const StandardRequest &drop, int count,
                     const game::GameNames *names);
DropOutcome custom(const DropRequest &request, const CustomRequest &drop,
                   const game::GameNames *names);
DropOutcome vehicleAttach(const DropRequest &request, const VehicleAttachRequest &drop,
                          const game::GameNames *names);

} // namespace tarvex::drop::drops
