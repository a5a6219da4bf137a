// The queued search against the plain level scan, on many random trips: every tracer,
// the campaign map and generated maps of several characters (tie-heavy open ground,
// road nets with one-way exits, many rivers, bridges), random holders and divisions,
// windows smaller than the map, ends outside the window and unreachable targets. Both
// contexts start equal; after each trace their whole grids, routes and results must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "files/byte_layout.h"
#include "headless_frontend.h"
#include "movement/route.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"

namespace korvane {
namespace {

// The test's own generator, so that the trips do not depend on the game's seed.
struct Lcg {
  std::uint32_t seed;
  int Next(int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  }
  bool Chance(int percent) { return Next(100) < percent; }
};

enum class MapKind { kCountry, kOpenPlain, kRoadNet, kRivers, kCount };

void LayTwoWayRoad(TMap& map, Hex from, Hex to) {
  Hex at = from;
  map[at.X][at.Y].Road[0] = 1;
  while (!(at == to)) {
    const Word dir = Direction(at.X, at.Y, to.X, to.Y);
    const Hex next = Neighbour(at.X, at.Y, dir);
    if (next.X < 1 || next.X > kMapColumns || next.Y < 1 || next.Y > kMapRows) return;
    map[at.X][at.Y].Road[dir] = 1;
    map[next.X][next.Y].Road[Opposite(dir)] = 1;
    map[next.X][next.Y].Road[0] = 1;
    at = next;
  }
}

void GenerateMap(TMap& map, MapKind kind, Lcg& rng) {
  for (Word x = 1; x <= kMapColumns; ++x) {
    for (Word y = 1; y <= kMapRows; ++y) {
      TerrainMap& cell = map[x][y];
      cell = TerrainMap{};
      cell.Active = true;
      cell.Terrain = kClear;
      if (kind == MapKind::kRivers || kind == MapKind::kCountry) {
        // Any terrain code, sea and impassable included, in scattered hexes.
        if (rng.Chance(kind == MapKind::kRivers ? 40 : 15))
          cell.Terrain = static_cast<Byte>(rng.Next(8));
      }
      if (kind == MapKind::kRivers) {
        for (int side = 1; side <= 3; ++side)
          if (rng.Chance(20)) cell.River[side] = static_cast<Byte>(1 + rng.Next(3));
      }
      if (kind == MapKind::kRoadNet) {
        cell.Terrain = static_cast<Byte>(1 + rng.Next(6));
        // Exits laid one way only, so the cost of a step and of the step back differ.
        for (int dir = 1; dir <= 6; ++dir)
          if (rng.Chance(35)) cell.Road[dir] = 1;
        cell.Road[0] = static_cast<Byte>(rng.Next(3));
        if (rng.Chance(10)) cell.River[1 + rng.Next(3)] = kMajorRiver;
      }
    }
  }
  if (kind == MapKind::kCountry) {
    for (int p = 0; p < 30; ++p) {
      const Hex centre{static_cast<Word>(1 + rng.Next(kMapColumns)),
                       static_cast<Word>(1 + rng.Next(kMapRows))};
      const Byte terrain = static_cast<Byte>(2 + rng.Next(4));
      map[centre.X][centre.Y].Terrain = terrain;
      for (Word dir = 1; dir <= 6; ++dir) {
        const Hex n = Neighbour(centre.X, centre.Y, dir);
        if (n.X >= 1 && n.X <= kMapColumns && n.Y >= 1 && n.Y <= kMapRows && rng.Chance(60))
          map[n.X][n.Y].Terrain = terrain;
      }
    }
    // A major river down one column, minor ones elsewhere; the roads laid afterwards
    // bridge them where they cross.
    const Word major = static_cast<Word>(8 + rng.Next(28));
    for (Word y = 1; y <= kMapRows; ++y) {
      map[major][y].River[2] = kMajorRiver;
      map[major][y].River[3] = kMajorRiver;
      map[static_cast<Word>(2 + rng.Next(40))][y].River[1 + rng.Next(3)] = 1;
    }
    for (int r = 0; r < 10; ++r) {
      const Hex a{static_cast<Word>(1 + rng.Next(kMapColumns)),
                  static_cast<Word>(1 + rng.Next(kMapRows))};
      const Hex b{static_cast<Word>(1 + rng.Next(kMapColumns)),
                  static_cast<Word>(1 + rng.Next(kMapRows))};
      map[a.X][a.Y].Terrain = kTownTerrain;
      LayTwoWayRoad(map, a, b);
    }
  }
}

bool LoadCampaignMap(TMap& map) {
  std::ifstream in(std::filesystem::path(KORVANE_BUILD_DATA_DIR) / "1806.AMX", std::ios::binary);
  if (!in) return false;
  const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != kMapBytes) return false;
  ReadStored(ByteView(bytes), 0, map);
  return true;
}

// Who holds the ground and where divisions stand, for the tracers that avoid the enemy.
void ScatterHoldersAndDivisions(TMap& map, TGame& game, Lcg& rng) {
  for (Word x = 1; x <= kMapColumns; ++x)
    for (Word y = 1; y <= kMapRows; ++y) map[x][y].Side = 0;
  const int patches = rng.Next(12);
  for (int p = 0; p < patches; ++p) {
    const int cx = 1 + rng.Next(kMapColumns);
    const int cy = 1 + rng.Next(kMapRows);
    const int r = 1 + rng.Next(5);
    const Byte side = static_cast<Byte>(1 + rng.Next(2));
    for (int x = cx - r; x <= cx + r; ++x)
      for (int y = cy - r; y <= cy + r; ++y)
        if (x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows) map[x][y].Side = side;
  }
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& b = game.Brgd[d];
    b = TBrigade{};
    if (!rng.Chance(40)) continue;
    b.Active = !rng.Chance(10);
    b.Side = static_cast<Byte>(rng.Next(3));
    b.LX = static_cast<Word>(1 + rng.Next(kMapColumns));
    b.LY = static_cast<Word>(1 + rng.Next(kMapRows));
  }
}

void SetWindow(TGame& game, Lcg& rng, bool whole) {
  game.StartX = 1;
  game.StartY = 1;
  game.EndX = kMapColumns;
  game.EndY = kMapRows;
  if (whole) return;
  game.StartX = static_cast<Word>(1 + rng.Next(8));
  game.StartY = static_cast<Word>(1 + rng.Next(8));
  game.EndX = static_cast<Word>(kMapColumns - rng.Next(8));
  game.EndY = static_cast<Word>(kMapRows - rng.Next(8));
}

// A hex mostly inside the window, sometimes just outside it.
Hex RandomEnd(const TGame& game, Lcg& rng) {
  if (rng.Chance(3)) return {static_cast<Word>(rng.Next(kMapColumns + 1)), 0};
  const int x0 = game.StartX > 1 && rng.Chance(5) ? game.StartX - 1 : game.StartX;
  return {static_cast<Word>(x0 + rng.Next(game.EndX - x0 + 1)),
          static_cast<Word>(game.StartY + rng.Next(game.EndY - game.StartY + 1))};
}

std::string Describe(Tracer tracer, Hex from, Hex to, Word side) {
  std::ostringstream out;
  out << "tracer " << static_cast<int>(tracer) << " (" << from.X << "," << from.Y << ") to ("
      << to.X << "," << to.Y << ") side " << side;
  return out.str();
}

// The first difference between the two contexts after a trace, empty when none.
std::string FirstDifference(const Campaign& a, const Campaign& b, const TracedRoute& resultA,
                            const TracedRoute& resultB) {
  std::ostringstream out;
  if (resultA.StepCount != resultB.StepCount)
    out << "StepCount " << resultA.StepCount << " vs " << resultB.StepCount;
  if (resultA.Found != resultB.Found) out << " Found differs";
  if (!(resultA.Steps == resultB.Steps)) out << " Steps differ";
  if (a.RoadOnly != b.RoadOnly) out << " RoadOnly differs";
  if (a.GridDepth != b.GridDepth) out << " GridDepth differs";
  for (int x = 0; x <= kMapColumns && out.tellp() == 0; ++x) {
    for (int y = 0; y <= kMapRows; ++y) {
      const NodeXY& p = a.NodeGrid.Node[x][y];
      const NodeXY& q = b.NodeGrid.Node[x][y];
      if (p.actv != q.actv || p.checked != q.checked || p.movpt != q.movpt ||
          p.FromDir != q.FromDir || p.From[1] != q.From[1] || p.From[2] != q.From[2]) {
        out << " node (" << x << "," << y << "): movpt " << p.movpt << " vs " << q.movpt
            << ", from dir " << p.FromDir << " vs " << q.FromDir << ", checked " << p.checked
            << " vs " << q.checked;
        break;
      }
    }
  }
  for (int level = 0; level <= kSearchLevels && out.tellp() == 0; ++level) {
    for (int x = 0; x <= kMapColumns; ++x) {
      if (b.NodeLevels.hexes[level][x] != 0) {
        out << " level " << level << " left non-empty";
        break;
      }
    }
  }
  return out.str();
}

struct Pair {
  HeadlessFrontend uiA;
  HeadlessFrontend uiB;
  std::unique_ptr<Campaign> reference = std::make_unique<Campaign>(uiA);
  std::unique_ptr<Campaign> queued = std::make_unique<Campaign>(uiB);
  void Sync() {
    queued->Game = reference->Game;
    queued->Map = reference->Map;
  }
};

struct Tally {
  int traces = 0;
  int found = 0;
  int beyondCap = 0;  // reached, at a cost past the last level expanded
  int mismatches = 0;
  std::string first;
};

void RunTrips(Pair& p, Lcg& rng, int trips, Tally& tally) {
  for (int t = 0; t < trips; ++t) {
    const auto tracer = static_cast<Tracer>(rng.Next(kTracerCount));
    const Hex from = RandomEnd(p.reference->Game, rng);
    // Many trips stay within a few hexes, where most routes are found; now and then the
    // trip goes nowhere, or next door.
    Hex to = RandomEnd(p.reference->Game, rng);
    if (rng.Chance(40)) {
      const Word x = static_cast<Word>(std::clamp(from.X - 6 + rng.Next(13), 1, kMapColumns));
      const Word y = static_cast<Word>(std::clamp(from.Y - 6 + rng.Next(13), 1, kMapRows));
      to = {x, y};
    }
    if (rng.Chance(3)) to = from;
    if (rng.Chance(5)) to = Neighbour(from.X, from.Y, static_cast<Word>(1 + rng.Next(6)));
    const Word side = static_cast<Word>(1 + rng.Next(2));
    const TracedRoute a =
        TraceWith(*p.reference, tracer, from.X, from.Y, to.X, to.Y, side, SearchRouteByLevelScan);
    const TracedRoute b =
        TraceWith(*p.queued, tracer, from.X, from.Y, to.X, to.Y, side, SearchRoute);
    CompleteSearchGrid(*p.queued);
    ++tally.traces;
    if (a.Found) {
      ++tally.found;
      if (to.X >= 1 && to.Y >= 1 && p.reference->NodeGrid.Node[to.X][to.Y].movpt > kSearchLevels)
        ++tally.beyondCap;
    }
    const std::string diff = FirstDifference(*p.reference, *p.queued, a, b);
    if (diff.empty()) continue;
    if (++tally.mismatches == 1) tally.first = Describe(tracer, from, to, side) + ": " + diff;
    // Carry on from equal contexts.
    p.queued->NodeGrid = p.reference->NodeGrid;
    p.queued->NodeLevels = SearchLevels{};
  }
}

TEST(RouteSearchEquivalence, QueuedSearchMatchesTheLevelScanOnGeneratedMaps) {
  Pair p;
  Lcg rng{20240917};
  Tally tally;
  constexpr int kMaps = 120;
  for (int m = 0; m < kMaps; ++m) {
    const auto kind = static_cast<MapKind>(m % static_cast<int>(MapKind::kCount));
    GenerateMap(p.reference->Map, kind, rng);
    SetWindow(p.reference->Game, rng, m % 5 != 0);
    // Several sets of holders and divisions on each map.
    for (int round = 0; round < 4; ++round) {
      ScatterHoldersAndDivisions(p.reference->Map, p.reference->Game, rng);
      p.Sync();
      RunTrips(p, rng, 18, tally);
    }
  }
  std::printf("%d traces: %d found, %d of them past the cost cap\n", tally.traces, tally.found,
              tally.beyondCap);
  EXPECT_EQ(tally.mismatches, 0) << tally.mismatches << " of " << tally.traces
                                 << " traces differ; first: " << tally.first;
  // The trips must include found routes, unreachable targets and targets past the cap.
  EXPECT_GE(tally.traces, 8000);
  EXPECT_GT(tally.found, tally.traces / 6);
  EXPECT_LT(tally.found, tally.traces * 9 / 10);
  EXPECT_GT(tally.beyondCap, 20);
}

TEST(RouteSearchEquivalence, QueuedSearchMatchesTheLevelScanOnTheCampaignMap) {
  Pair p;
  ASSERT_TRUE(LoadCampaignMap(p.reference->Map)) << "build the campaign data first";
  Lcg rng{1806};
  Tally tally;
  for (int round = 0; round < 40; ++round) {
    SetWindow(p.reference->Game, rng, round % 4 != 3);
    ScatterHoldersAndDivisions(p.reference->Map, p.reference->Game, rng);
    p.Sync();
    RunTrips(p, rng, 60, tally);
  }
  std::printf("%d traces: %d found, %d of them past the cost cap\n", tally.traces, tally.found,
              tally.beyondCap);
  EXPECT_EQ(tally.mismatches, 0) << tally.mismatches << " of " << tally.traces
                                 << " traces differ; first: " << tally.first;
  EXPECT_GE(tally.traces, 2400);
  EXPECT_GT(tally.found, tally.traces / 5);
}

// The queued search keeps step costs from trace to trace; a hex whose terrain, river or
// road changes in between must be costed afresh, wherever it lies.
TEST(RouteSearchEquivalence, QueuedSearchFollowsChangesToTheMapBetweenTraces) {
  Pair p;
  Lcg rng{1014};
  Tally tally;
  for (int m = 0; m < 8; ++m) {
    GenerateMap(p.reference->Map, static_cast<MapKind>(m % static_cast<int>(MapKind::kCount)), rng);
    SetWindow(p.reference->Game, rng, m % 2 == 0);
    ScatterHoldersAndDivisions(p.reference->Map, p.reference->Game, rng);
    p.Sync();
    for (int round = 0; round < 60; ++round) {
      TerrainMap& cell = p.reference->Map[1 + rng.Next(kMapColumns)][1 + rng.Next(kMapRows)];
      switch (rng.Next(3)) {
        case 0:
          cell.Terrain = static_cast<Byte>(rng.Next(8));
          break;
        case 1:
          cell.River[1 + rng.Next(3)] = static_cast<Byte>(rng.Next(4));
          break;
        default:
          cell.Road[rng.Next(7)] = static_cast<Byte>(rng.Next(3));
          break;
      }
      p.queued->Map = p.reference->Map;
      RunTrips(p, rng, 6, tally);
    }
  }
  EXPECT_EQ(tally.mismatches, 0) << tally.mismatches << " of " << tally.traces
                                 << " traces differ; first: " << tally.first;
  EXPECT_GE(tally.traces, 2400);
  EXPECT_GT(tally.found, tally.traces / 6);
}

}  // namespace
}  // namespace korvane
