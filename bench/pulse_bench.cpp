// The 1806 campaign with both sides left to their corps: one movement pulse (every
// division's move with its overrun and sighting checks, messengers, reports, corps
// command and corps movement), and sighting and hex control alone beside their plain
// scans. Needs the campaign compiled by the build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench_data.h"
#include "flow/driver.h"
#include "flow/headless_run.h"
#include "flow/housekeeping.h"
#include "flow/sighting.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "state/queries.h"

namespace korvane {
namespace {

// The 1806 campaign set up as a new game with both sides left to their corps.
bool StartCampaign(Campaign& c) {
  c.DataDirs = {BenchDataFolder()};
  StartChoices choices;
  choices.ScenChoice = kCampaignChoice;
  if (!LoadStartChoice(c, choices) || !CompleteSetUp(c, choices)) return false;
  c.Game.Sides[kFrance].Control = true;
  c.Game.Sides[kPrussia].Control = true;
  FinishMainWindowCreate(c);
  c.AutoSave = false;
  FirstDisplay(c);
  return true;
}

// The 1806 campaign a few periods in, at the start of a movement phase, with both sides
// left to their corps commanders.
struct PulseFixture {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  bool ready = false;

  PulseFixture() {
    c->HistoryDir = std::filesystem::temp_directory_path();
    if (!StartCampaign(*c)) return;
    HeadlessStop stop;
    stop.periods = 4;  // into the second day, with orders on their way
    RunHeadless(*c, ui, stop);
    // The first tick of a phase moves only cavalry; the benchmark times the second, in
    // which every arm marches.
    if (ui.running(Timer::Campaign)) CampaignTickerTimer(*c);
    ready = ui.running(Timer::Campaign) && c->MovePulse == 1;
  }
};

void BM_MovementPulse1806(benchmark::State& state) {
  PulseFixture f;
  if (!f.ready) {
    state.SkipWithError("the 1806 campaign was not found; build it first");
    return;
  }
  // Every iteration replays the same pulse from the same state.
  auto game = std::make_unique<TGame>(f.c->Game);
  auto map = std::make_unique<TMap>(f.c->Map);
  const std::uint32_t seed = f.c->RandSeed;
  const Word pulse = f.c->MovePulse;
  for (auto _ : state) {
    state.PauseTiming();
    f.c->Game = *game;
    f.c->Map = *map;
    f.c->RandSeed = seed;
    f.c->MovePulse = pulse;
    f.ui.StartTimer(Timer::Campaign);
    state.ResumeTiming();
    CampaignTickerTimer(*f.c);
  }
}
BENCHMARK(BM_MovementPulse1806)->Unit(benchmark::kMillisecond);

// Sighting over the campaign's divisions in the middle of a movement phase. After the
// first call nothing new comes into view, so every call does the same work. Sighting
// would notice that the scene has not changed since its last call and skip the looking,
// so it is made to forget it: this times the looking.
void TimeSighting(benchmark::State& state, void (*sighting)(Campaign&)) {
  PulseFixture f;
  if (!f.ready) {
    state.SkipWithError("the 1806 campaign was not found; build it first");
    return;
  }
  for (auto _ : state) {
    ForgetSighting(*f.c);
    sighting(*f.c);
  }
}
BENCHMARK_CAPTURE(TimeSighting, BM_Sighting / 1806 / reference, SightingByPairScan)
    ->Unit(benchmark::kMicrosecond)
    ->Name("BM_Sighting/1806/reference");
BENCHMARK_CAPTURE(TimeSighting, BM_Sighting / 1806 / neighbourhood, Sighting)
    ->Unit(benchmark::kMicrosecond)
    ->Name("BM_Sighting/1806/neighbourhood");

// Hex control over the whole play area, as the end of a turn settles it.
void TimeHexControl(benchmark::State& state, void (*control)(Campaign&, Word, Word, Word, Word)) {
  PulseFixture f;
  if (!f.ready) {
    state.SkipWithError("the 1806 campaign was not found; build it first");
    return;
  }
  const PlayRect area = PlayArea(*f.c);
  for (auto _ : state)
    control(*f.c, static_cast<Word>(area.x1), static_cast<Word>(area.y1),
            static_cast<Word>(area.x2), static_cast<Word>(area.y2));
}
BENCHMARK_CAPTURE(TimeHexControl, reference, MarkHexControlByScan)
    ->Unit(benchmark::kMicrosecond)
    ->Name("BM_HexControl/1806/reference");
BENCHMARK_CAPTURE(TimeHexControl, neighbourhood, MarkHexControl)
    ->Unit(benchmark::kMicrosecond)
    ->Name("BM_HexControl/1806/neighbourhood");

}  // namespace
}  // namespace korvane
