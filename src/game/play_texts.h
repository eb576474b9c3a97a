#pragma once

#include "script_player.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The words in which Tarvex tells what the game does with a script: one row per command in
// playing order, and a summary. The Drop Script window and the command line show the same texts.
namespace tarvex::game {

struct RowTexts
{
    QString frame;       // "196", or "196.50" between frames
    QString seconds;     // "6.53"
    QString line;        // the line number
    QString command;     // the command as the game matched it, or the text it could not match
    QString arguments;   // as the game reads them
    QString outcome;     // what happens, and why when nothing does
    QString misreadings; // every misreading of the line, "; " between them; empty if none
    bool doesNothing = false;
    bool misread = false;

    // The outcome followed by the misreadings.
    QString whatHappens() const;
};

// The headers of the columns: frame, seconds, line, command, arguments, what happens.
QStringList rowHeaders();

RowTexts rowTexts(const Script &script, const Play &play, const Step &step);

// The texts of the row up to its arguments, without what happens: what a table measures its
// columns by.
RowTexts leadingRowTexts(const Script &script, const Step &step);

// The rows of one script, one after another: the command and arguments of a line that repeats a
// line met shortly before but for its time are not made again. A long script repeats a few lines
// at many times.
class RowTextMaker
{
public:
    // Both are held, not copied: they outlive the maker.
    RowTextMaker(const Script &script, const Play &play);

    // As leadingRowTexts() and rowTexts() make them.
    RowTexts leading(const Step &step);
    RowTexts row(const Step &step);

    // Of the play's step at an index, asked for in turn:

    // The sizes of the texts leading() makes (frame, seconds, line, command, arguments), which a
    // table measures its columns by, without making the line's number.
    std::array<qsizetype, 5> leadingSizes(qsizetype step);

    // A row to print at once: its leading texts (frame, seconds, line, command, arguments) are
    // seen in the maker's own texts and good until the next row is made; what happens is appended
    // to the text given. Rows printed one by one copy no text.
    struct RowInTurn
    {
        std::array<QStringView, 5> leading;
        bool doesNothing = false;
        bool misread = false;
    };
    RowInTurn row(qsizetype step, QString &whatHappens);

private:
    struct Repeated
    {
        QByteArray tail; // the kept bytes after the time
        QString command;
        QString arguments;
        bool made = false;
    };

    // The step at the index; the lines of the steps a few after it are fetched meanwhile.
    const Step &stepInTurn(qsizetype index) const;
    // The time's texts of the line, made when its time is not the last one's.
    void makeTimeTexts(const Line &line);
    // The command's and arguments' texts of the line, made when no line met shortly before
    // matches it after its time.
    const Repeated &commandTexts(const Line &line);

    const Script &m_script;
    const Play &m_play;
    std::array<Repeated, 8> m_recent;
    size_t m_next = 0;
    // The texts of the last time made: the rows of one frame follow each other.
    std::optional<quint32> m_timeBits; // of the float
    QString m_frame;
    QString m_seconds;
    QString m_lineNumber; // of the last row in turn, made in the room of the one before
};

// "13 objects created, 38 commands do nothing, 1 line misread", and where the reading ends
// when a NUL byte ends it.
QString summaryText(const Summary &summary);

QString frameText(double seconds);
QString secondsText(double seconds);

// One misreading of a line, in words.
QString misreadingText(const Script &script, const Line &line, const Finding &finding);

// The misreadings of a line, "; " between them.
QString misreadingsText(const Script &script, const Line &line);

// A line that plays no command, yet is not read as written: cut, or where the reading ends.
struct LineProblem
{
    int line = 0; // the line number
    QString text; // its misreadings
};

// Whether the line is one of those.
inline bool isUnplayedProblem(const Line &line)
{
    return !line.plays() && line.misread();
}

// Those lines of the script, in file order.
QList<LineProblem> unplayedLineProblems(const Script &script);

// What the command of the step does, and why when it does nothing.
QString outcomeText(const Script &script, const Play &play, const Step &step);

// Why the command of a step does nothing ("the host slot 1 is empty: the plane was destroyed
// at frame 360"); empty when it does something.
QString reasonText(const Script &script, const Play &play, const Step &step);

// What the game lacks of the name a create step gives (Reason::NoPreset, NoGeneric, NoModel), in
// the words of nameFaultText.
QString nameText(const Script &script, const Play &play, const Step &step);

// An object in a few words: "the plane", "the bought vehicle", "\"CnC_GDI_Orca\"".
QString objectLabel(const Script &script, const Play &play, int object);

// The model or preset an object was created from; empty for the bought vehicle.
QString objectName(const Script &script, const Play &play, int object);

} // namespace tarvex::game
