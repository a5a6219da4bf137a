// The supply phase: divisions eat at nightfall, corps trains refill at every change of
// period, and every town draws its forage pool when a new game starts.
//
// Supplies are plain points in three places: a town's stock (a town holding some is a
// depot), a wagon's load and a corps headquarters' train. Nothing here rolls dice except
// the forage set-up.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// A division's ration for a strength total. The table stops at 25: a total of 26 or more
// draws nothing, like a total under 4.
constexpr Word Ration(Word total) {
  if (total <= 3) return 0;
  if (total <= 8) return 1;
  if (total <= 15) return 2;
  if (total <= 25) return 3;
  return 0;
}

// One day's rations of the active divisions of corps `corps`: each division's ration of
// Strngth + Stragglers, with its Wounded added when `withWounded` (what a train is
// stocked for, as opposed to what a wagon tops it up with).
Word CorpsRations(const Campaign& c, Word corps, bool withWounded);

// The stock a train of `side` aims at for `rations` a day: four days for France, two
// for Prussia.
constexpr Word TrainTarget(Word side, Word rations) {
  return static_cast<Word>((side == kFrance ? 4 : 2) * rations);
}

// New game: every town rolls its forage dice (one draw per die, towns in order).
void InitializeSupply(Campaign& c);

// At the Night change of period every division eats from its corps train, a depot or a
// wagon beside it, or counts one more day without supplies. Does nothing at any other
// period.
void BrigadeSupplyPhase(Campaign& c);

// At every change of period each corps train refills towards its target from depots
// within 3 hexes and wagons beside the headquarters; a train left empty at nightfall is
// reported.
void CorpsSupplyPhase(Campaign& c);

}  // namespace korvane
