#include "catalogue.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace tarvex::drop {

namespace {

using enum ItemPage;
using enum SelectionKind;

// The 115 items the standard drop can write, in test order: the first selected item in this order
// decides a drop.
constexpr std::array<CatalogueItem, 115> Items{{
    {1, Vehicle, "GDI Humm-Vee", "CnC_GDI_Humm-Vee", MultiDrop, 6, 1},
    {2, Vehicle, "GDI APC", "CnC_GDI_APC", MultiDrop, 7, 2},
    {3, Vehicle, "GDI MRLS", "CnC_GDI_MRLS", MultiDrop, 8, 3},
    {4, Vehicle, "GDI Medium Tank", "CnC_GDI_Medium_Tank", MultiDrop, 9, 4},
    {5, Vehicle, "GDI Mammoth Tank", "CnC_GDI_Mammoth_Tank", MultiDrop, 12, 5},
    {6, Vehicle, "GDI Orca", "CnC_GDI_Orca", SingleDropWithReset, std::nullopt, 6},
    {7, Vehicle, "GDI Chinook", "CnC_GDI_Transport", SingleDropWithReset, std::nullopt, 7},
    {8, Vehicle, "Nod Buggy", "CnC_Nod_Buggy", MultiDrop, 6, 8},
    {9, Vehicle, "Nod APC", "CnC_Nod_APC", MultiDrop, 8, 9},
    {10, Vehicle, "Nod Mobile Artillery", "CnC_Nod_Mobile_Artillery", MultiDrop, 9, 10},
    {11, Vehicle, "Nod Light Tank", "CnC_Nod_Light_Tank", MultiDrop, 7, 11},
    {12, Vehicle, "Nod Flame Tank", "CnC_Nod_Flame_Tank", MultiDrop, 7, 12},
    {13, Vehicle, "Nod Stealth Tank", "CnC_Nod_Stealth_Tank", MultiDrop, 7, 13},
    {14, Vehicle, "Nod Apache", "CnC_Nod_Apache", SingleDropWithReset, std::nullopt, 14},
    {15, Vehicle, "Nod Chinook", "CnC_Nod_Transport", SingleDropWithReset, std::nullopt, 15},
    {16, Vehicle, "GDI Sedan", "CnC_Civilian_Sedan01_Secret", MultiDrop, 5, 16},
    {17, Vehicle, "GDI Pickup Truck", "CnC_Civilian_Pickup01_Secret", MultiDrop, 6, 17},
    {18, Vehicle, "Nod Chameleon", "Nod_Chameleon", MultiDrop, 7, 18},
    {19, Vehicle, "Nod Cargo Truck", "CnC_Nod_Truck_Player_Secret", MultiDrop, 10, 19},
    {20, Vehicle, "Nod Recon Bike", "Nod_Recon_Bike_Player", MultiDrop, 5, 20},
    {21, Vehicle, "Nod SSM Launcher", "Nod_SSM_Launcher_Player", MultiDrop, 13, 21},
    {22, Vehicle, "GDI A10*", "GDI_A10_Flyover", SingleDropWithReset, std::nullopt, 22},
    {23, Vehicle, "GDI Harvester*", "CnC_GDI_Harvester", MultiDrop, 10, 23},
    {24, Vehicle, "GDI Hovercraft*", "GDI_Hovercraft", SingleDropWithReset, std::nullopt, 24},
    {25, Vehicle, "GDI Gunboat*", "M01_GDI_Gunboat", SingleDropWithReset, std::nullopt, 25},
    {26, Vehicle, "Nod Harvester*", "CnC_Nod_Harvester", MultiDrop, 10, 26},
    {27, Vehicle, "Nod Lear Jet**", "Nod_Jet", SingleDropWithReset, std::nullopt, 27},
    {28, Vehicle, "Nod Comanche*", "Nod_Comanche_Flyover", SingleDropWithReset, std::nullopt, 28},
    {29, Vehicle, "Nod Cargo Plane**", "Nod_Cargo_Plane", SingleDropWithReset, std::nullopt, 29},
    {30, Structure, "Nod Turret*", "Nod_Turret_MP_Improved", SingleDropWithoutReset, std::nullopt,
     30},
    {31, Structure, "Nod SAM Site*", "Nod_SAM_Site", SingleDropWithoutReset, std::nullopt, 31},
    {32, Structure, "GDI Guard Tower*", "GDI_Guard_Tower", SingleDropWithoutReset, std::nullopt,
     32},
    {34, Structure, "GDI Gun Emplacement", "CNC_GDI_Gun_Emplacement", SingleDropWithoutReset,
     std::nullopt, 33},
    {35, Structure, "Nod Gun Emplacement", "CnC_NOD_Gun_Emplacement", SingleDropWithoutReset,
     std::nullopt, 34},
    {47, Structure, "Nod Flag*", "M08_Helipad", SingleDropWithoutReset, std::nullopt, 35},
    {38, Structure, "Nod Cannon Emplacement", "Nod_Cannon_Emplacement_Player",
     SingleDropWithoutReset, std::nullopt, 36},
    {42, Structure, "Nod Rocket Emplacement", "Nod_Rocket_Emplacement_Player",
     SingleDropWithoutReset, std::nullopt, 37},
    {43, Structure, "Signal Flare***", "SignalFlare_Gold_Phys3", SingleDropWithoutReset,
     std::nullopt, 38},
    {46, Vehicle, "Nod Submarine***", "M03_Sub_Stub", SingleDropWithoutReset, std::nullopt, 39},
    {33, Infantry, "GDI Engineer", "GDI_Engineer_0", MultiDrop, 2, 40},
    {36, Infantry, "GDI Grenadier", "GDI_Grenadier_0", MultiDrop, 2, 41},
    {37, Infantry, "GDI Mobius", "GDI_Ignatio_Mobius", MultiDrop, 2, 42},
    {39, Infantry, "GDI Logan", "GDI_Logan_Sheppard", MultiDrop, 2, 43},
    {40, Infantry, "GDI Minigunner", "GDI_MiniGunner_0", MultiDrop, 2, 44},
    {41, Infantry, "GDI Officer", "GDI_MiniGunner_1Off", MultiDrop, 2, 45},
    {44, Infantry, "GDI Rocket Officer", "GDI_RocketSoldier_1Off", MultiDrop, 2, 46},
    {45, Infantry, "GDI Deadeye", "GDI_MiniGunner_2SF", MultiDrop, 2, 47},
    {48, Infantry, "GDI Havoc", "GDI_MiniGunner_3Boss", MultiDrop, 2, 48},
    {49, Infantry, "GDI Military Police", "GDI_MP", MultiDrop, 2, 49},
    {50, Infantry, "GDI Shotgunner", "GDI_RocketSoldier_0", MultiDrop, 2, 50},
    {51, Infantry, "GDI Gunner", "GDI_RocketSoldier_2SF", MultiDrop, 2, 51},
    {52, Infantry, "GDI Adv. Sydney", "GDI_RocketSoldier_3Boss", MultiDrop, 2, 52},
    {53, Infantry, "GDI Sydney", "GDI_Sydney", MultiDrop, 2, 53},
    {66, Infantry, "GDI Hotwire", "GDI_Engineer_2SF", MultiDrop, 2, 54},
    {54, Infantry, "Nod Engineer", "Nod_Engineer_0", MultiDrop, 2, 55},
    {55, Infantry, "Nod Flamethrower", "Nod_FlameThrower_0", MultiDrop, 2, 56},
    {56, Infantry, "Nod Chemtrooper", "Nod_FlameThrower_1Off", MultiDrop, 2, 57},
    {57, Infantry, "Nod Stealth Soldier", "Nod_FlameThrower_2SF", MultiDrop, 2, 58},
    {58, Infantry, "Nod Mendoza", "Nod_FlameThrower_3Boss", MultiDrop, 2, 59},
    {59, Infantry, "Nod Minigunner", "Nod_Minigunner_0", MultiDrop, 2, 60},
    {60, Infantry, "Nod Sniper", "Nod_Minigunner_2SF", MultiDrop, 2, 61},
    {61, Infantry, "Nod Sakura", "Nod_Minigunner_3Boss", MultiDrop, 2, 62},
    {62, Infantry, "Nod Rocket Officer", "Nod_RocketSoldier_1Off", MultiDrop, 2, 63},
    {63, Infantry, "Nod Laser Chaingun", "Nod_RocketSoldier_2SF", MultiDrop, 2, 64},
    {64, Infantry, "Nod Raveshaw", "Nod_RocketSoldier_3Boss", MultiDrop, 2, 65},
    {65, Infantry, "Nod Technician", "Nod_Technician_0", MultiDrop, 2, 66},
    {67, Weapon, "Sniper Rifle", "POW_SniperRifle_Player", MultiDrop, 0, 67},
    {68, Weapon, "Remote C4", "POW_MineRemote_Player", MultiDrop, 0, 68},
    {69, Weapon, "Ion Beacon", "CnC_POW_IonCannonBeacon_Player", MultiDrop, 0, 69},
    {70, Weapon, "Nuke Beacon", "CnC_POW_Nuclear_Missle_Beacon", MultiDrop, 0, 70},
    {71, Weapon, "Proxy C4", "POW_MineProximity_Player", MultiDrop, 0, 71},
    {72, Weapon, "Timed C4", "POW_MineTimed_Player", MultiDrop, 0, 72},
    {73, Weapon, "Chaingun", "POW_Chaingun_Player", MultiDrop, 0, 73},
    {74, Weapon, "Chem Sprayer", "POW_ChemSprayer_Player", MultiDrop, 0, 74},
    {75, Weapon, "Flamethrower", "POW_FlameThrower_Player", MultiDrop, 0, 75},
    {76, Weapon, "Shotgun", "POW_Shotgun_Player", MultiDrop, 0, 76},
    {77, Weapon, "Laser Chaingun", "POW_LaserChainGun_Player", MultiDrop, 0, 77},
    {78, Weapon, "Laser Rifle", "POW_LaserRifle_Player", MultiDrop, 0, 78},
    {79, Weapon, "P.I.C.", "POW_PersonalIonCannon_Player", MultiDrop, 0, 79},
    {80, Weapon, "Railgun", "POW_RailGun_Player", MultiDrop, 0, 80},
    {81, Weapon, "Ramjet", "POW_RamjetRifle_Player", MultiDrop, 0, 81},
    {82, Weapon, "Repair Gun", "POW_RepairGun_Player", MultiDrop, 0, 82},
    {83, Weapon, "Rocket Launcher", "POW_RocketLauncher_Player", MultiDrop, 0, 83},
    {84, Weapon, "Grenade Launcher", "POW_GrenadeLauncher_Player", MultiDrop, 0, 84},
    {85, Weapon, "Tib Auto Rifle", "POW_TiberiumAutoRifle_Player", MultiDrop, 0, 85},
    {86, Weapon, "Tib Flechette Rifle", "POW_TiberiumFlechetteGun_Player", MultiDrop, 0, 86},
    {87, Weapon, "Volt Auto Rifle", "POW_VoltAutoRifle_Player", MultiDrop, 0, 87},
    {88, Powerup, "Armor +25", "POW_Armor_025", MultiDrop, 0, 88},
    {89, Powerup, "Armor +50", "POW_Armor_050", MultiDrop, 0, 89},
    {90, Powerup, "Armor +100", "POW_Armor_100", MultiDrop, 0, 90},
    {91, Powerup, "Armor Max", "CnC_POW_Armor_Max", MultiDrop, 0, 91},
    {92, Powerup, "Ammo 01", "CnC_POW_Ammo_Clip01", MultiDrop, 0, 92},
    {93, Powerup, "Ammo 02", "CnC_POW_Ammo_Clip02", MultiDrop, 0, 93},
    {94, Powerup, "Ammo 04", "CnC_POW_Ammo_Clip04", MultiDrop, 0, 94},
    {95, Powerup, "Ammo Max", "CnC_POW_Ammo_ClipMax", MultiDrop, 0, 95},
    {96, Powerup, "Health +25", "POW_Health_025", MultiDrop, 0, 96},
    {97, Powerup, "Health +50", "POW_Health_050", MultiDrop, 0, 97},
    {98, Powerup, "Health +100", "POW_Health_100", MultiDrop, 0, 98},
    {99, Powerup, "Health Max", "CnC_POW_Health_Max", MultiDrop, 0, 99},
    {100, Powerup, "Backpack", "POW_Backpack", MultiDrop, 0, 100},
    {101, Powerup, "Data Disc", "POW_Data_Disc", MultiDrop, 0, 101},
    {102, Powerup, "Headband", "POW_Head_Band", MultiDrop, 0, 102},
    {103, Powerup, "Uplink", "POW_Uplink", MultiDrop, 0, 103},
    {104, Powerup, "Adrenaline Syringe", "POW_Adrenaline_Syringe", MultiDrop, 0, 104},
    {105, Powerup, "Ammo Regeneration", "POW_Ammo_Regeneration", MultiDrop, 0, 105},
    {106, Powerup, "Anti-Sound Emitter", "POW_Anti-Sound_Emitter", MultiDrop, 0, 106},
    {107, Powerup, "Double Damage", "POW_Double_Damage", MultiDrop, 0, 107},
    {108, Powerup, "Grenade Vest", "POW_Grenade_Vest", MultiDrop, 0, 108},
    {109, Powerup, "Medal Armor", "POW_Medal_Armor", MultiDrop, 0, 109},
    {110, Powerup, "Medal Health", "POW_Medal_Health", MultiDrop, 0, 110},
    {111, Powerup, "Mobius Shield", "POW_Mobius_Shield", MultiDrop, 0, 111},
    {112, Powerup, "Neuro Link", "POW_Neuro_Link", MultiDrop, 0, 112},
    {113, Powerup, "Stealth Suit", "POW_Stealth_Suit", MultiDrop, 0, 113},
    {114, Powerup, "Tiberium Shield", "POW_Tiberium_Shield", MultiDrop, 0, 114},
    {115, Powerup, "Tissue Nanites", "POW_Tissue_Nanites", MultiDrop, 0, 115},
}};

// Short names of 56 captions.
constexpr std::array<std::pair<const char *, const char *>, 56> ShortNames{{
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
}};

} // namespace

QString CatalogueItem::singleDropFlag() const
{
    return isSingleDrop() ? QStringLiteral("true") : QStringLiteral("false");
}

QString optionName(int option)
{
    return QStringLiteral("Option%1").arg(option);
}

QString CatalogueItem::optionName() const
{
    return drop::optionName(option);
}

std::span<const CatalogueItem> catalogue()
{
    return Items;
}

const CatalogueItem *catalogueItem(int option)
{
    const auto it = std::find_if(Items.begin(), Items.end(), [option](const CatalogueItem &item) {
        return item.option == option;
    });
    return it == Items.end() ? nullptr : &*it;
}

const CatalogueItem *chosenItem(const QList<int> &qualifyingOptions)
{
    for (const CatalogueItem &item : Items) {
        if (qualifyingOptions.contains(item.option))
            return &item;
    }
    return nullptr;
}

QString itemName(const QString &caption)
{
    for (const auto &[itemCaption, shortName] : ShortNames) {
        if (caption == QLatin1String(itemCaption))
            return QString::fromLatin1(shortName);
    }
    return {};
}

} // namespace tarvex::drop
