#pragma once

#include <QString>

#include <optional>

namespace tarvex::settings {

// How a saved directory that holds no game is taken.
enum class SavedDirectory
{
    // The editor's: the game is looked for unless the saved folder holds it, the default or a
    // folder saved by the user alike, and the field offers the folder found. A settings file that
    // gives no directory is left as it is.
    LookedPastWithoutGame,
    // The command line's: a folder the user saved is written under as it stands; only the default
    // (which holds no game), an empty directory or none at all makes it look for the game.
    KeptUnlessDefault,
};

// The game directory to work in, chosen between the one saved and the game found on this machine.
struct GameDirectoryChoice
{
    std::optional<QString> directory; // the saved one, or the one found; nothing when neither
    bool lookedFor = false;           // the saved one was passed over, so the game was looked for
    bool found = false;               // and found: directory is that folder ("Found the game in")
    bool inPlaceOfDefault = false;    // found while the default was saved: kept in its place
};

// The saved directory (from the settings file, nothing when it gives none) while it stands by the
// rule, else the game that findGameDirectory() finds, else the saved one again.
GameDirectoryChoice chooseGameDirectory(const std::optional<QString> &saved, SavedDirectory rule);

} // namespace tarvex::settings
