#pragma once

#include <QLatin1StringView>

#include <span>

namespace tarvex::game {

// The commands of a cinematic script, in the order the game tries their names.
enum class Command : signed char
{
    None = -1, // the line names no command
    CreateObject,
    CreateRealObject,
    CreateExplosion,
    DestroyObject,
    PlayAnimation,
    PlayAudio,
    ControlCamera,
    SendCustom,
    AttachToBone,
    AttachScript,
    SetPrimary,
    MoveSlot,
    SniperControl,
    ShakeCamera,
    EnableShadow,
    EnableLetterbox,
    SetScreenFadeColor,
    SetScreenFadeOpacity,
};

// What an argument of a command means, where Tarvex knows it.
enum class ArgumentKind : signed char
{
    Text,   // a name: model, preset, bone, script, sound
    Slot,   // a slot, 0 to 39
    Host,   // a host slot where a value outside 0 to 39 means "none" (Attach_To_Bone)
    Number, // any other number
};

struct ArgumentInfo
{
    ArgumentKind kind;
    QLatin1StringView name; // for messages: "the preset", "the host slot"
    bool required;          // the command means nothing without it
};

struct CommandInfo
{
    Command command;
    QLatin1StringView name; // as the game spells it
    // The arguments Tarvex knows; the game reads further ones as text. Empty for the commands
    // whose arguments Tarvex does not follow.
    std::span<const ArgumentInfo> arguments;
};

// Every command, in the order the game tries their names.
std::span<const CommandInfo> commandTable();

const CommandInfo &commandInfo(Command command);

// The command whose name the text starts with, case-insensitively, trying the names in the
// game's order; None when no name matches. *nameLength receives the length of the name.
Command matchCommand(QByteArrayView text, qsizetype *nameLength = nullptr);

} // namespace tarvex::game
