// The synchronisation round between two games joined by TCP sessions on the loopback:
// France's machine hosts, Prussia's joins. Over the real wire the round repairs exactly
// the records that differ; when the joining machine drops out in the middle of a round,
// the host is told, keeps what it has, and the next round after a rejoin repairs all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "headless_frontend.h"
#include "net/sync.h"
#include "session/session_events.h"
#include "session/tcp_session.h"
#include "session_support.h"
#include "state/checksums.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using namespace korvane::testing;
using Kind = SessionItem::Kind;

// One machine: its game, its screen, its end of the session, and what it has seen.
struct Machine {
  HeadlessFrontend screen;
  std::unique_ptr<Campaign> game = NewCampaign(screen);
  std::unique_ptr<TcpSession> session;
  std::vector<Integer> received;  // the numbers of the messages applied, in order
  std::vector<PeerRequest> requests;
  std::vector<SessionItem> news;  // everything that was not a message
  bool deaf = false;

  void Open() {
    session = std::make_unique<TcpSession>(OurHello(*game), Quick());
    game->Net = session.get();
  }
  // Applies what has come and runs the NetSync timer while it is on, as the turn driver
  // does between event-loop ticks; a deaf machine takes nothing (its session still beats).
  void Step() {
    if (!session || deaf) return;
    while (std::optional<SessionItem> item = session->Take()) {
      if (item->kind != Kind::kMessage) {
        news.push_back(std::move(*item));
        continue;
      }
      received.push_back(MessageNumber(item->message));
      const Receipt r = ReceiveMessage(*game, item->message);
      EXPECT_EQ(r.inspection.verdict, Verdict::kAccept) << r.inspection.problem;
      if (r.request != PeerRequest::kNone) requests.push_back(r.request);
    }
    if (screen.running(Timer::NetSync)) NetSyncTickerTimer(*game);
  }
  std::size_t Count(Integer number) const {
    return static_cast<std::size_t>(std::count(received.begin(), received.end(), number));
  }
};

class SyncOverTcp : public ::testing::Test {
 protected:
  SyncOverTcp() {
    Campaign& f = *france.game;
    const Word army = AddArmy(f, kFrance, 10, 10);
    corps = AddCorps(f, army, 10, 10, "Lannes");
    division = AddDivision(f, kFrance, corps, 10, 10);
    town = AddTown(f, 12, 12, "Saalfeld", kFrance);
    f.Game.Messenger[kMessenger].Active = true;
    f.Game.Messenger[kMessenger].Side = kFrance;
    f.Game.Messenger[kMessenger].LX = 11;
    f.Game.Network = true;
    f.Game.PlayerTurn = kFrance;
    f.IsHost = true;
    f.PlayerSide = kFrance;
    f.EnemySide = kPrussia;

    Campaign& p = *prussia.game;
    p.Game = f.Game;
    p.Map = f.Map;
    p.Connections = f.Connections;
    p.PlayerSide = kPrussia;
    p.EnemySide = kFrance;

    france.Open();
    EXPECT_TRUE(france.session->Host(QHostAddress::LocalHost, 0));
    JoinPrussia();
  }

  void JoinPrussia() {
    prussia.Open();
    prussia.session->Join(QHostAddress::LocalHost, france.session->port());
    EXPECT_TRUE(
        RunUntil([&] { return france.session->connected() && prussia.session->connected(); }));
    france.news.clear();
    prussia.news.clear();
  }

  bool RunUntil(const std::function<bool()>& done) {
    return PumpUntil(
        [&] {
          france.Step();
          prussia.Step();
          return done();
        },
        20s);
  }

  // Both machines' checksums of every record, after a fresh sum on each.
  void ExpectSameRecords() {
    TGame a = france.game->Game;
    TGame b = prussia.game->Game;
    UpdateRecordCheckSums(a);
    UpdateRecordCheckSums(b);
    EXPECT_TRUE(a.Brgd == b.Brgd);
    EXPECT_TRUE(a.Cities == b.Cities);
    EXPECT_TRUE(a.Messenger == b.Messenger);
    EXPECT_TRUE(a.CrpsHQ == b.CrpsHQ);
    EXPECT_EQ(a.checksum, b.checksum);
  }

  static constexpr Word kMessenger = 7;
  Machine france;
  Machine prussia;
  Word corps = 0;
  Word division = 0;
  Word town = 0;
};

TEST_F(SyncOverTcp, TheRoundRepairsExactlyTheRecordsThatDiffer) {
  prussia.game->Game.Brgd[division].Strngth = 999;
  prussia.game->Game.Cities[town].Side = kPrussia;
  prussia.game->Game.Messenger[kMessenger].LX = 30;

  StartSynchronisation(*france.game);
  ASSERT_TRUE(RunUntil([&] { return !prussia.requests.empty(); }));
  EXPECT_EQ(prussia.requests, std::vector<PeerRequest>{PeerRequest::kStartOrders});
  EXPECT_EQ(prussia.game->Game.PlayerTurn, kPrussia);

  // Every checksum came over, and only the three differing records came back.
  EXPECT_EQ(france.Count(73), static_cast<std::size_t>(kDivisions));
  EXPECT_EQ(france.Count(71), static_cast<std::size_t>(kMessengers));
  EXPECT_EQ(prussia.Count(72), 1u);
  EXPECT_EQ(prussia.Count(66), 1u);
  EXPECT_EQ(prussia.Count(70), 1u);
  EXPECT_EQ(prussia.Count(50), 1u);
  EXPECT_EQ(prussia.Count(74) + prussia.Count(58) + prussia.Count(52), 0u);
  EXPECT_EQ(prussia.game->Game.Brgd[division].Strngth, france.game->Game.Brgd[division].Strngth);
  ExpectSameRecords();
  EXPECT_TRUE(france.news.empty());
  EXPECT_TRUE(prussia.news.empty());
}

TEST_F(SyncOverTcp, ADropInTheMiddleOfARoundIsToldAndARejoinRepairsEverything) {
  prussia.game->Game.Brgd[division].Strngth = 999;
  prussia.game->Game.Cities[town].Side = kPrussia;

  StartSynchronisation(*france.game);
  // Prussia is halfway through sending its checksums when its machine goes.
  ASSERT_TRUE(RunUntil([&] { return france.Count(71) >= kMessengers / 2; }));
  const TGame hostBefore = france.game->Game;
  prussia.session.reset();
  prussia.game->Net = nullptr;

  ASSERT_TRUE(RunUntil([&] { return !france.news.empty(); }));
  EXPECT_EQ(france.news.front().kind, Kind::kPeerLeft);
  EXPECT_EQ(france.news.front().text, "The other machine has left the game.");
  EXPECT_EQ(france.session->state(), TcpSession::State::kHosting);
  // Answering the sums it had changed nothing on the host, and whatever reaches it later
  // comes from nobody.
  EXPECT_TRUE(france.game->Game == hostBefore);

  // Prussia's machine comes back and the round is run again from the start.
  france.game->Game.PlayerTurn = kFrance;
  prussia.game->Game.PlayerTurn = kFrance;
  prussia.received.clear();
  JoinPrussia();
  StartSynchronisation(*france.game);
  ASSERT_TRUE(RunUntil([&] { return !prussia.requests.empty(); }));
  EXPECT_EQ(prussia.requests.back(), PeerRequest::kStartOrders);
  ExpectSameRecords();
  EXPECT_EQ(prussia.game->Game.Brgd[division].Strngth, france.game->Game.Brgd[division].Strngth);
}

// Prussia's machine stops taking the round's messages while its session goes on beating:
// France's round waits, the watchdog notices, tells France's player, and begins the round
// again; once Prussia listens again the round finishes as if nothing had happened.
TEST_F(SyncOverTcp, TheWatchdogNoticesAStalledRoundAndBeginsItAgain) {
  prussia.game->Game.Brgd[division].Strngth = 999;
  prussia.deaf = true;
  RoundWatchdog watchdog(300ms);
  StartSynchronisation(*france.game);
  EXPECT_FALSE(watchdog.Check(*france.game, *france.session));
  ASSERT_TRUE(RunUntil([&] { return watchdog.Check(*france.game, *france.session); }));
  EXPECT_TRUE(france.session->connected());
  EXPECT_EQ(france.game->Round, RoundStep::kSumsAwaited);
  ASSERT_FALSE(france.screen.messages.empty());
  EXPECT_EQ(france.screen.messages.back().rfind("The round with the other machine has stopped", 0),
            0u);
  // It fires once for one stall.
  EXPECT_FALSE(watchdog.Check(*france.game, *france.session));

  prussia.deaf = false;
  ASSERT_TRUE(RunUntil([&] { return !prussia.requests.empty(); }));
  EXPECT_EQ(prussia.requests.back(), PeerRequest::kStartOrders);
  ExpectSameRecords();
  EXPECT_EQ(SyncDigest(*france.game), SyncDigest(*prussia.game));
}

}  // namespace
}  // namespace korvane
