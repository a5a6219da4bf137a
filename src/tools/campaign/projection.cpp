#include "campaign/projection.h"

#include <cmath>

namespace korvane::campaign {

PixelPoint HexCorner(int X, int Y) {
  double x = (X - 1) * kHexPixW;
  double y = (Y - 1) * kHexPixH + ((X % 2 == 0) ? kHexPixH / 2 : 0);
  return {x, y};
}

PixelPoint HexCentre(int X, int Y) {
  PixelPoint c = HexCorner(X, Y);
  return {c.x + kHexFlatTop / 2.0, c.y + kHexPixH / 2.0};
}

std::array<PixelPoint, 6> HexOutline(int X, int Y) {
  PixelPoint c = HexCorner(X, Y);
  double h = kHexPixH;
  return {{{c.x, c.y},
           {c.x + kHexFlatTop, c.y},
           {c.x + kHexPixW, c.y + h / 2},
           {c.x + kHexFlatTop, c.y + h},
           {c.x, c.y + h},
           {c.x - kHexLeftReach, c.y + h / 2}}};
}

std::optional<Hex> HexAt(PixelPoint p) {
  // The nearest centre over a grid one hex wider than the map on every side, so that a
  // point just beyond the edge is recognised as off the map.
  int guess = static_cast<int>(std::floor((p.x - kHexFlatTop / 2.0) / kHexPixW)) + 1;
  double best = -1;
  int bx = 0, by = 0;
  for (int X = guess - 1; X <= guess + 2; ++X) {
    if (X < 0 || X > 44) continue;
    double cy0 = HexCentre(X, 1).y;
    int gy = static_cast<int>(std::floor((p.y - cy0) / kHexPixH)) + 1;
    for (int Y = gy - 1; Y <= gy + 2; ++Y) {
      if (Y < 0 || Y > 33) continue;
      PixelPoint c = HexCentre(X, Y);
      double d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
      if (best < 0 || d < best) {
        best = d;
        bx = X;
        by = Y;
      }
    }
  }
  if (best < 0 || !OnMap(bx, by)) return std::nullopt;
  return Hex{static_cast<Word>(bx), static_cast<Word>(by)};
}

std::array<PixelPoint, 2> HexSide(int X, int Y, int dir) {
  auto o = HexOutline(X, Y);
  // Outline corners: 0 top-left, 1 top-right, 2 right, 3 bottom-right, 4 bottom-left,
  // 5 left. Side d runs between the corners below.
  static constexpr int kFrom[7] = {0, 0, 1, 2, 3, 4, 5};
  static constexpr int kTo[7] = {0, 1, 2, 3, 4, 5, 0};
  return {o[kFrom[dir]], o[kTo[dir]]};
}

std::array<int, 2> NeighbourOf(int X, int Y, int dir) {
  const HexOffset& off = kDirectionOffsets[(X % 2 != 0) ? 1 : 0][dir];
  return {X + off.dx, Y + off.dy};
}

}  // namespace korvane::campaign
