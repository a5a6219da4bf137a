// Division movement: each pulse a division's own commander marches, engages or halts.
//
// The choice weighs the orders the division holds, its state and the enemy around it;
// the day step and the single night step then carry it out with fatigue, straggling,
// rest and the pulse delay that sets how fast the division marches.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Values of a division's Action history.
inline constexpr Word kActionNone = 0;
inline constexpr Word kActionMarch = 1;
inline constexpr Word kActionEngage = 2;
inline constexpr Word kActionHalt = 3;

// Decides division d's action for this pulse and returns it (kActionNone: wait). May set
// the division's CurStance, objective and Route.
Word ChooseDivisionAction(Campaign& c, Word d);

// One day pulse of division d.
void MoveTheDivision(Campaign& c, Word d);

// The one pass over all divisions that resolves a night.
void NightMovement(Campaign& c);

// A man lost as a straggler may strain his corps: unless it is already one short of its
// break point, two dice against the corps' administration and the division's quality.
void MaybeAddCommandStress(Campaign& c, TCorps& crp, Byte quality);

}  // namespace korvane
