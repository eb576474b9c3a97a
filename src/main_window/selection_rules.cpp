#include "main_window/selection_rules.h"

#include "drop/drop_request.h"

#include <QCheckBox>
#include <QComboBox>

namespace tarvex::ui {

namespace {

// Kept on the controls between clicks: whether the item and attach-script rules leave the
// anticlip box available, and the option of the item clicked last.
const char *const AnticlipByRules = "anticlipByRules";
const char *const LastItem = "lastItemOption";

// Greys every box whose option the engine does not apply to the item clicked last with
// "Append?" as it is, over what the item and attach-script rules left available.
void applyAvailability(const DropOptions &controls)
{
    const bool append = controls.append->isChecked();
    drop::ApplicableOptions applicable;
    applicable.disableAnticlip = !append;
    applicable.attachScript = true;
    if (const drop::CatalogueItem *item =
            drop::catalogueItem(controls.append->property(LastItem).toInt()))
        applicable = drop::applicableOptions(*item, append);
    controls.anticlip->setEnabled(applicable.disableAnticlip &&
                                  controls.anticlip->property(AnticlipByRules).toBool());
    controls.clearingRun->setEnabled(applicable.disableAnticlip &&
                                     drop::clearingRunApplies(controls.anticlip->isChecked()));
    controls.attachScript->setEnabled(applicable.attachScript);
    controls.scriptName->setEnabled(applicable.attachScript);
}

void setAnticlipByRules(const DropOptions &controls, bool available)
{
    controls.anticlip->setProperty(AnticlipByRules, available);
    applyAvailability(controls);
}

} // namespace

void applyItemRule(const drop::CatalogueItem &item, const DropOptions &controls)
{
    // The options the item takes when the script is replaced; a single-drop item drops its block
    // once, its spacing and anticlip play no part.
    const bool multiDrop = drop::applicableOptions(item, false).count;
    controls.append->setProperty(LastItem, item.option);
    if (item.kind == drop::SelectionKind::SingleDropWithReset) {
        controls.count->setEditText(drop::DefaultCountText);
        controls.anticlip->setChecked(false); // runs the anticlip rule if it was ticked
    }
    controls.count->setEnabled(multiDrop);
    setAnticlipByRules(controls, multiDrop);
}

void applyAnticlipRule(const DropOptions &controls)
{
    if (!drop::clearingRunApplies(controls.anticlip->isChecked()))
        controls.clearingRun->setChecked(false);
    applyAvailability(controls);
}

void applyAttachScriptRule(const DropOptions &controls)
{
    controls.anticlip->setChecked(false); // runs the anticlip rule if it was ticked
    setAnticlipByRules(controls, !controls.attachScript->isChecked());
}

void connectSelectionRules(const DropOptions &controls)
{
    setAnticlipByRules(controls, true);
    QObject::connect(controls.append, &QCheckBox::toggled, controls.append,
                     [controls] { applyAvailability(controls); });
    QObject::connect(controls.anticlip, &QCheckBox::toggled, controls.anticlip,
                     [controls] { applyAnticlipRule(controls); });
    QObject::connect(controls.attachScript, &QCheckBox::toggled, controls.attachScript,
                     [controls] { applyAttachScriptRule(controls); });
}

} // namespace tarvex::ui
