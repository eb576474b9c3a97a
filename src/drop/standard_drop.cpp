/*
 * Turns a request for one catalogue item into drop-script lines, either as a new script behind a
 * plane header or as an addition to the script already there. standard() resolves the path first,
 * then passes one outcome and one frame list down either route: replaceWithDrop builds the whole
 * text itself, while appendedDrop returns a callback for appendToScript. Both routes fill the
 * frame list, which standard() reads afterwards for the count and for the first and last frame in
 * its messages.
 */
#include "append_drop.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

#include <algorithm>

namespace tarvex::drop::drops {

namespace {

// The frame at which the single-drop block creates its object.
constexpr qint64 SingleDropFrame = 220;

// Goes to ScriptText::add together with the user's value, to name the field that the value belongs
// to.
const QString ScriptField = QStringLiteral("The script name");
const QString PlaneField = QStringLiteral("The cargo plane type");

// The frames of count drops from the first frame on, one spacing apart, each one a script can
// name.
bool dropFrames(qint64 firstFrame, qint64 spacing, int count, QList<qint64> &frames,
                DropOutcome &outcome)
{
    // A firstFrame of 200, a spacing of 10 and a count of 3 give 200, 210 and 220. A refused frame
    // ends the loop with the earlier ones still in the list, so the caller has to give up on
    // false.
    for (int i = 0; i < count; ++i) {
        const qint64 frame = firstFrame + i * spacing;
        if (!checkFrame(frame, outcome))
            return false;
        frames << frame;
    }
    return true;
}

void addDropLines(ScriptText &text, const QString &presetName, const QList<qint64> &frames,
                  const std::optional<QString> &script)
{
    // The drops all use slot 8, so a script line has to follow its own create line at once, before
    // the next drop takes the slot.
    for (const qint64 frame : frames) {
        const QString frameText = QString::number(frame);
        text.add(lines::dropLine(frameText, presetName));
        if (script)
            text.add(lines::dropScriptLine(frameText, *script), ScriptField, *script);
    }
}

void addSingleDrop(ScriptText &text, const QString &presetName, const QString *userScript)
{
    // With a user script the whole block is added under the script's field, not just the line that
    // holds the name.
    for (const QString &line : lines::singleDropBlock(presetName, userScript)) {
        if (userScript)
            text.add(line, ScriptField, *userScript);
        else
            text.add(line);
    }
}

// The item's drop spacing, two frames closer with anticlip disabled, but at most one frame apart.
qint64 dropSpacing(const CatalogueItem &item, bool disableAnticlip)
{
    // An item without a spacing counts as 0. With anticlip disabled, a spacing of 10 gives min(8,
    // 1) = 1 and a spacing of 2 gives 0.
    const qint64 spacing = item.spacing.value_or(0);
    return disableAnticlip ? std::min<qint64>(spacing - 2, 1) : spacing;
}

bool replaceWithDrop(const DropRequest &request, const StandardRequest &drop, int count,
                     DropOutcome &outcome, QList<qint64> &frames, const game::GameNames *names)
{
    const CatalogueItem &item = *drop.item;
    const QString presetName = QString::fromLatin1(item.presetName);
    const QString model = planeModelName(drop.planeType.value_or(defaultPlaneType()));
    const QStringList header = lines::planeHeader(model, lines::HangLine::Plain,
                                                  drop.clearingRun ? lines::ReleaseLine::ClearingRun
                                                                   : lines::ReleaseLine::Plain);
    ScriptText text;
    // Only the first header line holds the model, so it alone is added with the plane field.
    text.add(header.first(), PlaneField, model);
    text.add(header.mid(1));
    // The byte offset where the header ends and the drops begin; it has to be taken before a drop
    // line is added.
    const qsizetype dropsAt = text.bytes().size();
    if (item.isSingleDrop()) {
        addSingleDrop(text, presetName, drop.attachScript ? &*drop.attachScript : nullptr);
        frames << SingleDropFrame;
    } else {
        const qint64 spacing = dropSpacing(item, drop.disableAnticlip);
        // The first drop falls one spacing after StartFrame, not on it. A refused frame returns
        // before replaceScript is reached.
        if (!dropFrames(StartFrame + spacing, spacing, count, frames, outcome))
            return false;
        addDropLines(text, presetName, frames, drop.attachScript);
    }
    replaceScript(text, dropsAt, request.keepForUndo, outcome, names);
    return outcome.ok();
}

// The lines of an appended drop: a single-drop item's block at its own frames, else the drops
// one spacing after the frame at which the game plays the script's last command.
AppendedLines appendedDrop(const StandardRequest &drop, int count)
{
    // The callback holds drop by reference, so the request must outlive it.
    return [&drop, count](std::optional<double> lastFrame, ScriptText &text, QList<qint64> &frames,
                          DropOutcome &outcome) {
        const CatalogueItem &item = *drop.item;
        const QString presetName = QString::fromLatin1(item.presetName);
        if (item.isSingleDrop()) {
            // The block has fixed frames and needs no lastFrame; a user script is not passed on
            // here.
            addSingleDrop(text, presetName, nullptr);
            frames << SingleDropFrame;
            return true;
        }
        const qint64 spacing = dropSpacing(item, false);
        qint64 first = 0;
        if (!appendedFrame(*lastFrame, spacing, first, outcome) ||
            !dropFrames(first, spacing, count, frames, outcome))
            return false;
        addDropLines(text, presetName, frames, drop.attachScript);
        return true;
    };
}

} // namespace

DropOutcome standard(const DropRequest &request, const StandardRequest &drop, int count,
                     const game::GameNames *names)
{
    DropOutcome outcome;
    outcome.path = scriptPath(request.gameDirectory, &outcome.errorString);
    if (!outcome.ok())
        return outcome;
    QList<qint64> frames;
    bool written = false;
    if (drop.append) {
        // The flag must agree with appendedDrop: it is true for just those items whose frames are
        // worked out from *lastFrame, which is dereferenced there without a test.
        written = appendToScript(request, !drop.item->isSingleDrop(), appendedDrop(drop, count),
                                 outcome, frames, names);
    } else {
        written = replaceWithDrop(request, drop, count, outcome, frames, names);
    }
    if (!written)
        return outcome;
    // The asterisks of a caption mark the item on its page only.
    QString name = QString::fromLatin1(drop.item->caption);
    while (name.endsWith(u'*'))
        name.chop(1);
    // constFirst and constLast need a filled list, so count has to be at least 1 for an item that
    // is not single-drop.
    outcome.written = messages::standardDropWritten(outcome.path, drop.append, name, frames.size(),
                                                    frames.constFirst(), frames.constLast());
    // The name goes in last, so that a "%1" inside it is not taken for a placeholder. Three drops
    // of "X" read "3 X".
    outcome.dropped =
        drop.item->isSingleDrop() ? name : QStringLiteral("%1 %2").arg(frames.size()).arg(name);
    return outcome;
}

} // namespace tarvex::drop::drops
