/*
 * Writes the commands that create two objects and weld the second to a bone of the first, in a
 * replaced script or after an existing script's last command. Both routes end in addAttachLines,
 * which moves the whole group by one shift so that its inner distances stay fixed. The appended
 * route works out its frames in a callback given to appendToScript, and reads them back for the
 * message once that call has succeeded.
 */
#include "append_drop.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop::drops {

namespace {

// The frames of the three lines in a replaced script: the main item, the attached item and the
// weld. Appended, they fall as far after the script's last command as they fall after the start
// of the drops here, the same distances apart.
constexpr qint64 MainFrame = 295;
constexpr qint64 AttachedFrame = 300;
// The weld names both objects, so it has to stay the latest of the three.
constexpr qint64 WeldFrame = 301;

void addAttachLines(ScriptText &text, const VehicleAttachRequest &drop, const QString &bone,
                    qint64 mainFrame)
{
    // A mainFrame of 400 gives a shift of 105 and the frames 400, 405 and 406; a replaced script
    // passes 295, a shift of 0.
    const qint64 shift = mainFrame - MainFrame;
    const QStringList lines =
        lines::vehicleAttachLines(drop.mainItem, drop.attachedItem, bone, MainFrame + shift,
                                  AttachedFrame + shift, WeldFrame + shift);
    text.add(lines.at(0), QStringLiteral("The main item"), drop.mainItem);
    text.add(lines.at(1), QStringLiteral("The attached item"), drop.attachedItem);
    text.add(lines.at(2), QStringLiteral("The bone"), bone);
}

} // namespace

DropOutcome vehicleAttach(const DropRequest &request, const VehicleAttachRequest &drop,
                          const game::GameNames *names)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    const QString bone = drop.bone.value_or(defaultBone());
    if (drop.append) {
        QList<qint64> frames;
        const auto appended = [&](std::optional<double> lastFrame, ScriptText &text,
                                  QList<qint64> &at, DropOutcome &outcome) {
            qint64 mainFrame = 0;
            // The weld, six frames after the main item, is checked as well because it is the
            // highest frame of the group.
            if (!appendedFrame(*lastFrame, MainFrame - StartFrame, mainFrame, outcome) ||
                !checkFrame(mainFrame + (WeldFrame - MainFrame), outcome))
                return false;
            // Just the two ends of the group, which the message needs; the attached item's frame
            // is not listed.
            at << mainFrame << mainFrame + (WeldFrame - MainFrame);
            addAttachLines(text, drop, bone, mainFrame);
            return true;
        };
        if (!appendToScript(request, true, appended, outcome, frames, names))
            return outcome;
        outcome.written =
            messages::vehicleAttachAppended(outcome.path, drop.mainItem, drop.attachedItem, bone,
                                            frames.constFirst(), frames.constLast());
        return outcome;
    }
    ScriptText text;
    text.add(lines::planeHeader(lines::StandardPlaneModel, lines::HangLine::Semicolon));
    const qsizetype dropsAt = text.bytes().size();
    addAttachLines(text, drop, bone, MainFrame);
    replaceScript(text, dropsAt, request.keepForUndo, outcome, names);
    if (outcome.ok())
        outcome.written =
            messages::vehicleAttachWritten(outcome.path, drop.mainItem, drop.attachedItem, bone);
    return outcome;
}

} // namespace tarvex::drop::drops
