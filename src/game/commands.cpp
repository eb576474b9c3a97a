/*
 * Matches the start of a piece of script text against a fixed table of command names and describes
 * the arguments of the commands found. Each row ties a command to its name and to a span over one
 * of the argument arrays, or to an empty span. Lookup by text walks the rows in order, while
 * lookup by command indexes them directly, so both rest on the table's order. Everything is
 * constant data with static storage, so the spans and references handed out stay valid for the
 * whole run.
 */
#include "commands.h"

#include <QByteArrayView>

#include <array>

namespace tarvex::game {

namespace {

using namespace Qt::StringLiterals;

// In these arrays an entry's position is the argument's position after the command name, and
// optional arguments come after the required ones.
constexpr ArgumentInfo CreateObjectArguments[] = {
    {ArgumentKind::Slot, "the slot"_L1, true},
    {ArgumentKind::Text, "the model"_L1, true},
};
constexpr ArgumentInfo CreateRealObjectArguments[] = {
    {ArgumentKind::Slot, "the slot"_L1, true},
    {ArgumentKind::Text, "the preset"_L1, true},
    {ArgumentKind::Slot, "the host slot"_L1, false},
    {ArgumentKind::Text, "the bone"_L1, false},
};
constexpr ArgumentInfo DestroyObjectArguments[] = {
    {ArgumentKind::Slot, "the slot"_L1, true},
};
constexpr ArgumentInfo PlayAnimationArguments[] = {
    {ArgumentKind::Slot, "the slot"_L1, true},
    {ArgumentKind::Text, "the animation"_L1, true},
    {ArgumentKind::Number, "the looping flag"_L1, false},
};
constexpr ArgumentInfo PlayAudioArguments[] = {
    {ArgumentKind::Text, "the sound"_L1, true},
    {ArgumentKind::Slot, "the host slot"_L1, false},
    {ArgumentKind::Text, "the bone"_L1, false},
};
// The host is required yet may lie outside 0 to 39 to mean no host, hence Host here and not Slot.
constexpr ArgumentInfo AttachToBoneArguments[] = {
    {ArgumentKind::Slot, "the slot"_L1, true},
    {ArgumentKind::Host, "the host slot"_L1, true},
    {ArgumentKind::Text, "the bone"_L1, false},
};
constexpr ArgumentInfo AttachScriptArguments[] = {
    {ArgumentKind::Slot, "the slot"_L1, true},
    {ArgumentKind::Text, "the script"_L1, true},
    {ArgumentKind::Text, "the parameters"_L1, false},
};

// The destination comes first: arguments 5,3 move what slot 3 holds into slot 5.
constexpr ArgumentInfo MoveSlotArguments[] = {
    {ArgumentKind::Slot, "the new slot"_L1, true},
    {ArgumentKind::Slot, "the old slot"_L1, true},
};

// Rows must follow the enum's order, since commandInfo() uses the enum value as index. Keep the
// size equal to the number of rows: a spare row would have an empty name, which matches any text.
constexpr std::array<CommandInfo, 18> Commands = {{
    {Command::CreateObject, "Create_Object"_L1, CreateObjectArguments},
    {Command::CreateRealObject, "Create_Real_Object"_L1, CreateRealObjectArguments},
    {Command::CreateExplosion, "Create_Explosion"_L1, {}},
    {Command::DestroyObject, "Destroy_Object"_L1, DestroyObjectArguments},
    {Command::PlayAnimation, "Play_Animation"_L1, PlayAnimationArguments},
    {Command::PlayAudio, "Play_Audio"_L1, PlayAudioArguments},
    {Command::ControlCamera, "Control_Camera"_L1, {}},
    {Command::SendCustom, "Send_Custom"_L1, {}},
    {Command::AttachToBone, "Attach_To_Bone"_L1, AttachToBoneArguments},
    {Command::AttachScript, "Attach_Script"_L1, AttachScriptArguments},
    {Command::SetPrimary, "Set_Primary"_L1, {}},
    {Command::MoveSlot, "Move_Slot"_L1, MoveSlotArguments},
    {Command::SniperControl, "Sniper_Control"_L1, {}},
    {Command::ShakeCamera, "Shake_Camera"_L1, {}},
    {Command::EnableShadow, "Enable_Shadow"_L1, {}},
    {Command::EnableLetterbox, "Enable_Letterbox"_L1, {}},
    {Command::SetScreenFadeColor, "Set_Screen_Fade_Color"_L1, {}},
    {Command::SetScreenFadeOpacity, "Set_Screen_Fade_Opacity"_L1, {}},
}};

// Folds ASCII letters only, independent of locale; bytes from 0x80 up pass unchanged.
constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::span<const CommandInfo> commandTable()
{
    return Commands;
}

// The command must not be None, whose value -1 is no index into the table.
const CommandInfo &commandInfo(Command command)
{
    Q_ASSERT(command != Command::None);
    return Commands[size_t(command)];
}

// Compares a prefix only and does not check what follows the name: "create_objects" gives
// CreateObject with a length of 13. Without a match, *nameLength is left untouched.
Command matchCommand(QByteArrayView text, qsizetype *nameLength)
{
    for (const CommandInfo &info : Commands) {
        const qsizetype size = info.name.size();
        // Keeps the comparison below from reading past the end of the text.
        if (text.size() < size)
            continue;
        bool same = true;
        for (qsizetype i = 0; i < size && same; ++i)
            same = lower(text[i]) == lower(info.name.data()[i]);
        if (same) {
            if (nameLength)
                *nameLength = size;
            return info.command;
        }
    }
    return Command::None;
}

} // namespace tarvex::game
