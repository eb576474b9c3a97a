#pragma once

#include "console.h"

#include <QStringList>

#include <span>

namespace tarvex::cli {

// One command of the command line. Its run function gets the arguments after the command name.
struct Command
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &arguments, Console &console);
};

// Every command, in the order the program's help lists them.
std::span<const Command> commands();

int runItems(const QStringList &arguments, Console &console);
int runDrop(const QStringList &arguments, Console &console);
int runCustom(const QStringList &arguments, Console &console);
int runAttach(const QStringList &arguments, Console &console);
int runEdit(const QStringList &arguments, Console &console);
int runCheck(const QStringList &arguments, Console &console);
int runPresets(const QStringList &arguments, Console &console);

} // namespace tarvex::cli
