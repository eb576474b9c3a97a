#pragma once

#include "command_parser.h"
#include "console.h"

#include "drop/drop_outcome.h"

#include <QStringList>

namespace tarvex::cli {

// Says what a drop did and returns the exit status. Written: what was written and where, the
// warning of the drops the game will not make, then the notes (the plane warning), each on a
// line of standard output. Not written: the message on standard error, as a usage error when the
// fault lies in the options the command line asked for.
int reportOutcome(const CommandParser &parser, Console &console, const drop::DropOutcome &outcome,
                  const QStringList &notes = {});

} // namespace tarvex::cli
