#include "command/army_table.h"

#include "command/panels.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "state/visibility.h"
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

ArmyTableRow DivisionRow(const Campaign& c, Word d) {
  const TBrigade& b = c.Game.Brgd[d];
  const DivisionSeen known = SeeDivision(c, c.PlayerSide, d);
  ArmyTableRow r;
  r.index = d;
  r.parent = b.Crp;
  r.name = b.Name.str();
  r.arm = ArmWord(b.TrType);
  // A division's men stand in the column of its arm.
  const unsigned men = known.Strength;
  (b.TrType == kInfantryArm ? r.infantry : b.TrType == kArtilleryArm ? r.guns : r.cavalry) = men;
  r.supply = known.DaysWOSpls;
  r.supplyText = r.supply == 0 ? "Yes" : "No (" + std::to_string(r.supply) + " days)";
  r.fatigue = known.Fatigue;
  r.fatigueText = FatigueWord(r.fatigue).value_or("");
  r.morale = known.Morale;
  r.moraleText = MoraleWord(r.morale).value_or("");
  r.stance = DvnStanceWord(known.Stance).value_or("");
  r.objectiveX = b.OX;
  r.objectiveY = b.OY;
  r.objective = ObjectiveText(c, b.OX, b.OY);
  r.x = known.at.X;
  r.y = known.at.Y;
  return r;
}

}  // namespace

std::vector<ArmyTableRow> ArmyTable(const Campaign& c) {
  std::vector<ArmyTableRow> rows;
  const Word side = c.PlayerSide;
  if (side == 0) return rows;
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c.Game.CrpsHQ[k];
    if (!corps.Active || corps.Side != side) continue;
    const CorpsSeen known = SeeCorps(c, side, k);
    ArmyTableRow r;
    r.corps = true;
    r.index = k;
    r.name = LeaderName(c, corps.Leader);
    r.arm = "Corps";
    r.infantry = known.Infantry;
    r.cavalry = known.Cavalry;
    r.guns = known.Guns;
    r.supply = known.Supplies;
    r.supplyText = std::to_string(r.supply);
    r.fatigue = known.Fatigue;
    r.fatigueText = FatigueWord(r.fatigue).value_or(std::to_string(r.fatigue));
    r.morale = known.Morale;
    r.moraleText = MoraleWord(r.morale).value_or("");
    r.stance = CrpStanceWord(corps.CrpStance).value_or("");
    r.objectiveX = corps.OX[1];
    r.objectiveY = corps.OY[1];
    r.objective = ObjectiveText(c, corps.OX[1], corps.OY[1]);
    r.x = known.at.X;
    r.y = known.at.Y;
    rows.push_back(r);
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c.Game.Brgd[d];
      if (b.Active && b.Side == side && b.Crp == k) rows.push_back(DivisionRow(c, d));
    }
  }
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c.Game.Brgd[d];
    if (b.Active && b.Side == side && b.Crp == 0) rows.push_back(DivisionRow(c, d));
  }
  return rows;
}

}  // namespace korvane
