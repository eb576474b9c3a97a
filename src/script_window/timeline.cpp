/*
 * Turns a played script into a picture along a frame axis, and puts its parts into words.
 * makeTimeline() collects bars from the objects and attachments and marks from the steps, noting
 * the furthest finite frame as it goes, and sizes the axis and its ticks from that. Bars and marks
 * keep only indices into the play, so barText() and markText() must be given the same script and
 * play that the timeline was made from.
 */
#include "script_window/timeline.h"

#include "game/play_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvex::ui {

using game::Attachment;
using game::Command;
using game::Effect;
using game::FramesPerSecond;
using game::frameText;
using game::GameObject;
using game::Line;
using game::RowTexts;
using game::SlotCount;
using game::Step;

namespace {

// Frames between two labelled ticks: 1, 2 or 5 times a power of ten, so that the span holds
// at most about ten of them.
double tickStepFor(double span)
{
    // At least 1, so that ticks are never closer than one frame.
    const double rough = std::max(span / 10.0, 1.0);
    // For a span of 360, rough is 36 and power is 10; 10 and 20 are too small, so the step is 50.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    // Reached when rough is above five times the power: a span of 750 gives 75, more than 50, so
    // the step is 100.
    return 10.0 * power;
}

bool createsObjects(Command command)
{
    return command == Command::CreateObject || command == Command::CreateRealObject;
}

} // namespace

Timeline makeTimeline(const Script &script, const Play &play)
{
    Timeline timeline;
    double lastFrame = 0;
    // An end that is not finite, as of a plane never destroyed, must not stretch the axis.
    const auto reach = [&lastFrame](double frame) {
        if (std::isfinite(frame))
            lastFrame = std::max(lastFrame, frame);
    };

    for (int i = 0; i < int(play.objects.size()); ++i) {
        const GameObject &object = play.objects.at(i);
        if (object.isPlane()) {
            // The play gives these times in seconds, the timeline holds frames. The last two
            // values are the object and attachment indices; the one not used is -1, by which
            // barText() tells the bars apart.
            timeline.bars.append({Lane::Plane, object.createdAt * FramesPerSecond,
                                  object.destroyedAt * FramesPerSecond, i, -1});
            reach(object.destroyedAt * FramesPerSecond);
        }
    }
    for (int i = 0; i < int(play.attachments.size()); ++i) {
        const Attachment &attachment = play.attachments.at(i);
        // The second test keeps a negative object from matching a negative boughtVehicle.
        if (attachment.object == play.boughtVehicle && attachment.object >= 0) {
            timeline.bars.append({Lane::Vehicle, attachment.from * FramesPerSecond,
                                  attachment.to * FramesPerSecond, -1, i});
            reach(attachment.to * FramesPerSecond);
        }
    }

    for (int i = 0; i < int(play.steps.size()); ++i) {
        const Step &step = play.steps.at(i);
        const Line &line = script.lines.at(step.line);
        const double frame = line.frame();
        // Done before the switch, so that a step without a mark still lengthens the axis.
        reach(frame);
        const bool onPlane = step.object >= 0 && play.objects.at(step.object).isPlane();
        const bool onVehicle = step.object >= 0 && step.object == play.boughtVehicle;
        // Starts as an object created in the Objects lane; the cases below change what differs,
        // and a continue in them drops the mark.
        TimelineMark mark{frame, Lane::Objects, MarkKind::Created, i};
        switch (step.effect) {
        case Effect::Created:
            mark.lane = onPlane ? Lane::Plane : Lane::Objects;
            break;
        case Effect::Destroyed:
            if (!onPlane)
                continue;
            mark.lane = Lane::Plane;
            mark.kind = MarkKind::Destroyed;
            break;
        case Effect::Attached:
        case Effect::Released:
            if (!onVehicle)
                continue;
            mark.lane = Lane::Vehicle;
            mark.kind = step.effect == Effect::Attached ? MarkKind::Attached : MarkKind::Released;
            break;
        case Effect::Nothing:
            // Other commands that do nothing get no mark. Here the lane stays Objects, even if the
            // object meant was a plane.
            if (!createsObjects(line.command))
                continue;
            mark.kind = MarkKind::Lost;
            break;
        default:
            continue;
        }
        timeline.marks.append(mark);
    }

    // Past the last frame by a twentieth, at least a second, and up to a whole tick; no further
    // than the largest number, which a time near it would otherwise pass.
    constexpr double Largest = std::numeric_limits<double>::max();
    // Far out, lastFrame * 1.05 can overflow to infinity, which the minimum brings back to a
    // finite number.
    const double end = std::min(std::max(lastFrame * 1.05, lastFrame + FramesPerSecond), Largest);
    timeline.tickStep = tickStepFor(end);
    // An end of 1050 has a step of 200, so the axis runs to 6 steps, 1200. At the largest double,
    // about 1.8e308, the step is 2e307 and nine of them overflow, hence the second minimum.
    timeline.axisEnd = std::min(std::ceil(end / timeline.tickStep) * timeline.tickStep, Largest);
    return timeline;
}

qsizetype firstMarkFrom(const Timeline &timeline, double frame)
{
    // The binary search needs the marks ordered by frame, which rests on the steps being in
    // playing order. Of several marks on the same frame the first is found.
    const auto found =
        std::partition_point(timeline.marks.cbegin(), timeline.marks.cend(),
                             [frame](const TimelineMark &mark) { return mark.frame < frame; });
    return found - timeline.marks.cbegin();
}

QString barText(const Script &script, const Play &play, const TimelineBar &bar)
{
    // The play refers to lines by index; the text names them by the number the line carries.
    const auto lineNumber = [&script](int line) { return script.lines.at(line).number; };
    if (bar.object >= 0) {
        const GameObject &plane = play.objects.at(bar.object);
        QString text = QStringLiteral("The plane: created by line %1 at frame %2")
                           .arg(lineNumber(plane.line))
                           .arg(frameText(plane.createdAt));
        if (plane.destroyedBy >= 0)
            return text + QStringLiteral(", destroyed by line %1 at frame %2")
                              .arg(lineNumber(plane.destroyedBy))
                              .arg(frameText(plane.destroyedAt));
        return text + QStringLiteral(", never destroyed");
    }
    // A bar without an object must have a valid attachment index.
    const Attachment &hanging = play.attachments.at(bar.attachment);
    // One call fills every place: a name of the script may hold "%2".
    QString text = QStringLiteral("The bought vehicle hangs on %1 from line %2 at frame %3")
                       .arg(objectLabel(script, play, hanging.host),
                            QString::number(lineNumber(hanging.line)), frameText(hanging.from));
    if (hanging.releasedBy >= 0) {
        // A line that hangs it on another object ends this stretch too.
        const Line &line = script.lines.at(hanging.releasedBy);
        // Argument 1 of the ending line is read as a slot: from 0 to SlotCount - 1 it names
        // another host, and any other value means a plain release.
        const long long host = script.argumentValue(line, 1);
        if (host >= 0 && host < SlotCount)
            return text + QStringLiteral(" until line %1 hangs it elsewhere at frame %2")
                              .arg(lineNumber(hanging.releasedBy))
                              .arg(frameText(hanging.to));
        return text + QStringLiteral(" until line %1 releases it at frame %2")
                          .arg(lineNumber(hanging.releasedBy))
                          .arg(frameText(hanging.to));
    }
    // A finite end with no line that released it is put down to the destruction of the host.
    if (std::isfinite(hanging.to))
        return text + QStringLiteral(" until %1 is destroyed at frame %2")
                          .arg(objectLabel(script, play, hanging.host), frameText(hanging.to));
    return text + QStringLiteral(", never released");
}

QString markText(const Script &script, const Play &play, const TimelineMark &mark)
{
    const Step &step = play.steps.at(mark.step);
    // Uses the same texts as the table, so that a tooltip and its row agree.
    const RowTexts row = rowTexts(script, play, step);
    return QStringLiteral("Line %1, frame %2: %3").arg(row.line, row.frame, row.whatHappens());
}

} // namespace tarvex::ui
