/*
 * Reads a list's selection and copies the selected text to the clipboard.
 */
#include "reference_windows/list_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

namespace tarvex::ui {

int selectedRow(const QListWidget &list)
{
    // Asks for the selection, not the current row, because a row can be current without being
    // selected.
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void copySelectedItemToClipboard(const QListWidget &list)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const int row = selectedRow(list);
    if (row >= 0)
        clipboard->setText(list.item(row)->text());
}

} // namespace tarvex::ui
