#pragma once

#include <span>

namespace tarvex::ui {

// One category of the preset names window: the button that shows it and its names, in the order
// the list shows them. The names keep the exact case the game uses.
struct PresetCategory
{
    const char *buttonName;
    const char *caption;
    std::span<const char *const> names;
};

// Infantry, Vehicles, Weapons and Structures, in button order.
std::span<const PresetCategory> presetCategories();

} // namespace tarvex::ui
