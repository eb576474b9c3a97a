/*
 * Holds the fixed table of items a standard drop can write, with their short names and the page
 * order, and answers lookups into it. The tables are constexpr, so the functions share no mutable
 * state and can be called in any order. Two orders matter: the sequence of entries in Items
 * decides which of several selected items wins, while the row field decides where an item stands
 * on its page. Items are handed out as spans and pointers into the table, so callers own nothing
 * and the results stay valid for the whole run.
 */
#include "catalogue.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace tarvex::drop {

namespace {

using enum ItemPage;
using enum SelectionKind;

// The items the standard drop can write, in test order: the first selected item in this order
// decides a drop. Number, page, caption, preset name, selection kind, spacing, row.
// clang-format off
constexpr auto Items = std::to_array<CatalogueItem>({
    {1, Vehicle, "GDI Humm-Vee", "CnC_GDI_Humm-Vee", MultiDrop, 6, 0},
    {2, Vehicle, "GDI APC", "CnC_GDI_APC", MultiDrop, 7, 1},
    {3, Vehicle, "GDI MRLS", "CnC_GDI_MRLS", MultiDrop, 8, 2},
    {4, Vehicle, "GDI Medium Tank", "CnC_GDI_Medium_Tank", MultiDrop, 9, 3},
    {5, Vehicle, "GDI Mammoth Tank", "CnC_GDI_Mammoth_Tank", MultiDrop, 12, 4},
    {6, Vehicle, "GDI Orca", "CnC_GDI_Orca", SingleDropWithReset, std::nullopt, 5},
    {7, Vehicle, "GDI Chinook", "CnC_GDI_Transport", SingleDropWithReset, std::nullopt, 6},
    {8, Vehicle, "Nod Buggy", "CnC_Nod_Buggy", MultiDrop, 6, 7},
    {9, Vehicle, "Nod APC", "CnC_Nod_APC", MultiDrop, 8, 8},
    {10, Vehicle, "Nod Mobile Artillery", "CnC_Nod_Mobile_Artillery", MultiDrop, 9, 9},
    {11, Vehicle, "Nod Light Tank", "CnC_Nod_Light_Tank", MultiDrop, 7, 10},
    {12, Vehicle, "Nod Flame Tank", "CnC_Nod_Flame_Tank", MultiDrop, 7, 11},
    {13, Vehicle, "Nod Stealth Tank", "CnC_Nod_Stealth_Tank", MultiDrop, 7, 12},
    {14, Vehicle, "Nod Apache", "CnC_Nod_Apache", SingleDropWithReset, std::nullopt, 13},
    {15, Vehicle, "Nod Chinook", "CnC_Nod_Transport", SingleDropWithReset, std::nullopt, 14},
    {16, Vehicle, "GDI Sedan", "CnC_Civilian_Sedan01_Secret", MultiDrop, 5, 15},
    {17, Vehicle, "GDI Pickup Truck", "CnC_Civilian_Pickup01_Secret", MultiDrop, 6, 16},
    {18, Vehicle, "Nod Chameleon", "Nod_Chameleon", MultiDrop, 7, 17},
    {19, Vehicle, "Nod Cargo Truck", "CnC_Nod_Truck_Player_Secret", MultiDrop, 10, 18},
    {20, Vehicle, "Nod Recon Bike", "Nod_Recon_Bike_Player", MultiDrop, 5, 19},
    {21, Vehicle, "Nod SSM Launcher", "Nod_SSM_Launcher_Player", MultiDrop, 13, 20},
    {22, Vehicle, "GDI A10*", "GDI_A10_Flyover", SingleDropWithReset, std::nullopt, 23},
    {23, Vehicle, "GDI Harvester*", "CnC_GDI_Harvester", MultiDrop, 10, 21},
    {24, Vehicle, "GDI Hovercraft*", "GDI_Hovercraft", SingleDropWithReset, std::nullopt, 24},
    {25, Vehicle, "GDI Gunboat*", "M01_GDI_Gunboat", SingleDropWithReset, std::nullopt, 25},
    {26, Vehicle, "Nod Harvester*", "CnC_Nod_Harvester", MultiDrop, 10, 22},
    {27, Vehicle, "Nod Lear Jet**", "Nod_Jet", SingleDropWithReset, std::nullopt, 26},
    {28, Vehicle, "Nod Comanche*", "Nod_Comanche_Flyover", SingleDropWithReset, std::nullopt, 27},
    {29, Vehicle, "Nod Cargo Plane**", "Nod_Cargo_Plane", SingleDropWithReset, std::nullopt, 28},
    {30, Structure, "Nod Turret*", "Nod_Turret_MP_Improved", SingleDropWithoutReset, std::nullopt, 0},
    {31, Structure, "Nod SAM Site*", "Nod_SAM_Site", SingleDropWithoutReset, std::nullopt, 1},
    {32, Structure, "GDI Guard Tower*", "GDI_Guard_Tower", SingleDropWithoutReset, std::nullopt, 2},
    {34, Structure, "GDI Gun Emplacement", "CNC_GDI_Gun_Emplacement", SingleDropWithoutReset, std::nullopt, 3},
    {35, Structure, "Nod Gun Emplacement", "CnC_NOD_Gun_Emplacement", SingleDropWithoutReset, std::nullopt, 4},
    {47, Structure, "Nod Flag*", "M08_Helipad", SingleDropWithoutReset, std::nullopt, 5},
    {38, Structure, "Nod Cannon Emplacement", "Nod_Cannon_Emplacement_Player", SingleDropWithoutReset, std::nullopt, 6},
    {42, Structure, "Nod Rocket Emplacement", "Nod_Rocket_Emplacement_Player", SingleDropWithoutReset, std::nullopt, 7},
    {43, Structure, "Signal Flare***", "SignalFlare_Gold_Phys3", SingleDropWithoutReset, std::nullopt, 8},
    {46, Vehicle, "Nod Submarine***", "M03_Sub_Stub", SingleDropWithoutReset, std::nullopt, 29},
    {33, Infantry, "GDI Engineer", "GDI_Engineer_0", MultiDrop, 2, 0},
    {36, Infantry, "GDI Grenadier", "GDI_Grenadier_0", MultiDrop, 2, 1},
    {37, Infantry, "GDI Mobius", "GDI_Ignatio_Mobius", MultiDrop, 2, 2},
    {39, Infantry, "GDI Logan", "GDI_Logan_Sheppard", MultiDrop, 2, 3},
    {40, Infantry, "GDI Minigunner", "GDI_MiniGunner_0", MultiDrop, 2, 4},
    {41, Infantry, "GDI Officer", "GDI_MiniGunner_1Off", MultiDrop, 2, 5},
    {44, Infantry, "GDI Rocket Officer", "GDI_RocketSoldier_1Off", MultiDrop, 2, 6},
    {45, Infantry, "GDI Deadeye", "GDI_MiniGunner_2SF", MultiDrop, 2, 7},
    {48, Infantry, "GDI Havoc", "GDI_MiniGunner_3Boss", MultiDrop, 2, 8},
    {49, Infantry, "GDI Military Police", "GDI_MP", MultiDrop, 2, 9},
    {50, Infantry, "GDI Shotgunner", "GDI_RocketSoldier_0", MultiDrop, 2, 10},
    {51, Infantry, "GDI Gunner", "GDI_RocketSoldier_2SF", MultiDrop, 2, 11},
    {52, Infantry, "GDI Adv. Sydney", "GDI_RocketSoldier_3Boss", MultiDrop, 2, 12},
    {53, Infantry, "GDI Sydney", "GDI_Sydney", MultiDrop, 2, 13},
    {66, Infantry, "GDI Hotwire", "GDI_Engineer_2SF", MultiDrop, 2, 14},
    {54, Infantry, "Nod Engineer", "Nod_Engineer_0", MultiDrop, 2, 15},
    {55, Infantry, "Nod Flamethrower", "Nod_FlameThrower_0", MultiDrop, 2, 16},
    {56, Infantry, "Nod Chemtrooper", "Nod_FlameThrower_1Off", MultiDrop, 2, 17},
    {57, Infantry, "Nod Stealth Soldier", "Nod_FlameThrower_2SF", MultiDrop, 2, 18},
    {58, Infantry, "Nod Mendoza", "Nod_FlameThrower_3Boss", MultiDrop, 2, 19},
    {59, Infantry, "Nod Minigunner", "Nod_Minigunner_0", MultiDrop, 2, 20},
    {60, Infantry, "Nod Sniper", "Nod_Minigunner_2SF", MultiDrop, 2, 21},
    {61, Infantry, "Nod Sakura", "Nod_Minigunner_3Boss", MultiDrop, 2, 22},
    {62, Infantry, "Nod Rocket Officer", "Nod_RocketSoldier_1Off", MultiDrop, 2, 23},
    {63, Infantry, "Nod Laser Chaingun", "Nod_RocketSoldier_2SF", MultiDrop, 2, 24},
    {64, Infantry, "Nod Raveshaw", "Nod_RocketSoldier_3Boss", MultiDrop, 2, 25},
    {65, Infantry, "Nod Technician", "Nod_Technician_0", MultiDrop, 2, 26},
    {67, Weapon, "Sniper Rifle", "POW_SniperRifle_Player", MultiDrop, 0, 0},
    {68, Weapon, "Remote C4", "POW_MineRemote_Player", MultiDrop, 0, 1},
    {69, Weapon, "Ion Beacon", "CnC_POW_IonCannonBeacon_Player", MultiDrop, 0, 2},
    {70, Weapon, "Nuke Beacon", "CnC_POW_Nuclear_Missle_Beacon", MultiDrop, 0, 3},
    {71, Weapon, "Proxy C4", "POW_MineProximity_Player", MultiDrop, 0, 4},
    {72, Weapon, "Timed C4", "POW_MineTimed_Player", MultiDrop, 0, 5},
    {73, Weapon, "Chaingun", "POW_Chaingun_Player", MultiDrop, 0, 6},
    {74, Weapon, "Chem Sprayer", "POW_ChemSprayer_Player", MultiDrop, 0, 7},
    {75, Weapon, "Flamethrower", "POW_FlameThrower_Player", MultiDrop, 0, 8},
    {76, Weapon, "Shotgun", "POW_Shotgun_Player", MultiDrop, 0, 9},
    {77, Weapon, "Laser Chaingun", "POW_LaserChainGun_Player", MultiDrop, 0, 10},
    {78, Weapon, "Laser Rifle", "POW_LaserRifle_Player", MultiDrop, 0, 11},
    {79, Weapon, "P.I.C.", "POW_PersonalIonCannon_Player", MultiDrop, 0, 12},
    {80, Weapon, "Railgun", "POW_RailGun_Player", MultiDrop, 0, 13},
    {81, Weapon, "Ramjet", "POW_RamjetRifle_Player", MultiDrop, 0, 14},
    {82, Weapon, "Repair Gun", "POW_RepairGun_Player", MultiDrop, 0, 15},
    {83, Weapon, "Rocket Launcher", "POW_RocketLauncher_Player", MultiDrop, 0, 16},
    {84, Weapon, "Grenade Launcher", "POW_GrenadeLauncher_Player", MultiDrop, 0, 17},
    {85, Weapon, "Tib Auto Rifle", "POW_TiberiumAutoRifle_Player", MultiDrop, 0, 18},
    {86, Weapon, "Tib Flechette Rifle", "POW_TiberiumFlechetteGun_Player", MultiDrop, 0, 19},
    {87, Weapon, "Volt Auto Rifle", "POW_VoltAutoRifle_Player", MultiDrop, 0, 20},
    {88, Powerup, "Armor +25", "POW_Armor_025", MultiDrop, 0, 0},
    {89, Powerup, "Armor +50", "POW_Armor_050", MultiDrop, 0, 1},
    {90, Powerup, "Armor +100", "POW_Armor_100", MultiDrop, 0, 2},
    {91, Powerup, "Armor Max", "CnC_POW_Armor_Max", MultiDrop, 0, 3},
    {92, Powerup, "Ammo 01", "CnC_POW_Ammo_Clip01", MultiDrop, 0, 4},
    {93, Powerup, "Ammo 02", "CnC_POW_Ammo_Clip02", MultiDrop, 0, 5},
    {94, Powerup, "Ammo 04", "CnC_POW_Ammo_Clip04", MultiDrop, 0, 6},
    {95, Powerup, "Ammo Max", "CnC_POW_Ammo_ClipMax", MultiDrop, 0, 7},
    {96, Powerup, "Health +25", "POW_Health_025", MultiDrop, 0, 8},
    {97, Powerup, "Health +50", "POW_Health_050", MultiDrop, 0, 9},
    {98, Powerup, "Health +100", "POW_Health_100", MultiDrop, 0, 10},
    {99, Powerup, "Health Max", "CnC_POW_Health_Max", MultiDrop, 0, 11},
    {100, Powerup, "Backpack", "POW_Backpack", MultiDrop, 0, 12},
    {101, Powerup, "Data Disc", "POW_Data_Disc", MultiDrop, 0, 13},
    {102, Powerup, "Headband", "POW_Head_Band", MultiDrop, 0, 14},
    {103, Powerup, "Uplink", "POW_Uplink", MultiDrop, 0, 15},
    {104, Powerup, "Adrenaline Syringe", "POW_Adrenaline_Syringe", MultiDrop, 0, 16},
    {105, Powerup, "Ammo Regeneration", "POW_Ammo_Regeneration", MultiDrop, 0, 17},
    {106, Powerup, "Anti-Sound Emitter", "POW_Anti-Sound_Emitter", MultiDrop, 0, 18},
    {107, Powerup, "Double Damage", "POW_Double_Damage", MultiDrop, 0, 19},
    {108, Powerup, "Grenade Vest", "POW_Grenade_Vest", MultiDrop, 0, 20},
    {109, Powerup, "Medal Armor", "POW_Medal_Armor", MultiDrop, 0, 21},
    {110, Powerup, "Medal Health", "POW_Medal_Health", MultiDrop, 0, 22},
    {111, Powerup, "Mobius Shield", "POW_Mobius_Shield", MultiDrop, 0, 23},
    {112, Powerup, "Neuro Link", "POW_Neuro_Link", MultiDrop, 0, 24},
    {113, Powerup, "Stealth Suit", "POW_Stealth_Suit", MultiDrop, 0, 25},
    {114, Powerup, "Tiberium Shield", "POW_Tiberium_Shield", MultiDrop, 0, 26},
    {115, Powerup, "Tissue Nanites", "POW_Tissue_Nanites", MultiDrop, 0, 27},
});
// clang-format on

// The short names of the captions that have one.
constexpr auto ShortNames = std::to_array<std::pair<const char *, const char *>>({
    {"GDI Humm-Vee", "Humm-Vee"},
    {"GDI APC", "GDI APC"},
    {"GDI MRLS", "MRLS"},
    {"GDI Medium Tank", "Med Tank"},
    {"GDI Mammoth Tank", "Mammoth"},
    {"GDI Orca", "Orca"},
    {"GDI Chinook", "GDI Chinook"},
    {"Nod Buggy", "Buggy"},
    {"Nod APC", "Nod APC"},
    {"Nod Mobile Artillery", "Artillery"},
    {"Nod Light Tank", "Light Tanks"},
    {"Nod Flame Tank", "Flame Tank"},
    {"Nod Stealth Tank", "Stealth Tank"},
    {"Nod Apache", "Apache"},
    {"Nod Chinook", "Nod Chinook"},
    {"GDI Sedan", "Sedan"},
    {"GDI Pickup Truck", "Pickup"},
    {"Nod Chameleon", "Chameleon"},
    {"Nod Cargo Truck", "Cargo Truck"},
    {"Nod Recon Bike", "Recon Bike"},
    {"Nod SSM Launcher", "SSM"},
    {"GDI Harvester*", "GDI Harvester"},
    {"Nod Harvester*", "Nod Harvester"},
    {"GDI A10*", "A10"},
    {"GDI Hovercraft*", "Hovercraft"},
    {"GDI Gunboat*", "Gunboat"},
    {"Nod Lear Jet**", "Lear Jet"},
    {"Nod Comanche*", "Comanche"},
    {"Nod Cargo Plane**", "Cargo Plane"},
    {"GDI Engineer", "GDI Engineer"},
    {"GDI Grenadier", "Grenadier"},
    {"GDI Mobius", "Mobius"},
    {"GDI Logan", "Logan"},
    {"GDI Minigunner", "Minigunner"},
    {"GDI Officer", "GDI Officer"},
    {"GDI Rocket Officer", "Rocket Officer"},
    {"GDI Deadeye", "Deadeye"},
    {"GDI Havoc", "Havoc"},
    {"GDI Military Police", "GDI MP"},
    {"GDI Shotgunner", "Shotgunner"},
    {"GDI Gunner", "Gunner"},
    {"GDI Adv. Sydney", "Adv. Sydney"},
    {"GDI Sydney", "Sydney"},
    {"GDI Hotwire", "Hotwire"},
    {"Nod Engineer", "Nod Engineer"},
    {"Nod Flamethrower", "Flamethrower"},
    {"Nod Chemtrooper", "Chemtrooper"},
    {"Nod Stealth Soldier", "Stealth Soldier"},
    {"Nod Mendoza", "Mendoza"},
    {"Nod Minigunner", "Minigunner"},
    {"Nod Sniper", "Nod Sniper"},
    {"Nod Sakura", "Sakura"},
    {"Nod Rocket Officer", "Rocket Officer"},
    {"Nod Laser Chaingun", "Laser Chaingun"},
    {"Nod Raveshaw", "Raveshaw"},
    {"Nod Technician", "Technician"},
});

// The item pages in navigation order, with their names.
constexpr auto Pages = std::to_array<std::pair<ItemPage, const char *>>({
    {Vehicle, "Vehicle"},
    {Infantry, "Infantry"},
    {Weapon, "Weapon"},
    {Structure, "Structure"},
    {Powerup, "Powerup"},
});

// Copies just the page values out of Pages at compile time. A span needs its elements side by
// side, and in Pages each value is paired with a title, so a separate array is required. Deriving
// it keeps the order in one place: a page added to Pages appears here with no second edit.
constexpr auto PageOrder = [] {
    std::array<ItemPage, Pages.size()> order{};
    // Every slot is overwritten, because order takes its size from Pages; the empty braces only
    // give the array a defined start value.
    for (std::size_t i = 0; i < Pages.size(); ++i)
        order[i] = Pages[i].first;
    return order;
}();

} // namespace

// The order is that of Pages, not of the enum: Structure is declared second in ItemPage but comes
// fourth here, after Weapon. A position in this span must therefore not be cast to an ItemPage.
std::span<const ItemPage> itemPages()
{
    return PageOrder;
}

// Searches Pages by value rather than indexing it, since the enum's numbers do not match the
// positions there: Structure has the value 1 but stands at index 3.
QString pageTitle(ItemPage page)
{
    for (const auto &[each, title] : Pages) {
        if (each == page)
            return QString::fromLatin1(title);
    }
    // Reached only for a value with no entry in Pages, such as a new enumerator whose title has
    // not been added yet. Nothing else reports the gap, so the enum and Pages must be extended
    // together.
    return {};
}

// The number is written in plain decimal without padding, so 7 gives "Option7" and 115 gives
// "Option115". It is not looked up in the catalogue: a number that no item has still gets a name.
QString optionName(int option)
{
    return QStringLiteral("Option%1").arg(option);
}

QString CatalogueItem::optionName() const
{
    // The qualification is required: inside the member, a bare optionName finds the member itself,
    // which takes no argument and hides the free function.
    return drop::optionName(option);
}

// A position in this span is not an item number, because test order departs from number order: 47
// stands between 35 and 38, and 33 comes after 46. Moving an entry changes which item wins in
// chosenItem, even though its number and row stay the same.
std::span<const CatalogueItem> catalogue()
{
    return Items;
}

// Gathers the page's items in test order, then puts them in row order. The list is built anew on
// each call, but its pointers lead to the shared table entries and must not be deleted.
QList<const CatalogueItem *> pageItems(ItemPage page)
{
    QList<const CatalogueItem *> items;
    // The loop variable has to be a reference, so that its address is that of the table entry.
    // With a copy, the list would hold pointers to a variable that is gone after each pass.
    for (const CatalogueItem &item : Items)
        if (item.page == page)
            items << &item;
    // The sort matters on the Vehicle page, where the two orders differ: items 21, 22, 23 have
    // rows 20, 23, 21, and item 26 has row 22, so they come out as 21, 23, 26, 22. Rows are
    // distinct within a page, which is why an unstable sort still gives one fixed result; two
    // items sharing a row would lose that.
    std::sort(items.begin(), items.end(),
              [](const CatalogueItem *a, const CatalogueItem *b) { return a->row < b->row; });
    return items;
}

// Searches by number instead of using it as an index, since the table is not in number order: the
// entry at index 32 is item 34, not 33. Numbers must stay unique, because only the first match is
// returned.
const CatalogueItem *catalogueItem(int option)
{
    const auto it = std::find_if(Items.begin(), Items.end(), [option](const CatalogueItem &item) {
        return item.option == option;
    });
    // The end check comes first because the end iterator must not be dereferenced. Dereferencing
    // and taking the address turns the iterator into a plain pointer, whatever type the library
    // uses for it.
    return it == Items.end() ? nullptr : &*it;
}

// Walks the table and asks of each entry whether it was selected, so the order of the list passed
// in has no effect. With 38 and 47 selected, the result is item 47, since its entry stands before
// that of 38. Duplicates in the list change nothing, and numbers that no item has are ignored.
const CatalogueItem *chosenItem(const QList<int> &qualifyingOptions)
{
    for (const CatalogueItem &item : Items) {
        if (qualifyingOptions.contains(item.option))
            return &item;
    }
    // An empty list ends here too, as does one holding only unknown numbers, so the caller must
    // check for null before using the item.
    return nullptr;
}

// The match is exact, including case and asterisks: "GDI Harvester*" gives "GDI Harvester", but
// the same caption without its asterisk gives nothing. Changing a caption in Items therefore means
// changing it in ShortNames as well. Short names are not unique, as the GDI and Nod Minigunner
// both give "Minigunner", so one cannot be turned back into an item.
QString itemName(const QString &caption)
{
    for (const auto &[itemCaption, shortName] : ShortNames) {
        if (caption == QLatin1String(itemCaption))
            return QString::fromLatin1(shortName);
    }
    // Some catalogue captions end here as well: "Railgun" and "Nod Submarine***", for instance,
    // have no entry in ShortNames. An empty result thus does not prove that the caption is
    // unknown.
    return {};
}

} // namespace tarvex::drop
