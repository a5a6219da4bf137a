#include "movement/route.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "state/geometry.h"
#include "state/queries.h"
#include "state/codes.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Off the play area's right and bottom edges a hex is off the map; the left and top
// edges are the map's own.
bool OnMap(const Campaign& c, Word x, Word y) {
  const PlayRect area = PlayArea(c);
  return x >= 1 && y >= 1 && x <= area.x2 && y <= area.y2;
}

NodeXY& Node(Campaign& c, Word x, Word y) {
  return c.NodeGrid.Node[x][y];
}

Word TerrainCost(Byte terrain) {
  switch (terrain) {
    case kClear:
      return 9;
    case kBroken:
      return 13;
    case kWoods:
      return 11;
    case kMarsh:
      return 15;
    case kRough:
      return 17;
    default:
      return 1;  // towns, and terrain no set-up lets a route enter without a road
  }
}

// The side crossed by a step in direction dir is stored on the lower-numbered side of
// the pair: on the hex left for 1..3, on the hex entered for 4..6.
Byte CrossedRiver(const Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word dir) {
  if (dir <= 3) return c.Map[fromX][fromY].River[dir];
  return c.Map[toX][toY].River[dir - 3];
}

bool OnWindowMap(const PlayRect& w, Word x, Word y) {
  return x >= 1 && y >= 1 && x <= w.x2 && y <= w.y2;
}

// TraceStep for a window already worked out: the searches call it six times for every
// hex they expand.
inline bool StepWithin(const Campaign& c, const PlayRect& w, Word& x, Word& y, Word dir) {
  if (x < w.x1 || y < w.y1) return false;
  if (dir == 0) return true;
  if (dir > 6 || !OnWindowMap(w, x, y)) return false;

  const bool odd = Tester(x, 0);
  switch (dir) {
    case kNorth:
      if (y <= 1) return false;
      break;
    case kNorthEast:
      if (x >= w.x2 || (odd && y <= 1)) return false;
      break;
    case kSouthEast:
      if (x >= w.x2 || (!odd && y >= w.y2)) return false;
      break;
    case kSouth:
      if (y >= w.y2) return false;
      break;
    case kSouthWest:
      if (x <= 1 || (!odd && y >= w.y2)) return false;
      break;
    default:  // north-west
      if (x <= 1 || (odd && y <= 1)) return false;
      break;
  }

  const TerrainMap& here = c.Map[x][y];
  const Hex next = Neighbour(x, y, dir);
  if (c.RoadOnly) {
    if (here.Road[dir] == 0) return false;
  } else if (dir <= 3) {
    if (here.River[dir] == kMajorRiver && here.Road[dir] == 0) return false;
  } else {
    if (!OnWindowMap(w, next.X, next.Y)) return false;
    const TerrainMap& there = c.Map[next.X][next.Y];
    if (there.River[dir - 3] == kMajorRiver && there.Road[dir - 3] == 0) return false;
  }
  x = next.X;
  y = next.Y;
  return true;
}

// ---- the tracer skeleton ----------------------------------------------------------

enum class Ground { kOpen, kAny, kRoads };
enum class OnFailure { kKeepExtracted, kClear, kNoRoadRoute };
enum Exclusions : unsigned { kNoExclusion = 0, kBarEnemyGround = 1, kBarEnemyOccupied = 2 };

void ClearRouteStart(TracedRoute& route) {
  for (int i = 1; i <= 20; ++i) route.Steps[i] = 0;
}

void TraceInit(Campaign& c) {
  c.RoadOnly = false;
  ++c.GridDepth;
}

void TraceDone(Campaign& c) {
  if (c.GridDepth > 0) --c.GridDepth;
}

// Which ground rules let a route enter a hex. Open ground is clear, broken, woods or
// town, or any hex with a road; any ground is everything but impassable and terrain 0;
// the road network is every hex a road leaves. The tests are bitwise: this runs for
// every hex of a window, and branches on the map's bytes mispredict all the time.
template <Ground kGround>
bool Passable(const TerrainMap& cell) {
  const unsigned t = cell.Terrain;
  if constexpr (kGround == Ground::kOpen) {
    const unsigned road = cell.Road[0];
    return ((t == kClear) | (t == kBroken) | (t == kWoods) | (t == kTownTerrain) | (road == 1) |
            (road == 2)) != 0;
  } else if constexpr (kGround == Ground::kAny) {
    return static_cast<unsigned>(t - kClear) <= unsigned{kTownTerrain - kClear};
  } else {
    const unsigned exits =
        cell.Road[1] | cell.Road[2] | cell.Road[3] | cell.Road[4] | cell.Road[5] | cell.Road[6];
    return exits != 0;
  }
}

Byte PassableBits(const TerrainMap& cell) {
  return static_cast<Byte>((Passable<Ground::kOpen>(cell) ? StepTable::kOpenGround : 0) |
                           (Passable<Ground::kAny>(cell) ? StepTable::kAnyGround : 0) |
                           (Passable<Ground::kRoads>(cell) ? StepTable::kRoadNetwork : 0));
}

// The bytes of a hex a step cost depends on, packed for comparing: its terrain and
// rivers, and its roads.
struct RouteBytes {
  std::uint64_t terrain = 0;
  std::uint64_t roads = 0;
};
inline RouteBytes ReadRouteBytes(const TerrainMap& cell) {
  static_assert(std::is_trivially_copyable_v<decltype(cell.River.items)> &&
                sizeof(cell.River.items) == 4 && sizeof(cell.Road.items) == 7);
  // Whole words only: a short copy into a wider value makes the load wait for the store.
  // The two words of roads overlap in Road[3]; together they still hold all seven.
  std::uint32_t rivers = 0;
  std::uint32_t roadsLow = 0;
  std::uint32_t roadsHigh = 0;
  std::memcpy(&rivers, cell.River.items.data(), sizeof(rivers));
  std::memcpy(&roadsLow, cell.Road.items.data(), sizeof(roadsLow));
  std::memcpy(&roadsHigh, cell.Road.items.data() + 3, sizeof(roadsHigh));
  RouteBytes out;
  out.terrain = rivers | std::uint64_t{cell.Terrain} << 32;
  out.roads = roadsLow | std::uint64_t{roadsHigh} << 32;
  return out;
}

constexpr std::uint8_t kOwnDivisions = 1;
constexpr std::uint8_t kOtherDivisions = 2;

// Whether the present trace lets a route enter a hex its ground rule lets it enter. The
// exclusions only ever close hexes: enemy ground closes a hex held by another side, enemy
// occupation one held by another side that holds divisions of another side and none of
// `side`. Enemy ground closes every hex enemy occupation would, so with both only the
// first counts.
bool Enterable(const TraceSetUp& s, const TerrainMap& cell, Word x, Word y) {
  const bool other = cell.Side != 0 && cell.Side != s.side;
  if (!other) return true;
  if (s.barEnemyGround) return false;
  return !s.barEnemyOccupied || s.present[x][y] != kOtherDivisions;
}

void NewGeneration(TraceSetUp& s) {
  if (++s.generation == 0) {
    s.stamp.fill(0);
    s.generation = 1;
  }
  s.complete = false;
}

// Takes the rules of a trace; no node of the grid belongs to it yet.
void SetUpTrace(Campaign& c, Ground ground, unsigned exclusions, Word side) {
  TraceSetUp& s = c.NodeSetUp;
  switch (ground) {
    case Ground::kOpen:
      s.ground = StepTable::kOpenGround;
      break;
    case Ground::kAny:
      s.ground = StepTable::kAnyGround;
      break;
    case Ground::kRoads:
      s.ground = StepTable::kRoadNetwork;
      c.RoadOnly = true;
      break;
  }
  s.barEnemyGround = (exclusions & kBarEnemyGround) != 0;
  s.barEnemyOccupied = (exclusions & kBarEnemyOccupied) != 0;
  s.side = side;
  if (s.barEnemyOccupied && !s.barEnemyGround) {
    const PlayRect w = PlayArea(c);
    for (auto& column : s.present) column.fill(0);
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c.Game.Brgd[d];
      if (!b.Active || b.Side == 0 || !w.Holds(b.LX, b.LY)) continue;
      s.present[b.LX][b.LY] |= b.Side == side ? kOwnDivisions : kOtherDivisions;
    }
  }
  NewGeneration(s);
}

// Sets up every node of the window for a trace that has looked at none yet, as the plain
// search needs them, in one pass over the map.
template <Ground kGround, bool kBarGround, bool kBarOccupied>
void SetUpWholeWindowFor(Campaign& c) {
  const TraceSetUp& s = c.NodeSetUp;
  const PlayRect w = PlayArea(c);
  for (Word x = static_cast<Word>(w.x1); x <= w.x2; ++x) {
    auto& column = c.NodeGrid.Node[x];
    const auto& cells = c.Map[x];
    for (Word y = static_cast<Word>(w.y1); y <= w.y2; ++y) {
      const TerrainMap& cell = cells[y];
      bool actv = Passable<kGround>(cell);
      if constexpr (kBarGround || kBarOccupied) {
        const unsigned held = cell.Side;
        const bool other = (held != 0) & (held != s.side);
        if constexpr (kBarGround) {
          actv = actv & !other;
        } else {
          actv = actv & !(other & (s.present[x][y] == kOtherDivisions));
        }
      }
      NodeXY& node = column[y];
      node = NodeXY{};
      node.actv = actv;
    }
  }
}

template <Ground kGround>
void SetUpWholeWindowFor(Campaign& c) {
  const TraceSetUp& s = c.NodeSetUp;
  if (s.barEnemyGround)
    SetUpWholeWindowFor<kGround, true, false>(c);
  else if (s.barEnemyOccupied)
    SetUpWholeWindowFor<kGround, false, true>(c);
  else
    SetUpWholeWindowFor<kGround, false, false>(c);
}

void SetUpWholeWindow(Campaign& c, Ground ground) {
  switch (ground) {
    case Ground::kOpen:
      SetUpWholeWindowFor<Ground::kOpen>(c);
      break;
    case Ground::kAny:
      SetUpWholeWindowFor<Ground::kAny>(c);
      break;
    case Ground::kRoads:
      SetUpWholeWindowFor<Ground::kRoads>(c);
      break;
  }
  c.NodeSetUp.complete = true;
}

void ClearWindow(Campaign& c) {
  const PlayRect w = PlayArea(c);
  for (Word x = w.x1; x <= w.x2; ++x)
    for (Word y = w.y1; y <= w.y2; ++y) Node(c, x, y) = NodeXY{};
  c.NodeSetUp.complete = true;
}

TracedRoute Trace(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Ground ground,
                  unsigned exclusions, Word side, OnFailure onFailure,
                  RouteSearch search = SearchRoute) {
  TracedRoute route;
  TraceInit(c);
  const PlayRect w = PlayArea(c);
  const bool searched =
      !(fromX == toX && fromY == toY) && w.Holds(fromX, fromY) && w.Holds(toX, toY);
  if (!searched) ClearWindow(c);
  if (fromX == toX && fromY == toY) {
    route.Found = true;
    TraceDone(c);
    return route;
  }
  if (searched) {
    SetUpTrace(c, ground, exclusions, side);
    // The queued search sets up only the hexes it looks at; any other reads them all.
    if (search != SearchRoute) SetUpWholeWindow(c, ground);
    route.Found = search(c, fromX, fromY, toX, toY);
    if (route.Found) ExtractRoute(c, fromX, fromY, toX, toY, route);
  }
  if (!route.Found) {
    // A failed walk leaves its partial, unreversed directions behind; only the road
    // check keeps them, and no tracer reports them as steps.
    route.StepCount = 0;
    if (onFailure == OnFailure::kClear) ClearRouteStart(route);
    if (onFailure == OnFailure::kNoRoadRoute) {
      ClearRouteStart(route);
      route.StepCount = kNoRoadRoute;
    }
  }
  TraceDone(c);
  return route;
}

// Expanding a hex offers each neighbour the cost through it. Ties keep the first
// writer, and a hex that got cheaper is simply found again at its new, lower level.
void Expand(Campaign& c, const PlayRect& w, Word x, Word y, Word cost) {
  for (Word dir = 1; dir <= 6; ++dir) {
    Word nx = x;
    Word ny = y;
    if (!TraceStep(c, nx, ny, dir) || !w.Holds(nx, ny)) continue;
    NodeXY& next = Node(c, nx, ny);
    if (!next.actv) continue;
    const Word n = static_cast<Word>(cost + StepCost(c, x, y, nx, ny, dir));
    if (!next.checked || next.movpt > n) {
      next.movpt = n;
      next.FromDir = dir;
      next.From[1] = x;
      next.From[2] = y;
      next.checked = true;
    }
  }
}

}  // namespace

// ---- the one-hex step of a search ---------------------------------------------------

bool TraceStep(Campaign& c, Word& x, Word& y, Word dir) {
  return StepWithin(c, PlayArea(c), x, y, dir);
}

// Only the road exit of the hex entered counts: a road leaving towards a hex does not
// make the way back cheap unless that hex has its own exit, so costs are one-way.
Word StepCost(const Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word dir) {
  const TerrainMap& to = c.Map[toX][toY];
  if (dir == 0) return to.Road[0] != 0 ? Word{1} : TerrainCost(to.Terrain);
  if (to.Road[Opposite(dir)] != 0) return 1;
  Word cost = TerrainCost(to.Terrain);
  if (CrossedRiver(c, fromX, fromY, toX, toY, dir) != 0) cost += 100;
  return cost;
}

namespace {

// The step from (x, y) in direction dir as a search takes it, for a hex inside the
// window: TraceStep and StepCost together. 0 when refused.
Byte SearchStep(const Campaign& c, const PlayRect& w, bool roadOnly, Word x, Word y, Word dir) {
  const bool odd = Tester(x, 0);
  switch (dir) {
    case kNorth:
      if (y <= 1) return 0;
      break;
    case kNorthEast:
      if (x >= w.x2 || (odd && y <= 1)) return 0;
      break;
    case kSouthEast:
      if (x >= w.x2 || (!odd && y >= w.y2)) return 0;
      break;
    case kSouth:
      if (y >= w.y2) return 0;
      break;
    case kSouthWest:
      if (x <= 1 || (!odd && y >= w.y2)) return 0;
      break;
    default:  // north-west
      if (x <= 1 || (odd && y <= 1)) return 0;
      break;
  }
  const TerrainMap& here = c.Map[x][y];
  if (roadOnly) {
    if (here.Road[dir] == 0) return 0;
  } else if (dir <= 3) {
    if (here.River[dir] == kMajorRiver && here.Road[dir] == 0) return 0;
  }
  const Hex to = Neighbour(x, y, dir);
  if (!w.Holds(to.X, to.Y)) return 0;
  const TerrainMap& there = c.Map[to.X][to.Y];
  const Byte sideRiver = dir <= 3 ? here.River[dir] : there.River[dir - 3];
  const Byte sideRoad = dir <= 3 ? here.Road[dir] : there.Road[dir - 3];
  if (!roadOnly && dir > 3 && sideRiver == kMajorRiver && sideRoad == 0) return 0;
  if (there.Road[Opposite(dir)] != 0) return 1;
  return static_cast<Byte>(TerrainCost(there.Terrain) + (sideRiver != 0 ? 100 : 0));
}

void BuildStepTable(Campaign& c, const PlayRect& w) {
  StepTable& steps = c.NodeSteps;
  for (Word x = static_cast<Word>(w.x1); x <= w.x2; ++x) {
    for (Word y = static_cast<Word>(w.y1); y <= w.y2; ++y) {
      const std::size_t i = StepTable::Index(x, y);
      const TerrainMap& cell = c.Map[x][y];
      const RouteBytes bytes = ReadRouteBytes(cell);
      steps.terrain[i] = bytes.terrain;
      steps.roads[i] = bytes.roads;
      steps.passable[i] = PassableBits(cell);
      Byte within = 0;
      for (Word dir = 1; dir <= 6; ++dir) {
        const Hex n = Neighbour(x, y, dir);
        if (w.Holds(n.X, n.Y)) within = static_cast<Byte>(within | 1u << dir);
        steps.open[i][dir] = SearchStep(c, w, false, x, y, dir);
        steps.roadOnly[i][dir] = SearchStep(c, w, true, x, y, dir);
      }
      steps.within[i] = within;
    }
  }
  steps.built = true;
  steps.x1 = w.x1;
  steps.y1 = w.y1;
  steps.x2 = w.x2;
  steps.y2 = w.y2;
}

// The node of (x, y) for the present trace, set up when the trace first looks at it.
// Setting it up compares the hex's bytes with those its step costs were worked out from;
// `changed` stays 0 while they agree.
inline NodeXY& LookAt(Campaign& c, Word x, Word y, std::uint64_t& changed) {
  TraceSetUp& s = c.NodeSetUp;
  NodeXY& node = Node(c, x, y);
  const std::size_t i = StepTable::Index(x, y);
  if (s.stamp[i] == s.generation) return node;
  s.stamp[i] = s.generation;
  const StepTable& steps = c.NodeSteps;
  const TerrainMap& cell = c.Map[x][y];
  const RouteBytes bytes = ReadRouteBytes(cell);
  changed |= (bytes.terrain ^ steps.terrain[i]) | (bytes.roads ^ steps.roads[i]);
  node = NodeXY{};
  node.actv = (steps.passable[i] & s.ground) != 0 && Enterable(s, cell, x, y);
  return node;
}

// Offers the neighbours of (x, y), reached at `cost`, the cost through it, as Expand does,
// and keeps every hex that got a new cost in the set of its level. Writes always go to a
// level above the one being expanded (every step costs at least 1), so a level's set is
// complete before it is taken, and a hex leaves its old level as soon as it gets cheaper.
// Every neighbour in the window is looked at, whether the step is refused or not: a
// refusal may rest on the neighbour's own bytes.
inline void ExpandQueued(Campaign& c, const std::array<Byte, 8>& step, unsigned within,
                         SearchLevels& levels, Word& highest, Word x, Word y, Word cost,
                         std::uint64_t& changed) {
  const auto& offsets = kDirectionOffsets[Tester(x, 0) ? 1 : 0];
  for (Word dir = 1; dir <= 6; ++dir) {
    if ((within >> dir & 1u) == 0) continue;
    const auto tx = static_cast<Word>(x + offsets[dir].dx);
    const auto ty = static_cast<Word>(y + offsets[dir].dy);
    NodeXY& next = LookAt(c, tx, ty, changed);
    if (step[dir] == 0 || !next.actv) continue;
    const auto n = static_cast<Word>(cost + step[dir]);
    if (next.checked && next.movpt <= n) continue;
    const std::uint32_t bit = std::uint32_t{1} << (ty - 1);
    // Only a hex reached within the cap waits in a level; the start, reached by nobody,
    // waits nowhere until a neighbour writes it.
    if (next.checked && next.movpt <= kSearchLevels) levels.hexes[next.movpt][tx] &= ~bit;
    next.movpt = n;
    next.FromDir = dir;
    next.From[1] = x;
    next.From[2] = y;
    next.checked = true;
    if (n <= kSearchLevels) {
      levels.hexes[n][tx] |= bit;
      levels.columns[n] |= std::uint64_t{1} << tx;
      if (n > highest) highest = n;
    }
  }
}

void EmptyLevels(SearchLevels& levels, Word first, Word last) {
  for (Word level = first; level <= last; ++level) {
    std::uint64_t columns = levels.columns[level];
    levels.columns[level] = 0;
    while (columns != 0) {
      levels.hexes[level][std::countr_zero(columns)] = 0;
      columns &= columns - 1;
    }
  }
}

// One queued search on the present step table; false, with nothing settled, when a hex it
// looked at no longer has the bytes the table was worked out from.
bool QueuedSearch(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  const StepTable& table = c.NodeSteps;
  const auto& steps = c.RoadOnly ? table.roadOnly : table.open;
  SearchLevels& levels = c.NodeLevels;
  std::uint64_t changed = 0;
  Word highest = 0;
  const NodeXY& target = LookAt(c, toX, toY, changed);
  NodeXY& start = LookAt(c, fromX, fromY, changed);
  start.movpt = StepCost(c, fromX, fromY, fromX, fromY, 0);
  const std::size_t first = StepTable::Index(fromX, fromY);
  ExpandQueued(c, steps[first], table.within[first], levels, highest, fromX, fromY, start.movpt,
               changed);

  Word level = 1;
  for (; level <= highest && changed == 0; ++level) {
    auto& hexes = levels.hexes[level];
    std::uint64_t columns = levels.columns[level];
    levels.columns[level] = 0;
    while (columns != 0) {
      const auto x = static_cast<Word>(std::countr_zero(columns));
      columns &= columns - 1;
      std::uint32_t rows = hexes[x];
      hexes[x] = 0;
      while (rows != 0) {
        const auto y = static_cast<Word>(std::countr_zero(rows) + 1);
        rows &= rows - 1;
        const std::size_t i = StepTable::Index(x, y);
        ExpandQueued(c, steps[i], table.within[i], levels, highest, x, y, level, changed);
      }
    }
    if (target.checked) break;
  }
  // Leave the levels not taken empty for the next search.
  EmptyLevels(levels, changed == 0 ? static_cast<Word>(level + 1) : Word{1}, highest);
  return changed == 0;
}

}  // namespace

void CompleteSearchGrid(Campaign& c) {
  TraceSetUp& s = c.NodeSetUp;
  if (s.complete) return;
  const PlayRect w = PlayArea(c);
  for (Word x = static_cast<Word>(w.x1); x <= w.x2; ++x) {
    for (Word y = static_cast<Word>(w.y1); y <= w.y2; ++y) {
      if (s.stamp[StepTable::Index(x, y)] == s.generation) continue;
      const TerrainMap& cell = c.Map[x][y];
      NodeXY& node = Node(c, x, y);
      node = NodeXY{};
      node.actv = (PassableBits(cell) & s.ground) != 0 && Enterable(s, cell, x, y);
    }
  }
  s.complete = true;
}

// The level scan's results, reached without its scans: each level's hexes are kept as
// they are reached, in scan order, so every hex is expanded once and in the same order.
// Past the highest level that still holds a hex the scan would find nothing more, so the
// search ends there. The window's hexes are set up as the search first looks at them, so
// a short route never pays for the whole window.
bool SearchRoute(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  const PlayRect w = PlayArea(c);
  if (!w.Holds(fromX, fromY) || !w.Holds(toX, toY)) return false;
  if (!c.NodeSteps.Covers(w)) BuildStepTable(c, w);
  NewGeneration(c.NodeSetUp);
  while (!QueuedSearch(c, fromX, fromY, toX, toY)) {
    // The map is not the one the step costs were worked out for: work them out again and
    // search afresh.
    BuildStepTable(c, w);
    NewGeneration(c.NodeSetUp);
  }
  return Node(c, toX, toY).checked;
}

// The search by cost levels as first written, scanning the whole window for every level.
// Within a level hexes are taken in the window's column order,
// and the search ends after the level in which the target was first reached, not when
// its cost is settled: the route kept is the one that reached it first at that point.
// A hex costing more than 100 is reached but never expanded, so a route may end just
// across an unbridged river but not go on beyond it. The start is expanded without
// being marked reached, so a neighbour may still write its entry.
bool SearchRouteByLevelScan(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  const PlayRect w = PlayArea(c);
  if (!w.Holds(fromX, fromY) || !w.Holds(toX, toY)) return false;

  NodeXY& start = Node(c, fromX, fromY);
  start.movpt = StepCost(c, fromX, fromY, fromX, fromY, 0);
  Expand(c, w, fromX, fromY, start.movpt);

  const NodeXY& target = Node(c, toX, toY);
  for (Word level = 1; level <= 100; ++level) {
    for (Word x = w.x1; x <= w.x2; ++x) {
      for (Word y = w.y1; y <= w.y2; ++y) {
        const NodeXY& n = Node(c, x, y);
        if (n.actv && n.checked && n.movpt == level) Expand(c, w, x, y, level);
      }
    }
    if (target.checked) break;
  }
  return target.checked;
}

Word ExtractRoute(const Campaign& c, Word fromX, Word fromY, Word toX, Word toY,
                  TracedRoute& route) {
  route.StepCount = 1;
  ClearRouteStart(route);
  if (!route.Found) {
    route.StepCount = 0;
    return 0;
  }
  const PlayRect w = PlayArea(c);
  const auto& grid = c.NodeGrid.Node;
  Word x = toX;
  Word y = toY;
  for (;;) {
    const NodeXY& n = grid[x][y];
    route.Steps[route.StepCount] = static_cast<Byte>(n.FromDir);
    ++route.StepCount;
    x = n.From[1];
    y = n.From[2];
    if (x == fromX && y == fromY) break;
    if (!w.Holds(x, y) || route.StepCount > kRouteSteps) {
      route.Found = false;
      route.StepCount = 0;
      return 0;
    }
  }
  --route.StepCount;
  for (Word i = 1, j = route.StepCount; i < j; ++i, --j) std::swap(route.Steps[i], route.Steps[j]);
  return grid[toX][toY].movpt;
}

// ---- the tracers ----------------------------------------------------------------------

TracedRoute TraceWith(Campaign& c, Tracer tracer, Word fromX, Word fromY, Word toX, Word toY,
                      Word side, RouteSearch search) {
  auto run = [&](Ground ground, unsigned exclusions, Word bySide, OnFailure onFailure) {
    return Trace(c, fromX, fromY, toX, toY, ground, exclusions, bySide, onFailure, search);
  };
  switch (tracer) {
    case Tracer::kCheckRoad:
      return run(Ground::kRoads, kNoExclusion, 0, OnFailure::kKeepExtracted);
    case Tracer::kCheckRoadCutOffTarget:
      return run(Ground::kRoads, kBarEnemyGround, side, OnFailure::kNoRoadRoute);
    case Tracer::kManeuverEnemy:
      return run(Ground::kRoads, kBarEnemyOccupied, side, OnFailure::kClear);
    case Tracer::kManeuver:
    case Tracer::kMessenger:
      return run(Ground::kOpen, kNoExclusion, 0, OnFailure::kClear);
    case Tracer::kRoadManeuver:
      return run(Ground::kRoads, kNoExclusion, 0, OnFailure::kClear);
    case Tracer::kRetreatRoad:
    case Tracer::kCorpsLeaderMove:
      return run(Ground::kRoads, kBarEnemyGround, side, OnFailure::kClear);
    case Tracer::kRetreatAcross:
      return run(Ground::kAny, kBarEnemyOccupied | kBarEnemyGround, side, OnFailure::kClear);
  }
  return {};
}

TracedRoute TraceCheckRoad(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kRoads, kNoExclusion, 0,
               OnFailure::kKeepExtracted);
}

TracedRoute TraceCheckRoadCutOffTarget(Campaign& c, Word fromX, Word fromY, Word toX, Word toY,
                                       Word side) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kRoads, kBarEnemyGround, side,
               OnFailure::kNoRoadRoute);
}

TracedRoute TraceManeuverEnemy(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kRoads, kBarEnemyOccupied, side,
               OnFailure::kClear);
}

TracedRoute TraceManeuver(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kOpen, kNoExclusion, 0, OnFailure::kClear);
}

TracedRoute TraceMessenger(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kOpen, kNoExclusion, 0, OnFailure::kClear);
}

TracedRoute TraceRoadManeuver(Campaign& c, Word fromX, Word fromY, Word toX, Word toY) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kRoads, kNoExclusion, 0, OnFailure::kClear);
}

TracedRoute TraceRetreatRoad(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kRoads, kBarEnemyGround, side, OnFailure::kClear);
}

TracedRoute TraceRetreatAcross(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kAny, kBarEnemyOccupied | kBarEnemyGround, side,
               OnFailure::kClear);
}

TracedRoute CorpsLeaderMove(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  return Trace(c, fromX, fromY, toX, toY, Ground::kRoads, kBarEnemyGround, side, OnFailure::kClear);
}

// ---- one step of a mover ------------------------------------------------------------

// How much may stand in a hex of this terrain. Sea and impassable hexes have no limit
// of their own: a division may enter one only while nobody else is there.
Word StackingLimit(Byte terrain) {
  switch (terrain) {
    case kClear:
      return 120;
    case kBroken:
      return 90;
    case kWoods:
      return 72;
    case kMarsh:
      return 72;
    case kRough:
      return 48;
    case kTownTerrain:
      return 180;
    default:
      return 0;
  }
}

namespace {

// What already stands in the hex a division is entering. Friends count by how much they
// are in the way; one enemy makes the hex as good as full unless the mover attacks or
// friends already share it, and friends scanned after the enemy still add to that.
std::uint32_t StackCount(const Campaign& c, Word side, Word unit, bool attack, Hex at,
                         Word& blockingEnemy) {
  const TBrigade& mover = c.Game.Brgd[unit];
  bool friendsThere = false;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (b.Active && b.Side == side && b.LX == at.X && b.LY == at.Y) friendsThere = true;
  }
  std::uint32_t count = 0;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (!b.Active || b.Side == 0 || b.LX != at.X || b.LY != at.Y) continue;
    if (b.Side == side) {
      count += 1;
      if (b.Action[1] == 3) {
        count += 1;
      } else if (attack) {
        count += 1;
      } else if (mover.TrType == kCavalryArm || (mover.Crp != 0 && b.Crp == mover.Crp)) {
        count += b.Strngth / 2;
      } else if (b.Urgency >= mover.Urgency) {
        count += b.Strngth;
      }
    } else {
      blockingEnemy = d;
      count = attack ? 1 : (friendsThere ? 2 : 200);
    }
  }
  return count;
}

// The trail keeps the last ten steps of a division and the hex they start from.
void RecordMarchedStep(TBrigade& b, Word leftX, Word leftY, Word dir) {
  if (b.MarchedX == 0 || b.MarchedY == 0) {
    b.MarchedX = leftX;
    b.MarchedY = leftY;
    for (int i = 1; i <= 10; ++i) b.RouteMarched[i] = 0;
    b.RouteMarched[1] = static_cast<Byte>(dir);
    return;
  }
  for (int i = 1; i <= 10; ++i) {
    if (b.RouteMarched[i] == 0) {
      b.RouteMarched[i] = static_cast<Byte>(dir);
      return;
    }
  }
  const Hex origin = Neighbour(b.MarchedX, b.MarchedY, b.RouteMarched[1]);
  // A trail the division really marched never leaves the map; one that a file made up
  // (its start in a corner, its first step off the edge) would carry its start off the
  // map, into a save no load accepts. Such a trail starts afresh where the division is.
  if (origin.X < 1 || origin.X > kMapColumns || origin.Y < 1 || origin.Y > kMapRows) {
    b.MarchedX = leftX;
    b.MarchedY = leftY;
    for (int i = 1; i <= 10; ++i) b.RouteMarched[i] = 0;
    b.RouteMarched[1] = static_cast<Byte>(dir);
    return;
  }
  b.MarchedX = origin.X;
  b.MarchedY = origin.Y;
  for (int i = 1; i <= 9; ++i) b.RouteMarched[i] = b.RouteMarched[i + 1];
  b.RouteMarched[10] = static_cast<Byte>(dir);
}

}  // namespace

StepResult CarryOutMovement(Campaign& c, Word side, Word unit, Word kind, bool attack, Word dir,
                            Hex from) {
  StepResult step;
  step.At = from;
  const bool division = kind == kMoverDivision;
  // A division step needs its division; 0 or a stray number never indexes the table.
  if (division && (unit < 1 || unit > kDivisions)) return step;
  if (division) {
    const TBrigade& b = c.Game.Brgd[unit];
    if (b.OverallMorale == 0 || b.CurStance == kDvnFallback || b.RetreatU != 0) attack = false;
  }

  if (dir < 1 || dir > 6 || !OnMap(c, from.X, from.Y)) return step;
  const TerrainMap& left = c.Map[from.X][from.Y];
  if (dir <= 3 && left.River[dir] == kMajorRiver && left.Road[dir] == 0) return step;
  const Hex next = Neighbour(from.X, from.Y, dir);
  if (!OnMap(c, next.X, next.Y)) return step;
  step.At = next;
  const TerrainMap& entered = c.Map[next.X][next.Y];
  if (dir >= 4 && entered.River[dir - 3] == kMajorRiver && entered.Road[dir - 3] == 0) return step;

  if (!division) {
    step.Moved = true;
    return step;
  }

  TBrigade& b = c.Game.Brgd[unit];
  if (b.CurStance != kDvnScreen) {
    const std::uint32_t count = StackCount(c, side, unit, attack, next, step.BlockingEnemy);
    if (count != 0 && count > StackingLimit(entered.Terrain)) return step;
  }
  const bool crossedMajor =
      dir <= 3 ? left.River[dir] == kMajorRiver : entered.River[dir - 3] == kMajorRiver;
  b.LX = next.X;
  b.LY = next.Y;
  RecordMarchedStep(b, from.X, from.Y, dir);
  b.CrossRiver = crossedMajor;
  step.Moved = true;
  return step;
}

}  // namespace korvane
