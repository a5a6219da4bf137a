// What the army table and the map's overlays show: the player's own corps and divisions,
// true values or under full fog what the reports said, the routes of all corps and the
// supply lines.
#include <gtest/gtest.h>

#include <memory>

#include "command/army_table.h"
#include "command/map_overlays.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::NewCampaign;

struct Armies : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word army = 0, lannes = 0, soult = 0, enemy = 0;
  Word inf = 0, cav = 0, loose = 0, foe = 0;
  Word jena = 0;

  void SetUp() override {
    army = AddArmy(*c, kFrance, 5, 5);
    lannes = AddCorps(*c, army, 10, 10, "Lannes");
    soult = AddCorps(*c, army, 12, 12, "Soult");
    const Word prussians = AddArmy(*c, kPrussia, 30, 5);
    enemy = AddCorps(*c, prussians, 30, 10, "Ruchel");
    inf = AddDivision(*c, kFrance, lannes, 10, 10, testing::kInfantry);
    cav = AddDivision(*c, kFrance, lannes, 10, 10, testing::kCavalryArm);
    loose = AddDivision(*c, kFrance, 0, 8, 8, testing::kInfantry);
    foe = AddDivision(*c, kPrussia, enemy, 30, 10, testing::kInfantry);
    jena = AddTown(*c, 14, 10, "Jena", kFrance);
    TCorps& k = c->Game.CrpsHQ[lannes];
    k.Infantry = 9000;
    k.Cavalry = 1500;
    k.Guns = 28;
    k.CrySupplies = 40;
    k.AvgMorale = 4;
    k.CrpStance = 3;
    k.OX[1] = 14;
    k.OY[1] = 10;
    k.ReportedInfantry = 7000;
    k.ReportedMorale = 1;
    k.ReportedX = 9;
    k.ReportedY = 9;
    c->Game.Brgd[inf].Strngth = 9000;
    c->Game.Brgd[inf].ReportedStrngth = 6000;
    c->Game.Brgd[cav].Strngth = 1500;
  }
};

TEST_F(Armies, TheTableListsOwnCorpsWithTheirDivisionsAndWhatHeadquartersKnows) {
  std::vector<ArmyTableRow> rows = ArmyTable(*c);
  // Lannes, his two divisions, Soult, then the division under the army itself.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[0].corps);
  EXPECT_EQ(rows[0].name, "Lannes");
  EXPECT_EQ(rows[0].infantry, 9000u);
  EXPECT_EQ(rows[0].cavalry, 1500u);
  EXPECT_EQ(rows[0].guns, 28u);
  EXPECT_EQ(rows[0].supply, 40u);
  EXPECT_EQ(rows[0].moraleText, "Confident");
  EXPECT_EQ(rows[0].stance, "Engage");
  EXPECT_EQ(rows[0].objective, "Jena");
  EXPECT_EQ(rows[1].index, inf);
  EXPECT_EQ(rows[1].parent, lannes);
  EXPECT_EQ(rows[1].infantry, 9000u);
  EXPECT_EQ(rows[2].index, cav);
  EXPECT_EQ(rows[2].cavalry, 1500u);  // a cavalry division's men stand under cavalry
  EXPECT_EQ(rows[2].infantry, 0u);
  EXPECT_EQ(rows[3].name, "Soult");
  EXPECT_EQ(rows[4].index, loose);
  EXPECT_EQ(rows[4].parent, 0);
  for (const ArmyTableRow& r : rows) EXPECT_NE(r.index == foe && !r.corps, true);

  // Under full fog: the reports, but the orders in force are the player's own.
  c->Game.Sides[kFrance].Fog = 3;
  rows = ArmyTable(*c);
  EXPECT_EQ(rows[0].infantry, 7000u);
  EXPECT_EQ(rows[0].moraleText, "Wavering");
  EXPECT_EQ(rows[0].objective, "Jena");
  EXPECT_EQ(rows[1].infantry, 6000u);
  // A row is where the map shows it, so a double click finds the counter there.
  EXPECT_EQ((Hex{rows[0].x, rows[0].y}), (Hex{9, 9}));
  c->Game.Brgd[inf].ReportedX = 9;
  c->Game.Brgd[inf].ReportedY = 10;
  rows = ArmyTable(*c);
  EXPECT_EQ((Hex{rows[1].x, rows[1].y}), (Hex{9, 10}));

  c->PlayerSide = kPrussia;
  rows = ArmyTable(*c);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Ruchel");
}

TEST_F(Armies, OverlaysShowEveryCorpsRouteAndTheSupplyLines) {
  TCorps& k = c->Game.CrpsHQ[lannes];
  k.Route[1] = 3;
  k.Route[2] = 3;
  k.Route[3] = 0;
  k.Route[4] = 3;  // a gap in the route is passed over, as the route drawing does
  std::vector<PlannedRoute> routes = PlannedRoutes(*c);
  ASSERT_EQ(routes.size(), 1u);  // Soult has neither route nor objective
  EXPECT_EQ(routes[0].corps, lannes);
  ASSERT_EQ(routes[0].hexes.size(), 4u);
  EXPECT_EQ(routes[0].hexes[0], (Hex{10, 10}));
  EXPECT_EQ(routes[0].hexes[1], Neighbour(10, 10, 3));
  EXPECT_EQ(routes[0].objective, (Hex{14, 10}));
  EXPECT_FALSE(routes[0].straight);

  const Word depot = AddTown(*c, 6, 10, "Bamberg", kFrance);
  c->Game.Cities[depot].Spls = 500;
  k.CurDepot = depot;
  TSupplyWagon& w = c->Game.Wgns[1];
  w.Active = true;
  w.Side = kFrance;
  w.LX = 7;
  w.LY = 11;
  w.AttType = kToCorps;
  w.Attach = soult;
  w.Mode = kConvoy;
  SupplyPicture s = SupplyLines(*c);
  ASSERT_EQ(s.depots.size(), 1u);
  EXPECT_EQ(s.depots[0], depot);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].kind, SupplyLine::Kind::DepotToCorps);
  EXPECT_EQ(s.lines[0].from, (Hex{6, 10}));
  EXPECT_EQ(s.lines[0].to, (Hex{10, 10}));
  EXPECT_EQ(s.lines[1].kind, SupplyLine::Kind::TrainToCorps);
  EXPECT_EQ(s.lines[1].to, (Hex{12, 12}));
  // A train the map does not draw (a fast convoy) has no line either.
  w.Mode = kFastConvoy;
  EXPECT_EQ(SupplyLines(*c).lines.size(), 1u);
  w.Mode = kConvoy;

  // Under full fog: where the report put the corps, no route, no train, the depot the
  // report named.
  c->Game.Sides[kFrance].Fog = 3;
  k.ReportedDepot = 0;
  routes = PlannedRoutes(*c);
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_TRUE(routes[0].straight);
  EXPECT_EQ(routes[0].hexes.size(), 1u);
  EXPECT_EQ(routes[0].hexes[0], (Hex{9, 9}));
  c->Game.Cities[depot].ReportedSide = kFrance;
  c->Game.Cities[depot].ReportedSply = 300;
  s = SupplyLines(*c);
  EXPECT_EQ(s.depots.size(), 1u);
  EXPECT_TRUE(s.lines.empty());
}

}  // namespace
}  // namespace korvane
