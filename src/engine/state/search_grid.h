// The working grid of route tracing, one node per hex.
//
// It lives in the campaign and is reused by every trace, so tracing (which runs for
// every messenger each pulse) never allocates. Only the hexes of the play window are
// written by a trace, and the queued search writes only those it looks at; after
// CompleteSearchGrid the grid holds that trace's search as if the whole window had been
// set up first, which is what tests read.
#pragma once

#include <array>
#include <cstddef>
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

// The cost of every one-hex step a search may take inside a window, worked out once for
// the map and the window and kept until either changes: 0 when the step is refused (an
// edge of the window or the map, a major river without a road), otherwise what entering
// the next hex costs, always 1 or more. One table holds the steps of searches that may
// leave the roads, the other those of road-only searches.
//
// The map's terrain, rivers and roads never change in play, but a loaded game or a test
// may replace them, so the bytes each hex's entries were worked out from are kept beside
// them, and a search compares a hex's bytes when it first looks at the hex.
struct StepTable {
  static constexpr std::size_t kStride = kMapRows + 1;
  static constexpr std::size_t kHexes = (kMapColumns + 1) * kStride;
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(x) * kStride + static_cast<std::size_t>(y);
  }
  // Bits of `passable`: which ground rules let a route enter the hex.
  static constexpr Byte kOpenGround = 1;
  static constexpr Byte kAnyGround = 2;
  static constexpr Byte kRoadNetwork = 4;

  bool built = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the window it was worked out for
  template <class Rect>
  bool Covers(const Rect& w) const {
    return built && x1 == w.x1 && y1 == w.y1 && x2 == w.x2 && y2 == w.y2;
  }

  // Per hex: the terrain and rivers, and the roads, as they were read.
  std::array<std::uint64_t, kHexes> terrain{};
  std::array<std::uint64_t, kHexes> roads{};
  std::array<Byte, kHexes> passable{};
  // Bit dir (1..6) set when the neighbour in that direction lies in the window.
  std::array<Byte, kHexes> within{};
  // Per hex, by direction 1..6 (entry 0 unused), with and without the road-only rule.
  std::array<std::array<Byte, 8>, kHexes> open{};
  std::array<std::array<Byte, 8>, kHexes> roadOnly{};
};

// What the present trace lets a route enter, so that the search can set each hex of the
// grid up when it first looks at it instead of the whole window beforehand. A hex's node
// belongs to this trace when its stamp is the present generation; the others still hold
// whatever an earlier trace left.
struct TraceSetUp {
  Byte ground = 0;  // one of the StepTable ground bits
  bool barEnemyGround = false;
  bool barEnemyOccupied = false;
  Word side = 0;
  // With barEnemyOccupied: 1 when divisions of `side` stand in the hex, 2 when only
  // divisions of another side do.
  std::array<std::array<std::uint8_t, kMapRows + 1>, kMapColumns + 1> present{};
  std::uint32_t generation = 0;
  std::array<std::uint32_t, StepTable::kHexes> stamp{};
  // Every node of the window is set up, as a plain trace leaves the grid.
  bool complete = true;
};

}  // namespace korvane
