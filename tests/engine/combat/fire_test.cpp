#include "combat/fire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/detection.h"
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

class Fire : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word frArmy = AddArmy(*c, kFrance, 30, 30);
  Word prArmy = AddArmy(*c, kPrussia, 40, 30);

  Fire() {
    TBattleList& b = c->BattleList[1];
    b.xx = 10;
    b.yy = 10;
    b.Terrain = kClear;
    b.AtkSd = 1;
    c->CurBattle = 1;
  }
  TBattleList& B() { return c->BattleList[1]; }
  // A division on the battle hex, without a corps so that no leadership draw is made.
  Word Div(Word side, Word strength, Byte arm = testing::kInfantry) {
    const Word d = AddDivision(*c, side, 0, 10, 10, arm);
    c->Game.Brgd[d].Strngth = strength;
    c->Game.Brgd[d].Readiness = 3;  // the neutral readiness
    c->Game.Brgd[d].Army = side == kFrance ? static_cast<Byte>(frArmy) : static_cast<Byte>(prArmy);
    return d;
  }
  Word Dice(Word d, Integer& mod) { return Committed_Dice(*c, d, mod); }
};

TEST_F(Fire, DiceAreAtLeastOneAndAtMostTwiceTheStrength) {
  Integer mod = 0;
  const Word empty = Div(kFrance, 0);
  EXPECT_EQ(Dice(empty, mod), 1);
  EXPECT_EQ(mod, 100);

  // Guns of quality 4 in a town they defend: far above 200 %.
  B().Terrain = kTownTerrain;
  B().FortMod = 2;
  B().AtkSd = 2;
  const Word guns = Div(kFrance, 5, testing::kArtillery);
  c->Game.Brgd[guns].Quality = 4;
  EXPECT_EQ(Dice(guns, mod), 10);
  EXPECT_GT(mod, 250);
}

TEST_F(Fire, DaysWithoutSuppliesAndFatigueCutTheModifier) {
  const Word d = Div(kFrance, 10);
  Integer mod = 0;
  struct Case {
    Word days;
    Integer mod;
  };
  for (const Case k : {Case{0, 100}, Case{1, 90}, Case{9, 10}, Case{10, 10}, Case{11, 10}}) {
    c->Game.Brgd[d].DaysWOSpls = k.days;
    Dice(d, mod);
    EXPECT_EQ(mod, k.mod) << k.days << " days";
  }
  c->Game.Brgd[d].DaysWOSpls = 0;
  c->Game.Brgd[d].Fatigue = 4;
  Dice(d, mod);
  EXPECT_EQ(mod, 80);
  // A fatigue of 20 would take it to 0: it stops at 10 before the later factors.
  c->Game.Brgd[d].Fatigue = 20;
  c->Game.Brgd[d].Quality = 0;
  B().FortMod = 1;
  B().AtkSd = 2;  // the division defends a fortified town: x2 after the floor
  Dice(d, mod);
  EXPECT_EQ(mod, 20);
}

TEST_F(Fire, LeadershipAndTheEmperorAndTheGuard) {
  const Word corps = AddCorps(*c, frArmy, 30, 30, "Lannes");
  c->Game.CrpsHQ[corps].Combat = 5;
  c->Game.CrpsHQ[corps].AvgMorale = 3;
  const Word d = Div(kFrance, 10);
  c->Game.Brgd[d].Crp = static_cast<Byte>(corps);
  Integer mod = 0;
  Dice(d, mod);
  EXPECT_EQ(mod, 100);  // Combat 5: x50/50
  c->Game.CrpsHQ[corps].Combat = 10;
  Dice(d, mod);
  EXPECT_EQ(mod, 150);  // x75/50
  c->Game.ArmyHQ[frArmy].LX = 10;
  c->Game.ArmyHQ[frArmy].LY = 12;
  Dice(d, mod);
  EXPECT_EQ(mod, 200);  // the army's headquarters two hexes away: x4/3
  const Word guard = Div(kFrance, 3);
  c->Game.Brgd[guard].Quality = 4;
  Dice(d, mod);
  EXPECT_EQ(mod, 250);  // one quality-4 division on the hex: x5/4
  c->Game.CrpsHQ[corps].AvgMorale = 0;
  Dice(d, mod);
  EXPECT_EQ(mod, 125);
  // Under Hold the commander's rating gains 1 or 2 by one draw.
  c->Game.CrpsHQ[corps].Combat = 5;
  c->Game.CrpsHQ[corps].AvgMorale = 3;
  B().BattleOrder[1] = 2;
  c->RandSeed = 7;
  const int bonus = DrawsFrom(7, {2})[0] + 1;
  Dice(d, mod);
  EXPECT_EQ(c->RandSeed, SeedAfter(7, 1));
  EXPECT_EQ(mod, (100 * (25 + 5 * (5 + bonus)) / 50) * 4 / 3 * 5 / 4);
}

TEST_F(Fire, CavalrySuperiorityLevels) {
  struct Case {
    Word mine, theirs, side, level;
  };
  for (const Case k : {Case{8, 0, 1, 2}, Case{8, 2, 1, 4}, Case{8, 3, 1, 2}, Case{9, 3, 1, 3},
                       Case{3, 9, 2, 3}, Case{8, 5, 0, 0}}) {
    B().CavSd = 0;
    B().CavSuper = 0;
    B().CavTotal[1] = k.mine;
    B().CavTotal[2] = k.theirs;
    FigureMods(*c);
    EXPECT_EQ(B().CavSd, k.side) << k.mine << " v " << k.theirs;
    EXPECT_EQ(B().CavSuper, k.level) << k.mine << " v " << k.theirs;
  }
}

TEST_F(Fire, TownFortificationAndRiverCrossing) {
  B().Terrain = kTownTerrain;
  testing::AddTown(*c, 10, 10, "Jena", kPrussia);
  c->Game.Cities[1].Fort = 3;
  const Word a = Div(kFrance, 5);
  const Word b = Div(kFrance, 5);
  Div(kPrussia, 5);
  c->Game.Brgd[a].CrossRiver = true;
  c->Game.Brgd[b].CrossRiver = true;
  FigureMods(*c);
  EXPECT_EQ(B().FortMod, 3);
  EXPECT_EQ(B().CrossedRiver, 1);
}

// One die thrown from a seed whose two draws make `roll`.
Word OneDie(Campaign& c, Word tohit, int roll) {
  c.RandSeed = FindSeed({6, 6}, [&](const std::vector<int>& r) { return r[0] + r[1] + 2 == roll; });
  return RollTheDice(c, 0, 1, tohit, 1);
}

TEST_F(Fire, ADieScoresOnceAtItsNumberAndTwiceThreeAbove) {
  struct Case {
    Word tohit;
    int roll;
    Word hits;
  };
  for (const Case k : {Case{9, 8, 0}, Case{9, 11, 1}, Case{9, 12, 2}, Case{7, 9, 1}, Case{7, 10, 2},
                       Case{8, 10, 1}, Case{8, 11, 2}})
    EXPECT_EQ(OneDie(*c, k.tohit, k.roll), k.hits) << "to-hit " << k.tohit << " roll " << k.roll;
}

TEST_F(Fire, HitsGoToTheTallyOfTheFiringArmAndFatigueFollows) {
  const Word inf = Div(kFrance, 4);
  const Word cav = Div(kPrussia, 4, testing::kCavalryArm);
  Committed_ToHit(*c, 1, 3, inf);
  Committed_ToHit(*c, 2, 2, cav);
  EXPECT_EQ(B().InfHits[2], 3);
  EXPECT_EQ(B().CavHits[1], 2);

  // Intensity 0 still draws once; cavalry tires one more; 12 is the most.
  c->RandSeed = 5;
  SetFatigue(*c, inf, 0);
  EXPECT_EQ(c->RandSeed, SeedAfter(5, 1));
  EXPECT_EQ(c->Game.Brgd[inf].Fatigue, 0);
  SetFatigue(*c, cav, 0);
  EXPECT_EQ(c->Game.Brgd[cav].Fatigue, 1);
  c->Game.Brgd[cav].Fatigue = 11;
  c->RandSeed = FindSeed({4}, [](const std::vector<int>& r) { return r[0] == 3; });
  SetFatigue(*c, cav, 2);
  EXPECT_EQ(c->Game.Brgd[cav].Fatigue, 12);
}

TEST_F(Fire, SurplusHitsMoveToInfantryThenOnToCavalryButNeverToGuns) {
  B().InfTotal[2] = 5;
  B().CavTotal[2] = 2;
  B().ArtyTotal[2] = 1;
  B().CavHits[2] = 4;   // 2 too many
  B().ArtyHits[2] = 3;  // 2 too many
  B().InfHits[2] = 4;   // 4 + 2 + 2 = 8: 3 too many
  FirePhase(*c, 1);
  EXPECT_EQ(B().InfHits[2], 5);
  EXPECT_EQ(B().CavHits[2], 5);
  EXPECT_EQ(B().ArtyHits[2], 1);
  EXPECT_EQ(B().InfHits[1], 0);  // the firing side's tallies are not touched
}

TEST_F(Fire, AllocationStopsAfterElevenEmptySweeps) {
  // One infantry division of strength 1 and no fatigue takes an infantry hit on a draw of
  // at most 2 out of 25.
  const Word d = Div(kFrance, 1);
  B().InfHits[1] = 1;
  std::initializer_list<int> eleven = {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
  const std::uint32_t miss = FindSeed(eleven, [](const std::vector<int>& r) {
    for (int x : r)
      if (x <= 2) return false;
    return true;
  });
  c->RandSeed = miss;
  Allocate_Casualties(*c);
  // Eleven sweeps of the first step, and the left-over steps offer nothing to an
  // infantry tally of a side that is not being pursued.
  EXPECT_EQ(c->RandSeed, SeedAfter(miss, 11));
  EXPECT_EQ(B().InfHits[1], 1);
  EXPECT_EQ(c->Game.Brgd[d].Losses, 0);

  // Ten misses and then a hit: the eleventh sweep places it.
  const std::uint32_t late = FindSeed(eleven, [](const std::vector<int>& r) {
    for (std::size_t i = 0; i < 10; ++i)
      if (r[i] <= 2) return false;
    return r[10] <= 2;
  });
  c->RandSeed = late;
  Allocate_Casualties(*c);
  EXPECT_EQ(B().InfHits[1], 0);
  EXPECT_EQ(c->Game.Brgd[d].Losses, 1);
}

TEST_F(Fire, ATallyBeyondWhatTheDivisionsCanTakeStaysInTheTally) {
  const Word d = Div(kFrance, 3);
  B().ArtyHits[1] = 10;         // the guns' hits may land on any arm
  c->Game.Brgd[d].Fatigue = 7;  // weight (3 + 7) * 10 = 100: every draw of 0..99 accepts
  Allocate_Casualties(*c);
  EXPECT_EQ(c->Game.Brgd[d].Losses, 3);
  EXPECT_EQ(B().ArtyHits[1], 7);
}

TEST_F(Fire, RemoveCasualtiesCountsLossesAndStrengthGoesDown) {
  const Word inf = Div(kFrance, 6);
  const Word guns = Div(kFrance, 6, testing::kArtillery);
  TBrigade& a = c->Game.Brgd[inf];
  TBrigade& g = c->Game.Brgd[guns];
  a.StartTotal = 6;
  g.StartTotal = 6;
  a.OverallMorale = 4;
  a.Losses = 2;
  g.Losses = 6;
  RemoveCasualties(*c);
  EXPECT_EQ(c->Game.Sides[kFrance].Casualties, 2 + 12);  // other arms count twice
  EXPECT_EQ(a.Strngth, 4);
  EXPECT_EQ(a.Losses, 0);
  EXPECT_LE(a.Wounded + a.Stragglers, 2);  // each point is killed, wounded or straggling
  EXPECT_EQ(g.Strngth, 0);
  EXPECT_EQ(g.OverallMorale, 0);
  EXPECT_EQ(c->Game.VPS.Divisions[kFrance], 1);
}

}  // namespace
}  // namespace korvane
