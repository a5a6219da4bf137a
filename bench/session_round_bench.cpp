// One synchronisation round between two machines joined by TCP sessions on the loopback,
// with the introductory scenario loaded on both: France's orders phase has ended, every
// checksum comes over, the differing records go back, and the round is over when
// Prussia's orders phase begins. Once with identical games, once with 100 records
// differing. Wall-clock time, since most of a round is waiting on the wire. Needs the
// campaign compiled by the build.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <optional>

#include "bench_data.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "net/sync.h"
#include "session/tcp_session.h"

namespace korvane {
namespace {

void EnsureEventLoop() {
  static int argc = 1;
  static char name[] = "korvane_session_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

struct Machine {
  HeadlessFrontend screen;
  std::unique_ptr<Campaign> game = std::make_unique<Campaign>(screen);
  std::unique_ptr<TcpSession> session;
  bool ordersBegin = false;
  int records = 0;  // data messages received, the header and the victory record aside

  void Step() {
    while (std::optional<SessionItem> item = session->Take()) {
      if (item->kind != SessionItem::Kind::kMessage) continue;
      const Integer number = MessageNumber(item->message);
      if (number >= 52 && number <= 78 && number % 2 == 0 && number != 54) ++records;
      if (ReceiveMessage(*game, item->message).request == PeerRequest::kStartOrders)
        ordersBegin = true;
    }
    if (screen.running(Timer::NetSync)) NetSyncTickerTimer(*game);
  }
};

struct RoundFixture {
  Machine france;
  Machine prussia;
  bool ready = false;

  RoundFixture() {
    EnsureEventLoop();
    Campaign& f = *france.game;
    f.DataDirs = {BenchDataFolder()};
    StartChoices choices;
    choices.ScenChoice = kIntroductionChoice;
    if (!LoadStartChoice(f, choices) || !CompleteSetUp(f, choices)) return;
    f.Game.Network = true;
    f.IsHost = true;
    f.PlayerSide = kFrance;
    f.EnemySide = kPrussia;
    Campaign& p = *prussia.game;
    p.Game = f.Game;
    p.Map = f.Map;
    p.Connections = f.Connections;
    p.PlayerSide = kPrussia;
    p.EnemySide = kFrance;

    france.session = std::make_unique<TcpSession>(OurHello(f));
    prussia.session = std::make_unique<TcpSession>(OurHello(p));
    f.Net = france.session.get();
    p.Net = prussia.session.get();
    if (!france.session->Host(QHostAddress::LocalHost, 0)) return;
    prussia.session->Join(QHostAddress::LocalHost, france.session->port());
    for (int i = 0; i < 100000 && !(france.session->connected() && prussia.session->connected());
         ++i)
      QCoreApplication::processEvents();
    france.Step();
    prussia.Step();
    ready = france.session->connected() && prussia.session->connected();
  }

  // France's machine has ended its orders phase; true once Prussia's begins.
  bool Round() {
    france.game->Game.PlayerTurn = kFrance;
    prussia.game->Game.PlayerTurn = kFrance;
    prussia.ordersBegin = false;
    prussia.records = 0;
    StartSynchronisation(*france.game);
    for (long i = 0; i < 10000000 && !prussia.ordersBegin; ++i) {
      QCoreApplication::processEvents();
      france.Step();
      prussia.Step();
    }
    return prussia.ordersBegin;
  }

  // 100 records of Prussia's game that the round must send again: 60 divisions, 20
  // towns and 20 messengers.
  void Diverge() {
    TGame& g = prussia.game->Game;
    for (int d = 1; d <= 60; ++d) g.Brgd[d].Strngth ^= 1;
    for (int t = 1; t <= 20; ++t) g.Cities[t].Spls ^= 1;
    for (int m = 1; m <= 20; ++m) g.Messenger[m].Urgency ^= 1;
  }
};

void BM_SyncRoundOverTcp(benchmark::State& state) {
  const bool differing = state.range(0) != 0;
  RoundFixture f;
  if (!f.ready) {
    state.SkipWithError("the campaign was not found, or the loopback session did not open");
    return;
  }
  for (auto _ : state) {
    if (differing) {
      state.PauseTiming();
      f.Diverge();
      state.ResumeTiming();
    }
    if (!f.Round()) {
      state.SkipWithError("the round did not end");
      return;
    }
  }
  // What the last round sent again, to show the work was done.
  state.counters["resent"] = f.prussia.records;
  state.SetLabel(differing ? "100 records differ" : "identical");
}
BENCHMARK(BM_SyncRoundOverTcp)
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane
