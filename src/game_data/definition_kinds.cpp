/*
 * Holds the fixed table that ties a factory chunk id to a class id, a name and what can be created
 * from it, and finds rows by chunk id or by name. Both searches go through the table in order and
 * return a pointer to the first matching row, or null. The rows are constants that live as long as
 * the program, so callers may keep these pointers without owning them. A new row needs a chunk id
 * and a name that no earlier row has, or the searches would never reach it.
 */
#include "definition_kinds.h"

#include <array>

namespace tarvex::game_data {

namespace {

// Short names that keep the table's last column narrow. The class id's range does not settle the
// value: the twiddler is creatable although its class id 0xE000 lies outside the game objects'
// range.
constexpr Creation Yes = Creation::Creatable;
// Used for rows inside the game objects' range, such as the spawner at 0x300D, so a test of the
// class id alone would not set them apart from the creatable ones.
constexpr Creation Bodiless = Creation::NotPhysical;
constexpr Creation No = Creation::Never;

// clang-format off
constexpr std::array Kinds{
    // game objects (class ids 0x3000 to 0x3FFF)
    DefinitionKind{0x0004010F, 0x3001, "soldier",               Yes},
    DefinitionKind{0x00040107, 0x3003, "powerup",               Yes},
    DefinitionKind{0x0004010B, 0x3004, "simple",                Yes},
    DefinitionKind{0x00040103, 0x3006, "c4",                    Yes},
    DefinitionKind{0x00040109, 0x3007, "sam-site",              Yes},
    DefinitionKind{0x00040121, 0x300D, "spawner",               Bodiless},
    DefinitionKind{0x00040123, 0x300E, "script-zone",           Bodiless},
    DefinitionKind{0x00040125, 0x300F, "transition",            Bodiless},
    DefinitionKind{0x00040129, 0x3010, "vehicle",               Yes},
    DefinitionKind{0x0004012C, 0x3011, "cinematic",             Yes},
    DefinitionKind{0x0004012E, 0x3012, "damage-zone",           Bodiless},
    DefinitionKind{0x00040130, 0x3013, "special-effects",       Yes},
    DefinitionKind{0x00040132, 0x3014, "sakura-boss",           Yes},
    DefinitionKind{0x00040136, 0x3016, "beacon",                Yes},
    DefinitionKind{0x0004014A, 0x3017, "mendoza-boss",          Yes},
    DefinitionKind{0x0004014C, 0x3018, "raveshaw-boss",         Yes},
    // buildings
    DefinitionKind{0x00040134, 0xD001, "building",              No},
    DefinitionKind{0x00040138, 0xD002, "refinery",              No},
    DefinitionKind{0x0004013A, 0xD003, "power-plant",           No},
    DefinitionKind{0x0004013C, 0xD004, "soldier-factory",       No},
    DefinitionKind{0x0004013E, 0xD005, "vehicle-factory",       No},
    DefinitionKind{0x00040140, 0xD006, "airstrip",              No},
    DefinitionKind{0x00040142, 0xD007, "war-factory",           No},
    DefinitionKind{0x00040144, 0xD008, "com-center",            No},
    DefinitionKind{0x00040146, 0xD009, "repair-bay",            No},
    // munitions
    DefinitionKind{0x00040127, 0xB001, "weapon",                No},
    DefinitionKind{0x00040128, 0xB002, "ammo",                  No},
    DefinitionKind{0x0004012A, 0xB003, "explosion",             No},
    // global settings
    DefinitionKind{0x00040601, 0xF002, "loiter-settings",       No},
    DefinitionKind{0x00040602, 0xF003, "general-settings",      No},
    DefinitionKind{0x00040603, 0xF004, "hud-settings",          No},
    DefinitionKind{0x00040604, 0xF005, "eva-settings",          No},
    DefinitionKind{0x00040605, 0xF006, "character-classes",     No},
    DefinitionKind{0x00040606, 0xF007, "anim-override",         No},
    DefinitionKind{0x00040607, 0xF008, "purchase-settings",     No},
    DefinitionKind{0x00040608, 0xF009, "team-purchase",         No},
    DefinitionKind{0x00040609, 0xF00A, "cnc-mode-settings",     No},
    // a name that picks one of a list of definitions at random
    DefinitionKind{TwiddlerFactoryChunk, 0xE000, "twiddler",    Yes},
    DefinitionKind{SoundFactoryChunk,    0x5000, "sound",       No},
    // physics
    DefinitionKind{0x00020500, 0x9000, "decoration-physics",    No},
    DefinitionKind{0x00020501, 0x9000, "human-physics",         No},
    DefinitionKind{0x00020503, 0x9000, "motorcycle-physics",    No},
    DefinitionKind{0x00020504, 0x9000, "motor-vehicle-physics", No},
    DefinitionKind{0x00020507, 0x9000, "rigid-body-physics",    No},
    DefinitionKind{0x00020509, 0x9000, "wheeled-physics",       No},
    DefinitionKind{0x00020508, 0x9000, "static-physics",        No},
    DefinitionKind{0x0002050A, 0x9000, "static-anim-physics",   No},
    DefinitionKind{0x00020506, 0x9000, "projectile-physics",    No},
    DefinitionKind{0x0002050B, 0x9000, "timed-deco-physics",    No},
    DefinitionKind{0x0002050D, 0x9000, "tracked-physics",       No},
    DefinitionKind{0x0002050E, 0x9000, "vtol-physics",          No},
    DefinitionKind{0x0002050F, 0x9000, "dynamic-anim-physics",  No},
    DefinitionKind{0x00020510, 0x9000, "shakeable-physics",     No},
    DefinitionKind{0x00020511, 0x9000, "accessible-physics",    No},
    DefinitionKind{0x00020C00, 0x9080, "door-physics",          No},
    DefinitionKind{0x00020C01, 0x9081, "elevator-physics",      No},
    DefinitionKind{0x00020C02, 0x9082, "damageable-static-physics", No},
    DefinitionKind{0x00020C03, 0x9083, "building-aggregate-physics", No},
};
// clang-format on

} // namespace

// Gives a view of the table itself, in the order written above, without copying a row.
std::span<const DefinitionKind> definitionKinds()
{
    return Kinds;
}

// Searches by chunk id because class ids repeat: 0x00020500 and 0x00020501 are different kinds,
// yet both carry class id 0x9000. For example, 0x00040134 gives the "building" row, and
// 0x00040135, which no row has, gives null.
const DefinitionKind *kindOfFactoryChunk(quint32 factoryChunk)
{
    // The loop variable must stay a reference: the address returned below would otherwise be that
    // of a local copy that is gone after the return.
    for (const DefinitionKind &kind : Kinds) {
        if (kind.factoryChunk == factoryChunk)
            return &kind;
    }
    return nullptr;
}

// The whole name must match, hyphens included: "Power-Plant" finds "power-plant", but "power
// plant" and "power" find nothing. An empty name gives null as no row has one, and so does
// UnknownKindName, which is text for display and not a kind.
const DefinitionKind *kindNamed(const QString &name)
{
    for (const DefinitionKind &kind : Kinds) {
        // Reading the table's name as Latin-1 is right only while the names stay plain ASCII,
        // which a new row must keep to.
        if (name.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

} // namespace tarvex::game_data
