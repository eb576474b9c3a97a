/*
 * Holds the script names and descriptions in one constant table and hands it out as a span. The
 * scripts window fills its list from the table and later uses the selected row as an index into
 * it, so moving an entry moves its description along with it. The names are also what gets copied
 * to the clipboard, so they must stay exact.
 */
#include "reference_windows/script_table.h"

namespace tarvex::ui {

namespace {

// Position 2 carries the name the game declares; the description keeps its wording.
constexpr ScriptEntry Scripts[] = {
    {"M00_No_Falling_Damage_DME", "A unit will not take damage when falling from extreme heights."},
    {"M00_Disable_Physical_Collision_JDG",
     "Unit will not collide with anything, including the ground."},
    {"M00_Disable_Transition",
     "When attached to a vehicle, the vehicle cannot be entered or exited."},
    {"M00_Vehicle_regen_DAK", "Vehicles slowly regenerate health."},
    {"M00_Havoc_Unit", "Unit becomes invincible."},
    {"M01_Hunt_The_Player_JDG", "Infantry will hunt down the player."},
    {"M00_Enable_Physical_Collision_JDG",
     "Unit will collide with objects. (Disables M00_Disable_Physical_Collison_JDG)"},
    {"M00_MutantHeal_Script_JDG", "Infantry heal in Tiberium."},
    {"M00_SSM_DLS", "Attaches an SSM missile to the unit."},
    {"M00_Purchase_Terminal_GDI", "Turns the unit into a GDI Purchase Terminal."},
    {"M00_Purchase_Terminal_NOD", "Turns the unit into a Nod Purchase Terminal."},
    {"M00_CNC_Crate", "Identifies a crate."},
    {"M05_Triangle_Tank", "Turns a tank into a bot."},
    {"M06_Thunder_Unit", "Makes infantry drop rocket launchers when they die."},
    {"Mx0_Obelisk_Weapon_DLS", "Makes a unit invisible. (Not stealth, completely invsible.)"},
    {"PDS_Test_Follow_Waypath", "Units test their waypaths."},
};

} // namespace

std::span<const ScriptEntry> referenceScripts()
{
    // The table has static storage, so the span stays valid, and its length follows the array when
    // an entry is added.
    return Scripts;
}

} // namespace tarvex::ui
