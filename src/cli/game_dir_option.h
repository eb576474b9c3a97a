#pragma once

#include "command_parser.h"

#include <QCommandLineOption>
#include <QString>

#include <optional>

namespace tarvex::cli {

// The --game-dir option of the commands that write the drop script.
QCommandLineOption gameDirectoryOption();

// The game directory a command writes under: --game-dir when given, else the one the editor
// saved in its settings file. With neither, says how to give one and returns the usage error in
// *status; a settings file that cannot be read is a failure.
std::optional<QString> gameDirectory(const CommandParser &parser, Console &console, int *status);

} // namespace tarvex::cli
