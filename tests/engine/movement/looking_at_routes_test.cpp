// Tracing a route only to look at it (a messenger's travel time in the dispatch log, the
// planned march of a picked objective) must leave the game exactly as it would have gone:
// the route comes back as a value, and only the search's scratch stays in the campaign.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "command/messengers.h"
#include "files/live_checks.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "movement/route.h"
#include "state/campaign.h"

namespace korvane {
namespace {

struct Game {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  Game() {
    c->DataDirs = {KORVANE_BUILD_DATA_DIR};
    StartChoices choices;
    choices.SideChoice = kSolitaireFrance;  // France idle at the screen, Prussia the computer
    EXPECT_TRUE(StartGame(*c, choices));
    c->AutoSave = false;
  }
};

// Every look the windowed game takes between two steps of the rules; returns how many
// riders' travel times it traced.
int LookAtRoutes(Campaign& c, int step) {
  int riders = 0;
  for (Word m = 1; m <= kMessengers; ++m) {
    const TMessenger& msg = c.Game.Messenger[m];
    if (!msg.Active || msg.ToCorps == 0) continue;
    const TCorps& k = c.Game.CrpsHQ[msg.ToCorps];
    ComputeTravelTime(c, msg.Side, msg.LX, msg.LY, k.LX, k.LY);
    ++riders;
  }
  const Word x = static_cast<Word>(1 + step % c.Game.EndX);
  const Word y = static_cast<Word>(1 + (step * 7) % c.Game.EndY);
  TraceManeuver(c, c.Game.ArmyHQ[1].LX, c.Game.ArmyHQ[1].LY, x, y);
  TraceCheckRoad(c, x, y, c.Game.CrpsHQ[1].LX, c.Game.CrpsHQ[1].LY);
  return riders;
}

TEST(LookingAtRoutes, LeavesTheCampaignAsItWouldHaveGone) {
  Game plain;
  Game looked;
  ASSERT_EQ(StateHash(*plain.c), StateHash(*looked.c));
  // Two days and nights of movement, orders, supply and the computer's planning.
  const long end = PeriodIndex(plain.c->Game.Current) + 8;
  int steps = 0;
  int riders = 0;
  while (PeriodIndex(plain.c->Game.Current) < end && !plain.c->Game.GameOver) {
    ASSERT_EQ(StepHeadless(*plain.c, plain.ui), HeadlessStep::Ran);
    riders += LookAtRoutes(*looked.c, steps);
    ASSERT_EQ(StepHeadless(*looked.c, looked.ui), HeadlessStep::Ran);
    ++steps;
  }
  EXPECT_GT(riders, 0);  // the computer's orders were riding
  EXPECT_EQ(looked.c->Game.Current, plain.c->Game.Current);
  EXPECT_EQ(looked.c->RandSeed, plain.c->RandSeed);
  EXPECT_EQ(StateHash(*looked.c), StateHash(*plain.c));
}

}  // namespace
}  // namespace korvane
