#pragma once

#include <QString>

#include <span>

namespace tarvex::game_data {

// What the game's cinematic can do with a definition of a kind, by name.
enum class Creation
{
    Creatable,   // a physical game object, or a twiddler that picks one
    NotPhysical, // a game object without a body (zones, transitions, spawners): the game then
                 // reaches through a null pointer, so an editor must not offer it
    Never,       // not a game object at all (buildings, weapons, sounds, physics, settings)
};

// One kind of definition: the factory chunk id that wraps it in a definition database and the
// class id the game's lookups test.
struct DefinitionKind
{
    quint32 factoryChunk;
    // The class id; for the physics classes, whose single ids are not known one by one, the first
    // of their range.
    quint32 classId;
    const char *name; // one word or words joined by '-', as the command line takes them
    Creation creation;
};

// Every kind the game's definition factories write, once.
std::span<const DefinitionKind> definitionKinds();

// The kind of a factory chunk id; null for one not in the table.
const DefinitionKind *kindOfFactoryChunk(quint32 factoryChunk);

// The kind of a name, in any letter case; null for none.
const DefinitionKind *kindNamed(const QString &name);

// Factory chunks whose class writes its own variables before the base class, and the base class
// inside a chunk 0x00000200.
inline constexpr quint32 TwiddlerFactoryChunk = 0x00000102;
inline constexpr quint32 SoundFactoryChunk = 0x00030000;

// The name shown for a definition of no known kind.
inline constexpr const char *UnknownKindName = "unknown";

} // namespace tarvex::game_data
