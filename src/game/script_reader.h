#pragma once

#include "commands.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <span>

namespace tarvex::game {

// The game keeps this many bytes of a line and throws the rest of the line away.
inline constexpr qsizetype KeptLineBytes = 199;
// Slots 0 to 39 name the objects of a cinematic.
inline constexpr int SlotCount = 40;
// A negative time counts frames at this rate.
inline constexpr double FramesPerSecond = 30.0;

// A stretch of the script's bytes.
struct Span
{
    qsizetype start = 0;
    qsizetype size = 0;
};

enum class LineKind : signed char
{
    Blank,   // nothing but blanks: skipped
    Comment, // the first character that is not blank is ';'
    Command, // a command name matched
    Ignored, // the text after the time matches no command name
    Unread,  // at or after a line that begins with a NUL byte: the reading ended before it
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
    MissingComma,    // no comma after the command: its arguments are lost
    MissingArgument, // an argument the command needs is missing: read as empty
    UnclosedQuote,   // an argument's quote is never closed: it runs to the end of the line
    InnerQuote,      // a quote stays inside an argument
    NotANumber,      // a number argument is not a number: read as far as it is one, else 0
    SlotOutOfRange,  // a slot outside 0 to 39
};

struct Finding
{
    Misreading what;
    int argument = -1; // 0-based, for the findings about one argument
};

// One line of the script as the game reads it.
struct Line
{
    int number = 0; // 1-based, counted in line feeds
    LineKind kind = LineKind::Blank;
    Span raw;           // the whole line, without its line feed
    Span kept;          // the bytes the game keeps: at most 199, ending before any NUL byte
    Span text;          // the kept bytes without the blanks at both ends
    Span timeText;      // the first blank-delimited token
    Span commandText;   // from after the time up to the first comma, without blanks at its ends
    double seconds = 0; // when the line plays
    Command command = Command::None;
    bool hasComma = false;
    int firstArgument = 0; // into Script::arguments
    int argumentCount = 0;
    int firstFinding = 0; // into Script::findings
    int findingCount = 0;

    double frame() const { return seconds * FramesPerSecond; }
    bool misread() const { return findingCount > 0; }
    bool plays() const { return kind == LineKind::Command || kind == LineKind::Ignored; }
};

// An argument as the game reads it.
struct Argument
{
    Span text;           // without the blanks around it and one quote at each end
    Span written;        // as it stands in the line, blanks around it trimmed
    long long value = 0; // the text read as a whole number, as C's atoi reads it
};

// A script as the game reads it: every line of the bytes, in file order.
struct Script
{
    QByteArray bytes;
    QList<Line> lines;
    QList<Argument> arguments;
    QList<Finding> findings;
    int endLine = 0; // the line that begins with a NUL byte and ends the reading; 0 if none

    QByteArrayView view(Span span) const
    {
        return QByteArrayView(bytes).sliced(span.start, span.size);
    }
    std::span<const Argument> argumentsOf(const Line &line) const
    {
        return std::span(arguments.constData() + line.firstArgument, size_t(line.argumentCount));
    }
    std::span<const Finding> findingsOf(const Line &line) const
    {
        return std::span(findings.constData() + line.firstFinding, size_t(line.findingCount));
    }
    // The argument's text, empty when the line has fewer arguments.
    QByteArrayView argumentText(const Line &line, int index) const;
    // The argument as a whole number (0 when missing).
    long long argumentValue(const Line &line, int index) const;
    bool hasArgument(const Line &line, int index) const { return index < line.argumentCount; }
    int misreadLines() const;
};

// Reads the bytes the way the game reads a cinematic script.
Script readScript(const QByteArray &bytes);

} // namespace tarvex::game
