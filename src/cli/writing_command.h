#pragma once

#include "command_parser.h"
#include "console.h"

#include "drop/drop_request.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

namespace tarvex::cli {

// The drop that a command's arguments ask for, and the notes said after it is written.
struct AskedDrop
{
    drop::AnyDropRequest drop;
    QStringList notes;
};

// From the parsed arguments: the drop they ask for, or what is wrong with them (a usage error).
using DropArguments = std::function<std::variant<AskedDrop, QString>(const CommandParser &)>;

// What every command that writes a drop does around its own part: adds --game-dir to the
// parser that holds the command's own arguments and options, parses, asks the command for its
// drop, finds the game directory, runs the drop and says what it did. Returns the exit status.
int runDropCommand(CommandParser &parser, const QStringList &arguments, Console &console,
                   const DropArguments &askedDrop);

// The --append option of a command that writes a drop; what names what it adds ("the drops").
QCommandLineOption appendOption(const QString &what);

} // namespace tarvex::cli
