#pragma once

#include "drop/catalogue.h"

#include <QString>

class QCheckBox;
class QComboBox;

namespace tarvex::ui {

// The drop options that the selection rules adjust.
struct DropOptionControls
{
    QComboBox *count;        // Combo1 "How many?"
    QCheckBox *anticlip;     // Check1 "Disable Anticlip?"
    QCheckBox *clearingRun;  // Check2 "Clearing Run"
    QCheckBox *attachScript; // Check22 "Attach Script"
};

// A click on an item option: stores the item's single-drop flag and sets the count box and the
// anticlip box by the item's kind.
void applyItemRule(drop::SelectionKind kind, const DropOptionControls &controls,
                   QString &singleDropFlag);

// "Disable Anticlip?" changed: "Clearing Run" is available only while anticlip is ticked.
void applyAnticlipRule(const DropOptionControls &controls);

// "Attach Script" changed: anticlip is cleared, and disabled while a script is attached.
void applyAttachScriptRule(const DropOptionControls &controls);

// Runs the anticlip and attach-script rules whenever their box's value changes, whether the user
// clicked it or a rule set it.
void connectSelectionRules(const DropOptionControls &controls);

} // namespace tarvex::ui
