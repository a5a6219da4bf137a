// The hex stacks: which units each hex of the map shows, top first.
//
// They are derived state, rebuilt from the tables for the player on this machine (who may
// see his own forces only by report and the enemy only where sighted), and read by the map
// view and the hex picker.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Rebuilds every hex stack of the play area as the player on this machine may see it.
void SetStackNmbr(Campaign& c);

// Moves the first entry of the hex's stack to the end.
void ShuffleStack(Campaign& c, Word X, Word Y);

// Rotates the hex's stack until the given entry is first, giving up after 51 turns.
void PutUnitOnTopOfStack(Campaign& c, Word X, Word Y, Word Index, Word Kind);

// After a change the player should see: the stacks are rebuilt, the map repainted, and
// pending window events (clicks, network messages) are let run.
void RefreshMap(Campaign& c);

}  // namespace korvane
