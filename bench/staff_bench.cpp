// The staff opponent on the 1806 campaign: copying a campaign, one rollout day, and a
// whole planning day of a Staff and of a Grand Staff on one thread (so the time is its
// CPU). The day planned is the busiest one of a campaign of the computer against itself:
// the Prussian planning day with the most divisions in contact, three days or more before
// the campaign's end.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ai/army_command.h"
#include "ai/side_planner.h"
#include "bench_data.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "staff/belief.h"
#include "staff/copy.h"
#include "staff/plans.h"
#include "staff/rollout.h"
#include "staff/staff.h"

namespace korvane {
namespace {

int InContact(const Campaign& c) {
  int n = 0;
  for (const TBrigade& d : c.Game.Brgd) n += d.Active && d.InContact ? 1 : 0;
  return n;
}

// Plays Prussia by the Classic rules and keeps the busiest of its planning days.
class BusiestDay : public SidePlanner {
 public:
  TownDay PlanDay(Campaign& c, Word side) override {
    // A day near the end plays out into the victory check at once; the busiest day is
    // sought among those with three days or more to run.
    const bool daysToRun = PeriodIndex(c.Game.Conclude) - PeriodIndex(c.Game.Current) > 12;
    if (daysToRun && (!busiest || InContact(c) > InContact(*busiest)))
      busiest = staff::CopyCampaign(c, ui);
    return PlanTheDay(c, side);
  }
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> busiest;
};

const Campaign* Busiest1806() {
  static BusiestDay day;
  static bool played = false;
  if (played) return day.busiest.get();
  played = true;
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->DataDirs = {BenchDataFolder()};
  StartChoices choices;
  choices.ScenChoice = kCampaignChoice;
  if (!LoadStartChoice(*c, choices) || !CompleteSetUp(*c, choices)) return nullptr;
  c->Game.Sides[kFrance].Control = false;
  c->Game.Sides[kPrussia].Control = false;
  FinishMainWindowCreate(*c);
  c->AutoSave = false;
  c->Planners[kPrussia] = &day;
  FirstDisplay(*c);
  RunHeadless(*c, ui, HeadlessStop{});
  if (day.busiest) day.busiest->DataDirs = {BenchDataFolder()};
  return day.busiest.get();
}

void BM_StaffCopyCampaign(benchmark::State& state) {
  const Campaign* c = Busiest1806();
  if (!c) return state.SkipWithError("the 1806 campaign was not found; build it first");
  HeadlessFrontend ui;
  for (auto _ : state) benchmark::DoNotOptimize(staff::CopyCampaign(*c, ui));
}
BENCHMARK(BM_StaffCopyCampaign)->Unit(benchmark::kMicrosecond);

void BM_StaffRolloutDay(benchmark::State& state) {
  const Campaign* c = Busiest1806();
  if (!c) return state.SkipWithError("the 1806 campaign was not found; build it first");
  HeadlessFrontend ui;
  const std::unique_ptr<Campaign> belief =
      staff::BuildBelief(*c, kPrussia, staff::EnemyMemory{}, nullptr, ui);
  const std::vector<staff::Plan> plans = staff::DrawUpPlans(*belief, kPrussia, 1);
  if (plans.empty()) return state.SkipWithError("no plan");
  staff::Rollout how;
  how.seed = 1;
  how.horizonDays = 1;
  for (auto _ : state) benchmark::DoNotOptimize(staff::PlayOut(*belief, kPrussia, plans[0], how));
}
BENCHMARK(BM_StaffRolloutDay)->Unit(benchmark::kMillisecond);

void TimeStaffDay(benchmark::State& state, staff::Difficulty d) {
  const Campaign* c = Busiest1806();
  if (!c) return state.SkipWithError("the 1806 campaign was not found; build it first");
  staff::StaffSettings settings = staff::SettingsFor(d);
  settings.threads = 1;
  for (auto _ : state) {
    staff::Staff s(kPrussia, settings);
    benchmark::DoNotOptimize(s.Decide(*c).chosen);
  }
}
BENCHMARK_CAPTURE(TimeStaffDay, BM_StaffDay / 1806 / Staff, staff::Difficulty::Staff)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(TimeStaffDay, BM_StaffDay / 1806 / GrandStaff, staff::Difficulty::GrandStaff)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
