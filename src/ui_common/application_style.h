#pragma once

class QApplication;

namespace tarvex::ui {

// Sets the application font, chosen so that every text fits the box the layouts give it.
// The editor and the tests call it before creating any window.
void applyApplicationStyle(QApplication &app);

} // namespace tarvex::ui
