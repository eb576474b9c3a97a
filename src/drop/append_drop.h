#pragma once

#include "drops.h"
#include "script_file.h"

#include <QList>

#include <functional>
#include <optional>

// The append behind every drop that adds its lines to the script rather than replacing it.
namespace tarvex::drop::drops {

// A replaced script's drops count their frames from this one: the first drop of a standard drop
// falls one drop spacing after it, a custom drop's object six frames after it. Appended, the same
// lines count from the frame of the script's last command instead.
inline constexpr qint64 StartFrame = 190;

// The lines an appended drop adds, given the frame at which the game plays the script's last
// command (nothing when the drop does not ask for it): they are added to text and their frames
// to frames; false, with outcome.errorString set, when they cannot be written.
using AppendedLines = std::function<bool(std::optional<double> lastCommandFrame, ScriptText &text,
                                         QList<qint64> &frames, DropOutcome &outcome)>;

// Appends the lines to the script at outcome.path under the script's lock, reading the last
// command's frame first when needsLastCommand. Another program that writes meanwhile makes the
// append start over once, from the script as it then is. On success outcome.report tells what
// the game does with the new lines (its names checked against names, when given), and
// outcome.change notes the append when the request asks; else outcome.errorString says why and the
// script is left as it was.
bool appendToScript(const DropRequest &request, bool needsLastCommand, const AppendedLines &lines,
                    DropOutcome &outcome, QList<qint64> &frames, const game::GameNames *names);

// The frame at distance from the last command's frame, rounded to the nearest frame; false with
// the message when it is not one a script can name.
bool appendedFrame(double lastCommandFrame, qint64 distance, qint64 &frame, DropOutcome &outcome);

// A frame a script line can name, or the message why not.
bool checkFrame(qint64 frame, DropOutcome &outcome);

} // namespace tarvex::drop::drops
