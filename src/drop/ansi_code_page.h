#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvex::drop {

// The single-byte code page the game reads its text files in: the system ANSI code page on
// Windows, Windows-1252 elsewhere (the game runs there under Wine).
class AnsiCodePage
{
public:
    // A readable name of the code page, for messages ("windows-1252").
    static QString name();

    // The bytes of text in the code page, or nothing when the code page cannot hold one of its
    // characters; then *unencodable (if given) receives the first such character.
    static std::optional<QByteArray> encode(const QString &text, QString *unencodable = nullptr);

    static QString decode(const QByteArray &bytes);
};

} // namespace tarvex::drop
