#include "staff/staff.h"

#include <atomic>
#include <cmath>
#include <thread>

#include "ai/army_command.h"
#include "files/game_files.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "staff/orders.h"
#include "staff/rollout.h"
#include "safeguards.h"

namespace korvane::staff {

const char* DifficultyName(Difficulty d) {
  switch (d) {
    case Difficulty::Classic:
      return "Classic";
    case Difficulty::Staff:
      return "Staff";
    case Difficulty::GrandStaff:
      return "Grand Staff";
  }
  return "Classic";
}

const char* DifficultyKey(Difficulty d) {
  switch (d) {
    case Difficulty::Classic:
      return "classic";
    case Difficulty::Staff:
      return "staff";
    case Difficulty::GrandStaff:
      return "grand-staff";
  }
  return "classic";
}

std::optional<Difficulty> DifficultyFromKey(const std::string& key) {
  if (key == "classic" || key == "computer") return Difficulty::Classic;
  if (key == "staff") return Difficulty::Staff;
  if (key == "grand-staff") return Difficulty::GrandStaff;
  return std::nullopt;
}

StaffSettings SettingsFor(Difficulty d) {
  StaffSettings s;
  if (d == Difficulty::GrandStaff) {
    s.plans = 10;
    s.samples = 12;
    s.horizonDays = 3;
  }
  return s;
}

std::string DeliberationCaption(Word side, int percent) {
  return std::string(side == kFrance ? "The French" : "The Prussian") + " staff deliberates... " +
         std::to_string(percent) + " %";
}

std::size_t ChoosePlan(const std::vector<WeighedPlan>& plans) {
  // Every plan was played on the same samples, so each is judged by how much it beats the
  // Classic plan sample by sample. A plan must beat it by more than the noise of that
  // difference (one standard error): with a few rollouts of a battle-filled campaign the
  // means alone would pick a plan at random as often as a better one.
  std::size_t chosen = 0;
  double best = 0;
  if (plans.empty()) return 0;
  const std::vector<double>& classic = plans[0].values;
  const double n = static_cast<double>(classic.size());
  for (std::size_t i = 1; i < plans.size(); ++i) {
    const std::vector<double>& v = plans[i].values;
    double sum = 0;
    for (std::size_t k = 0; k < v.size(); ++k) sum += v[k] - classic[k];
    const double mean = sum / n;
    double var = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
      const double d = v[k] - classic[k] - mean;
      var += d * d;
    }
    const double standardError = n > 1 ? std::sqrt(var / (n - 1) / n) : 0.0;
    if (mean > standardError && mean > best) {
      best = mean;
      chosen = i;
    }
  }
  return chosen;
}

Staff::Staff(Word side, StaffSettings settings) : side_(side), settings_(settings) {}

// The order of battle as the scenario starts it: the staff's guess for an enemy division
// it has never seen. Read once, from the scenario the game was started from.
const TGame* Staff::ScenarioStart(const Campaign& c) {
  if (startLoaded_) return start_.get();
  startLoaded_ = true;
  HeadlessFrontend ui;
  Campaign scratch(ui);
  scratch.DataDirs = c.DataDirs;
  const std::string base = c.ScenarioFile.empty() ? c.Game.ScenarioName.str() : c.ScenarioFile;
  if (!LoadScenario(scratch, base)) return nullptr;
  start_ = std::make_unique<TGame>(scratch.Game);
  return start_.get();
}

StaffDay Staff::Decide(const Campaign& c) {
  Remember(memory_, c, side_);
  HeadlessFrontend quiet;
  const std::unique_ptr<Campaign> belief = BuildBelief(c, side_, memory_, ScenarioStart(c), quiet);
  StaffDay day;
  day.side = side_;
  day.date = c.Game.Current;
  for (Plan& p : DrawUpPlans(*belief, side_, settings_.plans)) {
    WeighedPlan w;
    w.plan = std::move(p);
    day.plans.push_back(std::move(w));
  }

  const std::size_t samples = static_cast<std::size_t>(std::max(1, settings_.samples));
  const std::size_t jobs = day.plans.size() * samples;
  for (WeighedPlan& w : day.plans) w.values.assign(samples, 0.0);
  const std::uint32_t seed = BeliefSeed(*belief);

  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  auto play = [&](std::size_t j) {
    const std::size_t plan = j / samples, sample = j % samples;
    Rollout how;
    // The same samples for every plan, so that plans are compared on the same dice.
    how.seed = seed ^ static_cast<std::uint32_t>(0x85ebca6bu * (sample + 1));
    how.sample = static_cast<int>(sample);
    how.horizonDays = settings_.horizonDays;
    day.plans[plan].values[sample] = PlayOut(*belief, side_, day.plans[plan].plan, how);
    ++done;
  };
  auto work = [&]() {
    for (std::size_t j = next++; j < jobs; j = next++) play(j);
  };

  unsigned threads =
      settings_.threads != 0 ? settings_.threads : std::thread::hardware_concurrency();
  threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs)));
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  // The calling thread works too, and between its rollouts says how far the staff has
  // come and lets the window answer.
  for (std::size_t j = next++; j < jobs; j = next++) {
    play(j);
    c.UI.SetMessageCaption(DeliberationCaption(side_, static_cast<int>(done * 100 / jobs)));
    c.UI.ProcessPendingEvents();
  }
  for (std::thread& t : helpers) t.join();
  c.UI.SetMessageCaption(DeliberationCaption(side_, 100));
  c.UI.SetMessageCaption("");

  for (WeighedPlan& w : day.plans) {
    double sum = 0;
    for (double v : w.values) sum += v;
    w.mean = sum / static_cast<double>(samples);
    double var = 0;
    for (double v : w.values) var += (v - w.mean) * (v - w.mean);
    w.spread = std::sqrt(var / static_cast<double>(samples));
  }
  day.chosen = ChoosePlan(day.plans);
  return day;
}

TownDay Staff::PlanDay(Campaign& c, Word side) {
  const StaffDay day = Decide(c);
  if (onDay) onDay(day);
  const std::vector<CorpsOrder> orders =
      day.plans.empty() ? std::vector<CorpsOrder>{} : day.plans[day.chosen].plan.orders;
  return PlanTheDay(c, side, [&orders](Campaign& cc, Word, Table<Word, kCorps>& written) {
    SendStaffOrders(cc, orders, written);
  });
}

}  // namespace korvane::staff
