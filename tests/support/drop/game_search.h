#pragma once

// The search for the game under the name and namespace it had while it lived in the drop engine,
// for tests written before it moved; new tests include "settings/game_search.h".
#include "settings/game_search.h"
#include "settings/settings_messages.h"

namespace tarvex::drop {
using namespace tarvex::settings;
}

namespace tarvex::drop::messages {
using namespace tarvex::settings::messages;
}
