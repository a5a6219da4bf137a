// The formations' totals, and taking a formation out of play.
//
// Corps and army totals are summed from the divisions whenever strengths change; a
// division or corps that leaves play is cleared in place, since every table slot is
// fixed and 0 in a reference means none.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Corps, army and side totals.
void TroopAndMoraleTotals(Campaign& c);

// Take a formation out of play.
void RemoveCorps(Campaign& c, Word Corps);
void ClearDivision(Campaign& c, Word Division);

// Deactivates divisions that belong to no side, then removes the corps left empty.
void CleanUpFormations(Campaign& c);
void RemoveEmptyCorps(Campaign& c);

}  // namespace korvane
