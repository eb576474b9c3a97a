#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarvex::game {

// The single-byte code page the game reads its text files in: the system ANSI code page on
// Windows, Windows-1252 elsewhere (the game runs there under Wine).

// A readable name of the code page, for messages ("windows-1252", "code page 1252").
QString codePageName();

// The text of script bytes as the game sees it. One character per byte.
QString decodeScriptText(QByteArrayView bytes);

// The same text appended to another, with no string of its own when it is plain ASCII.
void appendScriptText(QString &text, QByteArrayView bytes);

// Text in the code page, encoded in one pass that stops at the first character (a surrogate pair
// counts as one) the code page cannot hold.
struct EncodedText
{
    QByteArray bytes;
    QString unencodable; // the first character the code page cannot hold; empty when it holds all

    bool ok() const { return unencodable.isEmpty(); }
};
EncodedText encodeScriptText(const QString &text);

} // namespace tarvex::game
