/*
 * Builds the sentences that tell a user why a drop, undo or script edit was refused, or what it
 * wrote. The functions keep no state and make no checks of their own: the caller decides that a
 * case applies, passes the values at fault, and gets back a finished text. Limits such as MaxDrops
 * and LastFrame are filled in from the constants, so the wording follows when they change. Callers
 * such as scriptPath() and readLastLine() hand the text on as an error string whose emptiness
 * means success, so a refusal must never come out empty.
 */
#include "messages.h"

#include "drop_request.h"
#include "game_directory.h"

#include "files/file_messages.h"
#include "game/code_page.h"

#include <QStringList>

namespace tarvex::drop::messages {

namespace {

using files::messages::shown;

// The code of a character in the usual notation, padded with zeros to four hexadecimal digits: a
// tab (9) gives "U+0009" and a delete (127) "U+007F". The digits come out of arg() in lower case,
// hence toUpper().
QString codeOf(QChar character)
{
    return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// A count with its noun, for use inside a sentence: 1 gives "1 line", while 0 and 4 give "0 lines"
// and "4 lines".
QString lines(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}

} // namespace

// A count of frames that may be negative, since linesShifted() passes a signed distance: -1 gives
// "-1 frame", and -30 gives "-30 frames".
QString framesText(qint64 frames)
{
    return frames == 1 || frames == -1 ? QStringLiteral("%1 frame").arg(frames)
                                       : QStringLiteral("%1 frames").arg(frames);
}

// This and the next two messages take the count as text, not as a number, so that input which is
// no number, or too large for an integer type, can still be quoted back.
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

// The frame is the computed one, past the limit, so it must arrive unclamped for the message to
// make sense; the limit itself is added from LastFrame.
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

// An empty name gets its own wording, as quoting it would show only a pair of quotes. Any other
// text is reported as the script box's first text without a check here, so pass only that text or
// an empty one.
QString noScriptNamed(const QString &scriptName)
{
    const QString named = scriptName.isEmpty()
                              ? QStringLiteral("The script name is empty")
                              : QStringLiteral("The script name \"%1\" is the script box's first "
                                               "text and names no script")
                                    .arg(scriptName);
    // Both beginnings end without punctuation, because this shared ending opens with the
    // semicolon.
    return named + QStringLiteral("; choose a script to attach, or attach none. Nothing was "
                                  "written.");
}

// Adds the drop's ending to the general message for files, which therefore has to end without a
// full stop. The path goes on as given, not through shown(), since the other function words it.
// readLastLine() and readLastCommand() store the result in errorString, which turns their ok()
// false.
QString cannotRead(const QString &path, const QString &reason)
{
    return files::messages::cannotRead(path, reason) + QStringLiteral("; nothing was written.");
}

QString noScriptToAppend(const QString &path)
{
    return QStringLiteral("There is no drop script to append to at %1.").arg(shown(path));
}

// For a script without any content; one that has lines but no command among them gets
// noCommandLine() instead.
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

// The character comes as a string because one beyond U+FFFF takes two UTF-16 units, which a single
// QChar cannot hold.
QString unencodable(const QString &character, const QString &field)
{
    // toUcs4() joins a surrogate pair into one code point: D83D DE00 becomes 1F600 and prints as
    // "U+1F600", since four digits are only the least width. An empty string gives 0 through
    // value(0), and so "U+0000", instead of an access out of range.
    const QString code =
        QStringLiteral("U+%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 holds \"%2\" (%3), a character the game's code page (%4) cannot "
                          "hold; nothing was written.")
        .arg(field, character, code, game::codePageName());
}

// The wording says "twice", so it fits only a caller whose second attempt also met a changed file;
// changedWhileWriting() is the one for a single attempt.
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
        .arg(DefaultGameDirectory);
}

// A clause without a capital or a full stop, so that other messages can set it in mid-sentence. It
// gives the character's code only: the character itself, a line feed for example, could break up
// the message.
QString controlCharacterRule(QChar character)
{
    return QStringLiteral("a control character (%1), which no folder name should hold")
        .arg(codeOf(character));
}

// scriptPath() passes the first character that controlCharacter() finds, one below 32 or equal to
// 127.
QString controlCharacterInDirectory(QChar character)
{
    return QStringLiteral("The game directory holds %1; nothing was written.")
        .arg(controlCharacterRule(character));
}

// Names the character in words beside its code, as most of these would not be visible in print: a
// double quote gives "a double quote (U+0022)".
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
    // Whatever has no case above is called a control character, so a further printable character
    // needs a case of its own, or the message would misname it.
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

// Has neither a full stop nor the "nothing was written" ending, because refusedForNames() joins
// several of these and closes them together.
QString nameLacking(const QString &field, const QString &fault)
{
    return QStringLiteral("%1: %2").arg(field, fault);
}

// Joins the faults into one text: "A: b" and "C: d?" become "A: b. C: d? Nothing was written."
QString refusedForNames(const QStringList &lacking)
{
    QString text;
    // A fault that ends in a question, such as "did you mean Y?", gets only a blank. The others
    // get a full stop here, so they must come without one.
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

// A drop whose first and last frames are equal reads "frame 196"; otherwise both ends are given,
// as in "frames 196 to 202".
QString standardDropWritten(const QString &path, bool appended, const QString &name,
                            qsizetype count, qint64 firstFrame, qint64 lastFrame)
{
    const QString frames = firstFrame == lastFrame
                               ? QStringLiteral("frame %1").arg(firstFrame)
                               : QStringLiteral("frames %1 to %2").arg(firstFrame).arg(lastFrame);
    // One arg() call fills all five places in a single pass, so a "%2" inside the name or the path
    // stays as it is. That overload takes strings only, hence QString::number() for the count.
    return QStringLiteral("%1 %2 %3 (%4) to %5.")
        .arg(appended ? QStringLiteral("Appended") : QStringLiteral("Wrote"),
             QString::number(count), name, frames, shown(path));
}

QString customDropWritten(const QString &path, bool appended, const QString &presetName,
                          qint64 frame, int scripts)
{
    // The phrase brings its own leading blank, so that with no scripts it vanishes without leaving
    // two blanks before "to".
    const QString with = scripts == 0   ? QString()
                         : scripts == 1 ? QStringLiteral(" with 1 script")
                                        : QStringLiteral(" with %1 scripts").arg(scripts);
    return QStringLiteral("%1 1 %2 (frame %3)%4 to %5.")
        .arg(appended ? QStringLiteral("Appended") : QStringLiteral("Wrote"), presetName,
             QString::number(frame), with, shown(path));
}

QString vehicleAttachWritten(const QString &path, const QString &mainItem,
                             const QString &attachedItem, const QString &bone)
{
    return QStringLiteral("Wrote %1 with %2 welded to its bone \"%3\" to %4.")
        .arg(mainItem, attachedItem, bone, shown(path));
}

// The frames are always given as a range; unlike standardDropWritten(), there is no wording for a
// single frame.
QString vehicleAttachAppended(const QString &path, const QString &mainItem,
                              const QString &attachedItem, const QString &bone, qint64 firstFrame,
                              qint64 lastFrame)
{
    return QStringLiteral("Appended %1 with %2 welded to its bone \"%3\" (frames %4 to %5) to %6.")
        .arg(mainItem, attachedItem, bone, QString::number(firstFrame), QString::number(lastFrame),
             shown(path));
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

// Expects the numbers in ascending order without duplicates, as only a number exactly one higher
// extends a run: 3, 7, 12, 13, 14, 15 gives "3, 7 and 12 to 15", but 5, 4 gives "5 and 4". The
// parameter hides the helper lines() in here.
QString lineList(const QList<int> &lines)
{
    // Runs of following lines are given as "12 to 15".
    QStringList parts;
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        parts << (j == i ? QString::number(lines[i])
                         : QStringLiteral("%1 to %2").arg(lines[i]).arg(lines[j]));
        // Goes on after the run's last number. As j is never below i, each round moves forward and
        // the loop ends.
        i = j + 1;
    }
    // No part gives an empty text and one part stands alone. The return also keeps takeLast()
    // below from running on an empty list.
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString noLineToEdit()
{
    return QStringLiteral("No line is given to edit; nothing was written.");
}

QString oneLineToRename()
{
    return QStringLiteral("A rename changes one line at a time; nothing was written.");
}

// The script's length goes through lines(), so a script of one line reads "(it has 1 line)".
QString noSuchLine(const QString &path, int line, int lineCount)
{
    return QStringLiteral("%1 has no line %2 (it has %3); nothing was written.")
        .arg(shown(path))
        .arg(line)
        .arg(lines(lineCount));
}

QString notACommandLine(const QString &path, int line)
{
    return QStringLiteral("Line %1 of %2 is no command line (it is blank, a comment or a time "
                          "alone); nothing was written.")
        .arg(line)
        .arg(shown(path));
}

// Two line numbers are involved: line is the one the user asked to edit, endLine the one whose NUL
// byte makes the game stop.
QString unreadLine(const QString &path, int line, int endLine)
{
    return QStringLiteral("Line %1 of %2 is never read: the game stops reading at line %3, which "
                          "begins with a NUL byte; nothing was written.")
        .arg(line)
        .arg(shown(path))
        .arg(endLine);
}

QString namesNoName(const QString &path, int line, const QString &command)
{
    return QStringLiteral("Line %1 of %2 (%3) names no preset, model or script to rename; nothing "
                          "was written.")
        .arg(line)
        .arg(shown(path), command);
}

// The edit's counterpart of frameOutOfRange(): it also names the line, since one edit may move
// several and only some pass the limit.
QString editFrameOutOfRange(const QString &path, int line, qint64 frame)
{
    return QStringLiteral("Line %1 of %2 would play at frame %3, beyond the last frame a script "
                          "can name (%4); nothing was written.")
        .arg(line)
        .arg(shown(path))
        .arg(frame)
        .arg(LastFrame);
}

QString editFrameBeforeFirst(const QString &path, int line, qint64 frame)
{
    return QStringLiteral("Line %1 of %2 would play at frame %3, before frame %4, when the plane "
                          "and the bought vehicle do not exist yet; nothing was written.")
        .arg(line)
        .arg(shown(path))
        .arg(frame)
        .arg(FirstFrame);
}

QString emptyNewName()
{
    return QStringLiteral("The new name is empty; give the preset, model or script name. Nothing "
                          "was written.");
}

QString nameMisread(const QString &path, int line)
{
    return QStringLiteral("The new name would not be read whole in line %1 of %2 (a comma or a "
                          "blank outside quotes); nothing was written.")
        .arg(line)
        .arg(shown(path));
}

QString changedSinceShown(const QString &path)
{
    return QStringLiteral("%1 changed since it was shown; it is shown again now, and nothing was "
                          "written.")
        .arg(shown(path));
}

QString linesDeleted(const QString &path, const QList<int> &numbers)
{
    return QStringLiteral("Deleted %1 (%2) of %3.")
        .arg(lines(numbers.size()), lineList(numbers), shown(path));
}

QString linesRetimed(const QString &path, const QList<int> &numbers, qint64 frame)
{
    return QStringLiteral("Set %1 (%2) of %3 to frame %4.")
        .arg(lines(numbers.size()), lineList(numbers), shown(path))
        .arg(frame);
}

QString linesShifted(const QString &path, const QList<int> &numbers, qint64 frames)
{
    return QStringLiteral("Shifted %1 (%2) of %3 by %4.")
        .arg(lines(numbers.size()), lineList(numbers), shown(path), framesText(frames));
}

QString lineRenamed(const QString &path, int line, const QString &oldName, const QString &newName)
{
    return QStringLiteral("Renamed \"%1\" to \"%2\" in line %3 of %4.")
        .arg(oldName, newName)
        .arg(line)
        .arg(shown(path));
}

} // namespace tarvex::drop::messages
