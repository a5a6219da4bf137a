// One movement pulse of the 1806 campaign: every division's move with its overrun and
// sighting checks, messengers, reports, corps command and corps movement. Needs the
// campaign compiled by the build (build/data, or the folder named by KORVANE_BENCH_DATA).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "flow/driver.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"

namespace korvane {
namespace {

std::filesystem::path DataFolder() {
  if (const char* named = std::getenv("KORVANE_BENCH_DATA")) return named;
  return "build/data";
}

// The 1806 campaign a few periods in, at the start of a movement phase, with both sides
// left to their corps commanders.
struct PulseFixture {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  bool ready = false;

  PulseFixture() {
    c->DataDirs = {DataFolder()};
    c->HistoryDir = std::filesystem::temp_directory_path();
    StartChoices choices;
    choices.ScenChoice = kCampaignChoice;
    if (!LoadStartChoice(*c, choices) || !CompleteSetUp(*c, choices)) return;
    c->Game.Sides[kFrance].Control = true;
    c->Game.Sides[kPrussia].Control = true;
    FinishMainWindowCreate(*c);
    c->AutoSave = false;
    FirstDisplay(*c);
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

}  // namespace
}  // namespace korvane
