#include "drop_request.h"

#include "drops.h"
#include "messages.h"
#include "script_file.h"

#include <QLocale>

#include <cmath>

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
QString optionFault(const DropRequest &request)
{
    const CatalogueItem &item = *request.item;
    const QString caption = QString::fromLatin1(item.caption);
    const ApplicableOptions applicable = applicableOptions(item, request.append);
    if (request.clearingRun && !clearingRunApplies(request.disableAnticlip))
        return messages::clearingRunNeedsAnticlip();
    if (request.append) {
        if (request.planeType)
            return messages::onlyWhenReplacing(QStringLiteral("The cargo plane type"));
        if (request.disableAnticlip)
            return messages::onlyWhenReplacing(QStringLiteral("\"Disable Anticlip?\""));
    }
    if (request.countText && !applicable.count)
        return messages::singleDropTakesNoCount(caption);
    if (request.attachScript && !applicable.attachScript)
        return messages::appendedSingleDropTakesNoScript(caption);
    return {};
}

DropOutcome runStandard(const DropRequest &request)
{
    if (!request.item)
        return refused(request, messages::noItemChosen(pageTitle(request.page)), true);
    if (const QString fault = optionFault(request); !fault.isEmpty())
        return refused(request, fault, true);
    if (request.attachScript &&
        (request.attachScript->isEmpty() || *request.attachScript == UnnamedScript))
        return refused(request, messages::noScriptNamed(*request.attachScript));
    int count = 1;
    if (!request.item->isSingleDrop()) {
        QString message;
        const auto asked = readCount(request.countText.value_or(DefaultCountText), message);
        if (!asked) {
            DropOutcome outcome = refused(request, message);
            outcome.field = DropField::Count;
            return outcome;
        }
        count = *asked;
    }
    return drops::standard(request, count);
}

// The first name of a custom or vehicle attach drop that is empty (or only blanks): its script
// would create nothing.
QString emptyNameFault(const DropRequest &request)
{
    struct Name
    {
        const QString *text;
        const char *field;
        const char *label;
    };
    std::array<Name, 2> names{};
    qsizetype count = 0;
    if (request.kind == DropKind::Custom) {
        names[count++] = {&request.presetName, "The item to drop", "Drop this item:"};
    } else {
        names[count++] = {&request.mainItem, "The main item", "Main Item:"};
        names[count++] = {&request.attachedItem, "The attached item", "Attached Item:"};
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (names[i].text->trimmed().isEmpty())
            return messages::emptyName(QLatin1String(names[i].field),
                                       QLatin1String(names[i].label));
    }
    return {};
}

} // namespace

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
    switch (request.kind) {
    case DropKind::Standard:
        return runStandard(request);
    case DropKind::Custom:
    case DropKind::VehicleAttach:
        if (const QString fault = emptyNameFault(request); !fault.isEmpty())
            return refused(request, fault, true);
        return request.kind == DropKind::Custom ? drops::custom(request)
                                                : drops::vehicleAttach(request);
    }
    return refused(request, QStringLiteral("Unknown drop kind; nothing was written."), true);
}

} // namespace tarvex::drop
