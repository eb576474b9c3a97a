#include "standard_drop.h"

#include "catalogue.h"
#include "last_line.h"
#include "messages.h"
#include "plane_types.h"
#include "script_file.h"
#include "script_lines.h"

#include "game/file_reading.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tarvex::drop {

namespace {

constexpr int StartFrame = 190;

const QString ScriptField = QStringLiteral("The script name");

// Whether a value fits the window's tables of signed 16-bit numbers.
bool fitsTable(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

bool fail(DropOutcome &outcome, const QString &message)
{
    outcome.errorString = message;
    return false;
}

// A frame a script line can name, or the message why not.
bool checkFrame(qint64 frame, DropOutcome &outcome)
{
    if (frame < DropState::FirstFrame)
        return fail(outcome, messages::frameBeforeFirst(frame));
    if (frame > DropState::LastFrame)
        return fail(outcome, messages::frameOutOfRange(frame));
    return true;
}

// The number of drops the count text asks for: the text as a number in the user's locale (or
// with a decimal point), surrounding blanks allowed, rounded towards minus infinity. Counts below
// 1 drop nothing.
bool readCount(const QString &countText, qint64 &count, DropOutcome &outcome)
{
    const QString text = countText.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return fail(outcome, messages::notANumber(countText));
    const double whole = std::floor(value);
    if (whole > DropState::MaxDrops)
        return fail(outcome, messages::tooManyItems(countText));
    // Clamped so that the count text stays a plain integer.
    count = whole < 0 ? qint64(std::max(whole, -1e15)) : qint64(whole);
    return true;
}

// The drop lines for the count the input asks for, from the first frame on, one spacing apart;
// they go into the state's frame tables.
bool addDropLines(ScriptText &text, DropState &state, qint64 firstFrame,
                  const StandardDropInput &input, DropOutcome &outcome)
{
    qint64 count = 0;
    if (!readCount(input.countText, count, outcome))
        return false;
    state.countText = QString::number(count);
    if (fitsTable(firstFrame))
        state.frames[1] = qint16(firstFrame);
    if (count < 1)
        return true;
    qint64 frame = firstFrame;
    for (qint64 i = 1; i <= count; ++i) {
        if (i > 1)
            frame += state.dropSpacing;
        if (!checkFrame(frame, outcome))
            return false;
        state.frames[i] = qint16(frame);
        state.frameTexts[i] = QString::number(frame);
        text.add(lines::dropLine(state.frameTexts[i], state.itemName));
        if (input.attachScript)
            text.add(lines::dropScriptLine(state.frameTexts[i], input.scriptName), ScriptField,
                     input.scriptName);
    }
    return true;
}

void addSingleDrop(ScriptText &text, const DropState &state, const QString *userScript)
{
    for (const QString &line : lines::singleDropBlock(state.itemName, userScript)) {
        if (userScript)
            text.add(line, ScriptField, *userScript);
        else
            text.add(line);
    }
}

bool replaceScript(const StandardDropInput &input, DropState &state, DropOutcome &outcome)
{
    const QString model = planeModelName(input.planeType);
    const QStringList header = lines::planeHeader(
        model, lines::HangLine::Plain,
        input.clearingRun ? lines::ReleaseLine::ClearingRun : lines::ReleaseLine::Plain);
    ScriptText text;
    text.add(header.first(), QStringLiteral("The cargo plane type"), model);
    text.add(header.mid(1));
    const qsizetype dropsAt = text.bytes().size();
    if (state.singleDropFlag == QLatin1String("false")) {
        if (input.disableAnticlip) {
            // Anticlip off: two frames closer, at most one frame apart. It compounds from drop to
            // drop until choosing an item sets the spacing again.
            const qint64 spacing = std::min<qint64>(qint64(state.dropSpacing) - 2, 1);
            if (!fitsTable(spacing))
                return fail(outcome, messages::spacingOutOfRange(spacing));
            state.dropSpacing = qint16(spacing);
        }
        if (!addDropLines(text, state, StartFrame + qint64(state.dropSpacing), input, outcome))
            return false;
    } else if (state.singleDropFlag == QLatin1String("true")) {
        addSingleDrop(text, state, input.attachScript ? &input.scriptName : nullptr);
    }
    replaceScript(text, dropsAt, outcome);
    return outcome.ok();
}

// Appends under the script's lock, which the caller holds. *changed is set when another program
// wrote to the script between its reading and the commit.
bool appendToScript(const StandardDropInput &input, DropState &state, DropOutcome &outcome,
                    bool *changed)
{
    const QString &path = outcome.path;
    if (!QFileInfo::exists(path))
        return fail(outcome, messages::noScriptToAppend(path));
    // One open file for the last line and the copy of the old bytes.
    QFile old(path);
    if (const QString reason = game::openRegularFile(old, game::MaxScriptBytes); !reason.isEmpty())
        return fail(outcome, messages::cannotRead(path, reason));
    const ScriptEnd end = readLastLine(old);
    if (!end.ok())
        return fail(outcome, end.errorString);
    if (end.size == 0)
        return fail(outcome, messages::emptyScript(path));
    const std::optional<qint64> lastFrame = frameOfLine(end.lastLine);
    if (!lastFrame)
        return fail(outcome, messages::noFrameNumber(path));
    state.lastFrameText = QString::number(*lastFrame);

    ScriptText text;
    if (state.singleDropFlag == QLatin1String("false")) {
        // Appended drops continue one spacing after the script's last frame.
        const double start = std::nearbyint(double(*lastFrame) + state.dropSpacing);
        if (!addDropLines(text, state, qint64(std::clamp(start, -1e15, 1e15)), input, outcome))
            return false;
    } else if (state.singleDropFlag == QLatin1String("true")) {
        addSingleDrop(text, state, nullptr);
    }
    if (!text.ok())
        return fail(outcome, text.errorString());

    if (text.lineCount() == 0) {
        outcome.written = messages::nothingAppended(path);
        return true;
    }
    // A last line without a line break is ended first, so that the new lines start on their own;
    // a carriage return alone there gets its line feed, where the game ends a line.
    const QByteArray lineBreak = end.endsWithCarriageReturn ? QByteArrayLiteral("\n")
                                 : end.endsWithLineBreak    ? QByteArray()
                                                            : QByteArrayLiteral("\r\n");
    const QByteArray bytes = lineBreak + text.bytes();
    // The report reads the old bytes as they are copied.
    game::DropReporter reporter(bytes, lineBreak.size());
    const auto report = [&reporter](QByteArrayView chunk) { reporter.addBytesBefore(chunk); };
    if (const QString error = writeScript(path, old, end.size, bytes, report, changed);
        !error.isEmpty())
        return fail(outcome, error);
    outcome.written = messages::scriptAppended(path, text.lineCount());
    if (reporter.needsBytesAgain()) {
        reporter.startAgain();
        if (!readChunks(path, end.size, report))
            return true; // written all the same; the report is left empty
    }
    outcome.report = reporter.report();
    return true;
}

} // namespace

DropOutcome runStandardDrop(const StandardDropInput &input, const DropState &state)
{
    DropOutcome outcome;
    outcome.path = scriptPath(input.gameDirectory, &outcome.errorString);
    outcome.state = state;
    if (!outcome.ok())
        return outcome;

    DropState next = state;
    if (const CatalogueItem *item = chosenItem(input.qualifyingOptions)) {
        next.itemName = QString::fromLatin1(item->presetName);
        if (item->spacing)
            next.dropSpacing = *item->spacing;
    }
    bool written = false;
    if (input.append) {
        // The lock is held from the reading of the last line to the commit. Another program that
        // writes meanwhile makes the drop start over once, from the script as it then is.
        const ScriptLock lock(outcome.path);
        if (!lock.ok()) {
            outcome.errorString = lock.errorString();
            return outcome;
        }
        const DropState start = next;
        for (int attempt = 1;; ++attempt) {
            bool changed = false;
            next = start;
            outcome.errorString.clear();
            written = appendToScript(input, next, outcome, &changed);
            if (!changed || attempt == 2)
                break;
        }
    } else {
        written = replaceScript(input, next, outcome);
    }
    if (written)
        outcome.state = next;
    return outcome;
}

} // namespace tarvex::drop
