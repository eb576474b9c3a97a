#pragma once

#include <QList>
#include <QString>

// Every message of the drop engine: why a drop could not be written, undone or redone, and what a
// drop wrote. Each names the value or path at fault and says that nothing was written.
namespace tarvex::drop::messages {

// Drops that cannot be written.
QString notANumber(const QString &countText);
QString tooManyItems(const QString &countText);
QString tooFewItems(const QString &countText);
QString frameOutOfRange(qint64 frame);
QString frameBeforeFirst(qint64 frame);
QString noScriptNamed(const QString &scriptName);
// "Cannot read FILE: reason; nothing was written." (the file's own message, files::messages,
// with the drop's ending); a file that cannot be written says so in files::messages::cannotWrite.
QString cannotRead(const QString &path, const QString &reason);
QString noScriptToAppend(const QString &path);
QString emptyScript(const QString &path);
QString noCommandLine(const QString &path);
QString unencodable(const QString &character, const QString &field);
QString scriptChanged(const QString &path);

// A game directory that names no script.
QString emptyGameDirectory();
QString controlCharacterInDirectory(QChar character);
// The control-character rule in words, for every message that states it: "a control character
// (U+0009), which no folder name should hold".
QString controlCharacterRule(QChar character);

// Requests whose options do not go together (a command line's usage errors).
QString noItemChosen(const QString &page);
QString emptyName(const QString &field, const QString &label);

// A name of a drop the game lacks: "The item to drop: the game in DIR has no object preset X; did
// you mean Y?"
QString nameLacking(const QString &field, const QString &fault);
// A drop refused for the names the game lacks, each said.
QString refusedForNames(const QStringList &lacking);
QString clearingRunNeedsAnticlip();
QString onlyWhenReplacing(const QString &option);
QString singleDropTakesNoCount(const QString &caption);
QString appendedSingleDropTakesNoScript(const QString &caption);

// Text the user typed that a script line cannot carry as the game would read it.
QString misreadCharacter(const QString &field, QChar character);
QString lineTooLong(const QString &field, qsizetype bytes, qsizetype limit);

// What a drop wrote, in one line.
QString scriptReplaced(const QString &path, qsizetype lineCount);
// "Wrote 2 GDI Humm-Vee (frames 196 to 202) to <path>."; "Appended ..." for an append.
QString standardDropWritten(const QString &path, bool appended, const QString &name,
                            qsizetype count, qint64 firstFrame, qint64 lastFrame);
QString customDropWritten(const QString &path, bool appended, const QString &presetName,
                          qint64 frame, int scripts);
// An appended vehicle attach drop names its frames; a replaced one writes them always the same.
QString vehicleAttachWritten(const QString &path, const QString &mainItem,
                             const QString &attachedItem, const QString &bone);
QString vehicleAttachAppended(const QString &path, const QString &mainItem,
                              const QString &attachedItem, const QString &bone, qint64 firstFrame,
                              qint64 lastFrame);

// Undo and redo of a drop that cannot be done.
QString cannotRemove(const QString &path, const QString &reason);
QString appendNotUndoable(const QString &path);
QString undoNotKept(const QString &path);
// The file changed while undo or redo wrote it, after the question was answered or none was needed.
QString changedWhileWriting(const QString &path);

// Edits of a script in place, by line number. lineList: "12", "3, 7 and 12 to 15".
QString lineList(const QList<int> &lines);
// "30 frames", "1 frame".
QString framesText(qint64 frames);
QString noLineToEdit();
QString oneLineToRename();
QString noSuchLine(const QString &path, int line, int lineCount);
QString notACommandLine(const QString &path, int line);
QString unreadLine(const QString &path, int line, int endLine);
QString namesNoName(const QString &path, int line, const QString &command);
QString editFrameOutOfRange(const QString &path, int line, qint64 frame);
QString editFrameBeforeFirst(const QString &path, int line, qint64 frame);
QString emptyNewName();
QString nameMisread(const QString &path, int line);
QString changedSinceShown(const QString &path);
// What an edit changed, in one line.
QString linesDeleted(const QString &path, const QList<int> &lines);
QString linesRetimed(const QString &path, const QList<int> &lines, qint64 frame);
QString linesShifted(const QString &path, const QList<int> &lines, qint64 frames);
QString lineRenamed(const QString &path, int line, const QString &oldName, const QString &newName);

} // namespace tarvex::drop::messages
