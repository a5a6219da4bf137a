// What a save does to the folder it writes into: names kept whole, temporaries that follow
// no link, two savers that take turns, files that are not files, and the seed companion.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "ai/history.h"
#include "files/game_files.h"
#include "headless_frontend.h"
#include "support/record_fill.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using korvane::testing::FillWithPattern;
using korvane::testing::TempDir;

template <class T>
Bytes Encode(const T& value) {
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, value);
  return bytes;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

struct Game {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  explicit Game(std::uint32_t seed) {
    FillWithPattern(c->Game, seed);
    FillWithPattern(c->Map, seed + 1);
    FillWithPattern(c->Connections, 5);
    c->Game.Network = true;  // no history beside the save
    c->RandSeed = seed * 2654435761u;
  }
};

TEST(FileSafety, NamesThatDifferOnlyAfterADotAreTwoSaves) {
  TempDir dir;
  const std::string longName(200, 'n');
  struct Case {
    std::string chosen;
    std::string adx;
  } cases[] = {
      {"game.1", "game.1.ADX"},
      {"game.2", "game.2.ADX"},
      {"campaign.v2", "campaign.v2.ADX"},
      {longName + "a", longName + "a.ADX"},
      {longName + "b.ADX", longName + "b.ADX"},
      {"Jäger", "Jäger.ADX"},
  };
  std::uint32_t seed = 10;
  for (const Case& k : cases) {
    Game g(seed++);
    ASSERT_TRUE(SaveGame(*g.c, dir / k.chosen).ok()) << k.chosen.substr(0, 40);
  }
  // Each name holds its own game: none replaced another.
  seed = 10;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.adx.substr(0, 40));
    Game expected(seed++);
    Game loaded(99);
    ASSERT_TRUE(LoadSavedGame(*loaded.c, dir / k.adx).ok());
    EXPECT_EQ(Encode(loaded.c->Game.Brgd), Encode(expected.c->Game.Brgd));
    EXPECT_EQ(Encode(loaded.c->Map), Encode(expected.c->Map));
  }
  // A save renamed to a longer name loads by that name.
  const fs::path longer = dir / (std::string(120, 'r') + ".ADX");
  fs::rename(dir / "game.1.ADX", longer);
  fs::rename(dir / "game.1.AMX", MapPathFor(longer));
  Game loaded(98);
  const Status s = LoadSavedGame(*loaded.c, longer);
  EXPECT_TRUE(s.ok()) << s.message();
}

// Whatever lies under the names a save writes through, the save writes files of its own:
// a planted link is replaced, never followed.
TEST(FileSafety, PlantedLinksAreReplacedNotFollowed) {
  const char* planted[] = {"g.ADX.new",    "g.AMX.new",    "g.seed.new", "g.ADX.saving",
                           "cnxn.acx.tmp", "CNXN.ACX.tmp", "g.ADX.tmp"};
  for (const char* name : planted) {
    SCOPED_TRACE(name);
    TempDir dir;
    TempDir elsewhere;
    const fs::path victim = elsewhere / "precious";
    WriteText(victim, "precious");
    fs::create_symlink(victim, dir / name);
    Game g(3);
    const Status s = SaveGame(*g.c, dir / "g");
    EXPECT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(Contents(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "g.ADX")));
    Game loaded(4);
    ASSERT_TRUE(LoadSavedGame(*loaded.c, dir / "g.ADX").ok());
    EXPECT_EQ(Encode(loaded.c->Game), Encode(g.c->Game));
  }
  // The primitive itself, at a name of the caller's choosing.
  TempDir dir;
  const fs::path victim = dir / "victim";
  WriteText(victim, "precious");
  fs::create_symlink(victim, dir / "out");
  const Bytes bytes = {1, 2, 3};
  EXPECT_EQ(SystemFiles().WriteSynced(dir / "out", ByteView(bytes)), 0);
  EXPECT_EQ(Contents(victim), "precious");
  EXPECT_EQ(Contents(dir / "out"), std::string("\x01\x02\x03", 3));
  // Each temporary has a name of its own, within one process too.
  EXPECT_NE(TemporaryFor(dir / "out"), TemporaryFor(dir / "out"));
}

// Two savers of one name (two windows, the tool beside the game) take turns: every load
// meanwhile finds one game's record beside that same game's map and seed.
TEST(FileSafety, TwoSaversOfOneNameNeverInterleave) {
  TempDir dir;
  Game a(100), b(200);
  ASSERT_TRUE(SaveGame(*a.c, dir / "shared").ok());
  ASSERT_TRUE(SaveGame(*b.c, dir / "shared").ok());  // a save sets its flags
  const Bytes gameA = Encode(a.c->Game), gameB = Encode(b.c->Game);
  const Bytes mapA = Encode(a.c->Map), mapB = Encode(b.c->Map);
  std::atomic<int> failures{0};
  auto saver = [&](Game& g) {
    for (int i = 0; i < 25; ++i)
      if (!SaveGame(*g.c, dir / "shared").ok()) ++failures;
  };
  std::thread first(saver, std::ref(a)), second(saver, std::ref(b));
  int mixed = 0, loads = 0;
  Game loader(1);
  for (int i = 0; i < 25; ++i, ++loads) {
    // The load takes the folder's lock itself; held here, it also covers the seed's read.
    const FolderLock lock(dir.path());
    if (!LoadSavedGame(*loader.c, dir / "shared.ADX").ok()) {
      ++failures;
      continue;
    }
    const Bytes game = Encode(loader.c->Game), map = Encode(loader.c->Map);
    std::optional<std::uint32_t> seed;
    ASSERT_TRUE(ReadSavedSeed(dir / "shared.ADX", seed).ok());
    const bool isA = game == gameA && map == mapA && seed == a.c->RandSeed;
    const bool isB = game == gameB && map == mapB && seed == b.c->RandSeed;
    if (!isA && !isB) ++mixed;
  }
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(mixed, 0) << "of " << loads << " loads";
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"shared.ADX", "shared.AMX", "shared.seed", "cnxn.acx"}));
}

// A FIFO, a folder or a device where a file should be is refused at once, never waited on.
TEST(FileSafety, OnlyRegularFilesAreRead) {
  TempDir dir;
  Game g(7);
  ASSERT_TRUE(SaveGame(*g.c, dir / "g").ok());
  struct Case {
    const char* name;
    const char* kind;
  } cases[] = {{"g.ADX", "fifo"}, {"g.AMX", "fifo"}, {"cnxn.acx", "fifo"}, {"g.ADX", "folder"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + k.kind);
    const fs::path keep = dir / "keep";
    fs::rename(dir / k.name, keep);
    if (std::string(k.kind) == "fifo")
      ASSERT_EQ(::mkfifo((dir / k.name).c_str(), 0600), 0);
    else
      fs::create_directory(dir / k.name);
    Game loaded(8);
    const Status s = LoadSavedGame(*loaded.c, dir / "g.ADX");
    EXPECT_EQ(s.message(), std::string(k.name) + (std::string(k.kind) == "fifo"
                                                      ? ": is not a regular file (a FIFO)"
                                                      : ": is a folder, not a file"));
    fs::remove(dir / k.name);
    fs::rename(keep, dir / k.name);
  }
  FileBytes bytes;
  EXPECT_EQ(ReadFileBytes("/dev/zero", 10, bytes).message(),
            "zero: is not a regular file (a device)");

  // A history that is a FIFO is said and left alone.
  Game h(9);
  h.c->Game.Network = false;
  h.c->Game.ScenarioName = "Jena";
  h.c->Game.Sides[1].Control = true;
  h.c->Game.Sides[2].Control = false;
  h.c->HistoryDir = dir.path();
  ASSERT_EQ(::mkfifo((dir / "JenaC.his").c_str(), 0600), 0);
  LoadAI(*h.c);
  EXPECT_EQ(h.c->HistoryNotes[2],
            "JenaC.his: is not a regular file (a FIFO); the computer opponent plays without its "
            "history");
  EXPECT_TRUE(SaveAI(*h.c).ok());
  struct stat info {};
  ASSERT_EQ(::lstat((dir / "JenaC.his").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(FileSafety, TheSeedIsSavedBesideEveryPair) {
  TempDir dir;
  Game g(5);
  g.c->RandSeed = 4294967295u;
  ASSERT_TRUE(SaveGame(*g.c, dir / "g.adx").ok());
  EXPECT_EQ(Contents(dir / "g.seed"), "4294967295\n");
  std::optional<std::uint32_t> seed;
  ASSERT_TRUE(ReadSavedSeed(dir / "g.ADX", seed).ok());
  EXPECT_EQ(seed, 4294967295u);

  g.c->RandSeed = 17;
  ASSERT_TRUE(AutoSaveGame(*g.c, dir.path()).ok());
  EXPECT_EQ(Contents(dir / "Autosave.seed"), "17\n");

  // An older save has none and still loads; a damaged one is said.
  fs::remove(dir / "g.seed");
  ASSERT_TRUE(ReadSavedSeed(dir / "g.ADX", seed).ok());
  EXPECT_FALSE(seed);
  Game loaded(6);
  const std::uint32_t before = loaded.c->RandSeed;
  ASSERT_TRUE(LoadSavedGame(*loaded.c, dir / "g.ADX").ok());
  ASSERT_TRUE(LoadSavedGame(*loaded.c, dir / "Autosave.ADX").ok());
  EXPECT_EQ(loaded.c->RandSeed, before) << "a load never touches the game's own generator";
  for (const char* bad : {"", "x\n", "-1\n", "4294967296\n", "12 13\n", "99999999999999\n"}) {
    SCOPED_TRACE(bad);
    WriteText(dir / "g.seed", bad);
    const Status s = ReadSavedSeed(dir / "g.ADX", seed);
    EXPECT_EQ(s.message(), "g.seed: not a generator seed (one number 0..4294967295 expected)");
  }
}

// Messages name the folder and the cause.
TEST(FileSafety, FailuresNameTheFolderAndTheCause) {
  TempDir dir;
  Game g(5);
  Status s = SaveGame(*g.c, dir / "no" / "such" / "x");
  EXPECT_EQ(s.message(), "x.ADX: cannot be written (the folder " + (dir / "no" / "such").string() +
                             " does not exist)");
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (::access((dir / "locked").c_str(), W_OK) != 0) {
    s = SaveGame(*g.c, dir / "locked" / "x");
    EXPECT_EQ(s.message(),
              "x.ADX: cannot be written in " + (dir / "locked").string() + " (Permission denied)");
  }
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace korvane
