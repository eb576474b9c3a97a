#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvex::drop {

// The six plane types the cargo plane type list offers, in the list's order.
QStringList planeTypeNames();

// The model that line 1 of a standard drop's plane header creates for a plane type text: the
// model of one of the six listed types, else the text itself.
QString planeModelName(const QString &planeType);

// The warning the plane type watcher shows for the text; nothing for an unlisted text.
std::optional<QString> watcherPlaneWarning(const QString &planeType);

} // namespace tarvex::drop
