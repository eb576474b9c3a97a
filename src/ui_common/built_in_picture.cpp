/*
 * Wraps raw pixels from the program's resources in a QImage once their size is checked.
 */
#include "ui_common/built_in_picture.h"

#include <QResource>

namespace tarvex::ui {

QImage builtInPicture(const char *name, int width, int height)
{
    const QResource resource(QStringLiteral(":/tarvex/%1.rgba").arg(QLatin1String(name)));
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    // Stored uncompressed: the pixels are read where they lie.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != bytesPerLine * height)
        return {};
    // QImage borrows these bytes; given as const, they are copied before any change.
    return QImage(resource.data(), width, height, bytesPerLine, QImage::Format_RGBA8888);
}

} // namespace tarvex::ui
