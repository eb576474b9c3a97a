/*
 * Builds the texts that the settings code reports. Some are whole sentences that name the settings
 * file; others are lower-case fragments without a full stop, which encode and writeFile return as
 * a reason and loadSettings or saveSettings sets behind the colon of settingsNotCreated or
 * settingsNotSaved. A new reason must read on after that colon.
 */
#include "settings_messages.h"

#include "drop/messages.h"
#include "files/file_messages.h"

#include <QDir>

namespace tarvex::settings::messages {

using files::messages::shown;

namespace {

// Where the user sets the game directory, as the window's page list and menu name it.
QString setGameDirectoryWords()
{
    return QStringLiteral("set the game directory in Settings > Filepath");
}

} // namespace

QString settingsNotCreated(const QString &path, const QString &reason)
{
    // One arg call fills both places: with chained calls, a %2 inside the path would be replaced
    // by the reason too.
    return QStringLiteral("The settings file %1 could not be created: %2").arg(shown(path), reason);
}

QString settingsNotSaved(const QString &path, const QString &reason)
{
    return QStringLiteral("The settings file %1 could not be saved: %2").arg(shown(path), reason);
}

QString settingsNotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("The settings file %1 could not be read: %2").arg(shown(path), reason);
}

QString settingsWithoutDirectory(const QString &path)
{
    // Reported for "diravail=yes" with or without its line break; an empty second line counts as
    // an empty directory instead.
    return QStringLiteral("The settings file %1 ends after its first line and holds no game "
                          "directory.")
        .arg(shown(path));
}

QString settingsDirectoryTooLong(const QString &path, qsizetype length, qsizetype limit)
{
    // With the limit 32767, a length of 32768 is the first refused; readFile then leaves
    // gameDirectory unset.
    return QStringLiteral("The game directory in the settings file %1 is %2 characters long, more "
                          "than the directory field holds (%3); the field keeps its text.")
        .arg(shown(path), QString::number(length), QString::number(limit));
}

QString settingsControlCharacter(const QString &path, QChar character)
{
    return QStringLiteral("The game directory in the settings file %1 holds %2; the field keeps "
                          "its text.")
        .arg(shown(path), drop::messages::controlCharacterRule(character));
}

QString settingsControlCharacterTyped(QChar character)
{
    return QStringLiteral("the game directory holds %1")
        .arg(drop::messages::controlCharacterRule(character));
}

QString settingsLineBreak()
{
    // Written out, the text after the break would become a third line, which readContent ignores.
    return QStringLiteral("the game directory holds a line break, which the file cannot store");
}

QString settingsInvalidCharacter()
{
    // The reason when UTF-8 encoding fails, as for half a surrogate pair.
    return QStringLiteral("the game directory holds an invalid character");
}

QString folderNotCreated(const QString &folder)
{
    return QStringLiteral("the folder %1 cannot be created").arg(shown(folder));
}

QString gameFound(const QString &directory)
{
    return QStringLiteral("Found the game in %1.").arg(QDir::toNativeSeparators(directory));
}

QString noGameFound()
{
    return QStringLiteral("No game found; ") + setGameDirectoryWords();
}

QString setGameDirectory()
{
    const QString words = setGameDirectoryWords();
    return words.front().toUpper() + words.mid(1) + u'.';
}

} // namespace tarvex::settings::messages
