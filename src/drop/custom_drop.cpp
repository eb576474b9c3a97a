#include "custom_drop.h"

#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop {

namespace {

constexpr auto ItemFrame = "196";

} // namespace

DropOutcome runCustomDrop(const CustomDropInput &input)
{
    DropOutcome outcome;
    outcome.path = scriptPath(input.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    const QString frame = QString::fromLatin1(ItemFrame);
    ScriptText text;
    text.add(lines::planeHeader(lines::StandardPlaneModel));
    const qsizetype dropsAt = text.bytes().size();
    text.add(lines::dropLine(frame, input.item), QStringLiteral("The item to drop"), input.item);
    for (std::size_t row = 0; row < input.rows.size(); ++row) {
        const ScriptRow &script = input.rows[row];
        if (script.ticked)
            text.add(lines::dropScriptLine(frame, script.name),
                     QStringLiteral("Script %1").arg(row + 1), script.name);
    }
    replaceScript(text, dropsAt, outcome);
    return outcome;
}

} // namespace tarvex::drop
