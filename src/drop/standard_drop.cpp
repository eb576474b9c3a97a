#include "standard_drop.h"

#include "ansi_code_page.h"
#include "catalogue.h"
#include "drop_errors.h"
#include "last_line.h"
#include "plane_types.h"
#include "script_file.h"
#include "script_lines.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace tarvex::drop {

namespace {

constexpr int StartFrame = 190;

bool fitsFrame(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

// Something a drop cannot go on with: the message for the user.
struct Failure
{
    QString message;
};

// The number of drops the count text asks for: the text as a number in the user's locale (or
// with a decimal point), surrounding blanks allowed, rounded towards minus infinity.
std::variant<qint64, Failure> dropCount(const QString &countText)
{
    const QString text = countText.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return Failure{errors::notANumber(countText)};
    const double count = std::floor(value);
    if (count > DropState::MaxDrops)
        return Failure{errors::tooManyItems(countText, DropState::MaxDrops)};
    // Counts below 1 drop nothing; clamp so that the text stays a plain integer.
    return count < 0 ? qint64(std::max(count, -1e15)) : qint64(count);
}

// The drop lines for count drops from the first frame on, spacing apart; they go into the
// state's frame tables. Fails when a frame would leave the range a script line can name.
std::optional<Failure> addDropLines(QStringList &lines, DropState &state, qint64 firstFrame,
                                    qint64 count, const StandardDropInput &input)
{
    state.countText = QString::number(count);
    if (!fitsFrame(firstFrame))
        return Failure{errors::frameOutOfRange(firstFrame)};
    state.frames[1] = qint16(firstFrame);
    if (count >= 1 && input.attachScript) {
        const QString bad =
            errors::checkEncodable(input.scriptName, QStringLiteral("The script name"));
        if (!bad.isEmpty())
            return Failure{bad};
    }
    qint64 frame = firstFrame;
    for (qint64 i = 1; i <= count; ++i) {
        if (i > 1)
            frame += state.dropSpacing;
        if (!fitsFrame(frame))
            return Failure{errors::frameOutOfRange(frame)};
        state.frames[i] = qint16(frame);
        state.frameTexts[i] = QString::number(frame);
        lines << lines::dropLine(state.frameTexts[i], state.itemName);
        if (input.attachScript)
            lines << lines::dropScriptLine(state.frameTexts[i], input.scriptName);
    }
    return std::nullopt;
}

std::optional<Failure> addMultiDrop(QStringList &lines, DropState &state, qint64 firstFrame,
                                    const StandardDropInput &input)
{
    const auto count = dropCount(input.countText);
    if (const auto *failure = std::get_if<Failure>(&count))
        return *failure;
    return addDropLines(lines, state, firstFrame, std::get<qint64>(count), input);
}

std::optional<Failure> addSingleDrop(QStringList &lines, const DropState &state,
                                     const QString *userScript)
{
    if (userScript) {
        const QString bad = errors::checkEncodable(*userScript, QStringLiteral("The script name"));
        if (!bad.isEmpty())
            return Failure{bad};
    }
    lines << lines::singleDropBlock(state.itemName, userScript);
    return std::nullopt;
}

StandardDropResult replaceScript(const StandardDropInput &input, DropState state,
                                 StandardDropResult result)
{
    const QString model = planeModelName(input.planeType);
    if (const QString bad = errors::checkEncodable(model, QStringLiteral("The cargo plane type"));
        !bad.isEmpty()) {
        result.errorString = bad;
        return result;
    }
    QStringList lines = lines::planeHeader(model, lines::HangLine::Plain,
                                           input.clearingRun ? lines::ReleaseLine::ClearingRun
                                                             : lines::ReleaseLine::Plain);
    std::optional<Failure> failure;
    if (state.singleDropFlag == QLatin1String("false")) {
        if (input.disableAnticlip) {
            // Anticlip off: two frames closer, at most one frame apart. It compounds from drop to
            // drop until choosing an item sets the spacing again.
            qint64 spacing = qint64(state.dropSpacing) - 2;
            if (spacing > 1)
                spacing = 1;
            if (!fitsFrame(spacing)) {
                result.errorString = errors::spacingOutOfRange(spacing);
                return result;
            }
            state.dropSpacing = qint16(spacing);
        }
        failure = addMultiDrop(lines, state, StartFrame + qint64(state.dropSpacing), input);
    } else if (state.singleDropFlag == QLatin1String("true")) {
        failure = addSingleDrop(lines, state, input.attachScript ? &input.scriptName : nullptr);
    }
    if (failure) {
        result.errorString = failure->message;
        return result;
    }

    const QString path = scriptPath(input.gameDirectory);
    result.errorString = writeScript(path, QByteArray(), lines);
    if (result.ok()) {
        result.state = state;
        result.planeWarning = dropPlaneWarning(input.planeType);
    }
    return result;
}

StandardDropResult appendToScript(const StandardDropInput &input, DropState state,
                                  StandardDropResult result)
{
    const QString path = scriptPath(input.gameDirectory);
    if (!QFileInfo(path).isFile()) {
        result.errorString = errors::noScriptToAppend(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorString = errors::cannotRead(path, file.errorString());
        return result;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.errorString = errors::cannotRead(path, file.errorString());
        return result;
    }
    file.close();
    if (content.isEmpty()) {
        result.errorString = errors::noScriptToAppend(path);
        return result;
    }
    const std::optional<qint64> lastFrame = frameOfLine(AnsiCodePage::decode(lastLineOf(content)));
    if (!lastFrame) {
        result.errorString = errors::noFrameNumber(path);
        return result;
    }
    state.lastFrameText = QString::number(*lastFrame);

    QStringList lines;
    std::optional<Failure> failure;
    if (state.singleDropFlag == QLatin1String("false")) {
        // Appended drops continue one spacing after the script's last frame.
        const double start = std::nearbyint(double(*lastFrame) + state.dropSpacing);
        failure = addMultiDrop(lines, state, qint64(std::clamp(start, -1e15, 1e15)), input);
    } else if (state.singleDropFlag == QLatin1String("true")) {
        failure = addSingleDrop(lines, state, nullptr);
    }
    if (failure) {
        result.errorString = failure->message;
        return result;
    }

    if (!lines.isEmpty())
        result.errorString = writeScript(path, content, lines);
    if (result.ok())
        result.state = state;
    return result;
}

} // namespace

StandardDropResult runStandardDrop(const StandardDropInput &input, const DropState &state)
{
    StandardDropResult result;
    result.state = state;

    DropState next = state;
    if (const CatalogueItem *item = chosenItem(input.qualifyingOptions)) {
        next.itemName = QString::fromLatin1(item->presetName);
        if (item->spacing)
            next.dropSpacing = *item->spacing;
    }
    return input.append ? appendToScript(input, next, result) : replaceScript(input, next, result);
}

} // namespace tarvex::drop
