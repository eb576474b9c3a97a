#include "drop_request.h"

#include "drops.h"
#include "messages.h"
#include "script_file.h"

#include "game_data/game_index.h"

#include <QLocale>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

namespace tarvex::drop {

namespace {

DropOutcome refused(const DropRequest &request, const QString &message, bool requestFault = false)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory);
    outcome.errorString = message;
    outcome.requestFault = requestFault;
    return outcome;
}

// The number of drops the count text asks for: the text as a number in the user's locale (or
// with a decimal point), surrounding blanks allowed, rounded towards minus infinity; or the
// message why it asks for none.
std::optional<int> readCount(const QString &countText, QString &message)
{
    const QString text = countText.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        message = messages::notANumber(countText);
        return std::nullopt;
    }
    const double whole = std::floor(value);
    if (whole > MaxDrops) {
        message = messages::tooManyItems(countText);
        return std::nullopt;
    }
    if (whole < 1) {
        message = messages::tooFewItems(countText);
        return std::nullopt;
    }
    return int(whole);
}

// The first fault of a standard drop's options, or an empty string.
QString optionFault(const StandardRequest &drop)
{
    const CatalogueItem &item = *drop.item;
    const QString caption = QString::fromLatin1(item.caption);
    const ApplicableOptions applicable = applicableOptions(item, drop.append);
    if (drop.clearingRun && !clearingRunApplies(drop.disableAnticlip))
        return messages::clearingRunNeedsAnticlip();
    if (drop.planeType && !applicable.planeType)
        return messages::onlyWhenReplacing(QStringLiteral("The cargo plane type"));
    if (drop.disableAnticlip && !applicable.disableAnticlip)
        return messages::onlyWhenReplacing(QStringLiteral("\"Disable Anticlip?\""));
    if (drop.countText && !applicable.count)
        return messages::singleDropTakesNoCount(caption);
    if (drop.attachScript && !applicable.attachScript)
        return messages::appendedSingleDropTakesNoScript(caption);
    return {};
}

// A name of a custom or vehicle attach drop, with its field in the messages.
struct Name
{
    const QString &text;
    const char *field;
    const char *label;
};

// The first of the names that is empty (or only blanks): its script would create nothing.
QString emptyNameFault(std::initializer_list<Name> names)
{
    for (const Name &name : names) {
        if (name.text.trimmed().isEmpty())
            return messages::emptyName(QLatin1String(name.field), QLatin1String(name.label));
    }
    return {};
}

// The names of a drop that the game lacks, each with the field it was given in.
struct NameCheck
{
    QString field; // "The item to drop"
    game::NameFault fault;
};

// Says each name the game lacks: refused under strict, else noted in the outcome and written.
// True when the drop may be written.
bool checkNames(const DropRequest &request, const game::GameNames &names,
                const QList<NameCheck> &checks, DropOutcome &outcome)
{
    QStringList said;
    for (const NameCheck &check : checks) {
        if (!check.fault.ok())
            said << messages::nameLacking(check.field,
                                          game::nameFaultText(check.fault, names.gameDirectory()));
    }
    if (said.isEmpty())
        return true;
    if (request.strict) {
        outcome = refused(request, messages::refusedForNames(said));
        return false;
    }
    outcome.nameWarnings = said;
    return true;
}

// The game's names of the request's game directory, when they can be checked.
std::unique_ptr<game::GameNames> namesOf(const DropRequest &request)
{
    if (!request.nameIndex)
        return nullptr;
    auto index = request.nameIndex->index(request.gameDirectory);
    if (!index->hasGameData())
        return nullptr;
    return std::make_unique<game_data::IndexNames>(std::move(index));
}

// Every plane header creates the cinematic object of Create_Object: Generic_Cinematic.
game::NameFault planeFault(const game::GameNames &names, const QString &model)
{
    if (!names.hasGenericCinematic()) {
        game::NameFault fault;
        fault.what = game::NameFault::What::NoGenericCinematic;
        return fault;
    }
    return names.model(model);
}

// Checks the names of the drop against the game's, when they can be checked, then writes the
// drop, with the names' warnings said before its outcome.
DropOutcome
writeCheckingNames(const DropRequest &request,
                   const std::function<QList<NameCheck>(const game::GameNames &names)> &checksOf,
                   const std::function<DropOutcome(const game::GameNames *names)> &write)
{
    const auto names = namesOf(request);
    DropOutcome checked;
    if (names && !checkNames(request, *names, checksOf(*names), checked))
        return checked;
    DropOutcome outcome = write(names.get());
    if (outcome.ok())
        outcome.nameWarnings = checked.nameWarnings;
    return outcome;
}

DropOutcome run(const DropRequest &request, const StandardRequest &drop)
{
    if (!drop.item)
        return refused(request, messages::noItemChosen(pageTitle(drop.page)), true);
    if (const QString fault = optionFault(drop); !fault.isEmpty())
        return refused(request, fault, true);
    if (drop.attachScript && (drop.attachScript->isEmpty() || *drop.attachScript == UnnamedScript))
        return refused(request, messages::noScriptNamed(*drop.attachScript));
    int count = 1;
    if (!drop.item->isSingleDrop()) {
        QString message;
        const auto asked = readCount(drop.countText.value_or(DefaultCountText), message);
        if (!asked) {
            DropOutcome outcome = refused(request, message);
            outcome.field = DropField::Count;
            return outcome;
        }
        count = *asked;
    }
    return writeCheckingNames(
        request,
        [&](const game::GameNames &names) {
            // An appended drop writes no plane of its own.
            if (drop.append)
                return QList<NameCheck>();
            return QList<NameCheck>{
                {QStringLiteral("The cargo plane type"),
                 planeFault(names, planeModelName(drop.planeType.value_or(defaultPlaneType())))}};
        },
        [&](const game::GameNames *names) { return drops::standard(request, drop, count, names); });
}

DropOutcome run(const DropRequest &request, const CustomRequest &drop)
{
    if (const QString fault =
            emptyNameFault({{drop.presetName, "The item to drop", "Drop this item:"}});
        !fault.isEmpty())
        return refused(request, fault, true);
    return writeCheckingNames(
        request,
        [&](const game::GameNames &names) {
            return QList<NameCheck>{
                {QStringLiteral("The item to drop"), names.preset(drop.presetName)}};
        },
        [&](const game::GameNames *names) { return drops::custom(request, drop, names); });
}

DropOutcome run(const DropRequest &request, const VehicleAttachRequest &drop)
{
    if (const QString fault =
            emptyNameFault({{drop.mainItem, "The main item", "Main Item:"},
                            {drop.attachedItem, "The attached item", "Attached Item:"}});
        !fault.isEmpty())
        return refused(request, fault, true);
    return writeCheckingNames(
        request,
        [&](const game::GameNames &names) {
            return QList<NameCheck>{
                {QStringLiteral("The main item"), names.preset(drop.mainItem)},
                {QStringLiteral("The attached item"), names.preset(drop.attachedItem)}};
        },
        [&](const game::GameNames *names) { return drops::vehicleAttach(request, drop, names); });
}

} // namespace

QStringList boneNames()
{
    return {QStringLiteral("muzzlea0"),    QStringLiteral("muzzlea1"),    QStringLiteral("origin"),
            QStringLiteral("muzzleb0"),    QStringLiteral("muzzleb1"),    QStringLiteral("turret"),
            QStringLiteral("taillight00"), QStringLiteral("taillight01"), QStringLiteral("barrel"),
            QStringLiteral("headlight00"), QStringLiteral("headlight01")};
}

QString defaultBone()
{
    return boneNames().constFirst();
}

ApplicableOptions applicableOptions(const CatalogueItem &item, bool append)
{
    ApplicableOptions applicable;
    applicable.count = !item.isSingleDrop();
    applicable.disableAnticlip = !append;
    applicable.planeType = !append;
    applicable.attachScript = !(item.isSingleDrop() && append);
    return applicable;
}

DropOutcome runDrop(const DropRequest &request)
{
    return std::visit([&request](const auto &drop) { return run(request, drop); }, request.drop);
}

} // namespace tarvex::drop
