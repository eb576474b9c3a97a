#include "command_parser.h"
#include "command_table.h"
#include "game_dir_option.h"

#include "files/file_messages.h"
#include "files/file_reading.h"
#include "game/play_texts.h"
#include "game/script_player.h"
#include "game/script_reader.h"
#include "game_data/game_index.h"

#include <QDir>

#include <algorithm>
#include <memory>

namespace tarvex::cli {

namespace {

using namespace tarvex::game;
using namespace tarvex::files;

// What the game reads and does with one script, printed row by row as it is made, so that a long
// script keeps no texts in memory. True when every line is read as written and every command
// does something.
bool check(const QString &path, const Script &script, const GameNames &names, bool quiet,
           Console &console)
{
    const Play play = playScript(script, &names);
    const QString shown = QDir::toNativeSeparators(path);
    bool problems = false;

    RowTextMaker rows(script, play);
    if (quiet) {
        QString whatHappens;
        for (qsizetype step = 0; step < play.steps.size(); ++step) {
            whatHappens.resize(0);
            const RowTextMaker::RowInTurn row = rows.row(step, whatHappens);
            if (row.doesNothing || row.misread) {
                problems = true;
                const auto &[frame, seconds, line, command, arguments] = row.leading;
                console.out << QStringLiteral("%1:%2: frame %3: %4: %5")
                                   .arg(shown, line, frame, command, whatHappens)
                            << '\n';
            }
        }
    } else {
        // The rows as columns set apart by two blanks; the last column is not filled up. The
        // columns are measured first, then each row is made and printed; the texts of repeated
        // lines are made once.
        const QStringList headers = rowHeaders();
        QList<qsizetype> widths(headers.size() - 1, 0);
        QString line;
        const auto add = [&widths, &line](qsizetype column, QStringView cell) {
            line += cell;
            if (column < widths.size())
                line.resize(line.size() + widths[column] - cell.size() + 2, u' ');
        };
        for (qsizetype i = 0; i < widths.size(); ++i)
            widths[i] = headers[i].size();
        for (qsizetype step = 0; step < play.steps.size(); ++step) {
            const auto sizes = rows.leadingSizes(step);
            for (qsizetype i = 0; i < widths.size(); ++i)
                widths[i] = std::max(widths[i], sizes[size_t(i)]);
        }
        console.out << shown << '\n';
        for (qsizetype i = 0; i < headers.size(); ++i)
            add(i, headers[i]);
        console.out << line << '\n';
        QString whatHappens;
        for (qsizetype step = 0; step < play.steps.size(); ++step) {
            whatHappens.resize(0);
            const RowTextMaker::RowInTurn row = rows.row(step, whatHappens);
            problems = problems || row.doesNothing || row.misread;
            line.resize(0);
            for (qsizetype i = 0; i < qsizetype(row.leading.size()); ++i)
                add(i, row.leading[size_t(i)]);
            add(row.leading.size(), whatHappens);
            line += u'\n';
            console.out << line;
        }
    }
    // Lines that play no command, yet are not read as written (cut, or never read at all).
    for (const Line &line : script.lines) {
        if (!isUnplayedProblem(line))
            continue;
        problems = true;
        console.out << QStringLiteral("%1:%2: %3")
                           .arg(shown, QString::number(line.number), misreadingsText(script, line))
                    << '\n';
    }
    if (!quiet)
        console.out << summaryText(play.summary) << '\n';
    return !problems;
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
                       "Preset and model names are checked against the game's archives when "
                       "the game directory holds game data.\n"
                       "Exit status: 0 when the game reads every line as written and every "
                       "command does something; 1 when a line is misread or a command does "
                       "nothing; 2 when a file cannot be read."));
    parser.addArgument(QStringLiteral("FILE"),
                       QStringLiteral("A cinematic script of the game, such as "
                                      "data/cnc_c130drop.txt."));
    parser.addOption(quiet);
    const QCommandLineOption gameDirOption(
        gameDirectoryOption().names(),
        QStringLiteral("The game whose presets and models the names are checked against (its "
                       "data folder and archives). Default: the directory saved in the editor, "
                       "else the game found."),
        QStringLiteral("DIR"));
    parser.addOption(gameDirOption);
    if (const auto status = parser.parse(arguments, console))
        return *status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return parser.usageError(QStringLiteral("which file? Give one or more scripts."), console);

    // The names are checked against the game when its directory holds game data; the summary
    // says why not otherwise.
    QString why;
    const QString directory = gameDirectoryIfAny(parser, &why);
    std::unique_ptr<GameNames> names;
    if (directory.isEmpty()) {
        names = std::make_unique<UncheckedNames>(why);
    } else {
        auto index =
            std::make_shared<const game_data::GameIndex>(game_data::buildGameIndex(directory));
        // A damaged archive is passed over, as the game passes over what it cannot open.
        for (const QString &problem : index->problems)
            console.err << QStringLiteral("Cannot read %1").arg(problem) << '\n';
        console.err << Qt::flush;
        names = std::make_unique<game_data::IndexNames>(std::move(index));
    }

    int status = Success;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        // A FIFO named here is read as cat reads it; a device, a socket or a huge file is not.
        // It is read as far as the game reads it.
        const ScriptBytes file = readScriptBytes(path, MaxScriptBytes, Fifo::Read);
        if (!file.ok()) {
            console.out << Qt::flush;
            console.err << files::messages::cannotRead(path, file.errorString) << '\n' << Qt::flush;
            status = CannotRead;
            continue;
        }
        if (i > 0 && !parser.isSet(quiet))
            console.out << '\n';
        if (!check(path, readScript(file.bytes, file.linesAfter), *names, parser.isSet(quiet),
                   console))
            status = std::max<int>(status, Failure);
    }
    console.out << Qt::flush;
    return status;
}

} // namespace tarvex::cli
