#include "ai/army_command.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>

#include "ai/assessment.h"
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
using testing::SeedAfter;

// In scenario 2, days 6, 8 and 13 give stages 1, 2 and 3, but French possession of town 54 gives 2
// on day 1, and 3 once the Elbe is crossed. Scenario 1 is quicker, with stage 3 on day 7. Town 43
// brings it there on day 1, yet leaves scenario 3 at stage 1.
TEST(ArmyCommand, TheStageFollowsTheDaysAndTheKeyTowns) {
  struct Case {
    Word scenario, day;
    Word frenchTown;  // a stage town France holds, 0 none
    bool elbe;
    Word expected;
  };
  const Case cases[] = {
      {2, 8, 0, false, 2},  // by the day, not by the map
      {2, 6, 0, false, 1},  {2, 13, 0, false, 3}, {2, 1, 54, false, 2}, {2, 1, 54, true, 3},
      {1, 1, 43, false, 3}, {1, 4, 0, false, 2},  {1, 7, 0, false, 3},  {3, 3, 43, false, 1},
  };
  for (const Case& k : cases) {
    AiCampaign f;
    f.g().ScenarioNbr = k.scenario;
    f.g().DayNbr = k.day;
    if (k.frenchTown != 0) f.Town(k.frenchTown, 5, 5, kFrance);
    f.g().VPS.ElbeCrossed = k.elbe ? 1 : 0;
    ChooseStage(*f.c, kPrussia);
    EXPECT_EQ(f.prussian().Strat, k.expected)
        << "scenario " << k.scenario << " day " << k.day << " town " << k.frenchTown;
  }
  // Towns 43 and 31 both French in the introductory scenario: the second stage.
  AiCampaign f;
  f.g().ScenarioNbr = 1;
  // Town 43 alone gave stage 3 in the table, so the pair has to win over the single town.
  f.Town(43, 5, 5, kFrance);
  f.Town(31, 6, 5, kFrance);
  ChooseStage(*f.c, kPrussia);
  EXPECT_EQ(f.prussian().Strat, 2);
}

// Two corps at stance 0 exceed the limit of 1 in WithdrawWhenShattered[2], so the stage falls to
// 0. Weights and switches are filled only at index 2, and stage 0 must make no use of them.
TEST(ArmyCommand, TooManyShatteredCorpsSilenceThePersonality) {
  AiCampaign f;
  TPrussianPersonality& p = f.prussian();
  p.Strat = 2;
  p.WithdrawWhenShattered[2] = 1;
  p.HoldTargetRtg[2] = 10;
  p.AttackTargetRtg[2] = 10;
  p.CounterAttackWeakCities[2] = true;
  p.DefendWestCities[2] = true;
  f.g().DayNbr = 8;
  const Word pr = AddArmy(*f.c, kPrussia, 5, 5);
  for (Word y : {Word{5}, Word{7}}) AddCorps(*f.c, pr, 5, y, "Shattered");  // stance 0
  ChooseStage(*f.c, kPrussia);
  EXPECT_EQ(p.Strat, 0);

  // With a French town and a Prussian town near the army on the map, the zero ratings come from
  // the stage and not from a lack of targets.
  f.Town(1, 20, 20, kFrance, 5);
  f.Town(2, 6, 6, kPrussia, 5);
  AssessSituation(*f.c, kPrussia);
  checkHoldTarget(*f.c, kPrussia);
  checkAttackTarget(*f.c, kPrussia);
  checkCutOffTarget(*f.c, kPrussia);
  StageCleanUp(*f.c, kPrussia);
  for (const TCities& t : f.g().Cities) {
    EXPECT_EQ(t.HoldTargetRating, 0);
    EXPECT_EQ(t.AttackTargetRating, 0);
    EXPECT_EQ(t.CutOffTargetRating, 0);
  }
}

// A history may hold any value in its levels and references; judging a stage at the
// edges of their type neither overflows (the sanitizer build checks) nor counts through
// four thousand million empty levels, and the levels stay at the edge they hit.
TEST(ArmyCommand, JudgingHistoryValuesAtTheEdgesOfTheirType) {
  constexpr Integer kMin = std::numeric_limits<Integer>::min();
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  struct Case {
    Word side;
    Integer level, satisfaction, balance, expectedLevel;
  } cases[] = {
      {kPrussia, kMin, kMin, 250, kMin},   // a failure lowers what is already at the bottom
      {kPrussia, kMax, kMax, -250, kMax},  // a success raises what is already at the top
      {kFrance, kMin, kMax, -250, kMin},
      {kFrance, kMax, kMin, 250, kMax},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.side) + " " + std::to_string(k.level));
    AiCampaign f(k.side);
    for (Word stage = 1; stage <= 3; ++stage) {
      if (k.side == kPrussia) {
        TPrussianPersonality& p = f.prussian();
        for (auto* levels : {&p.AvoidFrenchConcLevel, &p.LookToCounterOpenLevel,
                             &p.DefendWestCitiesLevel, &p.AttackIfCutOffCorpsLevel})
          (*levels)[stage] = k.level;
        p.Satisfaction[stage] = k.satisfaction;
      } else {
        TFrenchPersonality& p = f.french();
        for (auto* levels : {&p.AvoidPrussianConcLevel, &p.LookForCutOffLevel,
                             &p.AttackWeakCitiesLevel, &p.HaltWhenShatteredLevel})
          (*levels)[stage] = k.level;
        p.Satisfaction[stage] = k.satisfaction;
      }
    }
    f.g().VPS.Current = k.balance;
    PersonalitySatisfaction(*f.c, k.side, 1, 1, 2);
    const Integer level = k.side == kPrussia ? f.prussian().AvoidFrenchConcLevel[1]
                                             : f.french().AvoidPrussianConcLevel[1];
    // A switch that flipped starts again at 0; one that did not stays at the edge.
    EXPECT_TRUE(level == k.expectedLevel || level == 0) << level;
    const Integer satisfaction =
        k.side == kPrussia ? f.prussian().Satisfaction[1] : f.french().Satisfaction[1];
    EXPECT_GE(satisfaction, -250);
    EXPECT_LE(satisfaction, 250);
  }
}

TEST(ArmyCommand, SatisfactionMovesHalfwayToTheBalance) {
  struct Case {
    Integer satisfaction, balance, expected;
  };
  // The balance and the reference are taken on the victory gauge's scale, -250..250.
  const Case cases[] = {{-7, 4, -1},     {10, -31, -10},     {0, 0, 0},       {-100, -41, -70},
                        {200, 600, 225}, {-100, -700, -175}, {400, 300, 250}, {-900, 0, -125}};
  for (const Case& k : cases) {
    AiCampaign f;
    f.prussian().Satisfaction[1] = k.satisfaction;
    f.g().VPS.Current = k.balance;
    PersonalitySatisfaction(*f.c, kPrussia, 1, 1, 2);
    EXPECT_EQ(f.prussian().Satisfaction[1], k.expected) << k.satisfaction << " " << k.balance;
  }
  // A French rout is never a Prussian success, however far past the gauge the reference
  // of an earlier rout was left: nothing is raised, nothing drawn.
  for (const Integer reference : {250, 320, 700}) {
    AiCampaign f;
    f.prussian().Satisfaction[1] = reference;
    f.g().VPS.Current = 450;
    PersonalitySatisfaction(*f.c, kPrussia, 1, 1, 2);
    EXPECT_EQ(f.prussian().AvoidFrenchConcLevel[1], 0) << reference;
    EXPECT_EQ(f.c->RandSeed, 0u) << reference;
  }
  // Nor is a French victory past the gauge a French failure against such a reference.
  {
    AiCampaign f(kFrance);
    f.french().Satisfaction[3] = 600;
    f.g().VPS.Current = 300;
    PersonalitySatisfaction(*f.c, kFrance, 1, 3, 0);
    EXPECT_EQ(f.french().AvoidPrussianConcLevel[3], 0);
    EXPECT_EQ(f.french().Satisfaction[3], 250);
  }
  // Stage 0 is never judged.
  AiCampaign f;
  f.g().VPS.Current = 500;
  PersonalitySatisfaction(*f.c, kPrussia, 1, 0, 1);
  EXPECT_EQ(f.c->RandSeed, 0u);
}

TEST(ArmyCommand, AFailedStageStepsTheWeightsAndFlipsTheLowestSwitches) {
  // France gains 95 points during a Prussian stage: n = 3.
  AiCampaign f;
  TPrussianPersonality& p = f.prussian();
  f.g().VPS.Current = 95;
  f.c->RandSeed = 2024;
  // Each weight moves by two draws of 0 to 5 less an offset. The offset is 2 * q, where q matches
  // weight div 5 (28 gives 5, so 10), but it is still 2 when q is 0.
  p.AttackTargetRtg[1] = 28;  // q = 5: -10..0
  p.ProtectTargetRtg[1] = 4;  // q = 0: -2..8, never below 0
  p.HoldTargetRtg[1] = 15;    // q = 3: -6..4
  p.CutOffTargetRtg[1] = 1;
  p.KeepArmyConcLevel[1] = 3;  // every other level is 5
  for (auto* level :
       {&p.AvoidFrenchConcLevel, &p.LookToCounterOpenLevel, &p.CounterAttackWeakCitiesLevel,
        &p.CounterAttackEnemyConcLevel, &p.DefendWestCitiesLevel, &p.DefendCrossingsLevel,
        &p.DefendSaxonyLevel, &p.AttackIfOutnumberedLevel, &p.CounterAttackWestOfElbeLevel,
        &p.AttackIfRussiansArriveLevel, &p.AttackIfBattleVictoriesGreaterLevel,
        &p.AttackIfCutOffCorpsLevel})
    (*level)[1] = 5;
  PersonalitySatisfaction(*f.c, kPrussia, 1, 1, 2);

  // Two draws per weight, in the order attack, protect, hold, cut off. Another order or an extra
  // draw would shift the later values, including the switch draws below.
  const auto w = DrawsFrom(2024, {6, 6, 6, 6, 6, 6, 6, 6});
  // A step that would go below 0 is dropped whole, not cut to 0: weight 1 with draws 0 and 0 would
  // reach -1, so it stays 1.
  auto stepped = [](int weight, int b) {
    return std::min(30, weight + b < 0 ? weight : weight + b);
  };
  EXPECT_EQ(p.AttackTargetRtg[1], stepped(28, w[0] + w[1] - 10));
  EXPECT_EQ(p.ProtectTargetRtg[1], stepped(4, w[2] + w[3] - 2));
  EXPECT_EQ(p.HoldTargetRtg[1], stepped(15, w[4] + w[5] - 6));
  EXPECT_EQ(p.CutOffTargetRtg[1], stepped(1, w[6] + w[7] - 2));
  // The only switch at the lowest level (2 after lowering) is tried first.
  const auto flip = DrawsFrom(SeedAfter(2024, 8), {6, 6});
  // The draws must total at least 5, since 4 + 2 does not exceed 6. A flip resets the level to 0,
  // and a failed try leaves it at the lowered 2.
  const bool flipped = flip[0] + flip[1] + 2 > 6;
  EXPECT_EQ(p.KeepArmyConc[1], flipped);
  EXPECT_EQ(p.KeepArmyConcLevel[1], flipped ? 0 : 2);
  EXPECT_EQ(p.AttackIfRussiansArriveLevel[1], 4);
  EXPECT_EQ(p.Satisfaction[1], 47);
  // No more than three switches changed.
  int changed = 0;
  for (bool b :
       {p.AvoidFrenchConc[1], p.LookToCounterOpen[1], p.CounterAttackWeakCities[1],
        p.CounterAttackEnemyConc[1], p.DefendWestCities[1], p.DefendCrossings[1], p.DefendSaxony[1],
        p.KeepArmyConc[1], p.AttackIfOutnumbered[1], p.CounterAttackWestOfElbe[1],
        p.AttackIfRussiansArrive[1], p.AttackIfBattleVictoriesGreater[1], p.AttackIfCutOffCorps[1]})
    changed += b ? 1 : 0;
  EXPECT_GE(changed, 1);
  EXPECT_LE(changed, 3);
  EXPECT_FALSE(p.AttackIfRussiansArrive[1]);  // only with the Russians in the war
}

TEST(ArmyCommand, TheIntroductoryScenarioForcesItsSwitchesOnEveryFailure) {
  AiCampaign f;
  TPrussianPersonality& p = f.prussian();
  f.g().ScenarioNbr = 1;
  f.g().VPS.Current = 40;  // n = 1
  // These three start at the opposite of the forced values, so both switching on and switching off
  // are proved.
  p.DefendWestCities[1] = false;
  p.DefendCrossings[1] = true;
  p.KeepArmyConc[1] = false;
  p.DefendWestCitiesLevel[1] = 50;
  PersonalitySatisfaction(*f.c, kPrussia, 1, 1, 2);
  EXPECT_TRUE(p.DefendWestCities[1]);
  EXPECT_FALSE(p.DefendCrossings[1]);
  EXPECT_TRUE(p.KeepArmyConc[1]);
  EXPECT_TRUE(p.CounterAttackEnemyConc[1]);
  EXPECT_TRUE(p.CounterAttackWestOfElbe[1]);
  EXPECT_EQ(p.DefendWestCitiesLevel[1], 49);  // lowered, never matched: forced, not flipped
}

// A positive balance favours France, so 60 is a success here, while 40 and 95 were failures for
// Prussia. Success raises levels by one where failure lowers them.
TEST(ArmyCommand, ASuccessfulFrenchStageRaisesItsLevelsButNotTheExcludedOnes) {
  AiCampaign f(kFrance);
  TFrenchPersonality& p = f.french();
  f.g().VPS.Current = 60;
  p.AttackTargetRtg[2] = 15;
  PersonalitySatisfaction(*f.c, kFrance, 1, 2, 3);
  EXPECT_EQ(p.AvoidPrussianConcLevel[2], 1);
  EXPECT_EQ(p.AttackIfCutOffCorpsLevel[2], 1);
  EXPECT_EQ(p.WhenEastAttackCitiesLevel[2], 0);
  EXPECT_EQ(p.AttackIfBattleVictoriesGreaterLevel[2], 0);
  EXPECT_EQ(p.HaltWhenShatteredLevel[2], 0);
  const auto d = DrawsFrom(0, {6, 6});
  // A failed stage gave a weight of 15 an offset of 6. With 4 the range is 11 to 21, leaning
  // upwards.
  EXPECT_EQ(p.AttackTargetRtg[2], 15 + d[0] + d[1] - 4);
  EXPECT_EQ(p.Satisfaction[2], 30);
}

// With the computer on both sides, the prediction France's history left in a town is France's
// memory of the Prussians; Prussia, whose own history names no past game, must not take it
// for a French force to attack. A lone computer side keeps its remembered prediction.
TEST(ArmyCommand, EachSidePlansWithoutTheOtherSidesPredictions) {
  for (const bool bothComputer : {true, false}) {
    SCOPED_TRACE(bothComputer ? "computer against computer" : "Prussia alone");
    AiCampaign f;
    if (bothComputer) {
      f.g().Sides[kFrance].Control = false;
      f.c->AI[kFrance] = std::make_unique<TAI>();
      f.c->AI[kFrance]->CurGameNbr = 1;
      f.c->AI[kFrance]->GameSits[1].Personality = 1;
    }
    f.prussian().AttackTargetRtg[1] = 10;
    const Word target = f.Town(30, 30, 30, kFrance);
    f.g().Cities[target].EastOfElbe = true;
    f.g().Cities[target].PredictedEnemyStrength = 500;
    f.Town(1, 10, 10, kPrussia);
    const Word k = AddCorps(*f.c, AddArmy(*f.c, kPrussia, 10, 10), 10, 10, "B");
    AddDivision(*f.c, kPrussia, k, 10, 10);
    f.g().CrpsHQ[k].CrpStance = 3;
    const Word fr = AddArmy(*f.c, kFrance, 40, 40);
    AddDivision(*f.c, kFrance, AddCorps(*f.c, fr, 40, 40, "F"), 40, 40);
    ArmyThinking(*f.c);
    EXPECT_EQ(f.g().CrpsHQ[k].Objective == target, !bothComputer);
  }
}

TEST(ArmyCommand, TheComputersHeadquartersKeepToRoadsNearTheirCorps) {
  AiCampaign f;
  const Word pr = AddArmy(*f.c, kPrussia, 10, 10);
  AddCorps(*f.c, pr, 10, 14, "B");
  // A road hex one step south (direction 4) towards the corps.
  f.c->Map[10][11].Road[0] = 1;
  f.c->Map[10][10].Road[0] = 1;
  ArmyMovement(*f.c);
  EXPECT_EQ(f.g().ArmyHQ[pr].LX, 10);
  EXPECT_EQ(f.g().ArmyHQ[pr].LY, 11);
  // Without roads anywhere it still closes on its corps.
  f.c->Map[10][11].Road[0] = 0;
  f.c->Map[10][10].Road[0] = 0;
  ArmyMovement(*f.c);
  // The second call starts at (10,11), 3 hexes from the corps, so a distance of 2 means one hex
  // gained.
  EXPECT_EQ(Distance(f.g().ArmyHQ[pr].LX, f.g().ArmyHQ[pr].LY, 10, 14), 2);
}

TEST(ArmyCommand, AHumanHeadquartersWithoutEscortStopsShortOfTheEnemy) {
  AiCampaign f;  // France is the human side
  const Word fr = AddArmy(*f.c, kFrance, 10, 8);
  AddCorps(*f.c, fr, 10, 2, "Own");
  const Word pr = AddArmy(*f.c, kPrussia, 40, 30);
  AddCorps(*f.c, pr, 10, 15, "Enemy");
  // Headquarters march by road: one runs down column 10.
  for (Word y = 1; y <= 25; ++y)
    for (Byte& side : f.c->Map[10][y].Road) side = 1;
  TArmy& army = f.g().ArmyHQ[fr];
  // The objective lies beyond the enemy corps on the same road, so simply obeying it would lead
  // into that corps.
  army.OX = 10;
  army.OY = 20;
  // 7 hexes from the enemy corps a step to 6 stands; from 6, a step to 5 would bring it
  // nearer and within 5 hexes, so it is taken back.
  ArmyMovement(*f.c);
  EXPECT_EQ(army.LY, 9);
  for (int i = 0; i < 4; ++i) ArmyMovement(*f.c);
  EXPECT_EQ(army.LY, 9);
  EXPECT_EQ(army.LX, 10);
}

}  // namespace
}  // namespace korvane
