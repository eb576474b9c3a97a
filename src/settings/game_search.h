#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace tarvex::settings {

// Looking for the game on a first start. The game's installer writes the full path of its program
// in the machine's registry, under Software\Westwood\Renegade, value InstallPath; it is a 32-bit
// program, so on 64-bit Windows the key lies in the 32-bit view (Software\Wow6432Node\...). A
// folder counts as the game's when it holds a data folder.

// Whether the folder holds the game: a data folder.
bool holdsGame(const QString &folder);

// Where the game is: on Windows the registry, both views; elsewhere the Wine prefixes
// $WINEPREFIX and ~/.wine, each through its registry and then its usual folder. Nothing when no
// folder found holds a data folder.
std::optional<QString> findGameDirectory();

// The game's folder in a Wine prefix: the program's folder that the prefix's registry names, its
// Windows path turned into one of this system through the prefix's dosdevices links, else the
// usual folder drive_c/Westwood/Renegade; nothing when neither holds a data folder.
std::optional<QString> findGameInWinePrefix(const QString &prefix);

// The value InstallPath of the game's key in the text of a Wine registry file (system.reg, which
// holds the machine's keys), from either view; nothing when neither key holds it.
std::optional<QString> wineInstallPath(const QByteArray &systemReg);

// The same, read from the device in pieces: only the lines of the game's keys are decoded, and no
// more than a piece and the line it ends in is held at a time.
std::optional<QString> wineInstallPath(QIODevice &systemReg);

// A Windows path such as C:\Westwood\Renegade turned into the path of this system inside a Wine
// prefix, through the prefix's dosdevices link of its drive. Folder names are matched without
// regard to case, as Windows does. Nothing when the drive has no link.
std::optional<QString> winePathToLocal(const QString &prefix, const QString &windowsPath);

} // namespace tarvex::settings
