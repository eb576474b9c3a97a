#pragma once

#include "console.h"

#include <QString>

namespace tarvex::cli {

// Says what a drop wrote and where.
void printWritten(Console &console, const QString &gameDirectory);

} // namespace tarvex::cli
