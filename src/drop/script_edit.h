#pragma once

#include "drop_outcome.h"

#include "game/script_player.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvex::drop {

// Edits of a script where it stands: lines deleted, retimed or renamed in place, by their
// physical line numbers as `tarvex check` numbers them (1-based, counted in line feeds). An edit
// is checked whole before anything is written, under the script's lock, and written through the
// drops' own safe writer: every byte of the lines it does not edit stays as it was (comments,
// blank lines, spacing, line ends of any kind, a missing last line end), and an edited line keeps
// everything but the field it changes.
enum class EditKind
{
    Delete,   // deletes the lines
    SetFrame, // sets the lines' time to frame
    Shift,    // moves the lines' time by frame frames (later when positive)
    Rename,   // replaces the name argument of one line (the preset, model or script) with name
};

struct EditRequest
{
    QString path; // the script
    // The script as it was read when shown (stateOfBytes of its bytes); an edit of a script that
    // holds anything else writes nothing. With an empty hash, the script as it stands when the
    // edit takes the lock (the command line, which shows nothing first).
    ScriptState shown;
    EditKind kind = EditKind::Delete;
    QList<int> lines; // the lines to edit, in any order; a line given twice counts once
    qint64 frame = 0; // SetFrame: the new frame; Shift: the frames to add
    QString name;     // Rename: the new name
    // With 0 or more: the most bytes of the old script that undo may keep; the outcome's change
    // then notes the script before and after (as DropRequest::keepForUndo).
    qint64 keepForUndo = -1;
    // Whether the outcome plays the new script and gives its summary.
    bool summarize = false;
};

// What an edit did. As a DropOutcome: the message when it wrote nothing (errorString), else what
// it changed in one line (written, for a status bar), the script (path) and, when asked for, what
// undo needs (change). report stays empty: an edit drops nothing.
struct EditOutcome : DropOutcome
{
    // The script changed since it was shown: nothing was written, and a window shows it again.
    bool changedSinceShown = false;
    // The step as the Edit menu names it after "Undo " and "Redo ": "Delete of 3 lines",
    // "Retime of 4 lines to frame 240", "Shift of 4 lines by 30 frames", "Rename in line 12".
    QString stepName;
    // The edited lines as the new script numbers them (empty after a delete), for a window that
    // keeps them selected.
    QList<int> lines;
    // With EditRequest::summarize: what the game does with the new script.
    std::optional<game::Summary> summary;
};

// Checks the edit and writes it, or says why not. The frame of a line is where the game plays
// it, rounded to a whole frame; a new time is written as the drops write one, "-N", in the place
// of the line's time and nothing else; a shift or a new frame must land within 1 to 32767.
EditOutcome runEdit(const EditRequest &request);

// The step name of an edit request, as EditOutcome::stepName.
QString editStepName(const EditRequest &request);

// The name a rename of the line changes: the preset, model or script it creates or attaches, as
// written; nothing when the line names none.
std::optional<QString> renamableName(const game::Script &script, const game::Line &line);

} // namespace tarvex::drop
