#pragma once

#include "main_window/item_panes.h"
#include "main_window/menu_bar.h"

#include <span>

namespace tarvex::ui {

// What a page of the main window shows. The page area shows at most one page at a time.
enum class PageKind
{
    Header,        // a heading of the navigation list; shows no page
    Items,         // an item pane with the drop options
    CustomDrop,    // Frame1
    VehicleAttach, // Frame2 with its Drop button Command2
    Filepath,      // Frame5
    PlaneType,     // Combo2 and Label7
};

// One entry of the navigation list List1, in list order, and the page it shows.
struct PageRow
{
    const char *entry;
    PageKind kind;
    QAction *MenuActions::*menuCommand = nullptr; // the menu command that shows the page too
    ItemPane pane = {};                           // item pages: the pane of option buttons
};

// The navigation list, row for row: entry i of List1 is row i.
std::span<const PageRow> pageTable();

// The row of the first page of that kind; the Filepath page's row is the entry that
// "New Filepath" selects.
int pageRowOf(PageKind kind);

} // namespace tarvex::ui
