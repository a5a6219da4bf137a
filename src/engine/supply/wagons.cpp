#include "supply/wagons.h"

#include <algorithm>
#include <limits>
#include <string>

#include "movement/route.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/text.h"
#include "state/visibility.h"
#include "supply/supply_phase.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word kFrenchConvoy = 70;
constexpr Word kPrussianConvoy = 100;
// A convoy loses a point to each of these it carries more than, one chance in three each.
constexpr Word kLossThresholds[] = {120, 90, 60, 30, 0};
// Wounded ride back from a hospital this far away at most, from a retreat town this far.
constexpr Word kHospitalReach = 8;
constexpr Word kRetreatTownReach = 4;

Word CommSourceOf(const Campaign& c, Word army) {
  return IsArmy(army) ? c.Game.ArmyHQ[army].CommSource : Word{0};
}

// Adds without wrapping past `limit`; what does not fit is lost.
Word AddCapped(Word stock, Word load, Word limit) {
  return static_cast<Word>(std::min<unsigned>(static_cast<unsigned>(stock) + load, limit));
}

// Where the wagon is heading this pulse. A destination lost to the enemy (or a reference
// that names nothing) sends it back to its army's line of communication; an army without
// one calls its wagons back to the entry hex.
Hex Destination(Campaign& c, TSupplyWagon& wagon) {
  const TGame& g = c.Game;
  Hex to{wagon.LX, wagon.LY};
  if (wagon.AttType == kToTown) {
    if (IsTown(wagon.Attach) && g.Cities[wagon.Attach].Side == wagon.Side) {
      to = {g.Cities[wagon.Attach].LX, g.Cities[wagon.Attach].LY};
    } else {
      wagon.AttType = kToCommSource;
      wagon.Attach = CommSourceOf(c, wagon.ArmyBelong);
    }
  } else if (wagon.AttType == kToCorps) {
    if (IsCorps(wagon.Attach) && g.CrpsHQ[wagon.Attach].Side == wagon.Side) {
      to = {g.CrpsHQ[wagon.Attach].LX, g.CrpsHQ[wagon.Attach].LY};
    } else {
      wagon.AttType = kToCommSource;
      wagon.Attach = CommSourceOf(c, wagon.ArmyBelong);
    }
  }
  if (wagon.AttType == kToCommSource && IsArmy(wagon.ArmyBelong)) {
    const TArmy& army = g.ArmyHQ[wagon.ArmyBelong];
    if (army.CommSource != 0) {
      to = {g.Cities[army.CommSource].LX, g.Cities[army.CommSource].LY};
      wagon.Attach = army.CommSource;
    } else {
      to = {army.EnterPtX, army.EnterPtY};
    }
  }
  return to;
}

// One step towards `to`; a wagon that cannot step waits for the next pulse.
void StepWagon(Campaign& c, TSupplyWagon& wagon, Hex to) {
  if (wagon.Mode != kConvoy && wagon.Mode != kFastConvoy) return;
  const TracedRoute route = SupplyWagonMove(c, wagon.LX, wagon.LY, to.X, to.Y, wagon.Side);
  if (route.StepCount == 0) return;
  const StepResult step =
      CarryOutMovement(c, wagon.Side, 0, kMoverWagon, false, route.Steps[1], {wagon.LX, wagon.LY});
  if (!step.Moved) return;
  wagon.LX = step.At.X;
  wagon.LY = step.At.Y;
  if (wagon.Mode == kFastConvoy) {
    wagon.Pulses = static_cast<Word>(1 + Random(c, 3));
    return;
  }
  for (Word threshold : kLossThresholds) {
    if (wagon.Supplies > threshold && Random(c, 6) <= 1) --wagon.Supplies;
  }
  wagon.Pulses = static_cast<Word>(3 + Random(c, 2));
}

// A wagon bound for a corps tops the train up to its target on arrival, then stays
// beside it and hands over one day's rations a pulse until it is empty.
void DeliverToCorps(Campaign& c, TSupplyWagon& wagon) {
  TCorps& crp = c.Game.CrpsHQ[wagon.Attach];
  Word u = CorpsRations(c, wagon.Attach, false);
  const Word target = TrainTarget(wagon.Side, u);
  if (crp.CrySupplies < target) u = static_cast<Word>(target - crp.CrySupplies);
  if (u == 0) return;
  if (u < wagon.Supplies && static_cast<unsigned>(crp.CrySupplies) + u < kMaxDepotStock) {
    crp.CrySupplies = static_cast<Word>(crp.CrySupplies + u);
    wagon.Supplies = static_cast<Word>(wagon.Supplies - u);
  } else {
    // A train near the top of the counter keeps what fits rather than wrapping round.
    crp.CrySupplies = AddCapped(crp.CrySupplies, wagon.Supplies, std::numeric_limits<Word>::max());
    wagon.Supplies = 0;
  }
}

void Deliver(Campaign& c, Word w) {
  TSupplyWagon& wagon = c.Game.Wgns[w];
  if (wagon.AttType == kToCorps) {
    DeliverToCorps(c, wagon);
    return;
  }
  if (wagon.AttType != kToCommSource && wagon.AttType != kToTown) return;
  // A wagon whose town is gone keeps its load; with nothing to head for it is switched
  // off at the next pulse.
  if (!IsTown(wagon.Attach)) return;
  TCities& town = c.Game.Cities[wagon.Attach];
  town.Spls = AddCapped(town.Spls, wagon.Supplies, kMaxDepotStock);
  if (IsArmy(wagon.ArmyBelong) && wagon.Attach == c.Game.ArmyHQ[wagon.ArmyBelong].CommSource)
    c.Game.ArmyHQ[wagon.ArmyBelong].NoLOC = false;
  WipeSupplies(c, w);
}

// Wounded come back one at a time, each taking a day's supply from the town that nurses
// them and a replacement from the army's pool.
void RecoverOneWounded(Campaign& c, Word d, Word t) {
  TBrigade& div = c.Game.Brgd[d];
  TArmy& army = c.Game.ArmyHQ[div.Army];
  TCities& town = c.Game.Cities[t];
  --army.ReplaceLvl;
  --town.Spls;
  --div.Wounded;
  ++div.Strngth;
  if (div.Side == c.PlayerSide && FogOf(c, div.Side) <= kEnemyFog) {
    std::string text = Cut(div.Name.str() + " at ", 19);
    text = Cut(text + town.Name.str(), 36);
    c.UI.MessageDialog(Cut(text + " recovering wounded.", 56), DivisionAffair(c, d));
  }
}

Word TwoDice(Campaign& c) {
  const Word first = static_cast<Word>(Random(c, 6) + 1);
  return static_cast<Word>(first + Random(c, 6) + 1);
}

// The hospital comes first: the nearer it is, the likelier the ride back. A division the
// hospital cannot serve falls back on its corps' retreat town, which needs no roll of
// distance but returns fewer men.
void RecoverWounded(Campaign& c, Word d) {
  const TGame& g = c.Game;
  const TBrigade& div = g.Brgd[d];
  const TArmy& army = g.ArmyHQ[div.Army];

  const Word h = army.HospitalLocn;
  if (IsTown(h)) {
    const TCities& hospital = g.Cities[h];
    if (hospital.Side == div.Side && hospital.Hospital != 0 && hospital.Spls != 0) {
      const Word dist = Distance(hospital.LX, hospital.LY, div.LX, div.LY);
      if (dist <= kHospitalReach) {
        const Word first = static_cast<Word>(Random(c, 6));
        const Word roll = static_cast<Word>(first + Random(c, 6) + 1);
        if (roll >= dist) {
          if (army.ReplaceLvl != 0 && TwoDice(c) >= 9) RecoverOneWounded(c, d, h);
          return;
        }
      }
    }
  }

  if (!IsCorps(div.Crp)) return;
  const Word r = g.CrpsHQ[div.Crp].RetreatTown;
  if (!IsTown(r)) return;
  const TCities& town = g.Cities[r];
  if (town.Side != div.Side || town.Spls == 0) return;
  const Word dist = Distance(town.LX, town.LY, div.LX, div.LY);
  if (dist > kRetreatTownReach || army.ReplaceLvl == 0) return;
  if (static_cast<int>(TwoDice(c)) - dist >= 6) RecoverOneWounded(c, d, r);
}

}  // namespace

void WipeSupplies(Campaign& c, Word w) {
  TSupplyWagon& wagon = c.Game.Wgns[w];
  wagon.Active = false;
  wagon.ArmyBelong = 0;
  wagon.LX = 0;
  wagon.LY = 0;
  wagon.Side = 0;
  wagon.OX = 0;
  wagon.OY = 0;
  wagon.Mode = 0;
  wagon.Pulses = 0;
  wagon.Supplies = 0;
  wagon.AttType = 0;
  wagon.Attach = 0;
  wagon.CheckSum = 0;
}

Word GetAvailableWagon(const Campaign& c) {
  for (Word w = 1; w <= kWagons; ++w) {
    const TSupplyWagon& wagon = c.Game.Wgns[w];
    if (!wagon.Active && wagon.Side == 0) return w;
  }
  return 0;
}

Word FormWagon(Campaign& c, Word side, Word army, Word x, Word y, Word attType, Word attach,
               Word supplies) {
  const Word w = GetAvailableWagon(c);
  if (w == 0) return 0;
  TSupplyWagon& wagon = c.Game.Wgns[w];
  wagon.Active = true;
  wagon.Side = static_cast<Byte>(side);
  wagon.Mode = kConvoy;
  wagon.Pulses = 0;
  wagon.ArmyBelong = army;
  wagon.LX = x;
  wagon.LY = y;
  wagon.AttType = attType;
  wagon.Attach = attach;
  wagon.Supplies = supplies;
  return w;
}

void SupplyMovement(Campaign& c) {
  for (Word w = 1; w <= kWagons; ++w) {
    TSupplyWagon& wagon = c.Game.Wgns[w];
    // A wagon with nowhere to go leaves the map but keeps its slot.
    if (wagon.Attach == 0) wagon.Active = false;
    if (!wagon.Active) continue;

    bool mayMove = true;
    if (wagon.Pulses > 0) {
      --wagon.Pulses;
      mayMove = wagon.Pulses == 0;
    }
    if (mayMove) {
      const Hex to = Destination(c, wagon);
      wagon.OX = to.X;
      wagon.OY = to.Y;
      if (wagon.LX != to.X || wagon.LY != to.Y) StepWagon(c, wagon, to);
      if (wagon.LX == to.X && wagon.LY == to.Y) Deliver(c, w);
    }

    if (wagon.Active && wagon.Supplies == 0) WipeSupplies(c, w);
  }
}

// Only French divisions live off a captured town. The corps keeps no more than a few
// days' rations for its divisions; the rest of its train stays behind as a depot.
bool SuppliesCaptured(Campaign& c, Word& Corps, Word& Spls, Word& Forage, Word Town) {
  TGame& g = c.Game;
  TCities& town = g.Cities[Town];
  Corps = 0;
  Forage = town.Forage;
  Spls = town.Spls;
  const unsigned total = static_cast<unsigned>(Forage) + Spls;
  if (total == 0) return false;

  Word best = 0;
  for (const TBrigade& div : g.Brgd) {
    if (!div.Active || div.Side != kFrance || div.LX != town.LX || div.LY != town.LY) continue;
    const Word first = static_cast<Word>(Random(c, 6));
    const Word k = static_cast<Word>(first + Random(c, 6) + 1);
    if (k > best) {
      best = k;
      Corps = div.Crp;
    }
  }
  if (!IsCorps(Corps)) {
    Corps = 0;
    return false;
  }

  TCorps& crp = g.CrpsHQ[Corps];
  // Counted wide: a large stock on top of a train would wrap a 16-bit counter.
  const unsigned train = crp.CrySupplies + total;
  town.Spls = 0;
  town.Forage = 0;
  const unsigned cap = static_cast<unsigned>(crp.Side == kFrance ? 4 : 2) * crp.NbrBrgd;
  if (train > cap) {
    crp.CrySupplies = static_cast<Word>(cap);
    town.Spls =
        static_cast<Word>(std::min<unsigned>(train - cap, std::numeric_limits<Word>::max()));
  } else {
    crp.CrySupplies = static_cast<Word>(train);
  }
  return true;
}

void DailyConvoys(Campaign& c) {
  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& hq = c.Game.ArmyHQ[a];
    if (!hq.Active) continue;
    (void)FormWagon(c, hq.Side, a, hq.EnterPtX, hq.EnterPtY, kToCommSource, hq.CommSource,
                    hq.Side == kFrance ? kFrenchConvoy : kPrussianConvoy);
  }
}

void HospitalGrowth(Campaign& c) {
  for (TCities& town : c.Game.Cities)
    if (town.Active && town.Hospital > 0 && town.Hospital < town.Size) ++town.Hospital;
}

// At most one man a morning per division, and none while the army's line of
// communication is cut.
void ReturnOfWounded(Campaign& c) {
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!div.Active || div.Side == 0 || div.Wounded == 0 || !IsArmy(div.Army)) continue;
    const TArmy& army = c.Game.ArmyHQ[div.Army];
    if (!army.Active || army.NoLOC) continue;
    RecoverWounded(c, d);
  }
}

}  // namespace korvane
