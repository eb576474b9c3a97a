/*
 * Tests the saved directory against the caller's rule and searches the machine only when it fails,
 * so a directory that stands costs no search.
 */
#include "game_directory_choice.h"

#include "game_search.h"

#include "drop/game_directory.h"

namespace tarvex::settings {

namespace {

// Whether the saved directory is worked in as it stands, without looking for the game.
bool standsAsSaved(const std::optional<QString> &saved, SavedDirectory rule)
{
    switch (rule) {
    case SavedDirectory::LookedPastWithoutGame:
        return !saved || holdsGame(*saved);
    case SavedDirectory::KeptUnlessDefault:
        return saved && !saved->isEmpty() &&
               (*saved != drop::DefaultGameDirectory || holdsGame(*saved));
    }
    return true;
}

} // namespace

GameDirectoryChoice chooseGameDirectory(const std::optional<QString> &saved, SavedDirectory rule)
{
    GameDirectoryChoice choice;
    // Set before the search, so one that finds nothing still returns the saved value, with
    // lookedFor true and found false.
    choice.directory = saved;
    if (standsAsSaved(saved, rule))
        return choice;
    choice.lookedFor = true;
    if (std::optional<QString> found = findGameDirectory()) {
        choice.directory = std::move(found);
        choice.found = true;
        // False when nothing was saved, since an empty optional equals no value.
        choice.inPlaceOfDefault = saved == drop::DefaultGameDirectory;
    }
    return choice;
}

} // namespace tarvex::settings
