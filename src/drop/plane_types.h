#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvex::drop {

// The plane types the cargo plane type list offers, in the list's order.
QStringList planeTypeNames();

// The plane type the window starts with, and a drop uses when given none: the first listed.
QString defaultPlaneType();

// The model that line 1 of a standard drop's plane header creates for a plane type text: the
// model of one of the listed types, else the text itself.
QString planeModelName(const QString &planeType);

// The warning the plane type watcher shows for the text; nothing for an unlisted text.
std::optional<QString> watcherPlaneWarning(const QString &planeType);

} // namespace tarvex::drop
