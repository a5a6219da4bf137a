// Routes made of several traces: divisions marching or retreating along roads where
// they can, detours round a blocked stretch, and the single-tracer routes of
// headquarters, messengers and wagons.
#include <algorithm>

#include "movement/route.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Which tracer a leg uses.
enum LegKind : Word {
  kRoadLeg = 1,      // along the road network
  kFromRoadLeg = 2,  // from a road hex to an off-road destination
  kToRoadLeg = 3,    // from an off-road start to a road hex
  kDirectLeg = 4,    // straight across country
};

struct Leg {
  Hex from;
  Hex to;
  Word kind = 0;
};

// At most three legs are ever filled: start to road, along the road, road to the end.
struct Legs {
  static constexpr int kMax = 10;
  Leg leg[kMax];
  int count = 0;
  void Add(Hex from, Hex to, Word kind) {
    if (count < kMax) leg[count++] = {from, to, kind};
  }
};

bool OnRoad(const Campaign& c, Hex h) {
  return c.Map[h.X][h.Y].Road[0] != 0;
}

bool Found(Hex h) {
  return h.X != 0 || h.Y != 0;
}

// A square of 2r + 1 by 2r + 1 hexes centred on (x, y), pushed back inside the map
// where it would cross an edge, scanned column by column; the last hex that suits wins.
template <class Suits>
Hex LastInSquare(const Campaign& c, Word x, Word y, int r, Suits suits) {
  const int endX = PlayArea(c).x2;
  const int endY = PlayArea(c).y2;
  auto span = [r](int centre, int end, int& lo, int& hi) {
    lo = centre - r;
    if (lo < 1) lo = 1;
    hi = lo + 2 * r;
    if (hi > end) {
      hi = end;
      lo = std::max(1, end - 2 * r);
    }
  };
  int x1, x2, y1, y2;
  span(x, endX, x1, x2);
  span(y, endY, y1, y2);
  Hex last{};
  for (int i = x1; i <= x2; ++i)
    for (int j = y1; j <= y2; ++j)
      if (suits(static_cast<Word>(i), static_cast<Word>(j)))
        last = {static_cast<Word>(i), static_cast<Word>(j)};
  return last;
}

template <class Suits>
Hex NearestSquareHit(const Campaign& c, Hex h, Suits suits) {
  for (int r = 1; r <= 4; ++r) {
    const Hex found = LastInSquare(c, h.X, h.Y, r, suits);
    if (Found(found)) return found;
  }
  return {};
}

Hex FindRoadNear(const Campaign& c, Hex h) {
  return NearestSquareHit(c, h, [&c](Word x, Word y) { return c.Map[x][y].Road[0] != 0; });
}

bool AnyDivisionOn(const Campaign& c, Word x, Word y) {
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (b.Active && b.LX == x && b.LY == y) return true;
  }
  return false;
}

// A road hex to retreat by must be the retreating side's own ground and empty.
Hex FindFriendlyRoadNear(const Campaign& c, Hex h, Word side) {
  return NearestSquareHit(c, h, [&c, side](Word x, Word y) {
    const TerrainMap& cell = c.Map[x][y];
    return cell.Road[0] != 0 && cell.Side == side && !AnyDivisionOn(c, x, y);
  });
}

// Which legs a march or retreat takes. Where both ends are off the road the division
// goes to the road hex near its start, along the road to the road hex near its
// destination, and across country from there: the route then starts at the division's
// own hex. Both road hexes must exist; a march without either has no route (it would
// otherwise begin somewhere else), while a retreat falls back on its direct leg.
Legs ComposeLegs(const Campaign& c, Hex from, Hex to, Hex nearFrom, Hex nearTo, bool retreat) {
  Legs legs;
  const bool fromOnRoad = OnRoad(c, from);
  const bool toOnRoad = OnRoad(c, to);
  if (fromOnRoad && toOnRoad) {
    legs.Add(from, to, kRoadLeg);
  } else if (!fromOnRoad && !toOnRoad) {
    if (Found(nearFrom) && Found(nearTo)) {
      legs.Add(from, nearFrom, kToRoadLeg);
      legs.Add(nearFrom, nearTo, kRoadLeg);
      legs.Add(nearTo, to, kFromRoadLeg);
    } else if (retreat) {
      legs.Add(from, to, kDirectLeg);
    }
  } else if (!fromOnRoad) {
    if (Found(nearFrom)) {
      legs.Add(from, nearFrom, kToRoadLeg);
      legs.Add(nearFrom, to, kRoadLeg);
    } else if (retreat) {
      legs.Add(from, to, kDirectLeg);
    }
  } else {
    if (Found(nearTo)) {
      legs.Add(from, nearTo, kRoadLeg);
      legs.Add(nearTo, to, kFromRoadLeg);
    } else if (retreat) {
      legs.Add(from, to, kDirectLeg);
    }
  }
  return legs;
}

// Traces the legs in order into the division's route, up to its 20 entries. A leg that
// finds no route ends the route there: what follows would start from a hex the division
// never reaches.
template <class TraceLeg>
void FillRoute(Campaign& c, Word d, const Legs& legs, TraceLeg traceLeg) {
  TBrigade& b = c.Game.Brgd[d];
  for (int i = 1; i <= 20; ++i) b.Route[i] = 0;
  int stored = 0;
  for (int l = 0; l < legs.count; ++l) {
    const TracedRoute traced = traceLeg(legs.leg[l]);
    if (!traced.Found) break;
    for (int i = 1; i <= std::min<int>(traced.StepCount, kRouteSteps) && stored < 20; ++i)
      b.Route[++stored] = traced.Steps[i];
  }
}

}  // namespace

void UnitManeuvering(Campaign& c, Word d, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  (void)side;  // marching divisions follow the map as it is, whoever holds it
  if (d < 1 || d > kDivisions || !OnPlayArea(c, fromX, fromY) || !OnPlayArea(c, toX, toY)) return;
  const Hex from{fromX, fromY};
  const Hex to{toX, toY};
  const Hex nearFrom = OnRoad(c, from) ? Hex{} : FindRoadNear(c, from);
  const Hex nearTo = OnRoad(c, to) ? Hex{} : FindRoadNear(c, to);
  FillRoute(c, d, ComposeLegs(c, from, to, nearFrom, nearTo, false), [&c](const Leg& leg) {
    if (leg.kind == kRoadLeg) return TraceCheckRoad(c, leg.from.X, leg.from.Y, leg.to.X, leg.to.Y);
    return TraceManeuver(c, leg.from.X, leg.from.Y, leg.to.X, leg.to.Y);
  });
}

void UnitRetreating(Campaign& c, Word d, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  if (d < 1 || d > kDivisions || !OnPlayArea(c, fromX, fromY) || !OnPlayArea(c, toX, toY)) return;
  const Hex from{fromX, fromY};
  const Hex to{toX, toY};
  const Hex nearFrom = OnRoad(c, from) ? Hex{} : FindFriendlyRoadNear(c, from, side);
  const Hex nearTo = OnRoad(c, to) ? Hex{} : FindFriendlyRoadNear(c, to, side);
  FillRoute(c, d, ComposeLegs(c, from, to, nearFrom, nearTo, true), [&c, side](const Leg& leg) {
    if (leg.kind == kRoadLeg)
      return TraceRetreatRoad(c, leg.from.X, leg.from.Y, leg.to.X, leg.to.Y, side);
    return TraceRetreatAcross(c, leg.from.X, leg.from.Y, leg.to.X, leg.to.Y, side);
  });
}

// The detour rejoins the former route at its first empty hex, so after it the division
// carries on exactly as it meant to.
void UnitManeuverAround(Campaign& c, Word d, Word fromX, Word fromY, Word side) {
  (void)side;  // the detour keeps to roads, whoever holds them
  if (d < 1 || d > kDivisions) return;
  TBrigade& b = c.Game.Brgd[d];
  Word x = b.LX;
  Word y = b.LY;
  int freeAt = 0;
  for (int k = 1; k <= 10 && b.Route[k] != 0; ++k) {
    const Hex next = Neighbour(x, y, b.Route[k]);
    x = next.X;
    y = next.Y;
    if (!AnyDivisionOn(c, x, y)) {
      freeAt = k;
      break;
    }
  }
  if (freeAt == 0) return;

  Table<Byte, 20> kept{};
  int keptCount = 0;
  for (int i = freeAt + 1; i <= 19; ++i)
    if (b.Route[i] != 0) kept[++keptCount] = b.Route[i];

  for (int i = 1; i <= 20; ++i) b.Route[i] = 0;
  const TracedRoute detour = TraceRoadManeuver(c, fromX, fromY, x, y);
  if (!detour.Found) return;
  int stored = 0;
  for (int i = 1; i <= 20 && stored < 20; ++i)
    if (detour.Steps[i] != 0) b.Route[++stored] = detour.Steps[i];
  for (int i = 1; i <= keptCount && stored < 20; ++i) b.Route[++stored] = kept[i];
}

TracedRoute MessngrMv(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  (void)side;  // a rider goes where the ground lets him, whoever holds it
  return TraceMessenger(c, fromX, fromY, toX, toY);
}

// A wagon keeps to the roads unless they wind far more than the ground it crosses, and
// only leaves them for a cross-country way at most half as long.
TracedRoute SupplyWagonMove(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  const Word straight = Distance(fromX, fromY, toX, toY);
  const TracedRoute road = TraceManeuverEnemy(c, fromX, fromY, toX, toY, side);
  if (road.Found && road.StepCount <= 2 * straight) return road;

  TracedRoute field = TraceManeuver(c, fromX, fromY, toX, toY);
  // A field route that does not exist is no shorter than the road.
  if (road.Found && (!field.Found || field.StepCount > road.StepCount / 2)) return road;
  return field;
}

}  // namespace korvane
