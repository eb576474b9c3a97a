#pragma once

#include "commands.h"
#include "game_types.h"

#include <QByteArrayView>

// The steps in which the game reads one line, shared by the reader of whole scripts and by the
// drop report, which reads only the lines that decide what the slots hold.
namespace tarvex::game::reading {

// The game's test for a blank compares a signed char with the space, so every byte from 0x01
// to 0x20 and from 0x80 to 0xFF is a blank (a NUL byte has ended the line before).
constexpr bool isBlank(char c)
{
    return static_cast<signed char>(c) <= ' ';
}

// C's white space: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool isWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A blank that a user reads as a character: a control byte, a byte from 0x80 up.
constexpr bool isUnusualBlank(char c)
{
    return isBlank(c) && !isWhiteSpace(c);
}

// The text read as C's atoi reads it (white space before it skipped), within the range of an
// int; *whole says whether the whole text is that number.
long long readInteger(QByteArrayView text, bool *whole);

// The time as the game holds it: the number at the start of the text read as C's atof reads a
// decimal number, kept in a 32-bit float; a negative time counts frames. *isNumber says whether
// a number starts the text (0 when none does).
float readSeconds(QByteArrayView text, bool *isNumber);

// A line up to its command, for a line that does not begin with a NUL byte. Tabs are spaces by
// now.
struct LineHead
{
    LineKind kind = LineKind::Blank; // Blank, Comment, TimeOnly, Command or Ignored
    Span kept;                       // at most 199 bytes, ending before any NUL byte
    bool cutAtNul = false;           // a NUL byte ended the kept bytes, text may follow it
    Span text;
    Span timeText;
    bool timeIsNumber = false;
    float seconds = 0;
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

// The line feeds, commas and tabs of a whole script, counted in one pass: the lines and the
// arguments a script holds at most, and whether the game turns any tab into a space.
struct ByteCounts
{
    qsizetype lineFeeds = 0;
    qsizetype commas = 0;
    qsizetype tabs = 0;
};

ByteCounts countBytes(QByteArrayView bytes);

} // namespace tarvex::game::reading
