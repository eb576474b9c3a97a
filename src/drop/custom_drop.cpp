#include "append_drop.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop::drops {

namespace {

// The frame of the object in a replaced script; appended, it falls as far after the script's
// last command as it falls after the start of the drops here.
constexpr qint64 ItemFrame = 196;

// The object's line and its script lines at the frame; returns the number of scripts.
int addCustomLines(ScriptText &text, const CustomRequest &drop, qint64 frame)
{
    const QString frameText = QString::number(frame);
    text.add(lines::dropLine(frameText, drop.presetName), QStringLiteral("The item to drop"),
             drop.presetName);
    int scripts = 0;
    for (std::size_t row = 0; row < drop.scripts.size(); ++row) {
        if (const auto &script = drop.scripts[row]) {
            text.add(lines::dropScriptLine(frameText, *script),
                     QStringLiteral("Script %1").arg(row + 1), *script);
            ++scripts;
        }
    }
    return scripts;
}

} // namespace

DropOutcome custom(const DropRequest &request, const CustomRequest &drop,
                   const game::GameNames *names)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    int scripts = 0;
    qint64 frame = ItemFrame;
    if (drop.append) {
        QList<qint64> frames;
        const auto appended = [&](std::optional<double> lastFrame, ScriptText &text,
                                  QList<qint64> &at, DropOutcome &outcome) {
            if (!appendedFrame(*lastFrame, ItemFrame - StartFrame, frame, outcome))
                return false;
            at << frame;
            scripts = addCustomLines(text, drop, frame);
            return true;
        };
        if (!appendToScript(request, true, appended, outcome, frames, names))
            return outcome;
    } else {
        ScriptText text;
        text.add(lines::planeHeader(lines::StandardPlaneModel));
        const qsizetype dropsAt = text.bytes().size();
        scripts = addCustomLines(text, drop, frame);
        replaceScript(text, dropsAt, request.keepForUndo, outcome, names);
        if (!outcome.ok())
            return outcome;
    }
    outcome.written =
        messages::customDropWritten(outcome.path, drop.append, drop.presetName, frame, scripts);
    return outcome;
}

} // namespace tarvex::drop::drops
