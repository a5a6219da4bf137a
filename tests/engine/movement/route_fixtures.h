// Small helpers for building routes and roads in movement tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "movement/route.h"
#include "state/campaign.h"
#include "state/geometry.h"

namespace korvane::testing {

using Dirs = std::vector<Word>;

// Lays a road from (x, y) along dirs, with exits both ways at every joint; returns the
// hex where it ends.
inline Hex LayRoad(Campaign& c, Word x, Word y, const Dirs& dirs) {
  Hex at{x, y};
  c.Map[x][y].Road[0] = 1;
  for (Word dir : dirs) {
    const Hex next = Neighbour(at.X, at.Y, dir);
    c.Map[at.X][at.Y].Road[dir] = 1;
    c.Map[next.X][next.Y].Road[Opposite(dir)] = 1;
    c.Map[next.X][next.Y].Road[0] = 1;
    at = next;
  }
  return at;
}

// Where the directions lead from (x, y).
inline Hex WalkDirs(Word x, Word y, const Dirs& dirs) {
  Hex at{x, y};
  for (Word dir : dirs) at = Neighbour(at.X, at.Y, dir);
  return at;
}

// A traced route's steps, first step first.
inline Dirs RouteOf(const TracedRoute& route) {
  Dirs out;
  for (int i = 1; i <= route.StepCount && i <= kRouteSteps; ++i) out.push_back(route.Steps[i]);
  return out;
}

// A division's stored route up to its first empty entry.
inline Dirs StoredRoute(const TBrigade& b) {
  Dirs out;
  for (int i = 1; i <= 20 && b.Route[i] != 0; ++i) out.push_back(b.Route[i]);
  return out;
}

}  // namespace korvane::testing
