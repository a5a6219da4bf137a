#include "supply/supply_phase.h"

#include <string>

#include "command/report_writing.h"
#include "command/reports.h"
#include "movement/route.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/text.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

// How far a headquarters reaches to feed its divisions and to draw on depots.
constexpr Word kTrainReach = 3;
// Divisions draw on depots and wagons only right beside them.
constexpr Word kAdjacent = 1;
// The march code in a division's recorded actions.
constexpr Word kMarched = 1;

bool MarchedLately(const TBrigade& div) {
  return div.Action[1] == kMarched || div.Action[2] == kMarched || div.Action[3] == kMarched;
}

// A train feeds a division whose headquarters is close by road as well as on the map.
// A trace that finds no route at all returns 0 steps and so does not stop the ration:
// only a long way round does.
bool FedByTrain(Campaign& c, const TBrigade& div, Word need) {
  if (div.Crp < 1 || div.Crp > kCorps) return false;
  TCorps& crp = c.Game.CrpsHQ[div.Crp];
  if (crp.CrySupplies == 0) return false;
  if (Distance(div.LX, div.LY, crp.LX, crp.LY) > kTrainReach) return false;
  if (SupplyWagonMove(c, div.LX, div.LY, crp.LX, crp.LY, div.Side).StepCount > kTrainReach)
    return false;
  if (crp.CrySupplies < need) return false;
  crp.CrySupplies = static_cast<Word>(crp.CrySupplies - need);
  return true;
}

// A division takes its whole need from one depot beside it or nothing.
bool FedByDepot(Campaign& c, const TBrigade& div, Word need) {
  for (TCities& town : c.Game.Cities) {
    if (town.Side != div.Side || town.Spls == 0 || town.Spls < need) continue;
    if (Distance(div.LX, div.LY, town.LX, town.LY) > kAdjacent) continue;
    town.Spls = static_cast<Word>(town.Spls - need);
    return true;
  }
  return false;
}

bool FedByWagon(Campaign& c, const TBrigade& div, Word need) {
  for (TSupplyWagon& wagon : c.Game.Wgns) {
    if (!wagon.Active || wagon.Side != div.Side || wagon.Supplies < need) continue;
    if (Distance(div.LX, div.LY, wagon.LX, wagon.LY) > kAdjacent) continue;
    wagon.Supplies = static_cast<Word>(wagon.Supplies - need);
    return true;
  }
  return false;
}

// Takes up to `need` from `stock` into the train; returns what was taken.
Word Draw(Word& stock, Word& train, Word need) {
  const Word taken = stock < need ? stock : need;
  stock = static_cast<Word>(stock - taken);
  train = static_cast<Word>(train + taken);
  return taken;
}

// The report a corps under full fog sends when its train is empty at nightfall: its
// situation with "out of supply" and no depot, so the army learns of it only when the
// rider arrives.
void WriteOutOfSupplyReport(Campaign& c, Word k) {
  WriteGeneralReport(c, k, false, true);
}

// Refills one corps' train. Depots are taken in town order, so the lowest-numbered
// reachable depot gives first and CurDepot ends on the last that gave.
void RefillTrain(Campaign& c, Word s, Word k) {
  TGame& g = c.Game;
  TCorps& crp = g.CrpsHQ[k];
  const Word target = TrainTarget(s, CorpsRations(c, k, true));
  Word need = crp.CrySupplies < target ? static_cast<Word>(target - crp.CrySupplies) : Word{0};
  if (need == 0) return;

  for (Word t = 1; t <= kTowns && need > 0; ++t) {
    TCities& town = g.Cities[t];
    if (town.Side != s || town.Spls == 0) continue;
    if (Distance(crp.LX, crp.LY, town.LX, town.LY) > kTrainReach) continue;
    if (!SupplyWagonMove(c, crp.LX, crp.LY, town.LX, town.LY, s).Found) continue;
    if (crp.CrySupplies == 0 && s == c.PlayerSide && FogOf(c, c.PlayerSide) <= kEnemyFog) {
      c.UI.Announce(
          Cut(Cut(CorpsLeaderName(c, k) + " being supplied from ", 40) + town.Name.str(), 57),
          CorpsAffair(c, k));
    }
    need = static_cast<Word>(need - Draw(town.Spls, crp.CrySupplies, need));
    crp.CurDepot = t;
  }

  for (Word w = 1; w <= kWagons && need > 0; ++w) {
    TSupplyWagon& wagon = g.Wgns[w];
    if (!wagon.Active || wagon.Side != s) continue;
    if (Distance(crp.LX, crp.LY, wagon.LX, wagon.LY) > kAdjacent) continue;
    need = static_cast<Word>(need - Draw(wagon.Supplies, crp.CrySupplies, need));
  }

  if (need == 0 || crp.CrySupplies != 0 || g.Current.Period != kNight) return;
  if (FogOf(c, s) == kFullFog) {
    WriteOutOfSupplyReport(c, k);
  } else if (s == c.PlayerSide) {
    c.UI.Announce(Cut(CorpsLeaderName(c, k) + " is out of supply", 36), CorpsAffair(c, k));
  }
}

}  // namespace

Word CorpsRations(const Campaign& c, Word corps, bool withWounded) {
  Word sum = 0;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || div.Crp != corps) continue;
    Word total = static_cast<Word>(div.Strngth + div.Stragglers);
    if (withWounded) total = static_cast<Word>(total + div.Wounded);
    sum = static_cast<Word>(sum + Ration(total));
  }
  return sum;
}

void InitializeSupply(Campaign& c) {
  for (TCities& town : c.Game.Cities) {
    town.Forage = 0;
    while (town.SplyDice > 0) {
      town.Forage = static_cast<Word>(town.Forage + Random(c, 6) + 1);
      --town.SplyDice;
    }
  }
}

// A division that stood still for its last three decisions forages nothing on the march
// and eats double. One whose ration is 0 (very small or very large) eats only from its
// corps train, so beside a full depot it still goes without.
void BrigadeSupplyPhase(Campaign& c) {
  if (c.Game.Current.Period != kNight) return;
  for (TBrigade& div : c.Game.Brgd) {
    if (!div.Active) continue;
    Word need = Ration(static_cast<Word>(div.Strngth + div.Stragglers / 2));
    if (!MarchedLately(div)) need = static_cast<Word>(2 * need);

    bool supplied = FedByTrain(c, div, need);
    if (!supplied && need > 0) supplied = FedByDepot(c, div, need);
    if (!supplied && need > 0) supplied = FedByWagon(c, div, need);

    if (supplied) {
      div.DaysWOSpls = 0;
    } else {
      ++div.DaysWOSpls;
    }
    if (div.DaysWOSpls != 0 && div.Stragglers != 0) --div.Stragglers;
  }
}

void CorpsSupplyPhase(Campaign& c) {
  for (Word s = kFrance; s <= kPrussia; ++s) {
    for (Word k = 1; k <= kCorps; ++k) {
      const TCorps& crp = c.Game.CrpsHQ[k];
      if (crp.Active && crp.Side == s) RefillTrain(c, s, k);
    }
  }
}

}  // namespace korvane
