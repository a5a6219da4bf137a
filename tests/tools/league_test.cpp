// korvane-tool league against simulate, on a small grid of the introductory campaign.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

using testing::Quoted;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;

void CopyBuiltData(const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(KORVANE_BUILD_DATA_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename().string());
}

std::string Field(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return "";
  return m[1];
}

// The per-run objects of the league's JSON, in grid order.
std::vector<std::string> Runs(const std::string& json) {
  std::vector<std::string> runs;
  const std::regex line("\\{\"cell\":[0-9]+,\"scenario\"[^\n]*");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), line); it != std::sregex_iterator();
       ++it)
    runs.push_back(it->str());
  return runs;
}

// Two cells (the computer or an idle player as France, against the computer) over two
// seeds, played once on one thread and once on two: threads change no result, and each
// run is the campaign simulate plays with the same inputs from the shipped history, the
// cell's figures the sums of those runs.
TEST(League, ThreadsChangeNoResultAndEachRunIsTheCampaignSimulatePlays) {
  TempDir dir;
  CopyBuiltData(dir);
  const std::string grid =
      "league Jena --france computer,idle --prussia computer --seeds 0..1 --periods 16 ";
  const ToolRun one = RunTool(dir.path(), grid + "--jobs 1 --json one.json");
  const ToolRun two = RunTool(dir.path(), grid + "--jobs 2 --json two.json");
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(two.status, 0) << two.err;
  const std::regex timing("\"seconds\":[0-9.]+");
  const std::string json = testing::ReadAll(dir / "two.json");
  EXPECT_EQ(std::regex_replace(testing::ReadAll(dir / "one.json"), timing, ""),
            std::regex_replace(json, timing, ""));
  EXPECT_EQ(one.out, two.out);
  // The progress bar is on standard error, the table on standard output.
  EXPECT_NE(two.err.find("4/4 campaigns"), std::string::npos) << two.err;
  EXPECT_NE(two.out.find("Jena  fog 2  computer v computer  none"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find("Jena  fog 2  idle v computer  none"), std::string::npos) << two.out;
  // A league that does not learn writes no history file.
  for (const char* name : {"JenaF.his", "JenaC.his"})
    EXPECT_EQ(testing::ReadAll(dir / name),
              testing::ReadAll(fs::path(KORVANE_BUILD_DATA_DIR) / name))
        << name;

  const std::vector<std::string> runs = Runs(json);
  ASSERT_EQ(runs.size(), 4u) << json;
  const char* france[] = {"computer", "computer", "idle", "idle"};
  const char* seeds[] = {"0", "1", "0", "1"};
  long cellBalance[2] = {0, 0};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i]);
    TempDir fresh;
    CopyBuiltData(fresh);
    const ToolRun sim = RunTool(fresh.path(), std::string("simulate Jena --france ") + france[i] +
                                                  " --periods 16 --seed " + seeds[i]);
    ASSERT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(Field(runs[i], "\"state\":\"([0-9a-f]+)\""), Field(sim.out, "state ([0-9a-f]+)"));
    EXPECT_EQ(Field(runs[i], "\"balance\":(-?[0-9]+)"), Field(sim.out, "balance (-?[0-9]+)"));
    EXPECT_EQ(Field(runs[i], "\"casualties\":\\{\"france\":([0-9]+)"),
              Field(sim.out, "france [0-9]+ strength in [0-9]+ divisions, ([0-9]+) casualties"));
    EXPECT_EQ(Field(runs[i], "\"battlesWon\":\\{\"france\":([0-9]+)"),
              Field(sim.out, "battles won: france ([0-9]+)"));
    cellBalance[i / 2] += std::stol(Field(sim.out, "balance (-?[0-9]+)"));
  }
  const std::regex meanBalance("\"label\":\"([^\"]+)\"[^\n]*\"meanBalance\":(-?[0-9.]+)");
  std::vector<double> means;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), meanBalance);
       it != std::sregex_iterator(); ++it)
    means.push_back(std::stod((*it)[2]));
  ASSERT_EQ(means.size(), 2u) << json;
  EXPECT_DOUBLE_EQ(means[0], cellBalance[0] / 2.0);
  EXPECT_DOUBLE_EQ(means[1], cellBalance[1] / 2.0);
}

TEST(League, RefusesWrongUsageAndAMissingScenario) {
  TempDir dir;
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"league", 2, "no <base> given"},
      {"league Jena --fog 4", 2, "--fog takes a list of 1, 2, 3"},
      {"league Jena --france human", 2, "--france takes a list of computer, idle"},
      {"league Jena --options russian+snow", 2, "unknown set of options 'russian+snow'"},
      {"league Jena --seeds 5..2", 2, "--seeds takes A..B or N"},
      {"league Jena --fixed france", 2, "--fixed goes with --learn"},
      {"league Jena --seeds 1 --seeds 2", 2, "--seeds is given twice"},
      {"league Jena --fog 1 --fog 2,3", 2, "--fog is given twice"},
      {"league Nowhere --seeds 1 --quiet", 1, "Nowhere  fog 2  computer v computer  none seed 0: "},
  };
  for (const Case& k : cases) {
    const ToolRun run = RunTool(dir.path(), k.args);
    EXPECT_EQ(run.status, k.status) << k.args;
    EXPECT_NE(run.err.find(k.message), std::string::npos) << k.args << "\n" << run.err;
  }
}

// Names are escaped as JSON wants whatever they hold: a scenario whose file name has a
// tab, a quote and a byte that is not UTF-8 still gives a document a JSON reader accepts,
// with the name read back as written (the stray byte as U+FFFD); so does simulate's log.
TEST(League, TheJsonIsValidForAnyScenarioName) {
  TempDir dir;
  CopyBuiltData(dir);
  const std::string name = "Je\tna \"x\" \xE9";
  fs::copy_file(dir / "Jena.ADX", dir / (name + ".ADX"));
  fs::copy_file(dir / "Jena.AMX", dir / (name + ".AMX"));
  const ToolRun run =
      RunTool(dir.path(), "league " + Quoted(dir / name) +
                              " --periods=2 --seeds 1 --jobs 1 --quiet " + "--json out.json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(testing::ReadAll(dir / "out.json"));
  EXPECT_EQ(doc["runs"][0]["scenario"], "Je\tna \"x\" \xEF\xBF\xBD");
  EXPECT_EQ(doc["cells"][0]["figures"]["runs"], 1);

  const ToolRun sim =
      RunTool(dir.path(), "simulate " + Quoted(dir / name) + " --periods=8 --log=log.jsonl");
  ASSERT_EQ(sim.status, 0) << sim.err;
  std::istringstream log(testing::ReadAll(dir / "log.jsonl"));
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines)
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_GE(lines, 8);
}

// Learning runs keep each side's history between games; a fixed side starts every game
// from the history the folder held when the league began.
TEST(League, LearningRunsCarryTheLearningSidesHistoryFromGameToGame) {
  TempDir dir;
  CopyBuiltData(dir);
  const std::string shippedF = testing::ReadAll(dir / "JenaF.his");
  const std::string shippedC = testing::ReadAll(dir / "JenaC.his");
  const ToolRun run = RunTool(dir.path(),
                              "league Jena --learn --fixed france --seeds 0..2 --block 2 "
                              "--periods 8 --quiet");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("learning curve, Jena  fog 2  computer v computer  none (France fixed)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("games 1-2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("games 3-3"), std::string::npos) << run.out;
  // Prussia recorded three games in three slots; France was given its file back before
  // each game, so it holds only the last one.
  const std::string learnt = testing::ReadAll(dir / "JenaC.his");
  EXPECT_NE(learnt, shippedC);
  const ToolRun prussia = RunTool(dir.path(), "history JenaC.his");
  const ToolRun france = RunTool(dir.path(), "history JenaF.his");
  ASSERT_EQ(prussia.status, 0) << prussia.err;
  EXPECT_EQ(prussia.out.find("slot  4"), std::string::npos) << prussia.out;
  EXPECT_NE(prussia.out.find("slot  3: personality 1"), std::string::npos) << prussia.out;
  EXPECT_EQ(france.out.find("slot  2:"), std::string::npos) << france.out;
  EXPECT_NE(france.out.find("slot  1: personality 1"), std::string::npos) << france.out;
}

}  // namespace
}  // namespace korvane
