#include "state/geometry.h"

#include "state/campaign.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word AbsDiff(Word a, Word b) {
  return static_cast<Word>(a > b ? a - b : b - a);
}

}  // namespace

// A coarse compass: straight north or south only when the target is more rows than
// columns away, otherwise the diagonal on the target's side. A target in the same row
// counts as south, so it is reached by the south-east or south-west step.
Word Direction(Word X1, Word Y1, Word X2, Word Y2) {
  const Word dx = AbsDiff(X1, X2);
  const Word dy = AbsDiff(Y1, Y2);
  const bool north = Y1 > Y2;
  if (dy > dx) return north ? kNorth : kSouth;
  if (dx == 0) return kNoDir;
  const bool east = X2 > X1;
  if (east) return north ? kNorthEast : kSouthEast;
  return north ? kNorthWest : kSouthWest;
}

// An unset cursor (column or row 0) must stay unset, so a caller that forgot to place it
// never wanders onto the map from nowhere.
void Mover(Campaign& c, Word dir) {
  if (c.CurX < 1 || c.CurX > c.Game.EndX || c.CurY < 1 || c.CurY > c.Game.EndY) return;
  const Hex next = Neighbour(c.CurX, c.CurY, dir);
  c.CurX = next.X;
  c.CurY = next.Y;
}

bool FindNearestCity(const Campaign& c, Word X, Word Y, Word& City, Word& Dist) {
  Dist = 200;
  City = 0;
  bool found = false;
  for (Word i = 1; i <= kTowns; ++i) {
    const TCities& town = c.Game.Cities[i];
    if (!town.Active) continue;
    const Word d = Distance(town.LX, town.LY, X, Y);
    if (d < Dist) {
      Dist = d;
      City = i;
      found = true;
    }
  }
  return found;
}

}  // namespace korvane
