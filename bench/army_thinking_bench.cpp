// The computer opponent on the 1806 campaign: one day of its planning for both sides, and
// a whole campaign it plays against itself. Needs the campaign compiled by the build
// (see bench_data.h). History files go to a folder
// of their own under the system's temporary folder and are cleared before every run, so
// each run plays the same game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "ai/army_command.h"
#include "bench_data.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

fs::path HistoryFolder() {
  const fs::path dir = fs::temp_directory_path() / "korvane-army-bench";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir;
}

// The 1806 campaign set up for play with the computer commanding both sides.
struct ComputerCampaign {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  bool ready = false;

  ComputerCampaign() {
    c->DataDirs = {BenchDataFolder()};
    c->HistoryDir = HistoryFolder();
    StartChoices choices;
    choices.ScenChoice = kCampaignChoice;
    if (!LoadStartChoice(*c, choices) || !CompleteSetUp(*c, choices)) return;
    c->Game.Sides[kFrance].Control = false;
    c->Game.Sides[kPrussia].Control = false;
    FinishMainWindowCreate(*c);
    c->AutoSave = false;
    ready = c->AI[kFrance] != nullptr && c->AI[kPrussia] != nullptr;
  }
};

void BM_ArmyThinkingDay1806(benchmark::State& state) {
  ComputerCampaign f;
  if (!f.ready) {
    state.SkipWithError("the 1806 campaign was not found; build it first");
    return;
  }
  // Every iteration plans the same first day from the same state.
  auto game = std::make_unique<TGame>(f.c->Game);
  // Each side plans from its own history.
  auto france = std::make_unique<TAI>(*f.c->AI[kFrance]);
  auto prussia = std::make_unique<TAI>(*f.c->AI[kPrussia]);
  const std::uint32_t seed = f.c->RandSeed;
  for (auto _ : state) {
    state.PauseTiming();
    f.c->Game = *game;
    *f.c->AI[kFrance] = *france;
    *f.c->AI[kPrussia] = *prussia;
    f.c->RandSeed = seed;
    state.ResumeTiming();
    ArmyThinking(*f.c);
  }
}
BENCHMARK(BM_ArmyThinkingDay1806)->Unit(benchmark::kMillisecond);

void BM_Campaign1806ComputerAgainstComputer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<ComputerCampaign>();
    if (!f->ready) {
      state.SkipWithError("the 1806 campaign was not found; build it first");
      return;
    }
    state.ResumeTiming();
    FirstDisplay(*f->c);
    RunHeadless(*f->c, f->ui, HeadlessStop{});
    benchmark::DoNotOptimize(f->c->Game.VPS.Current);
    if (!f->c->Game.GameOver) state.SkipWithError("the campaign did not reach its end");
  }
}
BENCHMARK(BM_Campaign1806ComputerAgainstComputer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
