// Arbitrary script bytes through the game's reader and player, and the words that describe them.
#include "fuzz_check.h"

#include "game/drop_report.h"
#include "game/play_texts.h"
#include "game/script_player.h"
#include "game/script_reader.h"

#include <QByteArray>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace tarvex::game;

namespace {

bool inside(Span inner, Span outer)
{
    return inner.start >= outer.start && inner.size >= 0 &&
           inner.start + inner.size <= outer.start + outer.size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Script script = readScript(bytes);

    // Every line once, in file order: a line per line feed, and one for text after the last.
    qsizetype expectedLines = bytes.count('\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++expectedLines;
    FUZZ_CHECK(script.lines.size() == expectedLines);
    qsizetype next = 0;
    bool ended = false;
    for (int i = 0; i < int(script.lines.size()); ++i) {
        const Line &line = script.lines.at(i);
        FUZZ_CHECK(line.number == i + 1);
        FUZZ_CHECK(line.rawStart == next);
        next = line.rawStart + line.rawSize + 1;
        FUZZ_CHECK(!script.view(line.raw()).contains('\n'));

        // The game keeps at most 199 bytes of a line, and nothing from a NUL byte on.
        FUZZ_CHECK(line.kept().size <= KeptLineBytes);
        FUZZ_CHECK(inside(line.kept(), line.raw()));
        FUZZ_CHECK(!script.view(line.kept()).contains('\0'));
        FUZZ_CHECK(inside(line.text(), line.kept()));
        for (const Argument &argument : script.argumentsOf(line)) {
            FUZZ_CHECK(inside(argument.text(line), line.text()));
            FUZZ_CHECK(inside(argument.written(line), line.text()));
        }
        // The game reads every tab as a space.
        FUZZ_CHECK(!script.view(line.raw()).contains('\t'));

        // A line the game passes over as blanks (every byte from 0x01 to 0x20 and from 0x80 up),
        // or one that holds only a time, is never a command.
        const QByteArrayView kept = script.view(line.kept());
        const bool allBlanks = std::all_of(
            kept.begin(), kept.end(), [](char c) { return static_cast<signed char>(c) <= ' '; });
        if (allBlanks && line.kind != LineKind::Unread)
            FUZZ_CHECK(line.kind == LineKind::Blank && !line.plays());
        if (line.kind == LineKind::Blank || line.kind == LineKind::TimeOnly)
            FUZZ_CHECK(!line.plays() && line.argumentCount == 0);

        // Once a line begins with a NUL byte, nothing after it is read.
        if (ended)
            FUZZ_CHECK(line.kind == LineKind::Unread && line.kept().size == 0);
        if (line.kind == LineKind::Unread)
            ended = true;
        FUZZ_CHECK(line.seconds >= 0);
        FUZZ_CHECK(line.misread() == !script.findingsOf(line).empty());
    }
    FUZZ_CHECK(next >= bytes.size());

    // The play order: every line that plays, once, sorted by time, equal times in file order.
    // The times are the game's floats.
    const Play play = playScript(script);
    std::vector<int> seen(size_t(script.lines.size()), 0);
    for (int i = 0; i < int(play.steps.size()); ++i) {
        const Step &step = play.steps.at(i);
        FUZZ_CHECK(step.line >= 0 && step.line < int(script.lines.size()));
        FUZZ_CHECK(script.lines.at(step.line).plays());
        ++seen[size_t(step.line)];
        if (i > 0) {
            const Step &before = play.steps.at(i - 1);
            const double earlier = script.lines.at(before.line).seconds;
            const double now = script.lines.at(step.line).seconds;
            FUZZ_CHECK(earlier <= now);
            if (earlier == now)
                FUZZ_CHECK(before.line < step.line);
        }
    }
    for (int i = 0; i < int(script.lines.size()); ++i)
        FUZZ_CHECK(seen[size_t(i)] == (script.lines.at(i).plays() ? 1 : 0));
    FUZZ_CHECK(play.boughtVehicle >= 0);
    FUZZ_CHECK(play.summary.commands == int(play.steps.size()));

    // The words for every row, the summary and the drop report exist for any script.
    for (const Step &step : play.steps) {
        const RowTexts row = rowTexts(script, play, step);
        FUZZ_CHECK(!row.outcome.isEmpty());
        FUZZ_CHECK(row.doesNothing == (step.effect == Effect::Nothing));
        FUZZ_CHECK(row.misread == !row.misreadings.isEmpty());
        // A line passed over never becomes a row.
        FUZZ_CHECK(script.lines.at(step.line).kind != LineKind::Blank &&
                   script.lines.at(step.line).kind != LineKind::TimeOnly);
    }
    FUZZ_CHECK(!summaryText(play.summary).isEmpty());
    const DropCount count = countDrops(script, play, 1, int(script.lines.size()));
    FUZZ_CHECK(count.appear <= count.asked);
    FUZZ_CHECK(dropWarning(script, play, count).isEmpty() == (count.appear == count.asked));

    // The report of a drop reads only the lines that decide what the slots hold: it finds what
    // playing the whole script finds. The bytes are split into a script and the lines a drop
    // appends to it, the script given in pieces.
    const qsizetype split = bytes.size() * 2 / 3;
    const QByteArray before = bytes.first(split);
    const QByteArray written = bytes.sliced(split);
    const qsizetype piece = 1 + qsizetype(size % 61);
    DropReporter reporter(written, 0);
    const auto give = [&] {
        for (qsizetype at = 0; at < before.size(); at += piece)
            reporter.addBytesBefore(QByteArrayView(before).sliced(at, std::min(piece, split - at)));
    };
    give();
    if (reporter.needsBytesAgain()) {
        reporter.startAgain();
        give();
        FUZZ_CHECK(!reporter.needsBytesAgain());
    }
    const DropReport report = reporter.report();
    int asked = 0;
    for (const Line &line : readScript(written).lines)
        asked += line.command == Command::CreateObject || line.command == Command::CreateRealObject;
    const int firstDropLine = int(before.count('\n')) + 1;
    const bool unread = script.endLine > 0 && script.endLine <= firstDropLine;
    DropCount drops = countDrops(script, play, firstDropLine, int(script.lines.size()));
    drops.asked = asked;
    drops.appear = unread ? 0 : std::min(drops.appear, asked);
    FUZZ_CHECK(report.asked == asked);
    FUZZ_CHECK(report.appear == drops.appear);
    FUZZ_CHECK(report.warning.isEmpty() == (report.appear == report.asked));
    if (!unread && drops.firstLost >= 0)
        FUZZ_CHECK(report.warning == dropWarning(script, play, drops));
    return 0;
}
