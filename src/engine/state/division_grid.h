// The active divisions hex by hex, for the rules that ask what stands near a hex.
//
// Sighting compares every division with the divisions around it; looking in the
// nineteen hexes within two steps instead of at all ninety-six keeps it cheap, as it runs
// after every division's step. The grid lives in the campaign and is empty between
// calls: a rule fills it, reads it while no division moves, and empties it again.
#pragma once

#include <array>
#include <cstdint>

#include "state/map_records.h"
#include "state/records.h"

namespace korvane {

struct DivisionGrid {
  // Bit d - 1 (of the two words together) is set when division d stands in the hex, so
  // taking the bits from the lowest visits the divisions in table order.
  using Mask = std::array<std::uint64_t, 2>;
  static_assert(kDivisions <= 128);

  std::array<std::array<Mask, kMapRows + 1>, kMapColumns + 1> at{};
  // The hexes filled, so that emptying touches only them.
  std::array<std::array<Byte, 2>, kDivisions> filled{};
  int filledCount = 0;

  // Puts every active division of g on its hex. When an active division stands off the
  // map (a hex nobody can be near by looking around it) the grid is left empty and the
  // answer is false: the caller then compares every pair instead.
  bool Fill(const TGame& g) {
    for (int d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = g.Brgd[d];
      if (!b.Active) continue;
      if (b.LX < 1 || b.LX > kMapColumns || b.LY < 1 || b.LY > kMapRows) {
        Empty();
        return false;
      }
      Mask& m = at[b.LX][b.LY];
      if (m[0] == 0 && m[1] == 0)
        filled[static_cast<std::size_t>(filledCount++)] = {static_cast<Byte>(b.LX),
                                                           static_cast<Byte>(b.LY)};
      m[static_cast<std::size_t>((d - 1) / 64)] |= std::uint64_t{1} << ((d - 1) % 64);
    }
    return true;
  }

  void Empty() {
    for (int i = 0; i < filledCount; ++i)
      at[filled[static_cast<std::size_t>(i)][0]][filled[static_cast<std::size_t>(i)][1]] = Mask{};
    filledCount = 0;
  }

  // The divisions in the hex (x, y), or none when it lies off the grid.
  Mask In(int x, int y) const {
    if (x < 0 || x > kMapColumns || y < 0 || y > kMapRows) return Mask{};
    return at[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
};

}  // namespace korvane
