// The determinism tripwire: a fixed campaign played headless must end in exactly the
// recorded state. A change to a rule, to the draws or to the campaign data changes the
// hash; such a change updates the value here on purpose, in the same commit, saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Recorded for the introductory scenario played to its end with both sides idle, which
// locks movement, combat, supply and the calendar.
constexpr const char* kJenaIdleState = "state ecbd6b97a264e561";
// Recorded for the same scenario with the computer commanding both sides from the
// shipped history files, which also locks the computer opponent, the rules that draw the
// most dice.
constexpr const char* kJenaComputerState = "state bd1a32bfcdf92596";

// Recorded for the same scenario with a Prussian staff against the Classic French
// opponent, which locks the staff: its belief copy, its plans, its rollouts and their
// dice, its choice and the orders it sends.
constexpr const char* kJenaStaffState = "state 7314a4ff66bb0225";

// Plays the introductory scenario to its end on a fresh copy of the built data.
testing::ToolRun PlayJena(const char* commanders) {
  testing::TempDir dir;
  for (const auto& entry : fs::directory_iterator(KORVANE_BUILD_DATA_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename().string());
  return testing::RunTool(dir.path(), std::string("simulate Jena ") + commanders);
}

TEST(Tripwire, TheIntroductoryCampaignEndsInTheRecordedState) {
  const testing::ToolRun run = PlayJena("--france idle --prussia idle");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("stopped game over"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(std::string(kJenaIdleState) + "\n"), std::string::npos) << run.out;
}

TEST(Tripwire, TheComputerAgainstItselfEndsInTheRecordedState) {
  const testing::ToolRun run = PlayJena("--france computer --prussia computer");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("stopped game over"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(std::string(kJenaComputerState) + "\n"), std::string::npos) << run.out;
}

TEST(Tripwire, TheStaffAgainstTheClassicOpponentEndsInTheRecordedState) {
  const testing::ToolRun run = PlayJena("--france computer --prussia staff");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(std::string(kJenaStaffState) + "\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace korvane
