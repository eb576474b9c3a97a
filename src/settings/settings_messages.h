#pragma once

#include <QString>

// The messages of the settings: the settings file that cannot be made, read or saved, and the game
// found on a first start. Each names the file at fault.
namespace tarvex::settings::messages {

// The settings file.
QString settingsNotCreated(const QString &path, const QString &reason);
QString settingsNotSaved(const QString &path, const QString &reason);
QString settingsNotRead(const QString &path, const QString &reason);
QString settingsWithoutDirectory(const QString &path);
QString settingsDirectoryTooLong(const QString &path, qsizetype length, qsizetype limit);
QString settingsControlCharacter(const QString &path, QChar character);
QString settingsControlCharacterTyped(QChar character);
QString settingsLineBreak();
QString settingsInvalidCharacter();
QString folderNotCreated(const QString &folder);

// The game found on a first start, or not found.
QString gameFound(const QString &directory);
QString noGameFound();

// What to do when the game directory names no game folder, to end a message with.
QString setGameDirectory();

} // namespace tarvex::settings::messages
