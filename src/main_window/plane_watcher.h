#pragma once

class QComboBox;
class QLabel;

namespace tarvex::ui {

// Sets the warning label for the plane type text; a text that is no listed plane type leaves the
// label as it is.
void refreshPlaneWarning(const QComboBox *planeType, QLabel *warning);

// Refreshes the warning now and whenever the plane type text changes.
void watchPlaneType(QComboBox *planeType, QLabel *warning);

} // namespace tarvex::ui
