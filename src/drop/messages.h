#pragma once

#include <QString>

// Every message of the engine: why a drop or the settings file could not be written or read, and
// what a drop wrote. Each names the value or path at fault and says that nothing was written.
namespace tarvex::drop::messages {

// Drops that cannot be written.
QString notANumber(const QString &countText);
QString tooManyItems(const QString &countText);
QString frameOutOfRange(qint64 frame);
QString frameBeforeFirst(qint64 frame);
QString spacingOutOfRange(qint64 spacing);
QString cannotWrite(const QString &path, const QString &reason);
QString cannotRead(const QString &path, const QString &reason);
QString noScriptToAppend(const QString &path);
QString emptyScript(const QString &path);
QString noFrameNumber(const QString &path);
QString unencodable(const QString &character, const QString &field);
QString scriptBusy(const QString &path, const QString &lockPath);
QString scriptChanged(const QString &path);

// A game directory that names no script.
QString emptyGameDirectory();
QString controlCharacterInDirectory(QChar character);

// Text the user typed that a script line cannot carry as the game would read it.
QString misreadCharacter(const QString &field, QChar character);
QString lineTooLong(const QString &field, qsizetype bytes, qsizetype limit);

// An empty string when the code page holds every character of text, else the message naming the
// first character it cannot hold and the field.
QString checkEncodable(const QString &text, const QString &field);

// What a drop wrote, in one line.
QString scriptReplaced(const QString &path, qsizetype lineCount);
QString scriptAppended(const QString &path, qsizetype lineCount);
QString nothingAppended(const QString &path);

// Undo and redo of a drop that cannot be done.
QString cannotRemove(const QString &path, const QString &reason);
QString appendNotUndoable(const QString &path);
QString undoNotKept(const QString &path);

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

} // namespace tarvex::drop::messages
