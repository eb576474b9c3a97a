#pragma once

#include "game_names.h"
#include "script_reader.h"

#include <QHash>
#include <QList>

#include <limits>

namespace tarvex::game {

// What a command does when the game plays it.
enum class Effect : signed char
{
    Created,        // an object was created in a slot
    Attached,       // an object was attached to a bone of another
    Released,       // an object was released from what it hung on
    Destroyed,      // an object is removed at the end of the frame
    ScriptAttached, // a script was attached to an object
    Played,         // an animation or a sound was played
    Moved,          // Move_Slot: the object of one slot moved into another
    KeptOnPlane,    // the clearing run's release line: the bought vehicle stays on the plane
    NotFollowed,    // the command runs, but Tarvex does not follow what it does
    Nothing,        // the command does nothing; the reason says why
};

// Why a command does nothing; or, for an object created without its model, what is wrong with it.
enum class Reason : signed char
{
    None,
    UnknownCommand, // no command name matches the line
    SlotOutOfRange, // Step::slot is outside 0 to 39
    SlotEmpty,      // Step::slot names no object
    HostEmpty,      // the host slot Step::slot names no object
    NoName,         // the preset name is empty
    SameSlot,       // Move_Slot from a slot into itself
    NeverRuns,      // the line's time is at or past the game's last time stamp
    NoPreset,       // the game has no preset of that name that the cinematic creates
    NoGeneric,      // Create_Object: the game has no Generic_Cinematic to create
    NoModel,        // Create_Object: created, but the game finds no model of that name
};

inline constexpr double NeverDestroyed = std::numeric_limits<double>::infinity();

// An object that the script, or the game for the bought vehicle, puts into a slot.
struct GameObject
{
    int slot = -1;                     // the slot it was created in; -1 when it is kept in none
    int line = -1;                     // index into Script::lines; -1 for the bought vehicle
    Command createdBy = Command::None; // None for the bought vehicle
    double createdAt = 0;              // seconds
    double destroyedAt = NeverDestroyed;
    int destroyedBy = -1; // index into Script::lines
    int host = -1;        // the object at whose bone it was created
    bool isBoughtVehicle() const { return line < 0; }
    // The object that slot 1 holds: the cargo plane of the scripts Tarvex writes.
    bool isPlane() const { return createdBy == Command::CreateObject && slot == 1; }
};

// An object hanging on a bone of another, from the line that attaches it until the line that
// releases it (or for good).
struct Attachment
{
    int object = -1;
    int host = -1;
    int line = -1;
    double from = 0;
    double to = NeverDestroyed;
    int releasedBy = -1;
};

// One command as the game plays it. A script holds millions of them: the small fields stand
// together.
struct Step
{
    int line = -1; // index into Script::lines
    Effect effect = Effect::Nothing;
    Reason reason = Reason::None;
    bool beforeVehicle = false; // plays at time 0, before the bought vehicle is in slot 3
    bool atController = false;  // a create at host slot 40: at the cinematic controller
    int slot = -1;              // the slot the command acts on, or the slot at fault
    int object = -1;            // the object acted on (created, attached, destroyed ...)
    int host = -1;              // the host object (attached or created at its bone)
    int hostSlot = -1;          // the slot that names the host; a move: the slot the object left
    int forgotten = -1;         // a create or a move: the object the slot named before, which stays
    int emptiedBy = -1;         // SlotEmpty, HostEmpty: the object the slot named last, if any
    // SlotEmpty, HostEmpty: the line that last left the slot empty, if it was not a destroy: the
    // Move_Slot that took its object away, or the create whose object never came to be.
    int leftEmptyBy = -1;

    bool doesNothing() const { return effect == Effect::Nothing; }
};

struct Summary
{
    int objectsCreated = 0;
    int commandsDoingNothing = 0;
    int linesMisread = 0;
    int commands = 0;         // lines that play, known command or not
    int endLine = 0;          // the line that ends the reading, 0 if none
    int unreadLines = 0;      // lines after it
    int vehicleRefusedBy = 0; // the time-0 line that filled slot 3 before the bought vehicle
    int vehicleRefusedDestroyedBy = 0; // the line that destroyed that object, which kept the slot
    int modelsMissing = 0;             // objects created without their model
    QString namesNotChecked;           // why the names were not checked against a game
};

// A script played the way the game plays it.
struct Play
{
    QList<Step> steps;         // in playing order
    QList<GameObject> objects; // in order of creation; the bought vehicle among them
    QList<Attachment> attachments;
    int boughtVehicle = -1; // index into objects; in slot 3 unless a time-0 line filled it first
    Summary summary;
    // The names checked against a game that it lacks, by the name's bytes as written, and the
    // game directory they were checked in.
    QHash<QByteArray, NameFault> presetFaults;
    QHash<QByteArray, NameFault> modelFaults;
    QString namesDirectory;
};

// Plays the lines in time order (times equal as the game's floats keep file order) over the 40
// slots. Linear in the script's size. Given the game's names, a Create_Real_Object of a preset the
// game cannot create creates nothing, and a Create_Object of a model it lacks creates an object
// without its model.
Play playScript(const Script &script, const GameNames *names = nullptr);

} // namespace tarvex::game
