/*
 * Checks the three stages of deciding a game: VictoryCount computes the balance from losses,
 * towns, battles and dates, VictoryCheck decides whether the game is over, and
 * ComposeVictoryScreen turns the balance into a score sheet and a verdict. ShowVictory joins the
 * count and the sheet. All of them work on the shared VPS record, where a positive balance favours
 * France. The count stores the days Berlin fell and the Elbe was crossed, so a later count depends
 * on what an earlier one recorded. At the end of a game the check also closes the computer's
 * history and lifts the fog.
 */
#include "flow/victory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "support/campaign_builder.h"
#include "support/draws.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using testing::DrawsFrom;
using testing::NewCampaign;
using testing::SeedAfter;
using testing::TempDir;

// Index into the city table; the count and the end check both treat this entry as Berlin.
constexpr Word kBerlin = 12;
constexpr Word kSecondKeyTown = 22;
constexpr Word kIntroductory = 1;
constexpr Word kCampaign1806 = 2;

// Side 0 is neutral, 1 France and 2 Prussia. Towns default to west of the Elbe, so a row has to
// ask for a crossing.
struct TownHeld {
  Word index;
  Byte vp;
  Byte side;
  bool eastOfElbe = false;
};

class VictoryTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;

  // Overwrites the listed towns and leaves the rest as the builder made them, so later calls add
  // to earlier ones.
  void Hold(const std::vector<TownHeld>& towns) {
    for (const TownHeld& t : towns) {
      g.Cities[t.index].VP = t.vp;
      g.Cities[t.index].Side = t.side;
      g.Cities[t.index].EastOfElbe = t.eastOfElbe;
    }
  }
};

// The balance starts from Prussian minus French losses. Row one gives 250 - 100 = 150, then +10
// for the French town, -6 for the Prussian and -4 for the neutral one. France also holds Berlin
// there, east of the Elbe, yet nothing is recorded: those dates belong to the campaign scenario.
TEST_F(VictoryTest, TheBalanceCountsLossesTownsBattlesShatteredDivisionsBerlinAndTheElbe) {
  struct Case {
    const char* name;
    Word scenario;
    std::vector<TownHeld> towns;
    Word frenchLosses = 0;
    Word prussianLosses = 0;
    Word berlinFalls = 0;  // as recorded before the count
    Word elbeCrossed = 0;
    Word day = 5;
    Integer current;
    Word berlinAfter;
    Word elbeAfter;
  };
  // In the campaign, Berlin scores 10 points per day before day 17 and the Elbe 5 per day before
  // day 13, negative afterwards; undone, they cost 100 and 65. Berlin on day 16 gives +10, on day
  // 20 it gives -30; the Elbe on day 1 gives 5 * 12 = 60. Town points held against France are
  // summed before dividing: 10 + 7 + 6 = 23, and 23 / 4 is 5. The 9 points France holds add
  // nothing there.
  for (const Case& k : std::vector<Case>{
           {"introductory: towns count fully, neutral ones against France",
            kIntroductory,
            {{1, 10, 1}, {2, 6, 2}, {3, 4, 0}, {kBerlin, 0, 1, true}},
            100,
            250,
            0,
            0,
            5,
            150 + 10 - 6 - 4,
            0,
            0},
           {"introductory: losses", kIntroductory, {}, 300, 100, 0, 0, 5, -200, 0, 0},
           {"campaign with nothing done: a quarter of the towns, Elbe and Berlin",
            kCampaign1806,
            {{1, 10, 2}, {2, 7, 0}, {3, 6, 2}, {4, 9, 1}},
            0,
            0,
            0,
            0,
            5,
            -(23 / 4) - 65 - 100,
            0,
            0},
           {"Berlin taken on day 17", kCampaign1806, {{kBerlin, 0, 1}}, 0, 0, 0, 0, 17, -65, 17, 0},
           {"Berlin taken on day 16",
            kCampaign1806,
            {{kBerlin, 0, 1}},
            0,
            0,
            0,
            0,
            16,
            10 - 65,
            16,
            0},
           {"Berlin taken late", kCampaign1806, {{kBerlin, 0, 1}}, 0, 0, 0, 0, 20, -30 - 65, 20, 0},
           {"Elbe crossed on day 13",
            kCampaign1806,
            {{30, 0, 1, true}},
            0,
            0,
            0,
            0,
            13,
            -100,
            0,
            13},
           {"Elbe crossed on day 1",
            kCampaign1806,
            {{30, 0, 1, true}},
            0,
            0,
            0,
            0,
            1,
            60 - 100,
            0,
            1},
           {"a Prussian town east of the Elbe crosses nothing",
            kCampaign1806,
            {{30, 0, 2, true}},
            0,
            0,
            0,
            0,
            1,
            -65 - 100,
            0,
            0},
           {"dates once recorded stay",
            kCampaign1806,
            {{kBerlin, 0, 1}, {30, 0, 1, true}},
            0,
            0,
            5,
            3,
            9,
            120 + 50,
            5,
            3},
       }) {
    SCOPED_TRACE(k.name);
    // The count writes dates into the game, so a campaign shared between rows would carry one
    // row's Berlin or Elbe day into the next.
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    TGame& gg = fresh->Game;
    gg.ScenarioNbr = k.scenario;
    gg.DayNbr = k.day;
    gg.Sides[1].Casualties = k.frenchLosses;
    gg.Sides[2].Casualties = k.prussianLosses;
    gg.VPS.BerlinFalls = k.berlinFalls;
    gg.VPS.ElbeCrossed = k.elbeCrossed;
    // Does the work of Hold on the row's own campaign, since Hold writes to the fixture's.
    for (const TownHeld& t : k.towns) {
      gg.Cities[t.index].VP = t.vp;
      gg.Cities[t.index].Side = t.side;
      gg.Cities[t.index].EastOfElbe = t.eastOfElbe;
    }

    VictoryCount(*fresh);

    EXPECT_EQ(gg.VPS.Current, k.current);
    EXPECT_EQ(gg.VPS.BerlinFalls, k.berlinAfter);
    EXPECT_EQ(gg.VPS.ElbeCrossed, k.elbeAfter);
  }
}

// The second index of Wins is the winning side, while Divisions is indexed by the side that lost
// them. France gets 3 * 10 for battles and 5 * 4 for Prussian divisions, and loses 1 * 10 and 2 *
// 4, which makes 32.
TEST_F(VictoryTest, BattlesWonAndDivisionsShatteredScoreAtTheScenariosRates) {
  g.ScenarioNbr = kIntroductory;
  g.VPS.ValueOfBattleVictory = 10;
  g.VPS.ValueOfShattered = 4;
  g.VPS.Wins[1][1] = 3;
  g.VPS.Wins[1][2] = 1;
  g.VPS.Divisions[1] = 2;
  g.VPS.Divisions[2] = 5;
  VictoryCount(*c);
  EXPECT_EQ(g.VPS.Current, 30 - 8 - 10 + 20);
}

// Zero doubles as the mark for not yet fallen. A capture on day 0 therefore still scores as
// untaken, -100, and the next count on a later day records that day instead.
TEST_F(VictoryTest, BerlinFallingOnDayZeroIsRecordedAgainLater) {
  g.ScenarioNbr = kCampaign1806;
  Hold({{kBerlin, 0, 1}});
  g.DayNbr = 0;
  VictoryCount(*c);
  EXPECT_EQ(g.VPS.BerlinFalls, 0);
  EXPECT_EQ(g.VPS.Current, -65 - 100);
  g.DayNbr = 3;
  VictoryCount(*c);
  EXPECT_EQ(g.VPS.BerlinFalls, 3);
}

// The date test compares year, month and day in that order and ignores the period: the morning of
// the 30th ends a game whose Conclude names period 4. January 2, 1807 is over despite its smaller
// month and day. Before that date, France must hold both key towns.
TEST_F(VictoryTest, TheGameEndsOnOrAfterTheConcludingDayOrWhenFranceHoldsBothKeyTowns) {
  struct Case {
    const char* name;
    TDate current;
    Byte berlin;
    Byte second;
    bool over;
  };
  for (const Case& k : std::vector<Case>{
           {"concluding day, morning", {1806, 10, 30, 1}, 2, 2, true},
           {"concluding day, night", {1806, 10, 30, 4}, 2, 2, true},
           {"the day before", {1806, 10, 29, 4}, 2, 2, false},
           {"same day, a year before", {1805, 10, 30, 1}, 2, 2, false},
           // A game whose end date was passed without being met ends all the same.
           {"the day after", {1806, 10, 31, 1}, 2, 2, true},
           {"same day, the next month", {1806, 11, 30, 1}, 2, 2, true},
           {"a year later", {1807, 1, 2, 1}, 2, 2, true},
           {"Berlin and the second key town", {1806, 10, 12, 2}, 1, 1, true},
           {"Berlin alone", {1806, 10, 12, 2}, 1, 2, false},
       }) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    TGame& gg = fresh->Game;
    gg.Conclude = {1806, 10, 30, 4};
    gg.Current = k.current;
    gg.Cities[kBerlin].Side = k.berlin;
    gg.Cities[kSecondKeyTown].Side = k.second;
    // Starting from true shows that an unfinished game has the flag actively cleared, not merely
    // left alone.
    gg.GameOver = true;  // rewritten by every check
    gg.Sides[1].Fog = 3;
    gg.Sides[2].Fog = 2;

    EXPECT_EQ(VictoryCheck(*fresh), k.over);

    EXPECT_EQ(gg.GameOver, k.over);
    // Ending the game drops both sides to fog 1; otherwise each keeps its own level, and the
    // different levels 3 and 2 show that neither is touched.
    EXPECT_EQ(gg.Sides[1].Fog, k.over ? 1 : 3);
    EXPECT_EQ(gg.Sides[2].Fog, k.over ? 1 : 2);
  }
}

// The computer's side closes its game in the history: a personality is drawn if none was
// chosen, the game is marked completed and the history is written, except over the network.
TEST_F(VictoryTest, AtTheEndTheComputerClosesItsGameInTheHistory) {
  TempDir dir;
  g.ScenarioName = "Jena";
  c->HistoryDir = dir.path();
  // Equal dates make the very first check end the game.
  g.Current = g.Conclude = {1806, 10, 15, 1};
  g.Sides[kFrance].Control = true;  // France is the player, Prussia the computer
  c->AI[kPrussia] = std::make_unique<TAI>();
  // Slot 3 is the game to close; slot 4 is read later to show that its neighbour stays open.
  c->AI[kPrussia]->CurGameNbr = 3;
  c->RandSeed = 41;

  EXPECT_TRUE(VictoryCheck(*c));

  const TGameSituation& sit = c->AI[kPrussia]->GameSits[3];
  // The slot starts without a personality, so one is drawn with range 3 and stored plus one, which
  // costs exactly one step of the seed.
  EXPECT_EQ(sit.Personality, DrawsFrom(41, {3})[0] + 1);
  EXPECT_TRUE(sit.Completed);
  EXPECT_EQ(c->RandSeed, SeedAfter(41, 1));
  // Prussia's history goes to the C file and France's to the F file; France is the player here, so
  // no F file may appear yet.
  EXPECT_TRUE(std::filesystem::exists(dir / "JenaC.his"));
  EXPECT_FALSE(std::filesystem::exists(dir / "JenaF.his"));
  EXPECT_FALSE(c->AI[kPrussia]->GameSits[4].Completed);

  // A chosen personality stays; with both sides computer-played each closes the game in
  // its own history, in its own slot, and writes its own file.
  g.Sides[kFrance].Control = false;
  c->AI[kFrance] = std::make_unique<TAI>();
  c->AI[kFrance]->CurGameNbr = 5;
  c->AI[kFrance]->GameSits[5].Personality = 2;
  // Copied before the second check because sit refers to the live slot and would follow any
  // change.
  const Word chosen = sit.Personality;
  EXPECT_TRUE(VictoryCheck(*c));
  EXPECT_EQ(sit.Personality, chosen);
  // The seed is still one step from 41: both sides now have a personality, so closing two games
  // draws nothing.
  EXPECT_EQ(c->RandSeed, SeedAfter(41, 1));
  EXPECT_TRUE(c->AI[kFrance]->GameSits[5].Completed);
  EXPECT_FALSE(c->AI[kFrance]->GameSits[3].Completed);
  EXPECT_EQ(c->AI[kFrance]->GameSits[5].Personality, 2);
  EXPECT_TRUE(std::filesystem::exists(dir / "JenaF.his"));
}

// Three cases share one empty directory. A running game is neither marked nor written, a network
// game is marked completed but not written, and a game without a loaded history ends normally with
// nothing to close.
TEST_F(VictoryTest, ANetworkGameOrAGameInProgressWritesNoHistory) {
  TempDir dir;
  g.ScenarioName = "Jena";
  c->HistoryDir = dir.path();
  c->AI[kPrussia] = std::make_unique<TAI>();
  c->AI[kPrussia]->CurGameNbr = 1;
  g.Conclude = {1806, 10, 30, 4};

  g.Current = {1806, 10, 20, 1};
  EXPECT_FALSE(VictoryCheck(*c));
  EXPECT_FALSE(c->AI[kPrussia]->GameSits[1].Completed);

  g.Current = g.Conclude;
  g.Network = true;
  EXPECT_TRUE(VictoryCheck(*c));
  EXPECT_TRUE(c->AI[kPrussia]->GameSits[1].Completed);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // Shows that the check accepts a null history for the computer's side. Network is switched off
  // as well, so that it is not what prevents the file.
  c->AI[kPrussia].reset();  // no history loaded: the end needs none
  g.Network = false;
  EXPECT_TRUE(VictoryCheck(*c));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The sheet derives its figures from the recorded days by the same rates as the count, without a
// count being run first. A plus sign is printed for positive values only, so the break-even days
// 17 and 13 read as -0. The Elbe on day 15 is two days late, hence -10.
TEST_F(VictoryTest, TheScoreSheetShowsBerlinAndTheElbeAsTheCountScoresThem) {
  struct Case {
    Word berlin;
    Word elbe;
    const char* berlinText;
    const char* elbeText;
  };
  for (const Case& k : std::vector<Case>{
           {0, 0, "Points for Berlin  -100", "Crossing of the Elbe  -65"},
           {16, 1, "Points for Berlin  +10", "Crossing of the Elbe  +60"},
           {17, 13, "Points for Berlin  -0", "Crossing of the Elbe  -0"},
           {20, 15, "Points for Berlin  -30", "Crossing of the Elbe  -10"},
       }) {
    g.ScenarioNbr = kCampaign1806;
    g.VPS.BerlinFalls = k.berlin;
    g.VPS.ElbeCrossed = k.elbe;
    const VictoryScreen screen = ComposeVictoryScreen(*c);
    EXPECT_EQ(screen.VictoryText6, k.berlinText);
    EXPECT_EQ(screen.VictoryText2, k.elbeText);
  }

  g.ScenarioNbr = kIntroductory;
  const VictoryScreen intro = ComposeVictoryScreen(*c);
  EXPECT_EQ(intro.VictoryText6, "");
  EXPECT_EQ(intro.VictoryText2, "");
  EXPECT_EQ(intro.VictoryText3, "");
}

TEST_F(VictoryTest, TheScoreSheetListsLossesBattlesAndUndividedTownPoints) {
  g.ScenarioNbr = kCampaign1806;
  // The sheet takes its closing date from this prepared text, so no Conclude date has to be set.
  c->ConcludeText = "October 30, 1806";
  g.Sides[1].Casualties = 1200;
  g.Sides[2].Casualties = 3400;
  g.VPS.Wins[1][1] = 2;
  g.VPS.Wins[1][2] = 1;
  g.VPS.Divisions[1] = 4;
  g.VPS.Divisions[2] = 6;
  Hold({{1, 10, 1}, {2, 7, 1}, {3, 6, 2}, {4, 9, 0}});

  const VictoryScreen s = ComposeVictoryScreen(*c);

  EXPECT_EQ(s.VictoryText1, "Scenario ends : October 30, 1806");
  EXPECT_EQ(s.FrenchCasLbl, "French Losses 1200");
  EXPECT_EQ(s.PrussianCasLbl, "Prussian Losses 3400");
  EXPECT_EQ(s.VictoryText4, "Fr. Battle Victories    2");
  EXPECT_EQ(s.VictoryText5, "Fr. Divisions shattered 4");
  EXPECT_EQ(s.VictoryText12, "Pr. Battle Victories    1");
  EXPECT_EQ(s.VictoryText13, "Pr. Divisions shattered 6");
  // The sheet shows town points undivided even in the campaign: 10 + 7 = 17 for France. The
  // neutral town's 9 joins Prussia's 6 to make 15.
  EXPECT_EQ(s.VictoryText7, "Fr City Pts 17");
  EXPECT_EQ(s.VictoryText8, "Pr City Pts 15");
}

// Each threshold is inclusive: 150 is decisive, 149 is not, and 49 falls short of marginal.
// Prussia's thresholds are negative and are met from below. The balance is clamped to 250 either
// way and written back even while the game runs, but until it is over the verdict remains in
// doubt.
TEST_F(VictoryTest, TheVerdictFollowsTheClampedBalanceOnceTheGameIsOver) {
  g.VPS.MarginalToWin[1] = 50;
  g.VPS.StrategicToWin[1] = 100;
  g.VPS.DecisiveToWin[1] = 150;
  g.VPS.MarginalToWin[2] = -50;
  g.VPS.StrategicToWin[2] = -100;
  g.VPS.DecisiveToWin[2] = -150;
  struct Case {
    Integer balance;
    bool over;
    Integer shown;
    const char* verdict;
  };
  for (const Case& k : std::vector<Case>{
           {300, true, 250, "France has won a decisive victory!"},
           {150, true, 150, "France has won a decisive victory!"},
           {149, true, 149, "France has won the campaign!"},
           {60, true, 60, "France has won a marginal victory."},
           {49, true, 49, "The campaign is still in doubt"},
           {-49, true, -49, "The campaign is still in doubt"},
           {-50, true, -50, "The Fourth Coalition has won a marginal victory."},
           {-120, true, -120, "The Fourth Coalition has won the campaign!"},
           {-400, true, -250, "The Fourth Coalition has won a decisive victory!"},
           {300, false, 250, "The campaign is still in doubt"},
           {-400, false, -250, "The campaign is still in doubt"},
       }) {
    SCOPED_TRACE(k.balance);
    g.VPS.Current = k.balance;
    g.GameOver = k.over;
    const VictoryScreen s = ComposeVictoryScreen(*c);
    EXPECT_EQ(s.VictoryText19, k.verdict);
    EXPECT_EQ(s.VictoryGauge, k.shown);
    EXPECT_EQ(g.VPS.Current, k.shown) << "the clamped balance is stored";
  }

  // Thresholds that overlap: the Prussian verdict is the one that stands.
  g.VPS.MarginalToWin[2] = 70;
  g.VPS.Current = 60;
  g.GameOver = true;
  EXPECT_EQ(ComposeVictoryScreen(*c).VictoryText19,
            "The Fourth Coalition has won a marginal victory.");
}

// The balance is never set directly: 400 Prussian losses are counted and then clamped to 250,
// which also proves that the recount ran. That passes the French decisive mark of 200, yet the
// verdict waits for GameOver.
TEST_F(VictoryTest, ShowVictoryRecountsShowsTheSheetAndLiftsTheFogOnlyAtTheEnd) {
  g.ScenarioNbr = kIntroductory;
  g.Sides[2].Casualties = 400;
  g.Sides[1].Fog = 3;
  g.Sides[2].Fog = 2;
  g.VPS.DecisiveToWin[1] = 200;

  ShowVictory(*c);
  ASSERT_EQ(ui.victories.size(), 1u);
  EXPECT_EQ(ui.victories[0].VictoryGauge, 250);
  EXPECT_EQ(ui.victories[0].VictoryText19, "The campaign is still in doubt");
  EXPECT_EQ(g.VPS.Current, 250);
  EXPECT_EQ(g.Sides[1].Fog, 3);

  g.GameOver = true;
  // The second call counts from scratch, so the balance is 400 clamped to 250 again and not a sum
  // of both calls. With the game over, the same balance now yields the verdict and both sides drop
  // to fog 1.
  ShowVictory(*c);
  ASSERT_EQ(ui.victories.size(), 2u);
  EXPECT_EQ(ui.victories[1].VictoryText19, "France has won a decisive victory!");
  EXPECT_EQ(g.Sides[1].Fog, 1);
  EXPECT_EQ(g.Sides[2].Fog, 1);
}

}  // namespace
}  // namespace korvane
