#pragma once

#include "command_parser.h"

#include <QCommandLineOption>
#include <QString>

#include <variant>

namespace tarvex::cli {

// The --game-dir option of the commands that write the drop script.
QCommandLineOption gameDirectoryOption();

// The game directory a command writes under: --game-dir when given, else the one the editor
// saved in its settings file. With neither, says how to give one and returns the usage error
// instead; a settings file that cannot be read is a failure, said and returned as its status.
std::variant<QString, int> gameDirectory(const CommandParser &parser, Console &console);

// The game directory as gameDirectory() finds it, for a command that can do without one: the
// directory, or empty with why there is none in *why.
QString gameDirectoryIfAny(const CommandParser &parser, QString *why);

} // namespace tarvex::cli
