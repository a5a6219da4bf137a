#include "state/formations.h"

#include <algorithm>

#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

// The entry turn of a formation taken out of play: it never arrives again.
constexpr Byte kRemovedEntryTurn = 254;

}  // namespace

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
          case kInfantryArm:
            crp.Infantry = static_cast<Word>(crp.Infantry + div.Strngth);
            break;
          case kCavalryArm:
            crp.Cavalry = static_cast<Word>(crp.Cavalry + div.Strngth);
            break;
          case kArtilleryArm:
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

// The leader's Assigned is not touched here, so a caller must release him before Leader is zeroed,
// as RemoveEmptyCorps does.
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
  // Agrees with RecordCheckSum, which gives 0 for an inactive corps.
  crp.CheckSum = 0;
  crp.EntryTurn = kRemovedEntryTurn;
  // Every messenger riding to this corps (ToCorps = Corps) is wiped out here: WipeOutMessenger.
}

void ClearDivision(Campaign& c, Word Division) {
  if (Division < 1 || Division > kDivisions) return;
  TBrigade& div = c.Game.Brgd[Division];
  // Counted before Side is cleared below, since the side picks the counter. Call this once per
  // lost division: a second call would find Side 0 and count under 2.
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

void CleanUpFormations(Campaign& c) {
  for (TBrigade& div : c.Game.Brgd)
    if (div.Active && div.Side == 0) div.Active = false;
  // Runs after the loop because only active divisions keep a corps alive; a corps whose own Side
  // is 0 could otherwise be held by sideless ones.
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
    c.UI.MessageDialog("Corps under " + CorpsLeaderName(c, k) + " has been removed.",
                       AboutCorps(k));
    if (crp.Leader >= 1 && crp.Leader <= kLeaders) g.Ldrs[crp.Leader].Assigned = 0;
    RemoveCorps(c, k);
  }
}

}  // namespace korvane
