#include "ai/history.h"

#include <gtest/gtest.h>

#include "engine/ai/ai_fixture.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AiCampaign;
using testing::DrawsFrom;

// Records a past game in slot g whose day d had every town held by `side`.
void RecordDay(TAI& ai, Word g, Word d, Word side, Word enemy = 0) {
  for (Word t = 1; t <= kTowns; ++t) ai.CityH[g][d][t] = {side, enemy, 0};
}

TEST(History, NewGameSlotTakesTheWeakestOrTheOneAfterIt) {
  struct Case {
    const char* what;
    std::array<Word, 3> firstTurns;  // slots 1..3; the others hold `rest` days
    Word rest;
    Word expected;
  };
  const Case cases[] = {
      {"an empty slot is taken", {20, 0, 30}, 40, 2},
      // The weakest slot holds a game: the one after it is taken, played or not.
      {"a used weakest gives way to the next", {5, 30, 30}, 40, 2},
      {"past the last slot the weakest again", {40, 40, 40}, 40, 16},
      {"all long games: the first with the fewest days", {120, 101, 130}, 150, 2},
  };
  for (const Case& k : cases) {
    AiCampaign f;
    for (Word g = 1; g <= kHistorySlots; ++g) f.ai().GameSits[g].FinalTurn = k.rest;
    for (Word g = 1; g <= 3; ++g) f.ai().GameSits[g].FinalTurn = k.firstTurns[g - 1];
    if (k.expected == 16) f.ai().GameSits[16].FinalTurn = 10;
    f.ai().CurGameNbr = FindWeakestHistory(f.ai());
    ChooseNewGameSlot(*f.c);
    EXPECT_EQ(f.ai().CurGameNbr, k.expected) << k.what;
  }
}

TEST(History, InitializeGameClearsTheSlotAndPicksThePersonality) {
  struct Case {
    Word computer;
    Word scenario;
    Word expected;  // 0: the French draw decides
  };
  const Case cases[] = {{kPrussia, 1, 1}, {kPrussia, 2, 2}, {kPrussia, 3, 3},
                        {kFrance, 1, 1},  {kFrance, 2, 0},  {kFrance, 3, 0}};
  for (const Case& k : cases) {
    AiCampaign f(k.computer);
    f.g().ScenarioNbr = k.scenario;
    f.c->RandSeed = 77;
    f.ai().CurGameNbr = 5;
    f.ai().GameSits[5] = {true, 3, 20, 4};
    f.ai().TurnMatch[5][7] = 60;
    RecordDay(f.ai(), 5, 7, kFrance, 33);
    f.ai().PrussianPersonality[2].Strat = 3;
    f.ai().FrenchPersonality[3].Strat = 2;
    InitializeGame(*f.c);

    const TGameSituation& sit = f.ai().GameSits[5];
    const Word expected = k.expected != 0 ? k.expected : Word(DrawsFrom(77, {2})[0] + 2);
    EXPECT_EQ(sit.Personality, expected) << k.computer << "/" << k.scenario;
    EXPECT_FALSE(sit.Completed);
    EXPECT_EQ(sit.FinalTurn, 0);
    EXPECT_EQ(f.ai().TurnMatch[5][7], 0);
    EXPECT_EQ(f.ai().CityH[5][7][40], TCityAI{});
    EXPECT_EQ(f.g().AINmbr, 5);
    // The computer side's stages start afresh; a finished game's stage is not judged again.
    const Word strat = k.computer == kPrussia ? f.ai().PrussianPersonality[2].Strat
                                              : f.ai().FrenchPersonality[3].Strat;
    EXPECT_EQ(strat, 0);
  }
}

TEST(History, AResumedGameWithoutAValidSlotStartsANewOne) {
  AiCampaign f;
  for (Word g = 1; g <= kHistorySlots; ++g) f.ai().GameSits[g].FinalTurn = 9;
  f.ai().GameSits[4].FinalTurn = 0;
  f.ai().GameSits[7] = {true, 2, 12, 0};
  f.g().AINmbr = 7;
  ResumeGameSlot(*f.c);
  EXPECT_EQ(f.ai().CurGameNbr, 7);
  EXPECT_EQ(f.ai().GameSits[7].FinalTurn, 12);  // goes on recording, nothing cleared

  for (Word bad : {Word{0}, Word{17}, Word{999}}) {
    f.g().AINmbr = bad;
    f.ai().CurGameNbr = FindWeakestHistory(f.ai());
    ResumeGameSlot(*f.c);
    EXPECT_EQ(f.ai().CurGameNbr, 4) << bad;
    EXPECT_EQ(f.g().AINmbr, 4) << bad;
    EXPECT_EQ(f.ai().GameSits[4].Personality, 2) << bad;
  }
}

TEST(History, UpdateGameTurnRecordsUpToTheThirtySecondDayAndCountsOn) {
  AiCampaign f;
  f.Town(3, 10, 10, kFrance);
  f.g().Cities[3].ActualEnemyStrength = 45;
  f.g().Cities[3].ActualFriendlyStrength = 12;
  f.g().DayNbr = 0;
  UpdateGameTurn(*f.c, kPrussia);
  EXPECT_EQ(f.ai().CityH[1][1][3], (TCityAI{kFrance, 45, 12}));
  EXPECT_EQ(f.ai().GameSits[1].FinalTurn, 1);

  f.ai().GameSits[1].FinalTurn = 32;
  for (Word day : {Word{33}, Word{34}}) {
    f.g().DayNbr = day;
    UpdateGameTurn(*f.c, kPrussia);
  }
  EXPECT_EQ(f.ai().GameSits[1].FinalTurn, 34);
  EXPECT_EQ(f.ai().CityH[1][32][3], TCityAI{});
}

TEST(History, TheMatchIsThePastGameWhoseBestDayIsLatest) {
  AiCampaign f;
  TAI& ai = f.ai();
  f.g().TurnNbr = 40;
  for (Word t = 1; t <= 40; ++t) f.Town(t, t, 1, kFrance);  // towns 41..88 held by nobody
  for (Word g = 1; g <= 3; ++g) {
    ai.GameSits[g].FinalTurn = 32;
    for (Word d = 1; d <= kHistoryDays; ++d) RecordDay(ai, g, d, kPrussia);
  }
  // Slot 2's best day is day 5 with 80 towns; slot 3's is day 9 with 40.
  for (Word t = 1; t <= 80; ++t) ai.CityH[2][5][t].Side = t <= 40 ? kFrance : 0;
  for (Word t = 1; t <= 40; ++t) ai.CityH[3][9][t].Side = kFrance;
  // Slot 1 is this game: it would match perfectly on day 20 but is never compared.
  for (Word t = 1; t <= 40; ++t) ai.CityH[1][20][t].Side = kFrance;
  for (Word t = 41; t <= kTowns; ++t) ai.CityH[1][20][t].Side = 0;
  ai.CurGameNbr = 1;

  EXPECT_EQ(OverallHistoryCheck(*f.c, kPrussia), 3);
  EXPECT_EQ(ai.GameSits[2].CurMatch, 5);
  EXPECT_EQ(ai.TurnMatch[2][5], 80);
  EXPECT_EQ(ai.GameSits[3].CurMatch, 9);
  EXPECT_EQ(ai.TurnMatch[3][9], 40);
  EXPECT_EQ(ai.GameSits[1].CurMatch, 0);

  // Early in a game the first two days take part; later they keep their old counts.
  ai.TurnMatch[3][1] = 7;
  OverallHistoryCheck(*f.c, kPrussia);
  EXPECT_EQ(ai.TurnMatch[3][1], 7);
  f.g().TurnNbr = 3;
  OverallHistoryCheck(*f.c, kPrussia);
  EXPECT_EQ(ai.TurnMatch[3][1], 0);
}

TEST(History, NoPastGameMatchesAnEmptyHistory) {
  AiCampaign f;
  f.ai().GameSits[1].FinalTurn = 6;  // only this game
  EXPECT_EQ(OverallHistoryCheck(*f.c, kPrussia), 0);
}

TEST(History, ThePredictionAddsTheDaysAfterTheMatchWithinThirtyTwo) {
  AiCampaign f;
  TAI& ai = f.ai();
  ai.GameSits[2].CurMatch = 30;
  ai.TurnMatch[2][30] = 66;  // 75 percent
  ai.CityH[2][29][5].EnemyStrengthHere = 1000;
  ai.CityH[2][30][5].EnemyStrengthHere = 40;
  ai.CityH[2][31][5].EnemyStrengthHere = 21;  // 15.75 -> 15
  ai.CityH[2][32][5].EnemyStrengthHere = 10;  // 7.5 -> 7
  f.g().Cities[5].PredictedEnemyStrength = 500;
  f.g().Cities[6].AssumedEnemyStrength = 99;
  ModifyOrdersForPast(*f.c, kPrussia, 2);
  EXPECT_EQ(f.g().Cities[5].Certainty, 75);
  EXPECT_EQ(f.g().Cities[5].AssumedEnemyStrength, 40);
  EXPECT_EQ(f.g().Cities[5].PredictedEnemyStrength, 22);
  EXPECT_EQ(f.g().Cities[6].AssumedEnemyStrength, 0);
}

}  // namespace
}  // namespace korvane
