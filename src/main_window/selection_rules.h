#pragma once

#include "drop/catalogue.h"
#include "main_window/main_controls.h"

namespace tarvex::ui {

// A click on an item option: the count box is available when the item drops a count, the
// anticlip box when its drops are spaced; an item of the reset kind also puts the count back to
// its first text and clears anticlip.
void applyItemRule(const drop::CatalogueItem &item, const DropOptions &controls);

// "Disable Anticlip?" changed: "Clearing Run" is available only while anticlip is ticked.
void applyAnticlipRule(const DropOptions &controls);

// "Attach Script" changed: anticlip is cleared, and disabled while a script is attached.
void applyAttachScriptRule(const DropOptions &controls);

// Every rule also greys the boxes whose options do not apply to the item clicked last with
// "Append?" as it is ("Disable Anticlip?" and "Clearing Run" appended, "Attach Script" for a
// single-drop item appended), as the drop engine decides.

// Runs the anticlip, attach-script and Append rules whenever their box's value changes, whether
// the user clicked it or a rule set it.
void connectSelectionRules(const DropOptions &controls);

} // namespace tarvex::ui
