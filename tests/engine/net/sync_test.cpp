// The synchronisation round between two campaigns joined in memory: France's machine
// hosts, Prussia's joins, France gives orders first. The round must repair exactly the
// records that differ, and hand the orders turn on France -> Prussia -> nobody.
#include "net/sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "net/memory_link.h"
#include "flow/net_play.h"
#include "net/round.h"
#include "net/senders.h"
#include "state/calendar.h"
#include "state/checksums.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"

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

// The round's own messages, each well formed, as a confused or hostile peer might send
// them at any moment.
std::vector<Bytes> RoundMessages(const Campaign& from, Word division) {
  TKVNSendingGameDataMsg header;
  header.GameOver = true;
  header.TurnNbr = 99;
  TKVNSendGameCheckSumMsg headerSum;
  TKVNMyTurnMsg toPrussia;
  toPrussia.value = kPrussia;
  TKVNMyTurnMsg toNobody;
  toNobody.value = 0;
  TKVNSendingDvnsDataMsg record;
  record.nmbr = division;
  record.record = from.Game.Brgd[division];
  record.record.Strngth = 1;
  TKVNSendDvnsCheckSumMsg sum;
  sum.nmbr = division;
  sum.checksum = 12345;
  return {Encode(header),
          Encode(headerSum),
          Encode(toPrussia),
          Encode(toNobody),
          Encode(TKVNNextPlayerIsReadyMsg{}),
          Encode(TKVNCheckSumConfirmedMsg{}),
          Encode(TKVNCheckSumCompleteMsg{}),
          Encode(TKVNConfirmSyncMsg{}),
          Encode(TKVNSendUpdateCheckSumMsg{}),
          Encode(record),
          Encode(sum)};
}

// Before every message of two whole rounds each machine is also handed every round
// message its present step does not wait for. None may act: the game and what the
// machine sends stay as they were, and the rounds end exactly as without them.
TEST_F(SyncRound, StrayRoundMessagesAtEveryStepAreIgnoredAndTheRoundsFinish) {
  peer->Game.Brgd[division].Strngth = 999;
  peer->GameOpened = true;  // past the opening, where the host may hand Prussia the turn
  int strays = 0;
  auto deliver = [&](Campaign& c, MemoryLink& outbox, HeadlessFrontend& screen) {
    for (const Bytes& m : RoundMessages(c, division)) {
      if (AdmitMessage(c, MessageNumber(m)) == Admission::kTake &&
          !(MessageNumber(m) == TKVNMyTurnMsg::kNumber && c.Round == RoundStep::kNone))
        continue;
      SCOPED_TRACE("message " + std::to_string(MessageNumber(m)) + " at " + RoundStepText(c.Round));
      const TGame before = c.Game;
      const RoundStep step = c.Round;
      const std::size_t sent = outbox.Sent().size();
      const bool timer = screen.running(Timer::NetSync);
      const Receipt r = ReceiveMessage(c, m);
      EXPECT_NE(r.admission, Admission::kTake);
      EXPECT_EQ(r.request, PeerRequest::kNone);
      EXPECT_TRUE(c.Game == before);
      EXPECT_EQ(c.Round, step);
      EXPECT_EQ(outbox.Sent().size(), sent);
      EXPECT_EQ(screen.running(Timer::NetSync), timer);
      ++strays;
    }
  };
  auto pump = [&] {
    for (int guard = 0; guard < 100000; ++guard) {
      bool moved = false;
      for (auto [c, link, screen] : {std::tuple{host.get(), &session.first(), &hostScreen},
                                     std::tuple{peer.get(), &session.second(), &peerScreen}}) {
        deliver(*c, *link, *screen);
        if (auto m = link->Receive()) {
          const Receipt r = ReceiveMessage(*c, *m);
          EXPECT_EQ(r.inspection.verdict, Verdict::kAccept) << r.inspection.problem;
          EXPECT_EQ(r.admission, Admission::kTake);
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
  };

  StartSynchronisation(*host);
  pump();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], std::pair(peer.get(), PeerRequest::kStartOrders));
  const std::vector<Integer> hostSent = Numbers(session.first().Sent());
  EXPECT_EQ(std::count(hostSent.begin(), hostSent.end(), TKVNMyTurnMsg::kNumber), 1);
  EXPECT_EQ(AllSums(host->Game), AllSums(peer->Game));

  ForgetSent();
  StartSynchronisation(*peer);
  pump();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], std::pair(host.get(), PeerRequest::kInSync));
  EXPECT_EQ(host->Round, RoundStep::kNone);
  EXPECT_EQ(peer->Round, RoundStep::kNone);
  EXPECT_EQ(host->Game.PlayerTurn, 0);
  EXPECT_EQ(AllSums(host->Game), AllSums(peer->Game));
  // Every step of both halves saw strays, and each was counted, none refused outright.
  EXPECT_GT(strays, 50);
  EXPECT_EQ(host->RoundStrays + peer->RoundStrays, strays);
}

// Everything only the host may say, sent by the joining machine: each is refused, the
// host's game does not change and the host answers nothing. The same messages from the
// host are taken by the joining machine.
TEST_F(SyncRound, WhatOnlyTheHostMaySayIsRefusedFromTheJoiningMachine) {
  host->PlayerSide = kFrance;
  host->EnemySide = kPrussia;
  host->Game.PlayerTurn = 0;
  peer->Game.PlayerTurn = 0;
  peer->GameOpened = true;
  TKVNEliminatedMsg surrender;
  surrender.value = division;
  TKVNShatteredMsg shattered;
  shattered.value = corps;
  TKVNMoveUnit move;
  move.mbAction = kMoveDivision;
  move.mbNmbr = division;
  move.mbValue = 3;
  move.mbValue2 = 3;
  TKVNSendProgressMsg progress;
  progress.TurnNbr = 40;
  progress.Date = {1807, 2, 23, kNight};
  TKVNSendingGameParaDataMsg parameters;
  parameters.StartX = parameters.StartY = 1;
  parameters.EndX = 10;
  parameters.EndY = 10;
  parameters.ScenarioNbr = 2;
  TKVNMyTurnMsg turn;
  turn.value = kPrussia;
  TKVNBattleNotifyMsg battle;
  battle.mbLX = battle.mbLY = 10;
  struct Case {
    const char* what;
    Bytes bytes;
    Admission expected;
  };
  std::vector<Case> cases = {
      {"a surrender", Encode(surrender), Admission::kWrongMachine},
      {"a shattered corps", Encode(shattered), Admission::kWrongMachine},
      {"a move", Encode(move), Admission::kWrongMachine},
      {"progress", Encode(progress), Admission::kWrongMachine},
      {"game parameters", Encode(parameters), Admission::kWrongMachine},
      {"a battle", Encode(battle), Admission::kWrongMachine},
      // The joining machine hands the turn on only in a round it leads.
      {"the turn outside a round", Encode(turn), Admission::kStray},
  };
  for (const Bytes& m : RoundMessages(*peer, division)) {
    if (MessageNumber(m) != TKVNSendUpdateCheckSumMsg::kNumber)
      cases.push_back({"a round message outside a round", m, Admission::kStray});
  }
  const TGame before = host->Game;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", message " + std::to_string(MessageNumber(c.bytes)));
    const Receipt r = ReceiveMessage(*host, c.bytes);
    EXPECT_EQ(r.inspection.verdict, Verdict::kAccept) << r.inspection.problem;
    EXPECT_EQ(r.admission, c.expected);
    EXPECT_NE(r.inspection.problem.find(std::to_string(MessageNumber(c.bytes))), std::string::npos);
  }
  EXPECT_TRUE(host->Game == before);
  EXPECT_TRUE(session.first().Sent().empty());
  EXPECT_TRUE(hostScreen.messages.empty());

  // From the host, the joining machine takes them (a surrender clears the division).
  EXPECT_EQ(KVNPlayMessage(*peer, Encode(move)).verdict, Verdict::kAccept);
  EXPECT_EQ(KVNPlayMessage(*peer, Encode(surrender)).verdict, Verdict::kAccept);
  EXPECT_FALSE(peer->Game.Brgd[division].Active);
  // Only before its first turn does it take the game's parameters.
  EXPECT_EQ(ReceiveMessage(*peer, Encode(parameters)).admission, Admission::kStray);
}

// Sync broken on purpose: the host changes a division after it has compared that
// division's sum, and sends nothing. The digests at the end of the round differ, the
// round runs once more and mends it, both players are told which table differed, and
// both machines write a report that names the record (and, where the record was copied,
// the field).
TEST_F(SyncRound, ADifferenceTheRoundMissedIsFoundMendedAndReported) {
  testing::TempDir hostSaves;
  testing::TempDir peerSaves;
  host->SaveDir = hostSaves.path();
  peer->SaveDir = peerSaves.path();
  bool broken = false;
  StartSynchronisation(*host);
  for (int guard = 0; guard < 100000; ++guard) {
    bool moved = false;
    for (auto [c, link, screen] : {std::tuple{host.get(), &session.first(), &hostScreen},
                                   std::tuple{peer.get(), &session.second(), &peerScreen}}) {
      if (auto m = link->Receive()) {
        const Receipt r = ReceiveMessage(*c, *m);
        EXPECT_EQ(r.admission, Admission::kTake) << r.inspection.problem;
        if (r.request != PeerRequest::kNone) requests.push_back({c, r.request});
        if (c == host.get() && !broken && MessageNumber(*m) == TKVNSendDvnsCheckSumMsg::kNumber &&
            Decode<TKVNSendDvnsCheckSumMsg>(*m).nmbr == division) {
          host->Game.Brgd[division].Strngth = 4321;  // the change nobody sends
          broken = true;
        }
        moved = true;
      } else if (screen->running(Timer::NetSync)) {
        NetSyncTickerTimer(*c);
        moved = moved || !screen->running(Timer::NetSync);
      }
    }
    if (!moved) break;
  }
  ASSERT_TRUE(broken);
  EXPECT_EQ(SyncDigest(*host), SyncDigest(*peer));
  EXPECT_EQ(peer->Game.Brgd[division].Strngth, 4321);
  // The round ran twice (two 94s) and handed the turn on once.
  const std::vector<Integer> hostSent = Numbers(session.first().Sent());
  EXPECT_EQ(std::count(hostSent.begin(), hostSent.end(), TKVNSendUpdateCheckSumMsg::kNumber), 2);
  EXPECT_EQ(std::count(hostSent.begin(), hostSent.end(), TKVNMyTurnMsg::kNumber), 1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], std::pair(peer.get(), PeerRequest::kStartOrders));
  const std::string told =
      "The two machines held different games (Dvns); the round was run again and they agree "
      "once more.";
  EXPECT_EQ(hostScreen.messages.back(), told);
  EXPECT_NE(std::find(peerScreen.messages.begin(), peerScreen.messages.end(), told),
            peerScreen.messages.end());

  const auto report = [](const std::filesystem::path& folder) {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path());
      text += entry.path().filename().string() + "\n" +
              std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  };
  const std::string hostReport = report(hostSaves.path());
  const std::string peerReport = report(peerSaves.path());
  EXPECT_NE(hostReport.find("desync-host-round1.txt"), std::string::npos) << hostReport;
  EXPECT_NE(hostReport.find("Dvns " + std::to_string(division) + ": sum"), std::string::npos)
      << hostReport;
  EXPECT_NE(hostReport.find("seed: "), std::string::npos);
  EXPECT_NE(peerReport.find("desync-joiner-round1.txt"), std::string::npos) << peerReport;
  EXPECT_NE(peerReport.find("Dvns " + std::to_string(division) + " Strngth"), std::string::npos)
      << peerReport;
  EXPECT_NE(peerReport.find("4321 on the other machine"), std::string::npos) << peerReport;
}

}  // namespace
}  // namespace korvane
