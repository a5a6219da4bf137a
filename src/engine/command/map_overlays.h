// What the map's overlays draw for the player: the planned routes of all his corps at
// once, and his supply lines (the depots, the trains on the road and the corps each one
// feeds). Only what his headquarters knows: under full fog of war a corps stands where
// its last report put it and draws from the depot that report named, no route is drawn
// (only the line to the objective, which is his own order) and no train is seen.
#pragma once

#include <vector>

#include "state/geometry.h"
#include "state/records.h"

namespace korvane {

struct Campaign;

struct PlannedRoute {
  Word corps = 0;
  std::vector<Hex> hexes;  // from the corps' hex along its route; one hex when it has none
  Hex objective;           // (0, 0) for none
  bool straight = false;   // the route is not known: a line from the corps to the objective
};

// Every active corps of the player's side that has a route or an objective elsewhere.
std::vector<PlannedRoute> PlannedRoutes(const Campaign& c);

struct SupplyLine {
  enum class Kind { DepotToCorps, TrainToTown, TrainToCorps };
  Kind kind = Kind::DepotToCorps;
  Hex from;
  Hex to;
  Word corps = 0;  // the corps fed, if any
  Word town = 0;   // the depot or the train's town, if any
  Word wagon = 0;  // the train, if any
};

struct SupplyPicture {
  std::vector<Word> depots;  // towns holding the player's supplies
  std::vector<SupplyLine> lines;
};

SupplyPicture SupplyLines(const Campaign& c);

}  // namespace korvane
