#pragma once

#include <span>

class QMenuBar;

namespace tarvex::ui {

// One entry of the menu bar: a menu, a command or a separator line.
struct MenuEntry
{
    enum Kind
    {
        Menu,
        Command,
        Separator
    };
    Kind kind;
    const char *name;   // objectName of the QMenu or QAction
    const char *parent; // the menu that holds it; nullptr for the menu bar
    const char *text;
};

// The whole menu bar, menus before their entries. No shortcut keys, no mnemonics.
std::span<const MenuEntry> menuEntries();

// Fills the bar. Every command and separator is a QAction named as in the table; every menu is a
// QMenu of that name, and its menu action carries the name too.
void buildMenuBar(QMenuBar *bar);

} // namespace tarvex::ui
