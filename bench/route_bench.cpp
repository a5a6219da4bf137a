// How long a trace takes, with the queued search beside the plain level scan it
// replaced, on short, medium and long routes and on unreachable targets.
//
// Each class is a set of distinct trips (start, target, tracer: all nine tracers take
// turns), so that the timing is not of one trip the branch predictor has learnt. The
// map is generated here: mostly clear ground with woods, broken and rough patches,
// towns joined by roads and a major river bridged only where the roads cross it. The
// campaign map the build compiled (or the file named by KORVANE_BENCH_MAP) is timed too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_data.h"
#include "files/byte_layout.h"
#include "headless_frontend.h"
#include "movement/route.h"
#include "state/campaign.h"
#include "state/geometry.h"

namespace korvane {
namespace {

// The benchmark's own generator: the map must not depend on the game's seed.
struct Lcg {
  std::uint32_t seed;
  int Next(int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  }
};

void SetWholeWindow(Campaign& c) {
  c.Game.StartX = 1;
  c.Game.StartY = 1;
  c.Game.EndX = kMapColumns;
  c.Game.EndY = kMapRows;
}

bool OnMap(Hex h) {
  return h.X >= 1 && h.X <= kMapColumns && h.Y >= 1 && h.Y <= kMapRows;
}

void LayRoad(Campaign& c, Hex from, Hex to) {
  Hex at = from;
  c.Map[at.X][at.Y].Road[0] = 1;
  while (!(at == to)) {
    const Word dir = Direction(at.X, at.Y, to.X, to.Y);
    const Hex next = Neighbour(at.X, at.Y, dir);
    if (!OnMap(next)) return;
    c.Map[at.X][at.Y].Road[dir] = 1;
    c.Map[next.X][next.Y].Road[Opposite(dir)] = 1;
    c.Map[next.X][next.Y].Road[0] = 1;
    at = next;
  }
}

void GenerateMap(Campaign& c) {
  SetWholeWindow(c);
  Lcg rng{1806};
  for (Word x = 1; x <= kMapColumns; ++x)
    for (Word y = 1; y <= kMapRows; ++y) {
      TerrainMap& cell = c.Map[x][y];
      cell = TerrainMap{};
      cell.Active = true;
      cell.Terrain = kClear;
    }
  // Patches of woods, broken and rough ground, and a little marsh.
  const Byte kinds[] = {kWoods, kWoods, kBroken, kBroken, kRough, kMarsh};
  for (int p = 0; p < 40; ++p) {
    const Hex centre{static_cast<Word>(1 + rng.Next(kMapColumns)),
                     static_cast<Word>(1 + rng.Next(kMapRows))};
    const Byte kind = kinds[rng.Next(6)];
    c.Map[centre.X][centre.Y].Terrain = kind;
    for (Word dir = 1; dir <= 6; ++dir) {
      const Hex n = Neighbour(centre.X, centre.Y, dir);
      if (OnMap(n) && rng.Next(3) != 0) c.Map[n.X][n.Y].Terrain = kind;
    }
  }
  // A major river along the eastern sides of column 21, two minor ones further west.
  for (Word y = 1; y <= kMapRows; ++y) {
    c.Map[21][y].River[2] = kMajorRiver;
    c.Map[21][y].River[3] = kMajorRiver;
    c.Map[9][y].River[3] = 1;
    if (y > 10) c.Map[14][y].River[1] = 1;
  }
  // Towns on a loose grid, joined to their neighbours by road.
  std::vector<Hex> towns;
  for (Word gx = 0; gx < 4; ++gx)
    for (Word gy = 0; gy < 3; ++gy) {
      const Hex t{static_cast<Word>(4 + gx * 11 + rng.Next(4)),
                  static_cast<Word>(4 + gy * 10 + rng.Next(4))};
      c.Map[t.X][t.Y].Terrain = kTownTerrain;
      towns.push_back(t);
    }
  for (std::size_t i = 0; i < towns.size(); ++i) {
    if (i % 3 != 2) LayRoad(c, towns[i], towns[i + 1]);
    if (i + 3 < towns.size()) LayRoad(c, towns[i], towns[i + 3]);
  }
}

bool LoadRealMap(Campaign& c) {
  std::filesystem::path path = BenchDataFolder() / "1806.AMX";
  if (const char* named = std::getenv("KORVANE_BENCH_MAP")) path = named;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != kMapBytes) return false;
  ReadStored(ByteView(bytes), 0, c.Map);
  SetWholeWindow(c);
  return true;
}

struct Trip {
  Hex from;
  Hex to;
  Tracer tracer = Tracer::kManeuver;
};

enum TripClass { kShort, kMedium, kLong, kUnreachable, kClasses };
const char* const kClassNames[] = {"short", "medium", "long", "unreachable"};
constexpr std::size_t kTripsPerClass = 128;

// How many hexes the last search reached: an unreachable target only counts as a real
// search when the flood around the start was large.
int Reached(Campaign& c) {
  CompleteSearchGrid(c);
  int n = 0;
  for (Word x = 1; x <= kMapColumns; ++x)
    for (Word y = 1; y <= kMapRows; ++y) n += c.NodeGrid.Node[x][y].checked;
  return n;
}

// Random trips sorted into the classes by the length of their route, until each class is
// full or the tries run out.
std::vector<std::vector<Trip>> CollectTrips(Campaign& c) {
  std::vector<std::vector<Trip>> trips(kClasses);
  Lcg rng{42};
  for (int tries = 0; tries < 400000; ++tries) {
    Trip t;
    t.tracer = static_cast<Tracer>(tries % kTracerCount);
    t.from = {static_cast<Word>(1 + rng.Next(kMapColumns)),
              static_cast<Word>(1 + rng.Next(kMapRows))};
    t.to = {static_cast<Word>(1 + rng.Next(kMapColumns)),
            static_cast<Word>(1 + rng.Next(kMapRows))};
    if (t.from == t.to) continue;
    const TracedRoute route =
        TraceWith(c, t.tracer, t.from.X, t.from.Y, t.to.X, t.to.Y, kFrance, SearchRoute);
    const Word steps = route.StepCount;
    int k = -1;
    if (!route.Found) {
      if (Reached(c) >= 400) k = kUnreachable;
    } else if (steps >= 4 && steps <= 6) {
      k = kShort;
    } else if (steps >= 13 && steps <= 17) {
      k = kMedium;
    } else if (steps >= 35 && steps <= 45) {
      k = kLong;
    }
    if (k >= 0 && trips[static_cast<std::size_t>(k)].size() < kTripsPerClass)
      trips[static_cast<std::size_t>(k)].push_back(t);
    bool full = true;
    for (const auto& list : trips) full = full && list.size() == kTripsPerClass;
    if (full) break;
  }
  return trips;
}

struct Fixture {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  std::vector<std::vector<Trip>> trips;
};

void TimeTrips(benchmark::State& state, Fixture& f, const std::vector<Trip>& trips,
               RouteSearch search) {
  if (trips.empty()) {
    state.SkipWithError("no trips of this class on the map");
    return;
  }
  for (auto _ : state) {
    for (const Trip& t : trips) {
      const TracedRoute route =
          TraceWith(*f.c, t.tracer, t.from.X, t.from.Y, t.to.X, t.to.Y, kFrance, search);
      benchmark::DoNotOptimize(route);
    }
  }
  // Time per trace, whatever the number of trips.
  state.counters["per_trace"] = benchmark::Counter(
      static_cast<double>(trips.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["trips"] = static_cast<double>(trips.size());
}

void RegisterAll(const std::string& map, std::shared_ptr<Fixture> f) {
  for (int k = 0; k < kClasses; ++k) {
    const std::vector<Trip>& trips = f->trips[static_cast<std::size_t>(k)];
    const std::string base = "BM_Route/" + map + "/" + kClassNames[k];
    benchmark::RegisterBenchmark((base + "/reference").c_str(), [f, &trips](benchmark::State& s) {
      TimeTrips(s, *f, trips, SearchRouteByLevelScan);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "/queued").c_str(), [f, &trips](benchmark::State& s) {
      TimeTrips(s, *f, trips, SearchRoute);
    })->Unit(benchmark::kMicrosecond);
  }
}

const bool kRegistered = [] {
  auto generated = std::make_shared<Fixture>();
  GenerateMap(*generated->c);
  generated->trips = CollectTrips(*generated->c);
  RegisterAll("generated", generated);

  auto real = std::make_shared<Fixture>();
  if (LoadRealMap(*real->c)) {
    real->trips = CollectTrips(*real->c);
    RegisterAll("1806", real);
  }
  return true;
}();

}  // namespace
}  // namespace korvane
