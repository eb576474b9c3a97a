/*
 * Builds the texts shown when a drop cannot be written, and checks whether a text fits the game's
 * code page. The functions only return strings; stopping the drop is up to the caller.
 */
#include "drop_errors.h"

#include "ansi_code_page.h"

#include <QDir>

namespace tarvex::drop::errors {

namespace {

// Paths are shown with the platform's own separators, so on Windows "C:/Games/data" reads
// "C:\Games\data".
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString notANumber(const QString &countText)
{
    return QStringLiteral("\"%1\" is not a number of items to drop. Type a whole number from 1 "
                          "to 50.")
        .arg(countText);
}

QString tooManyItems(const QString &countText, int maximum)
{
    return QStringLiteral("\"%1\" is more items than one drop can hold. Type a whole number from "
                          "1 to %2.")
        .arg(countText)
        .arg(maximum);
}

QString frameOutOfRange(qint64 frame)
{
    return QStringLiteral("A drop would fall at frame %1, beyond the last frame a script can name "
                          "(32767); nothing was written. Drop fewer items or start a new script.")
        .arg(frame);
}

QString spacingOutOfRange(qint64 spacing)
{
    return QStringLiteral("The drop spacing would become %1, beyond what a script can hold; "
                          "nothing was written. Choose the item again to reset it.")
        .arg(spacing);
}

QString cannotWrite(const QString &path, const QString &reason)
{
    // Both values go in through one arg call, which fills the markers in a single pass, so a path
    // that itself contains "%2" is left intact.
    return QStringLiteral("Cannot write %1: %2").arg(shown(path), reason);
}

QString cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot read %1: %2").arg(shown(path), reason);
}

QString noScriptToAppend(const QString &path)
{
    return QStringLiteral("There is no drop script to append to at %1.").arg(shown(path));
}

QString noFrameNumber(const QString &path)
{
    return QStringLiteral("The last line of %1 holds no frame number; nothing was appended.")
        .arg(shown(path));
}

QString unencodable(const QString &character, const QString &field)
{
    // Decoding to UCS-4 first makes a surrogate pair count as one character. The code is padded to
    // at least four digits: é gives U+00E9, while a character beyond the basic plane shows five or
    // six.
    const QString code =
        QStringLiteral("U+%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 holds \"%2\" (%3), a character the game's code page (%4) cannot "
                          "hold; nothing was written.")
        .arg(field, character, code, AnsiCodePage::name());
}

QString checkEncodable(const QString &text, const QString &field)
{
    QString bad;
    // An empty result means success, so callers test the string for emptiness. On failure, bad
    // carries the offending character into the message.
    if (AnsiCodePage::encode(text, &bad))
        return {};
    return unencodable(bad, field);
}

} // namespace tarvex::drop::errors
