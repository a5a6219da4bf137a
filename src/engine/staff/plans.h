// The plans a staff weighs for its side's day, drawn up on its belief copy.
//
// The first is always the Classic opponent's own plan for the day (its ratings, goals and
// orders, with the belief's own dice). The others are built from the same day's ratings
// and the army's situation: throw every corps at the best attack target; gather on one
// town; hold where each corps stands; fall back on the army's retreat town; march on
// (or, for Prussia, guard) the sudden-death towns; go for the enemy's line of
// communication; rest every worn corps on the Classic plan; send the cavalry ahead on it.
// A plan gives each corps its goal, objective, stance, urgency and rest.
#pragma once

#include <string>
#include <vector>

#include "ai/order_issuing.h"
#include "state/campaign.h"

namespace korvane::staff {

struct Plan {
  std::string name;  // what the plan does, for the trace: "attack Jena"
  std::vector<CorpsOrder> orders;
  friend bool operator==(const Plan&, const Plan&) = default;
};

// Up to `most` plans for `side`, the Classic plan first, no two giving the same orders.
// Reads the belief copy only; draws only from a copy of it.
std::vector<Plan> DrawUpPlans(const Campaign& belief, Word side, int most);

}  // namespace korvane::staff
