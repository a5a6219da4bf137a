#include "combat/detection.h"

#include <gtest/gtest.h>

#include <memory>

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

class BattleDetection : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word fr = AddArmy(*c, kFrance, 2, 2);
  Word pr = AddArmy(*c, kPrussia, 40, 30);
  Word frCorps = AddCorps(*c, fr, 2, 2, "Lannes");
  Word frCorps2 = AddCorps(*c, fr, 2, 3, "Davout");
  Word prCorps = AddCorps(*c, pr, 40, 30, "Ruchel");

  // A division in contact on (x, y) with `strength` points.
  Word Fighter(Word side, Word corps, Word x, Word y, Word strength,
               Byte arm = testing::kInfantry) {
    const Word d = AddDivision(*c, side, corps, x, y, arm);
    c->Game.Brgd[d].Strngth = strength;
    c->Game.Brgd[d].InContact = true;
    return d;
  }
  TBattleList& Battle(Word i) { return c->BattleList[i]; }
};

TEST_F(BattleDetection, ListsEachCorpsOnceAndTheSideNotHoldingTheHexAttacks) {
  c->Map[10][10].Side = kFrance;
  Fighter(kFrance, frCorps, 10, 10, 5);
  Fighter(kPrussia, prCorps, 10, 10, 5);
  Fighter(kFrance, frCorps, 10, 10, 5);
  Fighter(kFrance, frCorps2, 10, 10, 5);
  Fighter(kFrance, 0, 10, 10, 5);
  // Out of contact: no battle opens for it, and its readiness is dropped.
  const Word idle = AddDivision(*c, kFrance, frCorps, 20, 20);
  c->Game.Brgd[idle].Readiness = 3;

  ASSERT_TRUE(CheckCombatPhase(*c));
  EXPECT_EQ(Battle(1).xx, 10);
  EXPECT_EQ(Battle(1).AtkSd, kPrussia);
  EXPECT_EQ(Battle(1).Terrain, kClear);
  EXPECT_EQ(Battle(1).CorpsNmbr[1], 3);
  EXPECT_EQ(Battle(1).BtlCorps[1][1], frCorps);
  EXPECT_EQ(Battle(1).BtlCorps[1][2], frCorps2);
  EXPECT_EQ(Battle(1).BtlCorps[1][3], 0);  // the corps-less division, listed as corps 0
  EXPECT_EQ(Battle(1).CorpsNmbr[2], 1);
  EXPECT_EQ(Battle(2).xx, 0);
  EXPECT_EQ(c->Game.Brgd[idle].Readiness, 0);
}

TEST_F(BattleDetection, CancelsOneSidedAndGunsOnlyHexes) {
  Fighter(kFrance, frCorps, 5, 5, 10);  // nobody to fight
  Fighter(kFrance, frCorps, 8, 8, 10);  // faces only guns
  Fighter(kPrussia, prCorps, 8, 8, 10, testing::kArtillery);
  Fighter(kFrance, frCorps, 12, 12, 10);  // a real battle
  Fighter(kPrussia, prCorps, 12, 12, 10, testing::kCavalryArm);

  ASSERT_TRUE(CheckCombatPhase(*c));
  EXPECT_TRUE(CheckForIllegalBattle(*c));
  EXPECT_EQ(Battle(1).xx, 0);
  EXPECT_EQ(Battle(2).xx, 0);
  EXPECT_EQ(Battle(3).xx, 12);

  // With only the cancelled ones left nothing is fought.
  c->Game.Brgd[5].Active = false;
  c->Game.Brgd[4].Active = false;
  c->Game.Brgd[4].InContact = false;
  c->Game.Brgd[5].InContact = false;
  ASSERT_TRUE(CheckCombatPhase(*c));
  EXPECT_FALSE(CheckForIllegalBattle(*c));
}

TEST_F(BattleDetection, TheLargerAdjacentBattleTakesInTheSmaller) {
  // Battle 1 at (10,10): 12 + 12; battle 2 at (10,11): 11 + 11, next to it.
  Fighter(kFrance, frCorps, 10, 10, 12);
  Fighter(kPrussia, prCorps, 10, 10, 12);
  const Word a = Fighter(kFrance, frCorps2, 10, 11, 11);
  const Word b = Fighter(kPrussia, prCorps, 10, 11, 11);
  c->Game.CrpsHQ[frCorps2].LX = 10;
  c->Game.CrpsHQ[frCorps2].LY = 11;
  ASSERT_TRUE(CheckCombatPhase(*c));
  EXPECT_TRUE(LookForAdjacentBattles(*c));
  EXPECT_EQ(c->Game.Brgd[a].LY, 10);
  EXPECT_EQ(c->Game.Brgd[b].LY, 10);
  EXPECT_EQ(c->Game.CrpsHQ[frCorps2].LY, 10);
}

TEST_F(BattleDetection, NoMergeOnEqualTotalsOrWhenASideHasTenOrLess) {
  struct Case {
    Word first1, first2, second1, second2;
  };
  for (const Case k : {Case{11, 11, 11, 11}, Case{10, 40, 5, 5}}) {
    HeadlessFrontend u;
    auto cc = NewCampaign(u);
    const Word f = AddCorps(*cc, AddArmy(*cc, kFrance, 2, 2), 2, 2, "F");
    const Word p = AddCorps(*cc, AddArmy(*cc, kPrussia, 40, 30), 40, 30, "P");
    auto put = [&](Word side, Word corps, Word y, Word s) {
      const Word d = AddDivision(*cc, side, corps, 10, y);
      cc->Game.Brgd[d].Strngth = s;
      cc->Game.Brgd[d].InContact = true;
    };
    put(kFrance, f, 10, k.first1);
    put(kPrussia, p, 10, k.first2);
    put(kFrance, f, 11, k.second1);
    put(kPrussia, p, 11, k.second2);
    ASSERT_TRUE(CheckCombatPhase(*cc));
    EXPECT_FALSE(LookForAdjacentBattles(*cc)) << k.first1 << " " << k.first2;
  }
}

struct ClassifyCase {
  Word inf1, cav1, inf2, cav2;
  Word expected;
};

class Classification : public BattleDetection,
                       public ::testing::WithParamInterface<ClassifyCase> {};

TEST_P(Classification, ByForcesOnTheHex) {
  const ClassifyCase& k = GetParam();
  if (k.inf1) Fighter(kFrance, frCorps, 10, 10, k.inf1);
  if (k.cav1) Fighter(kFrance, frCorps, 10, 10, k.cav1, testing::kCavalryArm);
  if (k.inf2) Fighter(kPrussia, prCorps, 10, 10, k.inf2);
  if (k.cav2) Fighter(kPrussia, prCorps, 10, 10, k.cav2, testing::kCavalryArm);
  ASSERT_TRUE(CheckCombatPhase(*c));
  CheckForIllegalBattle(*c);
  EXPECT_EQ(Battle(1).btltype, k.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, Classification,
    ::testing::Values(
        // Below 20 points a side is overwhelmed by more than three times its strength.
        ClassifyCase{15, 0, 46, 0, kFranceCaught}, ClassifyCase{15, 0, 45, 0, kFullBattle},
        ClassifyCase{5, 10, 46, 0, kFranceWithdraws},  // its cavalry can carry it away
        ClassifyCase{46, 0, 15, 0, kPrussiaCaught},
        // From 20 points on it takes more than four times.
        // Getting away then needs as much cavalry as the enemy has (none against none).
        ClassifyCase{20, 0, 81, 0, kFranceWithdraws}, ClassifyCase{20, 0, 80, 0, kFullBattle},
        ClassifyCase{10, 10, 80, 5, kFranceWithdraws}, ClassifyCase{10, 10, 70, 11, kFranceCaught},
        // Cavalry on both sides and no infantry: a cavalry battle.
        ClassifyCase{0, 10, 0, 12, kCavalryNeitherScreening},
        // An overwhelmed cavalry side withdraws instead.
        ClassifyCase{0, 5, 0, 16, kFranceWithdraws}));

TEST_F(BattleDetection, CavalryBattleTypeFollowsWhoIsMostlyScreening) {
  // Side 1: three screening and three not, so not mostly screening; side 2: two of three.
  for (Word i = 0; i < 6; ++i) {
    const Word d = Fighter(kFrance, frCorps, 10, 10, 2, testing::kCavalryArm);
    c->Game.Brgd[d].CurStance = i < 3 ? 4 : 3;
  }
  for (Word i = 0; i < 3; ++i) {
    const Word d = Fighter(kPrussia, prCorps, 10, 10, 4, testing::kCavalryArm);
    c->Game.Brgd[d].CurStance = i < 2 ? 4 : 3;
  }
  ASSERT_TRUE(CheckCombatPhase(*c));
  CheckForIllegalBattle(*c);
  EXPECT_EQ(Battle(1).btltype, kCavalryPrussiaScreening);

  const Word extra = Fighter(kFrance, frCorps, 10, 10, 1, testing::kCavalryArm);
  c->Game.Brgd[extra].CurStance = 4;
  ASSERT_TRUE(CheckCombatPhase(*c));
  CheckForIllegalBattle(*c);
  EXPECT_EQ(Battle(1).btltype, kCavalryBothScreening);
}

TEST_F(BattleDetection, AnOverwhelmedSideThatCrossedARiverCannotGetAway) {
  // Whatever the entry held from an earlier phase, the crossing is that of this battle.
  Battle(1).CrossedRiver = 2;
  const Word d = Fighter(kFrance, frCorps, 10, 10, 15);
  Fighter(kPrussia, prCorps, 10, 10, 46);
  ASSERT_TRUE(CheckCombatPhase(*c));
  CheckForIllegalBattle(*c);
  EXPECT_EQ(Battle(1).btltype, kFranceCaught);

  c->Game.Brgd[d].CrossRiver = true;
  ASSERT_TRUE(CheckCombatPhase(*c));
  CheckForIllegalBattle(*c);
  EXPECT_EQ(Battle(1).CrossedRiver, 1);
  EXPECT_EQ(Battle(1).btltype, kFullBattle);
}

TEST_F(BattleDetection, CountsArmsAndStrengthWeightedReadiness) {
  const Word a = Fighter(kFrance, frCorps, 10, 10, 4);
  const Word b = Fighter(kFrance, frCorps, 10, 10, 12, testing::kArtillery);
  c->Game.Brgd[a].Readiness = 3;
  c->Game.Brgd[b].Readiness = 1;
  Fighter(kPrussia, prCorps, 10, 10, 7, testing::kCavalryArm);
  ASSERT_TRUE(CheckCombatPhase(*c));
  CountForcesInBattle(*c, 1);
  EXPECT_EQ(Battle(1).InfTotal[1], 4);
  EXPECT_EQ(Battle(1).ArtyTotal[1], 12);
  EXPECT_EQ(Battle(1).CavTotal[2], 7);
  EXPECT_EQ(Battle(1).Readiness[1], 15);  // (12 + 12) * 10 / 16
  EXPECT_EQ(Battle(1).Readiness[2], 0);
}

TEST_F(BattleDetection, ExtraBattleHexesAndCorpsBeyondTheRecordAreLeftOut) {
  // Sixteen battle hexes: the sixteenth waits for the next combat phase.
  for (Word i = 0; i < 16; ++i) {
    Fighter(kFrance, frCorps, static_cast<Word>(3 + 2 * i), 5, 5);
    Fighter(kPrussia, prCorps, static_cast<Word>(3 + 2 * i), 5, 5);
  }
  ASSERT_TRUE(CheckCombatPhase(*c));
  EXPECT_EQ(Battle(15).xx, 31);
  for (Word i = 1; i <= kBattles; ++i) EXPECT_NE(Battle(i).xx, 33);
}

}  // namespace
}  // namespace korvane
