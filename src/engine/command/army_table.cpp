#include "command/army_table.h"

#include "command/panels.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "safeguards.h"

namespace korvane {

namespace {

std::string ObjectiveText(const Campaign& c, Word x, Word y) {
  if (x == 0 || y == 0) return {};
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (town.Active && town.LX == x && town.LY == y) return town.Name.str();
  }
  return std::to_string(x) + "," + std::to_string(y);
}

std::string ArmWord(Byte arm) {
  switch (arm) {
    case kInfantryArm:
      return "Infantry";
    case kArtilleryArm:
      return "Artillery";
    default:
      return "Cavalry";
  }
}

ArmyTableRow DivisionRow(const Campaign& c, Word d, bool fog) {
  const TBrigade& b = c.Game.Brgd[d];
  ArmyTableRow r;
  r.index = d;
  r.parent = b.Crp;
  r.name = b.Name.str();
  r.arm = ArmWord(b.TrType);
  // A division's men stand in the column of its arm.
  const unsigned men = fog ? b.ReportedStrngth : b.Strngth;
  (b.TrType == kInfantryArm ? r.infantry : b.TrType == kArtilleryArm ? r.guns : r.cavalry) = men;
  r.supply = fog ? b.ReportedDaysWOSPls : b.DaysWOSpls;
  r.supplyText = r.supply == 0 ? "Yes" : "No (" + std::to_string(r.supply) + " days)";
  r.fatigue = fog ? b.ReportedFatigue : b.Fatigue;
  r.fatigueText = FatigueWord(r.fatigue).value_or("");
  r.morale = fog ? b.ReportedMorale : b.OverallMorale;
  r.moraleText = MoraleWord(r.morale).value_or("");
  r.stance = DvnStanceWord(fog ? b.ReportedStance : b.CurStance).value_or("");
  r.objectiveX = b.OX;
  r.objectiveY = b.OY;
  r.objective = ObjectiveText(c, b.OX, b.OY);
  r.x = b.LX;
  r.y = b.LY;
  return r;
}

}  // namespace

std::vector<ArmyTableRow> ArmyTable(const Campaign& c) {
  std::vector<ArmyTableRow> rows;
  const Word side = c.PlayerSide;
  if (side == 0) return rows;
  const bool fog = PlayerUnderFullFog(c);
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c.Game.CrpsHQ[k];
    if (!corps.Active || corps.Side != side) continue;
    ArmyTableRow r;
    r.corps = true;
    r.index = k;
    r.name = LeaderName(c, corps.Leader);
    r.arm = "Corps";
    r.infantry = fog ? corps.ReportedInfantry : corps.Infantry;
    r.cavalry = fog ? corps.ReportedCavalry : corps.Cavalry;
    r.guns = fog ? corps.ReportedGuns : corps.Guns;
    r.supply = fog ? corps.ReportedSpls : corps.CrySupplies;
    r.supplyText = std::to_string(r.supply);
    r.fatigue = fog ? corps.ReportedFatigue : corps.AvgFatigue;
    r.fatigueText = FatigueWord(r.fatigue).value_or(std::to_string(r.fatigue));
    r.morale = fog ? corps.ReportedMorale : corps.AvgMorale;
    r.moraleText = MoraleWord(r.morale).value_or("");
    r.stance = CrpStanceWord(corps.CrpStance).value_or("");
    r.objectiveX = corps.OX[1];
    r.objectiveY = corps.OY[1];
    r.objective = ObjectiveText(c, corps.OX[1], corps.OY[1]);
    r.x = corps.LX;
    r.y = corps.LY;
    rows.push_back(r);
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c.Game.Brgd[d];
      if (b.Active && b.Side == side && b.Crp == k) rows.push_back(DivisionRow(c, d, fog));
    }
  }
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (b.Active && b.Side == side && b.Crp == 0) rows.push_back(DivisionRow(c, d, fog));
  }
  return rows;
}

}  // namespace korvane
