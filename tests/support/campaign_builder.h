// A small campaign built in a few lines: the whole map in play and clear, then towns,
// armies, corps and divisions added one call each, each in the first untouched slot (so
// a test may switch a unit off, as a reinforcement still to come, without losing it).
#pragma once

#include <memory>
#include <string>

#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"

namespace korvane::testing {

// The arms by the short names the tests use.
inline constexpr Byte kInfantry = kInfantryArm;
using korvane::kCavalryArm;
inline constexpr Byte kArtillery = kArtilleryArm;

// A campaign on a 43 x 32 map of clear, active hexes held by nobody, dated to a Mid Day
// in October 1806 so that no morning-only rule fires by accident.
inline std::unique_ptr<Campaign> NewCampaign(HeadlessFrontend& ui) {
  auto c = std::make_unique<Campaign>(ui);
  TGame& g = c->Game;
  g.StartX = 1;
  g.StartY = 1;
  g.EndX = kMapColumns;
  g.EndY = kMapRows;
  g.Current = {1806, 10, 10, kMidDay};
  g.Sides[1].Fog = 2;
  g.Sides[2].Fog = 2;
  for (auto& column : c->Map) {
    for (TerrainMap& cell : column) {
      cell.Active = true;
      cell.Terrain = kClear;
    }
  }
  c->PlayerSide = kFrance;
  c->EnemySide = kPrussia;
  return c;
}

template <class Pool>
Word FirstUntouched(const Pool& pool) {
  for (Word i = 1; i <= Pool::kHigh; ++i)
    if (pool[i] == typename Pool::value_type{}) return i;
  return 0;
}

// A town on town terrain; its hex is held by the town's side.
inline Word AddTown(Campaign& c, Word x, Word y, const std::string& name, Word side = 0) {
  const Word t = FirstUntouched(c.Game.Cities);
  TCities& town = c.Game.Cities[t];
  town.Active = true;
  town.Name = name;
  town.LX = x;
  town.LY = y;
  town.Side = static_cast<Byte>(side);
  town.ReportedSide = side;
  c.Map[x][y].Terrain = kTownTerrain;
  c.Map[x][y].Side = static_cast<Byte>(side);
  return t;
}

inline Word AddArmy(Campaign& c, Word side, Word x, Word y) {
  const Word a = FirstUntouched(c.Game.ArmyHQ);
  TArmy& army = c.Game.ArmyHQ[a];
  army.Active = true;
  army.Side = static_cast<Byte>(side);
  army.LX = x;
  army.LY = y;
  return a;
}

// An arrived corps of the army's side, led by a new leader called `leader`.
inline Word AddCorps(Campaign& c, Word army, Word x, Word y, const std::string& leader) {
  const Word side = c.Game.ArmyHQ[army].Side;
  const Word l = FirstUntouched(c.Game.Ldrs);
  TLeaders& ldr = c.Game.Ldrs[l];
  ldr.Active = true;
  ldr.Name = leader;
  ldr.Side = static_cast<Byte>(side);

  const Word k = FirstUntouched(c.Game.CrpsHQ);
  TCorps& crp = c.Game.CrpsHQ[k];
  crp.Active = true;
  crp.Side = static_cast<Byte>(side);
  crp.Army = static_cast<Byte>(army);
  crp.Leader = static_cast<Byte>(l);
  crp.LX = x;
  crp.LY = y;
  crp.OX[1] = x;
  crp.OY[1] = y;
  ldr.Assigned = k;
  return k;
}

// An arrived division of `side` with 1000 men, in `corps` (0 for none) and the corps'
// army.
inline Word AddDivision(Campaign& c, Word side, Word corps, Word x, Word y, Byte arm = kInfantry) {
  const Word d = FirstUntouched(c.Game.Brgd);
  TBrigade& div = c.Game.Brgd[d];
  div.Active = true;
  div.Name = "Division " + std::to_string(d);
  div.Side = static_cast<Byte>(side);
  div.Crp = static_cast<Byte>(corps);
  div.Army = corps != 0 ? c.Game.CrpsHQ[corps].Army : Byte{0};
  div.LX = x;
  div.LY = y;
  div.TrType = arm;
  div.Strngth = 1000;
  div.OverallMorale = 3;
  div.CurStance = 3;
  return d;
}

}  // namespace korvane::testing
