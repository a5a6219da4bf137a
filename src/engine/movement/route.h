// Route tracing on the hex map and the one-hex step every mover takes.
//
// Every tracer finds a route between two hexes under one passability rule and returns
// it, first step first, with its step count and whether it reached its target; the step
// takes its direction and start and returns where it ended and what stopped it. Nothing
// of a route is left in the campaign, so looking at a route (a travel time, a planned
// march) changes nothing anyone else sees; only the search's reusable scratch (the grid,
// its levels, the step table) lives there. The composite builders below combine tracers
// into the routes divisions, headquarters, messengers and wagons follow.
#pragma once

#include "state/campaign.h"
#include "state/geometry.h"
#include "state/table.h"

namespace korvane {

// Kinds of mover for CarryOutMovement.
inline constexpr Word kMoverMessenger = 1;  // a messenger or a report
inline constexpr Word kMoverWagon = 2;
inline constexpr Word kMoverDivision = 3;
inline constexpr Word kMoverHeadquarters = 4;  // a corps or army headquarters

// The StepCount TraceCheckRoadCutOffTarget reports when no road route avoids enemy ground.
inline constexpr Word kNoRoadRoute = 101;

// The longest route a search extracts; movers keep at most the first 20 steps.
inline constexpr int kRouteSteps = 50;

// What a tracer found.
struct TracedRoute {
  // The directions of the route, first step first (1..6; 0 ends it). A failed search
  // leaves the first 20 empty, except that the road check keeps the partial, unreversed
  // walk of a broken back-link (nobody follows it: Found is false).
  Table<Byte, kRouteSteps> Steps;
  // How many steps the route has: 0 when there is none (kNoRoadRoute for the cut-off
  // check).
  Word StepCount = 0;
  // The search reached its target (also for a route from a hex to itself).
  bool Found = false;
  friend bool operator==(const TracedRoute&, const TracedRoute&) = default;
};

// The tracers.
TracedRoute TraceCheckRoad(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
TracedRoute TraceCheckRoadCutOffTarget(Campaign& c, Word fromX, Word fromY, Word toX, Word toY,
                                       Word side);
TracedRoute TraceManeuverEnemy(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
TracedRoute TraceManeuver(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
TracedRoute TraceMessenger(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
TracedRoute TraceRoadManeuver(Campaign& c, Word fromX, Word fromY, Word toX, Word toY);
TracedRoute TraceRetreatRoad(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
TracedRoute TraceRetreatAcross(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);

// Moves (x, y) one hex in direction dir when the map edges, the road-only rule of the
// present trace (c.RoadOnly) and major rivers allow it; returns whether it did.
bool TraceStep(Campaign& c, Word& x, Word& y, Word dir);
// The cost of entering `to` from `from` by direction dir (dir 0: the start hex).
Word StepCost(const Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word dir);

// The search every tracer runs: returns whether it reached the target. It sets up only the nodes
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
TracedRoute TraceWith(Campaign& c, Tracer tracer, Word fromX, Word fromY, Word toX, Word toY,
                      Word side, RouteSearch search);
// Walks the search's back-links from the target into `route` (its Steps and StepCount),
// for a search whose result route.Found holds; a broken walk clears Found. Returns the
// target's cost, 0 when there is no route.
Word ExtractRoute(const Campaign& c, Word fromX, Word fromY, Word toX, Word toY,
                  TracedRoute& route);

// How much strength may stand in a hex of this terrain (0: only an empty hex).
Word StackingLimit(Byte terrain);

// What one step did.
struct StepResult {
  bool Moved = false;
  // Where the step ended: the hex entered; for a step refused by a major river on the
  // far hex's side or by the stacking in the hex entered, that hex (the mover stays);
  // for any other refusal the start.
  Hex At;
  // The enemy division met in the hex a division tried to enter, 0 none.
  Word BlockingEnemy = 0;
};

// One step in direction `dir` (the first step of the mover's route) from `from` for a
// mover of the given kind; for a division (kind 3, unit = the division) the division
// record is updated here, for the other kinds the caller moves its unit to At.
StepResult CarryOutMovement(Campaign& c, Word side, Word unit, Word kind, bool attack, Word dir,
                            Hex from);

// Composite routes. The division builders write the division's own Route.
void UnitManeuvering(Campaign& c, Word d, Word fromX, Word fromY, Word toX, Word toY, Word side);
void UnitRetreating(Campaign& c, Word d, Word fromX, Word fromY, Word toX, Word toY, Word side);
void UnitManeuverAround(Campaign& c, Word d, Word fromX, Word fromY, Word side);
TracedRoute CorpsLeaderMove(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
TracedRoute MessngrMv(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);
TracedRoute SupplyWagonMove(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side);

}  // namespace korvane
