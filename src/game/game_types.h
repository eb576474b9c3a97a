#pragma once

#include <QtGlobal>

// The facts of the game's reading that every part of the game model shares.
namespace tarvex::game {

// The game keeps this many bytes of a line and throws the rest of the line away.
inline constexpr qsizetype KeptLineBytes = 199;
// Slots 0 to 39 name the objects of a cinematic.
inline constexpr int SlotCount = 40;
// The game hands the bought vehicle over into this slot, once the lines at time 0 have run.
inline constexpr int BoughtVehicleSlot = 3;
// A negative time counts frames at this rate.
inline constexpr float FramesPerSecond = 30.0f;
// The game's last valid time stamp, in seconds: a line at this time or later never runs.
inline constexpr float LastSeconds = 999000.0f;

// A stretch of the script's bytes.
struct Span
{
    qsizetype start = 0;
    qsizetype size = 0;
};

enum class LineKind : signed char
{
    Blank,    // nothing but blanks: skipped
    Comment,  // the first character that is not blank is ';'
    TimeOnly, // a time and nothing after it: the game passes over it
    Command,  // a command name matched
    Ignored,  // the text after the time matches no command name
    Unread,   // at or after a line that begins with a NUL byte: the reading ended before it
};

// Where the game reads a line differently from what it seems to say.
enum class Misreading : signed char
{
    Cut,             // longer than 199 bytes: the rest of the line is thrown away
    CutAtNul,        // a NUL byte inside the line: the text after it is lost
    EndsReading,     // begins with a NUL byte: the reading ends here
    TimeNotANumber,  // the time is not a number: read as 0
    UnknownCommand,  // no command name matches: the line does nothing
    CommandRunsOn,   // text between the command name and the comma ("Destroy_Objects,")
    MissingComma,    // no comma after the command: it runs with empty arguments
    MissingArgument, // an argument the command needs is missing: read as empty
    UnclosedQuote,   // an argument's quote is never closed: it runs to the end of the line
    InnerQuote,      // a quote stays inside an argument
    NotANumber,      // a number argument is not a number: read as far as it is one, else 0
    SlotOutOfRange,  // a slot outside 0 to 39
    ReadAsBlank,     // a byte that is no white space (0x01, 0xA0, 0xE9) passed over as a blank
    TabRead,         // a tab inside an argument: read as a space
};

struct Finding
{
    Misreading what;
    qint16 argument = -1; // 0-based, for the findings about one argument
};

} // namespace tarvex::game
