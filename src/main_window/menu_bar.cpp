/*
 * Builds a window's menu bar from one constant table, so a menu entry is added or moved by editing
 * a row. buildMenuBar() walks the rows once, in order, makes a QMenu or QAction for each and hangs
 * it on the menu its row names as parent. The action of a command is also handed back through the
 * member pointer in its row, which is how the caller gets at it without searching by name.
 */
#include "main_window/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <vector>

namespace tarvex::ui {

namespace {

using enum MenuEntry::Kind;
using M = MenuActions;

// The menus are opened from the keyboard by Alt and their underlined letter; of the commands only
// undo and redo have shortcut keys.
// clang-format off
constexpr std::array Entries = {
    MenuEntry{Menu,      "mnuFile",         nullptr,       "&File"},
    MenuEntry{Command,   "mnuNew",          "mnuFile",     "New",           &M::newFile},
    MenuEntry{Menu,      "mnuDrop",         "mnuFile",     "Drop"},
    MenuEntry{Command,   "mnuVehicles",     "mnuDrop",     "Vehicles",      &M::vehicles},
    MenuEntry{Command,   "mnuInfantry",     "mnuDrop",     "Infantry",      &M::infantry},
    MenuEntry{Command,   "mnuWeapons",      "mnuDrop",     "Weapons",       &M::weapons},
    MenuEntry{Command,   "mnuStructure",    "mnuDrop",     "Structure",     &M::structure},
    MenuEntry{Command,   "mnuPowerups",     "mnuDrop",     "Powerups",      &M::powerups},
    MenuEntry{Command,   "mnuCustom",       "mnuDrop",     "Custom Items",  &M::customItems},
    MenuEntry{Separator, "mnuDivider",      "mnuFile",     nullptr},
    MenuEntry{Command,   "mnuExit",         "mnuFile",     "Exit",          &M::exit},
    MenuEntry{Menu,      "mnuEdit",         nullptr,       "&Edit"},
    MenuEntry{Command,   "mnuUndoDrop",     "mnuEdit",     "Undo Drop",     &M::undoDrop, "Ctrl+Z"},
    MenuEntry{Command,   "mnuRedoDrop",     "mnuEdit",     "Redo Drop",     &M::redoDrop, "Ctrl+Shift+Z; Ctrl+Y"},
    MenuEntry{Separator, "mnuEditDivider",  "mnuEdit",     nullptr},
    MenuEntry{Menu,      "mnuFilepath",     "mnuEdit",     "Filepath"},
    MenuEntry{Command,   "mnuNewFilepath",  "mnuFilepath", "New Filepath",  &M::newFilepath},
    MenuEntry{Command,   "mnuSaveFilepath", "mnuFilepath", "Save Filepath", &M::saveFilepath},
    MenuEntry{Menu,      "mnuView",         nullptr,       "&View"},
    MenuEntry{Command,   "mnuPresetnames",  "mnuView",     "Preset Names",  &M::presetNames},
    MenuEntry{Command,   "mnuScripts",      "mnuView",     "Scripts",       &M::scripts},
    MenuEntry{Command,   "mnuDropScript",   "mnuView",     "Drop Script",   &M::dropScript},
    MenuEntry{Menu,      "mnuhelp",         nullptr,       "&Help"},
    MenuEntry{Command,   "mnuHelptopics",   "mnuhelp",     "Help Topics",   &M::helpTopics},
    MenuEntry{Separator, "mnuDivider2",     "mnuhelp",     nullptr},
    MenuEntry{Command,   "mnuAbout",        "mnuhelp",     "About",         &M::about},
};
// clang-format on

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const MenuEntry> menuEntries()
{
    return Entries;
}

MenuActions buildMenuBar(QMenuBar *bar)
{
    MenuActions actions;
    // The menus built so far, by their place in the table; an entry's parent comes before it.
    std::vector<std::pair<const char *, QMenu *>> menus;
    // Compares the characters, not the pointers, and gives nullptr for a menu that has no row
    // above the current one.
    const auto menuNamed = [&menus](const char *name) -> QMenu * {
        for (const auto &[menuName, menu] : menus)
            if (qstrcmp(menuName, name) == 0)
                return menu;
        return nullptr;
    };
    for (const MenuEntry &entry : Entries) {
        const QString name = QString::fromLatin1(entry.name);
        QMenu *parent = entry.parent ? menuNamed(entry.parent) : nullptr;
        // Commands and separators dereference parent below, so their rows must name a menu that is
        // already built. The check is active only in builds with Qt's asserts on.
        Q_ASSERT_X(!entry.parent || parent, "buildMenuBar", entry.name);
        QAction *action = nullptr;
        switch (entry.kind) {
        case Menu: {
            // QMenuBar::addMenu() and QWidget::addMenu() overloads taking a QMenu do not take
            // ownership, so the menu gets its owner here. The cast gives both branches of the
            // conditional one type.
            auto *menu = new QMenu(QString::fromLatin1(entry.text),
                                   parent ? static_cast<QWidget *>(parent) : bar);
            menu->setObjectName(name);
            // addMenu() returns the menu's own action, so the shared code after the switch can
            // name it like the others.
            action = parent ? parent->addMenu(menu) : bar->addMenu(menu);
            menus.emplace_back(entry.name, menu);
            break;
        }
        case Command:
            action = parent->addAction(QString::fromLatin1(entry.text));
            break;
        case Separator:
            action = parent->addSeparator();
            break;
        }
        action->setObjectName(name);
        // One string may hold several shortcuts: "Ctrl+Shift+Z; Ctrl+Y" becomes two sequences, the
        // first being the primary one. PortableText keeps the parsing independent of the user's
        // language.
        if (entry.keys)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry.keys),
                                                              QKeySequence::PortableText));
        // The row of mnuUndoDrop carries &M::undoDrop, so this sets actions.undoDrop. Menus and
        // separators carry no member pointer and are skipped.
        if (entry.command)
            actions.*entry.command = action;
    }
    return actions;
}

} // namespace tarvex::ui
