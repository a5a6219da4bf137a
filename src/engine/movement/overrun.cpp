#include "movement/overrun.h"

#include <string>

#include "combat/morale.h"
#include "movement/division.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/visibility.h"
#include "supply/wagons.h"
#include "state/saturating.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Serves as both the starting bound and the "nothing found" result, so a division 1000 or more
// hexes away would count as absent.
constexpr int kNoneNear = 1000;

bool IsOtherSide(Word side, Word own) {
  return side != 0 && side != own;
}

// The hex of the nearest active division that `belongs` accepts; the lowest-numbered
// among equally near ones. False when there is none.
template <class Pred>
bool NearestDivision(const Campaign& c, Word x, Word y, Pred belongs, Hex& where) {
  int best = kNoneNear;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || !belongs(div)) continue;
    const int dist = Distance(x, y, div.LX, div.LY);
    // The strict comparison lets the first of several equally near divisions win; with distances
    // 4, 2, 2 the second one is kept.
    if (dist < best) {
      best = dist;
      where = {div.LX, div.LY};
    }
  }
  return best != kNoneNear;
}

void CaptureWagon(Campaign& c, Word d, Word w) {
  const TBrigade& div = c.Game.Brgd[d];
  if (div.Side == c.PlayerSide && FogOf(c, div.Side) != kFullFog) {
    // The information pane of the command panels is blanked here (DisplayTextOff).
    std::string text = div.Name.str();
    if (div.Crp != 0) text += " under " + CorpsLeaderName(c, div.Crp);
    c.UI.MessageDialog(text + " has captured supplies.", DivisionAffair(c, d));
  }
  for (TBrigade& friendly : c.Game.Brgd)
    if (friendly.Active && friendly.Side == div.Side &&
        Distance(div.LX, div.LY, friendly.LX, friendly.LY) <= 1)
      friendly.DaysWOSpls = 0;
  WipeSupplies(c, w);
}

void ScatterCorpsHQ(Campaign& c, Word k) {
  TCorps& crp = c.Game.CrpsHQ[k];
  Hex refuge;
  const auto ownCorps = [&](const TBrigade& div) { return div.Crp == k; };
  // With no active division left in the corps, the headquarters falls back on its army's entry
  // point. It stays where it is if the army number is out of range or either entry coordinate is
  // 0.
  if (!NearestDivision(c, crp.LX, crp.LY, ownCorps, refuge)) {
    if (crp.Army < 1 || crp.Army > kArmies) return;
    const TArmy& army = c.Game.ArmyHQ[crp.Army];
    refuge = {army.EnterPtX, army.EnterPtY};
    if (refuge.X == 0 || refuge.Y == 0) return;
  }
  crp.LX = refuge.X;
  crp.LY = refuge.Y;
}

void ScatterArmyHQ(Campaign& c, Word a) {
  TArmy& army = c.Game.ArmyHQ[a];
  Hex refuge;
  const auto ownArmy = [&](const TBrigade& div) { return div.Army == a; };
  if (!NearestDivision(c, army.LX, army.LY, ownArmy, refuge)) {
    // An army without divisions goes to its supply source town; a number outside the town table
    // leaves the headquarters in place.
    if (army.CommSource < 1 || army.CommSource > kTowns) return;
    const TCities& town = c.Game.Cities[army.CommSource];
    refuge = {town.LX, town.LY};
  }
  army.LX = refuge.X;
  army.LY = refuge.Y;
}

struct ArmStrength {
  int infantry = 0;
  int cavalry = 0;
  bool fights() const { return infantry + cavalry != 0; }
};

void Overrun(Campaign& c, Word v) {
  TBrigade& div = c.Game.Brgd[v];
  TCorps* crp = div.Crp >= 1 && div.Crp <= kCorps ? &c.Game.CrpsHQ[div.Crp] : nullptr;
  if (div.Strngth != 0) {
    --div.Strngth;
    ++div.Stragglers;
    if (crp != nullptr) MaybeAddCommandStress(c, *crp, div.Quality);
  }
  if (crp != nullptr) ++crp->CommandStress;
  div.RetreatU = SaturatingAdd(div.RetreatU, 3);

  const Word x = div.LX;
  const Word y = div.LY;
  c.UI.ScrollToHex(x, y);
  PutUnitOnTopOfStack(c, x, y, v, kStackDivision);
  c.UI.Repaint();
  // One that cannot get away is destroyed where it stands, unless it has already given
  // itself up.
  RetreatTheUnit(c, v);
  if (!div.Active || div.LX != x || div.LY != y) return;

  div.Losses = div.Strngth;
  div.Strngth = 0;
  div.OverallMorale = 0;
  TestMoraleLoss(c, v);
  if (FogOf(c, c.PlayerSide) <= kEnemyFog)
    c.UI.MessageDialog(div.Name.str() + " overrun and destroyed", AboutDivision(c, v));
  ClearDivision(c, v);
}

}  // namespace

void OverrunCheck(Campaign& c, Word d) {
  if (d < 1 || d > kDivisions) return;
  const TBrigade& div = c.Game.Brgd[d];
  if (!div.Active) return;
  const Word x = div.LX;
  const Word y = div.LY;
  for (const TBrigade& other : c.Game.Brgd)
    if (IsOtherSide(other.Side, div.Side) && ActiveOnHex(other, x, y)) return;

  for (Word w = 1; w <= kWagons; ++w) {
    const TSupplyWagon& wagon = c.Game.Wgns[w];
    if (wagon.Active && IsOtherSide(wagon.Side, div.Side) && wagon.LX == x && wagon.LY == y)
      CaptureWagon(c, d, w);
  }
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& crp = c.Game.CrpsHQ[k];
    if (crp.Active && IsOtherSide(crp.Side, div.Side) && crp.LX == x && crp.LY == y)
      ScatterCorpsHQ(c, k);
  }
  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& army = c.Game.ArmyHQ[a];
    if (army.Active && IsOtherSide(army.Side, div.Side) && army.LX == x && army.LY == y)
      ScatterArmyHQ(c, a);
  }
}

void OverrunUnitsCheck(Campaign& c) {
  for (Word v = 1; v <= kDivisions; ++v) {
    const TBrigade& div = c.Game.Brgd[v];
    if (!div.Active) continue;
    ArmStrength own;
    ArmStrength enemy;
    // Sums are taken afresh for each division, so one driven off earlier in the pass no longer
    // counts on its old hex.
    for (const TBrigade& other : c.Game.Brgd) {
      if (!ActiveOnHex(other, div.LX, div.LY)) continue;
      if (other.Side != div.Side && !IsOtherSide(other.Side, div.Side)) continue;
      ArmStrength* sum = other.Side == div.Side ? &own : &enemy;
      // Other arms add nothing to either sum: a hex holding only such units is overrun by a single
      // point of enemy infantry, yet they cannot overrun anyone themselves.
      if (other.TrType == kInfantryArm) sum->infantry += other.Strngth;
      if (other.TrType == kCavalryArm) sum->cavalry += other.Strngth;
    }
    if (!own.fights() && enemy.fights()) Overrun(c, v);
  }
}

}  // namespace korvane
