// The computer's quartermaster: keeps the trains of the corps it commands fed and its
// hospital where the fighting is.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Sends wagons from the side's depots to its hungry corps and moves the line of
// communication after the army, for a side the computer commands.
void AISupplyPhase(Campaign& c, Word side);

// Moves the side's hospital towards where the wounded are, for a side the computer commands.
void AIHospitalPhase(Campaign& c, Word side);

}  // namespace korvane
