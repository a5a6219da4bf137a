/*
 * Answers questions about the campaign without changing it. Each table lookup tests its number
 * first and falls back to 0, an empty string or nullptr; the corps and army names go on through
 * LeaderName, which tests the stored leader number again. PlayArea works from the current extent
 * on each call.
 */
#include "state/queries.h"

#include <algorithm>

#include "state/campaign.h"
#include "state/codes.h"
#include "safeguards.h"

namespace korvane {

PlayRect PlayArea(const Campaign& c) {
  // StartX 0 and EndX 50 give columns 1 to 43; the explicit int lets a Word be compared with an
  // int.
  return {std::max<int>(c.Game.StartX, 1), std::max<int>(c.Game.StartY, 1),
          std::min<int>(c.Game.EndX, kMapColumns), std::min<int>(c.Game.EndY, kMapRows)};
}

bool OnPlayArea(const Campaign& c, Word x, Word y) {
  return PlayArea(c).Holds(x, y);
}

Word FogOf(const Campaign& c, Word side) {
  return IsSide(side) ? c.Game.Sides[side].Fog : 0;
}

bool PlayerUnderFullFog(const Campaign& c) {
  return FogOf(c, c.PlayerSide) == kFullFog;
}

std::string LeaderName(const Campaign& c, Word leader) {
  if (leader < 1 || leader > kLeaders) return {};
  return c.Game.Ldrs[leader].Name.str();
}

std::string CorpsLeaderName(const Campaign& c, Word Corps) {
  return IsCorps(Corps) ? LeaderName(c, c.Game.CrpsHQ[Corps].Leader) : std::string();
}

std::string ArmyLeaderName(const Campaign& c, Word army) {
  return IsArmy(army) ? LeaderName(c, c.Game.ArmyHQ[army].Leader) : std::string();
}

std::string TownName(const Campaign& c, Word town) {
  return IsTown(town) ? c.Game.Cities[town].Name.str() : std::string();
}

const TCorps* CorpsOf(const Campaign& c, const TBrigade& div) {
  return IsCorps(div.Crp) ? &c.Game.CrpsHQ[div.Crp] : nullptr;
}

}  // namespace korvane
