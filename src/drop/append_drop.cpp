#include "append_drop.h"

#include "files/file_digest.h"
#include "files/file_reading.h"
#include "files/script_lock.h"
#include "last_line.h"
#include "messages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tarvex::drop::drops {

namespace {

bool fail(DropOutcome &outcome, const QString &message)
{
    outcome.errorString = message;
    return false;
}

// One attempt, under the script's lock, which the caller holds. *changed is set when another
// program wrote to the script between its reading and the commit.
bool appendOnce(const DropRequest &request, bool needsLastCommand, const AppendedLines &lines,
                DropOutcome &outcome, QList<qint64> &frames, bool *changed,
                const game::GameNames *names)
{
    const QString &path = outcome.path;
    // One open file for the last line, the last command's time and the copy of the old bytes.
    QFile old(path);
    if (const QString reason = files::openRegularFile(old, files::MaxScriptBytes);
        !reason.isEmpty()) {
        if (!QFileInfo::exists(path))
            return fail(outcome, messages::noScriptToAppend(path));
        return fail(outcome, messages::cannotRead(path, reason));
    }
    const ScriptEnd end = readLastLine(old);
    if (!end.ok())
        return fail(outcome, end.errorString);
    if (end.size == 0)
        return fail(outcome, messages::emptyScript(path));

    std::optional<double> lastFrame;
    if (needsLastCommand) {
        const LastCommand last = readLastCommand(old, end.size, end.tail);
        if (!last.ok())
            return fail(outcome, last.errorString);
        if (!last.frame)
            return fail(outcome, messages::noCommandLine(path));
        lastFrame = last.frame;
    }
    ScriptText text;
    if (!lines(lastFrame, text, frames, outcome))
        return false;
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
    if (const QString error =
            writeScript(path, old, end.size, bytes, copied, changed, {}, end.tail);
        !error.isEmpty())
        return fail(outcome, error);
    if (noting) {
        newHash.addData(bytes);
        ScriptChange &change = outcome.change;
        change.noted = true;
        change.append = true;
        change.before = {true, end.size, oldHash.result(), {}};
        change.after = {true, end.size + bytes.size(), newHash.result(), {}};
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

bool checkFrame(qint64 frame, DropOutcome &outcome)
{
    if (frame < FirstFrame)
        return fail(outcome, messages::frameBeforeFirst(frame));
    if (frame > LastFrame)
        return fail(outcome, messages::frameOutOfRange(frame));
    return true;
}

bool appendedFrame(double lastCommandFrame, qint64 distance, qint64 &frame, DropOutcome &outcome)
{
    // Rounded to the nearest frame, halves to the even one.
    const double at = std::nearbyint(lastCommandFrame + double(distance));
    frame = qint64(std::clamp(at, -1e15, 1e15));
    return checkFrame(frame, outcome);
}

bool appendToScript(const DropRequest &request, bool needsLastCommand, const AppendedLines &lines,
                    DropOutcome &outcome, QList<qint64> &frames, const game::GameNames *names)
{
    // The lock is held from the reading of the last line to the commit.
    const files::ScriptLock lock(outcome.path);
    if (!lock.ok())
        return fail(outcome, lock.errorString());
    for (int attempt = 1;; ++attempt) {
        bool changed = false;
        frames.clear();
        outcome.errorString.clear();
        const bool written =
            appendOnce(request, needsLastCommand, lines, outcome, frames, &changed, names);
        if (!changed || attempt == 2)
            return written;
    }
}

} // namespace tarvex::drop::drops
