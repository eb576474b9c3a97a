#pragma once

#include "commands.h"
#include "script_reader.h"

#include <QByteArrayView>

// The steps in which the game reads one line, shared by the reader of whole scripts and by the
// drop report, which reads only the lines that decide what the slots hold.
namespace tarvex::game::reading {

// Blanks inside a line: space, tab, carriage return and the other C white space.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// At the two ends of a line every byte from 0x80 up is trimmed as well.
constexpr bool isEndBlank(char c)
{
    return isBlank(c) || static_cast<unsigned char>(c) >= 0x80;
}

// The text read as C's atoi reads it, within the range of an int; *whole says whether the
// whole text is that number.
long long readInteger(QByteArrayView text, bool *whole);

// A line up to its command, for a line that does not begin with a NUL byte.
struct LineHead
{
    LineKind kind = LineKind::Blank; // Blank, Comment, Command or Ignored
    Span kept;                       // at most 199 bytes, ending before any NUL byte
    bool cutAtNul = false;           // a NUL byte ended the kept bytes, text may follow it
    Span text;
    Span timeText;
    bool timeIsNumber = false;
    double seconds = 0;
    Command command = Command::None;
    qsizetype nameLength = 0;
    Span commandText;
    bool hasComma = false;
    qsizetype argumentsStart = 0; // after the comma
    qsizetype textEnd = 0;
};

LineHead readLineHead(const char *data, Span raw);

// One argument, read from `from` on; the text ends at textEnd.
struct ArgumentPart
{
    Span written;          // blanks around it trimmed
    Span text;             // without one quote at each end
    qsizetype end = 0;     // the comma after it, or textEnd
    bool unclosed = false; // its quote is never closed
};

ArgumentPart readArgument(const char *data, qsizetype from, qsizetype textEnd);

} // namespace tarvex::game::reading
