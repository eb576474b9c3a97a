/*
 * Keeps everything the main window's navigation needs to know about its pages in one constant
 * table, so that a page's list text, menu command and item pane cannot drift apart. The row order
 * is the list order: pageTable() hands out the rows by list index, and pageRowOf() finds the index
 * for a kind of page.
 */
#include "main_window/page_table.h"

#include <array>

namespace tarvex::ui {

namespace {

using enum PageKind;
using M = MenuActions;
using P = drop::ItemPage;

constexpr std::array VehicleWider = {OptionWidth{46, 1815}};
constexpr std::array StructureWider = {OptionWidth{34, 2055}, OptionWidth{35, 2055},
                                       OptionWidth{38, 2295}, OptionWidth{42, 2295}};

// Item panes: viewport, panel and scroll bar names; panel width and height; the catalogue page
// whose items it holds; option width and the wider options.
// clang-format off
constexpr std::array Pages = {
    PageRow{"Drop Items",              Header},
    PageRow{"   - Vehicle Drop",       Items,         &M::vehicles,    {"Picture1", "Picture2",  "VScroll1", 2055, 7335, P::Vehicle,   1935, VehicleWider}},
    PageRow{"   - Infantry Drop",      Items,         &M::infantry,    {"Picture3", "Picture4",  "VScroll2", 2055, 6615, P::Infantry,  1815, {}}},
    PageRow{"   - Weapon Drop",        Items,         &M::weapons,     {"Picture7", "Picture8",  "VScroll4", 1935, 5175, P::Weapon,    1695, {}}},
    PageRow{"   - Structure Drop",     Items,         &M::structure,   {"Picture5", "Picture6",  "VScroll3", 1935, 2295, P::Structure, 1815, StructureWider}},
    PageRow{"   - Powerup Drop",       Items,         &M::powerups,    {"Picture9", "Picture10", "VScroll5", 1935, 6735, P::Powerup,   1815, {}}},
    PageRow{"   - Custom Drop",        CustomDrop,    &M::customItems},
    PageRow{"Attach Items",            Header},
    PageRow{"   - Vehicle Attach",     VehicleAttach},
    PageRow{"Settings",                Header},
    PageRow{"   - Filepath",           Filepath},
    PageRow{"   - Cargo Plane Type",   PlaneType},
};
// clang-format on

} // namespace

std::span<const PageRow> pageTable()
{
    // The span stays valid for the whole run, because the table has static storage.
    return Pages;
}

// Searches from the top, so a kind that several rows share yields its first one: Header gives 0,
// Items gives 1 and Filepath gives 10.
int pageRowOf(PageKind kind)
{
    for (std::size_t row = 0; row < Pages.size(); ++row)
        if (Pages[row].kind == kind)
            return int(row);
    // Not a usable index; reached only when a kind has no row in the table.
    return -1;
}

} // namespace tarvex::ui
