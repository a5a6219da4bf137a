// The turn driver's state machine on a small campaign: when orders phases come, what a
// movement phase does with its nine ticks, the end of the day and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "ai/history.h"
#include "command/panels.h"
#include "flow/driver.h"
#include "flow/headless_run.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::NewCampaign;
using testing::TempDir;

struct DriverFixture : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);

  void SetUp() override {
    c->AutoSave = false;
    c->Game.Speed = 3;
    c->Game.Conclude = {1806, 10, 30, kMorning};
    c->Game.Weather.Conditions = 1;
    c->Game.Sides[kFrance].Control = true;  // the player
    const Word fr = AddArmy(*c, kFrance, 5, 5);
    const Word pr = AddArmy(*c, kPrussia, 30, 20);
    AddDivision(*c, kFrance, AddCorps(*c, fr, 5, 5, "Lannes"), 5, 5);
    AddDivision(*c, kPrussia, AddCorps(*c, pr, 30, 20, "Ruchel"), 30, 20);
  }

  // Runs movement ticks until the driver asks for orders again (or gives up).
  int TicksUntilOrders() {
    int ticks = 0;
    while (ui.running(Timer::Campaign) && ticks < 100) {
      CampaignTickerTimer(*c);
      ++ticks;
    }
    return ticks;
  }

  bool InOrdersPhase() const { return c->MapMode == kMapOrders && !ui.anyTimerRunning(); }
};

TEST_F(DriverFixture, OrdersPhaseOpensWithItsButtons) {
  StartOrders(*c);
  EXPECT_EQ(c->MapMode, kMapOrders);
  EXPECT_EQ(c->Game.Phase, 1);
  EXPECT_EQ(ui.phaseCaption, "Orders Phase");
  EXPECT_TRUE(ui.visible(Button::EndOrders));
  EXPECT_TRUE(ui.visible(Button::VictoryReport));
  EXPECT_FALSE(ui.visible(Button::RequestOrders));
  EXPECT_FALSE(ui.running(Timer::Campaign));
}

// Ending orders in the Afternoon brings the orders phase back after that one movement
// phase; ending them in the Morning lets play run through Mid Day and the Afternoon.
TEST_F(DriverFixture, AnOrdersPhaseFollowsEveryAfternoon) {
  struct Case {
    Byte startPeriod;
    int movementPhases;
  } cases[] = {{kAfternoon, 1}, {kMidDay, 2}, {kMorning, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.startPeriod));
    c->Game.Current = {1806, 10, 10, k.startPeriod};
    StartOrders(*c);
    EndOrdersBtnClick(*c);
    EXPECT_EQ(c->MapMode, kMapMovement);
    EXPECT_TRUE(ui.running(Timer::Campaign));
    EXPECT_TRUE(ui.enabled(Button::RequestOrders));
    EXPECT_EQ(TicksUntilOrders(), 9 * k.movementPhases);
    EXPECT_TRUE(InOrdersPhase());
    EXPECT_EQ(c->Game.Current.Period, kNight);
    EXPECT_EQ(c->Game.Current.Day, 10);
  }
}

TEST_F(DriverFixture, TheAfternoonMovementRequestsOrders) {
  c->Game.Current = {1806, 10, 10, kAfternoon};
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_TRUE(c->OrdersRequested);
  EXPECT_EQ(ui.messageCaption, "Orders Requested");
}

TEST_F(DriverFixture, AMovementPhaseEnteredWithOrdersRequestedMovesNothing) {
  c->Game.Current = {1806, 10, 10, kMidDay};
  c->OrdersRequested = true;
  c->MapMode = kMapBetweenPhases;
  StartMovementPhase(*c);
  EXPECT_FALSE(ui.running(Timer::Campaign));
  EXPECT_TRUE(InOrdersPhase());
  EXPECT_EQ(c->MovePulse, 0);
  EXPECT_EQ(c->Game.Current.Period, kMidDay);
}

TEST_F(DriverFixture, RequestOrdersStopsPlayAfterTheCurrentMovementPhase) {
  c->Game.Current = {1806, 10, 10, kMorning};
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  CampaignTickerTimer(*c);
  RequestOrdersBtnClick(*c);
  EXPECT_FALSE(ui.enabled(Button::RequestOrders));
  EXPECT_EQ(TicksUntilOrders(), 8);
  EXPECT_TRUE(InOrdersPhase());
  EXPECT_EQ(c->Game.Current.Period, kMidDay);
}

// Ending the Night's orders runs the end of the day before any tick: the calendar moves
// to the next Morning (the Night is marched through at once) and the day's weather is
// drawn; the ticks then move in the Morning.
TEST_F(DriverFixture, TheEndOfTheDay) {
  c->Game.Current = {1806, 10, 31, kNight};
  c->Game.Conclude = {1806, 11, 9, kMorning};  // a day past the end would end the game
  c->Game.TurnNbr = 5;
  StartOrders(*c);
  ui.messages.clear();
  EndOrdersBtnClick(*c);
  EXPECT_EQ(c->Game.Current, (TDate{1806, 11, 1, kMorning}));
  EXPECT_EQ(c->Game.TurnNbr, 6);
  EXPECT_EQ(c->TimeText, "Morning");
  EXPECT_EQ(c->DateText, "November 1, 1806");
  EXPECT_TRUE(std::any_of(ui.messages.begin(), ui.messages.end(),
                          [](const std::string& m) { return m.rfind("Weather is ", 0) == 0; }));
  EXPECT_TRUE(ui.running(Timer::Campaign));
  EXPECT_EQ(ui.interval(Timer::Campaign), 200u);  // the morning restores speed 3's pace
  EXPECT_EQ(TicksUntilOrders(), 27);
  EXPECT_EQ(c->Game.Current, (TDate{1806, 11, 1, kNight}));
}

TEST_F(DriverFixture, EachTickAdvancesThePulseAndTheNinthEndsTheTurn) {
  c->Game.Current = {1806, 10, 10, kMorning};
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  for (Word pulse = 1; pulse <= 8; ++pulse) {
    CampaignTickerTimer(*c);
    EXPECT_EQ(c->MovePulse, pulse);
    EXPECT_TRUE(ui.running(Timer::Campaign));
    EXPECT_EQ(c->Game.Current.Period, kMorning);
  }
  // The eighth tick ran with pulse 7: (7 - 1) * 96 + the last division.
  EXPECT_EQ(ui.progress, 6 * 96 + 96);
  CampaignTickerTimer(*c);
  // The end of turn advanced the period and started the next movement phase.
  EXPECT_EQ(c->Game.Current.Period, kMidDay);
  EXPECT_EQ(c->MovePulse, 0);
  EXPECT_TRUE(ui.running(Timer::Campaign));
}

TEST_F(DriverFixture, TheEndOfTheGameStopsEveryTimer) {
  c->Game.Current = {1806, 10, 29, kNight};
  c->Game.Conclude = {1806, 10, 30, kMorning};
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_TRUE(c->Game.GameOver);
  EXPECT_FALSE(ui.anyTimerRunning());
  ASSERT_EQ(ui.victories.size(), 1u);
  EXPECT_NE(ui.victories[0].VictoryText19, "");
  EXPECT_EQ(ui.dateCaption, c->DateText);  // the day the campaign ended on
  EXPECT_NE(ui.dateCaption.find("30"), std::string::npos);
  // Nothing more runs: a headless run stops at once.
  EXPECT_EQ(RunHeadless(*c, ui, HeadlessStop{}), HeadlessEnd::GameOver);
}

TEST_F(DriverFixture, AHeadlessRunPlaysTheCampaignToItsEnd) {
  c->Game.Current = {1806, 10, 28, kMorning};
  c->Game.Conclude = {1806, 10, 30, kMorning};
  StartOrders(*c);
  EXPECT_EQ(RunHeadless(*c, ui, HeadlessStop{0}), HeadlessEnd::Limit);
  EXPECT_TRUE(InOrdersPhase());
  HeadlessStop fourPeriods;
  fourPeriods.periods = 4;
  EXPECT_EQ(RunHeadless(*c, ui, fourPeriods), HeadlessEnd::Limit);
  EXPECT_EQ(c->Game.Current, (TDate{1806, 10, 29, kMorning}));
  EXPECT_EQ(RunHeadless(*c, ui, HeadlessStop{}), HeadlessEnd::GameOver);
  EXPECT_EQ(c->Game.Current, (TDate{1806, 10, 30, kMorning}));
  EXPECT_TRUE(c->Game.GameOver);
}

TEST_F(DriverFixture, SpeedButtonSetsThePaceAndClosesAFinishedGame) {
  c->Game.Speed = 10;
  SetSpeedBtnClick(*c);
  EXPECT_EQ(ui.interval(Timer::Campaign), 2u);
  EXPECT_FALSE(ui.closed);
  c->Game.Speed = 11;  // outside the table: the pace stays
  SetSpeedBtnClick(*c);
  EXPECT_EQ(ui.interval(Timer::Campaign), 2u);
  c->Game.GameOver = true;
  SetSpeedBtnClick(*c);
  EXPECT_TRUE(ui.closed);
}

TEST_F(DriverFixture, EndingFreeDeploymentKeepsTheOrdersPhase) {
  c->Deploying = true;
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_FALSE(c->Deploying);
  EXPECT_EQ(ui.messages.back(), "Deployment Phase Over");
  EXPECT_TRUE(InOrdersPhase());
}

TEST_F(DriverFixture, NoCorpsIsPlacedOnceTheDeploymentIsOver) {
  c->Deploying = true;
  StartOrders(*c);
  FreeDeployBtnClick(*c);
  EXPECT_TRUE(c->PlacingCorps);
  EndOrdersBtnClick(*c);
  EXPECT_FALSE(c->PlacingCorps);
  FreeDeployBtnClick(*c);  // a panel still showing the button
  EXPECT_FALSE(c->PlacingCorps);
}

// The computer's learning lost to a folder that cannot be written is told to the player:
// in the caption as a movement phase starts (a dialog at every phase would stop the game
// each time), and in the answer to the player's own save.
TEST_F(DriverFixture, AHistoryThatCannotBeWrittenIsToldNotLostInSilence) {
  namespace fs = std::filesystem;
  TempDir dir;
  c->Game.ScenarioName = "Jena";
  c->AI[kPrussia] = std::make_unique<TAI>();  // Prussia is played by the computer
  c->HistoryDir = dir.path() / "gone";        // no such folder: every write fails
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  const std::string said =
      "caption: The computer opponent's history could not be saved: JenaC.his: "
      "cannot be written (the folder " +
      (dir.path() / "gone").string() + " does not exist)";
  EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), said), ui.log.end()) << said;

  const Status s = SaveGameAndHistory(*c, dir.path() / "g.adx");
  EXPECT_EQ(s.message().rfind("The game was saved. The computer opponent's history could not be "
                              "saved: JenaC.his: cannot be written",
                              0),
            0u)
      << s.message();
  EXPECT_TRUE(fs::exists(dir.path() / "g.ADX"));
}

// An autosave that fails is said once, not dropped, and said again when its cause changes;
// the game goes on.
TEST_F(DriverFixture, AnAutosaveThatFailsIsSaidOnce) {
  namespace fs = std::filesystem;
  TempDir dir;
  c->AutoSave = true;
  c->SaveDir = dir.path() / "gone";
  auto dialogs = [&] {
    return std::count_if(ui.messages.begin(), ui.messages.end(), [](const std::string& m) {
      return m.rfind("The game could not be autosaved: Autosave.ADX: cannot be written", 0) == 0;
    });
  };
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_EQ(dialogs(), 1);
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_EQ(dialogs(), 1) << "the same failure is not said at every phase";
  fs::create_directories(c->SaveDir);
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_TRUE(fs::exists(c->SaveDir / "Autosave.ADX"));
  EXPECT_EQ(c->AutoSaveProblem, "");
  fs::remove_all(c->SaveDir);
  StartOrders(*c);
  EndOrdersBtnClick(*c);
  EXPECT_EQ(dialogs(), 2) << "a failure after a success is said again";
}

// Two games in one process (a host and its peer in a network test) each write only into
// the folders they were given; the working directory is never a fallback.
TEST_F(DriverFixture, EachGameWritesOnlyIntoItsOwnFolders) {
  namespace fs = std::filesystem;
  TempDir cwd, mine, theirs;
  const fs::path before = fs::current_path();
  fs::current_path(cwd.path());

  HeadlessFrontend otherUi;
  std::unique_ptr<Campaign> other = NewCampaign(otherUi);
  AddDivision(*other, kFrance, AddCorps(*other, AddArmy(*other, kFrance, 5, 5), 5, 5, "Ney"), 5, 5);
  other->Game.Sides[kFrance].Control = true;
  for (Campaign* g : {c.get(), other.get()}) {
    g->AutoSave = true;
    g->Game.ScenarioName = "Jena";
    g->AI[kPrussia] = std::make_unique<TAI>();  // Prussia is played by the computer
    g->AI[kPrussia]->GameSits[1].FinalTurn = 42;
  }
  c->SaveDir = c->HistoryDir = mine.path();
  other->SaveDir = other->HistoryDir = theirs.path();

  EndOrdersBtnClick(*c);
  EndOrdersBtnClick(*other);
  ASSERT_TRUE(SaveGameAndHistory(*c, mine.path() / "g.adx").ok());
  ASSERT_TRUE(SaveGameAndHistory(*other, theirs.path() / "g.adx").ok());
  for (const fs::path& dir : {mine.path(), theirs.path()}) {
    EXPECT_TRUE(fs::exists(dir / "Autosave.ADX")) << dir;
    EXPECT_TRUE(fs::exists(dir / "JenaC.his")) << dir;
  }

  // A game given no folders writes nothing at all, and reads no history lying about.
  c->SaveDir.clear();
  c->HistoryDir.clear();
  c->DataDirs.clear();
  fs::copy_file(mine.path() / "JenaC.his", cwd.path() / "JenaC.his");
  EndOrdersBtnClick(*c);
  EXPECT_FALSE(SaveAI(*c).ok());
  c->AI[kPrussia].reset();
  LoadAI(*c);
  ASSERT_TRUE(c->AI[kPrussia]);
  EXPECT_EQ(c->AI[kPrussia]->GameSits[1].FinalTurn, 0)
      << "the history in the working directory was read";
  fs::remove(cwd.path() / "JenaC.his");
  EXPECT_TRUE(fs::is_empty(cwd.path()));
  fs::current_path(before);
}

// A debug build checks the tables after every step of the driver as a loaded file is
// checked, and stops at the step that left a value no file could hold.
TEST_F(DriverFixture, ADebugBuildStopsAtTheStepThatBreaksTheTables) {
#ifdef NDEBUG
  GTEST_SKIP() << "the table checks run in debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartOrders(*c);  // sound tables pass
  c->Game.Brgd[1].Crp = 25;
  EXPECT_DEATH(StartOrders(*c),
               "after StartOrders:\n  Game: Brgd\\[1\\]\\.Crp is 25, outside 0\\.\\.18");
#endif
}

}  // namespace
}  // namespace korvane
