#include "command_parser.h"
#include "command_table.h"

#include "game/file_reading.h"
#include "game/play_texts.h"
#include "game/script_player.h"
#include "game/script_reader.h"

#include <QDir>

#include <algorithm>

namespace tarvex::cli {

namespace {

using namespace tarvex::game;

// The rows as columns set apart by two blanks; the last column is not filled up.
void printTable(Console &console, const QList<QStringList> &rows)
{
    QList<qsizetype> widths(rows.constFirst().size(), 0);
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size())
                line += QString(widths[i] - row[i].size() + 2, u' ');
        }
        console.out << line << '\n';
    }
}

// What the game reads and does with one script. True when every line is read as written and
// every command does something.
bool check(const QString &path, const QByteArray &bytes, bool quiet, Console &console)
{
    const Script script = readScript(bytes);
    const Play play = playScript(script);
    const QString shown = QDir::toNativeSeparators(path);

    QList<QStringList> rows{rowHeaders()};
    QStringList commandProblems;
    for (const Step &step : play.steps) {
        const RowTexts row = rowTexts(script, play, step);
        rows << QStringList{row.frame,   row.seconds,   row.line,
                            row.command, row.arguments, row.whatHappens()};
        if (row.doesNothing || row.misread)
            commandProblems << QStringLiteral("%1:%2: frame %3: %4: %5")
                                   .arg(shown, row.line, row.frame, row.command, row.whatHappens());
    }
    // Lines that play no command, yet are not read as written (cut, or never read at all).
    QStringList lineProblems;
    for (const LineProblem &problem : unplayedLineProblems(script))
        lineProblems
            << QStringLiteral("%1:%2: %3").arg(shown, QString::number(problem.line), problem.text);

    if (quiet) {
        for (const QString &problem : commandProblems + lineProblems)
            console.out << problem << '\n';
    } else {
        console.out << shown << '\n';
        printTable(console, rows);
        for (const QString &problem : lineProblems)
            console.out << problem << '\n';
        console.out << summaryText(play.summary) << '\n';
    }
    return commandProblems.isEmpty() && lineProblems.isEmpty();
}

} // namespace

int runCheck(const QStringList &arguments, Console &console)
{
    const QCommandLineOption quiet(
        QStringList{QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Prints only the problems, one a line: FILE:LINE: what the game misreads "
                       "or why a command does nothing."));

    CommandParser parser(
        QStringLiteral("check"), QStringLiteral("FILE..."),
        QStringLiteral("Reads each cinematic script as the game does and prints what the game "
                       "reads and does, command by command in playing order, then a summary.\n"
                       "Exit status: 0 when the game reads every line as written and every "
                       "command does something; 1 when a line is misread or a command does "
                       "nothing; 2 when a file cannot be read."));
    parser.addArgument(QStringLiteral("FILE"),
                       QStringLiteral("A cinematic script of the game, such as "
                                      "data/cnc_c130drop.txt."));
    parser.addOption(quiet);
    if (const auto status = parser.parse(arguments, console))
        return *status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return parser.usageError(QStringLiteral("which file? Give one or more scripts."), console);

    int status = Success;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        // A FIFO named here is read as cat reads it; a device, a socket or a huge file is not.
        const FileBytes file = readRegularFile(path, MaxScriptBytes, Fifo::Read);
        if (!file.ok()) {
            console.out << Qt::flush;
            console.err << "Cannot read " << QDir::toNativeSeparators(path) << ": "
                        << file.errorString << '\n'
                        << Qt::flush;
            status = CannotRead;
            continue;
        }
        if (i > 0 && !parser.isSet(quiet))
            console.out << '\n';
        if (!check(path, file.bytes, parser.isSet(quiet), console))
            status = std::max<int>(status, Failure);
    }
    console.out << Qt::flush;
    return status;
}

} // namespace tarvex::cli
