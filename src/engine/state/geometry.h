// Hex geometry: the six directions, distances and the nearest town.
//
// The map is a grid of vertical columns in which every even column sits half a hex lower
// than its odd neighbours, so the hex reached by a diagonal step depends on the parity of
// the column it starts from. Every rule that walks the map (route tracing, sighting,
// messengers, the computer opponent) goes through the one offset table below, so the
// parity convention lives in exactly one place.
#pragma once

#include <array>

#include "state/records.h"

namespace korvane {

struct Campaign;

// Directions as stored in every route array; 0 is "no move" or the end of a route.
enum HexDir : Word {
  kNoDir = 0,
  kNorth = 1,
  kNorthEast = 2,
  kSouthEast = 3,
  kSouth = 4,
  kSouthWest = 5,
  kNorthWest = 6,
};

// A hex by column X and row Y, both 1-based on the map; 0 means unset.
struct Hex {
  Word X = 0;
  Word Y = 0;
  friend constexpr bool operator==(const Hex&, const Hex&) = default;
};

struct HexOffset {
  int dx = 0;
  int dy = 0;
};

// kDirectionOffsets[odd][dir]: the step taken in direction dir (0..6) from an even
// (odd = 0) or odd (odd = 1) column. Entry 0 is the empty step.
inline constexpr std::array<std::array<HexOffset, 7>, 2> kDirectionOffsets{{
    {{{0, 0}, {0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},    // even column
    {{{0, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}}},  // odd column
}};

// True when bit `bit` (0..15) of value is set; Tester(x, 0) is the odd-column test.
// Bits outside 0..15 are never set.
constexpr bool Tester(Word value, Integer bit) {
  return bit >= 0 && bit < 16 && ((value >> bit) & 1u) != 0;
}

// The hex one step from (x, y) in direction dir; any dir outside 1..6 stays put. Nothing
// is checked against the map's edges: a step off column or row 1 gives 0 there, so
// callers test the edges first, as they must before indexing the map anyway.
constexpr Hex Neighbour(Word x, Word y, Word dir) {
  if (dir > 6) return {x, y};
  const HexOffset& o = kDirectionOffsets[Tester(x, 0) ? 1 : 0][dir];
  return {static_cast<Word>(x + o.dx), static_cast<Word>(y + o.dy)};
}

// The direction back the way a step came; 0 (and anything outside 1..6) gives 0.
constexpr Word Opposite(Word dir) {
  if (dir >= 1 && dir <= 3) return static_cast<Word>(dir + 3);
  if (dir >= 4 && dir <= 6) return static_cast<Word>(dir - 3);
  return kNoDir;
}

// Number of hex steps between two hexes.
Word Distance(Word X1, Word Y1, Word X2, Word Y2);

// The direction 1..6 of a first step from (X1, Y1) towards (X2, Y2); 0 for the same hex.
Word Direction(Word X1, Word Y1, Word X2, Word Y2);

// Moves the cursor (c.CurX, c.CurY) one hex in direction dir, unless the cursor is off
// the play area. The destination is not checked.
void Mover(Campaign& c, Word dir);

// The nearest active town to (X, Y) within 199 hexes, the lower-numbered on ties. Returns
// false with City = 0 and Dist = 200 when there is none. (The computer's assessment has
// its own search with the opposite tie rule: NearestTownLastOnTies in ai/assessment.cpp.)
bool FindNearestCity(const Campaign& c, Word X, Word Y, Word& City, Word& Dist);

}  // namespace korvane
