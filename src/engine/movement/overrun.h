// What a division takes or drives off on the march.
//
// A division that ends a step where the enemy has no division captures the wagons there
// and sends the headquarters running; a hex where one side has nothing that fights facing
// enemy infantry or cavalry is overrun.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Captures and scatters whatever of the enemy shares division d's hex, unless an enemy
// division stands there too (that is a battle).
void OverrunCheck(Campaign& c, Word d);

// Overruns every hex where a side has no infantry or cavalry strength facing enemy
// infantry or cavalry; once per pulse, after all divisions have moved.
void OverrunUnitsCheck(Campaign& c);

}  // namespace korvane
