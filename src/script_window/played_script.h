#pragma once

#include "drop/drop_outcome.h"
#include "game/play_texts.h"
#include "game/script_player.h"
#include "game/script_reader.h"
#include "script_window/timeline.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace tarvex::ui {

// From the game model, as the window shows them.
using game::LineProblem;

// A script read and played, with what the Drop Script window shows of it.
struct PlayedScript
{
    Script script;
    Play play;
    Timeline timeline;
    QList<LineProblem> lineProblems;
};

// linesAfter: as readScript takes it. names, when given: the game the names are checked against.
std::shared_ptr<const PlayedScript> playBytes(const QByteArray &bytes, int linesAfter = 0,
                                              const game::GameNames *names = nullptr);

// A script file as the game would find it: read and played, or why it cannot be.
struct ScriptFile
{
    std::shared_ptr<const PlayedScript> played; // null when the file cannot be read
    QString problem; // "There is no drop script at ... yet: ...", "Cannot read ...: ..."
    // What the file held when it was read, for an edit of the lines shown: it is written only
    // while the file still holds it.
    drop::ScriptState state;
};

ScriptFile readScriptFile(const QString &path, const game::GameNames *names = nullptr);

} // namespace tarvex::ui
