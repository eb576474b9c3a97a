#include "drops.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop::drops {

namespace {

constexpr qint64 ItemFrame = 196;

} // namespace

DropOutcome custom(const DropRequest &request, const CustomRequest &drop,
                   const game::GameNames *names)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    const QString frame = QString::number(ItemFrame);
    ScriptText text;
    text.add(lines::planeHeader(lines::StandardPlaneModel));
    const qsizetype dropsAt = text.bytes().size();
    text.add(lines::dropLine(frame, drop.presetName), QStringLiteral("The item to drop"),
             drop.presetName);
    int scripts = 0;
    for (std::size_t row = 0; row < drop.scripts.size(); ++row) {
        if (const auto &script = drop.scripts[row]) {
            text.add(lines::dropScriptLine(frame, *script),
                     QStringLiteral("Script %1").arg(row + 1), *script);
            ++scripts;
        }
    }
    replaceScript(text, dropsAt, request.keepForUndo, outcome, names);
    if (outcome.ok())
        outcome.written =
            messages::customDropWritten(outcome.path, drop.presetName, ItemFrame, scripts);
    return outcome;
}

} // namespace tarvex::drop::drops
