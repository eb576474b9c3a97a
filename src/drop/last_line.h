#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace tarvex::drop {

// A line ends at a carriage return and line feed pair, or at a carriage return or a line feed
// alone (a script edited by hand may hold either).

// The last line of a file's content: the text after its last line break or, when the content
// ends with a line break, the text between that one and the one before. It never holds a
// carriage return or a line feed.
QByteArray lastLineOf(const QByteArray &content);

// How a script file ends.
struct ScriptEnd
{
    QString errorString;            // empty when the file was read
    QString lastLine;               // in the game's code page, decoded
    bool endsWithLineBreak = false; // whether a line break follows the last line
    // The content ends with a carriage return alone: the game ends its lines only at a line feed,
    // so for the game that last line is still open.
    bool endsWithCarriageReturn = false;
    qint64 size = 0; // the file's size in bytes
    QByteArray tail; // the whole file when it is short, as read for the last line; else empty

    bool ok() const { return errorString.isEmpty(); }
};

// Reads the last line of an existing file from the end of the file only, so that
// a long script is not read whole. Never creates a file.
ScriptEnd readLastLine(const QString &fileName);
// The same for a file open for reading; it is left positioned anywhere.
ScriptEnd readLastLine(QFile &file);

// The frame at which the game plays the last line of a script's bytes that holds a command,
// blank and comment lines and lines of no known command after it passed over: the time read by
// the game's own rule (leading blanks skipped, "-N" frames, else seconds, a fraction kept).
// Nothing when no line holds a command.
std::optional<double> lastCommandFrame(const QByteArray &content);

struct LastCommand
{
    QString errorString;         // empty when the file was read
    std::optional<double> frame; // nothing when no line of the file holds a command

    bool ok() const { return errorString.isEmpty(); }
};

// The same for the first size bytes of a file open for reading, read from the end in growing
// pieces, so that a long script is not read whole for it; tail, when it holds all those bytes
// (a ScriptEnd's of a short script), is read instead of the file. The file is left positioned
// anywhere.
LastCommand readLastCommand(QFile &file, qint64 size, const QByteArray &tail = {});

} // namespace tarvex::drop
