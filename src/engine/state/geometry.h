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

// Number of hex steps between two hexes. Shifting each column up by half its number
// (rounded up) straightens the grid so that every step changes the column, the shifted
// row or their sum by one, and the distance is the largest of the three changes. It runs
// in the innermost loops of sighting, control and the computer's assessment, so it is
// kept inline and free of branches on parity.
constexpr Word Distance(Word X1, Word Y1, Word X2, Word Y2) {
  const int dq = static_cast<int>(X2) - static_cast<int>(X1);
  const int dr = (static_cast<int>(Y2) - (static_cast<int>(X2) + 1) / 2) -
                 (static_cast<int>(Y1) - (static_cast<int>(X1) + 1) / 2);
  const int ds = dq + dr;
  const int a = dq < 0 ? -dq : dq;
  const int b = dr < 0 ? -dr : dr;
  const int s = ds < 0 ? -ds : ds;
  const int far = a > b ? a : b;
  return static_cast<Word>(far > s ? far : s);
}

// The hexes at most two steps from a hex, as offsets from it, by the parity of its column
// (the index of kDirectionOffsets), nearest first: the hex itself, then the six one step
// away, then the twelve two steps away. Sighting and hex control look only there.
inline constexpr int kWithinOne = 7;
inline constexpr int kWithinTwo = 19;
using Neighbourhood = std::array<HexOffset, kWithinTwo>;

constexpr Neighbourhood HexesWithinTwo(int odd) {
  // Two steps never change the column or the row by more than two.
  const Word x0 = static_cast<Word>(10 + odd);
  const Word y0 = 10;
  Neighbourhood out{};
  int n = 0;
  for (Word steps = 0; steps <= 2; ++steps)
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (Distance(x0, y0, static_cast<Word>(x0 + dx), static_cast<Word>(y0 + dy)) == steps)
          out[static_cast<std::size_t>(n++)] = {dx, dy};
  return out;
}

inline constexpr std::array<Neighbourhood, 2> kNearHexes{HexesWithinTwo(0), HexesWithinTwo(1)};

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
