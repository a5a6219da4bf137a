// One synchronisation round between two machines of the 1806 campaign joined in memory:
// every checksum of the game sent, compared and answered, from France's "End Orders" to
// the turn handed to Prussia. Once with identical games, once with 100 records that the
// round must resend. Needs the campaign compiled by the build.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_data.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "net/memory_link.h"
#include "net/sync.h"

namespace korvane {
namespace {

struct RoundFixture {
  HeadlessFrontend hostUi;
  HeadlessFrontend peerUi;
  std::unique_ptr<Campaign> host = std::make_unique<Campaign>(hostUi);
  std::unique_ptr<Campaign> peer = std::make_unique<Campaign>(peerUi);
  std::unique_ptr<TGame> hostGame;
  MemorySession session;
  bool ready = false;

  RoundFixture() {
    host->DataDirs = {BenchDataFolder()};
    StartChoices choices;
    choices.ScenChoice = kCampaignChoice;
    choices.SideChoice = kNetworkFrance;
    if (!StartGame(*host, choices)) return;
    peer->Game = host->Game;
    peer->Map = host->Map;
    peer->Connections = host->Connections;
    peer->PlayerSide = kPrussia;
    peer->EnemySide = kFrance;
    peer->Game.Network = true;
    hostGame = std::make_unique<TGame>(host->Game);
    session.Join(*host, *peer);
    ready = true;
  }

  // The peer's game: the host's, with `differing` records changed in what a checksum sums.
  void Prepare(int differing) {
    host->Game = *hostGame;
    peer->Game = *hostGame;
    host->Game.PlayerTurn = kFrance;
    peer->Game.PlayerTurn = kFrance;
    for (int i = 0; i < differing; ++i) {
      if (i < kDivisions)
        ++peer->Game.Brgd[static_cast<Word>(i + 1)].Fatigue;
      else
        ++peer->Game.Cities[static_cast<Word>(i - kDivisions + 1)].Spls;
    }
  }

  // France's round, carried to its end (the turn handed to Prussia).
  void Round() {
    StartSynchronisation(*host);
    for (;;) {
      bool moved = false;
      if (auto m = session.first().Receive()) {
        (void)ReceiveMessage(*host, *m);
        moved = true;
      }
      if (auto m = session.second().Receive()) {
        (void)ReceiveMessage(*peer, *m);
        moved = true;
      }
      if (hostUi.running(Timer::NetSync)) {
        NetSyncTickerTimer(*host);
        moved = moved || !hostUi.running(Timer::NetSync);
      }
      if (!moved) return;
    }
  }
};

void BM_SyncRound(benchmark::State& state) {
  static RoundFixture fixture;
  if (!fixture.ready) {
    state.SkipWithError("the 1806 campaign was not found in the build's data folder");
    return;
  }
  const int differing = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    fixture.Prepare(differing);
    fixture.session.first().ForgetSent();
    fixture.session.second().ForgetSent();
    state.ResumeTiming();
    fixture.Round();
  }
  state.counters["host_sent"] = static_cast<double>(fixture.session.first().Sent().size());
}
BENCHMARK(BM_SyncRound)
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
