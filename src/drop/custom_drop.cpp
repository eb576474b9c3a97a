#include "custom_drop.h"

#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop {

namespace {

constexpr auto ItemFrame = "196";

} // namespace

DropOutcome runCustomDrop(const CustomDropInput &input)
{
    DropOutcome outcome;
    outcome.path = scriptPath(input.gameDirectory);
    const QString frame = QString::fromLatin1(ItemFrame);
    QString bad = messages::checkEncodable(input.item, QStringLiteral("The item to drop"));
    QStringList lines = lines::planeHeader(lines::StandardPlaneModel);
    lines << lines::dropLine(frame, input.item);
    for (std::size_t row = 0; row < input.rows.size(); ++row) {
        if (!input.rows[row].ticked)
            continue;
        if (bad.isEmpty())
            bad = messages::checkEncodable(input.rows[row].name,
                                           QStringLiteral("Script %1").arg(row + 1));
        lines << lines::dropScriptLine(frame, input.rows[row].name);
    }
    outcome.errorString = bad.isEmpty() ? writeScript(outcome.path, QByteArray(), lines) : bad;
    if (outcome.ok())
        outcome.written = messages::scriptReplaced(outcome.path, lines.size());
    return outcome;
}

} // namespace tarvex::drop
