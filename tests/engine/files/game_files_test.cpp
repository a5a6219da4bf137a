#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ai/history.h"
#include "files/blocks.h"
#include "files/game_files.h"
#include "headless_frontend.h"
#include "support/record_fill.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using korvane::testing::FillWithPattern;
using korvane::testing::TempDir;

// A file that cannot be opened gives empty Bytes rather than an error, so callers first assert
// that the save that made it succeeded.
Bytes FileContents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates, so a shorter record fully replaces a longer file of the same name; the tests
// that cut down an existing map or history file depend on this. The stream closes on return, so
// the bytes are there for the next load.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The buffer is sized by StoredSize, the length of the file form, and not by sizeof, which may
// include padding. It has to be full size before WriteStored fills it, as the view cannot grow it.
template <class T>
Bytes Encode(const T& value) {
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, value);
  return bytes;
}

// Reads two bytes with the low one first: EF BE at pos gives 0xBEEF. Both pos and pos + 1 must lie
// inside the buffer, since nothing here checks.
std::uint16_t WordAt(const Bytes& b, std::size_t pos) {
  return static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8));
}

// The frontend must stay declared before the campaign: members are initialised in declaration
// order and the campaign's constructor is handed ui. It also means the campaign is destroyed
// first.
struct Fixture {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
};

// A campaign whose three blocks hold varied, legal values in every field.
std::unique_ptr<GameBlocks> PatternBlocks(std::uint32_t seed) {
  auto blocks = std::make_unique<GameBlocks>();
  // Each block gets its own seed, so PatternBlocks(7) uses 7, 8 and 9. The same seed gives the
  // test repeatable input.
  FillWithPattern(blocks->Game, seed);
  FillWithPattern(blocks->Map, seed + 1);
  FillWithPattern(blocks->Connections, seed + 2);
  return blocks;
}

// The days every game record needs to load: a start, the current day and an end.
void GiveDates(TGame& game) {
  game.Start = game.Current = {1806, 10, 8, 1};
  game.Conclude = {1806, 10, 15, 4};
}

// Writes a scenario under `base` in `dir`: the three files a load needs.
void WriteScenario(const fs::path& dir, const std::string& base, const GameBlocks& blocks) {
  WriteFile(dir / (base + ".ADX"), Encode(blocks.Game));
  WriteFile(dir / (base + ".AMX"), Encode(blocks.Map));
  // The connection table's name does not come from base, so scenarios written to one folder share
  // a single table.
  WriteFile(dir / "cnxn.ACX", Encode(blocks.Connections));
}

TEST(ByteLayout, EveryRecordRoundTripsByteForByte) {
  auto blocks = PatternBlocks(7);
  auto ai = std::make_unique<TAI>();
  FillWithPattern(*ai, 11);

  // Checks the trip both ways: the decoded record must equal the original, and encoding it again
  // must give the same bytes. A mistake made alike by the writer and the reader would still pass
  // here, which is why the next test uses fixed offsets.
  auto check = [](const auto& original) {
    using T = std::remove_cvref_t<decltype(original)>;
    Bytes first = Encode(original);
    auto decoded = std::make_unique<T>();
    ReadStored(ByteView(first), 0, *decoded);
    EXPECT_TRUE(*decoded == original);
    EXPECT_EQ(Encode(*decoded), first);
    ProblemList problems;
    CheckStoredAny<T>(ByteView(first), "", problems);
    // The text after << is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.items.front().where << " "
                                  << problems.items.front().what;
  };
  check(blocks->Game);
  check(blocks->Map);
  check(blocks->Connections);
  check(*ai);
}

// The offsets are written out as numbers on purpose, so that moving or resizing a field fails here
// even if reading and writing still agree with each other. Indexes start at 1, hence the 95 for
// brigade 96.
TEST(ByteLayout, ValuesLandAtTheirStoredOffsets) {
  auto game = std::make_unique<TGame>();
  game->ScenarioName = "Jena";
  game->Weather.Ground = -3;
  game->Brgd[96].CheckSum = 0x12345678;
  game->VPS.Wins[1][2] = 0xBEEF;
  game->CrpsHQ[2].OX[3] = 41;
  Bytes b = Encode(*game);
  // A string is stored as a length byte followed by its characters: 4, then 'J'.
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(b[1], 'J');
  // A negative byte is stored in two's complement, so -3 becomes 256 - 3 = 253, or 0xFD.
  EXPECT_EQ(b[112 + 5], 0xFD);
  // Brigades start at 11840 and take 149 bytes each, with the checksum in the last four: 11840 +
  // 14155 + 145 = 26140. The low byte 0x78 comes first and the high byte 0x12 three later.
  const std::size_t checksum = 11840 + 95 * 149 + 145;
  EXPECT_EQ(b[checksum], 0x78);
  EXPECT_EQ(b[checksum + 3], 0x12);
  EXPECT_EQ(WordAt(b, 158634 + 28 + 2), 0xBEEF);
  // The second corps record lies 157 bytes past the first, OX begins 27 bytes into it, and the
  // third two-byte element is 4 bytes further on.
  EXPECT_EQ(WordAt(b, 9014 + 157 + 27 + 4), 41);

  // The map is column-major: cell (X,Y) starts at ((X-1)*32 + (Y-1)) * 50.
  auto map = std::make_unique<TMap>();
  (*map)[2][5].Terrain = kWoods;
  (*map)[2][5].Road[6] = 1;
  Bytes m = Encode(*map);
  // For cell (2,5) this is (32 + 4) * 50 = 1800, so the terrain is at byte 1802 and Road[6] at
  // 1815. A row-major layout would put the cell elsewhere.
  const std::size_t cell = ((2 - 1) * 32 + (5 - 1)) * 50;
  EXPECT_EQ(m[cell + 2], kWoods);
  EXPECT_EQ(m[cell + 9 + 6], 1);
}

TEST(GameFiles, SaveThenLoadRestoresAllThreeBlocks) {
  TempDir dir;
  Fixture saved;
  auto blocks = PatternBlocks(3);
  saved.c->Game = blocks->Game;
  saved.c->Map = blocks->Map;
  saved.c->Connections = blocks->Connections;
  saved.c->Game.Network = true;  // no history file for a network game
  saved.c->PlayerSide = 2;
  saved.c->IsHost = true;
  saved.c->Game.Editable = true;
  ASSERT_TRUE(SaveGame(*saved.c, dir / "campaign.adx").ok());

  // The name was chosen with a lower-case extension but the pair is written as .ADX and .AMX. The
  // map's size is 43 * 32 cells of 50 bytes = 68,800.
  EXPECT_EQ(fs::file_size(dir / "campaign.ADX"), 158702u);
  EXPECT_EQ(fs::file_size(dir / "campaign.AMX"), 68800u);
  EXPECT_EQ(fs::file_size(dir / "cnxn.acx"), 12000u);
  // Saving also updates the campaign in memory: the editable mark is cleared and the host flag is
  // set for the player's own side. The comparisons below therefore use the record as it stands
  // after the save.
  EXPECT_FALSE(saved.c->Game.Editable);
  EXPECT_FALSE(saved.c->Game.Sides[1].IAmHost);
  EXPECT_TRUE(saved.c->Game.Sides[2].IAmHost);

  Fixture loaded;
  // The side and host must match those of the first campaign, because saving sets the host flags
  // from them; other values would make the second save differ from the first.
  loaded.c->PlayerSide = 2;
  loaded.c->IsHost = true;
  Status s = LoadSavedGame(*loaded.c, dir / "campaign.ADX");
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(Encode(loaded.c->Game), Encode(saved.c->Game));
  EXPECT_EQ(Encode(loaded.c->Map), Encode(saved.c->Map));
  EXPECT_EQ(Encode(loaded.c->Connections), Encode(saved.c->Connections));
  // Saving the loaded game again rewrites the same bytes.
  ASSERT_TRUE(SaveGame(*loaded.c, dir / "again").ok());
  EXPECT_EQ(FileContents(dir / "again.ADX"), FileContents(dir / "campaign.ADX"));
  EXPECT_EQ(FileContents(dir / "again.AMX"), FileContents(dir / "campaign.AMX"));
}

// The connection table is static data: a save carries its own only when it differs from
// the shipped one (or one already lies in the save's folder), and loads either way.
TEST(GameFiles, TheConnectionTableGoesBesideASaveOnlyWhenItDiffers) {
  TempDir dir;
  const fs::path shipped = dir / "shipped", saves = dir / "saves";
  fs::create_directories(shipped);
  fs::create_directories(saves);
  auto blocks = PatternBlocks(3);
  WriteFile(shipped / "cnxn.ACX", Encode(blocks->Connections));
  Fixture f;
  f.c->DataDirs = {shipped};
  f.c->ConnectionsFromDataDirs = true;
  f.c->Game = blocks->Game;
  f.c->Map = blocks->Map;
  f.c->Connections = blocks->Connections;
  f.c->Game.Network = true;  // no history file
  ASSERT_TRUE(SaveGame(*f.c, saves / "same").ok());
  ASSERT_TRUE(AutoSaveGame(*f.c, saves).ok());
  EXPECT_FALSE(fs::exists(saves / "cnxn.acx"));
  EXPECT_FALSE(fs::exists(saves / "cnxn.ACX"));
  Fixture loaded;
  loaded.c->DataDirs = {shipped};
  ASSERT_TRUE(LoadSavedGame(*loaded.c, saves / "same.ADX").ok());
  EXPECT_EQ(Encode(loaded.c->Connections), Encode(blocks->Connections));

  // An edited table travels with its save, and from then on is kept in step there.
  f.c->Connections[1].City2 = static_cast<Word>(f.c->Connections[1].City2 % 88 + 1);
  ASSERT_TRUE(SaveGame(*f.c, saves / "edited").ok());
  EXPECT_EQ(FileContents(saves / "cnxn.acx"), Encode(f.c->Connections));
  f.c->Connections = blocks->Connections;
  ASSERT_TRUE(SaveGame(*f.c, saves / "same").ok());
  EXPECT_EQ(FileContents(saves / "cnxn.acx"), Encode(blocks->Connections));
}

TEST(GameFiles, SaveNameHandling) {
  // The name the player gives is the base, whole; only our own endings come off.
  struct Case {
    const char* chosen;
    const char* base;
  } cases[] = {
      {"/saves/game.adx", "/saves/game"},
      {"/saves/game.ADX", "/saves/game"},
      {"/saves/game.Amx", "/saves/game"},
      {"/saves/game", "/saves/game"},
      {"/saves/campaign.v2", "/saves/campaign.v2"},
      {"/saves/game.1", "/saves/game.1"},
      {"/saves/game.2", "/saves/game.2"},
      {"/saves/game.backup", "/saves/game.backup"},
      {"/saves/a.b", "/saves/a.b"},
      {"/saves/.adx", "/saves/.adx"},  // nothing would be left of it
  };
  for (const Case& k : cases) EXPECT_EQ(SaveBaseFor(k.chosen), fs::path(k.base)) << k.chosen;

  std::string longName(90, 'x');
  EXPECT_EQ(SaveBaseFor("/deep/folder/" + longName + ".adx"), fs::path("/deep/folder/" + longName));
  EXPECT_EQ(MapPathFor("/saves/game.adx"), fs::path("/saves/game.AMX"));
  EXPECT_EQ(MapPathFor("/saves/campaign.v2.ADX"), fs::path("/saves/campaign.v2.AMX"));
  EXPECT_EQ(CompanionPathFor("/saves/game.v2.ADX", "seed"), fs::path("/saves/game.v2.seed"));

  // A field that is too short keeps whole characters: "é" is two bytes in UTF-8.
  std::string accented = std::string(78, 'a') + "\xC3\xA9";
  EXPECT_EQ(FitToField(accented, 79), std::string(78, 'a'));
  EXPECT_EQ(FitToField(accented, 80), accented);
  EXPECT_EQ(FitToField("\xE2\x82\xAC\xE2\x82\xAC", 4), "\xE2\x82\xAC");
}

TEST(GameFiles, ConnectionFileIsFoundWhateverItsCase) {
  TempDir dir;
  auto blocks = PatternBlocks(5);
  WriteFile(dir / "Jena.ADX", Encode(blocks->Game));
  WriteFile(dir / "Jena.AMX", Encode(blocks->Map));
  WriteFile(dir / "CNXN.acx", Encode(blocks->Connections));
  // The path returned carries the name as it is on disk, not the spelling used elsewhere in these
  // tests.
  EXPECT_EQ(FindConnectionFile(dir.path()), dir / "CNXN.acx");

  Fixture f;
  f.c->DataDirs = {dir.path()};
  Status s = LoadScenario(*f.c, "Jena");
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_TRUE(f.c->Connections == blocks->Connections);

  // Saving into that folder rewrites the existing table rather than adding a second one.
  ASSERT_TRUE(AutoSaveGame(*f.c, dir.path()).ok());
  int tables = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".acx" || entry.path().extension() == ".ACX") ++tables;
  EXPECT_EQ(tables, 1);
  EXPECT_TRUE(fs::exists(dir / "Autosave.ADX"));
  EXPECT_TRUE(fs::exists(dir / "Autosave.AMX"));
}

TEST(GameFiles, StartingAScenarioResetsItsCounters) {
  TempDir dir;
  auto blocks = PatternBlocks(9);
  WriteScenario(dir.path(), "1806", *blocks);
  Fixture f;
  f.c->DataDirs = {dir / "missing", dir.path()};
  ASSERT_TRUE(LoadScenario(*f.c, "1806").ok());
  EXPECT_EQ(f.c->ScenarioFile, "1806");
  EXPECT_EQ(f.c->Game.ScenarioName.str(), "1806");
  EXPECT_EQ(f.c->Game.ScenarioNbr, 2);
  EXPECT_EQ(f.c->Game.DayNbr, 0);
  EXPECT_EQ(f.c->Game.TurnNbr, 0);
  EXPECT_EQ(f.c->Game.StartX, 1);
  EXPECT_EQ(f.c->Game.EndX, 43);
  EXPECT_EQ(f.c->Game.StartY, 1);
  EXPECT_EQ(f.c->Game.EndY, 32);
  EXPECT_TRUE(f.c->Map == blocks->Map);

  // An edited game is the scenario its record names; a record without a name takes the
  // last scenario chosen (or none at all), one without a scenario number counts as 1.
  struct Case {
    const char* name;
    Word number;
    const char* lastChosen;
    const char* expectName;
    Word expectNumber;
  } cases[] = {
      {"1806", 2, "Jena", "1806", 2},   {"Vellma", 3, "", "Vellma", 3},
      {"Jena", 1, "1806", "Jena", 1},   {"", 2, "1806", "1806", 2},
      {"Mine", 0, "Vellma", "Mine", 1}, {"", 0, "", "", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + "/" + std::to_string(k.number));
    blocks->Game.ScenarioName = k.name;
    blocks->Game.ScenarioNbr = k.number;
    WriteFile(dir / "mine.adx", Encode(blocks->Game));
    WriteFile(dir / "mine.AMX", Encode(blocks->Map));
    Fixture edited;
    edited.c->ScenarioFile = k.lastChosen;
    ASSERT_TRUE(LoadEditedGame(*edited.c, dir / "mine.adx").ok());
    EXPECT_EQ(edited.c->Game.ScenarioName.str(), k.expectName);
    EXPECT_EQ(edited.c->Game.ScenarioNbr, k.expectNumber);
    EXPECT_EQ(edited.c->Game.DayNbr, 0);
  }
}

// Each kind of bad file is refused with one line naming the file and the first problem,
// and the game loaded before stays exactly as it was.
TEST(GameFiles, BadFilesAreRefusedAndChangeNothing) {
  using FieldSpoil = void (*)(GameBlocks&);
  using ByteSpoil = void (*)(Bytes & adx, Bytes & amx, Bytes & cnxn);
  // Each case sets one spoiler and leaves the other null. A field spoiler changes the record
  // before encoding; a byte spoiler changes the encoded file, for sizes and for bytes that the
  // record's own types would not normally hold, such as a Boolean of 2.
  struct Case {
    const char* name;
    FieldSpoil field;
    ByteSpoil bytes;
    const char* message;
  };
  const Case cases[] = {
      {"corps index", [](GameBlocks& b) { b.Game.Brgd[12].Crp = 25; }, nullptr,
       "Jena.ADX: Brgd[12].Crp is 25, outside 0..18"},
      {"town index", [](GameBlocks& b) { b.Game.Messenger[3].ToCity = 89; }, nullptr,
       "Jena.ADX: Messenger[3].ToCity is 89, outside 0..88"},
      {"leader index", [](GameBlocks& b) { b.Game.ArmyHQ[1].Leader = 20; }, nullptr,
       "Jena.ADX: ArmyHQ[1].Leader is 20, outside 0..19"},
      {"hex off the map", [](GameBlocks& b) { b.Game.CrpsHQ[2].LX = 44; }, nullptr,
       "Jena.ADX: CrpsHQ[2].LX is 44, outside 0..43"},
      {"route direction", [](GameBlocks& b) { b.Game.Brgd[1].Route[20] = 7; }, nullptr,
       "Jena.ADX: Brgd[1].Route[20] is 7, outside 0..6"},
      {"Boolean byte", nullptr, [](Bytes& adx, Bytes&, Bytes&) { adx[80] = 2; },
       "Jena.ADX: GameOver is 2, not a Boolean (0 or 1)"},
      {"string length", nullptr, [](Bytes& adx, Bytes&, Bytes&) { adx[175] = 18; },
       "Jena.ADX: Cities[1].Name has length 18, more than its capacity 17"},
      {"short record", nullptr, [](Bytes& adx, Bytes&, Bytes&) { adx.resize(158000); },
       "Jena.ADX: 158,000 bytes, expected 158,702 bytes"},
      {"long record", nullptr, [](Bytes& adx, Bytes&, Bytes&) { adx.push_back(0); },
       "Jena.ADX: longer than 158,702 bytes"},
      {"map terrain", [](GameBlocks& b) { b.Map[43][32].Terrain = 9; }, nullptr,
       "Jena.AMX: Map[43][32].Terrain is 9, outside 0..7"},
      {"short map", nullptr, [](Bytes&, Bytes& amx, Bytes&) { amx.resize(10); },
       "Jena.AMX: 10 bytes, expected 68,800 bytes"},
      {"connection town", [](GameBlocks& b) { b.Connections[1500].City2 = 99; }, nullptr,
       "cnxn.ACX: Connections[1500].City2 is 99, outside 0..88"},
      {"empty table", nullptr, [](Bytes&, Bytes&, Bytes& cnxn) { cnxn.clear(); },
       "cnxn.ACX: 0 bytes, expected 12,000 bytes"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    auto blocks = std::make_unique<GameBlocks>();
    // With valid dates the only fault is the one the case adds, so a map or connection case is not
    // refused for the game record instead.
    GiveDates(blocks->Game);
    blocks->Game.Brgd[1].Active = true;
    if (k.field) k.field(*blocks);
    Bytes adx = Encode(blocks->Game), amx = Encode(blocks->Map), cnxn = Encode(blocks->Connections);
    if (k.bytes) k.bytes(adx, amx, cnxn);
    WriteFile(dir / "Jena.ADX", adx);
    WriteFile(dir / "Jena.AMX", amx);
    WriteFile(dir / "cnxn.ACX", cnxn);

    Fixture f;
    // The campaign starts out with patterned values rather than blank ones, so that a refused load
    // that had cleared or partly copied a block would show in the byte comparison.
    FillWithPattern(f.c->Game, 1);
    FillWithPattern(f.c->Map, 2);
    Bytes gameBefore = Encode(f.c->Game), mapBefore = Encode(f.c->Map);
    f.c->DataDirs = {dir.path()};
    Status s = LoadScenario(*f.c, "Jena");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), k.message);
    EXPECT_EQ(Encode(f.c->Game), gameBefore);
    EXPECT_EQ(Encode(f.c->Map), mapBefore);
    EXPECT_EQ(f.c->ScenarioFile, "");
  }
}

TEST(GameFiles, MissingFilesAreNamed) {
  TempDir dir;
  auto blocks = std::make_unique<GameBlocks>();
  GiveDates(blocks->Game);
  Fixture f;
  // Every folder searched is named, so the player sees where the game looked.
  f.c->DataDirs = {dir / "a", dir / "b", dir.path()};
  const std::string where =
      (dir / "a").string() + ", " + (dir / "b").string() + " or " + dir.path().string();
  EXPECT_EQ(LoadScenario(*f.c, "Jena").message(), "Jena.ADX: not found in " + where);

  WriteFile(dir / "Jena.ADX", Encode(blocks->Game));
  WriteFile(dir / "Jena.AMX", Encode(blocks->Map));
  EXPECT_EQ(LoadScenario(*f.c, "Jena").message(),
            "cnxn.ACX: not found beside Jena.ADX or in " + where);

  WriteFile(dir / "cnxn.ACX", Encode(blocks->Connections));
  fs::remove(dir / "Jena.AMX");
  EXPECT_EQ(LoadScenario(*f.c, "Jena").message(),
            "Jena.AMX: cannot be opened (No such file or directory)");
  EXPECT_EQ(LoadSavedGame(*f.c, dir / "nowhere.adx").message(),
            "nowhere.adx: cannot be opened (No such file or directory)");
  // No file chosen at all (a start without the start screen) is said so, not shown as an
  // empty file name.
  EXPECT_EQ(LoadEditedGame(*f.c, "").message(), "no game file was chosen");
  EXPECT_EQ(LoadSavedGame(*f.c, "").message(), "no game file was chosen");
}

TEST(GameFiles, ValidateListsEveryProblem) {
  TempDir dir;
  auto blocks = std::make_unique<GameBlocks>();
  blocks->Game.Brgd[12].Crp = 25;
  blocks->Game.Cities[4].Side = 3;
  WriteScenario(dir.path(), "Jena", *blocks);
  Bytes amx = Encode(blocks->Map);
  amx.resize(100);
  WriteFile(dir / "Jena.AMX", amx);
  // Unlike a load, which stops at the first problem, this collects them across the files. They
  // come in stored order, so the city precedes the brigade although it was spoiled second, and a
  // map of the wrong size gives one line for its size.
  auto problems = GameFileProblems(dir / "Jena.ADX", dir / "Jena.AMX", dir / "cnxn.ACX");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "Jena.ADX: Cities[4].Side is 3, outside 0..2");
  EXPECT_EQ(problems[1], "Jena.ADX: Brgd[12].Crp is 25, outside 0..18");
  EXPECT_EQ(problems[2], "Jena.AMX: 100 bytes, expected 68,800 bytes");
}

TEST(GameFiles, SavesNeverLeaveATemporaryFileBehind) {
  TempDir dir;
  Fixture f;
  f.c->Game.Network = true;
  ASSERT_TRUE(SaveGame(*f.c, dir / "g.adx").ok());
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  // A folder that does not exist is reported, not ignored.
  Status s = SaveGame(*f.c, dir / "no" / "such" / "g.adx");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("g.ADX: cannot be written"), std::string::npos) << s.message();
}

// The history file is read at its two sizes (whole, and one byte short); a missing one starts
// afresh.
TEST(HistoryFile, LoadToleratesShortFilesAndPicksTheWeakestSlot) {
  TempDir dir;
  auto ai = std::make_unique<TAI>();
  FillWithPattern(*ai, 21);
  for (Word g = 1; g <= kHistorySlots; ++g) ai->GameSits[g].FinalTurn = static_cast<Word>(10 + g);
  ai->GameSits[6].FinalTurn = 2;
  ai->GameSits[9].FinalTurn = 2;
  ai->PrussianPersonality[3].Satisfaction[3] = 0x7F010203;
  Bytes full = Encode(*ai);

  Fixture f;
  f.c->HistoryDir = dir.path();
  f.c->Game.ScenarioName = "Jena";
  f.c->Game.Sides[1].Control = true;   // France played by a person
  f.c->Game.Sides[2].Control = false;  // Prussia by the computer
  Bytes shortForm(full.begin(), full.end() - 1);
  WriteFile(dir / "JenaC.his", shortForm);
  LoadAI(*f.c);
  ASSERT_TRUE(f.c->AI[kPrussia]);
  EXPECT_EQ(f.c->AI[kPrussia]->PrussianPersonality[3].Satisfaction[3], 0x00010203);
  EXPECT_TRUE(f.c->AI[kPrussia]->FrenchPersonality == ai->FrenchPersonality);
  EXPECT_EQ(f.c->AI[kPrussia]->CurGameNbr, 6);  // the first of the slots with the fewest days

  // Every other size is no history: it is played as an empty one, said, and never
  // written back over the file.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{60}, full.size() - 2, full.size() + 1}) {
    SCOPED_TRACE(size);
    Bytes odd(size, 7);
    WriteFile(dir / "JenaC.his", odd);
    LoadAI(*f.c);
    ASSERT_TRUE(f.c->AI[kPrussia]);
    EXPECT_EQ(f.c->AI[kPrussia]->GameSits[1].FinalTurn, 0);
    EXPECT_EQ(f.c->AI[kPrussia]->CurGameNbr, 1);
    EXPECT_TRUE(f.c->HistoryKeptOff[kPrussia]);
    EXPECT_NE(f.c->HistoryNotes[kPrussia].find("JenaC.his: "), std::string::npos);
    EXPECT_NE(f.c->HistoryNotes[kPrussia].find("not a history"), std::string::npos)
        << f.c->HistoryNotes[kPrussia];
    ASSERT_TRUE(SaveAI(*f.c).ok());
    EXPECT_EQ(FileContents(dir / "JenaC.his"), odd);
  }

  // No file at all gives an empty history, whose first slot is the weakest; that one is
  // the computer's to start.
  fs::remove(dir / "JenaC.his");
  LoadAI(*f.c);
  ASSERT_TRUE(f.c->AI[kPrussia]);
  EXPECT_EQ(f.c->AI[kPrussia]->CurGameNbr, 1);
  EXPECT_FALSE(f.c->HistoryKeptOff[kPrussia]);
  EXPECT_NE(f.c->HistoryNotes[kPrussia].find("no history yet"), std::string::npos);

  // Saving writes the whole record under the computer side's name.
  f.c->AI[kPrussia]->GameSits[1].FinalTurn = 5;
  ASSERT_TRUE(SaveAI(*f.c).ok());
  EXPECT_EQ(fs::file_size(dir / "JenaC.his"), 273124u);
  EXPECT_FALSE(fs::exists(dir / "JenaF.his"));
  DestroyHistory(*f.c);
  EXPECT_FALSE(f.c->AI[kPrussia]);
}

TEST(HistoryFile, EverySlotFullOfLongGamesHasNoWeakest) {
  Fixture f;
  f.c->AI[kPrussia] = std::make_unique<TAI>();
  for (Word g = 1; g <= kHistorySlots; ++g) f.c->AI[kPrussia]->GameSits[g].FinalTurn = 100;
  // Slots are numbered from 1, so 0 can mean that none was found. A count of 100 does not qualify,
  // while 99 in the last slot does, which also shows that the search reaches slot 16.
  EXPECT_EQ(FindWeakestHistory(*f.c->AI[kPrussia]), 0);
  f.c->AI[kPrussia]->GameSits[16].FinalTurn = 99;
  EXPECT_EQ(FindWeakestHistory(*f.c->AI[kPrussia]), 16);
}

}  // namespace
}  // namespace korvane
