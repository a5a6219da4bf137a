// Both machines of a network game record it, each from its own driver, whatever path the
// other machine's messages take: the two replays end on the machines' own final states,
// which agree record by record, hold the same orders phases, and hold the same game at the
// end of every synchronisation round.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/live_checks.h"
#include "flow/headless_run.h"
#include "flow/net_play.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "net/memory_link.h"
#include "replay/reader.h"
#include "replay/recorder.h"
#include "support/memory_sink.h"
#include "state/checksums.h"

namespace korvane {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

using testing::MemorySink;

struct Machine {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  Bytes file;
  std::unique_ptr<ReplayRecorder> recorder =
      std::make_unique<ReplayRecorder>(std::make_unique<MemorySink>(file));
};

// Every synchronised record's checksum, in one list.
std::vector<Integer> Sums(TGame g) {
  UpdateRecordCheckSums(g);
  std::vector<Integer> out;
  for (const TBrigade& b : g.Brgd) out.push_back(b.CheckSum);
  for (const TCorps& k : g.CrpsHQ) out.push_back(k.CheckSum);
  for (const TArmy& a : g.ArmyHQ) out.push_back(a.CheckSum);
  for (const TCities& t : g.Cities) out.push_back(t.CheckSum);
  for (const TMessenger& m : g.Messenger) out.push_back(m.CheckSum);
  out.push_back(g.VPS.CheckSum);
  out.push_back(g.checksum);
  return out;
}

std::set<long> OrdersPhases(const Replay& r) {
  std::set<long> out;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r.moment(i).ordersPhase) out.insert(PeriodIndex(r.moment(i).date));
  return out;
}

TEST(NetworkReplay, BothMachinesRecordTheGameTheyAgreedOn) {
  Machine host, peer;
  MemorySession session;
  for (auto [m, side] : {std::pair{&host, kNetworkFrance}, std::pair{&peer, kNetworkPrussia}}) {
    m->c->DataDirs = {kData};
    StartChoices choices;
    choices.SideChoice = side;
    ASSERT_TRUE(StartGame(*m->c, choices));
    m->c->AutoSave = false;
    m->recorder->Begin(*m->c, "test");
  }
  session.Join(*host.c, *peer.c);
  PeerJoined(*peer.c);
  PeerJoined(*host.c);

  auto carry = [&] {
    for (auto [link, to] :
         {std::pair{&session.first(), &host}, std::pair{&session.second(), &peer}})
      while (auto message = link->Receive()) QueuePeerMessage(*to->c, *message);
  };
  for (long i = 0; i < 5'000'000 && !(host.c->GameEndAgreed && peer.c->GameEndAgreed); ++i) {
    carry();
    const HeadlessStep h = StepHeadless(*host.c, host.ui, NetworkSeat::Computer);
    const HeadlessStep p = StepHeadless(*peer.c, peer.ui, NetworkSeat::Computer);
    const bool quiet = session.first().Waiting() == 0 && session.second().Waiting() == 0 &&
                       host.c->PeerInbox.empty() && peer.c->PeerInbox.empty();
    if (h != HeadlessStep::Ran && p != HeadlessStep::Ran && quiet) break;
  }
  ASSERT_TRUE(host.c->GameEndAgreed && peer.c->GameEndAgreed);

  Replay replays[2];
  int k = 0;
  for (Machine* m : {&host, &peer}) {
    m->recorder->Finish(*m->c);
    ASSERT_TRUE(m->recorder->status());
    Replay& r = replays[k++];
    ASSERT_TRUE(Replay::Parse(m->file, "net", r));
    EXPECT_TRUE(r.header().network);
    auto last = std::make_unique<SharedGame>();
    ASSERT_TRUE(r.StateAt(r.size() - 1, *last));
    EXPECT_EQ(StateHash(*last), StateHash(*m->c));
  }
  EXPECT_EQ(replays[0].header().playerSide, kFrance);
  EXPECT_EQ(replays[1].header().playerSide, kPrussia);
  // The machine that follows by message records at the steps of its own driver (its
  // orders phases and rounds), the host at every pulse as well.
  EXPECT_GT(replays[0].size(), 4 * replays[1].size());
  EXPECT_GE(replays[1].size(), 2 * OrdersPhases(replays[1]).size());
  auto a = std::make_unique<SharedGame>();
  auto b = std::make_unique<SharedGame>();
  ASSERT_TRUE(replays[0].StateAt(replays[0].size() - 1, *a));
  ASSERT_TRUE(replays[1].StateAt(replays[1].size() - 1, *b));
  EXPECT_EQ(Sums(a->Game), Sums(b->Game));
  EXPECT_FALSE(OrdersPhases(replays[0]).empty());
  EXPECT_EQ(OrdersPhases(replays[0]), OrdersPhases(replays[1]));

  // Every round's end, in order: the same date, turn and records on both machines.
  std::vector<std::size_t> rounds[2];
  for (int m = 0; m < 2; ++m)
    for (std::size_t i = 0; i < replays[m].size(); ++i)
      if (replays[m].moment(i).step == replay::StepKind::Round) rounds[m].push_back(i);
  EXPECT_EQ(static_cast<int>(rounds[0].size()), host.c->RoundsFinished);
  ASSERT_EQ(rounds[0].size(), rounds[1].size());
  ASSERT_GE(rounds[0].size(), OrdersPhases(replays[0]).size());
  for (std::size_t n = 0; n < rounds[0].size(); ++n) {
    SCOPED_TRACE("round " + std::to_string(n + 1));
    const replay::MomentInfo& ma = replays[0].moment(rounds[0][n]);
    const replay::MomentInfo& mb = replays[1].moment(rounds[1][n]);
    EXPECT_EQ(PeriodIndex(ma.date), PeriodIndex(mb.date));
    EXPECT_EQ(ma.gameOver, mb.gameOver);
    ASSERT_TRUE(replays[0].StateAt(rounds[0][n], *a));
    ASSERT_TRUE(replays[1].StateAt(rounds[1][n], *b));
    EXPECT_EQ(a->Game.PlayerTurn, b->Game.PlayerTurn);
    EXPECT_EQ(Sums(a->Game), Sums(b->Game));
  }
}

}  // namespace
}  // namespace korvane
