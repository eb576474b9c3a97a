#include "main_window/selection_rules.h"

#include "drop/standard_drop.h"

#include <QCheckBox>
#include <QComboBox>

namespace tarvex::ui {

void applyItemRule(drop::SelectionKind kind, const DropOptions &controls, QString &singleDropFlag)
{
    switch (kind) {
    case drop::SelectionKind::MultiDrop:
        singleDropFlag = QStringLiteral("false");
        controls.count->setEnabled(true);
        controls.anticlip->setEnabled(true);
        break;
    case drop::SelectionKind::SingleDropWithReset:
        singleDropFlag = QStringLiteral("true");
        controls.count->setEditText(drop::DefaultCountText);
        controls.count->setEnabled(false);
        controls.anticlip->setChecked(false); // runs the anticlip rule if it was ticked
        controls.anticlip->setEnabled(false);
        break;
    case drop::SelectionKind::SingleDropWithoutReset:
        singleDropFlag = QStringLiteral("true");
        controls.count->setEnabled(false);
        controls.anticlip->setEnabled(false);
        break;
    }
}

void applyAnticlipRule(const DropOptions &controls)
{
    if (controls.anticlip->isChecked()) {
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
