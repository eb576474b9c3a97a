#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvex::drop {

// Where every drop writes: the game directory text followed by "/data/cnc_c130drop.txt", joined
// as they stand; nothing is trimmed or added.
QString scriptPath(const QString &gameDirectory);

// Replaces the file at path with prefix followed by the lines, each ended by carriage return and
// line feed. The file is written in full or not at all. Returns an empty string on success, else
// the reason, naming the path.
QString writeScript(const QString &path, const QByteArray &prefix, const QStringList &lines);

} // namespace tarvex::drop
