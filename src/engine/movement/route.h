// Route tracing on the hex map and the one-hex step every mover takes.
//
// Every tracer finds a route between two hexes under one passability rule and leaves
// it in the campaign's RouteBuf (first step first), returning the number of steps. The
// composite builders below combine tracers into the routes divisions, headquarters,
// messengers and wagons follow.
#pragma once

#include "state/campaign.h"

namespace korvane {

// Kinds of mover for CarryOutMovement.
inline constexpr Word kMoverMessenger = 1;  // a messenger or a report
inline constexpr Word kMoverWagon = 2;
inline constexpr Word kMoverDivision = 3;
inline constexpr Word kMoverHeadquarters = 4;  // a corps or army headquarters

// The value TraceCheckRoadCutOffTarget returns when no road route avoids enemy ground.
inline constexpr Word kNoRoadRoute = 101;

// The tracers. Each returns StepCount and leaves the route in c.RouteBuf.
Word TraceCheckRoad(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
Word TraceCheckRoadCutOffTarget(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
Word TraceManeuverEnemy(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
Word TraceManeuver(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
Word TraceMessenger(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
Word TraceRoadManeuver(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
Word TraceRetreatRoad(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
Word TraceRetreatAcross(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);

// Moves (x, y) one hex in direction dir when the map edges, the road-only rule and major
// rivers allow it; returns whether it did.
bool TraceStep(Campaign& c, Word& x, Word& y, Word dir);
// The cost of entering `to` from `from` by direction dir (dir 0: the start hex).
Word StepCost(const Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word dir);

// The search every tracer runs: sets and returns c.PathFound. It sets up only the nodes
// of c.NodeGrid it looks at, by the passability the tracer chose; the rest of the window
// keeps what earlier traces left until CompleteSearchGrid sets it up as well.
bool SearchRoute(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
// Sets up every node of the window the last trace did not look at, so that the grid reads
// as if the whole window had been set up before its search. Call it before reading the
// grid, while the map and the divisions are as the trace found them. Nothing in the game
// reads the grid outside a trace.
void CompleteSearchGrid(Campaign& c);
// The same search done the plain way, scanning the whole window once for every cost
// level. Nothing in the game calls it: it is the yardstick SearchRoute is tested and
// timed against, and must leave the grid exactly as SearchRoute does once
// CompleteSearchGrid has set up the hexes the queued search did not look at.
bool SearchRouteByLevelScan(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
using RouteSearch = bool (*)(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);

// The tracers by name, for tests and benchmarks that run each of them on the same trips.
enum class Tracer {
  kCheckRoad,
  kCheckRoadCutOffTarget,
  kManeuverEnemy,
  kManeuver,
  kMessenger,
  kRoadManeuver,
  kRetreatRoad,
  kRetreatAcross,
  kCorpsLeaderMove,
};
inline constexpr int kTracerCount = 9;
// Runs the tracer with `search` in place of SearchRoute (side is ignored by the tracers
// that take none).
Word TraceWith(Campaign& c, Tracer tracer, Word fromX, Word fromY, Word toX, Word toY, Word side,
               RouteSearch search);
// Walks the search's back-links from the target into c.RouteBuf and c.StepCount; returns
// the target's cost, 0 when there is no route.
Word ExtractRoute(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);

// How much strength may stand in a hex of this terrain (0: only an empty hex).
Word StackingLimit(Byte terrain);

// One step along RouteBuf[1] from (c.CurX, c.CurY) for a mover of the given kind; for a
// division (kind 3, unit = the division) the division record is updated here.
bool CarryOutMovement(Campaign& c, Word side, Word unit, Word kind, bool attack);

// Composite routes.
void UnitManeuvering(Campaign& c, Word d, Word fromX, Word fromY, Word toX, Word toY, Word side);
void UnitRetreating(Campaign& c, Word d, Word fromX, Word fromY, Word toX, Word toY, Word side);
void UnitManeuverAround(Campaign& c, Word d, Word fromX, Word fromY, Word side);
Word CorpsLeaderMove(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
Word MessngrMv(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
Word SupplyWagonMove(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);

}  // namespace korvane
