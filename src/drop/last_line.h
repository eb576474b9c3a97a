#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvex::drop {

// The last line of a file's content: the text after the last carriage return and line feed or,
// when that is empty, the text between the last two. It never holds a carriage return and line
// feed pair.
QByteArray lastLineOf(const QByteArray &content);

// Reads the last line of an existing file (ReadLastLine). Never creates a file: a file that
// cannot be read gives nothing and sets *errorString.
std::optional<QString> readLastLine(const QString &fileName, QString *errorString = nullptr);

// The frame number a script line starts with: every digit after the leading minus sign
// ("-1  Attach_To_Bone, ..." gives 1, "-1001 ..." 1001). Nothing when the line does not start
// with a minus sign and a digit, or the number does not fit in 64 bits.
std::optional<qint64> frameOfLine(const QString &line);

} // namespace tarvex::drop
