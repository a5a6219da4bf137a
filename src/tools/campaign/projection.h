// Where places fall on the hex map.
//
// One linear projection takes latitude and longitude to pixels of the map picture, and a
// place belongs to the hex whose centre is nearest. Working in the picture's pixels means
// the compiled map and the drawn map can never disagree about which hex a town is in.
//
// Picture geometry: the flat-topped hex (X, Y) has the top-left corner of its flat top at
// ((X - 1) * 82, (Y - 1) * 94), 47 pixels lower in even columns; it is 110 pixels wide
// (28 to the left of that corner, 82 to the right) and 94 high.
#pragma once

#include <array>
#include <optional>

#include "state/geometry.h"

namespace korvane::campaign {

inline constexpr int kHexPixW = 82;
inline constexpr int kHexPixH = 94;
inline constexpr int kHexFlatTop = 54;
inline constexpr int kHexLeftReach = 28;
// The picture covers every hex of the map whole.
inline constexpr int kMapPictureWidth = 42 * kHexPixW + kHexPixW;                  // 3526
inline constexpr int kMapPictureHeight = 31 * kHexPixH + kHexPixH / 2 + kHexPixH;  // 3055

struct PixelPoint {
  double x = 0;
  double y = 0;
};

struct LatLon {
  double lat = 0;
  double lon = 0;
};

// The projection: the picture's top-left corner sits at (north, west); one degree of
// latitude is `pxPerDegLat` pixels down, one of longitude `pxPerDegLon` to the right.
struct Frame {
  double north = 0;
  double west = 0;
  double pxPerDegLat = 0;
  double pxPerDegLon = 0;

  PixelPoint Project(LatLon p) const {
    return {(p.lon - west) * pxPerDegLon, (north - p.lat) * pxPerDegLat};
  }
  LatLon Unproject(PixelPoint p) const {
    return {north - p.y / pxPerDegLat, west + p.x / pxPerDegLon};
  }
};

// Centre of hex (X, Y) in picture pixels. Works for hexes off the map too.
PixelPoint HexCentre(int X, int Y);

// Top-left corner of the hex's flat top.
PixelPoint HexCorner(int X, int Y);

// The six corners of the hex outline, clockwise from the top-left corner of the flat top.
std::array<PixelPoint, 6> HexOutline(int X, int Y);

// The hex holding a point: the one with the nearest centre. Nothing when that hex is off
// the map.
std::optional<Hex> HexAt(PixelPoint p);

// The two corners of the side of hex (X, Y) in direction dir (1..6).
std::array<PixelPoint, 2> HexSide(int X, int Y, int dir);

// The neighbour of (X, Y) in direction dir, as signed coordinates (may be off the map).
std::array<int, 2> NeighbourOf(int X, int Y, int dir);

inline bool OnMap(int X, int Y) {
  return X >= 1 && X <= 43 && Y >= 1 && Y <= 32;
}

}  // namespace korvane::campaign
