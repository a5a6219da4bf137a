/*
 * Plays battles through the handlers of the battle screen's buttons and checks the screen, the
 * battle record and the divisions after each step. OpenBattle takes the placed divisions through
 * detection and one tick of the loop until the screen is up; then a strategy is chosen, a round
 * resolved and the battle ended. Several tests overwrite BattleIs, Intensity or the hit tallies
 * between opening and resolving, so that the round has a known strategy whatever was drawn before.
 * The last test leaves all the clicking to the headless run.
 */
#include "combat/round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/detection.h"
#include "combat/loop.h"
#include "combat/morale.h"
#include "flow/driver.h"
#include "flow/headless_run.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::NewCampaign;

// Matches whole lines; a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class BattleRound : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word frArmy = AddArmy(*c, kFrance, 30, 30);
  Word prArmy = AddArmy(*c, kPrussia, 40, 30);
  Word frCorps = AddCorps(*c, frArmy, 30, 30, "Lannes");
  Word prCorps = AddCorps(*c, prArmy, 40, 30, "Ruchel");

  BattleRound() {
    c->Game.Sides[kFrance].Control = true;
    c->Game.Speed = 3;
    c->Game.CrpsHQ[frCorps].AvgMorale = 3;
    c->Game.CrpsHQ[prCorps].AvgMorale = 3;
  }
  TBrigade& D(Word d) { return c->Game.Brgd[d]; }
  TBattleList& B() { return c->BattleList[1]; }
  // A corps of 0 stands for the side's own corps. Every fighter is placed in the one hex (10, 10),
  // so they all join the same battle.
  Word Fighter(Word side, Word strength, Byte arm = testing::kInfantry, Word corps = 0) {
    if (corps == 0) corps = side == kFrance ? frCorps : prCorps;
    const Word d = AddDivision(*c, side, corps, 10, 10, arm);
    D(d).Strngth = strength;
    D(d).StartTotal = strength;
    D(d).InContact = true;
    return d;
  }
  // The battle taken up by the combat phase and put on the screen.
  void OpenBattle() {
    // A failed ASSERT leaves this function and not the test, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE; without that a test would go on with no screen open. The trace
    // names this step in the failure text.
    SCOPED_TRACE("opening the battle");
    ASSERT_TRUE(CheckCombatPhase(*c));
    ASSERT_TRUE(CheckForIllegalBattle(*c));
    ASSERT_EQ(B().btltype, kFullBattle);
    c->MapMode = kMapCombat;
    c->CurBattle = 0;
    BattleTickerTimer(*c);
    ASSERT_TRUE(ui.battleScreenOpen);
  }
};

TEST_F(BattleRound, TheScreenOpensWithTheBattlesModifiersAndCommanders) {
  c->Map[10][10].Terrain = kClear;
  c->Game.ArmyHQ[frArmy].LX = 10;
  c->Game.ArmyHQ[frArmy].LY = 12;
  const Word second = AddCorps(*c, frArmy, 30, 30, "Davout");
  Fighter(kFrance, 10, testing::kCavalryArm);
  Fighter(kFrance, 10, testing::kInfantry, second);  // equal strength: the first listed leads
  D(Fighter(kFrance, 2)).Quality = 4;
  Fighter(kPrussia, 10);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  const BattleScreen& s = ui.battleScreen;
  EXPECT_EQ(s.SideLbl1, "France");
  EXPECT_EQ(s.SideLbl2, "Prussia");
  EXPECT_EQ(s.LdrSide1Lbl, "Lannes");
  EXPECT_EQ(s.LdrSide2Lbl, "Ruchel");
  // The battle record counts sides from 1, the screen's arrays from 0. French infantry is 10 + 2 =
  // 12, the cavalry division being listed apart.
  EXPECT_EQ(s.BtlInfStr[0], 12);
  EXPECT_EQ(s.BtlCavStr[0], 10);
  EXPECT_TRUE(s.SelectStrategyBtn);
  EXPECT_EQ(
      s.BtlMemo,
      (std::vector<std::string>{
          "Battle at : 10,10", " Modifiers", "Clear (Terrain) Effect On Artillery +20%",
          "No Terrain Effect On Infantry", "Clear (Terrain) Effect On Cavalry 0%",
          "French have Cavalry Superiority", "Effect On Artillery +33%", "Effect On Infantry +20%",
          "French Readiness 0", "Prussian Readiness 0", "Emperor bonus +33%", "Guard bonus +33%"}));
}

TEST_F(BattleRound, StrategiesOfferedToThePlayer) {
  struct Case {
    Word attacker;   // AtkSd
    Word readiness;  // the player's side's readiness on the hex
    Byte terrain;
    std::string pinning;
    bool pitched, charge;
  };
  // Each later case changes one thing in the first: defending turns Pinning into Hold and takes
  // away the charge, readiness 0 takes away the pitched battle, and town terrain the charge.
  // Cavalry is 10 to 9 throughout, so it makes no difference between cases.
  for (const Case& k : {Case{kFrance, 2, kClear, "Pinning", true, true},
                        Case{kPrussia, 2, kClear, "Hold", true, false},
                        Case{kFrance, 0, kClear, "Pinning", false, true},
                        Case{kFrance, 2, kTownTerrain, "Pinning", true, false}}) {
    HeadlessFrontend u;
    auto cc = NewCampaign(u);
    cc->BattleList[1].xx = 10;
    cc->BattleList[1].yy = 10;
    cc->CurBattle = 1;
    TBattleList& b = cc->BattleList[1];
    b.AtkSd = k.attacker;
    b.Readiness[1] = k.readiness;
    b.Terrain = k.terrain;
    b.CavTotal[1] = 10;
    b.CavTotal[2] = 9;
    SelectStrategyBtnClick(*cc);
    EXPECT_TRUE(u.battleScreen.AtkStrategyPanel);
    EXPECT_FALSE(u.battleScreen.SelectStrategyBtn);
    EXPECT_EQ(u.battleScreen.StrategyPinningBtn, k.pinning);
    EXPECT_EQ(u.battleScreen.StrategyPitchedBtn, k.pitched);
    EXPECT_EQ(u.battleScreen.StrategyChargeBtn, k.charge);
    EXPECT_EQ(b.BtlMode, 1);
  }
}

TEST_F(BattleRound, BothWithdrawingEndsTheBattleAtOnce) {
  const Word fr = Fighter(kFrance, 10);
  const Word pr = Fighter(kPrussia, 10);
  D(pr).CurStance = 1;  // the computer's side is falling back: it withdraws
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  SelectStrategyBtnClick(*c);
  StrategyWithdrawBtnClick(*c);
  EXPECT_EQ(B().BattleIs, kStrategyWithdrawal);
  EXPECT_TRUE(Has(ui.battleScreen.BtlMemo, "Withdrawal underway"));
  EXPECT_EQ(ui.pausedMs, 600u);
  EXPECT_TRUE(ui.battleScreen.EndOfBattleBtn);
  EXPECT_FALSE(ui.battleScreen.ResolveBattleRoundBtn);
  EXPECT_EQ(D(fr).RetreatU, 2);
  EXPECT_EQ(D(pr).RetreatU, 2);
  EXPECT_EQ(B().WinSd, 0);
  // Closing the screen hands control back to the loop, and the battle timer must run again for the
  // next tick to come.
  EndOfBattleBtnClick(*c);
  EXPECT_FALSE(ui.battleScreenOpen);
  EXPECT_TRUE(ui.running(Timer::Battle));
  EXPECT_EQ(ui.messageCaption, "Battle completed");
}

TEST_F(BattleRound, HoldFiresNothingAndBuildsReadiness) {
  Fighter(kFrance, 10);
  const Word pr = Fighter(kPrussia, 10);
  D(pr).Readiness = 3;
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  ASSERT_EQ(B().AtkSd, kFrance);  // nobody holds the hex: France attacks
  SelectStrategyBtnClick(*c);
  StrategyPrepareBtnClick(*c);  // the attacker's button is "Pinning"
  EXPECT_EQ(B().BattleOrder[1], kStrategyPinning);
  // Whatever the contest gave, the round is fought as if the defender's Hold prevailed.
  B().BattleIs = kStrategyHold;
  // The click on the strategy has already run the contest, so its three results are overwritten
  // together; a leftover intensity or pursuit would not belong to a Hold.
  B().Intensity = 0;
  B().PursuitStn = 0;
  ResolveBattleRoundBtnClick(*c);
  EXPECT_EQ(B().WinSd, 0);
  EXPECT_EQ(B().InfHits[1] + B().InfHits[2], 0);
  EXPECT_EQ(D(pr).Readiness, 2);  // 3 drops to the ceiling of 2
  EXPECT_GE(D(1).Readiness, 1);
  EXPECT_TRUE(ui.battleScreen.EndOfBattleBtn);
}

TEST_F(BattleRound, ACavalryChargeCostsTheChargedSideGroundNotMen) {
  c->Game.CrpsHQ[prCorps].AvgMorale = 3;
  const Word horse = Fighter(kFrance, 30, testing::kCavalryArm);
  D(horse).OverallMorale = 3;
  const Word tired = Fighter(kFrance, 10, testing::kCavalryArm);
  D(tired).OverallMorale = 2;               // morale 2 does not charge
  const Word foot = Fighter(kPrussia, 15);  // 40 against 15: not overwhelmed
  D(foot).Fatigue = 10;
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  B().AtkSd = kFrance;
  B().BattleOrder[1] = kStrategyCavalryCharge;
  B().BattleOrder[2] = kStrategyCavalryCharge;
  B().BattleIs = kStrategyCavalryCharge;
  B().Intensity = 1;
  ResolveBattleRoundBtnClick(*c);
  const auto& memo = ui.battleScreen.BtlMemo;
  // One line per charging division is expected, and as the tired one stays out the count is 1.
  EXPECT_EQ(std::count_if(memo.begin(), memo.end(),
                          [](const std::string& l) { return l.rfind("Division ", 0) == 0; }),
            1);
  EXPECT_EQ(memo.back().rfind("Division 1 Str:30 Ftg:0  Mod:", 0), 0u) << memo.back();
  EXPECT_EQ(D(foot).Strngth, 15);
  EXPECT_EQ(D(foot).Losses, 0);
  // Without a hit the next check would compare 0 with 0. The hits go into the retreat count
  // instead of Losses, which is how the foot keeps its strength of 15.
  ASSERT_GT(B().InfHits[2], 0);
  EXPECT_EQ(D(foot).RetreatU, B().InfHits[2]);
  EXPECT_EQ(D(foot).Fatigue, 12);
}

TEST_F(BattleRound, TheWinnerRelievesItsCommandersAndTheBeatenAttackerFallsBack) {
  const Word fr = Fighter(kFrance, 10);
  const Word pr = Fighter(kPrussia, 10);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  c->Game.CrpsHQ[frCorps].CommandStress = 7;
  c->Game.CrpsHQ[prCorps].CrpStance = 3;
  B().BattleOrder[2] = kStrategyPitchedBattle;
  B().BattleIs = kStrategyHold;  // no fire, then the tallies decide
  B().Intensity = 0;
  // 3 is more than 2 x 1, so France wins on the tallies alone, as Hold adds no hits. They stay in
  // the record, so the second round below is won in the same way.
  B().InfHits[1] = 1;
  B().InfHits[2] = 3;
  ResolveBattleRoundBtnClick(*c);
  EXPECT_EQ(B().WinSd, kFrance);
  EXPECT_EQ(c->Game.CrpsHQ[frCorps].CommandStress, 5);
  EXPECT_EQ(c->Game.CrpsHQ[prCorps].CrpStance, 1);
  EXPECT_EQ(D(pr).CurStance, 1);
  EXPECT_NE(D(fr).CurStance, 1);
  EXPECT_EQ(c->Game.VPS.Wins[1][1], 1);

  c->Game.CrpsHQ[frCorps].CommandStress = 1;
  ResolveBattleRoundBtnClick(*c);
  // A win takes off 2, but 1 goes to 0 and not below.
  EXPECT_EQ(c->Game.CrpsHQ[frCorps].CommandStress, 0);
}

TEST_F(BattleRound, AShownBattleIsFoughtHeadlessToTheNextOrdersPhase) {
  c->Map[10][10].Side = kPrussia;
  for (int i = 0; i < 3; ++i) {
    Fighter(kFrance, 15);
    Fighter(kPrussia, 15);
  }
  // EndOfTurn starts the combat phase here; OrdersRequested makes the loop go on to orders
  // afterwards, which is where the headless run comes to rest.
  c->OrdersRequested = true;
  c->MapMode = kMapMovement;
  c->MovePulse = 9;
  EndOfTurn(*c);
  ASSERT_EQ(c->MapMode, kMapCombat);
  ASSERT_TRUE(ui.running(Timer::Battle));
  HeadlessStop stop;
  // With a limit of zero periods the run still plays the battle to its end and stops at the orders
  // phase with Limit.
  stop.periods = 0;
  EXPECT_EQ(RunHeadless(*c, ui, stop), HeadlessEnd::Limit);
  EXPECT_EQ(c->MapMode, kMapOrders);
  EXPECT_FALSE(ui.battleScreenOpen);
  EXPECT_TRUE(Has(ui.log, "caption: Battle completed"));
  EXPECT_TRUE(Has(ui.log, "phase: Combat Phase Over"));
  EXPECT_TRUE(Has(ui.log, "battle: Battle at : 10,10"));
  // The test clicks no button itself, so a French order is there because the headless run chose
  // one for the player.
  EXPECT_NE(B().BattleOrder[1], 0);
  EXPECT_NE(B().BattleIs, 0);
}

}  // namespace
}  // namespace korvane
