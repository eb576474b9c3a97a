#include "drops.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop::drops {

DropOutcome vehicleAttach(const DropRequest &request)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    const QStringList lines =
        lines::vehicleAttachLines(request.mainItem, request.attachedItem, request.bone);
    ScriptText text;
    text.add(lines::planeHeader(lines::StandardPlaneModel, lines::HangLine::Semicolon));
    const qsizetype dropsAt = text.bytes().size();
    text.add(lines.at(0), QStringLiteral("The main item"), request.mainItem);
    text.add(lines.at(1), QStringLiteral("The attached item"), request.attachedItem);
    text.add(lines.at(2), QStringLiteral("The bone"), request.bone);
    replaceScript(text, dropsAt, request.keepForUndo, outcome);
    if (outcome.ok())
        outcome.written = messages::vehicleAttachWritten(outcome.path, request.mainItem,
                                                         request.attachedItem, request.bone);
    return outcome;
}

} // namespace tarvex::drop::drops
