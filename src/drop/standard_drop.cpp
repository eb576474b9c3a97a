#include "standard_drop.h"

#include "ansi_code_page.h"
#include "catalogue.h"
#include "last_line.h"
#include "messages.h"
#include "plane_types.h"
#include "script_file.h"
#include "script_lines.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tarvex::drop {

namespace {

constexpr int StartFrame = 190;

bool fitsFrame(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= DropState::LastFrame;
}

bool fail(DropOutcome &outcome, const QString &message)
{
    outcome.errorString = message;
    return false;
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
bool addDropLines(QStringList &lines, DropState &state, qint64 firstFrame,
                  const StandardDropInput &input, DropOutcome &outcome)
{
    qint64 count = 0;
    if (!readCount(input.countText, count, outcome))
        return false;
    state.countText = QString::number(count);
    if (!fitsFrame(firstFrame))
        return fail(outcome, messages::frameOutOfRange(firstFrame));
    state.frames[1] = qint16(firstFrame);
    if (count >= 1 && input.attachScript) {
        const QString bad =
            messages::checkEncodable(input.scriptName, QStringLiteral("The script name"));
        if (!bad.isEmpty())
            return fail(outcome, bad);
    }
    qint64 frame = firstFrame;
    for (qint64 i = 1; i <= count; ++i) {
        if (i > 1)
            frame += state.dropSpacing;
        if (!fitsFrame(frame))
            return fail(outcome, messages::frameOutOfRange(frame));
        state.frames[i] = qint16(frame);
        state.frameTexts[i] = QString::number(frame);
        lines << lines::dropLine(state.frameTexts[i], state.itemName);
        if (input.attachScript)
            lines << lines::dropScriptLine(state.frameTexts[i], input.scriptName);
    }
    return true;
}

bool addSingleDrop(QStringList &lines, const DropState &state, const QString *userScript,
                   DropOutcome &outcome)
{
    if (userScript) {
        const QString bad = messages::checkEncodable(*userScript, QStringLiteral("The script name"));
        if (!bad.isEmpty())
            return fail(outcome, bad);
    }
    lines << lines::singleDropBlock(state.itemName, userScript);
    return true;
}

bool replaceScript(const StandardDropInput &input, DropState &state, DropOutcome &outcome)
{
    const QString model = planeModelName(input.planeType);
    if (const QString bad = messages::checkEncodable(model, QStringLiteral("The cargo plane type"));
        !bad.isEmpty())
        return fail(outcome, bad);
    QStringList lines = lines::planeHeader(model, lines::HangLine::Plain,
                                           input.clearingRun ? lines::ReleaseLine::ClearingRun
                                                             : lines::ReleaseLine::Plain);
    if (state.singleDropFlag == QLatin1String("false")) {
        if (input.disableAnticlip) {
            // Anticlip off: two frames closer, at most one frame apart. It compounds from drop to
            // drop until choosing an item sets the spacing again.
            const qint64 spacing = std::min<qint64>(qint64(state.dropSpacing) - 2, 1);
            if (!fitsFrame(spacing))
                return fail(outcome, messages::spacingOutOfRange(spacing));
            state.dropSpacing = qint16(spacing);
        }
        if (!addDropLines(lines, state, StartFrame + qint64(state.dropSpacing), input, outcome))
            return false;
    } else if (state.singleDropFlag == QLatin1String("true")) {
        if (!addSingleDrop(lines, state, input.attachScript ? &input.scriptName : nullptr, outcome))
            return false;
    }

    const QString error = writeScript(outcome.path, QByteArray(), lines);
    if (!error.isEmpty())
        return fail(outcome, error);
    outcome.written = messages::scriptReplaced(outcome.path, lines.size());
    return true;
}

bool appendToScript(const StandardDropInput &input, DropState &state, DropOutcome &outcome)
{
    const QString &path = outcome.path;
    if (!QFileInfo(path).isFile())
        return fail(outcome, messages::noScriptToAppend(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(outcome, messages::cannotRead(path, file.errorString()));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(outcome, messages::cannotRead(path, file.errorString()));
    file.close();
    if (content.isEmpty())
        return fail(outcome, messages::noScriptToAppend(path));
    const std::optional<qint64> lastFrame = frameOfLine(AnsiCodePage::decode(lastLineOf(content)));
    if (!lastFrame)
        return fail(outcome, messages::noFrameNumber(path));
    state.lastFrameText = QString::number(*lastFrame);

    QStringList lines;
    if (state.singleDropFlag == QLatin1String("false")) {
        // Appended drops continue one spacing after the script's last frame.
        const double start = std::nearbyint(double(*lastFrame) + state.dropSpacing);
        if (!addDropLines(lines, state, qint64(std::clamp(start, -1e15, 1e15)), input, outcome))
            return false;
    } else if (state.singleDropFlag == QLatin1String("true")) {
        if (!addSingleDrop(lines, state, nullptr, outcome))
            return false;
    }

    if (lines.isEmpty()) {
        outcome.written = messages::nothingAppended(path);
        return true;
    }
    const QString error = writeScript(path, content, lines);
    if (!error.isEmpty())
        return fail(outcome, error);
    outcome.written = messages::scriptAppended(path, lines.size());
    return true;
}

} // namespace

DropOutcome runStandardDrop(const StandardDropInput &input, const DropState &state)
{
    DropOutcome outcome;
    outcome.path = scriptPath(input.gameDirectory);
    outcome.state = state;

    DropState next = state;
    if (const CatalogueItem *item = chosenItem(input.qualifyingOptions)) {
        next.itemName = QString::fromLatin1(item->presetName);
        if (item->spacing)
            next.dropSpacing = *item->spacing;
    }
    const bool written = input.append ? appendToScript(input, next, outcome)
                                      : replaceScript(input, next, outcome);
    if (written)
        outcome.state = next;
    return outcome;
}

} // namespace tarvex::drop
