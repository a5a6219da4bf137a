// The opponent chosen beside the fog of war: offered on the start screen, remembered in
// the settings, and commanding the computer's side of the game that starts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <memory>

#include "flow/startup.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/start_screen.h"

namespace korvane::ui {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

TEST(OpponentChoice, TheStartScreenOffersTheThreeDifficulties) {
  testing::TempDir dir;
  MainWindow window(DataLocations{{kData}, dir.path()});
  StartScreen screen(window.campaign(), {});
  QComboBox* box = screen.opponent();
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), QStringLiteral("Classic"));
  EXPECT_EQ(box->itemText(1), QStringLiteral("Staff"));
  EXPECT_EQ(box->itemText(2), QStringLiteral("Grand Staff"));
  EXPECT_EQ(screen.opponentChoice(), staff::Difficulty::Classic);
  box->setCurrentIndex(2);
  EXPECT_EQ(screen.opponentChoice(), staff::Difficulty::GrandStaff);
  screen.SetOpponentChoice(staff::Difficulty::Staff);
  EXPECT_EQ(box->currentIndex(), 1);
}

TEST(OpponentChoice, IsRememberedAndCommandsTheComputersSide) {
  testing::TempDir dir;
  {
    MainWindow first(DataLocations{{kData}, dir.path()});
    EXPECT_EQ(first.opponent(), staff::Difficulty::Classic);
    first.SetOpponent(staff::Difficulty::Staff);
  }
  MainWindow window(DataLocations{{kData}, dir.path()});
  EXPECT_EQ(window.opponent(), staff::Difficulty::Staff);
  Campaign& c = window.campaign();
  StartChoices choices;  // the introduction, France played here
  ASSERT_TRUE(LoadStartChoice(c, choices).ok());
  ASSERT_TRUE(CompleteSetUp(c, choices).ok());
  window.StartPlaying();
  EXPECT_EQ(c.Planners[kFrance], nullptr);
  EXPECT_NE(c.Planners[kPrussia], nullptr);
}

TEST(OpponentChoice, ClassicLeavesTheRulesInCommand) {
  testing::TempDir dir;
  MainWindow window(DataLocations{{kData}, dir.path()});
  window.SetOpponent(staff::Difficulty::Classic);
  Campaign& c = window.campaign();
  StartChoices choices;
  ASSERT_TRUE(LoadStartChoice(c, choices).ok());
  ASSERT_TRUE(CompleteSetUp(c, choices).ok());
  window.StartPlaying();
  EXPECT_EQ(c.Planners[kFrance], nullptr);
  EXPECT_EQ(c.Planners[kPrussia], nullptr);
}

}  // namespace
}  // namespace korvane::ui
