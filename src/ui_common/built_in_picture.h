#pragma once

#include <QImage>

namespace tarvex::ui {

// A picture compiled into the program as bare pixels (":/tarvex/NAME.rgba", four bytes a pixel:
// red, green, blue, alpha), shown in place without an image reader: the first image a program
// reads makes Qt look through its image format plugins, which costs time at start. A null image
// when the resource is missing or its size is not width by height.
QImage builtInPicture(const char *name, int width, int height);

} // namespace tarvex::ui
