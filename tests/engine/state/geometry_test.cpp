/*
 * Checks the hex arithmetic: bit reading, distances, first directions, opposite steps, cursor
 * moves and the search for the nearest town. Distance is held against two independent answers, a
 * breadth-first walk over Neighbour's steps and a slower row-by-row formula, and then against a
 * few fixed examples. The cursor and town tests run on a Campaign built afresh for each test,
 * which they change directly before calling the function. Hexes count from 1, and the parity of
 * the column decides which row a sideways step lands in, so cases come in odd and even columns.
 */
#include "state/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"

namespace korvane {
namespace {

TEST(Geometry, TesterReadsSingleBits) {
  struct Case {
    Word value;
    Integer bit;
    bool set;
  };
  // A bit number outside 0 to 15 must read as clear, even when all sixteen bits of the value are
  // set. In range, 4 is binary 100, so bit 2 is set and bit 0 is not.
  for (const Case& k : std::vector<Case>{{5, 0, true},
                                         {4, 0, false},
                                         {4, 2, true},
                                         {0x8000, 15, true},
                                         {0xFFFF, 16, false},
                                         {0xFFFF, -1, false}}) {
    EXPECT_EQ(Tester(k.value, k.bit), k.set) << k.value << " bit " << k.bit;
  }
}

// Shortest walks over the direction table, found by a breadth-first search on a grid
// with a margin around the map. A shortest walk between two hexes never strays more than
// a row beyond the rectangle they span, so a few hexes of margin keep the grid's border
// out of every answer. The margin is an even number of columns, which keeps every
// column's parity and therefore its diagonal steps.
constexpr int kPadColumns = 4;
constexpr int kPadRows = 4;
constexpr int kGridColumns = kMapColumns + 2 * kPadColumns;
constexpr int kGridRows = kMapRows + 2 * kPadRows;
static_assert(kPadColumns % 2 == 0);

// Returns the number of steps from (x, y) to each map hex, column by column: hex (tx, ty) is at
// (tx - 1) * kMapRows + (ty - 1). Callers must index it the same way.
std::vector<int> WalkLengthsFrom(int x, int y) {
  auto index = [](int gx, int gy) {
    return static_cast<std::size_t>((gx - 1) * kGridRows + gy - 1);
  };
  // -1 marks a hex not reached yet. A hex gets its count before it is queued, so it enters the
  // queue at most once and the reserved size is enough.
  std::vector<int> steps(static_cast<std::size_t>(kGridColumns * kGridRows), -1);
  std::vector<Hex> queue;
  queue.reserve(steps.size());
  queue.push_back({static_cast<Word>(x + kPadColumns), static_cast<Word>(y + kPadRows)});
  steps[index(queue[0].X, queue[0].Y)] = 0;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const Hex h = queue[next];
    const int here = steps[index(h.X, h.Y)];
    for (Word dir = 1; dir <= 6; ++dir) {
      const Hex n = Neighbour(h.X, h.Y, dir);
      // The bound is the padded grid, not the map, so a walk may leave the map and return.
      // Coordinates are unsigned, but a step from row or column 1 gives 0 and does not wrap, so
      // testing against 1 is enough.
      if (n.X < 1 || n.X > kGridColumns || n.Y < 1 || n.Y > kGridRows) continue;
      int& seen = steps[index(n.X, n.Y)];
      // Hexes leave the queue in order of their step count, so the first visit is already the
      // shortest and later ones are ignored.
      if (seen >= 0) continue;
      seen = here + 1;
      queue.push_back(n);
    }
  }
  std::vector<int> onMap(static_cast<std::size_t>(kMapColumns * kMapRows));
  for (int tx = 1; tx <= kMapColumns; ++tx)
    for (int ty = 1; ty <= kMapRows; ++ty)
      onMap[static_cast<std::size_t>((tx - 1) * kMapRows + (ty - 1))] =
          steps[index(tx + kPadColumns, ty + kPadRows)];
  return onMap;
}

TEST(Geometry, DistanceIsTheShortestWalkAndSymmetricForEveryPairOfMapHexes) {
  int wrong = 0;
  std::string firstProblem;
  for (Word x1 = 1; x1 <= kMapColumns; ++x1) {
    for (Word y1 = 1; y1 <= kMapRows; ++y1) {
      const std::vector<int> walk = WalkLengthsFrom(x1, y1);
      for (Word x2 = 1; x2 <= kMapColumns; ++x2) {
        for (Word y2 = 1; y2 <= kMapRows; ++y2) {
          const int expected = walk[static_cast<std::size_t>((x2 - 1) * kMapRows + (y2 - 1))];
          const Word there = Distance(x1, y1, x2, y2);
          const Word back = Distance(x2, y2, x1, y1);
          // Mismatches are counted and only the first is described, so a broken formula gives one
          // readable failure instead of one for each of nearly two million pairs.
          if (there == expected && back == expected) continue;
          if (++wrong == 1)
            firstProblem = "(" + std::to_string(x1) + "," + std::to_string(y1) + ") to (" +
                           std::to_string(x2) + "," + std::to_string(y2) +
                           "): " + std::to_string(there) + ", back " + std::to_string(back) +
                           ", walk " + std::to_string(expected);
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << firstProblem;
}

// The row-absorbing formula Distance was first written as, step by step: the constant
// time form must agree with it everywhere the rules may call it, including the unset
// column and row 0 and positions past the map's edges.
Word DistanceByAbsorbedRows(Word X1, Word Y1, Word X2, Word Y2) {
  const Word dx = static_cast<Word>(X1 > X2 ? X1 - X2 : X2 - X1);
  const Word dy = static_cast<Word>(Y1 > Y2 ? Y1 - Y2 : Y2 - Y1);
  if (dx == 0 || dy == 0) return static_cast<Word>(dx + dy);
  // Two sideways steps can also gain one row, so half the columns, rounded down, come off the sum
  // of both differences.
  Word h = static_cast<Word>(dx / 2);
  if (dx % 2 != 0) {
    // With an odd number of columns the extra step gains a row only in one direction: northward
    // from an odd column, southward from an even one. So (1,2) to (2,1) takes 1 step, but (1,1) to
    // (2,2) takes 2.
    const bool firstStepGains = Tester(X1, 0) ? Y2 < Y1 : Y1 < Y2;
    if (firstStepGains) ++h;
  }
  if (dy > dx && h > dx) h = dx;
  // No more rows can be absorbed than there are to cross. From (1,1) to (11,3), dx is 10 and dy 2;
  // h starts at 5, is cut to 2, and the distance is 10.
  if (dx > dy && h > dy) h = dy;
  return static_cast<Word>(dx + dy - h);
}

TEST(Geometry, DistanceAgreesWithTheRowAbsorbingFormulaForEveryPair) {
  // Every pair of hexes of the map with a margin of unset and off-map positions.
  constexpr Word kLastX = kMapColumns + 4;
  constexpr Word kLastY = kMapRows + 4;
  long wrong = 0;
  std::string first;
  auto check = [&](Word x1, Word y1, Word x2, Word y2) {
    const Word fast = Distance(x1, y1, x2, y2);
    const Word slow = DistanceByAbsorbedRows(x1, y1, x2, y2);
    if (fast == slow) return;
    if (++wrong == 1)
      first = "(" + std::to_string(x1) + "," + std::to_string(y1) + ") to (" + std::to_string(x2) +
              "," + std::to_string(y2) + "): " + std::to_string(fast) + " vs " +
              std::to_string(slow);
  };
  for (Word x1 = 0; x1 <= kLastX; ++x1)
    for (Word y1 = 0; y1 <= kLastY; ++y1)
      for (Word x2 = 0; x2 <= kLastX; ++x2)
        for (Word y2 = 0; y2 <= kLastY; ++y2) check(x1, y1, x2, y2);
  // And a fixed sample over the whole range of a word, where differences wrap.
  std::uint32_t seed = 17;
  // A linear congruential generator that wraps at 32 bits. It returns the upper half because the
  // low bits of such a generator repeat after short periods. The fixed seed makes a failure
  // repeatable.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<Word>(seed >> 16);
  };
  for (int i = 0; i < 200000; ++i) {
    // Separate declarators are evaluated from left to right. Calling next() inside the argument
    // list of check would leave the order of the draws to the compiler.
    const Word x1 = next(), y1 = next(), x2 = next(), y2 = next();
    check(x1, y1, x2, y2);
  }
  EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(Geometry, DistanceExamples) {
  struct Case {
    Word x1, y1, x2, y2, steps;
  };
  // The last case by the row-absorbing formula: dx is 42, dy is 31 and h is 21, so 42 + 31 - 21 =
  // 52.
  for (const Case& k : std::vector<Case>{{1, 1, 2, 1, 1},
                                         {1, 1, 2, 2, 2},
                                         {1, 2, 2, 1, 1},
                                         {5, 5, 5, 9, 4},
                                         {7, 7, 7, 7, 0},
                                         {2, 1, 2, 1, 0},
                                         {1, 1, 43, 1, 42},
                                         {1, 1, 43, 32, 52}}) {
    EXPECT_EQ(Distance(k.x1, k.y1, k.x2, k.y2), k.steps)
        << "(" << k.x1 << "," << k.y1 << ") to (" << k.x2 << "," << k.y2 << ")";
  }
}

TEST(Geometry, DirectionOfTheFirstStep) {
  struct Case {
    Word x1, y1, x2, y2, dir;
    const char* what;
  };
  // Directions run clockwise from 1 for north to 6 for north-west, and 0 means no step. There is
  // no pure east or west, so a target in the same row gives 3 or 5.
  for (const Case& k : std::vector<Case>{
           {5, 5, 5, 5, 0, "same hex"},
           {5, 5, 9, 5, 3, "same row east"},
           {5, 5, 1, 5, 5, "same row west"},
           {5, 5, 5, 1, 1, "straight north"},
           {5, 5, 5, 9, 4, "straight south"},
           {5, 5, 6, 1, 1, "mostly north, a little east"},
           {5, 5, 4, 9, 4, "mostly south, a little west"},
           {5, 5, 7, 3, 2, "tie north-east goes diagonal"},
           {5, 5, 7, 7, 3, "tie south-east goes diagonal"},
           {5, 5, 3, 7, 5, "tie south-west goes diagonal"},
           {5, 5, 3, 3, 6, "tie north-west goes diagonal"},
           {5, 5, 9, 4, 2, "mostly east, a little north"},
           {6, 5, 1, 6, 5, "mostly west, a little south"},
       }) {
    EXPECT_EQ(Direction(k.x1, k.y1, k.x2, k.y2), k.dir) << k.what;
  }
}

TEST(Geometry, OppositeStepReturnsToTheStartFromEitherColumnParity) {
  EXPECT_EQ(Opposite(0), 0);
  EXPECT_EQ(Opposite(7), 0);
  // A sideways step changes the column's parity, so the way back uses the other parity's row rule:
  // (5,10) goes by 2 to (6,9), and 5 from there must return to row 10. Starting from both parities
  // covers both rules.
  for (const Hex start : {Hex{5, 10}, Hex{6, 10}}) {
    for (Word dir = 1; dir <= 6; ++dir) {
      const Hex there = Neighbour(start.X, start.Y, dir);
      EXPECT_NE(there, start) << "dir " << dir;
      EXPECT_EQ(Neighbour(there.X, there.Y, Opposite(dir)), start)
          << "from (" << start.X << "," << start.Y << ") dir " << dir;
    }
  }
}

class CampaignTest : public ::testing::Test {
 protected:
  // Declared before the campaign because members are built in this order and destroyed in reverse,
  // so the frontend outlives the campaign constructed with it.
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
};

class MoverTest : public CampaignTest {
 protected:
  // Mover compares the cursor with EndX and EndY, so the play area is opened to the whole map
  // here; a test may shrink it afterwards.
  void SetUp() override {
    c->Game.EndX = kMapColumns;
    c->Game.EndY = kMapRows;
  }
  // Mover takes its start from the campaign's cursor and leaves the result there, so the cursor is
  // set first and read back after the call.
  Hex MoveFrom(Word x, Word y, Word dir) {
    c->CurX = x;
    c->CurY = y;
    Mover(*c, dir);
    return {c->CurX, c->CurY};
  }
};

TEST_F(MoverTest, StepsByTheColumnParityBeforeTheMove) {
  struct Case {
    Word x, y, dir;
    Hex to;
  };
  // Column 5 is odd, column 6 even (it sits half a hex lower).
  for (const Case& k : std::vector<Case>{
           {5, 10, 1, {5, 9}},
           {5, 10, 2, {6, 9}},
           {5, 10, 3, {6, 10}},
           {5, 10, 4, {5, 11}},
           {5, 10, 5, {4, 10}},
           {5, 10, 6, {4, 9}},
           {6, 10, 1, {6, 9}},
           {6, 10, 2, {7, 10}},
           {6, 10, 3, {7, 11}},
           {6, 10, 4, {6, 11}},
           {6, 10, 5, {5, 11}},
           {6, 10, 6, {5, 10}},
           {6, 10, 0, {6, 10}},
           {6, 10, 7, {6, 10}},
           {5, 10, 200, {5, 10}},
       }) {
    EXPECT_EQ(MoveFrom(k.x, k.y, k.dir), k.to) << "(" << k.x << "," << k.y << ") dir " << k.dir;
  }
}

TEST_F(MoverTest, OffThePlayAreaTheCursorStays) {
  struct Case {
    Word x, y;
  };
  // Zero in either coordinate is off the area, and so is one past the last column (44) or the last
  // row (33).
  for (const Case& k : std::vector<Case>{{0, 10}, {5, 0}, {0, 0}, {44, 10}, {5, 33}}) {
    for (Word dir = 1; dir <= 6; ++dir) {
      EXPECT_EQ(MoveFrom(k.x, k.y, dir), (Hex{k.x, k.y}))
          << "(" << k.x << "," << k.y << ") dir " << dir;
    }
  }
}

TEST_F(MoverTest, TheDestinationIsNotChecked) {
  EXPECT_EQ(MoveFrom(1, 1, 6), (Hex{0, 0}));
  EXPECT_EQ(MoveFrom(43, 32, 3), (Hex{44, 32}));
  // Once off the map the cursor is stuck there.
  EXPECT_EQ(MoveFrom(1, 5, 5), (Hex{0, 5}));
  // Called directly to go on from the cursor left at (0,5). Direction 2 from there would lead back
  // to (1,5), yet the cursor must not move.
  Mover(*c, 2);
  EXPECT_EQ((Hex{c->CurX, c->CurY}), (Hex{0, 5}));
}

TEST_F(MoverTest, TheEdgeIsThePlayAreaNotTheWholeMap) {
  c->Game.EndX = 20;
  c->Game.EndY = 15;
  // Column 21 is on the map but past EndX, so the cursor stays. The edge itself still counts as
  // inside, which is why (20,15) below can step out to row 16.
  EXPECT_EQ(MoveFrom(21, 10, 4), (Hex{21, 10}));
  EXPECT_EQ(MoveFrom(10, 16, 4), (Hex{10, 16}));
  EXPECT_EQ(MoveFrom(20, 15, 4), (Hex{20, 16}));
}

class FindNearestCityTest : public CampaignTest {
 protected:
  void AddTown(Word i, Word x, Word y, bool active = true) {
    c->Game.Cities[i].Active = active;
    c->Game.Cities[i].LX = x;
    c->Game.Cities[i].LY = y;
  }
  struct Found {
    bool found;
    Word city;
    Word dist;
    friend bool operator==(const Found&, const Found&) = default;
  };
  Found Find(Word x, Word y) {
    // 77 is an answer no case here expects, so the comparison also shows that both outputs are
    // written, even when no town is found.
    Word city = 77;
    Word dist = 77;
    const bool found = FindNearestCity(*c, x, y, city, dist);
    return {found, city, dist};
  }
};

TEST_F(FindNearestCityTest, NearestActiveTownWithTiesToTheLowerNumber) {
  AddTown(3, 10, 10);
  AddTown(9, 14, 10);         // as far from (12,10) as town 3
  AddTown(5, 12, 11, false);  // nearest, but not in play
  AddTown(88, 12, 14);
  // Towns 3 and 9 are both 2 steps away and the lower number wins. Town 5 is only 1 step away but
  // inactive, so it must not be chosen.
  EXPECT_EQ(Find(12, 10), (Found{true, 3, 2}));
  EXPECT_EQ(Find(13, 10), (Found{true, 9, 1}));
  EXPECT_EQ(Find(12, 14), (Found{true, 88, 0}));
}

TEST_F(FindNearestCityTest, NothingWithin199Hexes) {
  // With no active town, the result is city 0 and distance 200. The limit is exclusive: a town
  // exactly 200 rows away in the same column is still not found, while one at 199 is.
  EXPECT_EQ(Find(12, 10), (Found{false, 0, 200}));
  AddTown(1, 1, 1);
  EXPECT_EQ(Find(1, 201), (Found{false, 0, 200}));
  EXPECT_EQ(Find(1, 200), (Found{true, 1, 199}));
}

}  // namespace
}  // namespace korvane
