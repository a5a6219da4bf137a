// Two machines of one game in one process: France's hosts, Prussia's joins, joined by an
// in-memory session whose messages the test carries by hand, in order, between steps of
// the two headless engines.
#include "flow/net_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/detection.h"
#include "combat/round.h"
#include "files/game_files.h"
#include "files/live_checks.h"
#include "flow/driver.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "net/memory_link.h"
#include "net/round.h"
#include "net/senders.h"
#include "state/checksums.h"
#include "state/codes.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// Every synchronised record's sum, named, in the order a round compares them.
template <class... K>
void NamedSums(const TGame& g, std::vector<std::pair<std::string, Integer>>& out,
               std::tuple<K...>*) {
  auto one = [&]<class Kind>() {
    const auto& table = g.*Kind::kTable;
    for (Word n = 1; n <= Kind::kCount; ++n)
      out.push_back({std::string(Kind::kSumName) + " " + std::to_string(n), table[n].CheckSum});
  };
  (one.template operator()<K>(), ...);
}

std::vector<std::pair<std::string, Integer>> AllSums(TGame g) {
  UpdateRecordCheckSums(g);
  std::vector<std::pair<std::string, Integer>> out;
  NamedSums(g, out, static_cast<TableKindsBeforeVictory*>(nullptr));
  out.push_back({"victory", g.VPS.CheckSum});
  NamedSums(g, out, static_cast<TableKindsAfterVictory*>(nullptr));
  out.push_back({"header", g.checksum});
  return out;
}

// The records whose sums differ between the two games.
std::vector<std::string> Differences(const TGame& a, const TGame& b) {
  const auto x = AllSums(a);
  const auto y = AllSums(b);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i].second != y[i].second) out.push_back(x[i].first);
  return out;
}

struct Machine {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  NetworkSeat seat = NetworkSeat::Idle;
};

// Both machines, the session between them and the carrying of messages.
class TwoMachines {
 public:
  // Fills each campaign (a scenario, a saved game, a built state); then JoinAndOpen.
  Machine host;
  Machine peer;
  MemorySession session;
  int rounds = 0;
  std::vector<std::string> divergences;
  bool checkRounds = true;
  // Also compare the two games when the next turn is handed out, whichever it is, and
  // note where the host's phase stood then.
  bool checkNextTurn = false;
  Word hostModeThen = 0;
  Word hostPulseThen = 0;

  void JoinAndOpen() {
    session.Join(*host.c, *peer.c);
    PeerJoined(*peer.c);
    PeerJoined(*host.c);
  }

  // The messages each end sent, handed to the other. The turn handed on at the end of a
  // round (87 with 2 or 0) is where both games must agree, record by record.
  void Carry() {
    for (auto [link, to] :
         {std::pair{&session.first(), &host}, std::pair{&session.second(), &peer}}) {
      while (auto m = link->Receive()) {
        if (checkRounds && MessageNumber(*m) == TKVNMyTurnMsg::kNumber &&
            (Decode<TKVNMyTurnMsg>(*m).value != kFrance || checkNextTurn)) {
          checkNextTurn = false;
          hostModeThen = host.c->MapMode;
          hostPulseThen = host.c->MovePulse;
          ++rounds;
          for (const std::string& d : Differences(host.c->Game, peer.c->Game))
            divergences.push_back("round " + std::to_string(rounds) + ": " + d);
        }
        QueuePeerMessage(*to->c, *m);
      }
    }
  }

  // Steps both machines until `done` holds; false when both wait with nothing in flight.
  template <class Done>
  bool RunUntil(Done done, long limit = 5'000'000) {
    for (long i = 0; i < limit; ++i) {
      if (done()) return true;
      Carry();
      const HeadlessStep h = StepHeadless(*host.c, host.ui, host.seat);
      const HeadlessStep p = StepHeadless(*peer.c, peer.ui, peer.seat);
      EXPECT_NE(h, HeadlessStep::Stalled);
      EXPECT_NE(p, HeadlessStep::Stalled);
      const bool quiet = session.first().Waiting() == 0 && session.second().Waiting() == 0 &&
                         host.c->PeerInbox.empty() && peer.c->PeerInbox.empty();
      if (h != HeadlessStep::Ran && p != HeadlessStep::Ran && quiet) return done();
    }
    return false;
  }

  bool BothOver() const { return host.c->GameEndAgreed && peer.c->GameEndAgreed; }
};

Status StartNetworkGame(Machine& m, Word sideChoice, const StartChoices& base = {}) {
  m.c->DataDirs = {kData};
  StartChoices choices = base;
  choices.SideChoice = sideChoice;
  if (Status s = StartGame(*m.c, choices); !s) return s;
  m.c->AutoSave = false;
  return Status::Ok();
}

class IntroductionOverTheNetwork : public ::testing::TestWithParam<NetworkSeat> {};

TEST_P(IntroductionOverTheNetwork, EndsWithOneVerdictAndEveryRoundAgrees) {
  TwoMachines game;
  game.host.seat = game.peer.seat = GetParam();
  ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance));
  ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia));
  game.JoinAndOpen();
  EXPECT_EQ(game.host.ui.chat, (std::vector<std::string>{"  Prussia has arrived!"}));
  EXPECT_EQ(game.host.ui.phaseCaption, kOrdersPhaseCaption);
  game.Carry();
  EXPECT_EQ(StepHeadless(*game.peer.c, game.peer.ui, game.peer.seat), HeadlessStep::Ran);
  EXPECT_EQ(game.peer.ui.messages.back(), "French Orders Phase");
  EXPECT_EQ(game.peer.ui.phaseCaption, "Enemy Orders Phase");
  EXPECT_EQ(game.peer.ui.messageCaption, "Waiting...");

  ASSERT_TRUE(game.RunUntil([&] { return game.BothOver(); }));
  EXPECT_TRUE(game.divergences.empty())
      << game.divergences.size() << " records differed, first " << game.divergences.front();
  // Every afternoon both sides gave orders: two rounds a day, and the closing round.
  EXPECT_GE(game.rounds, 2 * 7 + 1);
  ASSERT_EQ(game.host.ui.victories.size(), 1u);
  ASSERT_EQ(game.peer.ui.victories.size(), 1u);
  EXPECT_NE(game.host.ui.victories[0].VictoryText19, "");
  EXPECT_EQ(game.host.ui.victories[0].VictoryText19, game.peer.ui.victories[0].VictoryText19);
  EXPECT_EQ(game.host.ui.victories[0].VictoryGauge, game.peer.ui.victories[0].VictoryGauge);
  EXPECT_EQ(Differences(game.host.c->Game, game.peer.c->Game), std::vector<std::string>{});
  // The machine that did not run the phases followed them by message.
  EXPECT_GT(game.peer.ui.repaints, 1000);
  EXPECT_EQ(game.peer.c->Game.Current, game.host.c->Game.Current);
  // A whole game between two sound machines sends nothing either refuses.
  for (const Machine* m : {&game.host, &game.peer}) {
    EXPECT_EQ(m->c->PeerRefusals, 0) << m->c->LastRefusal;
    EXPECT_EQ(m->c->RoundStrays, 0) << m->c->LastRefusal;
  }
}

// Under full fog France's battles are fought without a screen on the host; the joining
// machine, told a battle began, must still hear it is over, or it never gives orders.
TEST(FullFogOverTheNetwork, FranceUnderFullFogPlaysToOneVerdict) {
  TwoMachines game;
  game.host.seat = game.peer.seat = NetworkSeat::Computer;
  StartChoices fog;
  fog.FrenchFogChoice = 3;
  ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance, fog));
  ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia, fog));
  game.JoinAndOpen();
  ASSERT_TRUE(game.RunUntil([&] { return game.BothOver(); }));
  EXPECT_TRUE(game.divergences.empty()) << game.divergences.front();
  EXPECT_GE(game.rounds, 2 * 7 + 1);
  EXPECT_EQ(Differences(game.host.c->Game, game.peer.c->Game), std::vector<std::string>{});
  ASSERT_EQ(game.peer.ui.victories.size(), 1u);
  EXPECT_EQ(game.peer.c->RoundStrays + game.host.c->RoundStrays, 0);
}

// Where the host's game is when the joining machine drops.
enum class DropMoment { kPrussiasTurn, kFrenchOrders, kMovement };

class Rejoin : public ::testing::TestWithParam<DropMoment> {};

// The joining machine drops (what was in flight is lost with the connection, and so is a
// French division's last move on its side) and comes back. Whatever the host was doing,
// it first brings the returning machine its whole game with a round of its own: when
// that round hands the turn out, both machines hold one game, and the host's phase has
// not moved meanwhile. The game then ends exactly where it ends when nothing drops.
TEST_P(Rejoin, ADroppedPlayerComesBackAndTheGameEndsAsWithoutTheDrop) {
  auto dropNow = [](const Campaign& host) {
    switch (GetParam()) {
      case DropMoment::kPrussiasTurn:
        return host.Game.PlayerTurn == kPrussia;
      case DropMoment::kFrenchOrders:
        return host.MapMode == kMapOrders && host.Game.PlayerTurn == kFrance &&
               host.RoundsFinished >= 2;
      case DropMoment::kMovement:
        return host.MapMode == kMapMovement && host.MovePulse >= 4;
    }
    return false;
  };
  auto play = [&](bool drop, TGame& hostEnd, TGame& peerEnd) {
    TwoMachines game;
    game.host.seat = game.peer.seat = NetworkSeat::Computer;
    ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance));
    ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia));
    game.JoinAndOpen();
    if (drop) {
      ASSERT_TRUE(game.RunUntil([&] { return dropNow(*game.host.c); }));
      const Word mode = game.host.c->MapMode;
      const Word pulse = game.host.c->MovePulse;
      const Word turn = game.host.c->Game.PlayerTurn;
      while (game.session.first().Receive()) {
      }
      while (game.session.second().Receive()) {
      }
      PeerLeft(*game.host.c, "The other machine has stopped answering.");
      PeerLeft(*game.peer.c, "The other machine has stopped answering.");
      // Without the host's round on rejoin this stale hex would stay on the joining
      // machine, and Prussia's own round would carry it back to the host.
      for (TBrigade& d : game.peer.c->Game.Brgd) {
        if (d.Active && d.Side == kFrance) {
          d.LX = static_cast<Word>(d.LX == 1 ? 2 : d.LX - 1);
          break;
        }
      }
      EXPECT_EQ(game.host.ui.phaseCaption, kPeerGoneCaption);
      const int rounds = game.rounds;
      game.checkNextTurn = true;
      game.JoinAndOpen();
      ASSERT_TRUE(game.RunUntil([&] { return !game.checkNextTurn; }));
      EXPECT_EQ(game.rounds, rounds + 1);
      EXPECT_TRUE(game.divergences.empty()) << game.divergences.front();
      EXPECT_EQ(game.hostModeThen, mode);
      EXPECT_EQ(game.hostPulseThen, pulse);
      if (GetParam() != DropMoment::kPrussiasTurn) {
        EXPECT_EQ(game.host.c->Game.PlayerTurn, turn);
      }
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.BothOver(); }));
    EXPECT_EQ(Differences(game.host.c->Game, game.peer.c->Game), std::vector<std::string>{});
    EXPECT_FALSE(game.host.c->RejoinRound);
    hostEnd = game.host.c->Game;
    peerEnd = game.peer.c->Game;
  };
  TGame plainHost, plainPeer, droppedHost, droppedPeer;
  ASSERT_NO_FATAL_FAILURE(play(false, plainHost, plainPeer));
  ASSERT_NO_FATAL_FAILURE(play(true, droppedHost, droppedPeer));
  EXPECT_TRUE(droppedHost == plainHost);
  EXPECT_EQ(Differences(droppedPeer, plainPeer), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Moments, Rejoin,
                         ::testing::Values(DropMoment::kPrussiasTurn, DropMoment::kFrenchOrders,
                                           DropMoment::kMovement),
                         [](const ::testing::TestParamInfo<DropMoment>& m) {
                           switch (m.param) {
                             case DropMoment::kPrussiasTurn:
                               return "InPrussiasTurn";
                             case DropMoment::kFrenchOrders:
                               return "InFrancesOrders";
                             case DropMoment::kMovement:
                               return "InTheMovementPhase";
                           }
                           return "";
                         });

// A player whose opponent has gone cannot end his orders into a round nobody answers:
// he is told, the orders stay open and the game can be saved.
TEST(PeerLeaves, EndOrdersWithNobodyThereKeepsTheOrdersOpen) {
  TwoMachines game;
  ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance));
  ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia));
  game.JoinAndOpen();
  EXPECT_EQ(game.host.c->MapMode, kMapOrders);
  PeerLeft(*game.host.c, "The other machine has stopped answering.");
  game.session.second().ForgetSent();
  game.session.first().ForgetSent();
  EndOrdersBtnClick(*game.host.c);
  EXPECT_EQ(game.host.ui.messages.back(),
            "The other player is not connected. The orders wait until he is back; the game can "
            "be saved meanwhile.");
  EXPECT_EQ(game.host.c->MapMode, kMapOrders);
  EXPECT_EQ(game.host.c->Round, RoundStep::kNone);
  EXPECT_TRUE(game.session.first().Sent().empty());
}

// A joining machine that keeps sending what only the host may say is let go, and the
// text that lets it go names what it sent; what it sent after that is not played.
TEST(PeerRefusals, APeerThatKeepsSendingWhatItMayNotIsDismissed) {
  HeadlessFrontend ui;
  auto host = testing::NewCampaign(ui);
  host->IsHost = true;
  host->PlayerSide = kFrance;
  host->EnemySide = kPrussia;
  host->Game.Network = true;
  const Word army = testing::AddArmy(*host, kFrance, 10, 10);
  const Word corps = testing::AddCorps(*host, army, 10, 10, "Soult");
  const Word d = testing::AddDivision(*host, kFrance, corps, 10, 10);
  TKVNEliminatedMsg surrender;
  surrender.value = d;
  for (int i = 0; i < kMostRefusals + 3; ++i) QueuePeerMessage(*host, Encode(surrender));
  const PeerDelivery delivery = ApplyPeerMessages(*host);
  ASSERT_TRUE(delivery.dismiss.has_value());
  EXPECT_NE(delivery.dismiss->find("message 104 may not come from the joining machine"),
            std::string::npos)
      << *delivery.dismiss;
  EXPECT_EQ(host->PeerRefusals, kMostRefusals);
  EXPECT_EQ(delivery.notices.size(), static_cast<std::size_t>(kMostRefusals));
  EXPECT_TRUE(host->Game.Brgd[d].Active);
}

INSTANTIATE_TEST_SUITE_P(Seats, IntroductionOverTheNetwork,
                         ::testing::Values(NetworkSeat::Computer, NetworkSeat::Idle),
                         [](const ::testing::TestParamInfo<NetworkSeat>& seat) {
                           return seat.param == NetworkSeat::Computer ? "ComputerAgainstComputer"
                                                                      : "IdleAgainstIdle";
                         });

// The computer commanding a side over the network gives that side's orders, by messenger,
// on its own machine: the host's game carries Prussian messengers it never wrote.
TEST(NetworkComputer, PlansOnlyItsOwnSideAndTheOrdersReachTheOtherMachine) {
  TwoMachines game;
  game.host.seat = NetworkSeat::Idle;
  game.peer.seat = NetworkSeat::Computer;
  ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance));
  ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia));
  game.JoinAndOpen();
  // Up to the host's first movement phase: France's round, Prussia's orders and round.
  ASSERT_TRUE(game.RunUntil([&] { return game.host.c->MapMode == kMapMovement; }));
  EXPECT_EQ(game.rounds, 2);
  EXPECT_EQ(game.host.c->AI[kFrance], nullptr);
  ASSERT_NE(game.peer.c->AI[kPrussia], nullptr);
  int prussian = 0;
  int french = 0;
  for (const TMessenger& m : game.host.c->Game.Messenger) {
    if (!m.Active) continue;
    (m.Side == kPrussia ? prussian : french) += 1;
  }
  EXPECT_GT(prussian, 0);
  EXPECT_EQ(french, 0);
}

// Free deployment over the network: each side places its corps in its own orders phase,
// and the placements travel with the round like orders.
TEST(NetworkDeployment, EachSideDeploysInItsTurnAndTheMovementFollows) {
  TwoMachines game;
  StartChoices deploy;
  deploy.FreeDeployment = true;
  ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance, deploy));
  ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia, deploy));
  ASSERT_TRUE(game.host.c->Deploying);
  ASSERT_TRUE(game.peer.c->Deploying);
  game.JoinAndOpen();
  // France deploys first: the Prussian machine is still deploying when its turn comes.
  ASSERT_TRUE(game.RunUntil([&] { return game.peer.c->MapMode == kMapOrders; }));
  EXPECT_FALSE(game.host.c->Deploying);
  EXPECT_TRUE(game.peer.c->Deploying);
  ASSERT_TRUE(game.RunUntil([&] { return game.host.c->MapMode == kMapMovement; }));
  EXPECT_FALSE(game.peer.c->Deploying);
  EXPECT_EQ(game.rounds, 2);
  EXPECT_TRUE(game.divergences.empty());
}

// A small battle on both machines: France hosts and runs it, Prussia is asked for its
// strategy and watches the round.
class BattleOverTheNetwork : public ::testing::Test {
 protected:
  BattleOverTheNetwork() {
    game.host.c = testing::NewCampaign(game.host.ui);
    game.peer.c = testing::NewCampaign(game.peer.ui);
    Campaign& f = *game.host.c;
    const Word frArmy = testing::AddArmy(f, kFrance, 30, 30);
    const Word prArmy = testing::AddArmy(f, kPrussia, 40, 30);
    const Word frCorps = testing::AddCorps(f, frArmy, 30, 30, "Lannes");
    const Word prCorps = testing::AddCorps(f, prArmy, 40, 30, "Ruchel");
    for (auto [side, corps, strength] :
         {std::tuple{kFrance, frCorps, 12}, std::tuple{kPrussia, prCorps, 9}}) {
      const Word d = testing::AddDivision(f, side, corps, 10, 10);
      f.Game.Brgd[d].Strngth = static_cast<Word>(strength);
      f.Game.Brgd[d].StartTotal = static_cast<Word>(strength);
      f.Game.Brgd[d].InContact = true;
    }
    f.Game.CrpsHQ[frCorps].AvgMorale = 3;
    f.Game.CrpsHQ[prCorps].AvgMorale = 3;
    f.Game.Speed = 3;
    for (Word s = 1; s <= kSides; ++s) {
      f.Game.Sides[s].Control = true;
      f.Game.Sides[s].Fog = 2;
    }
    f.Game.Network = true;
    Campaign& p = *game.peer.c;
    p.Game = f.Game;
    p.Map = f.Map;
    p.Connections = f.Connections;
    f.IsHost = true;
    f.PlayerSide = kFrance;
    f.EnemySide = kPrussia;
    p.PlayerSide = kPrussia;
    p.EnemySide = kFrance;
    game.checkRounds = false;
    game.session.Join(f, p);
  }
  TwoMachines game;
};

TEST_F(BattleOverTheNetwork, PrussiaChoosesItsStrategyAndSeesTheResult) {
  Campaign& f = *game.host.c;
  Campaign& p = *game.peer.c;
  ASSERT_TRUE(CheckCombatPhase(f));
  ASSERT_TRUE(CheckForIllegalBattle(f));
  ASSERT_EQ(f.BattleList[1].btltype, kFullBattle);
  f.MapMode = kMapCombat;
  f.CurBattle = 0;
  BattleTickerTimer(f);
  // The host waits for the other player's strategy before offering its own.
  EXPECT_TRUE(game.host.ui.battleScreenOpen);
  EXPECT_FALSE(game.host.ui.battleScreen.SelectStrategyBtn);
  EXPECT_EQ(StepHeadless(f, game.host.ui), HeadlessStep::Waiting);

  // The Prussian machine: the notice, then the request with its own side on the left.
  game.Carry();
  ASSERT_EQ(p.PeerInbox.size(), 2u);
  EXPECT_EQ(StepHeadless(p, game.peer.ui), HeadlessStep::Ran);
  const BattleScreen& asked = game.peer.ui.battleScreen;
  EXPECT_TRUE(game.peer.ui.battleScreenOpen);
  EXPECT_EQ(asked.SideLbl1, "Prussia");
  EXPECT_EQ(asked.SideLbl2, "France");
  EXPECT_EQ(asked.LdrSide1Lbl, "Ruchel");
  EXPECT_EQ(asked.BtlInfStr[0], 9);
  EXPECT_EQ(asked.BtlInfStr[1], 12);
  EXPECT_TRUE(asked.SelectStrategyBtn);
  ASSERT_GE(asked.BtlMemo.size(), 3u);
  EXPECT_EQ(asked.BtlMemo[0], "Battle at : 10,10");

  // Both play the battle out; the host's "Continue" ends it on both screens.
  ASSERT_TRUE(game.RunUntil(
      [&] { return !game.host.ui.battleScreenOpen && !game.peer.ui.battleScreenOpen; }, 10'000));
  const Word prussianChoice = p.BattleList[1].BattleOrder[kPrussia];
  EXPECT_GE(prussianChoice, 1);
  EXPECT_EQ(f.BattleList[1].BattleOrder[kPrussia], prussianChoice);
  // What the peer's screen showed last: the host's result, and each line of its fire in
  // the order it was fired.
  const BattleScreen& seen = game.peer.ui.battleScreen;
  EXPECT_FALSE(seen.SelectStrategyBtn);
  EXPECT_EQ(seen.BtlTypeLbl, StrategyName(f.BattleList[1].BattleIs));
  EXPECT_EQ(seen.BtlInfLost[0], static_cast<int>(f.BattleList[1].InfHits[kPrussia]));
  EXPECT_EQ(seen.BtlInfLost[1], static_cast<int>(f.BattleList[1].InfHits[kFrance]));
  std::vector<std::string> fired;
  for (const Bytes& m : game.session.first().Sent())
    if (MessageNumber(m) == TKVNBattleMsg::kNumber)
      fired.push_back(Decode<TKVNBattleMsg>(m).Msg.str());
  ASSERT_LE(fired.size(), seen.BtlMemo.size());
  EXPECT_EQ(std::vector<std::string>(seen.BtlMemo.end() - static_cast<long>(fired.size()),
                                     seen.BtlMemo.end()),
            fired);
  if (f.BattleList[1].Intensity != 0) {
    EXPECT_FALSE(fired.empty());
  }
  EXPECT_EQ(p.NoticeX, 0);
}

// Message 82 and a stray 83 alone, on a machine built for them.
TEST(BattleMessages, TheRequestPutsTheReceiversSideLeftAndAStrayAnswerChangesNothing) {
  HeadlessFrontend ui;
  auto p = testing::NewCampaign(ui);
  const Word army = testing::AddArmy(*p, kPrussia, 40, 30);
  testing::AddCorps(*p, army, 40, 30, "Ruchel");
  p->Game.Network = true;
  p->PlayerSide = kPrussia;
  p->EnemySide = kFrance;
  TKVNBattleRqstStrategyMsg m;
  m.mbcb = 3;
  m.mbMySide = kFrance;
  m.mbEnemySide = kPrussia;
  m.mbbt.xx = 7;
  m.mbbt.yy = 8;
  m.mbbt.InfTotal[kFrance] = 20;
  m.mbbt.InfTotal[kPrussia] = 14;
  m.mbbt.InfHits[kPrussia] = 3;
  m.mbbt.BattleLdrs[kPrussia] = 1;
  EXPECT_EQ(KVNPlayMessage(*p, Encode(m)).verdict, Verdict::kAccept);
  EXPECT_EQ(p->CurBattle, 3);
  EXPECT_EQ(p->BtlMySide, kPrussia);
  EXPECT_EQ(ui.battleScreen.SideLbl1, "Prussia");
  EXPECT_EQ(ui.battleScreen.LdrSide1Lbl, "Ruchel");
  EXPECT_EQ(ui.battleScreen.BtlInfStr[0], 14);
  EXPECT_EQ(ui.battleScreen.BtlInfLost[0], 3);
  EXPECT_TRUE(ui.battleScreen.SelectStrategyBtn);

  // A strategy answer is the joining machine's to give: from the host it is refused.
  TKVNBattleStrategyMsg answer;
  answer.value = 4;
  EXPECT_EQ(KVNPlayMessage(*p, Encode(answer)).verdict, Verdict::kNotAdmitted);
  EXPECT_EQ(p->BattleList[3].BattleOrder[kFrance], 0);
}

// Messages of play as the machine that does not run the phases receives them.
TEST(PlayMessages, EachActsOnTheGameOrTheScreenAndRefusedOnesChangeNothing) {
  HeadlessFrontend ui;
  auto p = testing::NewCampaign(ui);
  const Word army = testing::AddArmy(*p, kPrussia, 40, 30);
  const Word corps = testing::AddCorps(*p, army, 40, 30, "Ruchel");
  const Word d = testing::AddDivision(*p, kPrussia, corps, 40, 30);
  p->Game.Network = true;
  p->PlayerSide = kPrussia;
  p->EnemySide = kFrance;
  p->Game.Sides[kPrussia].Fog = 2;

  TKVNMoveUnit move;
  move.mbAction = kMoveDivision;
  move.mbNmbr = d;
  move.mbValue = 12;
  move.mbValue2 = 13;
  KVNPlayMessage(*p, Encode(move));
  EXPECT_EQ(p->Game.Brgd[d].LX, 12);
  EXPECT_EQ(p->Game.Brgd[d].LY, 13);
  move.mbAction = kMoveArmy;
  move.mbNmbr = 50;  // no army 50: nothing moves
  KVNPlayMessage(*p, Encode(move));
  move.mbNmbr = 0;
  KVNPlayMessage(*p, Encode(move));
  EXPECT_EQ(p->Game.ArmyHQ[army].LX, 40);

  TKVNSendProgressMsg progress;
  progress.Progress = 300;
  progress.Date = {1806, 10, 9, kAfternoon};
  progress.Conditions = kRaining;
  progress.Ground = -3;
  EXPECT_EQ(KVNPlayMessage(*p, Encode(progress)).verdict, Verdict::kAccept);
  EXPECT_EQ(p->Game.Current, (TDate{1806, 10, 9, kAfternoon}));
  EXPECT_EQ(p->Game.Weather.Ground, -3);
  EXPECT_EQ(ui.progress, 300);
  EXPECT_EQ(ui.messageCaption, "..In progress..");
  EXPECT_EQ(ui.timeCaption, "Afternoon");
  progress.Ground = 90;  // no ground is that wet
  progress.Date.Day = 10;
  EXPECT_EQ(KVNPlayMessage(*p, Encode(progress)).verdict, Verdict::kBadValues);
  EXPECT_EQ(p->Game.Current.Day, 9);

  TKVNSendingGameParaDataMsg params;
  params.StartX = 5;
  params.EndX = 4;  // an empty play area
  params.StartY = 1;
  params.EndY = 32;
  EXPECT_EQ(KVNPlayMessage(*p, Encode(params)).verdict, Verdict::kBadValues);
  params.EndX = 40;
  params.WeatherGround = 65533;
  params.FreeDeploy = true;
  EXPECT_EQ(KVNPlayMessage(*p, Encode(params)).verdict, Verdict::kAccept);
  EXPECT_EQ(p->Game.StartX, 5);
  EXPECT_EQ(p->Game.Weather.Ground, -3);
  EXPECT_TRUE(p->Game.FreeDeploy);

  TKVNSendPauseRequestMsg pause;
  pause.value = kFrance;
  KVNPlayMessage(*p, Encode(pause));
  EXPECT_TRUE(p->OrdersRequested);
  EXPECT_EQ(ui.messageCaption, "Orders Requested");

  TKVNCHATMSG chat;
  chat.Msg = "Vorwärts!";
  KVNPlayMessage(*p, Encode(chat));
  EXPECT_EQ(ui.chat.back(), "France>    Vorwärts!");
  EXPECT_TRUE(ui.chatShown);
  SendMessageBtnClick(*p, std::string(50, 'x'));
  EXPECT_EQ(ui.chat.back(), "Prussia>    " + std::string(40, 'x'));

  TKVNEliminatedMsg gone;
  gone.value = d;
  const std::string name = p->Game.Brgd[d].Name.str();
  KVNPlayMessage(*p, Encode(gone));
  EXPECT_EQ(ui.messages.back(), name + " has surrendered.");
  EXPECT_FALSE(p->Game.Brgd[d].Active);
}

// Messages that arrive while a handler of the rules runs wait for it to finish.
TEST(PeerInbox, WaitsWhileARuleRunsAndAppliesInOrderAfterwards) {
  HeadlessFrontend ui;
  auto p = testing::NewCampaign(ui);
  p->Game.Network = true;
  p->PlayerSide = kPrussia;
  p->EnemySide = kFrance;
  TKVNCHATMSG first;
  first.Msg = "one";
  TKVNCHATMSG second;
  second.Msg = "two";
  QueuePeerMessage(*p, Encode(first));
  {
    const RuleScope running(*p);
    const PeerDelivery held = ApplyPeerMessages(*p);
    EXPECT_EQ(held.applied, 0u);
    EXPECT_EQ(held.waiting, 1u);
    QueuePeerMessage(*p, Encode(second));
  }
  const PeerDelivery done = ApplyPeerMessages(*p);
  EXPECT_EQ(done.applied, 2u);
  EXPECT_FALSE(done.refused);
  EXPECT_EQ(ui.chat, (std::vector<std::string>{"France>    one", "France>    two"}));
  // A message of the wrong size is refused and named for the owner to drop the peer.
  QueuePeerMessage(*p, Bytes{100, 0, 0, 0, 1});
  const PeerDelivery broken = ApplyPeerMessages(*p);
  ASSERT_TRUE(broken.refused);
  EXPECT_EQ(broken.refused->verdict, Verdict::kBadSize);
}

// The other player leaves in the middle of a round: the host's game goes on being
// saveable, and the save resumes as the host with everything played so far.
TEST(PeerLeaves, InTheMiddleOfARoundTheGameIsSavedWholeAndResumesHosting) {
  TwoMachines game;
  game.checkRounds = false;
  ASSERT_TRUE(StartNetworkGame(game.host, kNetworkFrance));
  ASSERT_TRUE(StartNetworkGame(game.peer, kNetworkPrussia));
  game.JoinAndOpen();
  // France ends its orders; the round begins and the peer vanishes before answering.
  EndOrdersBtnClick(*game.host.c);
  game.Carry();
  ASSERT_FALSE(game.peer.c->PeerInbox.empty());
  game.peer.c->PeerInbox.clear();
  PeerLeft(*game.host.c);
  Campaign& f = *game.host.c;
  EXPECT_EQ(game.host.ui.chat.back(), "The Prussian player has quit.");
  EXPECT_EQ(game.host.ui.phaseCaption, kPeerGoneCaption);
  EXPECT_TRUE(game.host.ui.visible(Button::SaveGame));
  EXPECT_EQ(StepHeadless(f, game.host.ui), HeadlessStep::Waiting);

  testing::TempDir dir;
  ASSERT_TRUE(SaveGameAndHistory(f, dir / "left.ADX"));
  const std::uint64_t played = StateHash(f);

  Machine again;
  StartChoices choices;
  choices.ScenChoice = kSavedGameChoice;
  choices.ChosenFile = dir / "left.ADX";
  again.c->DataDirs = {kData};
  ASSERT_TRUE(LoadStartChoice(*again.c, choices));
  ASSERT_TRUE(CompleteSetUp(*again.c, choices));
  EXPECT_TRUE(again.c->Game.Network);
  EXPECT_TRUE(again.c->IsHost);
  EXPECT_EQ(again.c->PlayerSide, kFrance);
  EXPECT_EQ(StateHash(*again.c), played);
  // The Prussian machine's save of the same game resumes joining.
  ASSERT_TRUE(SaveGameAndHistory(*game.peer.c, dir / "joined.ADX"));
  Machine joining;
  choices.ChosenFile = dir / "joined.ADX";
  joining.c->DataDirs = {kData};
  ASSERT_TRUE(CompleteSetUp(*joining.c, choices));
  EXPECT_FALSE(joining.c->IsHost);
  EXPECT_EQ(joining.c->PlayerSide, kPrussia);
  FinishMainWindowCreate(*again.c);
  FirstDisplay(*again.c);
  // The other machine joins the resumed game: France's orders come first.
  MemorySession session;
  HeadlessFrontend otherUi;
  auto other = std::make_unique<Campaign>(otherUi);
  session.Join(*again.c, *other);
  PeerJoined(*again.c);
  EXPECT_EQ(again.ui.phaseCaption, kOrdersPhaseCaption);
  EXPECT_EQ(again.c->Game.PlayerTurn, kFrance);
}

}  // namespace
}  // namespace korvane
