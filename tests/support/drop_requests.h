#pragma once

#include "drop/drop_request.h"

#include <QString>

#include <variant>

namespace tarvex::test {

// A standard drop of the item of option button OptionN; a null count leaves it unset.
inline drop::DropRequest standardRequest(const QString &gameDirectory, int option,
                                         const QString &count = QString(), bool append = false)
{
    drop::StandardRequest standard;
    standard.item = drop::catalogueItem(option);
    if (standard.item)
        standard.page = standard.item->page;
    if (!count.isNull())
        standard.countText = count;
    standard.append = append;
    return {.gameDirectory = gameDirectory, .drop = standard};
}

inline drop::DropRequest customRequest(const QString &gameDirectory, const QString &presetName)
{
    drop::CustomRequest custom;
    custom.presetName = presetName;
    return {.gameDirectory = gameDirectory, .drop = custom};
}

inline drop::DropRequest attachRequest(const QString &gameDirectory, const QString &mainItem,
                                       const QString &attachedItem, const QString &bone)
{
    drop::VehicleAttachRequest attach;
    attach.mainItem = mainItem;
    attach.attachedItem = attachedItem;
    attach.bone = bone;
    return {.gameDirectory = gameDirectory, .drop = attach};
}

// The options of a request made by standardRequest(), to set more of them.
inline drop::StandardRequest &standardOf(drop::DropRequest &request)
{
    return std::get<drop::StandardRequest>(request.drop);
}

// The scripts of a request made by customRequest().
inline drop::CustomRequest &customOf(drop::DropRequest &request)
{
    return std::get<drop::CustomRequest>(request.drop);
}

} // namespace tarvex::test
