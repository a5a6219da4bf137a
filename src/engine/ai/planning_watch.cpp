#include "ai/planning_watch.h"

#include "safeguards.h"

namespace korvane {

namespace {

thread_local PlanningWatcher* tWatcher = nullptr;

}  // namespace

PlanningWatcher* CurrentPlanningWatcher() {
  return tWatcher;
}

WatchPlanning::WatchPlanning(PlanningWatcher& watcher) : previous_(tWatcher) {
  tWatcher = &watcher;
}

WatchPlanning::~WatchPlanning() {
  tWatcher = previous_;
}

UnwatchPlanning::UnwatchPlanning() : previous_(tWatcher) {
  tWatcher = nullptr;
}

UnwatchPlanning::~UnwatchPlanning() {
  tWatcher = previous_;
}

}  // namespace korvane
