// Files as a hostile or unlucky user leaves them: names that reach outside the data
// folder, dates that never come, and saves cut short at every step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

#include "ai/history.h"
#include "files/game_checks.h"
#include "files/game_files.h"
#include "headless_frontend.h"
#include "support/faulty_files.h"
#include "support/record_fill.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using korvane::testing::Fault;
using korvane::testing::FaultName;
using korvane::testing::FaultyFiles;
using korvane::testing::FillWithPattern;
using korvane::testing::TempDir;

template <class T>
Bytes Encode(const T& value) {
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, value);
  return bytes;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

struct Game {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  explicit Game(std::uint32_t seed) {
    FillWithPattern(c->Game, seed);
    FillWithPattern(c->Map, seed + 1);
    FillWithPattern(c->Connections, 5);  // one table for every game, as the game has
  }
};

// Writes `game` as <dir>/g.ADX, g.AMX and cnxn.ACX, bypassing every check.
void WriteRaw(const fs::path& dir, const TGame& game) {
  Game shape(1);
  WriteFile(dir / "g.ADX", Encode(game));
  WriteFile(dir / "g.AMX", Encode(shape.c->Map));
  WriteFile(dir / "cnxn.ACX", Encode(shape.c->Connections));
}

TEST(HostileFiles, NamesThatAreNotPlainFileNamesAreRefusedByEveryLoadAndValidate) {
  struct Case {
    std::string name;
    std::string why;
  } cases[] = {
      {"../../home/player/.bashrc", "holds a folder separator"},
      {"/etc/passwd", "holds a folder separator"},
      {"saves\\Jena", "holds a folder separator"},
      {"..", "holds \"..\""},
      {"Jena..", "holds \"..\""},
      {std::string("Jena\0.his", 9), "holds a NUL character"},
      {"Je\tna", "holds a control character"},
      {"Jena\x7f", "holds a control character"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    Game g(3);
    g.c->Game.ScenarioName.assign(k.name);
    WriteRaw(dir.path(), g.c->Game);
    const std::string line = "g.ADX: ScenarioName " + k.why;
    Game loader(4);
    const Bytes before = Encode(loader.c->Game);
    EXPECT_EQ(LoadSavedGame(*loader.c, dir / "g.ADX").message(), line);
    EXPECT_EQ(LoadEditedGame(*loader.c, dir / "g.ADX").message(), line);
    loader.c->DataDirs = {dir.path()};
    EXPECT_EQ(LoadScenario(*loader.c, "g").message(), line);
    EXPECT_EQ(Encode(loader.c->Game), before) << "a refused load changed the game";
    EXPECT_EQ(GameFileProblems(dir / "g.ADX", dir / "g.AMX", dir / "cnxn.ACX"),
              std::vector<std::string>{line});
  }
  // Dots inside a name, and no name at all, are names.
  for (const char* fine : {"Jena.v2", "My Jena", ""}) EXPECT_EQ(FileNameProblem(fine), "") << fine;
}

// Whatever the record in memory says (a network peer, a test, a bug), the history goes
// into the folder the game chose or nowhere, and the player hears of it once.
TEST(HostileFiles, TheHistoryIsNeverWrittenOutsideItsFolder) {
  TempDir root;
  const fs::path data = root / "data";
  fs::create_directories(data);
  Game g(6);
  g.c->HistoryDir = data;
  g.c->Game.Sides[kFrance].Control = true;
  g.c->Game.Sides[kPrussia].Control = false;
  g.c->AI[kPrussia] = std::make_unique<TAI>();
  for (const char* name : {"../Jena", "/tmp/Jena", "..", "sub/Jena"}) {
    SCOPED_TRACE(name);
    g.c->Game.ScenarioName.assign(name);
    EXPECT_EQ(HistoryFileName(*g.c, kPrussia), "");
    const Status s = SaveAI(*g.c);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("cannot name a history file"), std::string::npos) << s.message();
  }
  EXPECT_EQ(FilesIn(root.path()), std::set<std::string>{"data"});
  EXPECT_TRUE(fs::is_empty(data));

  // A history that cannot be written is a sentence for the player, not silence; a game
  // given no folder has nothing to write.
  g.c->Game.ScenarioName.assign("../Jena");
  const Status refused = SaveAIForPlayer(*g.c);
  EXPECT_NE(refused.message().find("history could not be saved"), std::string::npos);
  g.c->Game.ScenarioName.assign("Jena");
  ASSERT_TRUE(SaveAIForPlayer(*g.c).ok());
  EXPECT_TRUE(fs::exists(data / "JenaC.his"));
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(data.c_str(), W_OK) != 0) {  // running as root writes anyway
    EXPECT_NE(SaveAIForPlayer(*g.c).message().find("JenaC.his: cannot be written"),
              std::string::npos);
  }
  g.c->HistoryDir.clear();
  EXPECT_TRUE(SaveAIForPlayer(*g.c).ok());
  fs::permissions(data, fs::perms::owner_all);
}

TEST(HostileFiles, DatesThatDoNotExistOrEndOutsideTheCampaignAreRefused) {
  struct Case {
    const char* what;
    TDate start, current, conclude;
    std::string problem;  // empty: accepted
  } cases[] = {
      {"a plain campaign", {1806, 10, 8, 1}, {1806, 10, 8, 1}, {1806, 10, 30, 4}, ""},
      {"ends the day it starts", {1806, 10, 8, 1}, {1806, 10, 8, 1}, {1806, 10, 8, 1}, ""},
      {"over the new year", {1806, 12, 31, 4}, {1806, 12, 31, 4}, {1807, 1, 1, 1}, ""},
      {"no 29 February",
       {1806, 10, 8, 1},
       {1806, 10, 8, 1},
       {1807, 2, 29, 1},
       "Conclude is 1807-02-29, a day the calendar does not have"},
      {"no 31 November",
       {1806, 11, 31, 1},
       {1806, 12, 1, 1},
       {1806, 12, 30, 1},
       "Start is 1806-11-31, a day the calendar does not have"},
      {"day 0",
       {1806, 10, 8, 1},
       {1806, 10, 0, 1},
       {1806, 10, 30, 1},
       "Current is 1806-10-00, a day the calendar does not have"},
      {"month 13",
       {1806, 10, 8, 1},
       {1806, 10, 8, 1},
       {1806, 13, 1, 1},
       "Conclude is 1806-13-01, a day the calendar does not have"},
      {"day 32",
       {1806, 10, 32, 1},
       {1806, 10, 8, 1},
       {1806, 10, 30, 1},
       "Start is 1806-10-32, a day the calendar does not have"},
      {"no date at all",
       {0, 0, 0, 0},
       {1806, 10, 8, 1},
       {1806, 10, 30, 1},
       "Start is 0000-00-00, a day the calendar does not have"},
      {"ends before it starts",
       {1806, 10, 8, 1},
       {1806, 10, 8, 1},
       {1806, 10, 7, 4},
       "Conclude is 1806-10-07, before Start 1806-10-08"},
      {"ends a year early",
       {1806, 10, 8, 1},
       {1806, 10, 8, 1},
       {1805, 10, 30, 1},
       "Conclude is 1805-10-30, before Start 1806-10-08"},
      // A campaign ends within its year, or in the days the extended campaign adds to an
      // end late in December; an end years away would never come.
      {"extended from 25 December", {1806, 12, 1, 1}, {1806, 12, 1, 1}, {1807, 1, 4, 1}, ""},
      {"the last day allowed", {1806, 10, 8, 1}, {1806, 10, 8, 1}, {1807, 1, 10, 1}, ""},
      {"a day past it",
       {1806, 10, 8, 1},
       {1806, 10, 8, 1},
       {1807, 1, 11, 1},
       "Conclude is 1807-01-11, after 1807-01-10, the latest end of a campaign that starts on "
       "1806-10-08"},
      {"the year 9999",
       {1806, 10, 8, 1},
       {1806, 10, 8, 1},
       {9999, 10, 30, 1},
       "Conclude is 9999-10-30, after 1807-01-10, the latest end of a campaign that starts on "
       "1806-10-08"},
      {"a start in the last year there is",
       {65535, 10, 8, 1},
       {65535, 10, 8, 1},
       {65535, 12, 31, 1},
       ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    Game g(8);
    g.c->Game.Start = k.start;
    g.c->Game.Current = k.current;
    g.c->Game.Conclude = k.conclude;
    WriteRaw(dir.path(), g.c->Game);
    Game loader(9);
    const Status s = LoadSavedGame(*loader.c, dir / "g.ADX");
    const auto problems = GameFileProblems(dir / "g.ADX", dir / "g.AMX", dir / "cnxn.ACX");
    if (k.problem.empty()) {
      EXPECT_TRUE(s.ok()) << s.message();
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      EXPECT_EQ(s.message(), "g.ADX: " + k.problem);
      EXPECT_EQ(problems, std::vector<std::string>{"g.ADX: " + k.problem});
    }
  }
}

// The save is replayed with a fault at every one of its steps in turn; whatever the
// fault, what the folder then holds loads as the old game or the new one, whole, and the
// load leaves nothing of the interrupted save behind.
// The steps of a save: the set (the new record, map and seed, sync, the mark, sync, three
// renames, the log companion this save does not write removed, sync, the mark removed),
// then the connection table (write, rename, sync the folder).
constexpr int kMarkStep = 5;

TEST(HostileFiles, ASaveInterruptedAtAnyStepLeavesTheOldOrTheNewPair) {
  // A clean save's steps, counted once.
  int steps = 0;
  {
    TempDir dir;
    Game g(10);
    FaultyFiles counting(0, Fault::kError);
    ASSERT_TRUE(SaveGame(*g.c, dir / "g.adx", counting).ok());
    steps = counting.steps();
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"g.ADX", "g.AMX", "g.seed", "cnxn.acx"}));
  }
  ASSERT_EQ(steps, 15);

  for (Fault fault : {Fault::kError, Fault::kDiskFull, Fault::kDeath}) {
    std::set<std::string> outcomes;
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(FaultName(fault)) + " at step " + std::to_string(step));
      TempDir dir;
      Game old(20);
      ASSERT_TRUE(SaveGame(*old.c, dir / "g.adx").ok());
      const Bytes oldGame = Encode(old.c->Game), oldMap = Encode(old.c->Map);

      Game next(30);
      FaultyFiles faulty(step, fault);
      const Status saved = SaveGame(*next.c, dir / "g.adx", faulty);
      const Bytes newGame = Encode(next.c->Game), newMap = Encode(next.c->Map);

      Game loader(40);
      const Status loaded = LoadSavedGame(*loader.c, dir / "g.ADX");
      ASSERT_TRUE(loaded.ok()) << loaded.message();
      const Bytes game = Encode(loader.c->Game), map = Encode(loader.c->Map);
      const bool isOld = game == oldGame && map == oldMap;
      const bool isNew = game == newGame && map == newMap;
      EXPECT_TRUE(isOld || isNew) << "the folder held a pair that was never saved";
      outcomes.insert(isOld ? "old" : "new");
      // A save that says it succeeded did; one that failed before its mark changed nothing.
      if (saved.ok()) {
        EXPECT_TRUE(isNew);
      }
      if (fault != Fault::kDeath && step <= kMarkStep) {
        EXPECT_FALSE(saved.ok());
        EXPECT_TRUE(isOld);
      }
      EXPECT_EQ(FilesIn(dir.path()),
                (std::set<std::string>{"g.ADX", "g.AMX", "g.seed", "cnxn.acx"}));

      // The next save in that folder goes through as if nothing had happened.
      ASSERT_TRUE(SaveGame(*next.c, dir / "g.adx").ok());
      ASSERT_TRUE(LoadSavedGame(*loader.c, dir / "g.ADX").ok());
      EXPECT_EQ(Encode(loader.c->Game), newGame);
    }
    // Both ends are reached: early faults keep the old game, late ones the new.
    EXPECT_EQ(outcomes, (std::set<std::string>{"old", "new"})) << FaultName(fault);
  }
}

// What a killed save leaves is dealt with at the next load; validate, which changes
// nothing, names it.
TEST(HostileFiles, RemainsOfAKilledSaveAreFinishedOrClearedAtTheNextLoad) {
  TempDir dir;
  Game old(50), next(60);
  ASSERT_TRUE(SaveGame(*old.c, dir / "g.adx").ok());
  // Killed after its mark: the new pair is whole and the load makes it current.
  FaultyFiles killed(kMarkStep + 2, Fault::kDeath);
  (void)SaveGame(*next.c, dir / "g.adx", killed);
  ASSERT_TRUE(HasInterruptedSave(dir / "g.ADX"));
  const auto problems = GameFileProblems(dir / "g.ADX", dir / "g.AMX", dir / "cnxn.acx");
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(),
            "g.ADX: a save was interrupted (g.ADX.saving is beside it); loading it in the game "
            "finishes the save");
  Game loader(70);
  ASSERT_TRUE(LoadSavedGame(*loader.c, dir / "g.ADX").ok());
  EXPECT_EQ(Encode(loader.c->Game), Encode(next.c->Game));
  EXPECT_FALSE(HasInterruptedSave(dir / "g.ADX"));

  // Temporaries of writes killed long ago go at the next load.
  WriteFile(dir / "g.ADX.tmp", Bytes(10, 1));
  WriteFile(dir / "g.AMX.new", Bytes(10, 1));
  ASSERT_TRUE(LoadSavedGame(*loader.c, dir / "g.ADX").ok());
  EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"g.ADX", "g.AMX", "g.seed", "cnxn.acx"}));

  // A mark that cannot be acted on refuses the load with the reason.
  FaultyFiles killedAgain(kMarkStep + 2, Fault::kDeath);
  (void)SaveGame(*old.c, dir / "g.adx", killedAgain);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir.path().c_str(), W_OK) != 0) {
    EXPECT_EQ(LoadSavedGame(*loader.c, dir / "g.ADX").message(),
              "g.ADX: an interrupted save could not be finished (Permission denied)");
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
}

}  // namespace
}  // namespace korvane
