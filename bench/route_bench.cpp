// How long one trace takes with each tracer, for short, medium and long routes. Every
// active messenger re-traces each pulse, so this is paid many times per movement tick.
//
// The map is generated here: mostly clear ground with woods, broken and rough patches,
// towns joined by roads and a major river bridged only where the roads cross it. When
// the real campaign map has been built (build/data/1806.AMX from the source folder, or
// the file named by KORVANE_BENCH_MAP), the same traces also run on it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
  std::filesystem::path path = "build/data/1806.AMX";
  if (const char* named = std::getenv("KORVANE_BENCH_MAP")) path = named;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != kMapBytes) return false;
  ReadStored(ByteView(bytes), 0, c.Map);
  SetWholeWindow(c);
  return true;
}

struct Pair {
  Hex from;
  Hex to;
};

// The first road-to-road pair (in a fixed scan) whose road route has between lo and hi
// steps, so that every tracer is timed on the same, comparable trips.
Pair PickPair(Campaign& c, Word lo, Word hi) {
  std::vector<Hex> roads;
  for (Word x = 1; x <= kMapColumns; ++x)
    for (Word y = 1; y <= kMapRows; ++y)
      if (c.Map[x][y].Road[0] != 0) roads.push_back({x, y});
  for (std::size_t i = 0; i < roads.size(); i += 7)
    for (std::size_t j = roads.size(); j-- > 0;) {
      const Word n = TraceCheckRoad(c, roads[i].X, roads[i].Y, roads[j].X, roads[j].Y);
      if (c.PathFound && n >= lo && n <= hi) return {roads[i], roads[j]};
    }
  return {};
}

enum Tracer {
  kCheckRoad,
  kCutOff,
  kManeuverEnemy,
  kManeuver,
  kMessenger,
  kRoadManeuver,
  kRetreatRoad,
  kRetreatAcross,
  kCorpsLeader,
};

const char* const kTracerNames[] = {
    "TraceCheckRoad",  "TraceCheckRoadCutOffTarget", "TraceManeuverEnemy", "TraceManeuver",
    "TraceMessenger",  "TraceRoadManeuver",          "TraceRetreatRoad",   "TraceRetreatAcross",
    "CorpsLeaderMove",
};

Word RunTracer(Campaign& c, int tracer, const Pair& p) {
  const Word a = p.from.X, b = p.from.Y, x = p.to.X, y = p.to.Y;
  switch (tracer) {
    case kCheckRoad:
      return TraceCheckRoad(c, a, b, x, y);
    case kCutOff:
      return TraceCheckRoadCutOffTarget(c, a, b, x, y, kFrance);
    case kManeuverEnemy:
      return TraceManeuverEnemy(c, a, b, x, y, kFrance);
    case kManeuver:
      return TraceManeuver(c, a, b, x, y);
    case kMessenger:
      return TraceMessenger(c, a, b, x, y);
    case kRoadManeuver:
      return TraceRoadManeuver(c, a, b, x, y);
    case kRetreatRoad:
      return TraceRetreatRoad(c, a, b, x, y, kFrance);
    case kRetreatAcross:
      return TraceRetreatAcross(c, a, b, x, y, kFrance);
    default:
      return CorpsLeaderMove(c, a, b, x, y, kFrance);
  }
}

struct Fixture {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  Pair pairs[3];
};

void TimeTrace(benchmark::State& state, Fixture& f, int tracer, int length) {
  const Pair& p = f.pairs[length];
  if (p.from == Hex{}) {
    state.SkipWithError("no pair of this length on the map");
    return;
  }
  Word steps = 0;
  for (auto _ : state) {
    steps = RunTracer(*f.c, tracer, p);
    benchmark::DoNotOptimize(steps);
  }
  state.counters["steps"] = steps;
  state.counters["found"] = f.c->PathFound ? 1 : 0;
}

void PreparePairs(Fixture& f) {
  f.pairs[0] = PickPair(*f.c, 4, 6);
  f.pairs[1] = PickPair(*f.c, 13, 17);
  f.pairs[2] = PickPair(*f.c, 35, 45);
}

const char* const kLengths[] = {"short", "medium", "long"};

void RegisterAll(const std::string& map, std::shared_ptr<Fixture> f) {
  for (int tracer = 0; tracer < 9; ++tracer)
    for (int length = 0; length < 3; ++length) {
      const std::string name =
          std::string("BM_Trace/") + map + "/" + kTracerNames[tracer] + "/" + kLengths[length];
      benchmark::RegisterBenchmark(name.c_str(), [f, tracer, length](benchmark::State& s) {
        TimeTrace(s, *f, tracer, length);
      });
    }
}

const bool kRegistered = [] {
  auto generated = std::make_shared<Fixture>();
  GenerateMap(*generated->c);
  PreparePairs(*generated);
  RegisterAll("generated", generated);

  auto real = std::make_shared<Fixture>();
  if (LoadRealMap(*real->c)) {
    PreparePairs(*real);
    RegisterAll("1806", real);
  }
  return true;
}();

}  // namespace
}  // namespace korvane
