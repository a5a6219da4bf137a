#include "flow/housekeeping.h"

#include <algorithm>
#include <array>
#include <string>

#include "command/reports.h"
#include "flow/report_writing.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/random.h"
#include "supply/wagons.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Byte kRemovedEntryTurn = 254;
// Corps due in this many periods or more never arrive.
constexpr Byte kNeverArrives = 250;
constexpr int kMaxStackTurns = 51;

bool IsSide(Word side) {
  return side == kFrance || side == kPrussia;
}

// The play area clipped to the map, so a damaged extent never indexes past the map.
struct Area {
  int x1, y1, x2, y2;
};

Area PlayArea(const Campaign& c) {
  return {std::max<int>(c.Game.StartX, 1), std::max<int>(c.Game.StartY, 1),
          std::min<int>(c.Game.EndX, kMapColumns), std::min<int>(c.Game.EndY, kMapRows)};
}

void PushStack(TerrainMap& cell, Byte kind, Word index) {
  if (cell.StackNmbr >= kStackSize) return;
  ++cell.StackNmbr;
  cell.Stack[1][cell.StackNmbr] = kind;
  cell.Stack[2][cell.StackNmbr] = static_cast<Byte>(index);
}

void AddToStack(Campaign& c, Word x, Word y, Byte kind, Word index) {
  if (OnPlayArea(c, x, y)) PushStack(c.Map[x][y], kind, index);
}

std::string LeaderName(const Campaign& c, Word leader) {
  if (leader < 1 || leader > kLeaders) return {};
  return c.Game.Ldrs[leader].Name.str();
}

// A town that keeps its holder still tells a fog-bound army when its stock has changed
// since the army last heard: the nearest army of that side gets the figure.
void ReportTownStock(Campaign& c, Word t, Word side) {
  const TCities& town = c.Game.Cities[t];
  Word army = 0;
  Word best = 100;
  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& hq = c.Game.ArmyHQ[a];
    if (!hq.Active || hq.Side != side) continue;
    const Word d = Distance(town.LX, town.LY, hq.LX, hq.LY);
    if (d < best) {
      best = d;
      army = a;
    }
  }
  if (army == 0) return;
  const Word r = GetAvailableCaptureReport(c);
  if (r == 0) return;
  TCaptureReports& report = c.Game.CaptReports[r];
  report.FromCrp = 0;
  report.Town = t;
  report.Supplies = town.Spls;
  report.Foraged = 0;
  AddressReport(c, report, army, side, {town.LX, town.LY});
  report.Active = true;
}

}  // namespace

bool OnPlayArea(const Campaign& c, Word x, Word y) {
  const Area a = PlayArea(c);
  return x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

Word FogOf(const Campaign& c, Word side) {
  return IsSide(side) ? c.Game.Sides[side].Fog : 0;
}

bool PlayerUnderFullFog(const Campaign& c) {
  return FogOf(c, c.PlayerSide) == kFullFog;
}

std::string CorpsLeaderName(const Campaign& c, Word Corps) {
  if (Corps < 1 || Corps > kCorps) return {};
  return LeaderName(c, c.Game.CrpsHQ[Corps].Leader);
}

// Under full fog the player's own formations stand where their reports last put them,
// enemy corps are not shown at all, and an enemy division shows where it was last
// reported unless the player's troops hold that hex and would see it is gone.
void SetStackNmbr(Campaign& c) {
  const Area area = PlayArea(c);
  for (int x = area.x1; x <= area.x2; ++x) {
    for (int y = area.y1; y <= area.y2; ++y) {
      TerrainMap& cell = c.Map[x][y];
      cell.StackNmbr = 0;
      for (int n = 1; n <= kStackSize; ++n) {
        cell.Stack[1][n] = 0;
        cell.Stack[2][n] = 0;
      }
    }
  }

  const Word me = c.PlayerSide;
  const bool fullFog = FogOf(c, me) == kFullFog;
  TGame& g = c.Game;

  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& hq = g.ArmyHQ[a];
    if (hq.Active && hq.Side == me) AddToStack(c, hq.LX, hq.LY, kStackArmy, a);
  }
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active || crp.EntryTurn != 0) continue;
    if (!fullFog) {
      AddToStack(c, crp.LX, crp.LY, kStackCorps, k);
    } else if (crp.Side == me) {
      AddToStack(c, crp.ReportedX, crp.ReportedY, kStackCorps, k);
    }
  }
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = g.Brgd[d];
    if (!div.Active || div.EntryTurn != 0) continue;
    if (!fullFog) {
      AddToStack(c, div.LX, div.LY, kStackDivision, d);
    } else if (div.Side == me) {
      AddToStack(c, div.ReportedX, div.ReportedY, kStackDivision, d);
    } else {
      const Word x = div.EnemyReportedX;
      const Word y = div.EnemyReportedY;
      if (OnPlayArea(c, x, y) && c.Map[x][y].Side != me) AddToStack(c, x, y, kStackDivision, d);
    }
  }
  for (Word w = 1; w <= kWagons; ++w) {
    const TSupplyWagon& wagon = g.Wgns[w];
    if (wagon.Active && wagon.Side == me) AddToStack(c, wagon.LX, wagon.LY, kStackWagon, w);
  }
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (town.Spls != 0) AddToStack(c, town.LX, town.LY, kStackDepot, t);
  }
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (town.Hospital != 0) AddToStack(c, town.LX, town.LY, kStackHospital, t);
  }
}

void ShuffleStack(Campaign& c, Word X, Word Y) {
  if (!OnPlayArea(c, X, Y)) return;
  TerrainMap& cell = c.Map[X][Y];
  const int n = std::min<int>(cell.StackNmbr, kStackSize);
  if (n < 1) return;
  const Byte kind = cell.Stack[1][1];
  const Byte index = cell.Stack[2][1];
  for (int i = 1; i < n; ++i) {
    cell.Stack[1][i] = cell.Stack[1][i + 1];
    cell.Stack[2][i] = cell.Stack[2][i + 1];
  }
  cell.Stack[1][n] = kind;
  cell.Stack[2][n] = index;
}

void PutUnitOnTopOfStack(Campaign& c, Word X, Word Y, Word Index, Word Kind) {
  if (Index == 0 || !OnPlayArea(c, X, Y)) return;
  const TerrainMap& cell = c.Map[X][Y];
  for (int turn = 0; turn < kMaxStackTurns; ++turn) {
    if (cell.Stack[1][1] == Kind && cell.Stack[2][1] == Index) return;
    ShuffleStack(c, X, Y);
  }
}

// Occupation settles only the hexes of the rectangle (where a division has just moved),
// but proximity is judged over the whole play area every time: a division's reach of two
// hexes extends past any rectangle. Towns are left to occupation alone, so a garrison
// must be driven out before its town changes hands.
void DetermineControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2) {
  TGame& g = c.Game;
  const Area area = PlayArea(c);

  // Which sides stand in, or within two hexes of, each hex ([0] French, [1] others for
  // occupation; [0] side 1, [1] side 2 for proximity).
  using Presence = std::array<bool, 2>;
  Table<Table<Presence, kMapRows>, kMapColumns> inHex{};
  Table<Table<Presence, kMapRows>, kMapColumns> near{};

  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = g.Brgd[d];
    if (!div.Active) continue;
    if (OnPlayArea(c, div.LX, div.LY)) inHex[div.LX][div.LY][div.Side == kFrance ? 0 : 1] = true;
    if (!IsSide(div.Side)) continue;
    // Two hexes away is never more than two columns or two rows away.
    for (int x = std::max<int>(area.x1, div.LX - 2); x <= std::min<int>(area.x2, div.LX + 2); ++x) {
      for (int y = std::max<int>(area.y1, div.LY - 2); y <= std::min<int>(area.y2, div.LY + 2);
           ++y) {
        if (Distance(static_cast<Word>(x), static_cast<Word>(y), div.LX, div.LY) <= 2)
          near[x][y][div.Side - 1] = true;
      }
    }
  }

  for (int x = std::max<int>(X1, area.x1); x <= std::min<int>(X2, area.x2); ++x) {
    for (int y = std::max<int>(Y1, area.y1); y <= std::min<int>(Y2, area.y2); ++y) {
      TerrainMap& cell = c.Map[x][y];
      if (cell.Terrain == kSea) continue;
      const Presence& p = inHex[x][y];
      if (p[0] && !p[1]) cell.Side = static_cast<Byte>(kFrance);
      if (p[1] && !p[0]) cell.Side = static_cast<Byte>(kPrussia);
    }
  }

  for (int x = area.x1; x <= area.x2; ++x) {
    for (int y = area.y1; y <= area.y2; ++y) {
      TerrainMap& cell = c.Map[x][y];
      if (cell.Terrain == kSea || cell.Terrain == kTownTerrain) continue;
      const Presence& p = near[x][y];
      if (p[0] && !p[1]) cell.Side = static_cast<Byte>(kFrance);
      if (p[1] && !p[0]) cell.Side = static_cast<Byte>(kPrussia);
    }
  }

  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = g.Cities[t];
    if (!town.Active || !OnPlayArea(c, town.LX, town.LY)) continue;
    const Word s = c.Map[town.LX][town.LY].Side;
    if (s == 0) continue;

    if (town.Side == s) {
      if (g.Current.Period == kMorning && FogOf(c, s) == kFullFog && town.ReportedSply != town.Spls)
        ReportTownStock(c, t, s);
      continue;
    }

    town.Side = static_cast<Byte>(s);
    for (Word a = 1; a <= kArmies; ++a) {
      TArmy& hq = g.ArmyHQ[a];
      if (hq.Active && hq.CommSource == t && hq.Side != s) hq.NoLOC = true;
    }
    const Word total = static_cast<Word>(town.Forage + town.Spls);
    Word corps = 0;
    Word spls = 0;
    Word forage = 0;
    (void)SuppliesCaptured(c, corps, spls, forage, t);
    ReportTownCapture(c, t, corps, spls, forage, total);
  }
}

void ReportTownCapture(Campaign& c, Word Town, Word Corps, Word Spls, Word Forage, Word Total) {
  if (Corps < 1 || Corps > kCorps) return;
  const TCorps& crp = c.Game.CrpsHQ[Corps];
  const TCities& town = c.Game.Cities[Town];
  const Word s = town.Side;

  if (FogOf(c, s) == kFullFog) {
    if (const Word r = GetAvailableCaptureReport(c); r != 0) {
      TCaptureReports& report = c.Game.CaptReports[r];
      report.FromCrp = Corps;
      report.Town = Town;
      report.Supplies = Spls;
      report.Foraged = Forage;
      AddressReport(c, report, crp.Army, crp.Side, {crp.LX, crp.LY});
      report.Active = true;
    }
    WriteGeneralReport(c, Corps);
  } else if (FogOf(c, c.PlayerSide) != kFullFog) {
    if (s == kPrussia) c.UI.MessageDialog(town.Name.str() + " has fallen to Prussia.");
    if (s == kFrance) c.UI.MessageDialog(town.Name.str() + " has fallen to France.");
    c.UI.MessageDialog(std::to_string(Total) + " supplies foraged by " + CorpsLeaderName(c, Corps));
  }
}

// The countdown and the arrival happen in the same pass, so a corps due in k periods
// arrives on the k-th call. A corps arrives where it stands only on ground its own side
// holds; otherwise it marches in at its army's entry point.
void CheckForReinforcements(Campaign& c) {
  TGame& g = c.Game;
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = g.CrpsHQ[k];
    if (crp.Active && crp.EntryTurn != 0) crp.Active = false;
    if (!crp.Active && crp.EntryTurn > 0 && crp.EntryTurn < kNeverArrives) --crp.EntryTurn;
    if (crp.Active || crp.EntryTurn != 0) continue;

    crp.Active = true;
    if (!OnPlayArea(c, crp.LX, crp.LY) || c.Map[crp.LX][crp.LY].Side != crp.Side) {
      if (crp.Army < 1 || crp.Army > kArmies) {
        crp.Active = false;
        continue;
      }
      crp.LX = g.ArmyHQ[crp.Army].EnterPtX;
      crp.LY = g.ArmyHQ[crp.Army].EnterPtY;
    }

    if (crp.Side == c.PlayerSide) c.UI.MessageDialog(CorpsLeaderName(c, k) + " has arrived!");
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = g.Brgd[d];
      if (div.Crp != k) continue;
      div.Active = true;
      div.LX = crp.LX;
      div.LY = crp.LY;
      div.EntryTurn = 0;
    }
  }
}

void GoodMorningStuff(Campaign& c) {
  TGame& g = c.Game;

  // The Prussian columns start the day a step ahead.
  for (TBrigade& div : g.Brgd)
    if (div.Active && div.Side == kPrussia) ++div.MovePulses;

  // A night's rest, shorter for troops facing the enemy; only supplied troops recover.
  for (TBrigade& div : g.Brgd) {
    if (div.DaysWOSpls != 0) continue;
    const Word rest = div.InContact ? 2 : 4;
    div.Fatigue = div.Fatigue <= rest ? 0 : static_cast<Word>(div.Fatigue - rest);
  }

  DailyConvoys(c);
  HospitalGrowth(c);
  ReturnOfWounded(c);

  const bool playerSees = FogOf(c, c.PlayerSide) != kFullFog;
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active) continue;
    crp.RestDay = crp.OrderRest;
    if (crp.OrderRest && crp.Side == c.PlayerSide && playerSees)
      c.UI.MessageDialog("Corps under " + CorpsLeaderName(c, k) + " is resting");
    crp.OrderRest = false;
  }
}

// A side's morale averages its corps' averages together with its unattached divisions,
// but divides by the number of divisions: a side of big corps reads lower than the
// divisions' own morale would suggest.
void TroopAndMoraleTotals(Campaign& c) {
  TGame& g = c.Game;
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = g.ArmyHQ[a];
    if (!IsSide(army.Side)) continue;
    const Byte side = army.Side;
    army.NbrBrgd = 0;
    army.NbrCrp = 0;
    unsigned morale = 0;

    for (Word k = 1; k <= kCorps; ++k) {
      TCorps& crp = g.CrpsHQ[k];
      if (!crp.Active || crp.Army != a || crp.Side != side) continue;
      crp.Infantry = 0;
      crp.Cavalry = 0;
      crp.Guns = 0;
      crp.Stragglers = 0;
      crp.Wounded = 0;
      crp.AvgFatigue = 0;
      crp.NbrBrgd = 0;
      crp.TempOX = 0;
      crp.TempOY = 0;
      crp.TempUrgency = 0;
      crp.TempMarchGuns = false;
      unsigned corpsMorale = 0;
      unsigned fatigue = 0;
      for (const TBrigade& div : g.Brgd) {
        if (!div.Active || div.Army != a || div.Side != side || div.Crp != k) continue;
        switch (div.TrType) {
          case 1:
            crp.Infantry = static_cast<Word>(crp.Infantry + div.Strngth);
            break;
          case 2:
            crp.Cavalry = static_cast<Word>(crp.Cavalry + div.Strngth);
            break;
          case 3:
            crp.Guns = static_cast<Word>(crp.Guns + div.Strngth);
            break;
          default:
            break;
        }
        crp.Stragglers = static_cast<Word>(crp.Stragglers + div.Stragglers);
        crp.Wounded = static_cast<Word>(crp.Wounded + div.Wounded);
        ++crp.NbrBrgd;
        corpsMorale += div.OverallMorale;
        fatigue += div.Fatigue;
      }
      if (crp.NbrBrgd != 0) {
        crp.AvgMorale = static_cast<Byte>(corpsMorale / crp.NbrBrgd);
        crp.AvgFatigue = static_cast<Word>(fatigue / crp.NbrBrgd);
      }
      army.NbrBrgd = static_cast<Word>(army.NbrBrgd + crp.NbrBrgd);
      morale += crp.AvgMorale;
      ++army.NbrCrp;
    }

    for (const TBrigade& div : g.Brgd) {
      if (!div.Active || div.Army != a || div.Side != side || div.Crp != 0) continue;
      ++army.NbrBrgd;
      morale += div.OverallMorale;
    }

    if (army.NbrBrgd != 0) g.Sides[side].AvgMorale = static_cast<Word>(morale / army.NbrBrgd);
  }
}

void RemoveCorps(Campaign& c, Word Corps) {
  if (Corps < 1 || Corps > kCorps) return;
  TCorps& crp = c.Game.CrpsHQ[Corps];
  crp.Active = false;
  crp.AIControl = true;
  crp.Inspire = 0;
  crp.Combat = 0;
  crp.Admin = 0;
  crp.LX = 0;
  crp.LY = 0;
  crp.Leader = 0;
  crp.Side = 0;
  crp.Army = 0;
  for (int i = 1; i <= 3; ++i) {
    crp.OX[i] = 0;
    crp.OY[i] = 0;
  }
  crp.TempOX = 0;
  crp.TempOY = 0;
  crp.Ntn = 0;
  crp.CrySupplies = 0;
  crp.CommandStress = 0;
  crp.Urgency = 0;
  crp.AvgFatigue = 0;
  crp.Infantry = 0;
  crp.Cavalry = 0;
  crp.AvgMorale = 0;
  crp.NbrBrgd = 0;
  crp.CheckSum = 0;
  crp.EntryTurn = kRemovedEntryTurn;
  // Every messenger riding to this corps (ToCorps = Corps) is wiped out here: WipeOutMessenger.
}

void ClearDivision(Campaign& c, Word Division) {
  if (Division < 1 || Division > kDivisions) return;
  TBrigade& div = c.Game.Brgd[Division];
  ++c.Game.VPS.Divisions[div.Side == kFrance ? 1 : 2];
  div.Name = "";
  div.Active = false;
  div.InContact = false;
  div.Known = false;
  for (Word& action : div.Action) action = 0;
  div.LX = 0;
  div.LY = 0;
  div.Side = 0;
  div.Ntn = 0;
  div.Army = 0;
  div.Crp = 0;
  div.Strngth = 0;
  div.TrType = 0;
  div.OverallMorale = 0;
  div.MovePulses = 0;
  div.Quality = 0;
  div.CurStance = 0;
  div.RetreatU = 0;
  div.OX = 0;
  div.OY = 0;
  for (Byte& step : div.Route) step = 0;
  div.CheckSum = 0;
  div.EntryTurn = kRemovedEntryTurn;
}

void SkirmishReset(Campaign& c) {
  for (auto& column : c.Map) {
    for (TerrainMap& cell : column) {
      cell.LastStrngth[1] = 0;
      cell.LastStrngth[2] = 0;
      cell.Skirmish = false;
    }
  }
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || !IsSide(div.Side) || !OnPlayArea(c, div.LX, div.LY)) continue;
    Word& total = c.Map[div.LX][div.LY].LastStrngth[div.Side];
    total = static_cast<Word>(total + div.Strngth);
  }
  for (const TBattleList& battle : c.BattleList) {
    if (battle.btltype != 9 && battle.btltype != 10) continue;
    if (OnPlayArea(c, battle.xx, battle.yy)) c.Map[battle.xx][battle.yy].Skirmish = true;
  }
}

void CleanUpFormations(Campaign& c) {
  for (TBrigade& div : c.Game.Brgd)
    if (div.Active && div.Side == 0) div.Active = false;
  RemoveEmptyCorps(c);
}

void RemoveEmptyCorps(Campaign& c) {
  TGame& g = c.Game;
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active || crp.EntryTurn != 0) continue;
    const bool hasDivisions = std::any_of(g.Brgd.begin(), g.Brgd.end(), [&](const TBrigade& div) {
      return div.Active && div.EntryTurn == 0 && div.Side == crp.Side && div.Crp == k;
    });
    if (hasDivisions) continue;
    c.UI.MessageDialog("Corps under " + CorpsLeaderName(c, k) + " has been removed.");
    if (crp.Leader >= 1 && crp.Leader <= kLeaders) g.Ldrs[crp.Leader].Assigned = 0;
    RemoveCorps(c, k);
  }
}

}  // namespace korvane
