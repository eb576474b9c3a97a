#include "outcome_output.h"

#include "drop/drop_request.h"

#include <QFileInfo>

namespace tarvex::cli {

int reportOutcome(const CommandParser &parser, Console &console, const drop::DropOutcome &outcome,
                  const QStringList &notes)
{
    if (outcome.requestFault)
        return parser.usageError(outcome.errorString, console);
    // The count's rule is the engine's; the command line names its option.
    if (outcome.field == drop::DropField::Count)
        return parser.usageError(
            QStringLiteral("--count takes a whole number from 1 to %1").arg(drop::MaxDrops),
            console);
    if (!outcome.ok()) {
        console.err << outcome.errorString;
        // A folder that is not there is most often a game directory given wrongly.
        if (!QFileInfo(QFileInfo(outcome.path).absolutePath()).isDir())
            console.err << " Give the game directory with --game-dir DIR, or save it in the editor "
                           "(Edit > Filepath > Save Filepath).";
        console.err << '\n' << Qt::flush;
        return Failure;
    }
    console.writtenScript = outcome.path;
    console.out << outcome.written << '\n';
    for (const QString &warning : outcome.nameWarnings)
        console.out << warning << '\n';
    if (!outcome.report.warning.isEmpty())
        console.out << outcome.report.warning << '\n';
    for (const QString &note : notes)
        console.out << note << '\n';
    console.out << Qt::flush;
    return Success;
}

} // namespace tarvex::cli
