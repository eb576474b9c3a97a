#include "messages.h"

#include "drop_request.h"
#include "settings_file.h"

#include "files/file_messages.h"
#include "game/code_page.h"

#include <QDir>

namespace tarvex::drop::messages {

namespace {

using files::messages::shown;

QString codeOf(QChar character)
{
    return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

QString lines(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}

} // namespace

QString notANumber(const QString &countText)
{
    return QStringLiteral("\"%1\" is not a number of items to drop. Type a whole number from 1 "
                          "to %2.")
        .arg(countText)
        .arg(MaxDrops);
}

QString tooManyItems(const QString &countText)
{
    return QStringLiteral("\"%1\" is more items than one drop can hold. Type a whole number from "
                          "1 to %2.")
        .arg(countText)
        .arg(MaxDrops);
}

QString tooFewItems(const QString &countText)
{
    return QStringLiteral("\"%1\" is fewer items than a drop needs. Type a whole number from 1 "
                          "to %2.")
        .arg(countText)
        .arg(MaxDrops);
}

QString frameOutOfRange(qint64 frame)
{
    return QStringLiteral("A drop would fall at frame %1, beyond the last frame a script can name "
                          "(%2); nothing was written. Drop fewer items or start a new script.")
        .arg(frame)
        .arg(LastFrame);
}

QString frameBeforeFirst(qint64 frame)
{
    return QStringLiteral("A drop would fall at frame %1, before frame %2, when the plane and the "
                          "bought vehicle do not exist yet; nothing was written.")
        .arg(frame)
        .arg(FirstFrame);
}

QString noScriptNamed(const QString &scriptName)
{
    const QString named = scriptName.isEmpty()
                              ? QStringLiteral("The script name is empty")
                              : QStringLiteral("The script name \"%1\" is the script box's first "
                                               "text and names no script")
                                    .arg(scriptName);
    return named + QStringLiteral("; choose a script to attach, or attach none. Nothing was "
                                  "written.");
}

QString cannotRead(const QString &path, const QString &reason)
{
    return files::messages::cannotRead(path, reason) + QStringLiteral("; nothing was written.");
}

QString noScriptToAppend(const QString &path)
{
    return QStringLiteral("There is no drop script to append to at %1.").arg(shown(path));
}

QString emptyScript(const QString &path)
{
    return QStringLiteral("The drop script %1 is empty, so there is no last frame to append "
                          "after; nothing was appended.")
        .arg(shown(path));
}

QString noCommandLine(const QString &path)
{
    return QStringLiteral("%1 holds no command line, so there is no last frame to append after; "
                          "nothing was appended.")
        .arg(shown(path));
}

QString unencodable(const QString &character, const QString &field)
{
    const QString code =
        QStringLiteral("U+%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 holds \"%2\" (%3), a character the game's code page (%4) cannot "
                          "hold; nothing was written.")
        .arg(field, character, code, game::codePageName());
}

QString scriptChanged(const QString &path)
{
    return QStringLiteral("Cannot write %1: another program changed it while the drop was being "
                          "written, twice; nothing was written, and its changes stay.")
        .arg(shown(path));
}

QString emptyGameDirectory()
{
    return QStringLiteral("No game directory is given, so there is no drop script to write; "
                          "nothing was written. Give the game's folder, for example %1.")
        .arg(QStringLiteral("C:\\Westwood\\Renegade"));
}

QString controlCharacterInDirectory(QChar character)
{
    return QStringLiteral("The game directory holds a control character (%1), which no folder "
                          "name should hold; nothing was written.")
        .arg(codeOf(character));
}

QString misreadCharacter(const QString &field, QChar character)
{
    QString name;
    switch (character.unicode()) {
    case u'\n':
        name = QStringLiteral("a line feed");
        break;
    case u'\r':
        name = QStringLiteral("a carriage return");
        break;
    case u'\t':
        name = QStringLiteral("a tab");
        break;
    case u'"':
        name = QStringLiteral("a double quote");
        break;
    default:
        name = QStringLiteral("a control character");
    }
    const QString code =
        QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 holds %2 (%3), which the game misreads in a script line; nothing "
                          "was written.")
        .arg(field, name, code);
}

QString lineTooLong(const QString &field, qsizetype bytes, qsizetype limit)
{
    return QStringLiteral("%1 makes a script line %2 bytes long, but the game reads only the "
                          "first %3 bytes of a line; nothing was written.")
        .arg(field)
        .arg(bytes)
        .arg(limit);
}

QString noItemChosen(const QString &page)
{
    return QStringLiteral("No item is chosen on the %1 page; choose the item to drop. Nothing was "
                          "written.")
        .arg(page);
}

QString nameLacking(const QString &field, const QString &fault)
{
    return QStringLiteral("%1: %2").arg(field, fault);
}

QString refusedForNames(const QStringList &lacking)
{
    QString text;
    for (const QString &name : lacking)
        text += name + (name.endsWith(u'?') ? QStringLiteral(" ") : QStringLiteral(". "));
    return text + QStringLiteral("Nothing was written.");
}

QString emptyName(const QString &field, const QString &label)
{
    return QStringLiteral("%1 (\"%2\") is empty; give the preset name of an object. Nothing was "
                          "written.")
        .arg(field, label);
}

QString clearingRunNeedsAnticlip()
{
    return QStringLiteral("\"Clearing Run\" needs \"Disable Anticlip?\"; nothing was written.");
}

QString onlyWhenReplacing(const QString &option)
{
    return QStringLiteral("%1 applies only when the script is replaced, not with \"Append?\"; "
                          "nothing was written.")
        .arg(option);
}

QString singleDropTakesNoCount(const QString &caption)
{
    return QStringLiteral("\"%1\" is a single-drop item: it drops once, without a count (\"How "
                          "many?\"); nothing was written.")
        .arg(caption);
}

QString appendedSingleDropTakesNoScript(const QString &caption)
{
    return QStringLiteral("\"%1\" is a single-drop item: appended, it takes no script (\"Attach "
                          "Script\"); nothing was written.")
        .arg(caption);
}

QString scriptReplaced(const QString &path, qsizetype lineCount)
{
    return QStringLiteral("Wrote %1 to %2.").arg(lines(lineCount), shown(path));
}

QString standardDropWritten(const QString &path, bool appended, const QString &name,
                            qsizetype count, qint64 firstFrame, qint64 lastFrame)
{
    const QString frames = firstFrame == lastFrame
                               ? QStringLiteral("frame %1").arg(firstFrame)
                               : QStringLiteral("frames %1 to %2").arg(firstFrame).arg(lastFrame);
    return QStringLiteral("%1 %2 %3 (%4) to %5.")
        .arg(appended ? QStringLiteral("Appended") : QStringLiteral("Wrote"),
             QString::number(count), name, frames, shown(path));
}

QString customDropWritten(const QString &path, const QString &presetName, qint64 frame, int scripts)
{
    const QString with = scripts == 0   ? QString()
                         : scripts == 1 ? QStringLiteral(" with 1 script")
                                        : QStringLiteral(" with %1 scripts").arg(scripts);
    return QStringLiteral("Wrote 1 %1 (frame %2)%3 to %4.")
        .arg(presetName, QString::number(frame), with, shown(path));
}

QString vehicleAttachWritten(const QString &path, const QString &mainItem,
                             const QString &attachedItem, const QString &bone)
{
    return QStringLiteral("Wrote %1 with %2 welded to its bone \"%3\" to %4.")
        .arg(mainItem, attachedItem, bone, shown(path));
}

QString cannotRemove(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot remove %1: %2; nothing was changed.").arg(shown(path), reason);
}

QString appendNotUndoable(const QString &path)
{
    return QStringLiteral("Cannot undo the append to %1: the lines before the appended ones have "
                          "changed since, so the script before the drop is not known; nothing "
                          "was written.")
        .arg(shown(path));
}

QString undoNotKept(const QString &path)
{
    return QStringLiteral("Cannot undo the drop to %1: the script before it was too large to "
                          "keep; nothing was written.")
        .arg(shown(path));
}

QString changedWhileWriting(const QString &path)
{
    return QStringLiteral("Cannot write %1: another program changed it while it was being "
                          "written; nothing was written, and its changes stay.")
        .arg(shown(path));
}

QString settingsNotCreated(const QString &path, const QString &reason)
{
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
    return QStringLiteral("The settings file %1 ends after its first line and holds no game "
                          "directory.")
        .arg(shown(path));
}

QString settingsDirectoryTooLong(const QString &path, qsizetype length, qsizetype limit)
{
    return QStringLiteral("The game directory in the settings file %1 is %2 characters long, more "
                          "than the directory field holds (%3); the field keeps its text.")
        .arg(shown(path))
        .arg(length)
        .arg(limit);
}

QString settingsControlCharacter(const QString &path, QChar character)
{
    return QStringLiteral("The game directory in the settings file %1 holds a control character "
                          "(%2), which no folder name should hold; the field keeps its text.")
        .arg(shown(path), codeOf(character));
}

QString settingsControlCharacterTyped(QChar character)
{
    return QStringLiteral("the game directory holds a control character (%1), which no folder "
                          "name should hold")
        .arg(codeOf(character));
}

QString settingsLineBreak()
{
    return QStringLiteral("the game directory holds a line break, which the file cannot store");
}

QString settingsInvalidCharacter()
{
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

} // namespace tarvex::drop::messages
