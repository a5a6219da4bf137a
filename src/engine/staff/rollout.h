// Playing one plan out: a further copy of the belief, its own dice, a sample of what the
// staff has not seen, both armies commanded by the Classic rules from the next planning
// on (the staff's side starts with the plan's orders), and a score at the horizon.
#pragma once

#include <cstdint>

#include "staff/plans.h"
#include "state/campaign.h"

namespace korvane::staff {

struct Rollout {
  std::uint32_t seed = 0;  // the copy's generator and the sample of the unseen
  int sample = 0;          // 0 plays the belief as it stands
  int horizonDays = 1;
};

// The value of the position for `side`, higher is better: the victory balance from the
// side's point of view, plus a tenth of a point for every strength point it has more
// than the enemy, five points for each step of average morale it stands above him, and
// minus one point for each of its divisions that went without supplies; and half the
// points of every town one side's corps stand within two hexes of while the other's do
// not, to the side that threatens it.
double PositionValue(const Campaign& c, Word side);

// Plays `plan` out from the belief copy taken at the side's planning and returns the
// value of the position it ends in. Writes no file and draws nothing from the belief.
double PlayOut(const Campaign& belief, Word side, const Plan& plan, const Rollout& how);

}  // namespace korvane::staff
