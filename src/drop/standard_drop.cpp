#include "drops.h"
#include "files/atomic_save.h"
#include "files/file_digest.h"
#include "last_line.h"
#include "messages.h"
#include "script_file.h"
#include "script_lines.h"

#include "files/file_reading.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tarvex::drop::drops {

namespace {

// The first drop of a replaced script falls one drop spacing after this frame.
constexpr qint64 StartFrame = 190;
// The frame at which the single-drop block creates its object.
constexpr qint64 SingleDropFrame = 220;

const QString ScriptField = QStringLiteral("The script name");
const QString PlaneField = QStringLiteral("The cargo plane type");

bool fail(DropOutcome &outcome, const QString &message)
{
    outcome.errorString = message;
    return false;
}

// A frame a script line can name, or the message why not.
bool checkFrame(qint64 frame, DropOutcome &outcome)
{
    if (frame < FirstFrame)
        return fail(outcome, messages::frameBeforeFirst(frame));
    if (frame > LastFrame)
        return fail(outcome, messages::frameOutOfRange(frame));
    return true;
}

// The frames of count drops from the first frame on, one spacing apart, each one a script can
// name.
bool dropFrames(qint64 firstFrame, qint64 spacing, int count, QList<qint64> &frames,
                DropOutcome &outcome)
{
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
    for (const qint64 frame : frames) {
        const QString frameText = QString::number(frame);
        text.add(lines::dropLine(frameText, presetName));
        if (script)
            text.add(lines::dropScriptLine(frameText, *script), ScriptField, *script);
    }
}

void addSingleDrop(ScriptText &text, const QString &presetName, const QString *userScript)
{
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
    text.add(header.first(), PlaneField, model);
    text.add(header.mid(1));
    const qsizetype dropsAt = text.bytes().size();
    if (item.isSingleDrop()) {
        addSingleDrop(text, presetName, drop.attachScript ? &*drop.attachScript : nullptr);
        frames << SingleDropFrame;
    } else {
        const qint64 spacing = dropSpacing(item, drop.disableAnticlip);
        if (!dropFrames(StartFrame + spacing, spacing, count, frames, outcome))
            return false;
        addDropLines(text, presetName, frames, drop.attachScript);
    }
    replaceScript(text, dropsAt, request.keepForUndo, outcome, names);
    return outcome.ok();
}

// Appends under the script's lock, which the caller holds. *changed is set when another program
// wrote to the script between its reading and the commit.
bool appendDrop(const DropRequest &request, const StandardRequest &drop, int count,
                DropOutcome &outcome, QList<qint64> &frames, bool *changed,
                const game::GameNames *names)
{
    const CatalogueItem &item = *drop.item;
    const QString presetName = QString::fromLatin1(item.presetName);
    const QString &path = outcome.path;
    if (!QFileInfo::exists(path))
        return fail(outcome, messages::noScriptToAppend(path));
    // One open file for the last line, the last command's time and the copy of the old bytes.
    QFile old(path);
    if (const QString reason = files::openRegularFile(old, files::MaxScriptBytes);
        !reason.isEmpty())
        return fail(outcome, messages::cannotRead(path, reason));
    const ScriptEnd end = readLastLine(old);
    if (!end.ok())
        return fail(outcome, end.errorString);
    if (end.size == 0)
        return fail(outcome, messages::emptyScript(path));

    ScriptText text;
    if (item.isSingleDrop()) {
        addSingleDrop(text, presetName, nullptr);
        frames << SingleDropFrame;
    } else {
        const LastCommand last = readLastCommand(old, end.size);
        if (!last.ok())
            return fail(outcome, last.errorString);
        if (!last.frame)
            return fail(outcome, messages::noCommandLine(path));
        // The drops continue one spacing after the frame at which the game plays the script's
        // last command, rounded to the nearest frame.
        const qint64 spacing = dropSpacing(item, false);
        const double start = std::nearbyint(*last.frame + double(spacing));
        if (!dropFrames(qint64(std::clamp(start, -1e15, 1e15)), spacing, count, frames, outcome))
            return false;
        addDropLines(text, presetName, frames, drop.attachScript);
    }
    if (!text.ok())
        return fail(outcome, text.errorString());

    // A last line without a line break is ended first, so that the new lines start on their own;
    // a carriage return alone there gets its line feed, where the game ends a line.
    const QByteArray lineBreak = end.endsWithCarriageReturn ? QByteArrayLiteral("\n")
                                 : end.endsWithLineBreak    ? QByteArray()
                                                            : QByteArrayLiteral("\r\n");
    const QByteArray bytes = lineBreak + text.bytes();
    // The report reads the old bytes as they are copied, and so does the note for undo: the
    // script this drop found, under its lock, and the one it leaves.
    game::DropReporter reporter(bytes, lineBreak.size());
    const auto report = [&reporter](QByteArrayView chunk) { reporter.addBytesBefore(chunk); };
    const bool noting = request.keepForUndo >= 0;
    QCryptographicHash oldHash(files::DigestAlgorithm);
    QCryptographicHash newHash(files::DigestAlgorithm);
    const auto copied = [&](QByteArrayView chunk) {
        report(chunk);
        if (noting) {
            oldHash.addData(chunk);
            newHash.addData(chunk);
        }
    };
    if (const QString error = writeScript(path, old, end.size, bytes, copied, changed);
        !error.isEmpty())
        return fail(outcome, error);
    if (noting) {
        newHash.addData(bytes);
        ScriptChange &change = outcome.change;
        change.noted = true;
        change.append = true;
        change.before = {true, end.size, oldHash.result()};
        change.after = {true, end.size + bytes.size(), newHash.result()};
        change.newBytes = bytes;
    }
    if (reporter.needsBytesAgain()) {
        reporter.startAgain();
        if (!files::readChunks(path, end.size, report))
            return true; // written all the same; the report is left empty
    }
    outcome.report = reporter.report(names);
    return true;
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
        // The lock is held from the reading of the last line to the commit. Another program that
        // writes meanwhile makes the drop start over once, from the script as it then is.
        const files::ScriptLock lock(outcome.path);
        if (!lock.ok()) {
            outcome.errorString = lock.errorString();
            return outcome;
        }
        for (int attempt = 1;; ++attempt) {
            bool changed = false;
            frames.clear();
            outcome.errorString.clear();
            written = appendDrop(request, drop, count, outcome, frames, &changed, names);
            if (!changed || attempt == 2)
                break;
        }
    } else {
        written = replaceWithDrop(request, drop, count, outcome, frames, names);
    }
    if (!written)
        return outcome;
    // The asterisks of a caption mark the item on its page only.
    QString name = QString::fromLatin1(drop.item->caption);
    while (name.endsWith(u'*'))
        name.chop(1);
    outcome.written = messages::standardDropWritten(outcome.path, drop.append, name, frames.size(),
                                                    frames.constFirst(), frames.constLast());
    outcome.dropped =
        drop.item->isSingleDrop() ? name : QStringLiteral("%1 %2").arg(frames.size()).arg(name);
    return outcome;
}

} // namespace tarvex::drop::drops
