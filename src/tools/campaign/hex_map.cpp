/*
 * Builds the hex map of a campaign from its geography: terrain, river sides, roads, and the table
 * of connections between towns. The stages of BuildHexMap depend on their order. Areas come first,
 * then towns and crossings on top of them, then rivers, and roads last, since the road search
 * reads terrain, river sides and crossing hexes. Rivers and roads are stored per hex side, and the
 * helpers agree on which of the two neighbouring hexes holds a river side. Input that cannot make
 * a playable map goes to Refuse with the source place to blame. SetControl is a separate pass that
 * needs the finished terrain.
 */
#include "campaign/hex_map.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>

namespace korvane::campaign {

namespace {

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

std::string HexText(int X, int Y) {
  return std::to_string(X) + "," + std::to_string(Y);
}

// No bounds check here: callers either loop over X 1..43 and Y 1..32 or test OnMap before they
// index a neighbour.
TerrainMap& Cell(TMap& map, int X, int Y) {
  return map[X][Y];
}
const TerrainMap& Cell(const TMap& map, int X, int Y) {
  return map[X][Y];
}

// Even-odd rule: a ray from p towards larger x flips the flag at each edge it meets. Starting j at
// the last point closes the outline, so the first point need not be repeated. Comparing both ends
// with the same strict test skips level edges, which also keeps the division by b.y - a.y away
// from zero.
bool InsidePolygon(const std::vector<PixelPoint>& poly, PixelPoint p) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const PixelPoint& a = poly[i];
    const PixelPoint& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The sign tells on which side of the line o-a the point b lies; 0 means it lies on that line.
double Cross(PixelPoint o, PixelPoint a, PixelPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether segment p-q (a line between two hex centres) crosses segment a-b of a river.
// The river segment counts from a inclusive to b exclusive, so a line through a corner
// of the river is counted once.
bool Crosses(PixelPoint p, PixelPoint q, PixelPoint a, PixelPoint b) {
  double d1 = Cross(p, q, a);
  double d2 = Cross(p, q, b);
  if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0) || (d1 == 0 && d2 == 0)) return false;
  if (d2 == 0) return false;  // b belongs to the next segment
  // The ends p and q must lie strictly on opposite sides of the river segment's line. A hex centre
  // exactly on that line counts as no crossing.
  double d3 = Cross(a, b, p);
  double d4 = Cross(a, b, q);
  return (d3 > 0) != (d4 > 0) && d3 != 0 && d4 != 0;
}

// The normalised side: a hex side is stored on the hex for which it is side 1..3.
struct Side {
  int X, Y, dir;
  friend bool operator<(const Side& a, const Side& b) {
    // std::set needs a strict order over all three fields; leaving one out would merge different
    // sides into one.
    return std::tie(a.X, a.Y, a.dir) < std::tie(b.X, b.Y, b.dir);
  }
};

// Opposite sides are three numbers apart, so side 5 of a hex is side 2 of the neighbour in
// direction 5. For directions 4 to 6 at the map's edge the returned hex can lie off the map, so
// check it before using it as an index.
Side Normalise(int X, int Y, int dir) {
  if (dir <= 3) return {X, Y, dir};
  auto n = NeighbourOf(X, Y, dir);
  return {n[0], n[1], dir - 3};
}

// Where the river line passes a town: at the town's hex, pushed across the side of the
// hex that faces the other bank, so the river runs along that side and the town stays on
// its own bank.
std::vector<PixelPoint> RiverLine(const Geography& g, const River& river) {
  std::vector<PixelPoint> raw;
  for (const RiverPoint& p : river.points) {
    if (p.town != 0) {
      const Town& t = g.towns.at(p.town);
      raw.push_back(HexCentre(t.hex.X, t.hex.Y));
    } else {
      raw.push_back(g.Pixels(p.at));
    }
  }
  // Pushed points go into a copy. Directions are taken from raw, so a push at one town does not
  // turn the river's direction at the next one.
  std::vector<PixelPoint> line = raw;
  for (std::size_t i = 0; i < river.points.size(); ++i) {
    const RiverPoint& p = river.points[i];
    if (p.bank == Bank::kNone) continue;
    // At the first or last point the town itself stands in for the missing neighbour, so the
    // direction comes from the one segment there is. A river of a single point has no direction
    // and is refused below.
    PixelPoint from = raw[i > 0 ? i - 1 : i];
    PixelPoint to = raw[i + 1 < raw.size() ? i + 1 : i];
    double fx = to.x - from.x, fy = to.y - from.y;
    double len = std::hypot(fx, fy);
    if (len == 0) Refuse(p.place, "the river does not move on around this town");
    // Looking downstream on the picture (y grows downwards), the right-hand side lies
    // at (-fy, fx). A town on the left bank has the river on its right.
    double rx = -fy / len, ry = fx / len;
    // For a river flowing to the right on the picture, fx > 0 and fy = 0, so (rx, ry) is (0, 1),
    // which points down. A left-bank town then has the line pushed down, below it; a right-bank
    // town has it pushed up.
    double sign = p.bank == Bank::kLeft ? 1.0 : -1.0;
    constexpr double kPush = 0.62 * kHexPixH;
    line[i] = {raw[i].x + sign * rx * kPush, raw[i].y + sign * ry * kPush};
  }
  return line;
}

// Trying only directions 1 to 3 visits each shared side once and already in normalised form. Sides
// on the map's edge have no second hex and get no river.
std::set<Side> RiverSides(const std::vector<PixelPoint>& line) {
  std::set<Side> sides;
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y)
      for (int dir = 1; dir <= 3; ++dir) {
        auto n = NeighbourOf(X, Y, dir);
        if (!OnMap(n[0], n[1])) continue;
        PixelPoint p = HexCentre(X, Y), q = HexCentre(n[0], n[1]);
        int count = 0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
          if (Crosses(p, q, line[i], line[i + 1])) ++count;
        // An even count means the river came back, so both centres are on the same bank. A loop
        // that cuts the line twice leaves no river on the side, while three cuts leave one.
        if (count % 2 == 1) sides.insert({X, Y, dir});
      }
  return sides;
}

// Normalising may name a hex off the map, but that is only looked up in the set, which holds no
// such side.
bool HasSide(const std::set<Side>& sides, int X, int Y) {
  for (int dir = 1; dir <= 6; ++dir)
    if (sides.count(Normalise(X, Y, dir))) return true;
  return false;
}

// Flood fill with the Elbe as the only barrier: other rivers and impassable ground do not stop it.
// A gap in the Elbe's line therefore joins both banks under one label. One bank may fall into
// several labels; only a label shared by an east and a west town is refused.
void CheckElbe(const Geography& g, const std::set<Side>& elbe) {
  // Hexes that reach one another without crossing the Elbe share a label.
  std::map<std::pair<int, int>, int> label;
  int next = 0;
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      if (label.count({X, Y})) continue;
      std::vector<std::pair<int, int>> todo{{X, Y}};
      label[{X, Y}] = ++next;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dir = 1; dir <= 6; ++dir) {
          auto n = NeighbourOf(x, y, dir);
          if (!OnMap(n[0], n[1]) || label.count({n[0], n[1]})) continue;
          if (elbe.count(Normalise(x, y, dir))) continue;
          label[{n[0], n[1]}] = next;
          todo.push_back({n[0], n[1]});
        }
      }
    }
  // emplace keeps the first entry, so the message names the lowest-numbered west town of that
  // region.
  std::map<int, const Town*> westOf;
  for (const auto& [number, t] : g.towns)
    if (!t.east) westOf.emplace(label[{t.hex.X, t.hex.Y}], &t);
  for (const auto& [number, t] : g.towns) {
    if (!t.east) continue;
    auto it = westOf.find(label[{t.hex.X, t.hex.Y}]);
    if (it != westOf.end())
      Refuse(t.place, Quote(t.name) + " is marked east of the " + g.elbe + ", but the " + g.elbe +
                          " does not part it from " + Quote(it->second->name) +
                          ", which is marked west of it");
  }
}

// The cost of entering a hex. The town test comes first because town hexes carry their own terrain
// value. Passing through another town costs as much as six clear hexes, which makes a way round
// attractive without forbidding the town; the target costs 1.
double RouteStepCost(Byte terrain, bool isTarget, bool isTown) {
  if (isTown) return isTarget ? 1.0 : 6.0;
  switch (terrain) {
    case kBroken:
      return 1.4;
    case kWoods:
      return 1.3;
    case kMarsh:
      return 2.2;
    case kRough:
      return 1.8;
    default:
      return 1.0;
  }
}

double DistanceToSegment(PixelPoint p, PixelPoint a, PixelPoint b) {
  double vx = b.x - a.x, vy = b.y - a.y;
  double len2 = vx * vx + vy * vy;
  // t is the position of the nearest point along a-b, held within 0..1 so that points beyond an
  // end measure to that end. When a and b coincide, t is 0 and the result is the distance to a.
  double t = len2 == 0 ? 0 : ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// The hexes of a road from one town to the next, both ends included. Rivers are crossed
// only at a side of a crossing hex; other towns are avoided where a way round exists.
std::vector<std::pair<int, int>> RouteRoad(const HexMap& m, const Town& from, const Town& to,
                                           const std::set<std::pair<int, int>>& townHexes,
                                           const SourcePlace& place) {
  const TMap& map = *m.map;
  using Node = std::pair<int, int>;
  // Dijkstra's search: cost holds the cheapest known way to a hex, back the hex it was reached
  // from. std::greater turns the queue round so that the cheapest entry comes out first.
  std::map<Node, double> cost;
  std::map<Node, Node> back;
  using Entry = std::pair<double, Node>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  Node start{from.hex.X, from.hex.Y}, goal{to.hex.X, to.hex.Y};
  PixelPoint a = HexCentre(start.first, start.second), b = HexCentre(goal.first, goal.second);
  cost[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [c, h] = open.top();
    open.pop();
    // A hex is queued again whenever a cheaper way to it turns up, and the dearer entry stays in
    // the queue; it is dropped here.
    if (c > cost[h]) continue;
    // Step costs are positive, so once the goal leaves the queue no cheaper way to it remains.
    if (h == goal) break;
    for (int dir = 1; dir <= 6; ++dir) {
      auto n = NeighbourOf(h.first, h.second, dir);
      if (!OnMap(n[0], n[1])) continue;
      Node nn{n[0], n[1]};
      const TerrainMap& cell = Cell(map, n[0], n[1]);
      if (cell.Terrain == kImpassable || cell.Terrain == kSea) continue;
      Side s = Normalise(h.first, h.second, dir);
      if (Cell(map, s.X, s.Y).River[s.dir] != 0 && !m.crossingHexes.count(h) &&
          !m.crossingHexes.count(nn))
        continue;
      double step = RouteStepCost(cell.Terrain, nn == goal, townHexes.count(nn) != 0);
      // Following a road already built costs less, so roads share their way and meet
      // at junctions instead of running side by side.
      if (Cell(map, h.first, h.second).Road[dir] != 0) step *= 0.7;
      // Straying from the straight line between the towns costs a quarter per kHexPixH of
      // distance, added after the road discount. A woods hex along an existing road, two such
      // heights off the line, costs 1.3 * 0.7 + 0.25 * 2 = 1.41.
      step += 0.25 * DistanceToSegment(HexCentre(n[0], n[1]), a, b) / kHexPixH;
      double nc = c + step;
      auto it = cost.find(nn);
      if (it == cost.end() || nc < it->second) {
        cost[nn] = nc;
        back[nn] = h;
        open.push({nc, nn});
      }
    }
  }
  if (!cost.count(goal))
    Refuse(place, "no road can run from " + Quote(from.name) + " to " + Quote(to.name) +
                      ": every way crosses a river away from a bridge town or crossing, or "
                      "over impassable ground");
  std::vector<Node> path{goal};
  while (path.back() != start) path.push_back(back[path.back()]);
  std::reverse(path.begin(), path.end());
  int direct = Distance(from.hex.X, from.hex.Y, to.hex.X, to.hex.Y);
  int steps = static_cast<int>(path.size()) - 1;
  // For towns 3 hexes apart a road of 10 steps is still accepted and one of 11 is refused. The
  // constant 4 leaves room for a detour between close towns.
  if (steps > 2 * direct + 4)
    Refuse(place, "the road from " + Quote(from.name) + " to " + Quote(to.name) + " would wander " +
                      std::to_string(steps) + " hexes for a distance of " + std::to_string(direct) +
                      ": a river lies between them with no bridge town or crossing on the way");
  return path;
}

void LayRoad(TMap& map, const std::vector<std::pair<int, int>>& path, Byte roadClass) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    TerrainMap& cell = Cell(map, path[i].first, path[i].second);
    // Road[0] is the hex's road class, 0 for none. The lower number wins, so a main road (1) stays
    // one when a lesser road (2) is laid over it later.
    if (cell.Road[0] == 0 || roadClass < cell.Road[0]) cell.Road[0] = roadClass;
    if (i + 1 == path.size()) break;
    for (int dir = 1; dir <= 6; ++dir) {
      auto n = NeighbourOf(path[i].first, path[i].second, dir);
      if (n[0] == path[i + 1].first && n[1] == path[i + 1].second) {
        // The exit is marked on both hexes, because the later walks follow Road[dir] outwards from
        // whichever hex they stand on. Exits hold only 1, whatever the road's class.
        cell.Road[dir] = 1;
        Cell(map, n[0], n[1]).Road[Opposite(static_cast<Word>(dir))] = 1;
      }
    }
  }
}

// Supply wagons, retreats and the computer's cut-off tests travel by road only, so a
// town the roads do not reach is out of the game.
void CheckRoadNet(const Geography& g, const TMap& map) {
  // Walks the road exits from the lowest-numbered town and expects to meet the rest. g.towns must
  // not be empty.
  const Town& first = g.towns.begin()->second;
  std::set<std::pair<int, int>> reached{{first.hex.X, first.hex.Y}};
  std::vector<std::pair<int, int>> todo{{first.hex.X, first.hex.Y}};
  while (!todo.empty()) {
    auto h = todo.back();
    todo.pop_back();
    for (int dir = 1; dir <= 6; ++dir) {
      if (Cell(map, h.first, h.second).Road[dir] == 0) continue;
      auto n = NeighbourOf(h.first, h.second, dir);
      if (OnMap(n[0], n[1]) && reached.insert({n[0], n[1]}).second) todo.push_back({n[0], n[1]});
    }
  }
  for (const auto& [number, t] : g.towns) {
    if (Cell(map, t.hex.X, t.hex.Y).Road[0] == 0)
      Refuse(t.place, "no road reaches " + Quote(t.name) + " (roads.txt)");
    if (!reached.count({t.hex.X, t.hex.Y}))
      Refuse(t.place, "the roads do not lead from " + Quote(first.name) + " to " + Quote(t.name));
  }
}

// The table counts from 1: links[0] goes to slot 1, and slot 0 keeps its default value.
void FillConnections(HexMap& m, const std::vector<TConnect>& links) {
  *m.connections = TConnections{};
  m.connectionCount = static_cast<int>(links.size());
  for (std::size_t i = 0; i < links.size() && i < static_cast<std::size_t>(kConnections); ++i)
    (*m.connections)[static_cast<int>(i) + 1] = links[i];
}

}  // namespace

std::vector<TConnect> ConnectionsOf(const TMap& map,
                                    const std::map<std::pair<int, int>, int>& townAt) {
  // Direct links: from every town, follow the road exits until another town is met.
  std::map<std::pair<int, int>, int> direct;  // (low, high) -> road length in hexes
  std::map<int, std::vector<std::pair<int, int>>> neighbours;
  for (const auto& [hex, town] : townAt) {
    // A breadth-first walk: the queue hands out hexes in order of distance, so the first visit to
    // a hex already gives its shortest road length from this town.
    std::map<std::pair<int, int>, int> dist{{hex, 0}};
    std::queue<std::pair<int, int>> todo;
    todo.push(hex);
    while (!todo.empty()) {
      auto h = todo.front();
      todo.pop();
      for (int dir = 1; dir <= 6; ++dir) {
        if (Cell(map, h.first, h.second).Road[dir] == 0) continue;
        auto n = NeighbourOf(h.first, h.second, dir);
        if (!OnMap(n[0], n[1])) continue;
        std::pair<int, int> nn{n[0], n[1]};
        if (dist.count(nn)) continue;
        dist[nn] = dist[h] + 1;
        auto other = townAt.find(nn);
        if (other != townAt.end()) {
          // The pair is ordered low to high, so a link found from either end shares one entry.
          // std::minmax returns references here; they stay valid because both numbers live in
          // townAt.
          auto key = std::minmax(town, other->second);
          auto it = direct.find(key);
          if (it == direct.end() || dist[nn] < it->second) direct[key] = dist[nn];
          continue;  // a road through a town is two links, not one
        }
        todo.push(nn);
      }
    }
  }
  for (const auto& [pair, len] : direct) {
    neighbours[pair.first].push_back({pair.second, len});
    neighbours[pair.second].push_back({pair.first, len});
  }
  // Pairs with exactly one town between them, built from the neighbours of each middle town. If
  // A-B is 4 hexes and B-C is 3, A-C gets 7, unless another middle town gives less. Pairs with a
  // direct link are left out, even when the way through a third town is shorter.
  std::map<std::pair<int, int>, int> throughOne;
  for (const auto& [middle, list] : neighbours)
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        auto key = std::minmax(list[i].first, list[j].first);
        if (direct.count(key)) continue;
        int len = list[i].second + list[j].second;
        auto it = throughOne.find(key);
        if (it == throughOne.end() || len < it->second) throughOne[key] = len;
      }
  // Direct links come first with 1 as the last value, then those through one town with 2. Both
  // maps are sorted by town numbers, so the same roads give the same table order.
  std::vector<TConnect> links;
  for (const auto& [pair, len] : direct)
    links.push_back(
        {static_cast<Word>(pair.first), static_cast<Word>(pair.second), static_cast<Word>(len), 1});
  for (const auto& [pair, len] : throughOne)
    links.push_back(
        {static_cast<Word>(pair.first), static_cast<Word>(pair.second), static_cast<Word>(len), 2});
  return links;
}

// Each passable hex goes to the side of the nearest town. The comparison is strict, so at equal
// distance the town listed first in townSides wins. Impassable and sea hexes stay at 0, as does
// the whole map when the list is empty.
void SetControl(TMap& map, const std::vector<std::pair<Hex, int>>& townSides) {
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      TerrainMap& cell = Cell(map, X, Y);
      cell.Side = 0;
      if (cell.Terrain == kImpassable || cell.Terrain == kSea) continue;
      int best = -1;
      for (const auto& [hex, side] : townSides) {
        int d = Distance(static_cast<Word>(X), static_cast<Word>(Y), hex.X, hex.Y);
        if (best < 0 || d < best) {
          best = d;
          cell.Side = static_cast<Byte>(side);
        }
      }
    }
}

HexMap BuildHexMap(const Geography& g) {
  HexMap m;
  TMap& map = *m.map;

  // Terrain: areas in the order written, a later area over an earlier one.
  std::vector<std::vector<PixelPoint>> areaPixels;
  // areaPixels runs parallel to g.areas, so the same index finds an area's outline and its
  // terrain. Only a hex's centre decides whether it belongs to an area.
  for (const Area& a : g.areas) {
    std::vector<PixelPoint> poly;
    for (LatLon p : a.points) poly.push_back(g.Pixels(p));
    areaPixels.push_back(std::move(poly));
  }
  for (int X = 1; X <= 43; ++X)
    for (int Y = 1; Y <= 32; ++Y) {
      TerrainMap& cell = Cell(map, X, Y);
      cell.Active = true;
      cell.Terrain = kClear;
      for (std::size_t i = 0; i < g.areas.size(); ++i)
        if (InsidePolygon(areaPixels[i], HexCentre(X, Y))) cell.Terrain = g.areas[i].terrain;
    }
  std::set<std::pair<int, int>> townHexes;
  std::map<std::pair<int, int>, int> townAt;
  for (const auto& [number, t] : g.towns) {
    TerrainMap& cell = Cell(map, t.hex.X, t.hex.Y);
    if (cell.Terrain == kImpassable || cell.Terrain == kSea)
      Refuse(t.place, Quote(t.name) + " lies on " + TerrainWord(cell.Terrain) + " ground (hex " +
                          HexText(t.hex.X, t.hex.Y) + ")");
    // Set only after the ground check above, since it overwrites the area's terrain and would hide
    // a town placed in the sea.
    cell.Terrain = kTownTerrain;
    townHexes.insert({t.hex.X, t.hex.Y});
    townAt[{t.hex.X, t.hex.Y}] = number;
    if (t.bridge) m.crossingHexes.insert({t.hex.X, t.hex.Y});
  }
  for (const CrossingPlace& c : g.crossings) {
    Byte terrain = Cell(map, c.hex.X, c.hex.Y).Terrain;
    if (terrain == kImpassable || terrain == kSea)
      Refuse(c.place, "crossing " + Quote(c.name) + " lies on " + TerrainWord(terrain) + " ground");
    m.crossingHexes.insert({c.hex.X, c.hex.Y});
  }

  // Rivers along hex sides: a side carries a river when the line between the two hex
  // centres crosses the river an odd number of times.
  std::set<Side> elbe;
  std::map<int, Byte> riverAtTown;  // the strongest river along each town's hex
  for (const River& river : g.rivers) {
    std::vector<PixelPoint> line = RiverLine(g, river);
    std::set<Side> sides = RiverSides(line);
    for (const Side& s : sides) {
      Byte& v = Cell(map, s.X, s.Y).River[s.dir];
      // Where two rivers share a side the stronger value stays, so a river (1) written after a
      // major river (3) does not weaken it.
      v = std::max(v, river.value);
    }
    for (const RiverPoint& p : river.points) {
      if (p.town == 0) continue;
      const Town& t = g.towns.at(p.town);
      if (!HasSide(sides, t.hex.X, t.hex.Y))
        Refuse(p.place, "the " + river.name + " does not run along a side of " + Quote(t.name) +
                            "'s hex; move the points before and after it");
    }
    if (river.name == g.elbe) elbe = sides;
    m.riverLines.push_back(std::move(line));
  }
  for (const auto& [number, t] : g.towns) {
    Byte strongest = 0;
    // Sides 4 to 6 are stored on the neighbour, which may be off the map for a town at the edge,
    // hence the check before reading.
    for (int dir = 1; dir <= 6; ++dir) {
      Side s = Normalise(t.hex.X, t.hex.Y, dir);
      if (OnMap(s.X, s.Y)) strongest = std::max(strongest, Cell(map, s.X, s.Y).River[s.dir]);
    }
    riverAtTown[number] = strongest;
  }
  // The towns are fixed by number, so the source must define the numbers in both crossing lists.
  for (int n : kMajorCrossings)
    if (riverAtTown[n] != kMajorRiver)
      Refuse(g.towns.at(n).place, "town " + std::to_string(n) + " (" + g.towns.at(n).name +
                                      ") is a major crossing to the rules, but no major river "
                                      "runs along its hex");
  // Any river will do here, a major one included.
  for (int n : kMinorCrossings)
    if (riverAtTown[n] == 0)
      Refuse(g.towns.at(n).place,
             "town " + std::to_string(n) + " (" + g.towns.at(n).name +
                 ") is a crossing to the rules, but no river runs along its hex");
  if (!g.elbe.empty()) CheckElbe(g, elbe);

  // Roads, then the connections they imply.
  for (const Road& road : g.roads)
    for (std::size_t i = 0; i + 1 < road.towns.size(); ++i) {
      const Town& a = g.towns.at(road.towns[i]);
      const Town& b = g.towns.at(road.towns[i + 1]);
      // Each leg is laid before the next is searched, and laid roads make steps cheaper. The order
      // of roads in the source can therefore change the routes.
      LayRoad(map, RouteRoad(m, a, b, townHexes, road.place), road.roadClass);
    }
  if (!g.roads.empty()) CheckRoadNet(g, map);
  std::vector<TConnect> links = ConnectionsOf(map, townAt);
  if (links.size() > static_cast<std::size_t>(kConnections)) {
    // Find the road whose addition overflows the table, to name its line.
    TMap partial = map;
    // Only the roads are wiped; terrain and rivers must stay, or the replay would find different
    // routes.
    for (int X = 1; X <= 43; ++X)
      for (int Y = 1; Y <= 32; ++Y) Cell(partial, X, Y).Road = {};
    for (const Road& road : g.roads) {
      for (std::size_t i = 0; i + 1 < road.towns.size(); ++i) {
        // The search reads only the map and the crossing hexes, so the probe needs nothing else.
        // Replaying the roads in the same order repeats the routes above, so the count passes the
        // limit at the latest with the last road.
        HexMap probe;
        *probe.map = partial;
        probe.crossingHexes = m.crossingHexes;
        const Town& a = g.towns.at(road.towns[i]);
        const Town& b = g.towns.at(road.towns[i + 1]);
        LayRoad(partial, RouteRoad(probe, a, b, townHexes, road.place), road.roadClass);
      }
      std::size_t count = ConnectionsOf(partial, townAt).size();
      if (count > static_cast<std::size_t>(kConnections))
        Refuse(road.place, "with this road the towns form " + std::to_string(count) +
                               " connections, more than the " + std::to_string(kConnections) +
                               " the connection table holds");
    }
  }
  FillConnections(m, links);
  return m;
}

}  // namespace korvane::campaign
