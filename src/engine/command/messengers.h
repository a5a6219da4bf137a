// Messengers: the pool of riders that carry every order to its addressee.
//
// A messenger is steered by a fresh trace to wherever its addressee stands now, so it
// chases units that move; the dice decide how many of its step attempts succeed, which
// is what makes orders slow (and the Prussian side slower). The same stepping serves the
// reports riding back to the army headquarters.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Pulses after which an undelivered order is dropped: it is wiped once TurnsInOp passes
// the limit.
inline constexpr Word kDivisionOrderPulses = 20;
inline constexpr Word kCorpsOrderPulses = 35;
inline constexpr Word kTownOrderPulses = 35;

// The lowest free slot (Active false and Side 0) with its TurnsInOp reset, or 0 when
// all are taken. The side does not restrict the choice.
Word GetAvailableMessenger(Campaign& c, Word side);

// Returns slot m to the pool. MarchToGuns, Route and CheckSum are left as they were: only
// a corps reads the flag, and SendOrder (order.h) writes it into every order to a corps;
// a route is traced again before use.
void WipeOutMessenger(Campaign& c, Word m);

// Moves and delivers every messenger; once per movement pulse, before the reports.
void MessengerMovement(Campaign& c);

// The estimated travel in hours shown when an order is reviewed: half the steps of the
// messenger route between the two hexes, rounded down.
Word ComputeTravelTime(Campaign& c, Word side, Word fromX, Word fromY, Word toX, Word toY);

// Shared by messengers and reports. Traces the courier route from (lx, ly) to (tx, ty)
// and keeps its first five directions in `route`.
void TraceCourierRoute(Campaign& c, Word lx, Word ly, Word tx, Word ty, Word side,
                       Table<Byte, 5>& route);

// The per-pulse steering of a courier not yet at (tx, ty): trace when it has no route,
// then probe the working route from its hex and trace again when the probe fails.
void SteerCourier(Campaign& c, Word lx, Word ly, Word tx, Word ty, Word side,
                  Table<Byte, 5>& route);

// One step along `route`; on success the courier takes the new hex and the route moves
// up one place.
bool CourierStep(Campaign& c, Word side, Word& lx, Word& ly, Table<Byte, 5>& route);

}  // namespace korvane
