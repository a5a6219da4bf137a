// From the start screen's choices to the first orders phase.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "files/byte_layout.h"
#include "files/game_files.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "support/campaign_builder.h"
#include "support/draws.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::DrawsFrom;
using testing::NewCampaign;
using testing::TempDir;

// Serialises the value into a buffer of exactly its stored size and writes that, so the file has
// the layout the loaders read and not the in-memory one. Binary mode keeps newline bytes from
// being translated on platforms that do so.
template <class T>
void WriteStoredFile(const std::filesystem::path& path, const T& value) {
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, value);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A scenario written to disk from a small built campaign, as the start screen loads it.
struct ScenarioOnDisk {
  // Declared first and so destroyed last: the directory outlives the campaign whose paths point
  // into it.
  TempDir dir;
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c;

  // Builds a source campaign, writes it out and drops it, then leaves c as an unloaded campaign
  // that looks for its files in the same directory. The base name selects the scenario's game and
  // map files; the connections file has one fixed name.
  explicit ScenarioOnDisk(const std::string& base) {
    HeadlessFrontend authoring;
    auto source = NewCampaign(authoring);
    TGame& g = source->Game;
    g.Start = g.Current = {1806, 10, 8, kMorning};
    g.Conclude = {1806, 10, 30, kMorning};
    g.Speed = 3;
    g.Weather.Conditions = 1;
    g.DayNbr = 7;  // starting a scenario resets it
    for (auto& column : source->Map)
      for (TerrainMap& cell : column) cell.Active = false;  // a new game marks them
    const Word fr = AddArmy(*source, kFrance, 5, 5);
    const Word pr = AddArmy(*source, kPrussia, 30, 20);
    // Added first, so Lannes is corps 1, the index the start test reads. The 40 supplies and
    // column 5 should come back there as the corps' reported values.
    const Word lannes = AddCorps(*source, fr, 5, 5, "Lannes");
    source->Game.CrpsHQ[lannes].CrySupplies = 40;
    AddDivision(*source, kFrance, lannes, 5, 5);
    AddDivision(*source, kPrussia, AddCorps(*source, pr, 30, 20, "Ruchel"), 30, 20);
    WriteStoredFile(dir / (base + ".ADX"), source->Game);
    WriteStoredFile(dir / (base + ".AMX"), source->Map);
    WriteStoredFile(dir / "cnxn.ACX", source->Connections);

    c = std::make_unique<Campaign>(ui);
    c->DataDirs = {dir.path()};
    c->HistoryDir = dir.path();
  }
};

// Follows one choice of side through the whole start: Prussia becomes the player's, so its Control
// is true, France's is false, and a computer history is needed for France alone. The two fog
// choices differ so that swapped sides would show.
TEST(StartUp, ANewGameFromTheStartScreen) {
  ScenarioOnDisk s("1806");
  StartChoices choices;
  choices.ScenChoice = kCampaignChoice;
  choices.SideChoice = kSolitairePrussia;
  choices.FrenchFogChoice = 3;
  choices.PrussianFogChoice = 1;
  Status status = StartGame(*s.c, choices);
  ASSERT_TRUE(status.ok()) << status.message();
  const Campaign& c = *s.c;

  EXPECT_EQ(c.Game.ScenarioNbr, 2);
  // The stored scenario says 7, so 0 can come only from the start itself.
  EXPECT_EQ(c.Game.DayNbr, 0);
  EXPECT_TRUE(c.Map[1][1].Active);
  EXPECT_TRUE(c.Map[43][32].Active);
  EXPECT_EQ(c.Game.CrpsHQ[1].ReportedSpls, 40);
  EXPECT_EQ(c.Game.CrpsHQ[1].ReportedX, 5);
  EXPECT_FALSE(c.Game.Sides[kFrance].Control);
  EXPECT_TRUE(c.Game.Sides[kPrussia].Control);
  EXPECT_EQ(c.PlayerSide, kPrussia);
  EXPECT_EQ(c.Game.Sides[kFrance].Fog, 3);
  EXPECT_EQ(c.Game.Sides[kPrussia].Fog, 1);
  // The computer plays France: its history is loaded (none on disk: empty) and the game
  // records into the first slot.
  ASSERT_TRUE(c.AI[kFrance]);
  EXPECT_EQ(c.AI[kFrance]->CurGameNbr, 1);
  EXPECT_EQ(c.TimeText, "Morning");
  EXPECT_EQ(c.DateText, "October 8, 1806");
  EXPECT_EQ(c.MapMode, kMapOrders);
  EXPECT_EQ(s.ui.phaseCaption, "Orders Phase");
}

// Deployment holds the game between phases instead of opening the orders phase. The flag is kept
// twice, in the campaign as Deploying and in the game record as FreeDeploy.
TEST(StartUp, FreeDeploymentOpensWithoutAnOrdersPhase) {
  ScenarioOnDisk s("Jena");
  StartChoices choices;
  choices.FreeDeployment = true;
  ASSERT_TRUE(StartGame(*s.c, choices).ok());
  EXPECT_TRUE(s.c->Deploying);
  EXPECT_TRUE(s.c->Game.FreeDeploy);
  EXPECT_EQ(s.c->MapMode, kMapBetweenPhases);
  EXPECT_EQ(s.c->PlayerSide, kFrance);
  // A headless run ends the deployment as a player would and plays on.
  HeadlessStop stop;
  // One period is enough to show that play resumed: the clock moves from Morning to MidDay, and
  // the run stops because it reached this limit.
  stop.periods = 1;
  EXPECT_EQ(RunHeadless(*s.c, s.ui, stop), HeadlessEnd::Limit);
  EXPECT_FALSE(s.c->Deploying);
  EXPECT_EQ(s.c->Game.Current.Period, kMidDay);
}

// Both refusals come back as a failed Status, and the map mode stays between phases, so no orders
// phase was opened. The message gives the file name without its directory, followed by the
// system's reason.
TEST(StartUp, RefusedChoicesStartNothing) {
  ScenarioOnDisk s("Vellma");
  StartChoices none;
  none.ScenChoice = 0;
  EXPECT_FALSE(StartGame(*s.c, none).ok());
  StartChoices missing;
  missing.ScenChoice = kSavedGameChoice;
  missing.ChosenFile = s.dir / "nowhere.adx";
  Status status = StartGame(*s.c, missing);
  EXPECT_EQ(status.message(), "nowhere.adx: cannot be opened (No such file or directory)");
  EXPECT_EQ(s.c->MapMode, kMapBetweenPhases);
}

TEST(StartUp, AGameInProgressGoesOnInItsHistorySlot) {
  ScenarioOnDisk s("1806");
  StartChoices choices;
  choices.ScenChoice = kCampaignChoice;
  ASSERT_TRUE(StartGame(*s.c, choices).ok());
  // A new game records into slot 1, so 7 can reach the resumed campaign only through the saved
  // record.
  s.c->Game.AINmbr = 7;
  s.c->Game.Current = {1806, 10, 12, kMidDay};
  s.c->Game.Sides[kFrance].Fog = 2;
  ASSERT_TRUE(SaveGame(*s.c, s.dir / "mine.adx").ok());

  HeadlessFrontend ui;
  Campaign resumed(ui);
  resumed.DataDirs = {s.dir.path()};
  resumed.HistoryDir = s.dir.path();
  StartChoices saved;
  saved.ScenChoice = kSavedGameChoice;
  saved.SideChoice = kSolitairePrussia;  // ignored: the save says who plays
  // Saved as mine.adx and asked for as mine.ADX: both spellings must lead to the same file.
  saved.ChosenFile = s.dir / "mine.ADX";
  ASSERT_TRUE(StartGame(resumed, saved).ok());
  EXPECT_EQ(resumed.PlayerSide, kFrance);
  ASSERT_TRUE(resumed.AI[kPrussia]);
  EXPECT_EQ(resumed.AI[kPrussia]->CurGameNbr, 7);
  EXPECT_EQ(resumed.Game.Current, (TDate{1806, 10, 12, kMidDay}));
  EXPECT_EQ(resumed.MapMode, kMapOrders);
}

// A game saved at an orders phase comes back byte for byte, whatever was played before.
TEST(StartUp, ASaveAtAnOrdersPhaseLoadsBackByteForByte) {
  ScenarioOnDisk s("1806");
  StartChoices choices;
  choices.ScenChoice = kCampaignChoice;
  ASSERT_TRUE(StartGame(*s.c, choices).ok());
  s.c->AutoSave = false;
  HeadlessStop stop;
  stop.periods = 3;  // Morning to Night: the next orders phase
  ASSERT_EQ(RunHeadless(*s.c, s.ui, stop), HeadlessEnd::Limit);
  // The byte comparison holds for saves made at an orders phase, so the test stops here if the
  // three periods ended elsewhere.
  ASSERT_EQ(s.c->MapMode, kMapOrders);
  ASSERT_TRUE(SaveGame(*s.c, s.dir / "night.adx").ok());

  HeadlessFrontend ui;
  Campaign loaded(ui);
  loaded.DataDirs = {s.dir.path()};
  ASSERT_TRUE(LoadSavedGame(loaded, s.dir / "night.ADX").ok());
  // Comparing the stored form leaves out padding and anything that is not saved. The map is
  // compared separately below because it is not part of the game record.
  EXPECT_EQ(WriteRecord(loaded.Game), WriteRecord(s.c->Game));
  Bytes before(StoredSize<TMap>()), after(StoredSize<TMap>());
  WriteStored(MutableByteView(before), 0, s.c->Map);
  WriteStored(MutableByteView(after), 0, loaded.Map);
  EXPECT_EQ(after, before);
}

// The options draw only when chosen, in their fixed order: the Russian arrival first,
// then one Kessel draw per absent Prussian corps, then the better Prussian leaders.
TEST(StartUp, OptionsDrawInTheirOrder) {
  // Fixes both the number of draws and who gets them. The present corps sits between the two
  // absent Prussian ones in the table, so a draw wrongly spent on it would shift the second
  // arrival and all the leader values after it.
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  TGame& g = c->Game;
  const Word pr = AddArmy(*c, kPrussia, 30, 20);
  const Word russians = AddCorps(*c, pr, 40, 10, "Bennigsen");
  const Word kessel1 = AddCorps(*c, pr, 40, 12, "Kessel");
  const Word present = AddCorps(*c, pr, 30, 20, "Hohenlohe");
  const Word kessel2 = AddCorps(*c, pr, 40, 14, "Reserve");
  g.CrpsHQ[russians].Active = false;
  g.CrpsHQ[russians].Ntn = 5;
  g.CrpsHQ[kessel1].Active = false;
  g.CrpsHQ[kessel1].Ntn = 4;
  g.CrpsHQ[present].Ntn = 4;
  g.CrpsHQ[present].EntryTurn = 0;
  g.CrpsHQ[kessel2].Active = false;
  g.CrpsHQ[kessel2].Ntn = 4;
  // A reference into the leader table, so after the set-up it shows the improved values; the
  // expectations below therefore use the starting 5 and 8 as literals.
  TLeaders& hohenlohe = g.Ldrs[g.CrpsHQ[present].Leader];
  hohenlohe.Ntn = 4;
  hohenlohe.Admin = 5;
  hohenlohe.Combat = 8;
  // This and the next two lines leave Hohenlohe as the one leader to improve: the Russian has
  // another Ntn and the Kessel leaders are inactive. Otherwise more than three leader draws would
  // be made.
  g.Ldrs[g.CrpsHQ[russians].Leader].Ntn = 5;
  g.Ldrs[g.CrpsHQ[kessel1].Leader].Active = false;
  g.Ldrs[g.CrpsHQ[kessel2].Leader].Active = false;

  StartChoices choices;
  choices.RussianIntervention = true;
  choices.KesselArrives = true;
  choices.BetterPruCommand = true;
  choices.ExtendedCampaign = true;
  g.Conclude = {1806, 10, 30, kMorning};
  // Set by hand because CompleteSetUp is called directly, without StartGame loading a scenario
  // first.
  c->ScenarioFile = "1806";
  ASSERT_TRUE(CompleteSetUp(*c, choices).ok());

  // Two draws of 6 for the Russians, one of 9 for each absent corps, then three of 3 for the
  // leader: seven in all, matching the seed check below.
  const auto d = DrawsFrom(0, {6, 6, 9, 9, 3, 3, 3});
  EXPECT_EQ(g.VPS.TurnOfRussianIntervention, d[0] + d[1] + 12);
  EXPECT_EQ(g.CrpsHQ[russians].EntryTurn, d[0] + d[1] + 12);
  EXPECT_EQ(g.CrpsHQ[kessel1].EntryTurn, d[2] + 8);
  EXPECT_EQ(g.CrpsHQ[kessel2].EntryTurn, d[3] + 8);
  EXPECT_EQ(g.CrpsHQ[present].EntryTurn, 0);
  // Admin gains two draws and Combat one, each capped at 9. With Combat at 8, a draw of 2 would
  // give 10 and be stored as 9. The corps must then carry the same ratings as its leader.
  EXPECT_EQ(hohenlohe.Admin, std::min(9, 5 + d[4] + d[5]));
  EXPECT_EQ(hohenlohe.Combat, std::min(9, 8 + d[6]));
  EXPECT_EQ(g.CrpsHQ[present].Admin, hohenlohe.Admin);
  EXPECT_EQ(g.CrpsHQ[present].Combat, hohenlohe.Combat);
  EXPECT_EQ(c->RandSeed, testing::SeedAfter(0, 7));
  EXPECT_EQ(g.Conclude, (TDate{1806, 11, 9, kMorning}));
  EXPECT_TRUE(g.RussianIntervention && g.PrussianMobilization && g.PrussianLeadershipImproved);
  EXPECT_FALSE(g.PrussianCommandDelays);
}

// Default choices must leave the seed alone, so that a plain start does not shift later random
// results. They also make France the player's side.
TEST(StartUp, UncheckedOptionsDrawNothing) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ScenarioFile = "Jena";
  ASSERT_TRUE(CompleteSetUp(*c, StartChoices{}).ok());
  EXPECT_EQ(c->RandSeed, 0u);
  EXPECT_EQ(c->PlayerSide, kFrance);
  EXPECT_TRUE(c->Game.Sides[kFrance].Control);
  EXPECT_FALSE(c->Game.Sides[kPrussia].Control);
}

// Adds ten days by the calendar and keeps the period. December 25 plus ten is day 35, less 31
// gives January 4 of the next year; February 20 gives day 30, less 28, so March 2. April 20 lands
// on the month's last day and must not roll over.
TEST(StartUp, ExtendedCampaignEndsTenDaysLater) {
  struct Case {
    TDate from;
    TDate to;
  } cases[] = {
      {{1806, 10, 30, 1}, {1806, 11, 9, 1}},
      {{1806, 12, 25, 4}, {1807, 1, 4, 4}},
      {{1806, 2, 20, 1}, {1806, 3, 2, 1}},  // February has 28 days
      {{1806, 4, 20, 1}, {1806, 4, 30, 1}},
  };
  for (const Case& k : cases) EXPECT_EQ(ExtendedConclusion(k.from), k.to);
}

}  // namespace
}  // namespace korvane
