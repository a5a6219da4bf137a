// The hex map computed from the geography: terrain per hex, rivers on hex sides, roads
// as hex exits, and the town-connection table that follows from the roads.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "campaign/geography.h"
#include "movement/route.h"
#include "state/map_records.h"

namespace korvane::campaign {

struct HexMap {
  std::unique_ptr<TMap> map = std::make_unique<TMap>();
  std::unique_ptr<TConnections> connections = std::make_unique<TConnections>();
  int connectionCount = 0;
  // Hexes where roads may cross a river: bridge towns and crossing places.
  std::set<std::pair<int, int>> crossingHexes;
  // Every river as the pixel line its sides were drawn from.
  std::vector<std::vector<PixelPoint>> riverLines;
};

// Terrain, rivers, roads and connections. Refuses, with the source line, a town on
// impassable ground, a river that misses a town it is said to pass, a road that would
// cross a river away from a crossing, towns on the wrong side of the Elbe and a road net
// too large for the connection table.
HexMap BuildHexMap(const Geography& g);

// Which side holds each hex when a scenario starts: the side of the nearest town
// (the first listed on ties), nobody on impassable ground. `townSides` lists the towns
// in play, by number, with the side holding each.
void SetControl(TMap& map, const std::vector<std::pair<Hex, int>>& townSides);

// The connections the road exits of a map imply: towns joined by a road that passes no
// other town (DX 1), and towns joined through exactly one other town (DX 2). `townAt`
// maps a hex to its town number.
std::vector<TConnect> ConnectionsOf(const TMap& map,
                                    const std::map<std::pair<int, int>, int>& townAt);

}  // namespace korvane::campaign
