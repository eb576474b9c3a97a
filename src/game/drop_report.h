#pragma once

#include "script_player.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tarvex::game {

// How many of the objects that a stretch of lines asks for (its Create_Object and
// Create_Real_Object commands: the drops of one drop) the game really creates.
struct DropCount
{
    int asked = 0;
    int appear = 0;
    int firstLost =
        -1; // index into Play::steps: the first drop in playing order that creates nothing
};

// The drops among the lines numbered firstLine to lastLine (1-based, both included).
DropCount countDrops(const Script &script, const Play &play, int firstLine, int lastLine);

// "Only 13 of the 50 drops will appear in the game: the plane is gone after frame 360."; empty
// when every drop appears.
QString dropWarning(const Script &script, const Play &play, const DropCount &count);

// What the game will do with the drops a drop wrote.
struct DropReport
{
    int asked = 0;   // the objects the drop's lines create when they all play
    int appear = 0;  // the objects they create in the game
    QString warning; // why fewer appear than asked; empty when all appear
};

// Reports on the drops a drop writes at the end of a script: the script as written is the bytes
// before (none when the drop replaces the script), given in pieces, then the drop's bytes.
//
// Whether a drop appears depends only on what the slots hold when it plays, and only four
// commands change that: Create_Object, Create_Real_Object, Destroy_Object and Move_Slot. Of the
// bytes before, the report reads the lines of these commands that act on a slot some line creates
// at (a host slot), so that appending to a long script does not read and play it whole. A slot
// first named as a host after lines acting on it were passed over needs the bytes before once more.
class DropReporter
{
public:
    // written: the bytes the drop writes after the bytes before; its drops are the lines from
    // the byte dropsAt on (after the header of a replaced script, say).
    DropReporter(const QByteArray &written, qsizetype dropsAt);

    // The bytes before, in order, in pieces of any size.
    void addBytesBefore(QByteArrayView bytes);
    // Whether the bytes before are needed once more, from their start; then call startAgain()
    // and give them again.
    bool needsBytesAgain() const;
    void startAgain();

    // Given the game's names, drops of a preset or model it lacks count as lost.
    DropReport report(const GameNames *names = nullptr) const;

    // What a line does to the slots: the slot it fills or empties, and the host slot it creates at.
    struct SlotChange
    {
        bool changesSlots = false; // Create_Object, Create_Real_Object or Destroy_Object
        int slot = -1;             // -1 when outside 0 to 39: the line then does nothing
        int host = -1;             // -1 when none is given, or it is outside 0 to 39
        int otherHost = -1;        // Move_Slot: the new slot, which the old one's lines decide
    };

private:
    void addBytes(QByteArrayView bytes, int keepFrom);
    // line: the first bytes of a line, as many as the game keeps.
    void endLine(QByteArrayView line, int keepFrom);
    SlotChange changeOf(QByteArrayView kept);
    // What a line that changes the slots does to what the report keeps.
    void applyChange(const SlotChange &change, QByteArrayView kept);
    // A whole line at the start of the bytes that repeats the last tail read but for its time,
    // dealt with at once: the bytes it takes with its line feed, or 0 when it is no such line.
    qsizetype repeatedLine(QByteArrayView bytes);
    void keepLine(QByteArrayView kept);
    // What the line that the bytes before end in, completed by the written bytes, does to the
    // slots.
    SlotChange lastLineChange() const;

    QByteArray m_written;
    qsizetype m_dropsAt = 0;
    int m_asked = 0;
    std::array<bool, SlotCount> m_hostSlots{};  // slots some line creates at
    std::array<bool, SlotCount> m_passedOver{}; // slots with lines passed over
    bool m_passedOverHost = false;

    // The line being read: its first bytes, as many as the game keeps, and whether it has any.
    QByteArray m_line;
    bool m_lineStarted = false;
    int m_lineNumber = 1;
    bool m_readingEnded = false; // a line beginning with a NUL byte was kept
    // The lines kept: as many bytes of each as the game keeps, a line feed after each.
    QByteArray m_kept;
    QList<int> m_keptNumbers;
    // The last line read for its slots: what follows its time, and what it does.
    std::optional<QByteArray> m_lastTail;
    SlotChange m_lastChange;
};

} // namespace tarvex::game
