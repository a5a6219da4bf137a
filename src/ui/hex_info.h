// What the map tells about one hex when the mouse rests on it: the ground, the town with
// its value and owner, and the formation on top of the stack, described as the player's
// headquarters knows it (true values for his own, the last report of an enemy).
#pragma once

#include <QString>

#include "state/records.h"

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// Rich text for a tooltip; empty off the map.
QString HexToolTip(const Campaign& c, Word X, Word Y);

// How to read a counter's numbers.
QString CounterLegend();

}  // namespace korvane::ui
