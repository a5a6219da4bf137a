// korvane-tool simulate on a small campaign written to a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "ai/history.h"
#include "files/byte_layout.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

using testing::Quoted;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;

template <class T>
void WriteStoredFile(const std::filesystem::path& path, const T& value) {
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, value);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Three days of campaign between two corps far apart, as an edited scenario "Small"; or,
// with `meet`, with a division of each side already on the same hex.
struct SmallCampaign {
  TempDir dir;
  explicit SmallCampaign(bool meet = false) {
    HeadlessFrontend ui;
    auto c = testing::NewCampaign(ui);
    TGame& g = c->Game;
    g.ScenarioName = "Small";
    g.Start = g.Current = {1806, 10, 8, kMorning};
    g.Conclude = {1806, 10, 11, kMorning};
    g.Speed = 3;
    g.Weather.Conditions = 1;
    g.VPS.MarginalToWin = {50, -50};
    g.VPS.StrategicToWin = {100, -100};
    g.VPS.DecisiveToWin = {200, -200};
    const Word fr = testing::AddArmy(*c, kFrance, 5, 5);
    const Word pr = testing::AddArmy(*c, kPrussia, 30, 20);
    const Word lannes = testing::AddCorps(*c, fr, 5, 5, "Lannes");
    const Word ruchel = testing::AddCorps(*c, pr, 30, 20, "Ruchel");
    testing::AddDivision(*c, kFrance, lannes, 5, 5);
    testing::AddDivision(*c, kPrussia, ruchel, 30, 20);
    if (meet) {
      for (const auto& [side, corps] : {std::pair{kFrance, lannes}, std::pair{kPrussia, ruchel}}) {
        const Word d = testing::AddDivision(*c, side, corps, 15, 12);
        c->Game.Brgd[d].Strngth = 20;
        c->Game.Brgd[d].StartTotal = 20;
      }
    }
    testing::AddTown(*c, 12, 9, "Jena", kPrussia);
    c->Game.Cities[1].VP = 10;
    WriteStoredFile(dir / "Small.ADX", c->Game);
    WriteStoredFile(dir / "Small.AMX", c->Map);
    WriteStoredFile(dir / "cnxn.ACX", c->Connections);
  }
  ToolRun Run(const std::string& args) const { return RunTool(dir.path(), "simulate " + args); }
};

std::string LastLine(const std::string& text) {
  std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

TEST(Simulate, RunsToTheEndAndPrintsTheSameStateTwice) {
  SmallCampaign s;
  ToolRun first = s.Run("Small --france idle --prussia idle");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(std::regex_match(LastLine(first.out), std::regex("state [0-9a-f]{16}"))) << first.out;
  EXPECT_NE(first.out.find("stopped game over"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("to October 11, 1806 Morning"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("verdict The campaign is still in doubt"), std::string::npos)
      << first.out;
  ToolRun second = s.Run("Small --france idle --prussia idle");
  EXPECT_EQ(second.out, first.out);

  // Another seed rolls other weather, so the state differs.
  ToolRun reseeded = s.Run("Small --france idle --prussia idle --seed 12345");
  ASSERT_EQ(reseeded.status, 0) << reseeded.err;
  EXPECT_NE(LastLine(reseeded.out), LastLine(first.out));
}

TEST(Simulate, StopsAtTheFirstOrdersPhaseAndSaves) {
  SmallCampaign s;
  ToolRun run = s.Run("Small --periods 0 --save " + Quoted(s.dir / "out" / "first") + " --log " +
                      Quoted(s.dir / "log.jsonl"));
  // The folder of the save does not exist: the save is refused with its message.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("first.ADX: cannot be written"), std::string::npos) << run.err;

  std::filesystem::create_directories(s.dir / "out");
  run = s.Run("Small --periods 0 --save " + Quoted(s.dir / "out" / "first") + " --log " +
              Quoted(s.dir / "log.jsonl"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("periods 0"), std::string::npos) << run.out;
  EXPECT_EQ(std::filesystem::file_size(s.dir / "out" / "first.ADX"), 158702u);
  EXPECT_EQ(std::filesystem::file_size(s.dir / "out" / "first.AMX"), 68800u);
  std::string log = testing::ReadAll(s.dir / "log.jsonl");
  EXPECT_EQ(log.rfind("{\"date\":\"October 8, 1806\",\"period\":\"Morning\"", 0), 0u) << log;

  // The saved game continues where it stopped.
  ToolRun resumed = s.Run(Quoted(s.dir / "out" / "first") + " --continue --periods 4");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("from October 8, 1806 Morning"), std::string::npos);
  EXPECT_NE(resumed.out.find("to October 9, 1806 Morning"), std::string::npos) << resumed.out;
}

// A save carries the generator's seed beside it, and --continue takes it unless --seed
// says otherwise (that the game then plays on exactly is shown in process, on a player's
// autosave: tests/tools/commands/seed_companion_test.cpp). An older save without the seed
// still continues, with a note; a damaged one is refused.
TEST(Simulate, ContinuingASaveTakesTheSeedSavedBesideIt) {
  SmallCampaign s(true);
  const std::string who = " --france idle --prussia computer";
  ASSERT_EQ(s.Run("Small --periods 0 --save saved --seed 777" + who).status, 0);
  const std::string seed = testing::ReadAll(s.dir / "saved.seed");
  ASSERT_FALSE(seed.empty());
  ASSERT_EQ(seed.back(), '\n');

  // Each run starts from the history the save left, not from the one the run before wrote.
  const std::string history = testing::ReadAll(s.dir / "SmallC.his");
  auto run = [&](const std::string& args) {
    std::ofstream(s.dir / "SmallC.his", std::ios::binary | std::ios::trunc) << history;
    return s.Run(args);
  };
  const ToolRun resumed = run("saved --continue" + who);
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.err, "");
  const ToolRun given = run("saved --continue --seed " + seed.substr(0, seed.size() - 1) + who);
  EXPECT_EQ(LastLine(given.out), LastLine(resumed.out));
  const ToolRun reseeded = run("saved --continue --seed 12345" + who);
  ASSERT_EQ(reseeded.status, 0) << reseeded.err;
  EXPECT_NE(LastLine(reseeded.out), LastLine(resumed.out));

  std::filesystem::remove(s.dir / "saved.seed");
  const ToolRun old = s.Run("saved --continue" + who);
  ASSERT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(old.err, "note: no seed is saved beside saved.ADX; playing on from seed 0\n");

  std::ofstream(s.dir / "saved.seed") << "twelve\n";
  const ToolRun damaged = s.Run("saved --continue" + who);
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.err, "saved.seed: not a generator seed (one number 0..4294967295 expected)\n");
}

// An unchanged copy of a shipped scenario loaded as an edited game is that scenario: the
// same name and number, the same history files, the same play, state for state.
TEST(Simulate, AnUnchangedCopyOfEachScenarioPlaysAsTheScenario) {
  namespace fs = std::filesystem;
  for (const std::string base : {"Jena", "1806", "Vellma"}) {
    SCOPED_TRACE(base);
    std::string lines[2];
    for (int copy = 0; copy < 2; ++copy) {
      TempDir dir;
      for (const auto& entry : fs::directory_iterator(KORVANE_BUILD_DATA_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".ADX" || ext == ".AMX" || ext == ".ACX" || ext == ".his")
          fs::copy_file(entry.path(), dir / entry.path().filename().string());
      }
      std::string record = base;
      if (copy == 1) {
        fs::copy_file(dir / (base + ".ADX"), dir / "Edited copy.ADX");
        fs::copy_file(dir / (base + ".AMX"), dir / "Edited copy.AMX");
        record = "Edited copy";
      }
      const ToolRun run = RunTool(
          dir.path(), "simulate " + Quoted(dir / record) + " --france idle --periods 12 --seed 5");
      ASSERT_EQ(run.status, 0) << run.err;
      lines[copy] = run.out;
    }
    EXPECT_NE(lines[1].find("scenario " + base + " ("), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1], lines[0]);
  }
}

// What happens to the computer's history is said on standard error; the game itself goes
// on and exits 0, since writing the history was not the job. A history that is not one is
// played without and left as it was, never overwritten by an empty one.
TEST(Simulate, SaysWhatBecameOfTheHistory) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* dataDir;       // relative to the game's folder
    std::string jenaC;         // what JenaC.his holds; "-" none at all
    std::string told;          // a line standard error must hold
    std::uintmax_t sizeAfter;  // of JenaC.his in the data folder; 0: none there
  } cases[] = {
      {"an unwritable folder", "gone", "",
       "The computer opponent's history could not be saved: JenaF.his: cannot be written (the "
       "folder ",
       0},
      {"a history cut short", ".", std::string(10, 'x'),
       "JenaC.his: 10 bytes, not a history (273,124 bytes expected); the computer opponent "
       "plays without its history and leaves the file as it is",
       10},
      {"no history yet", ".", "-",
       "JenaC.his: no history yet; the computer opponent starts a new one", 273124},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    for (const char* name : {"Jena.ADX", "Jena.AMX", "cnxn.ACX", "JenaF.his", "JenaC.his"})
      fs::copy_file(fs::path(KORVANE_BUILD_DATA_DIR) / name, dir / name);
    if (k.jenaC == "-")
      fs::remove(dir / "JenaC.his");
    else if (!k.jenaC.empty())
      std::ofstream(dir / "JenaC.his", std::ios::binary | std::ios::trunc) << k.jenaC;
    const ToolRun run =
        RunTool(dir.path(), "simulate Jena --periods 8 --data-dir " + std::string(k.dataDir));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(k.told), std::string::npos) << run.err;
    const fs::path after = dir / k.dataDir / "JenaC.his";
    if (k.sizeAfter != 0) {
      EXPECT_EQ(fs::file_size(after), k.sizeAfter);
    }
  }
}

TEST(Simulate, FightsTheBattlesWhereTheArmiesMeetAndLogsThem) {
  SmallCampaign s(true);
  ToolRun run =
      s.Run("Small --france idle --prussia idle --periods 2 --log " + Quoted(s.dir / "log.jsonl"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = testing::ReadAll(s.dir / "log.jsonl");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(log, m, std::regex("\"fought\":([0-9]+),\"full\":([0-9]+)")))
      << log;
  // The first line is written before anything has moved; the battle shows in the next.
  EXPECT_EQ(log.find("\"fought\":0"), log.find("\"fought\""));
  // The last period line (a battle's own line may follow it).
  const std::size_t lastPeriod = log.rfind("{\"date\"");
  const std::string last = log.substr(lastPeriod, log.find('\n', lastPeriod) - lastPeriod);
  ASSERT_TRUE(std::regex_search(last, m, std::regex("\"fought\":([0-9]+),\"full\":([0-9]+)")))
      << last;
  EXPECT_EQ(m[1], "1") << last;
  EXPECT_EQ(m[2], "1") << last;
  // The battle is on the record: where, when, what and who won it.
  EXPECT_TRUE(std::regex_search(
      log, std::regex("\\{\"battle\":\\{\"hex\":\\[15,12\\],\"town\":\"Jena\","
                      "\"date\":\"October 8, 1806\",\"period\":\"[A-Za-z ]+\","
                      "\"kind\":\"battle\",\"winner\":(\"france\"|\"prussia\"|null)\\}\\}\n")))
      << log;
}

TAI ReadHistory(const std::filesystem::path& path) {
  const std::string bytes = testing::ReadAll(path);
  TAI ai;
  ParseHistory(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), ai);
  return ai;
}

TEST(Simulate, TheComputerCommandsEitherSideAndKeepsItsHistoryInTheDataFolder) {
  SmallCampaign s;
  const std::filesystem::path data = s.dir / "data";
  std::filesystem::create_directories(data);
  std::filesystem::rename(s.dir / "cnxn.ACX", data / "cnxn.ACX");

  ToolRun both = s.Run("Small --data-dir " + Quoted(data));
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_NE(both.out.find("stopped game over"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("computer france: personality"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("computer prussia: personality"), std::string::npos) << both.out;
  // Each side keeps its own history in its own file; none lands beside the scenario. An
  // edited scenario keeps the name its record carries, in the introductory scenario's
  // place (its record gives no scenario number).
  EXPECT_NE(both.out.find("scenario Small (1)"), std::string::npos) << both.out;
  for (const char* name : {"SmallF.his", "SmallC.his"}) {
    ASSERT_EQ(std::filesystem::file_size(data / name), 273124u) << name;
    EXPECT_FALSE(std::filesystem::exists(s.dir / name)) << name;
    const TAI first = ReadHistory(data / name);
    EXPECT_TRUE(first.GameSits[1].Completed) << name;
    EXPECT_EQ(first.GameSits[1].FinalTurn, 4) << name;  // October 8 twice (first morning), 9, 10
    EXPECT_NE(first.CityH[1][1][1].Side, 0) << name;
  }

  // The next game against an idle France goes into the next slot and may match the first.
  ToolRun against = s.Run("Small --france idle --data-dir " + Quoted(data));
  ASSERT_EQ(against.status, 0) << against.err;
  EXPECT_EQ(against.out.find("computer france"), std::string::npos) << against.out;
  EXPECT_NE(against.out.find("computer prussia: personality 1, history slot 2"), std::string::npos)
      << against.out;
  const TAI second = ReadHistory(data / "SmallC.his");
  EXPECT_TRUE(second.GameSits[1].Completed);
  EXPECT_TRUE(second.GameSits[2].Completed);
}

// The introductory campaign from the compiled data, played by the computer on both sides in
// a copy of the data folder, so no history file is ever written into the build's data.
TEST(Simulate, TheComputerPlaysTheIntroductoryCampaignAgainstItself) {
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(KORVANE_BUILD_DATA_DIR))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
  const auto before =
      std::filesystem::last_write_time(std::filesystem::path(KORVANE_BUILD_DATA_DIR) / "JenaC.his");
  const ToolRun run = RunTool(dir.path(), "simulate Jena --france computer --prussia computer");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("stopped game over"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("to October 15, 1806"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("computer france: personality 1, history slot"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("computer prussia: personality 1, history slot"), std::string::npos)
      << run.out;
  // Each side learnt on its own: both files changed, and each recorded the towns as its
  // own side saw them.
  const std::filesystem::path built(KORVANE_BUILD_DATA_DIR);
  for (const char* name : {"JenaF.his", "JenaC.his"}) {
    EXPECT_NE(testing::ReadAll(dir / name), testing::ReadAll(built / name)) << name;
    const TAI ai = ReadHistory(dir / name);
    EXPECT_TRUE(ai.GameSits[ai.CurGameNbr].Completed) << name;
    EXPECT_EQ(ai.GameSits[ai.CurGameNbr].FinalTurn, 8) << name;
  }
  const TAI france = ReadHistory(dir / "JenaF.his");
  const TAI prussia = ReadHistory(dir / "JenaC.his");
  EXPECT_FALSE(france.CityH == prussia.CityH);
  EXPECT_EQ(
      std::filesystem::last_write_time(std::filesystem::path(KORVANE_BUILD_DATA_DIR) / "JenaC.his"),
      before);
}

// The first two planning nights of the introduction, in words: each computer side names
// its stage, what it sees, the towns it rates and the order it gives each of its corps; and
// watching the planning changes nothing in the game.
TEST(Simulate, TracesEachComputerSidesPlanningInWords) {
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(KORVANE_BUILD_DATA_DIR))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
  const std::string args = "simulate Jena --periods 8";
  const ToolRun plain = RunTool(dir.path(), args);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The first run wrote the histories; start the traced run from the same files.
  for (const char* name : {"JenaF.his", "JenaC.his"})
    std::filesystem::copy_file(std::filesystem::path(KORVANE_BUILD_DATA_DIR) / name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  const ToolRun traced = RunTool(dir.path(), args + " --trace");
  ASSERT_EQ(traced.status, 0) << traced.err;

  std::string summary;
  std::string trace;
  std::istringstream lines(traced.out);
  for (std::string line; std::getline(lines, line);)
    (line.rfind("trace ", 0) == 0 ? trace : summary) += line + "\n";
  EXPECT_EQ(summary, plain.out);
  EXPECT_EQ(plain.out.find("trace "), std::string::npos);

  for (const char* words : {
           "trace October 8, 1806 Night, France: personality 1, stage 1 (was 0), day 0",
           "trace October 8, 1806 Night, Prussia: personality 1, stage 1 (was 0), day 0",
           "trace October 9, 1806 Night, Prussia: personality 1, stage 3 (was 1), day 2",
           "; line of communication Bamberg (cut off no",
           "; line of communication Naumburg (cut off no",
           "trace   III Davout at ",
           "trace   Hoh Hohenlohe at ",
           "trace   attack: ",
           "trace   protect: ",
       })
    EXPECT_NE(trace.find(words), std::string::npos) << words << "\n" << trace;
  // Every corps line says what the corps was given, a goal with its town or the corps it
  // supports, and the order that carries it or that none was sent.
  const std::regex corps(
      "trace   [^:]+ at [^:]+: (no goal|(attack|protect|hold|concentrate on|retreat to|"
      "reconnoitre) [^ ;]|support [^;]+ \\(at [^)]+\\))[^;]*; (no order|order: "
      "(fallback|hold|engage), urgency [0-9]+.*, falls back on [^ ].*)");
  int corpsLines = 0;
  std::istringstream traceLines(trace);
  for (std::string line; std::getline(traceLines, line);) {
    if (line.find("; order: ") == std::string::npos && line.find("; no order") == std::string::npos)
      continue;
    ++corpsLines;
    EXPECT_TRUE(std::regex_match(line, corps)) << line;
  }
  // Eight French and seven Prussian corps planned for on the first night, again on the
  // first morning and on the second night.
  EXPECT_EQ(corpsLines, 3 * (8 + 7)) << trace;
}

// A staff side's trace lists every plan it weighed, with its mean value and spread over
// the rollouts, and the plan it chose; its orders are the same on any number of threads.
TEST(Simulate, TracesTheStaffsPlansAndItsChoiceOnAnyNumberOfThreads) {
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(KORVANE_BUILD_DATA_DIR))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
  const std::string args = "simulate Jena --prussia staff --trace --periods 4";
  const ToolRun one = RunTool(dir.path(), args);
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* name : {"JenaF.his", "JenaC.his"})
    std::filesystem::copy_file(std::filesystem::path(KORVANE_BUILD_DATA_DIR) / name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  const ToolRun three = RunTool(dir.path(), args + " --staff-threads 3");
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_EQ(three.out, one.out);

  const std::regex weighs(
      "trace [A-Za-z]+ [0-9]+, 1806 [A-Za-z ]+ Prussia staff weighs ([0-9]+) [^:]+: mean "
      "[-+][0-9]+\\.[0-9] spread [0-9]+\\.[0-9] over [0-9]+");
  const std::regex chooses(
      "trace [A-Za-z]+ [0-9]+, 1806 [A-Za-z ]+ Prussia staff chooses ([0-9]+) .+");
  int days = 0, plans = 0, weighedToday = 0;
  std::istringstream lines(one.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, weighs)) {
      ++plans;
      EXPECT_EQ(std::stoi(m[1]), ++weighedToday) << line;
    } else if (std::regex_match(line, m, chooses)) {
      ++days;
      EXPECT_GE(std::stoi(m[1]), 1);
      EXPECT_LE(std::stoi(m[1]), weighedToday) << line;
      weighedToday = 0;
    }
    EXPECT_EQ(line.find("France staff"), std::string::npos) << line;
  }
  EXPECT_GE(days, 1) << one.out;
  EXPECT_GE(plans, 2 * days) << one.out;
  EXPECT_NE(one.out.find("Prussia staff weighs 1 classic: mean "), std::string::npos) << one.out;
}

TEST(Simulate, NamesTheCommandersItKnows) {
  TempDir dir;
  const ToolRun run = RunTool(dir.path(), "simulate Jena --prussia genius");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("computer, idle, staff or grand-staff"), std::string::npos) << run.err;
}

TEST(Simulate, RefusesAMissingOrBrokenScenario) {
  SmallCampaign s;
  ToolRun missing = s.Run("Nowhere");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Nowhere.ADX: cannot be opened (No such file or directory)\n");

  std::filesystem::resize_file(s.dir / "Small.AMX", 100);
  ToolRun broken = s.Run("Small");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err, "Small.AMX: 100 bytes, expected 68,800 bytes\n");
}

}  // namespace
}  // namespace korvane
