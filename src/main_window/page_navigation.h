#pragma once

#include <QStringList>

#include <optional>
#include <span>

class QWidget;

namespace tarvex::ui {

enum class Page
{
    Vehicle,
    Infantry,
    Weapon,
    Structure,
    Powerup,
    CustomDrop,
    VehicleAttach,
    Filepath,
    CargoPlaneType,
};

struct PageEntry
{
    Page page;
    int listEntry;          // the entry of List1 that shows the page
    const char *menuAction; // the menu command that shows it, or nullptr
    QStringList controls;   // the page controls it makes visible
};

// The entries of the navigation list List1, by index.
QStringList navigationEntries();

// The nine pages.
std::span<const PageEntry> pages();

// The controls whose visibility every page change sets; all others follow their frame.
QStringList pageControls();

// The page of a List1 entry; nothing for a header entry or no selection.
std::optional<Page> pageOfListEntry(int entry);

// Shows the page's controls and hides every other page control; changes nothing else.
void showPage(QWidget *window, Page page);

// Hides every page control: no page is on display.
void hideAllPages(QWidget *window);

} // namespace tarvex::ui
