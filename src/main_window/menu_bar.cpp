#include "main_window/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace tarvex::ui {

namespace {

using enum MenuEntry::Kind;

constexpr std::array Entries = {
    MenuEntry{Menu, "mnuFile", nullptr, "File"},
    MenuEntry{Command, "mnuNew", "mnuFile", "New"},
    MenuEntry{Menu, "mnuDrop", "mnuFile", "Drop"},
    MenuEntry{Command, "mnuVehicles", "mnuDrop", "Vehicles"},
    MenuEntry{Command, "mnuInfantry", "mnuDrop", "Infantry"},
    MenuEntry{Command, "mnuWeapons", "mnuDrop", "Weapons"},
    MenuEntry{Command, "mnuStructure", "mnuDrop", "Structure"},
    MenuEntry{Command, "mnuPowerups", "mnuDrop", "Powerups"},
    MenuEntry{Command, "mnuCustom", "mnuDrop", "Custom Items"},
    MenuEntry{Separator, "mnuDivider", "mnuFile", nullptr},
    MenuEntry{Command, "mnuExit", "mnuFile", "Exit"},
    MenuEntry{Menu, "mnuEdit", nullptr, "Edit"},
    MenuEntry{Menu, "mnuFilepath", "mnuEdit", "Filepath"},
    MenuEntry{Command, "mnuNewFilepath", "mnuFilepath", "New Filepath"},
    MenuEntry{Command, "mnuSaveFilepath", "mnuFilepath", "Save Filepath"},
    MenuEntry{Menu, "mnuView", nullptr, "View"},
    MenuEntry{Command, "mnuPresetnames", "mnuView", "Preset Names"},
    MenuEntry{Command, "mnuScripts", "mnuView", "Scripts"},
    MenuEntry{Menu, "mnuhelp", nullptr, "Help"},
    MenuEntry{Command, "mnuHelptopics", "mnuhelp", "Help Topics"},
    MenuEntry{Separator, "mnuDivider2", "mnuhelp", nullptr},
    MenuEntry{Command, "mnuAbout", "mnuhelp", "About"},
};

} // namespace

std::span<const MenuEntry> menuEntries()
{
    return Entries;
}

void buildMenuBar(QMenuBar *bar)
{
    for (const MenuEntry &entry : Entries) {
        const QString name = QString::fromLatin1(entry.name);
        QMenu *parent =
            entry.parent ? bar->findChild<QMenu *>(QString::fromLatin1(entry.parent)) : nullptr;
        QAction *action = nullptr;
        switch (entry.kind) {
        case Menu: {
            auto *menu = new QMenu(QString::fromLatin1(entry.text),
                                   parent ? static_cast<QWidget *>(parent) : bar);
            menu->setObjectName(name);
            action = parent ? parent->addMenu(menu) : bar->addMenu(menu);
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
    }
}

} // namespace tarvex::ui
