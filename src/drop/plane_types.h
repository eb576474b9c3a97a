#pragma once

#include <QString>

#include <optional>

namespace tarvex::drop {

// The model that line 1 of a standard drop's plane header creates for a plane type text: the
// model of one of the six listed types, else the text itself.
QString planeModelName(const QString &planeType);

// The warning a standard drop puts in the plane warning label; nothing for an unlisted text.
std::optional<QString> dropPlaneWarning(const QString &planeType);

// The warning the plane type watcher shows for the text; nothing for an unlisted text. It differs
// from the drop's warning only for "Lear Jet".
std::optional<QString> watcherPlaneWarning(const QString &planeType);

} // namespace tarvex::drop
