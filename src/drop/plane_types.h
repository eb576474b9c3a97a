#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvex::drop {

// The plane types offered, in order.
QStringList planeTypeNames();

// The plane type offered first, which a drop uses when given none.
QString defaultPlaneType();

// The model that line 1 of a standard drop's plane header creates for a plane type text: the
// model of one of the listed types (in any letter case), else the text itself.
QString planeModelName(const QString &planeType);

// What the plane of a listed plane type does wrong (empty for the default plane); nothing for an
// unlisted text.
std::optional<QString> planeWarning(const QString &planeType);

} // namespace tarvex::drop
