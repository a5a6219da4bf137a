// The synchronisation round between two campaigns joined in memory: France's machine
// hosts, Prussia's joins, France gives orders first. The round must repair exactly the
// records that differ, and hand the orders turn on France -> Prussia -> nobody.
#include "net/sync.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "net/memory_link.h"
#include "net/senders.h"
#include "state/calendar.h"
#include "state/checksums.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

// Every synchronised checksum of a game, in a fixed order.
template <class... K>
void CollectSums(const TGame& g, std::vector<Integer>& out, std::tuple<K...>*) {
  auto one = [&]<class Kind>() {
    for (const auto& record : g.*Kind::kTable) out.push_back(record.CheckSum);
  };
  (one.template operator()<K>(), ...);
}

std::vector<Integer> AllSums(TGame g) {
  UpdateRecordCheckSums(g);
  std::vector<Integer> out;
  CollectSums(g, out, static_cast<TableKindsBeforeVictory*>(nullptr));
  out.push_back(g.VPS.CheckSum);
  CollectSums(g, out, static_cast<TableKindsAfterVictory*>(nullptr));
  out.push_back(g.checksum);
  return out;
}

class SyncRound : public ::testing::Test {
 protected:
  SyncRound() {
    Campaign& f = *host;
    const Word army = testing::AddArmy(f, kFrance, 10, 10);
    corps = testing::AddCorps(f, army, 10, 10, "Lannes");
    division = testing::AddDivision(f, kFrance, corps, 10, 10);
    town = testing::AddTown(f, 12, 12, "Saalfeld", kFrance);
    messenger = 7;
    f.Game.Messenger[messenger].Active = true;
    f.Game.Messenger[messenger].Side = kFrance;
    f.Game.Messenger[messenger].LX = 11;
    f.Game.Weather.Conditions = kClearSkies;
    f.Game.Network = true;
    f.Game.PlayerTurn = kFrance;
    f.IsHost = true;

    Campaign& p = *peer;
    p.Game = f.Game;
    p.Map = f.Map;
    p.Connections = f.Connections;
    p.PlayerSide = kPrussia;
    p.EnemySide = kFrance;
    session.Join(f, p);
  }

  // Delivers messages both ways, and runs each machine's NetSync timer while it is on,
  // until nothing moves; what each machine's messages asked of its turn driver is kept.
  void Pump() {
    for (int guard = 0; guard < 100000; ++guard) {
      bool moved = false;
      for (auto [c, link, screen] : {std::tuple{host.get(), &session.first(), &hostScreen},
                                     std::tuple{peer.get(), &session.second(), &peerScreen}}) {
        if (auto m = link->Receive()) {
          const Receipt r = ReceiveMessage(*c, *m);
          EXPECT_EQ(r.inspection.verdict, Verdict::kAccept) << r.inspection.problem;
          if (r.request != PeerRequest::kNone) requests.push_back({c, r.request});
          moved = true;
        } else if (screen->running(Timer::NetSync)) {
          NetSyncTickerTimer(*c);
          moved = moved || !screen->running(Timer::NetSync);
        }
      }
      if (!moved) return;
    }
    FAIL() << "the round never settled";
  }

  static std::vector<Integer> Numbers(const std::deque<Bytes>& sent) {
    std::vector<Integer> out;
    for (const Bytes& m : sent) out.push_back(MessageNumber(m));
    return out;
  }
  // The data messages in what a machine sent: number and record index.
  static std::vector<std::pair<Integer, Word>> DataSent(const std::deque<Bytes>& sent) {
    std::vector<std::pair<Integer, Word>> out;
    for (const Bytes& m : sent) {
      const Integer n = MessageNumber(m);
      if (n >= 52 && n <= 78 && n % 2 == 0)
        out.push_back({n, static_cast<Word>(m[4] | (m[5] << 8))});
      if (n == 50 || n == 54) out.push_back({n, 0});
    }
    return out;
  }
  void ForgetSent() {
    session.first().ForgetSent();
    session.second().ForgetSent();
    requests.clear();
  }

  HeadlessFrontend hostScreen;
  HeadlessFrontend peerScreen;
  std::unique_ptr<Campaign> host = testing::NewCampaign(hostScreen);
  std::unique_ptr<Campaign> peer = testing::NewCampaign(peerScreen);
  MemorySession session;
  Word corps = 0;
  Word division = 0;
  Word town = 0;
  Word messenger = 0;
  std::vector<std::pair<Campaign*, PeerRequest>> requests;
};

TEST_F(SyncRound, UpdateCheckSumsConfirmsOnlyTheSideWhoseTurnItIs) {
  UpdateCheckSums(*host);
  EXPECT_TRUE(host->CheckSumOK[kFrance]);
  EXPECT_TRUE(session.first().Sent().empty());
  UpdateCheckSums(*peer);
  EXPECT_FALSE(peer->CheckSumOK[kPrussia]);
  EXPECT_EQ(Numbers(session.second().Sent()), std::vector<Integer>{90});
  EXPECT_EQ(peer->Game.Brgd[division].CheckSum, RecordCheckSum(peer->Game.Brgd[division]));
}

TEST_F(SyncRound, FullCycleRepairsExactlyWhatDiffersAndHandsTheTurnOn) {
  // Divergences planted on the Prussian machine, and one field no sum covers.
  peer->Game.Brgd[division].Strngth = 999;
  peer->Game.Cities[town].Side = kPrussia;
  peer->Game.Messenger[messenger].LX = 30;
  peer->Game.Cities[town].Name = "Somewhere";
  peer->Game.Weather.Conditions = kRaining;  // the header comes over whatever it holds

  // France's orders are done: a round with France authoritative.
  StartSynchronisation(*host);
  Pump();
  EXPECT_EQ(DataSent(session.first().Sent()),
            (std::vector<std::pair<Integer, Word>>{
                {72, division}, {70, messenger}, {66, town}, {50, 0}}));
  EXPECT_EQ(Numbers(session.second().Sent()).back(), 88);
  EXPECT_EQ(Numbers(session.first().Sent()).back(), 87);
  EXPECT_EQ(peer->Game.Brgd[division].Strngth, host->Game.Brgd[division].Strngth);
  EXPECT_EQ(peer->Game.Cities[town].Side, kFrance);
  EXPECT_EQ(peer->Game.Messenger[messenger].LX, 11);
  EXPECT_EQ(peer->Game.Cities[town].Name.str(), "Saalfeld");  // copied whole, name too
  EXPECT_EQ(peerScreen.messages, (std::vector<std::string>{"Weather is Clear.", "Orders Phase"}));
  EXPECT_EQ(AllSums(host->Game), AllSums(peer->Game));
  EXPECT_EQ(host->Game.PlayerTurn, kPrussia);
  EXPECT_EQ(peer->Game.PlayerTurn, kPrussia);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], std::pair(peer.get(), PeerRequest::kStartOrders));

  // Prussia's orders are done, with nothing changed: only the header is resent, and the
  // turn goes to nobody, which puts the host into its movement phase.
  ForgetSent();
  StartSynchronisation(*peer);
  Pump();
  EXPECT_EQ(DataSent(session.second().Sent()), (std::vector<std::pair<Integer, Word>>{{50, 0}}));
  const std::vector<Integer> hostSent = Numbers(session.first().Sent());
  EXPECT_EQ(hostSent.front(), 90);
  EXPECT_EQ(hostSent[hostSent.size() - 2], 88);
  EXPECT_EQ(hostSent.back(), 91);
  EXPECT_EQ(Numbers(session.second().Sent()).back(), 87);
  EXPECT_EQ(host->Game.PlayerTurn, 0);
  EXPECT_EQ(peer->Game.PlayerTurn, 0);
  EXPECT_EQ(peerScreen.phaseCaption, "Movement Phase");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], std::pair(host.get(), PeerRequest::kInSync));
  EXPECT_EQ(AllSums(host->Game), AllSums(peer->Game));
}

TEST_F(SyncRound, TheWaitingMachineIsToldWhoseOrdersPhaseItIs) {
  // The host waits while Prussia gives orders.
  TKVNMyTurnMsg turn;
  turn.value = kPrussia;
  host->Round = RoundStep::kTurnAwaited;
  EXPECT_EQ(ReceiveMessage(*host, Encode(turn)).request, PeerRequest::kNone);
  EXPECT_EQ(host->Round, RoundStep::kNone);
  EXPECT_EQ(hostScreen.messages.back(), "Prussian Orders Phase");
  EXPECT_EQ(hostScreen.phaseCaption, "Enemy Orders Phase");
  EXPECT_EQ(hostScreen.messageCaption, "Waiting...");
  // A round that closed the game ends with the victory screen on the machine that ran it.
  host->Game.GameOver = true;
  host->Round = RoundStep::kConfirmAwaited;
  EXPECT_EQ(ReceiveMessage(*host, Encode(TKVNConfirmSyncMsg{})).request, PeerRequest::kShowVictory);
  // What only the host may say is refused from the joining machine.
  const Receipt shattered = ReceiveMessage(*host, Encode(TKVNShatteredMsg{}));
  EXPECT_EQ(shattered.admission, Admission::kWrongMachine);
  EXPECT_EQ(shattered.request, PeerRequest::kNone);
  EXPECT_EQ(host->PeerRefusals, 1);
}

}  // namespace
}  // namespace korvane
