// simulate --trace: what each computer side decided on each planning day, in words. A
// developer reads it next to the league's figures to see why a side plays as it does: the
// stage of its plan, what it believes about the campaign, which towns it rates and how
// high, and the goal, objective and stance it sends each corps.
#pragma once

#include <ostream>

#include "ai/planning_watch.h"

namespace korvane::tool {

class PlanningTrace : public PlanningWatcher {
 public:
  explicit PlanningTrace(std::ostream& out) : out_(out) {}
  void Planned(const Campaign& c, const PlannedDay& day) override;

 private:
  std::ostream& out_;
};

}  // namespace korvane::tool
