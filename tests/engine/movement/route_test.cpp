#include "movement/route.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/movement/route_fixtures.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddDivision;
using testing::Dirs;
using testing::LayRoad;
using testing::NewCampaign;
using testing::RouteOf;
using testing::WalkDirs;

class RouteTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;

  void Window(Word cols, Word rows) {
    g.EndX = cols;
    g.EndY = rows;
  }
  const NodeXY& Node(Word x, Word y) const {
    CompleteSearchGrid(*c);
    return c->NodeGrid.Node[x][y];
  }
};

// Every tracer, called the same way, with the side 1 where it takes one.
struct NamedTracer {
  const char* name;
  std::function<TracedRoute(Campaign&, Word, Word, Word, Word)> trace;
};

std::vector<NamedTracer> AllTracers() {
  return {
      {"TraceCheckRoad",
       [](Campaign& c, Word a, Word b, Word x, Word y) { return TraceCheckRoad(c, a, b, x, y); }},
      {"TraceCheckRoadCutOffTarget",
       [](Campaign& c, Word a, Word b, Word x, Word y) {
         return TraceCheckRoadCutOffTarget(c, a, b, x, y, kFrance);
       }},
      {"TraceManeuverEnemy", [](Campaign& c, Word a, Word b, Word x,
                                Word y) { return TraceManeuverEnemy(c, a, b, x, y, kFrance); }},
      {"TraceManeuver",
       [](Campaign& c, Word a, Word b, Word x, Word y) { return TraceManeuver(c, a, b, x, y); }},
      {"TraceMessenger",
       [](Campaign& c, Word a, Word b, Word x, Word y) { return TraceMessenger(c, a, b, x, y); }},
      {"TraceRoadManeuver", [](Campaign& c, Word a, Word b, Word x,
                               Word y) { return TraceRoadManeuver(c, a, b, x, y); }},
      {"TraceRetreatRoad", [](Campaign& c, Word a, Word b, Word x,
                              Word y) { return TraceRetreatRoad(c, a, b, x, y, kFrance); }},
      {"TraceRetreatAcross", [](Campaign& c, Word a, Word b, Word x,
                                Word y) { return TraceRetreatAcross(c, a, b, x, y, kFrance); }},
      {"CorpsLeaderMove", [](Campaign& c, Word a, Word b, Word x,
                             Word y) { return CorpsLeaderMove(c, a, b, x, y, kFrance); }},
  };
}

// --- the one-hex step and its cost ------------------------------------------------------

TEST_F(RouteTest, TraceStepRefusesMapEdgesByColumnParity) {
  Window(6, 5);
  struct Case {
    Word x, y, dir;
    bool allowed;
  };
  const Case cases[] = {
      {3, 1, kNorth, false},     {3, 2, kNorth, true},      {6, 3, kNorthEast, false},
      {3, 1, kNorthEast, false}, {2, 1, kNorthEast, true},  {6, 3, kSouthEast, false},
      {2, 5, kSouthEast, false}, {3, 5, kSouthEast, true},  {3, 5, kSouth, false},
      {1, 3, kSouthWest, false}, {2, 5, kSouthWest, false}, {3, 5, kSouthWest, true},
      {1, 3, kNorthWest, false}, {3, 1, kNorthWest, false}, {2, 1, kNorthWest, true},
      {3, 3, kNoDir, true},
  };
  for (const Case& k : cases) {
    Word x = k.x;
    Word y = k.y;
    const Hex expect = k.allowed ? Neighbour(k.x, k.y, k.dir) : Hex{k.x, k.y};
    EXPECT_EQ(TraceStep(*c, x, y, k.dir), k.allowed) << k.x << "," << k.y << " dir " << k.dir;
    EXPECT_EQ((Hex{x, y}), expect) << k.x << "," << k.y << " dir " << k.dir;
  }
}

// A major river bars a step from either bank unless a road crosses that side; with
// roads only, the road exit alone decides.
TEST_F(RouteTest, TraceStepMajorRiverNeedsARoadAndRoadOnlyNeedsAnExit) {
  c->Map[3][3].River[3] = kMajorRiver;  // between (3, 3) and its south-east neighbour (4, 3)
  Word x = 3, y = 3;
  EXPECT_FALSE(TraceStep(*c, x, y, kSouthEast));
  x = 4;
  EXPECT_FALSE(TraceStep(*c, x, y, kNorthWest));  // the same side, from the other bank
  EXPECT_EQ((Hex{x, y}), (Hex{4, 3}));

  c->Map[3][3].Road[3] = 1;
  c->Map[4][3].Road[6] = 1;
  x = 3;
  EXPECT_TRUE(TraceStep(*c, x, y, kSouthEast));
  EXPECT_TRUE(TraceStep(*c, x, y, kNorthWest));
  EXPECT_EQ((Hex{x, y}), (Hex{3, 3}));

  c->RoadOnly = true;
  EXPECT_TRUE(TraceStep(*c, x, y, kSouthEast));  // across the major river
  EXPECT_FALSE(TraceStep(*c, x, y, kSouth));     // plain clear ground, but no road exit
}

TEST_F(RouteTest, StepCostByTerrainRiverAndTheRoadBack) {
  struct Case {
    Byte terrain;
    Byte river;        // on the crossed side
    bool roadBack;     // the entered hex has an exit towards the hex left
    bool roadOutOnly;  // the hex left has an exit, the entered one none back
    Word dir;
    Word cost;
  };
  const Case cases[] = {
      {kClear, 0, false, false, kSouthEast, 9},      {kBroken, 0, false, false, kSouthEast, 13},
      {kWoods, 0, false, false, kSouthEast, 11},     {kMarsh, 0, false, false, kSouthEast, 15},
      {kRough, 0, false, false, kSouthEast, 17},     {kTownTerrain, 0, false, false, kSouthEast, 1},
      {kImpassable, 0, false, false, kSouthEast, 1}, {kClear, 1, false, false, kSouthEast, 109},
      {kWoods, 3, false, false, kSouthEast, 111},    {kRough, 2, true, false, kSouthEast, 1},
      {kClear, 1, false, true, kSouthEast, 109},     {kClear, 1, false, false, kNorthWest, 109},
      {kClear, 0, true, false, kNorthWest, 1},
  };
  for (const Case& k : cases) {
    auto fresh = NewCampaign(ui);
    Campaign& m = *fresh;
    // (3, 3) and (4, 3) share the side 3 of (3, 3), which is side 6 of (4, 3).
    const bool east = k.dir == kSouthEast;
    const Hex from = east ? Hex{3, 3} : Hex{4, 3};
    const Hex to = east ? Hex{4, 3} : Hex{3, 3};
    m.Map[to.X][to.Y].Terrain = k.terrain;
    m.Map[3][3].River[3] = k.river;
    if (k.roadBack) m.Map[to.X][to.Y].Road[Opposite(k.dir)] = 1;
    if (k.roadOutOnly) m.Map[from.X][from.Y].Road[k.dir] = 1;
    EXPECT_EQ(StepCost(m, from.X, from.Y, to.X, to.Y, k.dir), k.cost)
        << int(k.terrain) << " river " << int(k.river) << " dir " << k.dir;
  }
  // The start hex costs its terrain, or 1 when a road runs through it.
  c->Map[5][5].Terrain = kRough;
  EXPECT_EQ(StepCost(*c, 5, 5, 5, 5, 0), 17);
  c->Map[5][5].Road[0] = 2;
  EXPECT_EQ(StepCost(*c, 5, 5, 5, 5, 0), 1);
}

// --- the search ---------------------------------------------------------------------------

TEST_F(RouteTest, EveryTracerFindsTheRouteToItselfWithNoSteps) {
  for (const NamedTracer& t : AllTracers()) {
    t.trace(*c, 1, 1, 7, 7);  // a route in the grid beforehand changes nothing
    const TracedRoute r = t.trace(*c, 7, 7, 7, 7);
    EXPECT_EQ(r.StepCount, 0) << t.name;
    EXPECT_TRUE(r.Found) << t.name;
    EXPECT_EQ(r.Steps[1], 0) << t.name;
    EXPECT_EQ(c->GridDepth, 0) << t.name;
  }
}

TEST_F(RouteTest, AnEndOutsideTheWindowHasNoRoute) {
  g.StartX = 3;
  for (const NamedTracer& t : AllTracers()) {
    const Word expected = std::string(t.name) == "TraceCheckRoadCutOffTarget" ? kNoRoadRoute : 0;
    const TracedRoute r = t.trace(*c, 2, 5, 6, 5);
    EXPECT_EQ(r.StepCount, expected) << t.name;
    EXPECT_FALSE(r.Found) << t.name;
  }
}

// A major river with no bridge stops every tracer; roads cross it only where a road
// leads over.
TEST_F(RouteTest, AnUnbridgedMajorRiverIsNotCrossedAndARoadBridgeIsUsed) {
  Window(6, 5);
  for (Word y = 1; y <= 5; ++y) {
    c->Map[3][y].River[2] = kMajorRiver;
    c->Map[3][y].River[3] = kMajorRiver;
  }
  LayRoad(*c, 1, 3, {3, 2});  // (1, 3) to (3, 3)
  LayRoad(*c, 4, 3, {2, 3});  // (4, 3) to (6, 3)
  for (const NamedTracer& t : AllTracers()) {
    EXPECT_FALSE(t.trace(*c, 1, 3, 4, 3).Found) << t.name;
    EXPECT_FALSE(Node(4, 3).checked) << t.name;
  }

  LayRoad(*c, 3, 3, {3});  // the bridge
  const TracedRoute road = TraceCheckRoad(*c, 1, 3, 6, 3);
  EXPECT_EQ(road.StepCount, 5);
  EXPECT_EQ(RouteOf(road), (Dirs{3, 2, 3, 2, 3}));
  const TracedRoute field = TraceManeuver(*c, 1, 3, 4, 3);
  EXPECT_EQ(field.StepCount, 3);
  EXPECT_EQ(WalkDirs(1, 3, RouteOf(field)), (Hex{4, 3}));
}

// A hex costing more than 100 is reached (and may be the target) but never expanded, so
// nothing beyond it is found.
TEST_F(RouteTest, AcrossAMinorRiverTheFarBankIsReachedButNotExpanded) {
  Window(6, 5);
  for (Word y = 1; y <= 5; ++y) {
    c->Map[3][y].River[2] = 1;
    c->Map[3][y].River[3] = 1;
  }
  const TracedRoute across = TraceManeuver(*c, 1, 3, 4, 3);
  EXPECT_EQ(across.StepCount, 3);
  EXPECT_EQ(WalkDirs(1, 3, RouteOf(across)), (Hex{4, 3}));
  EXPECT_EQ(Node(4, 3).movpt, 9 + 9 + 9 + 109);

  const TracedRoute beyond = TraceManeuver(*c, 1, 3, 5, 3);
  EXPECT_EQ(beyond.StepCount, 0);
  EXPECT_FALSE(beyond.Found);
  EXPECT_TRUE(Node(4, 3).checked);
  EXPECT_GT(Node(4, 3).movpt, 100);
  EXPECT_FALSE(Node(5, 3).checked);
  for (Word y = 1; y <= 5; ++y) EXPECT_EQ(beyond.Steps[y], 0);
}

// The search ends after the level in which the target was first reached, keeping the
// cost it had then: one step across a minor river (cost 118) wins over a dry detour of
// three steps (cost 36) that a search to the settled cost would take.
TEST_F(RouteTest, TheTargetKeepsTheCostOfTheLevelThatFirstReachedIt) {
  c->Map[1][3].River[3] = 1;  // between (1, 3) and (2, 3)
  const TracedRoute r = TraceManeuver(*c, 1, 3, 2, 3);
  EXPECT_EQ(r.StepCount, 1);
  EXPECT_EQ(RouteOf(r), (Dirs{kSouthEast}));
  EXPECT_EQ(Node(2, 3).movpt, 118);
}

// Two equal ways into (3, 4): through (2, 3), scanned first at level 18, and through
// (3, 3). The first writer keeps the hex.
TEST_F(RouteTest, TiesKeepTheFirstWriterInScanOrder) {
  const TracedRoute r = TraceManeuver(*c, 2, 2, 3, 4);
  EXPECT_EQ(r.StepCount, 2);
  EXPECT_EQ(RouteOf(r), (Dirs{kSouth, kSouthEast}));
  EXPECT_EQ(Node(3, 4).From[1], 2);
  EXPECT_EQ(Node(3, 4).From[2], 3);
}

// The start is expanded but not marked reached, so the first neighbour expanded at the
// next level (column 1 comes first) writes the start's entry as if reaching it anew.
TEST_F(RouteTest, TheStartIsNeverMarkedReachedSoANeighbourWritesItsEntry) {
  const TracedRoute r = TraceManeuver(*c, 2, 2, 5, 5);
  EXPECT_EQ(r.StepCount, 4);
  const NodeXY& start = Node(2, 2);
  EXPECT_TRUE(start.checked);
  EXPECT_EQ(start.movpt, 27);
  EXPECT_EQ(start.FromDir, kSouthEast);
  EXPECT_EQ(start.From[1], 1);
  EXPECT_EQ(start.From[2], 2);
  EXPECT_EQ(WalkDirs(2, 2, RouteOf(r)), (Hex{5, 5}));
  EXPECT_EQ(c->GridDepth, 0);
}

// A road 54 hexes long: its 50th hex is found, its 51st is reached by the search but the
// walk back stops at 50 steps, and no route is given.
TEST_F(RouteTest, RoutesLongerThanFiftyStepsAreNotFound) {
  Dirs snake;
  for (int i = 0; i < 26; ++i) snake.push_back(i % 2 == 0 ? kSouthEast : kNorthEast);
  snake.push_back(kSouth);
  snake.push_back(kSouth);
  for (int i = 0; i < 26; ++i) snake.push_back(i % 2 == 0 ? kSouthWest : kNorthWest);
  const Hex end = LayRoad(*c, 1, 1, snake);
  ASSERT_EQ(end, (Hex{1, 3}));

  const Dirs first50(snake.begin(), snake.begin() + 50);
  const Hex at50 = WalkDirs(1, 1, first50);
  const TracedRoute fifty = TraceCheckRoad(*c, 1, 1, at50.X, at50.Y);
  EXPECT_EQ(fifty.StepCount, 50);
  EXPECT_EQ(RouteOf(fifty), first50);

  const Hex at51 = Neighbour(at50.X, at50.Y, snake[50]);
  const TracedRoute check = TraceCheckRoad(*c, 1, 1, at51.X, at51.Y);
  EXPECT_EQ(check.StepCount, 0);
  EXPECT_FALSE(check.Found);
  EXPECT_TRUE(Node(at51.X, at51.Y).checked);
  // The road check keeps the walk as far as it got, last step first.
  EXPECT_EQ(check.Steps[1], snake[50]);
  EXPECT_EQ(check.Steps[2], snake[49]);

  const TracedRoute manoeuvre = TraceRoadManeuver(*c, 1, 1, at51.X, at51.Y);
  EXPECT_EQ(manoeuvre.StepCount, 0);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(manoeuvre.Steps[i], 0);
}

// Ground held by the other side closes the road to the cut-off test, which then reports
// 101; a side's own ground stays open to it.
TEST_F(RouteTest, CutOffTargetReturns101WhenEnemyGroundCutsTheRoad) {
  LayRoad(*c, 1, 3, {3, 2, 3, 2, 3});
  c->Map[3][3].Side = kPrussia;
  const TracedRoute cut = TraceCheckRoadCutOffTarget(*c, 1, 3, 6, 3, kFrance);
  EXPECT_EQ(cut.StepCount, kNoRoadRoute);
  EXPECT_FALSE(cut.Found);
  EXPECT_EQ(TraceCheckRoadCutOffTarget(*c, 1, 3, 6, 3, kPrussia).StepCount, 5);
  EXPECT_EQ(TraceCheckRoad(*c, 1, 3, 6, 3).StepCount, 5);
  EXPECT_EQ(CorpsLeaderMove(*c, 1, 3, 6, 3, kFrance).StepCount, 0);
  EXPECT_EQ(TraceRetreatRoad(*c, 1, 3, 6, 3, kFrance).StepCount, 0);
}

// Hexes held by the other side close to the wagons' road tracer only while enemy
// divisions stand there without any of the side's own.
TEST_F(RouteTest, ManeuverEnemyBarsHexesHoldingOnlyEnemyDivisions) {
  LayRoad(*c, 1, 3, {3, 2, 3, 2, 3});
  c->Map[3][3].Side = kPrussia;
  EXPECT_EQ(TraceManeuverEnemy(*c, 1, 3, 6, 3, kFrance).StepCount,
            5);  // enemy ground, nobody there
  const Word enemy = AddDivision(*c, kPrussia, 0, 3, 3);
  EXPECT_EQ(TraceManeuverEnemy(*c, 1, 3, 6, 3, kFrance).StepCount, 0);
  EXPECT_EQ(TraceManeuverEnemy(*c, 1, 3, 6, 3, kPrussia).StepCount, 5);  // its own side's ground
  c->Game.Brgd[enemy].Active = false;
  EXPECT_EQ(TraceManeuverEnemy(*c, 1, 3, 6, 3, kFrance).StepCount, 5);
  c->Game.Brgd[enemy].Active = true;
  AddDivision(*c, kFrance, 0, 3, 3);
  EXPECT_EQ(TraceManeuverEnemy(*c, 1, 3, 6, 3, kFrance).StepCount, 5);
}

TEST_F(RouteTest, OpenGroundClosesMarshRoughAndImpassableUnlessARoadRunsThere) {
  Window(3, 6);
  // Column 2 is the only way south along column 1..3 once rows 3 are closed.
  for (Word x = 1; x <= 3; ++x) c->Map[x][3].Terrain = kMarsh;
  EXPECT_EQ(TraceManeuver(*c, 2, 1, 2, 5).StepCount, 0);
  EXPECT_EQ(TraceRetreatAcross(*c, 2, 1, 2, 5, kFrance).StepCount, 4);  // any ground but impassable
  for (Word x = 1; x <= 3; ++x) c->Map[x][3].Terrain = kImpassable;
  EXPECT_EQ(TraceRetreatAcross(*c, 2, 1, 2, 5, kFrance).StepCount, 0);
  c->Map[2][3].Road[0] = 1;
  EXPECT_EQ(TraceManeuver(*c, 2, 1, 2, 5).StepCount, 4);
}

// --- one step of a mover ----------------------------------------------------------------

class StepTest : public RouteTest {
 protected:
  // The step from (x, y); `last` keeps what it did.
  bool Step(Word side, Word unit, Word kind, bool attack, Word x, Word y, Word dir) {
    last = CarryOutMovement(*c, side, unit, kind, attack, dir, {x, y});
    return last.Moved;
  }
  StepResult last;
};

TEST_F(StepTest, MajorRiversAndMapEdgesRefuseAStep) {
  c->Map[5][5].River[3] = kMajorRiver;  // between (5, 5) and (6, 5)
  EXPECT_FALSE(Step(kFrance, 0, kMoverMessenger, false, 5, 5, kSouthEast));
  EXPECT_FALSE(Step(kFrance, 0, kMoverMessenger, false, 6, 5, kNorthWest));
  EXPECT_TRUE(Step(kFrance, 0, kMoverMessenger, false, 5, 5, kSouth));
  EXPECT_EQ(last.At, (Hex{5, 6}));

  c->Map[5][5].Road[3] = 1;
  c->Map[6][5].Road[6] = 1;
  EXPECT_TRUE(Step(kFrance, 0, kMoverWagon, false, 6, 5, kNorthWest));
  EXPECT_EQ(last.At, (Hex{5, 5}));

  EXPECT_FALSE(Step(kFrance, 0, kMoverHeadquarters, false, 1, 5, kNorthWest));
  EXPECT_EQ(last.At, (Hex{1, 5}));
  EXPECT_FALSE(Step(kFrance, 0, kMoverHeadquarters, false, 5, kMapRows, kSouth));
  EXPECT_FALSE(Step(kFrance, 0, kMoverHeadquarters, false, 5, 5, 0));
  EXPECT_FALSE(Step(kFrance, 0, kMoverDivision, false, 5, 5, kSouth));  // no division

  // A division notes a major river crossed by the bridge, and forgets it on the next step.
  const Word d = AddDivision(*c, kFrance, 0, 5, 5);
  EXPECT_TRUE(Step(kFrance, d, kMoverDivision, false, 5, 5, kSouthEast));
  EXPECT_TRUE(c->Game.Brgd[d].CrossRiver);
  EXPECT_TRUE(Step(kFrance, d, kMoverDivision, false, 6, 5, kSouth));
  EXPECT_FALSE(c->Game.Brgd[d].CrossRiver);
  EXPECT_EQ((Hex{c->Game.Brgd[d].LX, c->Game.Brgd[d].LY}), (Hex{6, 6}));
}

// What stands in the entered hex, in division order, against the terrain's limit.
TEST_F(StepTest, StackingCountsFriendsAndEnemiesInDivisionOrder) {
  struct Other {
    Word side;
    Word strength;
    bool sameCorps;
    Byte urgency;
    Word action;
  };
  struct Case {
    const char* what;
    Byte terrain;
    Byte moverStance;
    Byte moverArm;
    bool attack;
    std::vector<Other> others;  // added in this order after the mover
    bool allowed;
    int blockingIndex;  // 0-based among the others, -1 for none
  };
  const Case cases[] = {
      {"enemy alone",
       kClear,
       3,
       testing::kInfantry,
       false,
       {{kPrussia, 10, false, 0, 0}},
       false,
       0},
      {"enemy alone, attacking",
       kClear,
       3,
       testing::kInfantry,
       true,
       {{kPrussia, 10, false, 0, 0}},
       true,
       0},
      {"attack forced off in fallback",
       kClear,
       1,
       testing::kInfantry,
       true,
       {{kPrussia, 10, false, 0, 0}},
       false,
       0},
      {"friend scanned before the enemy",
       kClear,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 1000, false, 0, 0}, {kPrussia, 10, false, 0, 0}},
       true,
       1},
      {"friend scanned after the enemy adds on",
       kClear,
       3,
       testing::kInfantry,
       false,
       {{kPrussia, 10, false, 0, 0}, {kFrance, 1000, false, 0, 0}},
       false,
       0},
      {"screening cavalry ignores the enemy",
       kClear,
       4,
       testing::kCavalryArm,
       false,
       {{kPrussia, 10, false, 0, 0}},
       true,
       -1},
      {"screening cavalry ignores stacking",
       kRough,
       4,
       testing::kCavalryArm,
       false,
       {{kFrance, 5000, false, 0, 0}},
       true,
       -1},
      {"rough, 1 + 47",
       kRough,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 47, false, 0, 0}},
       true,
       -1},
      {"rough, 1 + 48",
       kRough,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 48, false, 0, 0}},
       false,
       -1},
      {"rough, same corps counts half of 94",
       kRough,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 94, true, 0, 0}},
       true,
       -1},
      {"rough, same corps counts half of 96",
       kRough,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 96, true, 0, 0}},
       false,
       -1},
      {"rough, cavalry counts half",
       kRough,
       3,
       testing::kCavalryArm,
       false,
       {{kFrance, 96, false, 0, 0}},
       false,
       -1},
      {"rough, halted friend counts 2",
       kRough,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 5000, false, 0, 3}},
       true,
       -1},
      {"rough, attacking past a friend counts 2",
       kRough,
       3,
       testing::kInfantry,
       true,
       {{kFrance, 5000, false, 0, 0}},
       true,
       -1},
      {"rough, a less urgent friend counts 1",
       kRough,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 5000, false, 1, 0}},
       true,
       -1},
      {"town holds 180",
       kTownTerrain,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 179, false, 0, 0}},
       true,
       -1},
      {"woods hold 72",
       kWoods,
       3,
       testing::kInfantry,
       false,
       {{kFrance, 72, false, 0, 0}},
       false,
       -1},
  };
  for (const Case& k : cases) {
    auto fresh = NewCampaign(ui);
    Campaign& m = *fresh;
    m.Map[5][6].Terrain = k.terrain;
    const Word mover = AddDivision(m, kFrance, 0, 5, 5, k.moverArm);
    TBrigade& b = m.Game.Brgd[mover];
    b.Crp = 4;
    b.Urgency = 2;
    b.CurStance = k.moverStance;
    std::vector<Word> ids;
    for (const Other& o : k.others) {
      const Word d = AddDivision(m, o.side, 0, 5, 6);
      TBrigade& od = m.Game.Brgd[d];
      od.Strngth = o.strength;
      od.Crp = o.sameCorps ? 4 : 5;
      od.Urgency = o.urgency == 0 ? 2 : 1;
      od.Action[1] = o.action;
      ids.push_back(d);
    }
    const StepResult step =
        CarryOutMovement(m, kFrance, mover, kMoverDivision, k.attack, kSouth, {5, 5});
    EXPECT_EQ(step.Moved, k.allowed) << k.what;
    EXPECT_EQ(step.BlockingEnemy, k.blockingIndex < 0 ? 0 : ids[k.blockingIndex]) << k.what;
    EXPECT_EQ(step.At, (Hex{5, 6})) << k.what;  // the hex tried
    EXPECT_EQ((Hex{b.LX, b.LY}), (k.allowed ? Hex{5, 6} : Hex{5, 5})) << k.what;
  }
}

// The trail holds the last ten steps, and its origin follows the division.
TEST_F(StepTest, TheMarchedTrailKeepsTheLastTenStepsAndMovesItsOrigin) {
  const Word d = AddDivision(*c, kFrance, 0, 5, 5);
  const TBrigade& b = c->Game.Brgd[d];
  const Dirs steps{3, 4, 2, 4, 3, 4, 2, 4, 3, 4, 2, 4};
  ASSERT_TRUE(Step(kFrance, d, kMoverDivision, false, 5, 5, steps[0]));
  EXPECT_EQ((Hex{b.MarchedX, b.MarchedY}), (Hex{5, 5}));  // it starts where the division was
  EXPECT_EQ(b.RouteMarched[1], steps[0]);
  EXPECT_EQ(b.RouteMarched[2], 0);

  Hex at = last.At;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    ASSERT_TRUE(Step(kFrance, d, kMoverDivision, false, at.X, at.Y, steps[i]));
    at = last.At;
  }
  EXPECT_EQ((Hex{b.MarchedX, b.MarchedY}), WalkDirs(5, 5, {steps[0], steps[1]}));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(b.RouteMarched[i], steps[i + 1]) << i;
  EXPECT_EQ(WalkDirs(b.MarchedX, b.MarchedY, Dirs(steps.begin() + 2, steps.end())), at);
  EXPECT_EQ((Hex{b.LX, b.LY}), at);
}

}  // namespace
}  // namespace korvane
