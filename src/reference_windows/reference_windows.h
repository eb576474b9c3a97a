#pragma once

#include "script_window/drop_script_window.h"

class QLineEdit;

namespace tarvex::ui {

// Each reference window exists at most once. Opening it shows the one window, modeless and
// without an owner, creating it when it does not exist; once the user has closed it, it is
// destroyed and the next opening creates it anew.
// Form5, for the game directory the field names (none: the "In this game" page says so); it
// follows the field while both exist, as the Drop Script window does.
void openPresetNamesWindow(QLineEdit *gameDirectory = nullptr);
void openScriptsWindow(); // Form6
void openHelpWindow();    // Form4
void openAboutWindow();   // frmAbout

// frmDropScript, for the game directory the field names; it follows the field while both exist,
// each change of its text passed on to the window. Opened again, the one window keeps following
// the field it was opened for, and belongs to that field's window.
// Its edits are written by editWriter.
void openDropScriptWindow(QLineEdit *gameDirectory, DropScriptWindow::EditWriter editWriter = {});

} // namespace tarvex::ui
