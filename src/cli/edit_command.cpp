/*
 * Turns the edit command's arguments into one edit request, runs it and reports the outcome.
 * Checks run from the general to the particular: one script, exactly one kind of edit, no stray
 * --by or --to, then the line numbers and the value that goes with the edit. The first fault
 * becomes a usage error before the edit is started. After the edit, faults of the request go to
 * the shared report together with successes, while other failures are printed here.
 */
#include "command_table.h"
#include "outcome_output.h"

#include "drop/script_edit.h"
#include "game/play_texts.h"

#include <QRegularExpression>

#include <optional>
#include <variant>

namespace tarvex::cli {

namespace {

// Line numbers as "12", "12-15" or "3,7" (the forms together: "3,7,12-15"); nothing when the
// text is none of these.
std::optional<QList<int>> lineNumbers(const QString &text)
{
    // Nine digits at most keep every number within int: 999999999 is below 2147483647, so toInt()
    // below cannot overflow.
    static const QRegularExpression Range(QStringLiteral("^(\\d{1,9})(?:-(\\d{1,9}))?$"));
    // Far more lines than a script of 1 GiB holds that anyone edits at once.
    constexpr qsizetype MaxLines = qsizetype(1) << 24;
    QList<int> lines;
    // Empty parts are kept by split() and fail the pattern, so "3,,7" and "3," are refused, while
    // blanks around a number, as in "3, 7", are trimmed.
    for (const QString &part : text.split(u',')) {
        const QRegularExpressionMatch match = Range.match(part.trimmed());
        if (!match.hasMatch())
            return std::nullopt;
        const int first = match.captured(1).toInt();
        const int last = match.hasCaptured(2) ? match.captured(2).toInt() : first;
        if (first < 1 || last < first || lines.size() + (last - first) >= MaxLines)
            return std::nullopt;
        // Order and repeats are kept as typed: "7,3,3" gives 7, 3, 3.
        for (int line = first; line <= last; ++line)
            lines << line;
    }
    return lines;
}

// A whole number of frames, positive or negative.
std::optional<qint64> frames(const QString &text)
{
    // ok turns false for text that is no number and for a number beyond 64 bits, which tells a
    // failed conversion from a real frame 0.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

int runEdit(const QStringList &arguments, Console &console)
{
    const QCommandLineOption remove(QStringLiteral("delete"),
                                    QStringLiteral("Deletes the command lines LINES."),
                                    QStringLiteral("LINES"));
    const QCommandLineOption shift(
        QStringLiteral("shift"),
        QStringLiteral("Moves the time of the command lines LINES by --by FRAMES frames."),
        QStringLiteral("LINES"));
    const QCommandLineOption by(QStringLiteral("by"),
                                QStringLiteral("The frames --shift adds (before: negative)."),
                                QStringLiteral("FRAMES"));
    const QCommandLineOption setFrame(
        QStringLiteral("set-frame"),
        QStringLiteral("Sets the time of the command lines LINES to frame --to FRAME."),
        QStringLiteral("LINES"));
    const QCommandLineOption rename(
        QStringLiteral("rename"),
        QStringLiteral("Replaces the preset, model or script name of the command line LINE with "
                       "--to NAME."),
        QStringLiteral("LINE"));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("The frame of --set-frame, the name of --rename."),
                                QStringLiteral("FRAME|NAME"));

    CommandParser parser(
        QStringLiteral("edit"), QStringLiteral("SCRIPT"),
        QStringLiteral("Changes a cinematic script where it stands: deletes, retimes or renames "
                       "command lines, numbered as `tarvex check` numbers them (LINES as 12, "
                       "12-15 or 3,7). Every other byte of the script stays as it was; a new time "
                       "is written as -FRAME. Prints what changed and the summary of the new "
                       "script."));
    parser.addArgument(QStringLiteral("SCRIPT"),
                       QStringLiteral("The script to change, such as data/cnc_c130drop.txt."));
    for (const QCommandLineOption *option : {&remove, &shift, &by, &setFrame, &rename, &to})
        parser.addOption(*option);
    if (const auto status = parser.parse(arguments, console))
        return *status;

    // Called on the spot, so that every check can leave with its message; asked then holds either
    // a full request or the text of the fault.
    const auto asked = [&]() -> std::variant<drop::EditRequest, QString> {
        const QStringList positionals = parser.positionalArguments();
        if (positionals.size() != 1)
            return positionals.isEmpty() ? QStringLiteral("which script? Give its file.")
                                         : QStringLiteral("one script only");
        int given = 0;
        // Counts which of the four are present, so one option given twice still counts as one.
        for (const QCommandLineOption *option : {&remove, &shift, &setFrame, &rename})
            given += parser.isSet(*option) ? 1 : 0;
        if (given != 1)
            return QStringLiteral("give one of --delete, --shift, --set-frame and --rename");
        if (parser.isSet(by) && !parser.isSet(shift))
            return QStringLiteral("--by goes with --shift");
        if (parser.isSet(to) && !parser.isSet(setFrame) && !parser.isSet(rename))
            return QStringLiteral("--to goes with --set-frame or --rename");
        drop::EditRequest request;
        request.path = positionals.constFirst();
        request.summarize = true;
        // Must stay a reference: the branches below tell the options apart by address, and a copy
        // would match none of them and be treated as a rename.
        const QCommandLineOption &chosen = parser.isSet(remove)     ? remove
                                           : parser.isSet(shift)    ? shift
                                           : parser.isSet(setFrame) ? setFrame
                                                                    : rename;
        const auto lines = lineNumbers(parser.value(chosen));
        if (!lines)
            return QStringLiteral("--%1 takes line numbers: 12, 12-15 or 3,7")
                .arg(chosen.names().constFirst());
        request.lines = *lines;
        if (&chosen == &remove) {
            request.kind = drop::EditKind::Delete;
        } else if (&chosen == &shift) {
            request.kind = drop::EditKind::Shift;
            const auto count = frames(parser.value(by));
            if (!parser.isSet(by) || !count)
                return QStringLiteral("--shift takes --by FRAMES, a whole number");
            request.frame = *count;
        } else if (&chosen == &setFrame) {
            request.kind = drop::EditKind::SetFrame;
            const auto frame = frames(parser.value(to));
            if (!parser.isSet(to) || !frame)
                return QStringLiteral("--set-frame takes --to FRAME, a whole number");
            request.frame = *frame;
        } else {
            request.kind = drop::EditKind::Rename;
            if (!parser.isSet(to))
                return QStringLiteral("--rename takes --to NAME");
            // The name is passed on as typed, without the trimming that numbers get.
            request.name = parser.value(to);
        }
        return request;
    }();
    if (const QString *fault = std::get_if<QString>(&asked))
        return parser.usageError(*fault, console);

    const drop::EditOutcome outcome = drop::runEdit(std::get<drop::EditRequest>(asked));
    if (!outcome.ok() && !outcome.requestFault) {
        // Flushed first so that buffered output comes before the message when both streams share a
        // terminal.
        console.out << Qt::flush;
        console.err << outcome.errorString << '\n' << Qt::flush;
        return Failure;
    }
    QStringList notes;
    if (outcome.summary)
        notes << game::summaryText(*outcome.summary);
    return reportOutcome(parser, console, outcome, notes);
}

} // namespace tarvex::cli
