// korvane-tool replay over games simulate recorded: the same final state, the same state
// N periods in as a run stopped there, a saved moment that loads, and files it cannot
// read told apart from files cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::Quoted;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;

// A fresh copy of the built data, so the computer's history is the shipped one each time.
void CopyData(const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(KORVANE_BUILD_DATA_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename().string());
}

std::string StateLine(const std::string& out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("\nstate ([0-9a-f]{16})\n"))) return "";
  return m[1];
}

TEST(ReplayCommand, EndsInTheGamesStateAndEveryNPeriodsInAsARunOfN) {
  TempDir recorded;
  CopyData(recorded);
  const ToolRun game = RunTool(recorded.path(), "simulate Jena --replay jena.kvr");
  ASSERT_EQ(game.status, 0) << game.err;
  const ToolRun whole = RunTool(recorded.path(), "replay jena.kvr");
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.err, "");
  EXPECT_EQ(StateLine(whole.out), StateLine(game.out));
  EXPECT_NE(StateLine(game.out), "");
  for (const char* line : {"scenario Jena (1), Jena\n", "france computer, fog 2\n",
                           "from October 8, 1806 Morning\n", "verdict "})
    EXPECT_NE(whole.out.find(line), std::string::npos) << line << whole.out;
  EXPECT_TRUE(std::regex_search(whole.out, std::regex("\nbattles [1-9][0-9]*: france won")))
      << whole.out;

  for (int n : {0, 2, 7, 15}) {
    SCOPED_TRACE(n);
    TempDir fresh;
    CopyData(fresh);
    const ToolRun part = RunTool(fresh.path(), "simulate Jena --periods " + std::to_string(n));
    ASSERT_EQ(part.status, 0) << part.err;
    const ToolRun at = RunTool(recorded.path(), "replay jena.kvr --at " + std::to_string(n));
    ASSERT_EQ(at.status, 0) << at.err;
    EXPECT_EQ(StateLine(at.out), StateLine(part.out));
  }

  // The moment saved is a game that loads and goes on from where the replay stood.
  const ToolRun saved = RunTool(recorded.path(), "replay jena.kvr --at 7 --save moment");
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(RunTool(recorded.path(), "validate moment").status, 0);
  const ToolRun resumed = RunTool(
      recorded.path(), "simulate moment --continue --france idle --prussia idle --periods 1");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("from October 9, 1806 Night"), std::string::npos) << resumed.out;
}

TEST(ReplayCommand, ACutReplayWarnsAndWhatIsNoReplayFails) {
  TempDir dir;
  CopyData(dir);
  ASSERT_EQ(RunTool(dir.path(),
                    "simulate Jena --france idle --prussia idle --periods 4 "
                    "--replay short.kvr")
                .status,
            0);
  const std::uintmax_t size = fs::file_size(dir / "short.kvr");
  fs::copy_file(dir / "short.kvr", dir / "cut.kvr");
  fs::resize_file(dir / "cut.kvr", size - 7);
  const ToolRun cut = RunTool(dir.path(), "replay cut.kvr");
  EXPECT_EQ(cut.status, 0) << cut.err;
  EXPECT_NE(cut.err.find("warning: cut.kvr: the replay is cut at entry"), std::string::npos)
      << cut.err;
  EXPECT_NE(StateLine(cut.out), "");

  for (const char* name : {"Jena.ADX", "missing.kvr"}) {
    const ToolRun bad = RunTool(dir.path(), std::string("replay ") + name);
    EXPECT_EQ(bad.status, 1) << name;
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  }
  EXPECT_EQ(RunTool(dir.path(), "replay short.kvr --at").status, 2);
  EXPECT_EQ(RunTool(dir.path(), "replay short.kvr --frames").status, 2);
  // The tool's manners hold here as for every command.
  EXPECT_EQ(RunTool(dir.path(), "replay short.kvr --at 1 --at 2").status, 2);
  EXPECT_EQ(RunTool(dir.path(), "replay short.kvr other.kvr").status, 2);
  const std::string equalsForm = StateLine(RunTool(dir.path(), "replay short.kvr --at=2").out);
  EXPECT_NE(equalsForm, "");
  EXPECT_EQ(equalsForm, StateLine(RunTool(dir.path(), "replay --at 2 -- short.kvr").out));
}

TEST(ReplayCommand, FramesAndTheReportAreDrawnWithoutADisplay) {
  TempDir dir;
  CopyData(dir);
  ASSERT_EQ(RunTool(dir.path(), "simulate Jena --periods 8 --replay g.kvr").status, 0);
  const ToolRun frames =
      RunTool(dir.path(), "replay g.kvr --frames shots --every period --view france");
  ASSERT_EQ(frames.status, 0) << frames.err;
  std::size_t pngs = 0;
  for (const auto& e : fs::directory_iterator(dir / "shots"))
    pngs += e.path().extension() == ".png" ? 1 : 0;
  // The first period and each of the eight that follow it.
  EXPECT_EQ(pngs, 9u);
  EXPECT_NE(frames.out.find("frames 9 in shots\n"), std::string::npos) << frames.out;

  const ToolRun report = RunTool(dir.path(), "replay g.kvr --aar report.html");
  ASSERT_EQ(report.status, 0) << report.err;
  const std::string html = testing::ReadAll(dir / "report.html");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
  for (const char* part : {"<h2>Battles</h2>", "<h2>Day by day</h2>", "data:image/jpeg;base64,",
                           "<polyline", "<h2>Dispatches</h2>", "Weather is "})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // Nothing is fetched from elsewhere: no script, no picture or sheet by address.
  for (const char* outside : {"<script", "src='http", "src=\"http", "href="})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;

  EXPECT_EQ(RunTool(dir.path(), "replay g.kvr --every day").status, 2);
  EXPECT_EQ(RunTool(dir.path(), "replay g.kvr --aar r.html --view nobody").status, 2);
  const ToolRun noMap = RunTool(dir.path(), "replay g.kvr --aar r.html --data-dir nowhere");
  EXPECT_EQ(noMap.status, 1);
  EXPECT_NE(noMap.err.find("map.png"), std::string::npos) << noMap.err;
}

TEST(ReplayCommand, ALeagueRecordsEveryGameItPlays) {
  TempDir dir;
  CopyData(dir);
  const ToolRun league =
      RunTool(dir.path(), "league Jena --seeds 2 --periods 3 --jobs 2 --quiet --replays games");
  ASSERT_EQ(league.status, 0) << league.err;
  for (const char* name : {"Jena-fog2-computer-v-computer-none-seed0.kvr",
                           "Jena-fog2-computer-v-computer-none-seed1.kvr"}) {
    SCOPED_TRACE(name);
    const ToolRun read = RunTool(dir.path(), std::string("replay games/") + name);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err, "");
    EXPECT_NE(read.out.find("periods 3"), std::string::npos) << read.out;
  }
}

}  // namespace
}  // namespace korvane
