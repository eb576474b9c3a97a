#include "plane_types.h"

#include "script_lines.h"

#include <array>

namespace tarvex::drop {

namespace {

const QString DropsOffCargo =
    QStringLiteral(" doesn't even drop off it's cargo, it flys in, and the vehicles just appear on "
                   "the strip. If you have a second vehicle chosen to be dropped along with your "
                   "normal purchase, they will stick together until one is blown up.");

struct PlaneType
{
    QString text;    // the plane type text, compared in any letter case
    QString model;   // the model line 1 of the plane header creates
    QString warning; // what its plane does wrong, or empty
};

// In the order they are offered; the texts differ in more than letter case, so at most one matches.
const auto &planeTypes()
{
    static const auto types = std::to_array<PlaneType>({
        {QStringLiteral("Normal Cargo Plane"), lines::StandardPlaneModel, QString()},
        {QStringLiteral("Large Cargo Plane"), QStringLiteral("va_nod c-130"),
         QStringLiteral("Warning: The Giant Cargo Plane drops off it's cargo slightly off the "
                        "airstrip.")},
        {QStringLiteral("Giant Cargo Plane w/Wing Lights"), QStringLiteral("v_nod_cplane"),
         QStringLiteral("Warning: The Giant Cargo Plane with wing lights") + DropsOffCargo},
        {QStringLiteral("Lear Jet"), QStringLiteral("v_jet"),
         QStringLiteral("Warning: The Lear Jet") + DropsOffCargo},
        {QStringLiteral("Hovercraft"), QStringLiteral("v_gdi_hcraft"),
         QStringLiteral("Warning: The Hovercraft") + DropsOffCargo},
        {QStringLiteral("Nuke Missile"), QStringLiteral("v_ag_nod_ssm_ms"),
         QStringLiteral("Warning: The Nuke Missile") + DropsOffCargo},
    });
    return types;
}

const PlaneType *find(const QString &text)
{
    for (const PlaneType &type : planeTypes()) {
        // "lear jet" is the Lear Jet, as item names match in any letter case.
        if (type.text.compare(text, Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

} // namespace

QStringList planeTypeNames()
{
    QStringList names;
    for (const PlaneType &type : planeTypes())
        names << type.text;
    return names;
}

QString defaultPlaneType()
{
    return planeTypes().front().text;
}

QString planeModelName(const QString &planeType)
{
    const PlaneType *type = find(planeType);
    return type ? type->model : planeType;
}

std::optional<QString> planeWarning(const QString &planeType)
{
    const PlaneType *type = find(planeType);
    return type ? std::optional(type->warning) : std::nullopt;
}

} // namespace tarvex::drop
