#include "supply/supply_phase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/campaign.h"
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

// A French wagon standing at (x, y), bound for whatever attType names.
void PutWagon(Campaign& c, Word w, Word x, Word y, Word supplies, Word attType) {
  TSupplyWagon& wagon = c.Game.Wgns[w];
  wagon.Active = true;
  wagon.Side = kFrance;
  wagon.LX = x;
  wagon.LY = y;
  wagon.Supplies = supplies;
  wagon.AttType = attType;
}

TEST(SupplyRationTest, TableEndsAt25) {
  struct Case {
    Word total;
    Word ration;
  };
  for (const Case& k : std::vector<Case>{
           {0, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}, {15, 2}, {16, 3}, {25, 3}, {26, 0}, {1000, 0}}) {
    SCOPED_TRACE(k.total);
    EXPECT_EQ(Ration(k.total), k.ration);
  }
}

TEST(SupplyInitTest, EveryTownRollsItsForageDiceInTownOrder) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  TGame& g = c->Game;
  const Word three = AddTown(*c, 5, 5, "Hof");
  const Word none = AddTown(*c, 6, 5, "Gera");
  const Word two = AddTown(*c, 7, 5, "Jena");
  g.Cities[three].SplyDice = 3;
  g.Cities[none].Forage = 9;  // a value left over is not kept
  g.Cities[two].SplyDice = 2;
  c->RandSeed = 77;

  InitializeSupply(*c);

  const std::vector<int> d = DrawsFrom(77, {6, 6, 6, 6, 6});
  EXPECT_EQ(g.Cities[three].Forage, d[0] + d[1] + d[2] + 3);
  EXPECT_EQ(g.Cities[none].Forage, 0);
  EXPECT_EQ(g.Cities[two].Forage, d[3] + d[4] + 2);
  for (Word t : {three, none, two}) EXPECT_EQ(g.Cities[t].SplyDice, 0);
  EXPECT_EQ(c->RandSeed, SeedAfter(77, 5));
}

// A French corps at (10, 10) with one division; all distances run down column 10.
class SupplyPhaseTest : public ::testing::Test {
 protected:
  SupplyPhaseTest() {
    g.Current.Period = kNight;
    army = AddArmy(*c, kFrance, 1, 1);
    corps = AddCorps(*c, army, 10, 10, "Davout");
  }

  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word army = 0;
  Word corps = 0;
};

// Where a division finds its night's ration: the train first, then a depot, then a
// wagon, each giving the whole need or nothing. The division has 16 points and 10
// stragglers (total 21, ration 3), so it needs 6 unless it marched lately.
TEST_F(SupplyPhaseTest, DivisionsEatFromTrainDepotOrWagonOrGoWithout) {
  enum Source { kNone, kTrain, kDepot, kWagon };
  struct Case {
    const char* name;
    Word strength;
    bool marched;
    Word train;
    Word hqRow;  // the headquarters stands in column 10 at this row; the division at row 10
    Word depot;  // stock of a French depot beside the division (0: none)
    Word depotRow;
    Byte depotSide;
    Word wagon;  // load of a French wagon beside the division (0: none)
    Source source;
    Word eaten;
  };
  const std::vector<Case> cases{
      {"train feeds a resting division double", 16, false, 6, 13, 0, 11, kFrance, 0, kTrain, 6},
      {"a marching division eats once", 16, true, 6, 13, 0, 11, kFrance, 0, kTrain, 3},
      {"a short train gives nothing; the depot does", 16, false, 5, 10, 6, 11, kFrance, 0, kDepot,
       6},
      {"a short train and depot; the wagon feeds", 16, false, 5, 10, 5, 11, kFrance, 10, kWagon, 6},
      {"headquarters four hexes off", 16, false, 50, 14, 0, 11, kFrance, 0, kNone, 0},
      {"depot two hexes off", 16, false, 0, 10, 50, 12, kFrance, 0, kNone, 0},
      {"enemy depot", 16, false, 0, 10, 50, 11, kPrussia, 0, kNone, 0},
      {"a big division eats from any train", 24, false, 1, 10, 0, 11, kFrance, 0, kTrain, 0},
      {"a big division ignores a depot", 26, false, 0, 10, 50, 11, kFrance, 0, kNone, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    TGame& gg = cc.Game;
    gg.Current.Period = kNight;
    const Word a = AddArmy(cc, kFrance, 1, 1);
    const Word k1 = AddCorps(cc, a, 10, k.hqRow, "Davout");
    gg.CrpsHQ[k1].CrySupplies = k.train;
    const Word d = AddDivision(cc, kFrance, k1, 10, 10);
    TBrigade& div = gg.Brgd[d];
    div.Strngth = k.strength;
    div.Stragglers = static_cast<Word>(k.strength == 24 ? 4 : (k.strength == 26 ? 0 : 10));
    div.DaysWOSpls = 2;
    if (k.marched) div.Action[2] = 1;
    Word town = 0;
    if (k.depot != 0) {
      town = AddTown(cc, 10, k.depotRow, "Naumburg", k.depotSide);
      gg.Cities[town].Spls = k.depot;
    }
    if (k.wagon != 0) PutWagon(cc, 1, 9, 10, k.wagon, 0);
    const Word stragglers = div.Stragglers;

    BrigadeSupplyPhase(cc);

    const bool fed = k.source != kNone;
    EXPECT_EQ(div.DaysWOSpls, fed ? 0 : 3);
    EXPECT_EQ(div.Stragglers, fed || stragglers == 0 ? stragglers : stragglers - 1);
    EXPECT_EQ(gg.CrpsHQ[k1].CrySupplies, k.source == kTrain ? k.train - k.eaten : k.train);
    if (town != 0) {
      EXPECT_EQ(gg.Cities[town].Spls, k.source == kDepot ? k.depot - k.eaten : k.depot);
    }
    if (k.wagon != 0) {
      EXPECT_EQ(gg.Wgns[1].Supplies, k.source == kWagon ? k.wagon - k.eaten : k.wagon);
    }
  }
}

TEST_F(SupplyPhaseTest, NobodyEatsOutsideTheNightChange) {
  g.CrpsHQ[corps].CrySupplies = 6;
  const Word d = AddDivision(*c, kFrance, corps, 10, 10);
  g.Brgd[d].Strngth = 16;
  g.Brgd[d].DaysWOSpls = 1;
  g.Brgd[d].Stragglers = 4;
  for (Byte period : {kMorning, kMidDay, kAfternoon}) {
    g.Current.Period = period;
    BrigadeSupplyPhase(*c);
  }
  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 6);
  EXPECT_EQ(g.Brgd[d].DaysWOSpls, 1);
  EXPECT_EQ(g.Brgd[d].Stragglers, 4);
}

// Three divisions of rations 2, 2 and 3: a French train aims at 28 and asks for 8 when
// it holds 20. Depots within 3 hexes give in town order; CurDepot names the last.
TEST_F(SupplyPhaseTest, TrainsRefillFromDepotsInTownOrderThenFromWagons) {
  for (Word s : {Word{10}, Word{12}, Word{20}})
    g.Brgd[AddDivision(*c, kFrance, corps, 10, 10)].Strngth = s;
  g.CrpsHQ[corps].CrySupplies = 20;
  const Word far = AddTown(*c, 10, 14, "Leipzig", kFrance);  // 4 hexes: never used
  g.Cities[far].Spls = 100;
  const Word first = AddTown(*c, 10, 13, "Jena", kFrance);  // 3 hexes
  g.Cities[first].Spls = 5;
  const Word second = AddTown(*c, 10, 7, "Gera", kFrance);
  g.Cities[second].Spls = 10;
  // Two hexes away but ringed by sea: no wagon route reaches it.
  const Word island = AddTown(*c, 12, 10, "Rugen", kFrance);
  g.Cities[island].Spls = 100;
  for (Word dir = 1; dir <= 6; ++dir) {
    const Hex h = Neighbour(12, 10, dir);
    c->Map[h.X][h.Y].Terrain = kSea;
  }
  g.Current.Period = kMidDay;

  CorpsSupplyPhase(*c);

  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 28);
  EXPECT_EQ(g.Cities[far].Spls, 100);
  EXPECT_EQ(g.Cities[island].Spls, 100);
  EXPECT_EQ(g.Cities[first].Spls, 0);
  EXPECT_EQ(g.Cities[second].Spls, 7);
  EXPECT_EQ(g.CrpsHQ[corps].CurDepot, second);

  // With the depots dry, a wagon beside the headquarters tops the train up, whatever it
  // is bound for; a wagon two hexes away does not.
  g.Cities[second].Spls = 0;
  g.CrpsHQ[corps].CrySupplies = 25;
  PutWagon(*c, 1, 10, 12, 50, 0);
  PutWagon(*c, 2, 10, 11, 2, 1);
  PutWagon(*c, 3, 11, 10, 9, 2);
  CorpsSupplyPhase(*c);
  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 28);
  EXPECT_EQ(g.Wgns[1].Supplies, 50);
  EXPECT_EQ(g.Wgns[2].Supplies, 0);
  EXPECT_EQ(g.Wgns[3].Supplies, 8);
  EXPECT_EQ(g.CrpsHQ[corps].CurDepot, second);
}

TEST_F(SupplyPhaseTest, TargetCountsWoundedAndIsHalvedForPrussia) {
  const Word d = AddDivision(*c, kFrance, corps, 10, 10);
  g.Brgd[d].Strngth = 4;
  g.Brgd[d].Wounded = 3;
  g.Brgd[d].Stragglers = 2;  // total 9: ration 2
  const Word depot = AddTown(*c, 10, 11, "Hof", kFrance);
  g.Cities[depot].Spls = 100;

  const Word prussians = AddArmy(*c, kPrussia, 40, 30);
  const Word blucher = AddCorps(*c, prussians, 30, 10, "Blucher");
  g.Brgd[AddDivision(*c, kPrussia, blucher, 30, 10)].Strngth = 16;  // ration 3
  const Word magdeburg = AddTown(*c, 30, 11, "Magdeburg", kPrussia);
  g.Cities[magdeburg].Spls = 100;

  CorpsSupplyPhase(*c);

  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 8);
  EXPECT_EQ(g.CrpsHQ[blucher].CrySupplies, 6);
  EXPECT_EQ(g.Cities[magdeburg].Spls, 94);
}

// The player who can see is told when an empty train starts to draw on a depot.
TEST_F(SupplyPhaseTest, AnEmptyPlayerTrainAnnouncesItsDepot) {
  g.Brgd[AddDivision(*c, kFrance, corps, 10, 10)].Strngth = 16;
  const Word depot = AddTown(*c, 10, 11, "Auerstedt", kFrance);
  g.Cities[depot].Spls = 100;
  g.Current.Period = kMorning;

  CorpsSupplyPhase(*c);
  EXPECT_EQ(ui.announcements, std::vector<std::string>{"Davout being supplied from Auerstedt"});
  EXPECT_EQ(ui.told.back().about, (MessageAbout{kFrance, corps, 0})) << "the corps' own affair";

  // A train that is not empty, or one the player cannot see under full fog, is silent.
  g.CrpsHQ[corps].CrySupplies = 1;
  CorpsSupplyPhase(*c);
  g.CrpsHQ[corps].CrySupplies = 0;
  g.Sides[kFrance].Fog = 3;
  CorpsSupplyPhase(*c);
  EXPECT_EQ(ui.announcements.size(), 1u);
  EXPECT_EQ(g.CrpsHQ[corps].CrySupplies, 12);
}

// A train left empty at nightfall: under full fog the corps reports to its army, one
// report a night; a player who can see is told; the computer's corps say nothing.
TEST_F(SupplyPhaseTest, AnEmptyTrainAtNightfallIsReportedOrAnnounced) {
  const Word d = AddDivision(*c, kFrance, corps, 10, 12);
  g.Brgd[d].Strngth = 16;
  g.Brgd[d].DaysWOSpls = 2;
  g.Brgd[d].Fatigue = 5;
  g.Brgd[d].Wounded = 1;
  g.CrpsHQ[corps].CurDepot = 7;
  g.CrpsHQ[corps].Infantry = 16;
  g.GenReports[1].FromCrp = 5;          // taken
  g.GenReports[2].CurDvnStance[5] = 2;  // a stale entry the report leaves alone
  g.GenReports[2].CurDvnStrngth[5] = 9;

  g.Sides[kFrance].Fog = 3;
  CorpsSupplyPhase(*c);
  g.Current.Period = kMorning;
  CorpsSupplyPhase(*c);  // not at nightfall: nothing

  const TGeneralReports& r = g.GenReports[2];
  EXPECT_TRUE(r.Active);
  EXPECT_FALSE(g.GenReports[3].Active);
  EXPECT_EQ(r.FromCrp, corps);
  EXPECT_EQ(r.ToArmy, army);
  EXPECT_EQ(r.SupplySitn, 0);
  EXPECT_EQ(r.SuppliedFrom, 0);
  EXPECT_EQ(r.CurInfStr, 16);
  EXPECT_EQ(r.LX, 10);
  EXPECT_EQ(r.LY, 10);
  EXPECT_EQ(r.OX, 1);
  EXPECT_EQ(r.OY, 1);
  EXPECT_EQ(r.Division[1], d);
  EXPECT_EQ(r.CurDvnY[1], 12);
  EXPECT_EQ(r.CurDvnDaysWOSPls[1], 2);
  EXPECT_EQ(r.CurDvnWounded[1], 1);
  EXPECT_EQ(r.CurDvnStrngth[5], 0);
  EXPECT_EQ(r.CurDvnStance[5], 2);
  EXPECT_TRUE(ui.announcements.empty());

  g.Current.Period = kNight;
  g.Sides[kFrance].Fog = 2;
  CorpsSupplyPhase(*c);
  EXPECT_EQ(ui.announcements, std::vector<std::string>{"Davout is out of supply"});
  EXPECT_EQ(ui.told.back().about, (MessageAbout{kFrance, corps, 0}));

  c->PlayerSide = kPrussia;
  CorpsSupplyPhase(*c);
  EXPECT_EQ(ui.announcements.size(), 1u);
  EXPECT_FALSE(g.GenReports[3].Active);
}

}  // namespace
}  // namespace korvane
