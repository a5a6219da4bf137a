// korvane-tool as players and scripts run it: the built binary on files in a temporary
// folder, judged by its exit status, its output and the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "files/byte_layout.h"
#include "state/history_record.h"
#include "state/map_records.h"
#include "state/records.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

using testing::Quoted;
using testing::ReadAll;
using testing::ToolRun;

// Binary mode writes newlines and zero bytes exactly as given, which the byte comparisons below
// rely on. Truncation lets a test replace a file it already wrote, as with Short.ADX and Bad.txt.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Lays a record out as the tool expects to find it on disk: a buffer of exactly StoredSize bytes,
// filled by WriteStored from offset 0. The size matters because the tool compares it; a game
// record must come to 158,702 bytes.
template <class T>
void WriteRecordFile(const fs::path& path, const T& record) {
  // The buffer starts as zeros, so a byte that WriteStored left alone would still be the same on
  // every run.
  Bytes bytes(StoredSize<T>(), 0);
  WriteStored(MutableByteView(bytes), 0, record);
  WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name together keep test processes running at the same time out
    // of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("korvane-tool-test-" + std::to_string(::getpid()) + "-" + info->name());
    // A folder left by an earlier process with the same id must go first, or its files could
    // satisfy or spoil the existence checks.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool with `args` (already quoted where needed) from inside the folder.
  ToolRun Run(const std::string& args) const { return testing::RunTool(dir_, args); }

  // A small scenario: a named game with towns, a corps and two divisions, a map with a
  // few cells, and a connection table.
  void WriteScenario(const std::string& base, int crpOfDivision12 = 2) const {
    auto game = std::make_unique<TGame>();
    game->ScenarioName = base;
    game->StartX = 1;
    game->EndX = kMapColumns;
    game->StartY = 1;
    game->EndY = kMapRows;
    // A negative number, so that the dump and compile round trip also has to carry a sign.
    game->Weather.Ground = -2;
    game->Start = game->Current = {1806, 10, 8, 1};
    game->Conclude = {1806, 10, 15, 4};
    game->Cities[1].Name = "Jena";
    game->Cities[1].LX = 20;
    game->Cities[1].LY = 14;
    game->Cities[88].Name = "Berlin";
    game->CrpsHQ[2].ID = "II";
    game->CrpsHQ[2].Active = true;
    game->Brgd[12].Name = "Grenadiers";
    game->Brgd[12].Active = true;
    game->Brgd[12].Crp = static_cast<Byte>(crpOfDivision12);
    game->Brgd[12].Strngth = 6500;
    // Division 96 is never marked Active here, yet this value must survive the round trip: a dump
    // that skipped inactive divisions would fail the byte comparison.
    game->Brgd[96].Route[1] = 4;
    WriteRecordFile(dir_ / (base + ".ADX"), *game);

    // The town cell at 20,14 matches LX and LY of city 1 above, so the map and the game record
    // agree.
    auto map = std::make_unique<TMap>();
    (*map)[20][14].Terrain = kTownTerrain;
    (*map)[20][14].Road[2] = 1;
    (*map)[43][32].Terrain = kWoods;
    WriteRecordFile(dir_ / (base + ".AMX"), *map);

    auto links = std::make_unique<TConnections>();
    (*links)[1] = {1, 88, 30, 1};
    // The connection table has one fixed name whatever the base, so a second scenario in the same
    // folder overwrites it.
    WriteRecordFile(dir_ / "cnxn.ACX", *links);
  }

  fs::path dir_;
};

TEST_F(ToolTest, DumpThenCompileGivesTheSameFiles) {
  WriteScenario("Scen");
  ToolRun dump = Run("dump Scen");
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  // The newlines at both ends pin a whole line; without the last one, a value of 65001 would also
  // match.
  EXPECT_NE(dump.out.find("\nGame.Brgd[12].Strngth = 6500\n"), std::string::npos);
  EXPECT_NE(dump.out.find("\nMap[20][14].Terrain = 6\n"), std::string::npos);
  EXPECT_EQ(Run("dump Scen.ADX").out, dump.out);

  // The text gets a new name to show that compile names its output after the text file and not
  // after ScenarioName, which is still "Scen".
  WriteAll(dir_ / "Edited.txt", dump.out);
  ToolRun compile = Run("compile Edited.txt built");
  ASSERT_EQ(compile.status, 0) << compile.err;
  // One text yields both files, and they must equal the originals byte for byte. The folder
  // "built" is created by the tool, not by the test.
  EXPECT_EQ(ReadAll(dir_ / "built" / "Edited.ADX"), ReadAll(dir_ / "Scen.ADX"));
  EXPECT_EQ(ReadAll(dir_ / "built" / "Edited.AMX"), ReadAll(dir_ / "Scen.AMX"));
}

// A text cut short at a line end, or grown or shrunk by an edit, is refused with the line
// where the closing line was expected or the closing line whose count is wrong.
TEST_F(ToolTest, CompileRefusesATextThatIsNotWhole) {
  WriteScenario("Scen");
  const std::string text = Run("dump Scen").out;
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  ASSERT_GT(lines.size(), 10u);
  const std::string closing = lines.back();
  const std::size_t fields = lines.size() - 2;  // neither the heading nor the closing line
  ASSERT_EQ(closing.rfind("# end of text: " + std::to_string(fields) + " field lines, digest ", 0),
            0u)
      << closing;
  auto join = [](const std::vector<std::string>& ls) {
    std::string out;
    for (const std::string& l : ls) out += l + "\n";
    return out;
  };
  const std::string expected =
      "\" that dump writes: the text ends early (cut short?) or was "
      "not written by dump\n";
  struct Case {
    const char* what;
    std::string text;
    std::string err;  // empty: compiles
  } cases[] = {
      {"whole", text, ""},
      {"whole, without its last newline", text.substr(0, text.size() - 1), ""},
      {"the closing line lost", join({lines.begin(), lines.end() - 1}),
       "cut.txt:" + std::to_string(lines.size()) + ": expected the closing line \"# end of text: " +
           std::to_string(fields) + " field lines, ..." + expected},
      {"cut after a third of its lines",
       join({lines.begin(), lines.begin() + static_cast<long>(lines.size() / 3)}),
       "cut.txt:" + std::to_string(lines.size() / 3 + 1) +
           ": expected the closing line \"# end of text: " + std::to_string(lines.size() / 3 - 1) +
           " field lines, ..." + expected},
      {"a line taken out", join([&] {
         auto ls = lines;
         ls.erase(ls.begin() + 5);
         return ls;
       }()),
       "cut.txt:" + std::to_string(lines.size() - 1) + ": the closing line counts " +
           std::to_string(fields) + " field lines, the text holds " + std::to_string(fields - 1) +
           ": lines were lost or added since dump wrote it (mend the count after editing)\n"},
      {"a field after the closing line", text + "Game.Brgd[95].Strngth = 2\n",
       "cut.txt:" + std::to_string(lines.size() + 1) +
           ": a field line after the closing line on line " + std::to_string(lines.size()) + "\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WriteAll(dir_ / "cut.txt", k.text);
    fs::remove_all(dir_ / "built");
    const ToolRun run = Run("compile cut.txt built");
    EXPECT_EQ(run.err, k.err);
    EXPECT_EQ(run.status, k.err.empty() ? 0 : 1);
    EXPECT_EQ(fs::exists(dir_ / "built" / "cut.ADX"), k.err.empty());
  }
}

TEST_F(ToolTest, GameWithoutMapCompilesToARecordOnly) {
  WriteScenario("Scen");
  fs::remove(dir_ / "Scen.AMX");
  ToolRun dump = Run("dump Scen");
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out.find("\nMap["), std::string::npos);

  WriteAll(dir_ / "Scen.txt", dump.out);
  ASSERT_EQ(Run("compile Scen.txt built").status, 0);
  EXPECT_EQ(ReadAll(dir_ / "built" / "Scen.ADX"), ReadAll(dir_ / "Scen.ADX"));
  // With no Map lines in the text, compile must not invent an empty map file.
  EXPECT_FALSE(fs::exists(dir_ / "built" / "Scen.AMX"));
}

TEST_F(ToolTest, HistoryFileDumpsAndCompiles) {
  auto ai = std::make_unique<TAI>();
  ai->CurGameNbr = 2;
  ai->CityH[2][5][7].EnemyStrengthHere = 12000;
  ai->PrussianPersonality[2].Satisfaction[1] = -15;
  WriteRecordFile(dir_ / "JenaF.his", *ai);

  // A history file is named with its extension, unlike a scenario, which can go by its base name
  // alone.
  ToolRun dump = Run("dump JenaF.his");
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\nAI.CityH[2][5][7].EnemyStrengthHere = 12000\n"), std::string::npos);
  WriteAll(dir_ / "JenaF.txt", dump.out);
  ToolRun compile = Run("compile JenaF.txt built");
  ASSERT_EQ(compile.status, 0) << compile.err;
  // The command never mentions .his, so compile has to tell from the text itself that it holds a
  // history record.
  EXPECT_EQ(ReadAll(dir_ / "built" / "JenaF.his"), ReadAll(dir_ / "JenaF.his"));
}

TEST_F(ToolTest, ValidateAcceptsSoundFiles) {
  WriteScenario("Scen");
  ToolRun run = Run("validate Scen");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Run("validate Scen.ADX").status, 0);
}

TEST_F(ToolTest, ValidateNamesEveryProblem) {
  WriteScenario("Bad", 25);
  ToolRun run = Run("validate Bad");
  EXPECT_EQ(run.status, 1);
  // Comparing the whole output proves that the bad corps number is the only problem reported.
  EXPECT_EQ(run.err, "Bad.ADX: Brgd[12].Crp is 25, outside 0..18\n");

  WriteScenario("Short");
  // Replaces the sound game record with 100 zero bytes. Together with the missing connection table
  // this makes two unrelated problems, and a single run must name both rather than stop at the
  // first.
  WriteAll(dir_ / "Short.ADX", std::string(100, '\0'));
  fs::remove(dir_ / "cnxn.ACX");
  run = Run("validate Short");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Short.ADX: 100 bytes, expected 158,702 bytes\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("cnxn.ACX: cannot be opened"), std::string::npos) << run.err;
}

// A file whose fields break their rules can still be dumped, mended as text and
// compiled; compile refuses it until it is mended, naming the line.
TEST_F(ToolTest, BrokenFileIsMendedThroughItsText) {
  WriteScenario("Bad", 25);
  ToolRun dump = Run("dump Bad");
  ASSERT_EQ(dump.status, 0);
  // A broken rule is only a warning to dump, which still exits 0 and prints the text needed for
  // the repair.
  EXPECT_EQ(dump.err, "warning: Bad.ADX: Game.Brgd[12].Crp is 25, outside 0..18\n");
  std::size_t at = dump.out.find("\nGame.Brgd[12].Crp = 25\n");
  ASSERT_NE(at, std::string::npos);

  WriteAll(dir_ / "Bad.txt", dump.out);
  ToolRun refused = Run("compile Bad.txt built");
  EXPECT_EQ(refused.status, 1);
  // The line number depends on how many lines the dump prints before this field, so any digits are
  // accepted while the rest must match in full.
  EXPECT_TRUE(std::regex_match(
      refused.err,
      std::regex("Bad\\.txt:[0-9]+: Game\\.Brgd\\[12\\]\\.Crp is 25, outside 0\\.\\.18\n")))
      << refused.err;
  EXPECT_FALSE(fs::exists(dir_ / "built" / "Bad.ADX"));

  // The offset found in dump.out stays valid because this is an unchanged copy of it.
  std::string mended = dump.out;
  mended.replace(at, std::string("\nGame.Brgd[12].Crp = 25\n").size(), "\nGame.Brgd[12].Crp = 2\n");
  WriteAll(dir_ / "Bad.txt", mended);
  // Compiling into the current folder overwrites the broken Bad.ADX, so the validation that
  // follows reads the mended record beside the original map.
  ASSERT_EQ(Run("compile Bad.txt .").status, 0);
  EXPECT_EQ(Run("validate Bad").status, 0);
}

TEST_F(ToolTest, ProblemsWithTheInputExitOne) {
  WriteAll(dir_ / "Short.ADX", std::string(100, '\0'));
  WriteAll(dir_ / "broken.txt", "# a text\nGame.Speed = -1\n");
  WriteAll(dir_ / "stray.txt", "Game.ScenarioName = \"Jena\" x\n");
  WriteAll(dir_ / "escape.txt", "\nGame.ScenarioName = \"../../.bashrc\"\n");
  fs::create_directories(dir_ / "data");
  // Records the game must refuse although every field is in its range.
  auto game = std::make_unique<TGame>();
  game->ScenarioName = "../Jena";
  // All three dates are real days, so Named.ADX fails for its name alone.
  game->Start = game->Current = game->Conclude = {1806, 10, 8, 1};
  WriteRecordFile(dir_ / "Named.ADX", *game);
  game->ScenarioName = "Jena";
  // Month 9 and day 31 each fit their own range, but September has 30 days, so only a calendar
  // check can catch this. The name is put right first to keep this the single problem.
  game->Conclude = {1806, 9, 31, 1};
  WriteRecordFile(dir_ / "Dated.ADX", *game);
  // Both games get a map, and the shared connection table follows, so that a missing file adds no
  // second message to the exact comparisons below.
  for (const char* base : {"Named", "Dated"}) {
    WriteRecordFile(dir_ / (std::string(base) + ".AMX"), *std::make_unique<TMap>());
  }
  WriteRecordFile(dir_ / "cnxn.ACX", *std::make_unique<TConnections>());
  struct Case {
    std::string args;
    std::string err;
  } cases[] = {
      {"dump Missing", "Missing.ADX: cannot be opened (No such file or directory)\n"},
      {"dump Short", "Short.ADX: 100 bytes, expected 158,702 bytes\n"},
      {"compile broken.txt out",
       "broken.txt:2: Game.Speed: -1 is outside 0..65535, the range of a Word\n"},
      {"compile missing.txt out", "missing.txt: cannot be opened (No such file or directory)\n"},
      {"compile data out", "data/terrain.txt: cannot be opened\n"},
      {"compile stray.txt out",
       "stray.txt:1: Game.ScenarioName: unexpected 'x' after the string\n"},
      {"compile escape.txt out", "escape.txt:2: Game.ScenarioName holds a folder separator\n"},
      {"validate Named", "Named.ADX: ScenarioName holds a folder separator\n"},
      {"validate Dated", "Dated.ADX: Conclude is 1806-09-31, a day the calendar does not have\n"},
  };
  // Each failure must give exactly its one message on the error stream and leave standard output
  // empty, so that a script never takes in half a result.
  for (const Case& c : cases) {
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// Output that does not reach its file is a failure: a full disk, a lost pipe.
TEST_F(ToolTest, OutputThatCannotBeWrittenExitsOne) {
  WriteScenario("Scen");
  for (const char* args : {"dump Scen", "layout", "validate Scen"}) {
    const std::string command = "cd " + Quoted(dir_) + " && " + Quoted(KORVANE_TOOL_PATH) + " " +
                                args + " >/dev/full 2>" + Quoted(dir_ / "run.err");
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args;
    const std::string err = ReadAll(dir_ / "run.err");
    EXPECT_NE(err.find("korvane-tool: the output could not be written (No space left on device)"),
              std::string::npos)
        << args << ": " << err;
  }
}

// A dump of a pair that an interrupted save left says that the load would finish the save.
TEST_F(ToolTest, DumpWarnsOfAnInterruptedSave) {
  WriteScenario("Scen");
  WriteAll(dir_ / "Scen.ADX.saving", "");
  const ToolRun run = Run("dump Scen");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: Scen.ADX: a save was interrupted"), std::string::npos)
      << run.err;
}

TEST_F(ToolTest, WrongUsageExitsTwo) {
  for (const char* args :
       {"", "frobnicate", "dump", "dump a b", "compile x.txt", "validate", "validate a b"}) {
    ToolRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: korvane-tool"), std::string::npos) << args;
  }
  for (const char* args :
       {"simulate", "simulate Jena --fog-france 4", "simulate Jena --option x",
        "simulate Jena --france maybe", "simulate Jena --periods -1",
        "simulate Jena --seed 1 --seed 2", "simulate Jena --france idle --france computer",
        "simulate Jena --continue --continue", "simulate Jena --seed=1 --seed 2",
        "simulate Jena Vellma", "simulate --continue=yes Jena", "simulate Jena --bogus"}) {
    ToolRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: korvane-tool simulate"), std::string::npos) << args;
  }

  // Every command answers --help on standard output, whatever else is on the line.
  for (const char* command :
       {"dump", "compile", "validate", "layout", "simulate", "league", "history", "replay"}) {
    for (const std::string& args :
         {std::string(command) + " --help", std::string(command) + " x --help",
          "help " + std::string(command)}) {
      ToolRun run = Run(args);
      EXPECT_EQ(run.status, 0) << args;
      EXPECT_EQ(run.out.rfind("usage: korvane-tool " + std::string(command), 0), 0u) << args;
      EXPECT_EQ(run.err, "") << args;
    }
  }
  ToolRun version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("korvane-tool [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;

  ToolRun help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: korvane-tool", 0), 0u);
  EXPECT_NE(help.out.find("simulate <base> [options]   run a campaign headless"),
            std::string::npos);
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace korvane
