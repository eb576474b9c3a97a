#include "vehicle_attach_drop.h"

#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop {

DropOutcome runVehicleAttachDrop(const VehicleAttachInput &input)
{
    DropOutcome outcome;
    outcome.path = scriptPath(input.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    const QStringList lines =
        lines::vehicleAttachLines(input.mainItem, input.attachedItem, input.bone);
    ScriptText text;
    text.add(lines::planeHeader(lines::StandardPlaneModel, lines::HangLine::Semicolon));
    const qsizetype dropsAt = text.bytes().size();
    text.add(lines.at(0), QStringLiteral("The main item"), input.mainItem);
    text.add(lines.at(1), QStringLiteral("The attached item"), input.attachedItem);
    text.add(lines.at(2), QStringLiteral("The bone"), input.bone);
    replaceScript(text, dropsAt, outcome);
    return outcome;
}

} // namespace tarvex::drop
