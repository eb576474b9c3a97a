#include "main_window/selection_rules.h"

#include "drop/drop_request.h"

#include <QCheckBox>
#include <QComboBox>

namespace tarvex::ui {

void applyItemRule(const drop::CatalogueItem &item, const DropOptions &controls)
{
    // The options the item takes when the script is replaced; a single-drop item drops its block
    // once, its spacing and anticlip play no part.
    const bool multiDrop = drop::applicableOptions(item, false).count;
    if (item.kind == drop::SelectionKind::SingleDropWithReset) {
        controls.count->setEditText(drop::DefaultCountText);
        controls.anticlip->setChecked(false); // runs the anticlip rule if it was ticked
    }
    controls.count->setEnabled(multiDrop);
    controls.anticlip->setEnabled(multiDrop);
}

void applyAnticlipRule(const DropOptions &controls)
{
    if (drop::clearingRunApplies(controls.anticlip->isChecked())) {
        controls.clearingRun->setEnabled(true);
    } else {
        controls.clearingRun->setEnabled(false);
        controls.clearingRun->setChecked(false);
    }
}

void applyAttachScriptRule(const DropOptions &controls)
{
    controls.anticlip->setChecked(false); // runs the anticlip rule if it was ticked
    controls.anticlip->setEnabled(!controls.attachScript->isChecked());
}

void connectSelectionRules(const DropOptions &controls)
{
    QObject::connect(controls.anticlip, &QCheckBox::toggled, controls.anticlip,
                     [controls] { applyAnticlipRule(controls); });
    QObject::connect(controls.attachScript, &QCheckBox::toggled, controls.attachScript,
                     [controls] { applyAttachScriptRule(controls); });
}

} // namespace tarvex::ui
