#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/movement/route_fixtures.h"
#include "headless_frontend.h"
#include "movement/route.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddDivision;
using testing::Dirs;
using testing::LayRoad;
using testing::NewCampaign;
using testing::RouteOf;
using testing::StoredRoute;
using testing::WalkDirs;

// Dirs that run east along a row from an odd column, or west along it to one.
Dirs East(int steps) {
  Dirs d;
  for (int i = 0; i < steps; ++i) d.push_back(i % 2 == 0 ? kSouthEast : kNorthEast);
  return d;
}
Dirs West(int steps) {
  Dirs d;
  for (int i = 0; i < steps; ++i) d.push_back(i % 2 == 0 ? kSouthWest : kNorthWest);
  return d;
}

std::vector<Hex> HexesOf(Word x, Word y, const Dirs& dirs) {
  std::vector<Hex> out{{x, y}};
  for (Word dir : dirs) out.push_back(Neighbour(out.back().X, out.back().Y, dir));
  return out;
}

bool Passes(Word x, Word y, const Dirs& dirs, Hex h) {
  const auto hexes = HexesOf(x, y, dirs);
  return std::find(hexes.begin(), hexes.end(), h) != hexes.end();
}

// A road along row 10 from (1, 10) to (21, 10).
class CompositeTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word d = 0;

  void SetUp() override {
    LayRoad(*c, 1, 10, East(20));
    d = AddDivision(*c, kFrance, 0, 5, 13);
  }
  Dirs Route() const { return StoredRoute(c->Game.Brgd[d]); }
};

TEST_F(CompositeTest, OnTheRoadBothWaysFollowsTheRoadOnly) {
  UnitManeuvering(*c, d, 3, 10, 13, 10, kFrance);
  EXPECT_EQ(Route(), East(10));

  LayRoad(*c, 3, 20, East(4));  // a road of its own, joined to nothing
  UnitManeuvering(*c, d, 3, 10, 5, 20, kFrance);
  EXPECT_TRUE(Route().empty());
}

// From off the road: across to the last road hex of the nearest square that has one,
// (8, 10) in the 7 x 7 square round (5, 13), then along the road.
TEST_F(CompositeTest, OffTheRoadGoesToTheNearestRoadHexThenAlongIt) {
  UnitManeuvering(*c, d, 5, 13, 15, 10, kFrance);
  const Dirs route = Route();
  EXPECT_EQ(WalkDirs(5, 13, route), (Hex{15, 10}));
  const Dirs toRoad = RouteOf(TraceManeuver(*c, 5, 13, 8, 10));
  ASSERT_FALSE(toRoad.empty());
  EXPECT_TRUE(std::equal(toRoad.begin(), toRoad.end(), route.begin()));
  const Dirs road = East(20);  // the step from column 8 is its eighth
  EXPECT_EQ(Dirs(route.begin() + static_cast<long>(toRoad.size()), route.end()),
            Dirs(road.begin() + 7, road.begin() + 14));

  // Towards an objective off the road: along the road to the road hex near it, then off.
  UnitManeuvering(*c, d, 3, 10, 12, 7, kFrance);
  EXPECT_EQ(WalkDirs(3, 10, Route()), (Hex{12, 7}));
  EXPECT_TRUE(Passes(3, 10, Route(), Hex{15, 10}));  // the last road hex round (12, 7)
}

// Neither end on the road: start to road, along the road, road to the end. The route
// begins at the division's own hex.
TEST_F(CompositeTest, BothEndsOffTheRoadTakeThreeLegs) {
  UnitManeuvering(*c, d, 5, 13, 12, 7, kFrance);
  const Dirs route = Route();
  EXPECT_EQ(WalkDirs(5, 13, route), (Hex{12, 7}));
  EXPECT_TRUE(Passes(5, 13, route, Hex{8, 10}));
  EXPECT_TRUE(Passes(5, 13, route, Hex{15, 10}));

  Dirs expected;
  for (Word s : RouteOf(TraceManeuver(*c, 5, 13, 8, 10))) expected.push_back(s);
  for (Word s : RouteOf(TraceCheckRoad(*c, 8, 10, 15, 10))) expected.push_back(s);
  for (Word s : RouteOf(TraceManeuver(*c, 15, 10, 12, 7))) expected.push_back(s);
  EXPECT_EQ(route, expected);
}

TEST_F(CompositeTest, NoRoadWithinFourHexesGivesNoRouteAndBadEndsChangeNothing) {
  c->Game.Brgd[d].Route[1] = kSouth;
  UnitManeuvering(*c, d, 5, 25, 15, 10, kFrance);  // start 15 rows from the road
  EXPECT_TRUE(Route().empty());
  c->Game.Brgd[d].Route[1] = kSouth;
  UnitManeuvering(*c, d, 15, 10, 5, 25, kFrance);  // objective as far off
  EXPECT_TRUE(Route().empty());

  c->Game.Brgd[d].Route[1] = kSouth;
  c->Game.EndY = 20;
  UnitManeuvering(*c, d, 5, 13, 5, 25, kFrance);
  UnitRetreating(*c, d, 5, 13, 5, 25, kFrance);
  EXPECT_EQ(Route(), (Dirs{kSouth}));
}

// A retreat with no friendly, empty road hex near either end goes straight across
// country, round ground the enemy holds.
TEST_F(CompositeTest, RetreatWithoutFriendlyRoadGoesAcrossCountryAroundTheEnemy) {
  c->Map[5][15].Side = kPrussia;
  UnitRetreating(*c, d, 5, 13, 5, 17, kFrance);
  const Dirs route = Route();
  EXPECT_EQ(WalkDirs(5, 13, route), (Hex{5, 17}));
  EXPECT_FALSE(Passes(5, 13, route, Hex{5, 15}));
  EXPECT_GT(route.size(), 4u);  // the straight way is barred
}

// The retreat's road hex must be the side's own ground with nobody on it.
TEST_F(CompositeTest, RetreatUsesTheLastFriendlyEmptyRoadHexNearby) {
  for (Word x = 1; x <= 21; ++x) c->Map[x][10].Side = kFrance;
  AddDivision(*c, kFrance, 0, 8, 10);  // (8, 10) would be chosen otherwise
  UnitRetreating(*c, d, 5, 13, 15, 10, kFrance);
  Dirs expected;
  for (Word s : RouteOf(TraceRetreatAcross(*c, 5, 13, 7, 10, kFrance))) expected.push_back(s);
  for (Word s : RouteOf(TraceRetreatRoad(*c, 7, 10, 15, 10, kFrance))) expected.push_back(s);
  EXPECT_EQ(Route(), expected);
  EXPECT_EQ(WalkDirs(5, 13, Route()), (Hex{15, 10}));
}

// The detour goes by road round the occupied stretch to the first empty hex of the
// route, then the former route carries on from there.
TEST_F(CompositeTest, ManeuverAroundKeepsTheFormerRouteBeyondTheDetour) {
  auto fresh = NewCampaign(ui);
  Campaign& m = *fresh;
  const Dirs loop{kNorth, kNorthEast, kSouthEast, kNorthEast, kSouth};
  ASSERT_EQ(LayRoad(m, 2, 10, loop), (Hex{5, 10}));
  const Word div = AddDivision(m, kFrance, 0, 2, 10);
  AddDivision(m, kPrussia, 0, 3, 10);
  AddDivision(m, kFrance, 0, 4, 10);
  const Dirs former{kNorthEast, kSouthEast, kNorthEast, kSouth, kSouth, kSouth};
  ASSERT_EQ(WalkDirs(2, 10, {kNorthEast, kSouthEast, kNorthEast}), (Hex{5, 10}));
  for (std::size_t i = 0; i < former.size(); ++i)
    m.Game.Brgd[div].Route[static_cast<int>(i + 1)] = static_cast<Byte>(former[i]);

  UnitManeuverAround(m, div, 2, 10, kFrance);
  Dirs expected = loop;
  expected.insert(expected.end(), {kSouth, kSouth, kSouth});
  EXPECT_EQ(StoredRoute(m.Game.Brgd[div]), expected);

  // Every hex of the next ten taken: nothing changes.
  Campaign& n = *c;
  const Word blocked = AddDivision(n, kFrance, 0, 10, 20);
  for (int i = 1; i <= 12; ++i) n.Game.Brgd[blocked].Route[i] = kSouth;
  for (Word y = 21; y <= 30; ++y) AddDivision(n, kFrance, 0, 10, y);
  UnitManeuverAround(n, blocked, 10, 20, kFrance);
  EXPECT_EQ(StoredRoute(n.Game.Brgd[blocked]).size(), 12u);

  // No road to the free hex: the route is left empty.
  for (int i = 1; i <= 12; ++i) n.Game.Brgd[blocked].Route[i] = 0;
  n.Game.Brgd[blocked].Route[1] = kSouth;  // (10, 31) is free, with no road to it
  n.Game.Brgd[blocked].Route[2] = kSouth;
  n.Game.Brgd[blocked].LY = 30;
  UnitManeuverAround(n, blocked, 10, 30, kFrance);
  EXPECT_TRUE(StoredRoute(n.Game.Brgd[blocked]).empty());
}

TEST_F(CompositeTest, MessengersCrossOpenGroundAndCorpsKeepToFriendlyRoads) {
  const TracedRoute rider = MessngrMv(*c, 5, 13, 5, 16, kFrance);
  EXPECT_EQ(rider.StepCount, 3);
  EXPECT_EQ(RouteOf(rider), (Dirs{kSouth, kSouth, kSouth}));
  EXPECT_EQ(CorpsLeaderMove(*c, 1, 10, 11, 10, kFrance).StepCount, 10);
  c->Map[6][10].Side = kPrussia;
  const TracedRoute barred = CorpsLeaderMove(*c, 1, 10, 11, 10, kFrance);
  EXPECT_EQ(barred.StepCount, 0);
  EXPECT_EQ(barred.Steps[1], 0);
}

// A road of 31 steps between two hexes 3 apart, and the wagon's choice between it and
// the way across country.
class WagonTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
};

TEST_F(WagonTest, AShortEnoughRoadIsKeptEvenWhenTheFieldsAreShorter) {
  const Dirs road{kSouthEast, kSouthEast, kSouth, kSouth, kSouthWest, kNorthWest};
  ASSERT_EQ(LayRoad(*c, 5, 5, road), (Hex{5, 8}));
  const TracedRoute route = SupplyWagonMove(*c, 5, 5, 5, 8, kFrance);
  EXPECT_EQ(route.StepCount, 6);  // 6 <= 2 x 3
  EXPECT_EQ(RouteOf(route), road);
}

TEST_F(WagonTest, AWindingRoadGivesWayToAFieldRouteAtMostHalfAsLong) {
  Dirs road = East(14);
  road.insert(road.end(), {kSouth, kSouth, kSouth});
  const Dirs back = West(14);
  road.insert(road.end(), back.begin(), back.end());
  ASSERT_EQ(LayRoad(*c, 5, 5, road), (Hex{5, 8}));

  const TracedRoute field = SupplyWagonMove(*c, 5, 5, 5, 8, kFrance);
  EXPECT_EQ(field.StepCount, 3);
  EXPECT_EQ(RouteOf(field), (Dirs{kSouth, kSouth, kSouth}));

  // Marsh round the straight way: the field route grows past half the road's length,
  // and the road comes back.
  for (Word x = 2; x <= 14; ++x)
    for (Word y = 6; y <= 7; ++y)
      if (c->Map[x][y].Road[0] == 0) c->Map[x][y].Terrain = kMarsh;
  const Word s1 = TraceManeuverEnemy(*c, 5, 5, 5, 8, kFrance).StepCount;
  ASSERT_EQ(s1, 31);
  const Word s2 = TraceManeuver(*c, 5, 5, 5, 8).StepCount;
  ASSERT_GT(s2, s1 / 2);
  const TracedRoute again = SupplyWagonMove(*c, 5, 5, 5, 8, kFrance);
  EXPECT_EQ(again.StepCount, 31);
  EXPECT_TRUE(again.Found);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(again.Steps[i], road[i - 1]) << i;
}

}  // namespace
}  // namespace korvane
