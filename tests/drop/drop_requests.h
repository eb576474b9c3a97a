/*
 * Builds drop requests for the tests, one function per kind of drop, from just the values a test
 * varies. Each function starts from a default-constructed request, fills in some fields and
 * returns it by value without running the drop; whatever it does not set keeps its default.
 */
#pragma once

#include "drop/drop_request.h"

#include <QString>

namespace tarvex::test {

// A standard drop of the item of option button OptionN; a null count leaves it unset.
inline drop::DropRequest standardRequest(const QString &gameDirectory, int option,
                                         const QString &count = QString(), bool append = false)
{
    drop::DropRequest request;
    request.gameDirectory = gameDirectory;
    request.item = drop::catalogueItem(option);
    // Without a catalogue item for the option, page keeps its default.
    if (request.item)
        request.page = request.item->page;
    // Null is tested, not empty, so an empty but non-null text still reaches countText.
    if (!count.isNull())
        request.countText = count;
    request.append = append;
    return request;
}

inline drop::DropRequest customRequest(const QString &gameDirectory, const QString &presetName)
{
    drop::DropRequest request;
    request.kind = drop::DropKind::Custom;
    request.gameDirectory = gameDirectory;
    request.presetName = presetName;
    return request;
}

inline drop::DropRequest attachRequest(const QString &gameDirectory, const QString &mainItem,
                                       const QString &attachedItem, const QString &bone)
{
    drop::DropRequest request;
    request.kind = drop::DropKind::VehicleAttach;
    request.gameDirectory = gameDirectory;
    request.mainItem = mainItem;
    request.attachedItem = attachedItem;
    request.bone = bone;
    return request;
}

} // namespace tarvex::test
