#include "outcome_output.h"

namespace tarvex::cli {

int reportOutcome(const CommandParser &parser, Console &console, const drop::DropOutcome &outcome,
                  const QStringList &notes)
{
    if (outcome.requestFault)
        return parser.usageError(outcome.errorString, console);
    if (!outcome.ok()) {
        console.err << outcome.errorString << '\n' << Qt::flush;
        return Failure;
    }
    console.writtenScript = outcome.path;
    console.out << outcome.written << '\n';
    if (!outcome.report.warning.isEmpty())
        console.out << outcome.report.warning << '\n';
    for (const QString &note : notes)
        console.out << note << '\n';
    console.out << Qt::flush;
    return Success;
}

} // namespace tarvex::cli
