#pragma once

// A game folder written for a test: each file given by its path under the game directory.

#include "support/game_data_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace tarvex::test {

inline bool writeGameFile(const QString &gameDirectory, const QString &path,
                          const QByteArray &bytes)
{
    const QString full = QDir(gameDirectory).filePath(path);
    if (!QDir().mkpath(QFileInfo(full).path()))
        return false;
    QFile file(full);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A database of vehicles of the given names, IDs counted up from first.
inline QByteArray vehicleDatabase(const QList<QByteArray> &names, quint32 first = 82080001)
{
    QList<DefinitionSpec> definitions;
    for (const QByteArray &name : names)
        definitions << DefinitionSpec{VehicleChunk, first++, name, 8, {}, {}};
    return writeDefinitionDatabase(definitions);
}

} // namespace tarvex::test
