// The staff opponent: a commander that plays its plans out on the map table before it
// sends them.
//
// When a side it commands plans its day, the staff builds its belief copy of the campaign
// (staff/belief.h), draws up candidate plans on it (staff/plans.h), plays each out several
// times in further copies with different dice and different samples of what it has not
// seen (staff/rollout.h), and sends the plan with the best mean value by messenger, as the
// Classic opponent sends its own. The side's history, supply and hospitals stay the
// Classic rules'.
//
// The rollouts run on standard threads. Each has its own generator, seeded from the
// belief and the sample's number, never from the game's; results are gathered by their
// number, not by the order they finish in, and nothing reads the clock, so the same game
// gives the same orders on any number of threads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/side_planner.h"
#include "staff/belief.h"
#include "staff/plans.h"

namespace korvane::staff {

// Who commands a computer side.
enum class Difficulty {
  Classic,     // the rules as they are: no look ahead
  Staff,       // six plans, eight rollouts each, two days ahead
  GrandStaff,  // ten plans, twelve rollouts each, three days ahead
};

// "Classic", "Staff", "Grand Staff".
const char* DifficultyName(Difficulty d);
// The tool's and the settings' spelling: "classic" (or "computer"), "staff", "grand-staff".
const char* DifficultyKey(Difficulty d);
std::optional<Difficulty> DifficultyFromKey(const std::string& key);

struct StaffSettings {
  int plans = 6;
  int samples = 8;
  int horizonDays = 2;
  // Threads the rollouts run on, the calling thread included; 0: the machine's cores.
  unsigned threads = 0;
};

StaffSettings SettingsFor(Difficulty d);

struct WeighedPlan {
  Plan plan;
  double mean = 0;
  double spread = 0;  // standard deviation over the rollouts
  std::vector<double> values;
};

// One planning day of a staff: what it weighed and what it chose.
struct StaffDay {
  Word side = 0;
  TDate date;
  std::vector<WeighedPlan> plans;
  std::size_t chosen = 0;
};

// The plan a staff sends: the one that beats the Classic plan (the first) by the most,
// sample by sample, where it beats it by more than the noise; else the Classic plan.
std::size_t ChoosePlan(const std::vector<WeighedPlan>& plans);

class Staff : public SidePlanner {
 public:
  Staff(Word side, StaffSettings settings);

  TownDay PlanDay(Campaign& c, Word side) override;

  // What the staff would order today, from what `c` lets its side know; nothing in `c`
  // changes. The memory of what its side has seen takes in today's sightings.
  StaffDay Decide(const Campaign& c);

  // Called with every planning day, for a trace.
  std::function<void(const StaffDay&)> onDay;

  const StaffSettings& settings() const { return settings_; }

 private:
  const TGame* ScenarioStart(const Campaign& c);

  Word side_;
  StaffSettings settings_;
  EnemyMemory memory_;
  bool startLoaded_ = false;
  std::unique_ptr<TGame> start_;
};

// The caption the top bar shows while a staff deliberates: "The Prussian staff
// deliberates..." followed by how far it has come.
std::string DeliberationCaption(Word side, int percent);

}  // namespace korvane::staff
