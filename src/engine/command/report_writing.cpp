/*
 * Copies the live state of a corps into a free slot of the general-report or battle-report pool
 * and leaves it ready to travel. Each writer takes a slot first and writes nothing when the pool
 * is full, then copies the figures, has AddressReport fill the header, and sets Active last.
 * Because the figures are copies, a report that arrives later still describes the corps as it
 * stood when it was written.
 */
#include "command/report_writing.h"

#include "command/reports.h"
#include "safeguards.h"

namespace korvane {

// Entries run from 1 to 12 and n counts those filled: a corps with 3 active divisions fills 1 to 3
// and clears 4 to 12. Clearing Division matters most, because on arrival any valid number left
// there would write this entry's figures onto that division.
void FillDivisionTables(const Campaign& c, TGeneralReports& g, Word corps, bool clearStance) {
  int n = 0;
  for (Word d = 1; d <= kDivisions && n < 12; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!div.Active || div.Crp != corps) continue;
    ++n;
    g.Division[n] = d;
    g.CurDvnX[n] = div.LX;
    g.CurDvnY[n] = div.LY;
    g.CurDvnMorale[n] = div.OverallMorale;
    g.CurDvnFatigue[n] = div.Fatigue;
    g.CurDvnStance[n] = div.CurStance;
    g.CurDvnStrngth[n] = div.Strngth;
    g.CurDvnStragglers[n] = div.Stragglers;
    g.CurDvnWounded[n] = div.Wounded;
    g.CurDvnDaysWOSPls[n] = div.DaysWOSpls;
  }
  for (int i = n + 1; i <= 12; ++i) {
    g.Division[i] = 0;
    g.CurDvnX[i] = 0;
    g.CurDvnY[i] = 0;
    g.CurDvnMorale[i] = 0;
    g.CurDvnFatigue[i] = 0;
    if (clearStance) g.CurDvnStance[i] = 0;
    g.CurDvnStrngth[i] = 0;
    g.CurDvnStragglers[i] = 0;
    g.CurDvnWounded[i] = 0;
    g.CurDvnDaysWOSPls[i] = 0;
  }
}

void WriteGeneralReport(Campaign& c, Word corps, bool clearUnusedStance, bool outOfSupply) {
  const Word r = GetAvailableGeneralReport(c);
  if (r == 0) return;
  const TCorps& crp = c.Game.CrpsHQ[corps];
  TGeneralReports& g = c.Game.GenReports[r];
  g.FromCrp = corps;
  g.CurInfStr = crp.Infantry;
  g.CurCavStr = crp.Cavalry;
  g.CurArtyStr = crp.Guns;
  g.CurMorale = crp.AvgMorale;
  g.CurCommandStress = crp.CommandStress;
  g.CurLocX = crp.LX;
  g.CurLocY = crp.LY;
  g.SuppliedFrom = outOfSupply ? Word{0} : crp.CurDepot;
  g.SupplySitn = outOfSupply ? Word{0} : crp.CrySupplies;
  g.LastRecvdOrders = crp.ReceivedOrders;
  g.OrderToGuns = crp.OrderToGuns;
  // No orders means that the first OX, OY pair is the hex the corps already stands on.
  g.WeHaveNoOrders = crp.OX[1] == crp.LX && crp.OY[1] == crp.LY;

  FillDivisionTables(c, g, corps, clearUnusedStance);

  AddressReport(c, g, crp.Army, crp.Side, {crp.LX, crp.LY});
  g.Active = true;
}

void WriteBattleReport(Campaign& c, Word corps, const TBattleList& b,
                       const BattleReportFlags& flags) {
  if (corps < 1 || corps > kCorps) return;
  const Word r = GetAvailableBattleReport(c);
  if (r == 0) return;
  const TCorps& crp = c.Game.CrpsHQ[corps];
  // The battle list keeps both sides under index 1 and 2. For a corps of side 2, s is 2 and o is
  // 1, so InfLosses comes from InfHits[2] and EnemyInfLost from InfHits[1].
  const Word s = crp.Side == 1 ? 1 : 2;
  const Word o = s == 1 ? 2 : 1;
  TBattleReports& rep = c.Game.BtlReports[r];
  rep.FromCrp = corps;
  rep.LocX = b.xx;
  rep.LocY = b.yy;
  rep.CavalryBattle = flags.CavalryBattle;
  rep.Skirmish = flags.Skirmish;
  rep.WeFellBack = flags.WeFellBack;
  rep.TheyFellBack = flags.TheyFellBack;
  rep.WithOtherFriendly = flags.WithOtherFriendly;
  if (flags.WithForces) {
    rep.InfStartOfDay = b.InfTotal[s];
    rep.CavStartOfDay = b.CavTotal[s];
    rep.ArtyStartOfDay = b.ArtyTotal[s];
    rep.InfLosses = b.InfHits[s];
    rep.CavLosses = b.CavHits[s];
    rep.ArtyLosses = b.ArtyHits[s];
    rep.EnemyInf = b.InfTotal[o];
    rep.EnemyCav = b.CavTotal[o];
    rep.EnemyArty = b.ArtyTotal[o];
    rep.EnemyInfLost = b.InfHits[o];
    rep.EnemyCavLost = b.CavHits[o];
    rep.EnemyArtyLost = b.ArtyHits[o];
  }
  AddressReport(c, rep, crp.Army, crp.Side, {crp.LX, crp.LY});
  rep.Active = true;
}

}  // namespace korvane
