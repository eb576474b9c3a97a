#pragma once

#include <QRect>
#include <QSize>

namespace tarvex::ui {

// Layouts are given in twips: 15 twips are one pixel at 96 dots per inch. Qt's high-DPI scaling
// maps these pixels to the screen.
inline constexpr int TwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips / TwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

inline QSize twipsSize(int width, int height)
{
    return QSize(px(width), px(height));
}

} // namespace tarvex::ui
