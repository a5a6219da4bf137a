// Questions every rule asks of the shared game: is this a hex of the play area, which fog
// a side plays under, who leads a formation.
//
// They live here, below every rule folder, so that movement, combat, supply and the
// computer opponent can ask them without reaching up into the turn driver's chores.
#pragma once

#include <string>

#include "state/records.h"

namespace korvane {

struct Campaign;

// The play area clipped to the map, so a damaged extent never indexes past the map; for
// any sound scenario it is the whole map.
struct PlayRect {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
PlayRect PlayArea(const Campaign& c);

// True when (x, y) is a hex of the play area (and therefore of the map).
bool OnPlayArea(const Campaign& c, Word x, Word y);

// The fog level a side plays under; 0 for anything that is not a side.
Word FogOf(const Campaign& c, Word side);
// The local player plays under full fog of war and knows his own forces by report.
bool PlayerUnderFullFog(const Campaign& c);

// The name of a leader, of a corps' leader and of an army's leader; empty when there is
// none, so a damaged reference shows a blank rather than indexing outside the table.
std::string LeaderName(const Campaign& c, Word leader);
std::string CorpsLeaderName(const Campaign& c, Word Corps);
std::string ArmyLeaderName(const Campaign& c, Word army);

// A town's name; empty for anything that is not a town.
std::string TownName(const Campaign& c, Word town);

// True when the division is in play and stands on (x, y).
constexpr bool ActiveOnHex(const TBrigade& div, Word x, Word y) {
  return div.Active && div.LX == x && div.LY == y;
}

// The corps a division belongs to, or nullptr when it names none.
const TCorps* CorpsOf(const Campaign& c, const TBrigade& div);

}  // namespace korvane
