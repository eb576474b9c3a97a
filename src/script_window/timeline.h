#pragma once

#include "game/script_player.h"

#include <QList>
#include <QString>

// The picture of a played script over time: the plane's life, the bought vehicle hanging from
// it, and the objects that the drops create or fail to create, each at its frame.
namespace tarvex::ui {

// The game model's script and play, which the timeline pictures.
using game::NeverDestroyed;
using game::Play;
using game::Script;

enum class Lane : signed char
{
    Plane,   // the plane from its creation to its destruction
    Vehicle, // the bought vehicle hanging, and its release
    Objects, // the other objects created, and the drops that create nothing
};

enum class MarkKind : signed char
{
    Created,   // a command created an object
    Lost,      // a Create_Object or Create_Real_Object that creates nothing
    Destroyed, // the plane is destroyed
    Attached,  // the bought vehicle is hung on a bone
    Released,  // the bought vehicle is released
};

struct TimelineMark
{
    double frame = 0;
    Lane lane = Lane::Objects;
    MarkKind kind = MarkKind::Created;
    int step = -1; // index into Play::steps
};

// A stretch of a lane: the plane alive, the vehicle hanging. A stretch that never ends runs to
// the end of the axis.
struct TimelineBar
{
    Lane lane = Lane::Plane;
    double from = 0; // frames
    double to = NeverDestroyed;
    int object = -1;     // the plane: index into Play::objects
    int attachment = -1; // the vehicle hanging: index into Play::attachments
};

struct Timeline
{
    double axisEnd = 0;  // frames: the axis runs from 0 to past the last frame
    double tickStep = 0; // frames between two labelled ticks of the axis
    QList<TimelineBar> bars;
    QList<TimelineMark> marks; // in playing order, so by frame
};

Timeline makeTimeline(const Script &script, const Play &play);

// The index of the first mark at or after the frame (marks.size() when none).
qsizetype firstMarkFrom(const Timeline &timeline, double frame);

// What a bar stands for, with the lines that begin and end it: "The plane: created by line 1 at
// frame 1, destroyed by line 4 at frame 360".
QString barText(const Script &script, const Play &play, const TimelineBar &bar);

// What a mark stands for: "Line 7, frame 196: creates ..." with what happens in the words of the
// table.
QString markText(const Script &script, const Play &play, const TimelineMark &mark);

} // namespace tarvex::ui
