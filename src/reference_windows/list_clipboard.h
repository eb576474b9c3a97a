#pragma once

class QListWidget;

namespace tarvex::ui {

// Clears the clipboard, then puts the text of the list's selected item on it as plain text,
// unchanged. With nothing selected the clipboard is left empty.
void copySelectedItemToClipboard(const QListWidget &list);

// The row of the list's selected item, or -1 when nothing is selected.
int selectedRow(const QListWidget &list);

} // namespace tarvex::ui
