// The working grid of route tracing, one node per hex.
//
// It lives in the campaign and is reused by every trace, so tracing (which runs for
// every messenger each pulse) never allocates. Only the hexes of the play window are
// cleared and written by a trace; after it the grid still holds that trace's search,
// which tests read.
#pragma once

#include <array>
#include <cstdint>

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

// The highest cost a search still expands a hex at.
inline constexpr int kSearchLevels = 100;

// The hexes a search has reached and not yet expanded, one set per cost level. Hex (x, y)
// is bit y - 1 of word x of its level, so taking a level's words in order and each
// word's bits from the lowest visits its hexes in the order of a column-by-column scan
// of the window. `columns` marks the words of a level that may be non-zero. Every search
// leaves all levels empty.
struct SearchLevels {
  static_assert(kMapRows <= 32 && kMapColumns < 64);
  std::array<std::array<std::uint32_t, kMapColumns + 1>, kSearchLevels + 1> hexes{};
  std::array<std::uint64_t, kSearchLevels + 1> columns{};
};

}  // namespace korvane
