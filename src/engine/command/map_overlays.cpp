#include "command/map_overlays.h"

#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

bool IsTownIndex(Word t) {
  return t >= 1 && t <= kTowns;
}

Hex TownHex(const Campaign& c, Word t) {
  return {c.Game.Cities[t].LX, c.Game.Cities[t].LY};
}

bool OnMap(Hex h) {
  return h.X >= 1 && h.X <= kMapColumns && h.Y >= 1 && h.Y <= kMapRows;
}

}  // namespace

std::vector<PlannedRoute> PlannedRoutes(const Campaign& c) {
  std::vector<PlannedRoute> out;
  if (c.PlayerSide == 0) return out;
  // A side that does not see its routes sees only where each corps is and where it is
  // bound.
  const bool routes = SeesRoutes(c, c.PlayerSide);
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c.Game.CrpsHQ[k];
    if (!corps.Active || corps.Side != c.PlayerSide) continue;
    PlannedRoute r;
    r.corps = k;
    Hex at = SeeCorps(c, c.PlayerSide, k).at;
    if (!OnMap(at)) continue;
    r.hexes.push_back(at);
    if (corps.OX[1] != 0 && corps.OY[1] != 0) r.objective = {corps.OX[1], corps.OY[1]};
    if (!routes) {
      r.straight = true;
    } else {
      // The walk stops at the edge of the play area, as the rules' cursor does.
      for (Word i = 1; i <= 20; ++i) {
        const Word d = corps.Route[i];
        if (d == 0 || d > 6) continue;
        if (!OnPlayArea(c, at.X, at.Y)) break;
        at = Neighbour(at.X, at.Y, d);
        if (!OnMap(at)) break;
        r.hexes.push_back(at);
      }
    }
    // A corps standing on its objective with nowhere to go has nothing to draw.
    if (r.hexes.size() > 1 || (r.objective.X != 0 && !(r.objective == r.hexes.front())))
      out.push_back(r);
  }
  return out;
}

SupplyPicture SupplyLines(const Campaign& c) {
  SupplyPicture out;
  const Word side = c.PlayerSide;
  if (side == 0) return out;
  for (Word t = 1; t <= kTowns; ++t)
    if (c.Game.Cities[t].Active && SeeTown(c, side, t).Depot) out.depots.push_back(t);
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c.Game.CrpsHQ[k];
    if (!corps.Active || corps.Side != side) continue;
    const CorpsSeen known = SeeCorps(c, side, k);
    const Word depot = known.Depot;
    const Hex at = known.at;
    if (!IsTownIndex(depot) || !OnMap(at)) continue;
    SupplyLine line;
    line.kind = SupplyLine::Kind::DepotToCorps;
    line.from = TownHex(c, depot);
    line.to = at;
    line.corps = k;
    line.town = depot;
    out.lines.push_back(line);
  }
  // The trains are seen only where the map shows them.
  for (Word w = 1; w <= kWagons; ++w) {
    const WagonSeen seen = SeeWagon(c, side, w);
    if (!Shown(seen.sight)) continue;
    const TSupplyWagon& wagon = c.Game.Wgns[w];
    SupplyLine line;
    line.from = seen.at;
    line.wagon = w;
    if (wagon.AttType == kToCorps && wagon.Attach <= kCorps) {
      line.kind = SupplyLine::Kind::TrainToCorps;
      line.to = SeeCorps(c, side, wagon.Attach).at;
      line.corps = wagon.Attach;
    } else if ((wagon.AttType == kToCommSource || wagon.AttType == kToTown) &&
               IsTownIndex(wagon.Attach)) {
      line.kind = SupplyLine::Kind::TrainToTown;
      line.to = TownHex(c, wagon.Attach);
      line.town = wagon.Attach;
    } else {
      continue;
    }
    if (OnMap(line.from) && OnMap(line.to)) out.lines.push_back(line);
  }
  return out;
}

}  // namespace korvane
