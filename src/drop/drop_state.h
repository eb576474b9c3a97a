#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <limits>

namespace tarvex::drop {

// The values the main window keeps between standard drops.
struct DropState
{
    // The most drops a standard drop writes at once.
    static constexpr int MaxDrops = 50;
    // The frame table: slot i holds the frame of drop i; slot 0 is never written.
    static constexpr int FrameSlots = MaxDrops + 1;
    // A frame is a signed 16-bit number in the window's tables; the game plays nothing before
    // frame 1, where the plane and the bought vehicle come into being.
    static constexpr qint64 FirstFrame = 1;
    static constexpr qint64 LastFrame = std::numeric_limits<qint16>::max();

    QString itemName;
    qint16 dropSpacing = 0;
    QString singleDropFlag; // "", "true" or "false": written by the item option buttons only
    QString countText;
    std::array<qint16, FrameSlots> frames{};
    std::array<QString, FrameSlots> frameTexts;
    QString lastFrameText;

    bool operator==(const DropState &) const = default;
};

} // namespace tarvex::drop
