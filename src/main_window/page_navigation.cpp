/*
 * Ties the rows of the navigation list to pages, and shows a page by switching the visibility of
 * named widgets. The page table gives each page its list row and the object names of its controls;
 * showPage() shows those and hides the other names in pageControls(). The list texts, the table
 * and pageControls() must therefore be changed together.
 */
#include "main_window/page_navigation.h"

#include <QWidget>

#include <vector>

namespace tarvex::ui {

namespace {

// The five item pages share these names, so the same widgets stay visible when one item page
// replaces another.
QStringList dropOptions()
{
    return {QStringLiteral("Label1"),  QStringLiteral("Combo1"),  QStringLiteral("Check22"),
            QStringLiteral("Combo20"), QStringLiteral("Check1"),  QStringLiteral("Check2"),
            QStringLiteral("Check21"), QStringLiteral("Command1")};
}

QStringList itemPage(const char *viewport, const char *scrollBar)
{
    return QStringList{QString::fromLatin1(viewport), QString::fromLatin1(scrollBar)} +
           dropOptions();
}

const std::vector<PageEntry> &pageTable()
{
    // The number is the zero-based position in navigationEntries(): 8 is "   - Vehicle Attach",
    // while 0, 7 and 9 are headings and have no row here. A nullptr stands where no menu command
    // is named for the page.
    static const std::vector<PageEntry> table = {
        {Page::Vehicle, 1, "mnuVehicles", itemPage("Picture1", "VScroll1")},
        {Page::Infantry, 2, "mnuInfantry", itemPage("Picture3", "VScroll2")},
        {Page::Weapon, 3, "mnuWeapons", itemPage("Picture7", "VScroll4")},
        {Page::Structure, 4, "mnuStructure", itemPage("Picture5", "VScroll3")},
        {Page::Powerup, 5, "mnuPowerups", itemPage("Picture9", "VScroll5")},
        {Page::CustomDrop, 6, "mnuCustom", {QStringLiteral("Frame1")}},
        {Page::VehicleAttach, 8, nullptr, {QStringLiteral("Frame2"), QStringLiteral("Command2")}},
        {Page::Filepath, 10, nullptr, {QStringLiteral("Frame5")}},
        {Page::CargoPlaneType, 11, nullptr, {QStringLiteral("Combo2"), QStringLiteral("Label7")}},
    };
    return table;
}

void setPageControlsVisible(QWidget *window, const QStringList &visible)
{
    // Goes through the full list, not just the visible names, so the previous page's controls are
    // hidden in the same pass. A name that finds no widget is passed over.
    for (const QString &name : pageControls()) {
        if (auto *control = window->findChild<QWidget *>(name))
            control->setVisible(visible.contains(name));
    }
}

} // namespace

QStringList navigationEntries()
{
    return {
        QStringLiteral("Drop Items"),          QStringLiteral("   - Vehicle Drop"),
        QStringLiteral("   - Infantry Drop"),  QStringLiteral("   - Weapon Drop"),
        QStringLiteral("   - Structure Drop"), QStringLiteral("   - Powerup Drop"),
        QStringLiteral("   - Custom Drop"),    QStringLiteral("Attach Items"),
        QStringLiteral("   - Vehicle Attach"), QStringLiteral("Settings"),
        QStringLiteral("   - Filepath"),       QStringLiteral("   - Cargo Plane Type"),
    };
}

std::span<const PageEntry> pages()
{
    // The table is a function-local static, so the span outlives the call.
    return pageTable();
}

QStringList pageControls()
{
    // A control used in the page table must be listed here too, or its visibility is never
    // changed.
    return {
        QStringLiteral("Picture1"), QStringLiteral("VScroll1"), QStringLiteral("Picture3"),
        QStringLiteral("VScroll2"), QStringLiteral("Picture5"), QStringLiteral("VScroll3"),
        QStringLiteral("Picture7"), QStringLiteral("VScroll4"), QStringLiteral("Picture9"),
        QStringLiteral("VScroll5"), QStringLiteral("Label1"),   QStringLiteral("Combo1"),
        QStringLiteral("Check22"),  QStringLiteral("Combo20"),  QStringLiteral("Check1"),
        QStringLiteral("Check2"),   QStringLiteral("Check21"),  QStringLiteral("Command1"),
        QStringLiteral("Combo2"),   QStringLiteral("Label7"),   QStringLiteral("Frame1"),
        QStringLiteral("Frame2"),   QStringLiteral("Command2"), QStringLiteral("Frame5"),
    };
}

std::optional<Page> pageOfListEntry(int entry)
{
    for (const PageEntry &page : pageTable())
        if (page.listEntry == entry)
            return page.page;
    // Headings end here, as does an index outside the list, such as -1.
    return std::nullopt;
}

void showPage(QWidget *window, Page page)
{
    for (const PageEntry &shown : pageTable())
        if (shown.page == page)
            setPageControlsVisible(window, shown.controls);
}

void hideAllPages(QWidget *window)
{
    // With an empty list no name is contained, so each control found is hidden.
    setPageControlsVisible(window, {});
}

} // namespace tarvex::ui
