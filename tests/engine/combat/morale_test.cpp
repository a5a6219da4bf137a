#include "combat/morale.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/detection.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/random.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::DrawsFrom;
using testing::FindSeed;
using testing::NewCampaign;
using testing::SeedAfter;

// Battle 1 is at (10, 10) with France, side 1, attacking, so Prussia is the defender unless a test
// changes AtkSd. Both headquarters stand well away from that hex.
class Morale : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word frArmy = AddArmy(*c, kFrance, 30, 30);
  Word prArmy = AddArmy(*c, kPrussia, 40, 30);
  Word frCorps = AddCorps(*c, frArmy, 30, 30, "Lannes");
  Word prCorps = AddCorps(*c, prArmy, 40, 30, "Ruchel");

  Morale() {
    TBattleList& b = c->BattleList[1];
    b.xx = 10;
    b.yy = 10;
    b.AtkSd = 1;
    c->CurBattle = 1;
  }
  TBattleList& B() { return c->BattleList[1]; }
  TBrigade& D(Word d) { return c->Game.Brgd[d]; }
  Word Div(Word side, Word x, Word y, Word strength) {
    const Word d = AddDivision(*c, side, side == kFrance ? frCorps : prCorps, x, y);
    D(d).Strngth = strength;
    D(d).StartTotal = strength;
    return d;
  }
};

TEST_F(Morale, TheDefendersStrategyPrevailsOnEqualScores) {
  // Hold scores 1; a withdrawal without cavalry halves the commander's 2: no draws at all.
  B().BattleOrder[1] = kStrategyHold;
  B().BattleOrder[2] = kStrategyWithdrawal;
  B().BattleLdrshp[2] = 2;
  const Word pr = Div(kPrussia, 10, 10, 5);
  // An arbitrary seed: finding it unchanged proves that neither order drew a random number.
  c->RandSeed = 3;
  ResolveBattleStrategy(*c);
  EXPECT_EQ(c->RandSeed, 3u);
  EXPECT_EQ(B().BattleIs, kStrategyWithdrawal);  // side 2 defends
  EXPECT_EQ(B().PursuitStn, 2);
  EXPECT_EQ(B().Intensity, 0);
  EXPECT_EQ(D(pr).RetreatU, 1);

  B().AtkSd = 2;
  // The score has been written back into BattleLdrshp, so the 2 must be restored; left at 1 it
  // would be halved to 0 and no longer tie with Hold.
  B().BattleLdrshp[2] = 2;
  B().PursuitStn = 0;
  ResolveBattleStrategy(*c);
  EXPECT_EQ(B().BattleIs, kStrategyHold);
}

TEST_F(Morale, BothWithdrawingLeavesNobodyPursued) {
  B().BattleOrder[1] = kStrategyWithdrawal;
  B().BattleOrder[2] = kStrategyWithdrawal;
  const Word fr = Div(kFrance, 10, 10, 5);
  const Word pr = Div(kPrussia, 10, 10, 5);
  ResolveBattleStrategy(*c);
  EXPECT_EQ(B().BattleIs, kStrategyWithdrawal);
  // PursuitStn names the withdrawing side, 2 in the test above; when both go it stays 0, since
  // neither is left to pursue.
  EXPECT_EQ(B().PursuitStn, 0);
  EXPECT_EQ(D(fr).RetreatU, 1);
  EXPECT_EQ(D(pr).RetreatU, 1);
}

TEST_F(Morale, PitchedBattleScoresWithItsDraws) {
  // Infantry side: L + Random(3), and against a side with no cavalry + Random(6) + 3.
  B().BattleOrder[1] = kStrategyPitchedBattle;
  B().BattleOrder[2] = kStrategyHold;
  B().BattleLdrshp[1] = 4;
  B().InfTotal[1] = 10;
  B().CavTotal[1] = 2;
  c->RandSeed = 11;
  // DrawsFrom replays the generator from the same seed, so its limits must follow the order in
  // which the routine draws, 3 before 6. The score lies between 4 + 0 + 0 + 3 = 7 and 4 + 2 + 5 +
  // 3 = 14, above Hold's 1 whatever the seed.
  const std::vector<int> r = DrawsFrom(11, {3, 6});
  ResolveBattleStrategy(*c);
  EXPECT_EQ(B().BattleLdrshp[1], 4 + r[0] + r[1] + 3);
  EXPECT_EQ(B().BattleLdrshp[2], 1);
  EXPECT_EQ(B().BattleIs, kStrategyPitchedBattle);
  EXPECT_EQ(B().Intensity, 2);
}

TEST_F(Morale, LossesOfThirtyFivePercentGiveASecondTestAboveFifteen) {
  struct Case {
    int extra;  // the Random(20) draw
    int tests;  // morale tests made
  };
  for (const Case k : {Case{15, 1}, Case{16, 2}}) {
    const Word d = Div(kFrance, 10, 10, 20);
    D(d).Losses = 7;  // 35 %
    D(d).OverallMorale = 4;
    const std::uint32_t seed =
        FindSeed({20}, [&](const std::vector<int>& r) { return r[0] == k.extra; });
    c->RandSeed = seed;
    TestMoraleLoss(*c, d);
    // The first draw settles how many tests follow and each test takes one more, so a draw of 15
    // uses two numbers and 16 uses three.
    EXPECT_EQ(c->RandSeed, SeedAfter(seed, 1 + k.tests)) << "draw " << k.extra;
  }
}

TEST_F(Morale, ACollapseSendsTheDivisionBackAndLoadsItsCorps) {
  // Morale 2, no losses (one test when the first draw exceeds 0) and a loss of 2 (the
  // test draws 61..90): morale 0, two hexes back, and 4
  // for the corps.
  const Word d = Div(kFrance, 10, 10, 20);
  D(d).OverallMorale = 2;
  c->RandSeed = FindSeed(
      {20, 100}, [](const std::vector<int>& r) { return r[0] > 0 && r[1] >= 61 && r[1] <= 90; });
  TestMoraleLoss(*c, d);
  EXPECT_EQ(D(d).OverallMorale, 0);
  EXPECT_EQ(D(d).RetreatU, 2);
  EXPECT_EQ(c->Game.CrpsHQ[frCorps].CommandStress, 4);
}

TEST_F(Morale, AWinningCorpsWithSuppliesTakesTwoThirdsOfTheStress) {
  B().WinSd = kFrance;
  c->Game.CrpsHQ[frCorps].CrySupplies = 5;
  // Two thirds of 4 is 2.67, kept as 2; without supplies the next 4 count in full and make 6.
  // Outside a battle 3 more are added whole, giving 9 where the reduced share would give 8.
  AddCommandStress(*c, frCorps, 4);
  EXPECT_EQ(c->Game.CrpsHQ[frCorps].CommandStress, 2);
  c->Game.CrpsHQ[frCorps].CrySupplies = 0;
  AddCommandStress(*c, frCorps, 4);
  EXPECT_EQ(c->Game.CrpsHQ[frCorps].CommandStress, 6);
  c->CurBattle = 0;  // outside a battle nobody has won
  c->Game.CrpsHQ[frCorps].CrySupplies = 5;
  AddCommandStress(*c, frCorps, 3);
  EXPECT_EQ(c->Game.CrpsHQ[frCorps].CommandStress, 9);
}

TEST_F(Morale, AShatteredCorpsGetsANewBreakPointByItsLeaders) {
  struct Case {
    Byte inspire, admin;
    Word breakPt;  // morale 4 + 1 and morale 1 + 1 = 7, then the leaders' adjustment
  };
  // The leaders' sums of 6, 8, 12 and 20 change the 7 by -2, -1, 0 and +1. The 7 is counted from
  // the morale before the collapse; afterwards the divisions stand at 1 and 0, which would give 3.
  for (const Case k : {Case{3, 3, 5}, Case{4, 4, 6}, Case{6, 6, 7}, Case{10, 10, 8}}) {
    HeadlessFrontend u;
    auto cc = NewCampaign(u);
    const Word k1 = AddCorps(*cc, AddArmy(*cc, kFrance, 5, 5), 5, 5, "Lannes");
    TCorps& crp = cc->Game.CrpsHQ[k1];
    crp.Inspire = k.inspire;
    crp.Admin = k.admin;
    crp.CrpStance = 3;
    // Stress equal to the break point is enough to shatter the corps.
    crp.CommandStress = 9;
    crp.BreakPt = 9;
    const Word a = AddDivision(*cc, kFrance, k1, 5, 5);
    const Word b = AddDivision(*cc, kFrance, k1, 5, 5);
    cc->Game.Brgd[a].OverallMorale = 4;
    cc->Game.Brgd[b].OverallMorale = 1;
    TestForShattered(*cc);
    EXPECT_EQ(crp.CrpStance, 0);
    EXPECT_EQ(crp.BreakPt, k.breakPt) << int{k.inspire} + k.admin;
    EXPECT_EQ(cc->Game.Brgd[a].OverallMorale, 1);  // 4 - 1, then - 2 from 3
    EXPECT_EQ(cc->Game.Brgd[b].OverallMorale, 0);
    EXPECT_EQ(cc->Game.Brgd[a].RetreatU, 4);
    ASSERT_EQ(u.messages.size(), 1u);
    EXPECT_EQ(u.messages[0], "Lannes has been shattered.");
  }
}

// A retreat count a file left at the top of its type is held there, not overflowed
// (the sanitizer build checks), when a shattered corps adds to it.
TEST_F(Morale, RetreatCountsAtTheEdgeOfTheirTypeStayThere) {
  TCorps& crp = c->Game.CrpsHQ[frCorps];
  crp.CrpStance = 3;
  crp.BreakPt = 1;
  crp.CommandStress = 5;
  for (TBrigade& div : c->Game.Brgd)
    if (div.Active && div.Crp == frCorps) div.RetreatU = std::numeric_limits<Integer>::max();
  TestForShattered(*c);
  EXPECT_EQ(crp.CrpStance, 0);
  for (const TBrigade& div : c->Game.Brgd) {
    if (div.Active && div.Crp == frCorps) {
      EXPECT_EQ(div.RetreatU, std::numeric_limits<Integer>::max());
    }
  }
}

TEST_F(Morale, AShatteredCorpsIsNotAnnouncedUnderFullFogAndStressBelowTheBreakPointHolds) {
  c->Game.Sides[kFrance].Fog = 3;
  TCorps& crp = c->Game.CrpsHQ[frCorps];
  crp.CrpStance = 3;
  crp.BreakPt = 5;
  crp.CommandStress = 4;
  TestForShattered(*c);
  EXPECT_EQ(crp.CrpStance, 3);
  crp.CommandStress = 5;
  TestForShattered(*c);
  EXPECT_EQ(crp.CrpStance, 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Morale, WithNowhereToGoADivisionSurrenders) {
  // Retreat count 1, quality 3: 1 - 3 + 4 = 2 loss points, each costing a point of
  // strength. No town anywhere, so no route.
  const Word weak = Div(kFrance, 10, 10, 2);
  D(weak).Quality = 3;
  D(weak).RetreatU = 1;
  D(weak).Army = static_cast<Byte>(frArmy);
  D(weak).Name = "Suchet";
  RetreatTheUnit(*c, weak);
  EXPECT_FALSE(D(weak).Active);
  EXPECT_EQ(c->Game.Sides[kFrance].Casualties, 2);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Suchet has surrendered!");

  // The same two loss points take this division from 5 to 3, so it stays where it is and no second
  // message appears.
  const Word strong = Div(kFrance, 10, 10, 5);
  D(strong).Quality = 3;
  D(strong).RetreatU = 1;
  RetreatTheUnit(*c, strong);
  EXPECT_TRUE(D(strong).Active);
  EXPECT_EQ(D(strong).Strngth, 3);
  EXPECT_EQ(D(strong).LX, 10);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(Morale, AfterTheBattleStragglersOfAnEmptyDivisionWalkBackUpToThreeHexes) {
  const Word town = AddTown(*c, 10, 20, "Weimar", kFrance);
  c->Game.CrpsHQ[frCorps].RetreatTown = town;
  const Word d = Div(kFrance, 10, 10, 0);
  // Strength 0 alone does not remove a division: its wounded and stragglers keep it on the map,
  // while the one below with neither is taken off.
  D(d).Wounded = 1;
  D(d).Stragglers = 4;
  D(d).OverallMorale = 3;
  const Word gone = Div(kFrance, 10, 10, 0);  // nothing left at all
  CheckRetreats(*c);
  EXPECT_FALSE(D(gone).Active);
  EXPECT_EQ(D(d).OverallMorale, 0);
  EXPECT_EQ(D(d).LY, 13);  // 1 + 4 capped at 3, all spent
  EXPECT_EQ(D(d).RetreatU, 0);
  EXPECT_EQ(D(d).CurStance, 1);
  EXPECT_EQ(D(d).Readiness, 0);
  EXPECT_EQ(D(d).Fatigue, 6);  // two a step
}

TEST_F(Morale, ARefusedRetreatStepEndsTheRetreatWhereTheDivisionStands) {
  const Word town = AddTown(*c, 10, 20, "Weimar", kFrance);
  c->Game.CrpsHQ[frCorps].RetreatTown = town;
  const Word d = Div(kFrance, 10, 10, 5);
  D(d).RetreatU = 2;
  // Every hex around is packed with friends beyond any stacking limit.
  for (Word dir = 1; dir <= 6; ++dir) {
    const Hex n = Neighbour(10, 10, dir);
    Div(kFrance, n.X, n.Y, 300);  // the same corps: half of it, 150, counts
  }
  RetreatTheUnit(*c, d);
  EXPECT_EQ(D(d).LX, 10);
  EXPECT_EQ(D(d).LY, 10);
  // The refused step still uses up one of the two retreats, and the other is not tried. The route
  // entry shows that a way to the town was found, so this is not the case of having nowhere to go,
  // which costs strength.
  EXPECT_EQ(D(d).RetreatU, 1);
  EXPECT_NE(D(d).Route[1], 0);
}

TEST_F(Morale, TheComputerWithdrawsFromOverwhelmingOddsAndFightsOtherwise) {
  c->Map[10][10].Side = kPrussia;  // Prussia holds the hex; France attacks
  B().AtkSd = kFrance;
  const Word fr = Div(kFrance, 10, 10, 10);
  D(fr).Quality = 2;
  const Word pr = Div(kPrussia, 10, 10, 10);
  B().Readiness[2] = 10;
  AssignAICombatMode(*c, kPrussia);
  EXPECT_EQ(B().BattleOrder[2], kStrategyPitchedBattle);
  // At equal strength the readiness decides: 10 allows a pitched battle, 0 leaves pinning.
  B().Readiness[2] = 0;
  AssignAICombatMode(*c, kPrussia);
  EXPECT_EQ(B().BattleOrder[2], kStrategyPinning);

  D(fr).Strngth = 30;  // three times as strong
  AssignAICombatMode(*c, kPrussia);
  EXPECT_EQ(B().BattleOrder[2], kStrategyWithdrawal);
  // ... unless a road leads back into friendly ground: then it holds.
  const Hex back = Neighbour(10, 10, kSouth);
  c->Map[back.X][back.Y].Side = kPrussia;
  c->Map[back.X][back.Y].Road[kSouth] = 1;
  AssignAICombatMode(*c, kPrussia);
  EXPECT_EQ(B().BattleOrder[2], kStrategyHold);

  // Falling back already: withdrawal whatever the odds.
  D(fr).Strngth = 1;
  // The friendly road is still in place and the odds are now 10 to 1 in Prussia's favour, so the
  // stance alone accounts for the withdrawal.
  D(pr).CurStance = 1;
  AssignAICombatMode(*c, kPrussia);
  EXPECT_EQ(B().BattleOrder[2], kStrategyWithdrawal);
}

TEST_F(Morale, CavalryFacingLittleInfantryCharges) {
  B().AtkSd = kFrance;
  Div(kFrance, 10, 10, 10);
  Div(kPrussia, 10, 10, 10);
  // These totals are set by hand and do not match the two divisions of strength 10. With the other
  // totals fixed, 24 enemy infantry still invite the charge and 25 end it.
  B().CavTotal[1] = 30;
  B().InfTotal[1] = 10;
  B().InfTotal[2] = 24;
  B().CavTotal[2] = 5;
  B().Readiness[1] = 10;
  AssignAICombatMode(*c, kFrance);
  EXPECT_EQ(B().BattleOrder[1], kStrategyCavalryCharge);
  B().InfTotal[2] = 25;
  AssignAICombatMode(*c, kFrance);
  EXPECT_NE(B().BattleOrder[1], kStrategyCavalryCharge);
}

}  // namespace
}  // namespace korvane
