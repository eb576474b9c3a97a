#include "vehicle_attach_drop.h"

#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

#include <array>
#include <utility>

namespace tarvex::drop {

DropOutcome runVehicleAttachDrop(const VehicleAttachInput &input)
{
    DropOutcome outcome;
    outcome.path = scriptPath(input.gameDirectory);
    const std::array<std::pair<const QString &, QString>, 3> fields{{
        {input.mainItem, QStringLiteral("The main item")},
        {input.attachedItem, QStringLiteral("The attached item")},
        {input.bone, QStringLiteral("The bone")},
    }};
    for (const auto &[text, field] : fields) {
        if (QString bad = messages::checkEncodable(text, field); !bad.isEmpty()) {
            outcome.errorString = bad;
            return outcome;
        }
    }
    QStringList lines = lines::planeHeader(lines::StandardPlaneModel, lines::HangLine::Semicolon);
    lines << lines::vehicleAttachLines(input.mainItem, input.attachedItem, input.bone);
    outcome.errorString = writeScript(outcome.path, QByteArray(), lines);
    if (outcome.ok())
        outcome.written = messages::scriptReplaced(outcome.path, lines.size());
    return outcome;
}

} // namespace tarvex::drop
