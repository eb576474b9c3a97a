#pragma once

#include "script_player.h"

#include <QString>

namespace tarvex::game {

// How many of the objects that a stretch of lines asks for (its Create_Object and
// Create_Real_Object commands: the drops of one drop) the game really creates.
struct DropCount
{
    int asked = 0;
    int appear = 0;
    int firstLost = -1; // index into Play::steps: the first drop in playing order that creates nothing
};

// The drops among the lines numbered firstLine to lastLine (1-based, both included).
DropCount countDrops(const Script &script, const Play &play, int firstLine, int lastLine);

// "Only 13 of the 50 drops will appear in the game: the plane is gone after frame 360."; empty
// when every drop appears.
QString dropWarning(const Script &script, const Play &play, const DropCount &count);

} // namespace tarvex::game
