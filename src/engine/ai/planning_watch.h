// A window on the computer's daily planning for tools that want to read it. The towns'
// working fields hold one side's picture of the campaign only until the other side's
// planning rewrites them, so a reader must look while each side's day is fresh: a watcher
// installed for the current thread is called once for every side the computer plans, right
// after that side's orders are written. The rules never read the watcher, so whether one
// is installed changes no result; it lives per thread so that campaigns played side by
// side on other threads are not watched by accident.
#pragma once

#include "state/campaign.h"

namespace korvane {

// What one side's planning day did beyond what the campaign's records keep.
struct PlannedDay {
  Word side = 0;
  Word personality = 0;
  Word stageBefore = 0;  // the personality's stage when the day began
  Word stage = 0;        // the stage the day chose
  Word pastGame = 0;     // the history slot the day matched, 0 when none
  // For each corps, the messenger that carries the day's order to it (0: no order).
  Table<Word, kCorps> orders{};
};

class PlanningWatcher {
 public:
  virtual ~PlanningWatcher() = default;
  // The campaign as the side's planning left it: its facts and ratings in the towns, the
  // goals in its corps, the orders in the messengers of `day.orders`.
  virtual void Planned(const Campaign& c, const PlannedDay& day) = 0;
};

// The watcher of this thread, if any.
PlanningWatcher* CurrentPlanningWatcher();

// Installs a watcher for this thread for the scope's lifetime.
class WatchPlanning {
 public:
  explicit WatchPlanning(PlanningWatcher& watcher);
  ~WatchPlanning();
  WatchPlanning(const WatchPlanning&) = delete;
  WatchPlanning& operator=(const WatchPlanning&) = delete;

 private:
  PlanningWatcher* previous_;
};

// Watches nothing for the scope's lifetime: planning done on a copy of a campaign (a
// staff's rollout) is no day of the campaign being watched.
class UnwatchPlanning {
 public:
  UnwatchPlanning();
  ~UnwatchPlanning();
  UnwatchPlanning(const UnwatchPlanning&) = delete;
  UnwatchPlanning& operator=(const UnwatchPlanning&) = delete;

 private:
  PlanningWatcher* previous_;
};

}  // namespace korvane
