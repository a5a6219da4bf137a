#include "state/visibility.h"

#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "safeguards.h"

namespace korvane {

namespace {

bool NotYetArrived(Byte entryTurn) {
  return entryTurn != 0;
}

// An enemy headquarters shows only where the other side's troops stand with it.
bool TroopsOfAnotherSideWith(const Campaign& c, const TCorps& corps) {
  for (const TBrigade& b : c.Game.Brgd)
    if (b.Active && b.Side != corps.Side && b.LX == corps.LX && b.LY == corps.LY) return true;
  for (const TCorps& other : c.Game.CrpsHQ)
    if (other.Active && other.Side != corps.Side && other.LX == corps.LX && other.LY == corps.LY)
      return true;
  return false;
}

void FillTrue(DivisionSeen& s, const TBrigade& b) {
  s.Strength = b.Strngth;
  s.Stragglers = b.Stragglers;
  s.Wounded = b.Wounded;
  s.Fatigue = b.Fatigue;
  s.DaysWOSpls = b.DaysWOSpls;
  s.Morale = b.OverallMorale;
  s.Stance = b.CurStance;
}

void FillReported(DivisionSeen& s, const TBrigade& b) {
  s.Strength = b.ReportedStrngth;
  s.Stragglers = b.ReportedStragglers;
  s.Wounded = b.ReportedWounded;
  s.Fatigue = b.ReportedFatigue;
  s.DaysWOSpls = b.ReportedDaysWOSPls;
  s.Morale = b.ReportedMorale;
  s.Stance = b.ReportedStance;
}

void FillTrue(CorpsSeen& s, const TCorps& k) {
  s.Infantry = k.Infantry;
  s.Cavalry = k.Cavalry;
  s.Guns = k.Guns;
  s.Fatigue = k.AvgFatigue;
  s.Morale = k.AvgMorale;
  s.Stragglers = k.Stragglers;
  s.Wounded = k.Wounded;
  s.CommandStress = k.CommandStress;
  s.Supplies = k.CrySupplies;
  s.Depot = k.CurDepot;
  s.OrderToGuns = k.OrderToGuns;
}

void FillReported(CorpsSeen& s, const Campaign& c, Word k) {
  const TCorps& corps = c.Game.CrpsHQ[k];
  s.Infantry = corps.ReportedInfantry;
  s.Cavalry = corps.ReportedCavalry;
  s.Guns = corps.ReportedGuns;
  s.Fatigue = corps.ReportedFatigue;
  s.Morale = corps.ReportedMorale;
  // No report carries the corps' own losses; its divisions' reports do.
  for (const TBrigade& b : c.Game.Brgd) {
    if (!b.Active || b.Crp != k) continue;
    s.Stragglers += b.ReportedStragglers;
    s.Wounded += b.ReportedWounded;
  }
  s.CommandStress = corps.ReportedCommandStress;
  s.Supplies = corps.ReportedSpls;
  s.Depot = corps.ReportedDepot;
  s.OrderToGuns = corps.ReportedOrderToGuns;
}

}  // namespace

bool KnowsOwnByReport(const Campaign& c, Word side) {
  return FogOf(c, side) == kFullFog;
}

Hex CorpsPlacedAt(const Campaign& c, Word side, Word k) {
  if (!IsCorps(k)) return {};
  const TCorps& corps = c.Game.CrpsHQ[k];
  if (!KnowsOwnByReport(c, side)) return {corps.LX, corps.LY};
  if (corps.Side == side) return {corps.ReportedX, corps.ReportedY};
  return {};
}

Hex DivisionPlacedAt(const Campaign& c, Word side, Word d) {
  if (!IsDivision(d)) return {};
  const TBrigade& b = c.Game.Brgd[d];
  if (!KnowsOwnByReport(c, side)) return {b.LX, b.LY};
  if (b.Side == side) return {b.ReportedX, b.ReportedY};
  const Word x = b.EnemyReportedX;
  const Word y = b.EnemyReportedY;
  if (!OnPlayArea(c, x, y) || c.Map[x][y].Side == side) return {};
  return {x, y};
}

DivisionSeen SeeDivision(const Campaign& c, Word side, Word d) {
  DivisionSeen s;
  if (!IsDivision(d)) return s;
  const TBrigade& b = c.Game.Brgd[d];
  const Word fog = FogOf(c, side);
  const bool onMap = b.Active && !NotYetArrived(b.EntryTurn);
  const Hex at = DivisionPlacedAt(c, side, d);
  if (b.Side == side) {
    const bool reported = fog == kFullFog;
    if (reported)
      FillReported(s, b);
    else
      FillTrue(s, b);
    s.OutOfSupplyShown = !reported && b.DaysWOSpls != 0;
    if (onMap) {
      s.sight = reported ? Sight::Reported : Sight::True;
      s.at = at;
    }
    return s;
  }
  if (!onMap) return s;
  switch (fog) {
    case kMinimalFog:
      FillTrue(s, b);
      s.sight = Sight::True;
      break;
    case kEnemyFog:
      if (b.Known) s.sight = Sight::Sighted;
      break;
    case kFullFog:
      if (b.EnemyReportedStrength != 0 && at != Hex{}) s.sight = Sight::Sighted;
      break;
    default:
      break;
  }
  if (s.sight == Sight::Sighted) s.Strength = b.EnemyReportedStrength;
  if (Shown(s.sight)) s.at = at;
  return s;
}

CorpsSeen SeeCorps(const Campaign& c, Word side, Word k) {
  CorpsSeen s;
  if (!IsCorps(k)) return s;
  const TCorps& corps = c.Game.CrpsHQ[k];
  const Word fog = FogOf(c, side);
  const bool onMap = corps.Active && !NotYetArrived(corps.EntryTurn);
  const Hex at = CorpsPlacedAt(c, side, k);
  if (corps.Side == side) {
    const bool reported = fog == kFullFog;
    if (reported)
      FillReported(s, c, k);
    else
      FillTrue(s, corps);
    s.OutOfSupplyShown = !reported && corps.CrySupplies == 0;
    if (onMap) {
      s.sight = reported ? Sight::Reported : Sight::True;
      s.at = at;
    }
    return s;
  }
  if (!onMap || at == Hex{}) return s;
  if (fog == kMinimalFog) {
    FillTrue(s, corps);
    s.sight = Sight::True;
  } else if (TroopsOfAnotherSideWith(c, corps)) {
    s.sight = Sight::Sighted;
  }
  if (Shown(s.sight)) s.at = at;
  return s;
}

ArmySeen SeeArmy(const Campaign& c, Word side, Word a) {
  ArmySeen s;
  if (!IsArmy(a)) return s;
  const TArmy& army = c.Game.ArmyHQ[a];
  if (!army.Active) return s;
  s.sight = army.Side == side || FogOf(c, side) == kMinimalFog ? Sight::True : Sight::Sighted;
  s.at = {army.LX, army.LY};
  return s;
}

WagonSeen SeeWagon(const Campaign& c, Word side, Word w) {
  WagonSeen s;
  if (w < 1 || w > kWagons) return s;
  const TSupplyWagon& wagon = c.Game.Wgns[w];
  const Word fog = FogOf(c, side);
  // A wagon with nothing to follow is parked, not on the road.
  const bool onRoad = wagon.Mode == kConvoy && wagon.Attach != 0;
  if (!wagon.Active || wagon.Side != side || !onRoad) return s;
  if (fog != kMinimalFog && fog != kEnemyFog) return s;
  s.sight = Sight::True;
  s.at = {wagon.LX, wagon.LY};
  return s;
}

TownSeen SeeTown(const Campaign& c, Word side, Word t) {
  TownSeen s;
  if (!IsTown(t)) return s;
  const TCities& town = c.Game.Cities[t];
  if (KnowsOwnByReport(c, side)) {
    s.Side = town.ReportedSide;
    s.Supplies = town.ReportedSply;
    s.Depot = town.ReportedSide == side && town.ReportedSply != 0;
  } else {
    s.Side = town.Side;
    s.Supplies = town.Spls;
    s.Depot = town.Side == side && town.Spls != 0;
  }
  s.Hospital = town.Hospital != 0 && town.Side == side;
  return s;
}

HexSeen SeeHex(const Campaign& c, Word side, Word x, Word y) {
  HexSeen s;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (!town.Active || town.LX != x || town.LY != y) continue;
    s.Town = t;
    s.town = SeeTown(c, side, t);
    break;
  }
  const Word fog = FogOf(c, side);
  if ((fog == kMinimalFog || fog == kEnemyFog) && c.MapMode >= kMapCombat && c.CurBattle >= 1 &&
      c.CurBattle <= kBattles) {
    const TBattleList& b = c.BattleList[c.CurBattle];
    s.Battle = b.xx == x && b.yy == y;
  }
  return s;
}

bool SeesRoutes(const Campaign& c, Word side) {
  const Word fog = FogOf(c, side);
  return fog == kMinimalFog || fog == kEnemyFog;
}

bool HeadquartersHears(const Campaign& c, Word side, const MessageAbout& about) {
  if (side == 0 || FogOf(c, side) <= kMinimalFog) return true;
  return about.AffairOf == 0 || about.AffairOf == side;
}

MessageAbout CorpsAffair(const Campaign& c, Word k) {
  MessageAbout about = AboutCorps(k);
  if (IsCorps(k)) about.AffairOf = c.Game.CrpsHQ[k].Side;
  return about;
}

MessageAbout DivisionAffair(const Campaign& c, Word d) {
  MessageAbout about = AboutDivision(c, d);
  if (IsDivision(d)) about.AffairOf = c.Game.Brgd[d].Side;
  return about;
}

MessageAbout AboutCorps(Word k) {
  MessageAbout about;
  if (IsCorps(k)) about.Corps = k;
  return about;
}

MessageAbout AboutDivision(const Campaign& c, Word d) {
  MessageAbout about;
  if (!IsDivision(d)) return about;
  about.Division = d;
  if (IsCorps(c.Game.Brgd[d].Crp)) about.Corps = c.Game.Brgd[d].Crp;
  return about;
}

}  // namespace korvane
