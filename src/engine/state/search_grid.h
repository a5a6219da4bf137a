// The working grid of route tracing, one node per hex.
//
// It lives in the campaign and is reused by every trace, so tracing (which runs for
// every messenger each pulse) never allocates. Only the hexes of the play window are
// cleared and written by a trace; after it the grid still holds that trace's search,
// which tests read.
#pragma once

#include "state/map_records.h"
#include "state/records.h"
#include "state/table.h"

namespace korvane {

struct NodeXY {
  bool actv = false;     // the hex may be entered
  bool checked = false;  // the hex has been reached
  Word movpt = 0;        // cost of the cheapest way found to it so far
  Word FromDir = 0;      // direction of the step that reached it
  Table<Word, 2> From;   // column and row it was reached from
};

// Column 0 and row 0 are kept so that a back-link of (0, 0), "never reached", is a
// valid index.
struct SearchGrid {
  Arr<Arr<NodeXY, 0, kMapRows>, 0, kMapColumns> Node;
};

}  // namespace korvane
