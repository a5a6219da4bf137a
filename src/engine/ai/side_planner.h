// Another commander for a side the computer plays. The daily planning hands such a side's
// day to its planner instead of the Classic rules; the planner still keeps the side's
// history and runs its supply through the same day (PlanTheDay, ai/army_command.h). A
// campaign with no planner installed plays exactly as before.
#pragma once

#include "ai/history.h"
#include "state/campaign.h"

namespace korvane {

class SidePlanner {
 public:
  virtual ~SidePlanner() = default;
  // The side's whole planning day; returns the towns as the side saw them, for its
  // history.
  virtual TownDay PlanDay(Campaign& c, Word side) = 0;
};

}  // namespace korvane
