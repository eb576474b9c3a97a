#pragma once

#include "commands.h"
#include "game_types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <span>

namespace tarvex::game {

// One line of the script as the game reads it. The parts of a line lie within its first 199
// bytes, so they are kept as offsets from its start; a script holds millions of lines, so a line
// takes no more room than it needs.
struct Line
{
    qint64 rawStart = 0;   // where the line begins in the script's bytes
    qint32 rawSize = 0;    // the whole line, without its line feed (a script is read up to 1 GiB)
    int number = 0;        // 1-based, counted in line feeds
    int firstArgument = 0; // into Script::arguments
    int firstFinding = 0;  // into Script::findings
    float seconds = 0;     // when the line plays, as the game holds it: a 32-bit float
    LineKind kind = LineKind::Blank;
    Command command = Command::None;
    bool hasComma : 1 = false;
    // Exactly the release line that Tarvex writes for a clearing run: it keeps the bought
    // vehicle on the plane on purpose.
    bool clearingRun : 1 = false;
    quint8 keptSize = 0; // the bytes the game keeps: at most 199, ending before any NUL byte
    quint8 textStart = 0, textSize = 0;       // the kept bytes without the blanks at both ends
    quint8 timeStart = 0, timeSize = 0;       // the first blank-delimited word
    quint8 commandStart = 0, commandSize = 0; // after the time up to the first comma, trimmed
    quint8 argumentCount = 0;                 // the kept bytes hold at most 199 commas
    quint8 findingCount = 0;                  // a line has far fewer misreadings than bytes

    Span raw() const { return {rawStart, rawSize}; }
    Span kept() const { return {rawStart, keptSize}; }
    Span text() const { return {rawStart + textStart, textSize}; }
    Span timeText() const { return {rawStart + timeStart, timeSize}; }
    Span commandText() const { return {rawStart + commandStart, commandSize}; }
    double frame() const { return double(seconds) * FramesPerSecond; }
    bool misread() const { return findingCount > 0; }
    bool plays() const { return kind == LineKind::Command || kind == LineKind::Ignored; }
};

// An argument as the game reads it, within the first 199 bytes of its line. Its value as a number
// is read from its text when asked for (Script::argumentValue).
struct Argument
{
    quint8 writtenStart = 0, writtenSize = 0; // as it stands, blanks around it trimmed
    quint8 textStart = 0, textSize = 0;       // without one quote at each end

    Span written(const Line &line) const { return {line.rawStart + writtenStart, writtenSize}; }
    Span text(const Line &line) const { return {line.rawStart + textStart, textSize}; }
};

// A script as the game reads it: every line of the bytes, in file order.
struct Script
{
    QByteArray bytes; // as the game reads them: every tab a space
    QList<Line> lines;
    QList<Argument> arguments;
    QList<Finding> findings;
    int endLine = 0;     // the line that begins with a NUL byte and ends the reading; 0 if none
    int unreadLines = 0; // the lines after it, whether held as Unread lines or only counted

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
    // The argument as it stands, blanks around it trimmed; empty when the line has fewer.
    QByteArrayView argumentWritten(const Line &line, int index) const;
    // The argument as a whole number, as C's atoi reads its text (0 when missing).
    long long argumentValue(const Line &line, int index) const;
    bool hasArgument(const Line &line, int index) const { return index < line.argumentCount; }
    int misreadLines() const;
};

// A pass over a long script's lines in playing order, which lie anywhere in it, asks the
// processor to fetch the entry of a line a few ahead, and the bytes of one nearer (whose entry
// was fetched already), while it deals with the line at hand.
inline void fetchLineEntry(const Script &script, int line)
{
#if defined(__GNUC__)
    __builtin_prefetch(script.lines.constData() + line);
#else
    Q_UNUSED(script);
    Q_UNUSED(line);
#endif
}
inline void fetchLineBytes(const Script &script, int line)
{
#if defined(__GNUC__)
    __builtin_prefetch(script.bytes.constData() + script.lines.at(line).rawStart);
#else
    Q_UNUSED(script);
    Q_UNUSED(line);
#endif
}
// How far ahead: the entry twice as far as the bytes.
inline constexpr qsizetype FetchAhead = 8;

// Reads the bytes the way the game reads a cinematic script. linesAfter: lines that follow the
// bytes in their file, counted but not held, after the line that ends the reading.
Script readScript(const QByteArray &bytes, int linesAfter = 0);

// The bytes of a line that are no white space yet that the game passes over as blanks (0x01,
// 0xA0, an accented letter outside quotes), each once, in the order they stand.
QByteArray bytesReadAsBlanks(const Script &script, const Line &line);

} // namespace tarvex::game
