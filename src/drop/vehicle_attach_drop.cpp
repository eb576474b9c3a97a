#include "vehicle_attach_drop.h"

#include "drop_errors.h"
#include "script_file.h"
#include "script_lines.h"

#include <array>
#include <utility>

namespace tarvex::drop {

QString runVehicleAttachDrop(const VehicleAttachInput &input)
{
    const std::array<std::pair<const QString &, QString>, 3> fields{{
        {input.mainItem, QStringLiteral("The main item")},
        {input.attachedItem, QStringLiteral("The attached item")},
        {input.bone, QStringLiteral("The bone")},
    }};
    for (const auto &[text, field] : fields) {
        if (QString bad = errors::checkEncodable(text, field); !bad.isEmpty())
            return bad;
    }
    QStringList lines = lines::planeHeader(lines::StandardPlaneModel, lines::HangLine::Semicolon);
    lines << lines::vehicleAttachLines(input.mainItem, input.attachedItem, input.bone);
    return writeScript(scriptPath(input.gameDirectory), QByteArray(), lines);
}

} // namespace tarvex::drop
