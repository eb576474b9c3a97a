#pragma once

#include "drop/catalogue.h"
#include "main_window/main_controls.h"

#include <QString>

namespace tarvex::ui {

// A click on an item option: stores the item's single-drop flag and sets the count box and the
// anticlip box by the item's kind.
void applyItemRule(drop::SelectionKind kind, const DropOptions &controls, QString &singleDropFlag);

// "Disable Anticlip?" changed: "Clearing Run" is available only while anticlip is ticked.
void applyAnticlipRule(const DropOptions &controls);

// "Attach Script" changed: anticlip is cleared, and disabled while a script is attached.
void applyAttachScriptRule(const DropOptions &controls);

// Runs the anticlip and attach-script rules whenever their box's value changes, whether the user
// clicked it or a rule set it.
void connectSelectionRules(const DropOptions &controls);

} // namespace tarvex::ui
