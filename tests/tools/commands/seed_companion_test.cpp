// A player's autosave played on by the tool: with the seed saved beside it, the game goes
// on exactly as it would have gone had the player never stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "campaign_run.h"
#include "files/game_files.h"
#include "support/temp_dir.h"

namespace korvane::tool {
namespace {

namespace fs = std::filesystem;
using korvane::testing::TempDir;

// A fresh copy of the shipped files, so the histories each run writes stay its own.
void CopyData(const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(KORVANE_BUILD_DATA_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".ADX" || ext == ".AMX" || ext == ".ACX" || ext == ".his")
      fs::copy_file(entry.path(), to / entry.path().filename());
  }
}

RunPlan PlayersGame(const fs::path& dir, const std::string& record) {
  RunPlan plan;
  plan.record = dir / record;
  plan.dataDir = dir;
  plan.historyDir = dir;
  plan.france = Commander::Idle;  // a person who gives no orders, so orders phases come
  plan.prussia = Commander::Computer;
  plan.autoSave = true;
  return plan;
}

TEST(SeedCompanion, AnAutosavePlaysOnAsTheGameWouldHave) {
  for (const std::string base : {"Jena", "1806"}) {
    SCOPED_TRACE(base);
    // The whole game, uninterrupted.
    TempDir whole;
    CopyData(whole.path());
    const RunResult full = RunCampaign(PlayersGame(whole.path(), base + ".ADX"));
    ASSERT_EQ(full.error, "");

    // The same game stopped part way: what is on the disk is the last autosave and the
    // history written as the movement phase after it began.
    TempDir stopped;
    CopyData(stopped.path());
    RunPlan part = PlayersGame(stopped.path(), base + ".ADX");
    part.periods = 9;
    const RunResult partial = RunCampaign(part);
    ASSERT_EQ(partial.error, "");
    std::optional<std::uint32_t> seed;
    ASSERT_TRUE(ReadSavedSeed(stopped / "Autosave.ADX", seed).ok());
    ASSERT_TRUE(seed);
    EXPECT_NE(*seed, 0u);

    RunPlan resumed = PlayersGame(stopped.path(), "Autosave.ADX");
    resumed.continueGame = true;
    resumed.autoSave = false;
    resumed.seed = *seed;
    resumed.playOn = true;
    const RunResult after = RunCampaign(resumed);
    ASSERT_EQ(after.error, "");
    EXPECT_EQ(after.hash, full.hash);
    EXPECT_EQ(after.balance, full.balance);

    // Without the seed the dice fall otherwise: the companion is what makes it exact.
    TempDir again;
    CopyData(again.path());
    RunPlan part2 = part;
    part2.record = again / (base + ".ADX");
    part2.dataDir = part2.historyDir = again.path();
    ASSERT_EQ(RunCampaign(part2).error, "");
    RunPlan unseeded = resumed;
    unseeded.record = again / "Autosave.ADX";
    unseeded.dataDir = unseeded.historyDir = again.path();
    unseeded.seed = 0;
    EXPECT_NE(RunCampaign(unseeded).hash, full.hash);
  }
}

}  // namespace
}  // namespace korvane::tool
