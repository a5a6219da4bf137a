/*
 * Runs the combat phase against a headless front end and checks what it leaves in the campaign, on
 * the battle screen, in the messages and in the battle timer. Divisions are placed first, then
 * StartCombat turns their contacts into the battle list. From there a test either lets
 * BattleTickerTimer advance CurBattle or sets CurBattle itself and calls one routine, so orders
 * written into a BattleList entry come after StartCombat. Tests that need exact draws pick a seed
 * with FindSeed and compare the end state with SeedAfter.
 */
#include "combat/loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/detection.h"
#include "combat/morale.h"
#include "flow/driver.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/random.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::DrawsFrom;
using testing::FindSeed;
using testing::NewCampaign;
using testing::SeedAfter;

// Members are initialised in the order they are declared, and each step needs an earlier one: the
// campaign is built on ui, the armies in the campaign, the corps in the armies.
class CombatLoop : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word frArmy = AddArmy(*c, kFrance, 30, 30);
  Word prArmy = AddArmy(*c, kPrussia, 40, 30);
  Word frCorps = AddCorps(*c, frArmy, 30, 30, "Lannes");
  Word prCorps = AddCorps(*c, prArmy, 40, 30, "Ruchel");

  CombatLoop() {
    c->Game.Sides[kPrussia].Control = false;  // the computer's side
    c->Game.Sides[kFrance].Control = true;
    c->OrdersRequested = true;  // the combat phase hands over to an orders phase
  }
  TBrigade& D(Word d) { return c->Game.Brgd[d]; }
  // Strngth and StartTotal are set alike so that the division starts without losses. InContact is
  // set by hand because divisions are placed directly and no movement runs before StartCombat
  // looks for battles.
  Word Fighter(Word side, Word x, Word y, Word strength, Byte arm = testing::kInfantry) {
    const Word d = AddDivision(*c, side, side == kFrance ? frCorps : prCorps, x, y, arm);
    D(d).Strngth = strength;
    D(d).StartTotal = strength;
    D(d).InContact = true;
    return d;
  }
  // Detection as the end of the turn runs it, and the combat phase's start.
  bool StartCombat() {
    // The first call tells whether there is a battle at all. It is repeated once
    // LookForAdjacentBattles has run, and the second result can be dropped because
    // CheckForIllegalBattle below gives the final answer.
    if (CheckCombatPhase(*c)) {
      LookForAdjacentBattles(*c);
      CheckCombatPhase(*c);
    }
    if (!CheckForIllegalBattle(*c)) return false;
    c->MapMode = kMapCombat;
    // Zero means no battle has been taken up yet, so the first tick moves on to battle 1.
    c->CurBattle = 0;
    return true;
  }
};

TEST_F(CombatLoop, UnderFullFogABattleIsFoughtOutUnlessTheArmyCommanderIsAtHand) {
  struct Case {
    Word hqY;  // the French headquarters' row; the battle is at (10, 10)
    bool shown;
  };
  // Row 12 puts the headquarters two hexes from the battle, row 11 next to it and row 10 in the
  // same hex, so being at hand means a distance of at most one.
  for (const Case k : {Case{12, false}, Case{11, true}, Case{10, true}}) {
    HeadlessFrontend u;
    auto cc = NewCampaign(u);
    cc->Game.Sides[kFrance].Fog = 3;
    cc->Game.Sides[kFrance].Control = true;
    cc->OrdersRequested = true;
    const Word fa = AddArmy(*cc, kFrance, 10, k.hqY);
    const Word pa = AddArmy(*cc, kPrussia, 40, 30);
    const Word fc = AddCorps(*cc, fa, 10, 12, "Lannes");
    const Word pc = AddCorps(*cc, pa, 40, 30, "Ruchel");
    for (const auto& [side, corps] : {std::pair{kFrance, fc}, std::pair{kPrussia, pc}}) {
      const Word d = AddDivision(*cc, side, corps, 10, 10);
      cc->Game.Brgd[d].Strngth = 20;
      cc->Game.Brgd[d].StartTotal = 20;
      cc->Game.Brgd[d].InContact = true;
    }
    ASSERT_TRUE(CheckCombatPhase(*cc));
    ASSERT_TRUE(CheckForIllegalBattle(*cc));
    cc->MapMode = kMapCombat;
    cc->CurBattle = 0;
    BattleTickerTimer(*cc);
    EXPECT_EQ(u.battleScreenOpen, k.shown) << "headquarters at row " << k.hqY;
    // A battle fought out unseen leaves the timer running so that the next tick can go on; a shown
    // one keeps it stopped while the player's buttons drive the battle.
    EXPECT_EQ(u.running(Timer::Battle), !k.shown);
    if (k.shown) {
      EXPECT_TRUE(u.battleScreen.SelectStrategyBtn);
      EXPECT_EQ(u.battleScreen.BtlMemo.front(), "Battle at : 10,10");
      continue;
    }
    // Both sides were commanded by the computer, and the army heard of it by report.
    EXPECT_NE(cc->BattleList[1].BattleOrder[1], 0);
    EXPECT_NE(cc->BattleList[1].BattleOrder[2], 0);
    EXPECT_EQ(cc->Game.BtlReports[1].FromCrp, fc);
    EXPECT_TRUE(cc->Game.BtlReports[1].Active);
    EXPECT_EQ(cc->Game.BtlReports[1].LocX, 10);
    EXPECT_EQ(cc->Game.BtlReports[1].InfStartOfDay, 20);
    EXPECT_EQ(cc->Game.BtlReports[2].FromCrp, 0);  // Prussia sees its battles
  }
}

// Hits are counted against the side that took them, so the other side profits: 11 against 5 passes
// 2 x 5 = 10 and side 2 wins, while 10 against 5 is exactly double and stays undecided. With no
// hits at all nobody wins, yet 1 against 0 is enough.
TEST_F(CombatLoop, TheWinnerNeedsMoreThanTwiceTheOtherSidesHits) {
  struct Case {
    Word taken1, taken2, winner;
  };
  c->BattleList[1].xx = 10;
  c->CurBattle = 1;
  for (const Case k :
       {Case{10, 5, 0}, Case{11, 5, 2}, Case{5, 11, 1}, Case{0, 0, 0}, Case{1, 0, 2}}) {
    TBattleList& b = c->BattleList[1];
    // Side 1's hits are split over infantry and cavalry, 11 becoming 5 and 6, and side 2's are
    // booked as artillery, so the cases fail unless the hits of all three arms are added up.
    b.InfHits[1] = static_cast<Word>(k.taken1 / 2);
    b.CavHits[1] = static_cast<Word>(k.taken1 - k.taken1 / 2);
    b.ArtyHits[2] = k.taken2;
    b.InfHits[2] = 0;
    b.CavHits[2] = 0;
    // The cases share one campaign and its win table, so the count is compared with its value just
    // before the call; side 2 already has a win when the last case begins.
    const Word before = k.winner ? c->Game.VPS.Wins[1][k.winner] : 0;
    RoundWinner(*c);
    EXPECT_EQ(b.WinSd, k.winner) << k.taken1 << " against " << k.taken2;
    if (k.winner) {
      EXPECT_EQ(c->Game.VPS.Wins[1][k.winner], before + 1);
    }
  }
}

TEST_F(CombatLoop, ReadinessGainedInAnAutomaticPitchedBattle) {
  TBattleList& b = c->BattleList[1];
  b.xx = 10;
  b.yy = 10;
  b.BattleIs = kStrategyPitchedBattle;
  c->CurBattle = 1;
  const Word other = AddCorps(*c, frArmy, 30, 30, "Davout");
  c->Game.CrpsHQ[frCorps].Combat = 8;
  c->Game.CrpsHQ[other].Combat = 6;
  const Word a = Fighter(kFrance, 10, 10, 5);
  const Word d = Fighter(kFrance, 10, 10, 5);
  D(d).Crp = static_cast<Byte>(other);
  // Each division: a Random(10) thrown away, then Random(7) + 3 = 4.
  const std::uint32_t seed =
      FindSeed({10, 7, 10, 7}, [](const std::vector<int>& r) { return r[1] == 1 && r[3] == 1; });
  c->RandSeed = seed;
  GainReadiness(*c, false);
  EXPECT_EQ(c->RandSeed, SeedAfter(seed, 4));
  EXPECT_EQ(D(a).Readiness, 2);
  EXPECT_EQ(D(d).Readiness, 1);

  // On the battle screen under Hold every division gains 1 or 2, never above 2.
  b.BattleIs = kStrategyHold;
  D(a).Readiness = 3;
  D(d).Readiness = 0;
  GainReadiness(*c, true);
  EXPECT_EQ(D(a).Readiness, 2);
  EXPECT_GE(D(d).Readiness, 1);
}

TEST_F(CombatLoop, BothSidesWithdrawingInAnAutomaticBattleOnlyAddToTheRetreatCount) {
  c->Game.Sides[kFrance].Fog = 3;
  const Word fr = Fighter(kFrance, 10, 10, 20);
  const Word pr = Fighter(kPrussia, 10, 10, 20);
  ASSERT_TRUE(StartCombat());
  c->CurBattle = 1;
  TBattleList& b = c->BattleList[1];
  b.BattleOrder[1] = kStrategyWithdrawal;
  b.BattleOrder[2] = kStrategyWithdrawal;
  ResolveBattleAutomatically(*c);
  EXPECT_EQ(b.PursuitStn, 0);
  // Resolving the strategies alone adds one to the count, as morale_test.cpp shows; the whole
  // automatic battle brings it to two.
  EXPECT_EQ(D(fr).RetreatU, 2);
  EXPECT_EQ(D(pr).RetreatU, 2);
  EXPECT_EQ(D(fr).LY, 10);  // nobody moves in this phase
  EXPECT_EQ(D(pr).LY, 10);
  EXPECT_EQ(c->Game.BtlReports[1].FromCrp, 0);
}

TEST_F(CombatLoop, AnAutomaticPitchedBattleCostsBothSides) {
  c->Game.Sides[kFrance].Fog = 3;
  const Word fr = Fighter(kFrance, 10, 10, 40);
  const Word pr = Fighter(kPrussia, 10, 10, 40);
  ASSERT_TRUE(StartCombat());
  c->CurBattle = 1;
  TBattleList& b = c->BattleList[1];
  b.BattleOrder[1] = kStrategyPitchedBattle;
  b.BattleOrder[2] = kStrategyPitchedBattle;
  ResolveBattleAutomatically(*c);
  EXPECT_EQ(b.BattleIs, kStrategyPitchedBattle);
  EXPECT_EQ(b.Intensity, 2);
  // The tallies hold every hit taken, and the losses have been resolved.
  EXPECT_GT(b.InfHits[1] + b.InfHits[2], 0);
  EXPECT_EQ(D(fr).Losses, 0);
  EXPECT_EQ(D(pr).Losses, 0);
  EXPECT_GT(c->Game.Sides[kFrance].Casualties + c->Game.Sides[kPrussia].Casualties, 0);
  // The strengths are summed because no seed is set here: one side alone might come through
  // unhurt, but the pair must fall below 40 + 40 = 80.
  EXPECT_LT(D(fr).Strngth + D(pr).Strngth, 80);
  EXPECT_TRUE(c->Game.BtlReports[1].Active);
}

TEST_F(CombatLoop, FirstSkirmishesAreOnlyAnnouncedAndThePhaseEndsInOneTick) {
  // Two hexes where Prussia, hopelessly outnumbered and without cavalry, is caught.
  for (Word x : {Word{10}, Word{20}}) {
    // Divisions are numbered in the order they are added, so France has 1 and 3 and Prussia 2 and
    // 4; the checks below use those numbers.
    Fighter(kFrance, x, 10, 40);
    Fighter(kPrussia, x, 10, 5);
  }
  ASSERT_TRUE(StartCombat());
  EXPECT_EQ(c->BattleList[1].btltype, kPrussiaCaught);
  c->UI.StartTimer(Timer::Battle);
  BattleTickerTimer(*c);
  EXPECT_EQ(ui.announcements, (std::vector<std::string>{"Skirmish at 10,10", "Skirmish at 20,10"}));
  EXPECT_EQ(c->MapMode, kMapOrders);  // the orders phase that was asked for
  EXPECT_FALSE(ui.running(Timer::Battle));
  // The mark outlasts the phase, and the next combat phase in a marked hex no longer stops at an
  // announcement.
  EXPECT_TRUE(c->Map[10][10].Skirmish);
  EXPECT_TRUE(c->Map[20][10].Skirmish);

  // The next combat phase in the same hexes drives the caught side off, towards its
  // retreat town, one skirmish per tick.
  c->Game.CrpsHQ[prCorps].RetreatTown = testing::AddTown(*c, 10, 20, "Erfurt", kPrussia);
  ASSERT_TRUE(StartCombat());
  BattleTickerTimer(*c);
  EXPECT_EQ(c->CurBattle, 1);
  EXPECT_TRUE(ui.running(Timer::Battle));
  EXPECT_EQ(D(2).LX, 10);
  EXPECT_TRUE(D(2).LY == 11 || D(2).LY == 12) << D(2).LY;
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().rfind("Division 2 forced to withdraw from 10,10", 0), 0u)
      << ui.messages.back();
  BattleTickerTimer(*c);
  EXPECT_EQ(c->CurBattle, 2);
  EXPECT_NE(D(4).LY, 10);
}

TEST_F(CombatLoop, UnderFullFogFirstSkirmishesAreNotAnnounced) {
  c->Game.Sides[kFrance].Fog = 3;
  Fighter(kFrance, 10, 10, 40);
  Fighter(kPrussia, 10, 10, 5);
  ASSERT_TRUE(StartCombat());
  BattleTickerTimer(*c);
  EXPECT_TRUE(ui.announcements.empty());
  EXPECT_NE(c->MapMode, kMapCombat);
}

TEST_F(CombatLoop, ABattleAfterAWithdrawalIsTakenUpInTheSamePhase) {
  // Battle 1: France withdraws (its cavalry can carry it off); battle 2: a full battle.
  const Word runner = Fighter(kFrance, 10, 10, 5, testing::kCavalryArm);
  Fighter(kPrussia, 10, 10, 40);
  Fighter(kFrance, 20, 10, 20);
  Fighter(kPrussia, 20, 10, 20);
  testing::AddTown(*c, 10, 16, "Weimar", kFrance);
  c->Game.CrpsHQ[frCorps].RetreatTown = 1;
  ASSERT_TRUE(StartCombat());
  ASSERT_EQ(c->BattleList[1].btltype, kFranceWithdraws);
  ASSERT_EQ(c->BattleList[2].btltype, kFullBattle);
  BattleTickerTimer(*c);
  EXPECT_EQ(D(runner).LY, 11);
  EXPECT_EQ(ui.messages.back(), "Division 1 is withdrawing.");
  EXPECT_TRUE(ui.running(Timer::Battle));
  // The withdrawal took the first tick and left the timer running; the second tick goes on to
  // battle 2, which needs the player and so opens the screen.
  BattleTickerTimer(*c);
  EXPECT_EQ(c->CurBattle, 2);
  EXPECT_TRUE(ui.battleScreenOpen);
}

}  // namespace
}  // namespace korvane
