#pragma once

#include <QString>

// The words the engine uses when a drop cannot be written. Each names the value or path at fault
// and says that nothing was written.
namespace tarvex::drop::errors {

QString notANumber(const QString &countText);
QString tooManyItems(const QString &countText, int maximum);
QString frameOutOfRange(qint64 frame);
QString spacingOutOfRange(qint64 spacing);
QString cannotWrite(const QString &path, const QString &reason);
QString cannotRead(const QString &path, const QString &reason);
QString noScriptToAppend(const QString &path);
QString noFrameNumber(const QString &path);
QString unencodable(const QString &character, const QString &field);

// An empty string when the code page holds every character of text, else the message naming the
// first character it cannot hold and the field.
QString checkEncodable(const QString &text, const QString &field);

} // namespace tarvex::drop::errors
