#pragma once

#include <span>

class QAction;
class QMenuBar;

namespace tarvex::ui {

// The commands of the menu bar, for the window to connect.
struct MenuActions
{
    QAction *newFile = nullptr;
    QAction *vehicles = nullptr;
    QAction *infantry = nullptr;
    QAction *weapons = nullptr;
    QAction *structure = nullptr;
    QAction *powerups = nullptr;
    QAction *customItems = nullptr;
    QAction *exit = nullptr;
    QAction *undoDrop = nullptr;
    QAction *redoDrop = nullptr;
    QAction *newFilepath = nullptr;
    QAction *saveFilepath = nullptr;
    QAction *presetNames = nullptr;
    QAction *scripts = nullptr;
    QAction *dropScript = nullptr;
    QAction *helpTopics = nullptr;
    QAction *about = nullptr;
};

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
    const char *name;                         // objectName of the QMenu or QAction
    const char *parent;                       // the menu that holds it; nullptr for the menu bar
    const char *text;                         // "&" marks the letter that opens a menu with Alt
    QAction *MenuActions::*command = nullptr; // where buildMenuBar() hands a command's action
    const char *keys = nullptr;               // a command's shortcut keys, "; " between two
};

// The whole menu bar, menus before their entries.
std::span<const MenuEntry> menuEntries();

// Fills the bar from menuEntries(). Every command and separator is a QAction named as in the
// table; every menu is a QMenu of that name, and its menu action carries the name too.
MenuActions buildMenuBar(QMenuBar *bar);

} // namespace tarvex::ui
