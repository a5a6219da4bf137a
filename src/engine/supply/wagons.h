// Wagons, depots, hospitals and the capture of a town's stocks.
//
// Supplies enter the map by convoy at each army's entry hex every morning and roll to
// the army's line-of-communication town; from there wagons carry them on to depots and
// corps. A wagon traces its way afresh before every step, so it follows a moving
// headquarters and turns back when its destination falls to the enemy.
#pragma once

#include "state/codes.h"
#include "state/records.h"

namespace korvane {

struct Campaign;

// No delivery leaves a depot above this.
inline constexpr Word kMaxDepotStock = 65000;

// Clears supply wagon w, which frees its slot; its route is left.
void WipeSupplies(Campaign& c, Word w);

// The lowest free wagon slot (inactive and of no side), 0 when the pool is full.
Word GetAvailableWagon(const Campaign& c);

// Fills the lowest free wagon slot with an ordinary convoy of `side` standing still at
// (x, y), bound for `attach` of kind `attType`; returns the slot, 0 when none is free
// (and then nothing is changed).
Word FormWagon(Campaign& c, Word side, Word army, Word x, Word y, Word attType, Word attach,
               Word supplies);

// One movement pulse for every wagon: wait, step towards its destination (losing a
// little on the road), and unload on arrival.
void SupplyMovement(Campaign& c);

// A town that has just changed hands: the French division in it that rolls highest gives
// its corps the town's stock and forage. `Spls` and `Forage` receive the town's stocks
// as they were, `Corps` the corps that took them (0 = none). Returns whether anything
// was taken.
bool SuppliesCaptured(Campaign& c, Word& Corps, Word& Spls, Word& Forage, Word Town);

// The morning's supply steps, in the order the morning routine runs them.
void DailyConvoys(Campaign& c);
void HospitalGrowth(Campaign& c);
void ReturnOfWounded(Campaign& c);

}  // namespace korvane
