#pragma once

#include <QString>
#include <QTextStream>

namespace tarvex::cli {

// The exit statuses of every command.
enum ExitStatus : int
{
    Success = 0,
    Failure = 1,    // the command could not do its work; nothing was written
    UsageError = 2, // the command line itself is wrong
    CannotRead = 2, // check: a file cannot be read
};

// Where a command prints: results on standard output, problems on standard error.
struct Console
{
    QTextStream &out;
    QTextStream &err;
    QString writtenScript; // the script a command wrote, said if its report is lost
};

} // namespace tarvex::cli
