// simulate --trace: what each computer side decided on each planning day, in words. A
// developer reads it next to the league's figures to see why a side plays as it does: the
// stage of its plan, what it believes about the campaign, which towns it rates and how
// high, and the goal, objective and stance it sends each corps.
#pragma once

#include <ostream>

#include "ai/planning_watch.h"
#include "staff/staff.h"

namespace korvane::tool {

class PlanningTrace : public PlanningWatcher {
 public:
  explicit PlanningTrace(std::ostream& out) : out_(out) {}
  void Planned(const Campaign& c, const PlannedDay& day) override;
  // A staff side's day: every plan it weighed with its mean value and spread over the
  // rollouts, then the one it chose.
  void StaffWeighed(const staff::StaffDay& day);

 private:
  std::ostream& out_;
};

}  // namespace korvane::tool
