#include "main_window/page_table.h"

#include <array>

namespace tarvex::ui {

namespace {

using enum PageKind;
using M = MenuActions;

// The option buttons of each item pane, top row first.
constexpr std::array VehicleRows = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 23, 26, 22, 24, 25, 27, 28, 29, 46};
constexpr std::array InfantryRows = {33, 36, 37, 39, 40, 41, 44, 45, 48, 49, 50, 51, 52, 53,
                                     66, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
constexpr std::array WeaponRows = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
                                   78, 79, 80, 81, 82, 83, 84, 85, 86, 87};
constexpr std::array StructureRows = {30, 31, 32, 34, 35, 47, 38, 42, 43};
constexpr std::array PowerupRows = {88,  89,  90,  91,  92,  93,  94,  95,  96,  97,
                                    98,  99,  100, 101, 102, 103, 104, 105, 106, 107,
                                    108, 109, 110, 111, 112, 113, 114, 115};

constexpr std::array VehicleWider = {OptionWidth{46, 1815}};
constexpr std::array StructureWider = {OptionWidth{34, 2055}, OptionWidth{35, 2055},
                                       OptionWidth{38, 2295}, OptionWidth{42, 2295}};

// Item panes: viewport, panel and scroll bar names; panel width and height; the bar's end; rows;
// option width and the wider options.
// clang-format off
constexpr std::array Pages = {
    PageRow{"Drop Items",              Header},
    PageRow{"   - Vehicle Drop",       Items,         &M::vehicles,    {"Picture1", "Picture2",  "VScroll1", 2055, 7335, 50, VehicleRows,   1935, VehicleWider}},
    PageRow{"   - Infantry Drop",      Items,         &M::infantry,    {"Picture3", "Picture4",  "VScroll2", 2055, 6615, 42, InfantryRows,  1815, {}}},
    PageRow{"   - Weapon Drop",        Items,         &M::weapons,     {"Picture7", "Picture8",  "VScroll4", 1935, 5175, 28, WeaponRows,    1695, {}}},
    PageRow{"   - Structure Drop",     Items,         &M::structure,   {"Picture5", "Picture6",  "VScroll3", 1935, 2295, 0,  StructureRows, 1815, StructureWider}},
    PageRow{"   - Powerup Drop",       Items,         &M::powerups,    {"Picture9", "Picture10", "VScroll5", 1935, 6735, 45, PowerupRows,   1815, {}}},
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
    return Pages;
}

int pageRowOf(PageKind kind)
{
    for (std::size_t row = 0; row < Pages.size(); ++row)
        if (Pages[row].kind == kind)
            return int(row);
    return -1;
}

} // namespace tarvex::ui
