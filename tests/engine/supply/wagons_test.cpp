#include "supply/wagons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/housekeeping.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::DrawsFrom;
using testing::NewCampaign;
using testing::SeedAfter;

std::uint32_t FindSeed(std::initializer_list<int> ranges,
                       const std::function<bool(const std::vector<int>&)>& pick) {
  for (std::uint32_t s = 1; s < 100000; ++s)
    if (pick(DrawsFrom(s, ranges))) return s;
  ADD_FAILURE() << "no seed found";
  return 0;
}

// Whether the first n draws of Random(6) after `seed` all take a point (0 or 1) or all
// spare it.
bool AllLossTests(std::uint32_t seed, int n, bool lose) {
  for (int i = 0; i < n; ++i) {
    seed = NextSeed(seed);
    if ((DrawFromSeed(seed, 6) <= 1) != lose) return false;
  }
  return true;
}

// A French army whose line of communication is Bamberg, at (10, 20).
class SupplyWagonTest : public ::testing::Test {
 protected:
  SupplyWagonTest() {
    army = AddArmy(*c, kFrance, 10, 25);
    g.ArmyHQ[army].EnterPtX = 10;
    g.ArmyHQ[army].EnterPtY = 30;
    comm = AddTown(*c, 10, 20, "Bamberg", kFrance);
    g.ArmyHQ[army].CommSource = static_cast<Byte>(comm);
  }

  Word Wagon(Word x, Word y, Word attType, Word attach, Word load) {
    return FormWagon(*c, kFrance, army, x, y, attType, attach, load);
  }

  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word army = 0;
  Word comm = 0;
};

// An ordinary convoy loses a point, one chance in three, for each of 120, 90, 60, 30 and
// 0 that its load exceeds, then waits 3 or 4 pulses; a fast one loses nothing and waits
// 1 to 3. Each case runs once with every loss test failing and once with every one
// succeeding.
TEST_F(SupplyWagonTest, ASteppingConvoyLosesOnTheRoadAndWaits) {
  struct Case {
    Word mode;
    Word load;
    int lossTests;
  };
  for (const Case& k : std::vector<Case>{{kConvoy, 70, 3},
                                         {kConvoy, 121, 5},
                                         {kConvoy, 30, 1},
                                         {kConvoy, 31, 2},
                                         {kFastConvoy, 150, 0}}) {
    for (bool lose : {false, true}) {
      if (k.lossTests == 0 && lose) continue;
      SCOPED_TRACE(std::to_string(k.load) + (lose ? " losing" : " keeping"));
      HeadlessFrontend screen;
      auto fresh = NewCampaign(screen);
      Campaign& cc = *fresh;
      const Word town = AddTown(cc, 10, 15, "Jena", kFrance);
      ASSERT_EQ(FormWagon(cc, kFrance, 0, 10, 10, kToTown, town, k.load), 1);
      cc.Game.Wgns[1].Mode = k.mode;
      const int wait = k.mode == kConvoy ? 2 : 3;
      std::uint32_t seed = 1;
      while (!AllLossTests(seed, k.lossTests, lose)) ++seed;
      const int waitDraw = DrawFromSeed(SeedAfter(seed, k.lossTests + 1), wait);
      cc.RandSeed = seed;

      SupplyMovement(cc);

      const TSupplyWagon& w = cc.Game.Wgns[1];
      EXPECT_EQ(Distance(w.LX, w.LY, 10, 15), 4);
      EXPECT_EQ(w.Supplies, lose ? k.load - k.lossTests : k.load);
      EXPECT_EQ(w.Pulses, (k.mode == kConvoy ? 3 : 1) + waitDraw);
      EXPECT_EQ(cc.RandSeed, SeedAfter(seed, k.lossTests + 1));
      EXPECT_EQ(w.OX, 10);
      EXPECT_EQ(w.OY, 15);
    }
  }
}

TEST_F(SupplyWagonTest, AWaitingWagonCountsDownAndStepsWhenItReachesZero) {
  const Word town = AddTown(*c, 10, 15, "Jena", kFrance);
  const Word w = Wagon(10, 10, kToTown, town, 20);
  g.Wgns[w].Pulses = 2;
  c->RandSeed = 5;

  SupplyMovement(*c);
  EXPECT_EQ(g.Wgns[w].Pulses, 1);
  EXPECT_EQ(g.Wgns[w].LY, 10);
  EXPECT_EQ(c->RandSeed, 5u);

  SupplyMovement(*c);
  EXPECT_EQ(Distance(g.Wgns[w].LX, g.Wgns[w].LY, 10, 15), 4);
  EXPECT_GE(g.Wgns[w].Pulses, 3);
}

// A convoy stepping into its line-of-communication town unloads in the same pulse,
// restores the line and frees its slot; no depot grows past 65000.
TEST_F(SupplyWagonTest, AConvoyUnloadsAtItsTownUpTo65000) {
  g.ArmyHQ[army].NoLOC = true;
  g.Cities[comm].Spls = 64950;
  const Word w = Wagon(10, 21, kToCommSource, comm, 100);

  SupplyMovement(*c);

  EXPECT_EQ(g.Cities[comm].Spls, 65000);
  EXPECT_FALSE(g.ArmyHQ[army].NoLOC);
  EXPECT_EQ(g.Wgns[w], TSupplyWagon{});
  EXPECT_EQ(GetAvailableWagon(*c), w);

  // Unloading into another town leaves the line as it is.
  g.ArmyHQ[army].NoLOC = true;
  const Word depot = AddTown(*c, 5, 5, "Hof", kFrance);
  Wagon(5, 5, kToTown, depot, 30);
  SupplyMovement(*c);
  EXPECT_EQ(g.Cities[depot].Spls, 30);
  EXPECT_TRUE(g.ArmyHQ[army].NoLOC);
}

// A wagon of 50 beside a French corps of two ration-2 divisions holding 3 tops it up to
// its target of 16, then hands over a day's rations (4) every pulse until it is empty.
TEST_F(SupplyWagonTest, ACorpsWagonTopsTheTrainUpThenGivesADayAPulse) {
  const Word corps = AddCorps(*c, army, 12, 12, "Davout");
  for (int i = 0; i < 2; ++i) {
    const Word d = AddDivision(*c, kFrance, corps, 12, 13);
    g.Brgd[d].Strngth = 8;
    g.Brgd[d].Stragglers = 1;
    g.Brgd[d].Wounded = 20;  // wounded are not fed from a wagon
  }
  g.CrpsHQ[corps].CrySupplies = 3;
  const Word w = Wagon(12, 12, kToCorps, corps, 50);

  SupplyMovement(*c);
  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 16);
  EXPECT_EQ(g.Wgns[w].Supplies, 37);

  std::vector<Word> loads;
  while (g.Wgns[w].Active) {
    SupplyMovement(*c);
    loads.push_back(g.Wgns[w].Supplies);
  }
  EXPECT_EQ(loads, (std::vector<Word>{33, 29, 25, 21, 17, 13, 9, 5, 1, 0}));
  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 53);
  EXPECT_EQ(g.Wgns[w].Side, 0);
}

// A train already near the top of its counter takes the whole load without wrapping.
TEST_F(SupplyWagonTest, ACorpsWagonNeverWrapsTheTrain) {
  const Word corps = AddCorps(*c, army, 12, 12, "Davout");
  g.Brgd[AddDivision(*c, kFrance, corps, 12, 12)].Strngth = 16;
  g.CrpsHQ[corps].CrySupplies = 65000;
  const Word w = Wagon(12, 12, kToCorps, corps, 1000);

  SupplyMovement(*c);

  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 65535);
  EXPECT_FALSE(g.Wgns[w].Active);
}

// A wagon whose town or corps is no longer its side's turns back to the line of
// communication; a wagon of an army without one heads for the army's entry hex.
TEST_F(SupplyWagonTest, AWagonWhoseDestinationIsLostTurnsBack) {
  const Word lost = AddTown(*c, 5, 5, "Gera", kPrussia);
  const Word corps = AddCorps(*c, army, 3, 3, "Ney");
  RemoveCorps(*c, corps);
  const Word toTown = Wagon(10, 10, kToTown, lost, 20);
  const Word toCorps = Wagon(10, 11, kToCorps, corps, 20);

  SupplyMovement(*c);

  for (Word w : {toTown, toCorps}) {
    EXPECT_EQ(g.Wgns[w].AttType, kToCommSource);
    EXPECT_EQ(g.Wgns[w].Attach, comm);
    EXPECT_EQ(g.Wgns[w].OX, 10);
    EXPECT_EQ(g.Wgns[w].OY, 20);
  }

  g.ArmyHQ[army].CommSource = 0;
  g.Wgns[toTown].Pulses = 0;
  SupplyMovement(*c);
  EXPECT_EQ(g.Wgns[toTown].OY, 30);
  EXPECT_EQ(g.Wgns[toTown].Attach, comm);
}

// An army without a line of communication still gets its morning convoy, but it has
// nowhere to go: it leaves the map at the first pulse and its slot stays taken.
TEST_F(SupplyWagonTest, AConvoyWithNoTownIsSwitchedOffAtTheFirstPulse) {
  g.ArmyHQ[army].CommSource = 0;
  DailyConvoys(*c);
  ASSERT_TRUE(g.Wgns[1].Active);
  EXPECT_EQ(g.Wgns[1].Supplies, 70);

  SupplyMovement(*c);

  EXPECT_FALSE(g.Wgns[1].Active);
  EXPECT_EQ(g.Wgns[1].Side, kFrance);
  EXPECT_EQ(g.Wgns[1].Supplies, 70);
  EXPECT_EQ(GetAvailableWagon(*c), 2);
}

// Without a hospital the corps' retreat town nurses the wounded, but only while the army
// has replacements: with none left it rolls nothing at all.
TEST_F(SupplyWagonTest, TheRetreatTownReturnsWoundedOnlyWithReplacements) {
  for (Word replacements : {Word{0}, Word{1}}) {
    SCOPED_TRACE(replacements);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    TGame& gg = cc.Game;
    const Word a = AddArmy(cc, kFrance, 1, 1);
    gg.ArmyHQ[a].ReplaceLvl = replacements;
    const Word town = AddTown(cc, 10, 13, "Gotha", kFrance);
    gg.Cities[town].Spls = 10;
    const Word corps = AddCorps(cc, a, 10, 15, "Soult");
    gg.CrpsHQ[corps].RetreatTown = town;
    const Word d = AddDivision(cc, kFrance, corps, 10, 15);
    gg.Brgd[d].Wounded = 2;
    const std::uint32_t seed = FindSeed({6, 6}, [](auto& r) { return r[0] + r[1] + 2 - 2 >= 6; });
    cc.RandSeed = seed;

    ReturnOfWounded(cc);

    const bool healed = replacements != 0;
    EXPECT_EQ(cc.RandSeed, SeedAfter(seed, healed ? 2 : 0));
    EXPECT_EQ(gg.Brgd[d].Wounded, healed ? 1 : 2);
    EXPECT_EQ(gg.Cities[town].Spls, healed ? 9 : 10);
    EXPECT_EQ(gg.ArmyHQ[a].ReplaceLvl, 0);
  }
}

// --- capture -----------------------------------------------------------------------

// Of the French divisions in a captured town the highest roll (the first on a tie) gives
// its corps the stocks; Prussians in the hex roll nothing.
TEST_F(SupplyWagonTest, TheFrenchDivisionRollingHighestTakesTheTownsStocks) {
  struct Case {
    const char* name;
    std::function<bool(const std::vector<int>&)> pick;
    bool secondWins;
  };
  const auto roll = [](const std::vector<int>& d, int i) { return d[i] + d[i + 1] + 1; };
  const std::vector<Case> cases{
      {"second rolls higher", [&](auto& d) { return roll(d, 2) > roll(d, 0); }, true},
      {"tie to the first", [&](auto& d) { return roll(d, 2) == roll(d, 0); }, false},
      {"first rolls higher", [&](auto& d) { return roll(d, 2) < roll(d, 0); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    const Word a = AddArmy(cc, kFrance, 1, 1);
    const Word davout = AddCorps(cc, a, 3, 3, "Davout");
    const Word lannes = AddCorps(cc, a, 4, 3, "Lannes");
    const Word town = AddTown(cc, 8, 8, "Jena", kFrance);
    cc.Game.Cities[town].Spls = 4;
    cc.Game.Cities[town].Forage = 2;
    AddDivision(cc, kPrussia, 0, 8, 8);
    AddDivision(cc, kFrance, davout, 8, 8);
    AddDivision(cc, kFrance, lannes, 8, 8);
    for (Word k2 : {davout, lannes}) cc.Game.CrpsHQ[k2].NbrBrgd = 1;
    const std::uint32_t seed = FindSeed({6, 6, 6, 6}, k.pick);
    cc.RandSeed = seed;

    Word corps = 99;
    Word spls = 0;
    Word forage = 0;
    EXPECT_TRUE(SuppliesCaptured(cc, corps, spls, forage, town));

    EXPECT_EQ(cc.RandSeed, SeedAfter(seed, 4));
    EXPECT_EQ(corps, k.secondWins ? lannes : davout);
    EXPECT_EQ(spls, 4);
    EXPECT_EQ(forage, 2);
    // A one-division corps keeps 4; the other 2 stay behind as a depot.
    EXPECT_EQ(cc.Game.CrpsHQ[corps].CrySupplies, 4);
    EXPECT_EQ(cc.Game.Cities[town].Spls, 2);
    EXPECT_EQ(cc.Game.Cities[town].Forage, 0);
  }
}

// A French corps of 5 divisions holding 15 takes 12 supplies and 6 forage: its train is
// capped at 20 and the 13 above the cap stay in the town.
TEST_F(SupplyWagonTest, ACapturedStockAboveTheCorpsCapStaysInTheTown) {
  struct Case {
    Word train;
    Word spls;
    Word forage;
    Word keptTrain;
    Word leftInTown;
  };
  for (const Case& k : std::vector<Case>{{15, 12, 6, 20, 13},
                                         {0, 12, 6, 18, 0},
                                         // A huge stock never wraps round the counters.
                                         {1000, 65000, 18, 20, 65535}}) {
    SCOPED_TRACE(k.spls);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    const Word corps = AddCorps(cc, AddArmy(cc, kFrance, 1, 1), 3, 3, "Davout");
    cc.Game.CrpsHQ[corps].NbrBrgd = 5;
    cc.Game.CrpsHQ[corps].CrySupplies = k.train;
    const Word town = AddTown(cc, 8, 8, "Jena", kFrance);
    cc.Game.Cities[town].Spls = k.spls;
    cc.Game.Cities[town].Forage = k.forage;
    AddDivision(cc, kFrance, corps, 8, 8);

    Word corpsOut = 0;
    Word spls = 0;
    Word forage = 0;
    EXPECT_TRUE(SuppliesCaptured(cc, corpsOut, spls, forage, town));
    EXPECT_EQ(corpsOut, corps);
    EXPECT_EQ(cc.Game.CrpsHQ[corps].CrySupplies, k.keptTrain);
    EXPECT_EQ(cc.Game.Cities[town].Spls, k.leftInTown);
  }
}

TEST_F(SupplyWagonTest, NothingIsCapturedWithoutStocksOrWithoutAFrenchDivision) {
  const Word corps = AddCorps(*c, army, 3, 3, "Davout");
  const Word town = AddTown(*c, 8, 8, "Jena", kFrance);
  const Word d = AddDivision(*c, kFrance, corps, 8, 8);
  c->RandSeed = 3;
  Word corpsOut = 7;
  Word spls = 1;
  Word forage = 1;

  EXPECT_FALSE(SuppliesCaptured(*c, corpsOut, spls, forage, town));  // an empty town
  EXPECT_EQ(corpsOut, 0);
  EXPECT_EQ(spls, 0);
  EXPECT_EQ(forage, 0);

  g.Cities[town].Spls = 9;
  g.Cities[town].Forage = 3;
  g.Brgd[d].Side = kPrussia;
  EXPECT_FALSE(SuppliesCaptured(*c, corpsOut, spls, forage, town));
  EXPECT_EQ(spls, 9);
  EXPECT_EQ(forage, 3);
  EXPECT_EQ(g.Cities[town].Spls, 9);
  EXPECT_EQ(g.Cities[town].Forage, 3);
  EXPECT_EQ(c->RandSeed, 3u);

  // A French division with no corps rolls but takes nothing.
  g.Brgd[d].Side = kFrance;
  g.Brgd[d].Crp = 0;
  EXPECT_FALSE(SuppliesCaptured(*c, corpsOut, spls, forage, town));
  EXPECT_EQ(corpsOut, 0);
  EXPECT_EQ(g.Cities[town].Spls, 9);
  EXPECT_EQ(c->RandSeed, SeedAfter(3, 2));
}

// The control check hands a town that changes hands to the capture, and the player hears
// who foraged what.
TEST_F(SupplyWagonTest, TakingATownForagesItsStocksThroughTheControlCheck) {
  const Word corps = AddCorps(*c, army, 3, 3, "Davout");
  g.CrpsHQ[corps].NbrBrgd = 5;
  g.CrpsHQ[corps].CrySupplies = 15;
  const Word town = AddTown(*c, 8, 8, "Jena", kPrussia);
  g.Cities[town].Spls = 12;
  g.Cities[town].Forage = 6;
  AddDivision(*c, kFrance, corps, 8, 8);

  DetermineControl(*c, 8, 8, 8, 8);

  EXPECT_EQ(g.Cities[town].Side, kFrance);
  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 20);
  EXPECT_EQ(g.Cities[town].Spls, 13);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Jena has fallen to France.",
                                                   "18 supplies foraged by Davout"}));
}

TEST_F(SupplyWagonTest, WipeSuppliesClearsTheSlotButLeavesTheRoute) {
  TSupplyWagon& w = c->Game.Wgns[3];
  w.Active = true;
  w.ArmyBelong = 1;
  w.LX = 4;
  w.LY = 5;
  w.Side = 1;
  w.Supplies = 80;
  w.Mode = 2;
  w.Route[1] = 5;
  w.CheckSum = 77;
  WipeSupplies(*c, 3);
  TSupplyWagon expected;
  expected.Route[1] = 5;
  EXPECT_EQ(w, expected);
}

}  // namespace
}  // namespace korvane
