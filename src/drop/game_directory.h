#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace tarvex::drop {

// The game directory's rules, which every drop, the settings file and the search for the game
// follow alike.

// The directory a first start stores, and so offers: where the game's installer puts it.
inline const QString DefaultGameDirectory = QStringLiteral("C:\\Westwood\\Renegade");

// The first control character of a directory's text, which makes it name no script: a NUL would
// cut the name short for the system, and no folder name that a user types holds one.
std::optional<QChar> controlCharacter(QStringView directory);

// Where every drop writes: the game directory text followed by "/data/cnc_c130drop.txt", joined
// as they stand. Only a leading "~/" becomes the home folder, on systems where the shell would
// expand it; nothing else is trimmed or added. A directory that names no script (an empty one, or
// one holding a control character) is refused: *errorString, when given, gets the message then,
// and is emptied otherwise.
QString scriptPath(const QString &gameDirectory, QString *errorString = nullptr);

} // namespace tarvex::drop
