/*
 * Derives the written script's path from the game directory and prints it with native separators.
 */
#include "drop_report.h"

#include "drop/script_file.h"

#include <QDir>

namespace tarvex::cli {

void printWritten(Console &console, const QString &gameDirectory)
{
    console.out << "Wrote " << QDir::toNativeSeparators(drop::scriptPath(gameDirectory)) << '\n';
}

} // namespace tarvex::cli
