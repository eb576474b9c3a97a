#pragma once

class QApplication;
class QFont;

namespace tarvex::ui {

// Sets the application style and font, chosen so that every text fits the box the layouts give
// it, and keeps that font whatever a desktop theme sets: every window of the program takes it. The
// editor and the tests call it before creating any window.
void applyApplicationStyle(QApplication &app);

// The font the layouts are made for: Liberation Sans, 10 pixels. Qt's device-pixel scaling
// (QT_SCALE_FACTOR, the screen's scale) makes it larger along with everything else.
QFont layoutFont();

} // namespace tarvex::ui
