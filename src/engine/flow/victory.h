// Victory: the campaign's one balance of points, the end of the game and the score sheet.
//
// The balance is positive in France's favour and negative in Prussia's. It is rebuilt
// from the present state every time, except for the days on which France first took
// Berlin and first crossed the Elbe, which are remembered once seen.
#pragma once

#include "frontend.h"

namespace korvane {

struct Campaign;

// Recomputes Game.VPS.Current; may record the days Berlin fell and the Elbe was crossed.
void VictoryCount(Campaign& c);

// Decides whether the campaign is over and stores the answer in Game.GameOver. At the end
// both sides see the whole map and the computer opponent's history is closed and saved.
bool VictoryCheck(Campaign& c);

// The score sheet for the present state; clamps the stored balance to -250..250 as the
// gauge shows it. Does not recount.
VictoryScreen ComposeVictoryScreen(Campaign& c);

// Recounts, shows the score sheet and, once the game is over, lifts the fog for both sides.
void ShowVictory(Campaign& c);

}  // namespace korvane
