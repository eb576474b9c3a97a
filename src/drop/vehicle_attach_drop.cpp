#include "drops.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop::drops {

DropOutcome vehicleAttach(const DropRequest &request, const VehicleAttachRequest &drop,
                          const game::GameNames *names)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    const QString bone = drop.bone.value_or(defaultBone());
    const QStringList lines = lines::vehicleAttachLines(drop.mainItem, drop.attachedItem, bone);
    ScriptText text;
    text.add(lines::planeHeader(lines::StandardPlaneModel, lines::HangLine::Semicolon));
    const qsizetype dropsAt = text.bytes().size();
    text.add(lines.at(0), QStringLiteral("The main item"), drop.mainItem);
    text.add(lines.at(1), QStringLiteral("The attached item"), drop.attachedItem);
    text.add(lines.at(2), QStringLiteral("The bone"), bone);
    replaceScript(text, dropsAt, request.keepForUndo, outcome, names);
    if (outcome.ok())
        outcome.written =
            messages::vehicleAttachWritten(outcome.path, drop.mainItem, drop.attachedItem, bone);
    return outcome;
}

} // namespace tarvex::drop::drops
