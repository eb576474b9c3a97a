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

    bool ok() const { return errorString.isEmpty(); }
};

// Reads the last line of an existing file from the end of the file only, so that
// a long script is not read whole. Never creates a file.
ScriptEnd readLastLine(const QString &fileName);
// The same for a file open for reading; it is left positioned anywhere.
ScriptEnd readLastLine(QFile &file);

// The frame number a script line starts with: every digit after the leading minus sign
// ("-1  Attach_To_Bone, ..." gives 1, "-1001 ..." 1001). Nothing when the line does not start
// with a minus sign and a digit, or the number does not fit in 64 bits.
std::optional<qint64> frameOfLine(const QString &line);

} // namespace tarvex::drop
