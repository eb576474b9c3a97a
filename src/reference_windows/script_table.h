#pragma once

#include <span>

namespace tarvex::ui {

// A game script worth attaching to dropped objects, with the one-line description the scripts
// window shows for it. A script's position in the table is its position in the list.
struct ScriptEntry
{
    const char *name;
    const char *description;
};

// The scripts of the scripts window, in list order.
std::span<const ScriptEntry> referenceScripts();

} // namespace tarvex::ui
