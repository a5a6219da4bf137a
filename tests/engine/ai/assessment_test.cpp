#include "ai/assessment.h"

#include <gtest/gtest.h>

#include "engine/ai/ai_fixture.h"
#include "state/geometry.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AiCampaign;
using testing::DrawsFrom;

constexpr std::uint32_t kSeed = 991;

// The facts a rating reads, for side `side`.
void Facts(Campaign& c, Word side) {
  DeleteOldFacts(c);
  BaseFactGenerator(c, side);
  checkNotSafe(c);
  checkThreatened(c);
}

TEST(Assessment, StrengthMarginsNeedHalfAgainAndThreePoints) {
  struct Case {
    Word friendly, enemy, friendlyGreater, enemyGreater;
  };
  // 6 against 4 is not above 4 * 3 div 2 = 6; 4 against 2 is not 3 above it.
  const Case cases[] = {{6, 4, 0, 0}, {7, 4, 3, 0}, {4, 2, 0, 0}, {6, 2, 4, 0}, {4, 7, 0, 3}};
  for (const Case& k : cases) {
    AiCampaign f;
    const Word t = f.Town(1, 10, 10, kPrussia);
    const Word fr = AddArmy(*f.c, kFrance, 30, 30);
    const Word pr = AddArmy(*f.c, kPrussia, 1, 1);
    const Word frc = AddCorps(*f.c, fr, 30, 30, "A");
    const Word prc = AddCorps(*f.c, pr, 1, 1, "B");
    f.g().Brgd[AddDivision(*f.c, kPrussia, prc, 10, 13)].Strngth = k.friendly;
    f.g().Brgd[AddDivision(*f.c, kFrance, frc, 12, 10)].Strngth = k.enemy;
    // Four hexes out: not counted.
    f.g().Brgd[AddDivision(*f.c, kFrance, frc, 10, 14)].Strngth = 50;
    Facts(*f.c, kPrussia);
    const TCities& town = f.g().Cities[t];
    EXPECT_EQ(town.ActualFriendlyStrength, k.friendly);
    EXPECT_EQ(town.ActualEnemyStrength, k.enemy);
    EXPECT_EQ(town.FriendlyGreater, k.friendlyGreater) << k.friendly << " v " << k.enemy;
    EXPECT_EQ(town.EnemyGreater, k.enemyGreater) << k.friendly << " v " << k.enemy;
  }
}

TEST(Assessment, RetreatRatingFallsWithTheEnemysDistanceInTens) {
  struct Case {
    Word distance, rating;
  };
  // Within 3 hexes nothing is a refuge; 4..13 hexes count as one ten, 14..23 as two.
  const Case cases[] = {{3, 0}, {4, 12}, {10, 12}, {13, 12}, {14, 11}, {20, 11}, {24, 10}};
  for (const Case& k : cases) {
    AiCampaign f;
    const Word t = f.Town(1, 2, 2, kPrussia, 3);
    const Word pr = AddArmy(*f.c, kPrussia, 2, 2);
    AddCorps(*f.c, pr, 2, 2, "B");
    const Word fr = AddArmy(*f.c, kFrance, 2, 2 + k.distance);
    AddDivision(*f.c, kFrance, AddCorps(*f.c, fr, 40, 30, "A"), 2, 2 + k.distance);
    Facts(*f.c, kPrussia);
    ASSERT_FALSE(f.g().Cities[t].NotSafe) << k.distance;
    CheckRetreatTarget(*f.c, kPrussia);
    EXPECT_EQ(f.g().Cities[t].RetreatTargetRating, k.rating) << k.distance;
  }
}

TEST(Assessment, FrenchAttackRatingsLoseTheDistanceAndSmallOnesAreCleared) {
  // A Prussian town with 40 known strength near it: raw rating W + VP + 40 div 4 = 5 + 1 + 10.
  struct Case {
    Word corpsDistance, rating;
  };
  const Case cases[] = {
      {6, 10}, {12, 0} /* 16 - 12 = 4: cleared */, {20, 0} /* beyond the raw rating: 1, cleared */};
  for (const Case& k : cases) {
    AiCampaign f(kFrance);
    f.french().Strat = 1;
    f.french().AttackTargetRtg[1] = 5;
    const Word t = f.Town(30, 5, 5, kPrussia, 1);
    const Word fr = AddArmy(*f.c, kFrance, 5, 5 + k.corpsDistance);
    AddCorps(*f.c, fr, 5, 5 + k.corpsDistance, "A");
    const Word pr = AddArmy(*f.c, kPrussia, 40, 30);
    const Word d = AddDivision(*f.c, kPrussia, AddCorps(*f.c, pr, 40, 30, "B"), 6, 5);
    f.g().Brgd[d].Strngth = 40;
    f.g().Brgd[d].Known = true;
    Facts(*f.c, kFrance);
    checkAttackTarget(*f.c, kFrance);
    EXPECT_EQ(f.g().Cities[t].AttackTargetRating, k.rating) << k.corpsDistance;
  }
}

TEST(Assessment, SaxonyDefenceSextuplesTheCapitalsHoldRatingWestOfTheElbe) {
  AiCampaign f;
  TPrussianPersonality& p = f.prussian();
  p.Strat = 2;
  p.HoldTargetRtg[2] = 7;
  p.DefendWestCities[2] = true;
  p.DefendSaxony[2] = true;
  const Word capital = f.Town(kSaxonCapital, 20, 20, kPrussia, 5);
  const Word near = f.Town(23, 20, 25, kPrussia, 4);
  const Word far = f.Town(24, 20, 31, kPrussia, 4);
  // An enemy town next to each makes them unsafe.
  f.Town(40, 21, 20, kFrance);
  f.Town(41, 21, 25, kFrance);
  f.Town(42, 21, 31, kFrance);
  f.c->Connections[1] = {capital, 40, 1, 1};
  f.c->Connections[2] = {41, near, 1, 1};
  f.c->Connections[3] = {far, 42, 1, 1};
  Facts(*f.c, kPrussia);
  checkHoldTarget(*f.c, kPrussia);
  EXPECT_EQ(f.g().Cities[capital].HoldTargetRating, 6 * (7 + 5));
  EXPECT_EQ(f.g().Cities[near].HoldTargetRating, 2 * (7 + 4));
  EXPECT_EQ(f.g().Cities[far].HoldTargetRating, 7 + 4);

  // Without the western towns in the plan, the capital west of the Elbe is given up.
  p.DefendWestCities[2] = false;
  checkHoldTarget(*f.c, kPrussia);
  EXPECT_EQ(f.g().Cities[capital].HoldTargetRating, 0);
}

TEST(Assessment, ProtectDrawsAreNarrowFarFromTheEnemyAndConcentrationSeesTheDoubling) {
  AiCampaign f;
  TPrussianPersonality& p = f.prussian();
  p.Strat = 1;
  p.ProtectTargetRtg[1] = 9;
  p.KeepArmyConc[1] = true;
  p.DefendWestCities[1] = true;
  const Word berlin = f.Town(kBerlinTown, 5, 5, kPrussia, 10);
  f.g().Cities[berlin].EastOfElbe = true;
  // The army stands five hexes off, so it has not gathered at Berlin yet.
  const Word pr = AddArmy(*f.c, kPrussia, 5, 10);
  const Word k = AddCorps(*f.c, pr, 5, 10, "B");
  for (int i = 0; i < 3; ++i) AddDivision(*f.c, kPrussia, k, 5, 10);
  f.c->RandSeed = kSeed;

  // No enemy within 50 hexes: both draws are Random(1), which gives 0.
  Facts(*f.c, kPrussia);
  f.g().Cities[berlin].Threatened = 1;
  checkProtectTarget(*f.c, kPrussia);
  // 10 + 9 = 19, scaled by 3 div 3.
  EXPECT_EQ(f.g().Cities[berlin].ProtectTargetRating, 19);
  EXPECT_EQ(f.c->RandSeed, testing::SeedAfter(kSeed, 2));

  // Known enemy strength 1600 (within reach of the army's 3000) is doubled before the
  // concentration test reads it: 3200 is more than the army can gather.
  f.g().Cities[berlin].KnownEnemyStrength = 1600;
  checkProtectTarget(*f.c, kPrussia);
  EXPECT_EQ(f.g().Cities[berlin].KnownEnemyStrength, 3200);
  checkConcentrateArmy(*f.c);
  EXPECT_EQ(f.g().ArmyHQ[pr].ConcentrateAt, 0);
  f.g().Cities[berlin].KnownEnemyStrength = 1600;
  checkConcentrateArmy(*f.c);
  EXPECT_EQ(f.g().ArmyHQ[pr].ConcentrateAt, berlin);
}

// An army that already stands at its own town in five quarters of the enemy seen near it does
// not gather there again; short of that, or at an enemy town it means to attack, it does.
TEST(Assessment, AnArmyDoesNotConcentrateAgainOnItsOwnTownWhereItAlreadyStands) {
  struct Case {
    Word side;  // who holds the town
    int at;     // hexes from the town to the army's divisions
    Word known;
    bool concentrates;
  };
  const Case cases[] = {
      {kPrussia, 0, 2400, false},  // 3000 against 2400 * 5 / 4 = 3000
      {kPrussia, 0, 2401, true},  {kPrussia, 3, 1000, false},
      {kPrussia, 5, 1000, true},  // not there yet
      {kFrance, 0, 1000, true},   // an enemy town
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("at " + std::to_string(k.at) + ", known " + std::to_string(k.known));
    AiCampaign f;
    const Word t = f.Town(1, 10, 10, k.side);
    const Word pr = AddArmy(*f.c, kPrussia, 10, 10 + k.at);
    const Word crp = AddCorps(*f.c, pr, 10, 10 + k.at, "B");
    for (int i = 0; i < 3; ++i)
      f.g().Brgd[AddDivision(*f.c, kPrussia, crp, 10, 10 + k.at)].Strngth = 1000;
    Facts(*f.c, kPrussia);
    f.g().Cities[t].KnownEnemyStrength = k.known;
    (k.side == kPrussia ? f.g().Cities[t].ProtectTargetRating
                        : f.g().Cities[t].AttackTargetRating) = 20;
    f.g().CrpsHQ[crp].isAvailable = true;
    checkConcentrateArmy(*f.c);
    EXPECT_EQ(f.g().ArmyHQ[pr].ConcentrateAt, k.concentrates ? t : 0);
  }
}

// A town is guarded only where the enemy is seen near it. A rich rear town that is merely
// not safe (an enemy corps, unseen, is nearer to it than ours) is left to itself, or an
// advancing army spends its corps on garrisons.
TEST(Assessment, OnlyATownWithTheEnemySeenNearItIsProtected) {
  AiCampaign f(kFrance);
  f.french().Strat = 1;
  f.french().ProtectTargetRtg[1] = 7;
  const Word front = f.Town(2, 5, 8, kFrance, 1);
  const Word rear = f.Town(3, 5, 20, kFrance, 6);
  f.g().Cities[rear].Spls = 60;
  f.g().Cities[rear].Hospital = 1;
  const Word own = AddCorps(*f.c, AddArmy(*f.c, kFrance, 5, 5), 5, 5, "Own");
  AddDivision(*f.c, kFrance, own, 5, 5);
  const Word unseen = AddCorps(*f.c, AddArmy(*f.c, kPrussia, 5, 26), 5, 26, "Unseen");
  AddDivision(*f.c, kPrussia, unseen, 5, 26);
  for (Word k : {own, unseen}) f.g().CrpsHQ[k].AvgMorale = 3;
  const Word seen = AddDivision(*f.c, kPrussia, 0, 5, 10);
  f.g().Brgd[seen].Known = true;
  f.c->RandSeed = kSeed;
  Facts(*f.c, kFrance);
  ASSERT_TRUE(f.g().Cities[rear].NotSafe);
  ASSERT_EQ(f.g().Cities[rear].Threatened, 0);
  ASSERT_EQ(f.g().Cities[front].Threatened, 1);

  checkProtectTarget(*f.c, kFrance);
  EXPECT_EQ(f.g().Cities[rear].ProtectTargetRating, 0);
  // 1000 known div 10 + 7 + 1 and two draws of Random(51 - 2), scaled by 3 div 3.
  const auto draws = DrawsFrom(kSeed, {49, 49});
  EXPECT_EQ(f.g().Cities[front].ProtectTargetRating, 100 + 7 + 1 + draws[0] + draws[1]);
  EXPECT_EQ(f.c->RandSeed, testing::SeedAfter(kSeed, 2));
}

TEST(Assessment, FrenchCutOffTargetsTheNearestSuppliedCorps) {
  AiCampaign f(kFrance);
  TFrenchPersonality& p = f.french();
  p.Strat = 1;
  p.LookForCutOff[1] = true;
  p.CutOffTargetRtg[1] = 2;
  const Word source = f.Town(50, 10, 10, kPrussia, 2);
  const Word pr = AddArmy(*f.c, kPrussia, 40, 30);
  f.g().ArmyHQ[pr].CommSource = static_cast<Byte>(source);
  const Word fr = AddArmy(*f.c, kFrance, 10, 20);
  const Word nearButEmpty = AddCorps(*f.c, fr, 10, 13, "A");
  const Word supplied = AddCorps(*f.c, fr, 10, 16, "B");
  const Word stressed = AddCorps(*f.c, fr, 10, 14, "C");
  for (Word k : {nearButEmpty, supplied, stressed}) {
    f.g().CrpsHQ[k].CrySupplies = k == nearButEmpty ? 0 : 5;
    f.g().CrpsHQ[k].BreakPt = 20;
  }
  f.g().CrpsHQ[stressed].CommandStress = 10;
  f.c->RandSeed = kSeed;
  Facts(*f.c, kFrance);
  checkCutOffTarget(*f.c, kFrance);
  const auto draws = DrawsFrom(kSeed, {10, 10});
  EXPECT_EQ(f.g().Cities[source].CutOffTargetRating, draws[0] + draws[1] + (30 - 6) * 2);
  EXPECT_EQ(f.g().Cities[source].isClosestCorpsTo, supplied);
  EXPECT_EQ(f.g().CrpsHQ[supplied].Objective, source);

  // A line whose town France already holds (an idle army never moves it) is no target,
  // and no corps is sent back to it.
  f.g().Cities[source].Side = kFrance;
  f.g().CrpsHQ[supplied].Objective = 0;
  Facts(*f.c, kFrance);
  checkCutOffTarget(*f.c, kFrance);
  EXPECT_EQ(f.g().Cities[source].CutOffTargetRating, 0);
  EXPECT_EQ(f.g().CrpsHQ[supplied].Objective, 0);
  f.g().Cities[source].Side = kPrussia;

  // Stage 0: no cut-off ratings at all.
  p.Strat = 0;
  checkCutOffTarget(*f.c, kFrance);
  EXPECT_EQ(f.g().Cities[source].CutOffTargetRating, 0);
}

// An army turns round when half its corps are shattered, or when it is cut off from both
// its line of communication and its entry point; one road closed is not enough.
TEST(Assessment, AnArmyRetreatsWhenCutOffFromBothRoadsHomeOrHalfShattered) {
  struct Case {
    const char* name;
    bool ops, pt;
    int shattered;  // of four corps
    bool retreating;
  };
  const Case cases[] = {
      {"open roads", false, false, 0, false},
      {"cut off from the line of communication only", true, false, 0, false},
      {"cut off from the entry point only", false, true, 1, false},
      {"cut off from both", true, true, 0, true},
      {"half the corps shattered", false, false, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AiCampaign f(kFrance);
    const Word fr = AddArmy(*f.c, kFrance, 10, 20);
    for (int i = 0; i < 4; ++i) {
      const Word corps = AddCorps(*f.c, fr, 10, static_cast<Word>(12 + i), "C");
      f.g().CrpsHQ[corps].CrpStance = i < k.shattered ? kCorpsShattered : kCorpsHold;
    }
    Facts(*f.c, kFrance);
    TArmy& army = f.g().ArmyHQ[fr];
    army.CutOffOps = k.ops;
    army.CutOffPt = k.pt;
    checkArmyIsRetreating(*f.c);
    EXPECT_EQ(army.Retreating, k.retreating);
  }
}

// The assessment's town of a headquarters is the nearest active town with the opposite
// tie rule to FindNearestCity's: between two towns at the same distance the
// higher-numbered wins, and no distance is too far.
TEST(Assessment, AHeadquartersTownTiesToTheHigherNumberUnlikeFindNearestCity) {
  AiCampaign f;
  const Word west = f.Town(1, 8, 10, kPrussia);
  const Word east = f.Town(2, 12, 10, kPrussia);
  const Word pr = AddArmy(*f.c, kPrussia, 10, 10);
  const Word k = AddCorps(*f.c, pr, 10, 10, "B");
  Facts(*f.c, kPrussia);
  EXPECT_EQ(f.g().CrpsHQ[k].isLocation, east);
  EXPECT_EQ(f.g().ArmyHQ[pr].isLocation, east);
  Word city = 0, dist = 0;
  ASSERT_TRUE(FindNearestCity(*f.c, 10, 10, city, dist));
  EXPECT_EQ(city, west);
}

}  // namespace
}  // namespace korvane
