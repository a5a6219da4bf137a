// What recording a replay costs a headless 1806 campaign (the computer against itself),
// side by side with the same campaign unrecorded, and what opening a whole campaign's
// replay and rebuilding one moment of it costs. Needs the campaign compiled by the build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench_data.h"
#include "files/live_checks.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "replay/reader.h"
#include "replay/recorder.h"

namespace korvane {
namespace {

const std::filesystem::path& ReplayFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "korvane-bench-1806.kvr";
  return file;
}

// One whole campaign, recorded into the replay file when asked. The history is read from
// the data folder and never written, so every run plays the same game.
std::uint64_t PlayCampaign(bool record) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->DataDirs = {BenchDataFolder()};
  StartChoices choices;
  choices.ScenChoice = kCampaignChoice;
  choices.SideChoice = kSolitaireFrance;
  if (!LoadStartChoice(*c, choices) || !CompleteSetUp(*c, choices)) return 0;
  c->Game.Sides[kFrance].Control = false;
  c->Game.Sides[kPrussia].Control = false;
  FinishMainWindowCreate(*c);
  c->AutoSave = false;
  FirstDisplay(*c);
  std::unique_ptr<ReplayRecorder> recorder;
  if (record) {
    Status s = Status::Ok();
    recorder = ReplayRecorder::ToFile(ReplayFile(), s);
    if (!recorder) return 0;
    recorder->Begin(*c, "bench");
  }
  RunHeadless(*c, ui, HeadlessStop{});
  if (recorder) recorder->Finish(*c);
  return StateHash(*c);
}

void BM_Campaign1806(benchmark::State& state) {
  const bool record = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(PlayCampaign(record));
  if (record)
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(ReplayFile()));
}
// Registered by hand so the unrecorded run is the yardstick the recorded one is set against.
BENCHMARK(BM_Campaign1806)->Name("Campaign1806/reference")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Campaign1806)->Name("Campaign1806/recorded")->Arg(1)->Unit(benchmark::kMillisecond);

// Opening the campaign's replay and rebuilding the moment half way through, and the last.
void BM_ReplayOpenAndJump(benchmark::State& state) {
  if (!std::filesystem::exists(ReplayFile())) PlayCampaign(true);
  auto game = std::make_unique<SharedGame>();
  for (auto _ : state) {
    Replay r;
    if (!Replay::Open(ReplayFile(), r)) {
      state.SkipWithError("the replay cannot be read");
      return;
    }
    benchmark::DoNotOptimize(r.StateAt(r.size() / 2, *game).ok());
  }
}
BENCHMARK(BM_ReplayOpenAndJump)->Unit(benchmark::kMillisecond);

// Rebuilding one moment of a replay already open: what each step of the viewer costs.
void BM_ReplayJump(benchmark::State& state) {
  if (!std::filesystem::exists(ReplayFile())) PlayCampaign(true);
  Replay r;
  if (!Replay::Open(ReplayFile(), r)) {
    state.SkipWithError("the replay cannot be read");
    return;
  }
  auto game = std::make_unique<SharedGame>();
  std::size_t i = 0;
  for (auto _ : state) {
    i = (i + 97) % r.size();
    benchmark::DoNotOptimize(r.StateAt(i, *game).ok());
  }
}
BENCHMARK(BM_ReplayJump)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
