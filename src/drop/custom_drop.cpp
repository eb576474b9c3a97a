#include "custom_drop.h"

#include "drop_errors.h"
#include "script_file.h"
#include "script_lines.h"

namespace tarvex::drop {

namespace {

constexpr auto ItemFrame = "196";

} // namespace

QString runCustomDrop(const CustomDropInput &input)
{
    const QString frame = QString::fromLatin1(ItemFrame);
    QString bad = errors::checkEncodable(input.item, QStringLiteral("The item to drop"));
    QStringList lines = lines::planeHeader(lines::StandardPlaneModel);
    lines << lines::dropLine(frame, input.item);
    for (std::size_t row = 0; row < input.rows.size(); ++row) {
        if (!input.rows[row].ticked)
            continue;
        if (bad.isEmpty())
            bad = errors::checkEncodable(input.rows[row].name,
                                         QStringLiteral("Script %1").arg(row + 1));
        lines << lines::dropScriptLine(frame, input.rows[row].name);
    }
    if (!bad.isEmpty())
        return bad;
    return writeScript(scriptPath(input.gameDirectory), QByteArray(), lines);
}

} // namespace tarvex::drop
