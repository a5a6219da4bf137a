#include "supply/quartermaster.h"

#include "command/order.h"
#include "movement/route.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "supply/supply_orders.h"
#include "supply/supply_phase.h"
#include "supply/wagons.h"
#include "safeguards.h"

namespace korvane {

namespace {

// A line of communication farther than this from the headquarters is given up.
constexpr Word kCommReach = 12;
// Enemy this close to the town cuts the line; this close to a candidate rules it out.
constexpr Word kCommThreat = 2;
constexpr Word kCandidateThreat = 1;
constexpr Byte kMinCommSize = 3;
constexpr Word kNoScore = 1000;
// Only depots nearer than this to a corps are considered as its source.
constexpr Word kSourceReach = 100;
// Corps this close to a town want it stocked; enemy this close rules the stock out.
constexpr Word kStockReach = 5;
constexpr Word kStockThreat = 4;

bool EnemyWithin(const Campaign& c, Word side, Word x, Word y, Word reach) {
  for (const TBrigade& div : c.Game.Brgd)
    if (div.Active && div.Side != 0 && div.Side != side && Distance(x, y, div.LX, div.LY) <= reach)
      return true;
  return false;
}

bool IsAnyCommSource(const Campaign& c, Word t) {
  for (const TArmy& army : c.Game.ArmyHQ)
    if (army.Active && army.CommSource == t) return true;
  return false;
}

bool OrderUnderWay(const Campaign& c, Word a, Word t) {
  for (const TMessenger& msg : c.Game.Messenger)
    if (msg.Active && msg.ToCity == t && msg.Other == kOrderCommCentre && msg.FromArmy == a)
      return true;
  return false;
}

// The town nearest to the army as a whole (its entry hex and every corps of the side)
// that a wagon can reach from the entry hex; 0 when none can serve.
Word ChooseCommSource(Campaign& c, Word s, const TArmy& army) {
  const TGame& g = c.Game;
  Word best = kNoScore;
  Word choice = 0;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (!town.Active || town.Side != s || town.Size < kMinCommSize) continue;
    if (IsAnyCommSource(c, t) || EnemyWithin(c, s, town.LX, town.LY, kCandidateThreat)) continue;
    unsigned score = Distance(army.EnterPtX, army.EnterPtY, town.LX, town.LY);
    for (const TCorps& crp : g.CrpsHQ)
      if (crp.Active && crp.Side == s) score += Distance(crp.LX, crp.LY, town.LX, town.LY);
    if (score >= best) continue;
    if (!SupplyWagonMove(c, army.EnterPtX, army.EnterPtY, town.LX, town.LY, s).Found) continue;
    choice = t;
    best = static_cast<Word>(score);
  }
  return choice;
}

void SendCommSourceOrder(Campaign& c, Word a, Word t) {
  if (OrderUnderWay(c, a, t)) return;
  Order order = ArmyOrder(c, a, OrderTo::kTown, t, c.Game.ArmyHQ[a].Side);
  order.TownOrder = kOrderCommCentre;
  c.AIMsgr = SendOrder(c, order);
}

// Keeps the line of communication within reach, out of the enemy's hands and joined to
// the headquarters by road; a line given up is replaced by the town the whole army can
// reach best, ordered by messenger so the old one serves until the rider arrives.
void KeepLineOfCommunication(Campaign& c, Word s, Word a) {
  TGame& g = c.Game;
  TArmy& army = g.ArmyHQ[a];
  const Word old = army.CommSource;

  if (IsTown(army.CommSource)) {
    const TCities& town = g.Cities[army.CommSource];
    if (Distance(army.LX, army.LY, town.LX, town.LY) > kCommReach) army.CommSource = 0;
  }
  if (IsTown(army.CommSource)) {
    const TCities& town = g.Cities[army.CommSource];
    if (EnemyWithin(c, s, town.LX, town.LY, kCommThreat)) army.CommSource = 0;
  }

  if (IsTown(army.CommSource)) {
    const TCities& town = g.Cities[army.CommSource];
    if (town.Side != s) {
      army.CommSource = 0;
    } else if (OnPlayArea(c, army.LX, army.LY) && c.Map[army.LX][army.LY].Road[0] != 0) {
      if (SupplyWagonMove(c, army.LX, army.LY, town.LX, town.LY, s).Found) {
        army.InComm = true;
      } else {
        army.CommSource = 0;
      }
    }
  } else {
    const Word d = ChooseCommSource(c, s, army);
    if (d == 0) {
      army.CommSource = 0;
    } else if (d == old) {
      army.CommSource = static_cast<Byte>(old);
      army.InComm = true;
    } else {
      army.CommSource = static_cast<Byte>(old);
      army.InComm = false;
      SendCommSourceOrder(c, a, d);
    }
  }

  if (army.CommSource == 0) army.InComm = false;
}

// A corps whose train and the wagons already on their way to it fall short of what it
// should get gets a wagon from the nearest free depot that can cover it, else from the
// line-of-communication town.
void SupplyCorpsTrains(Campaign& c, Word s, Word C) {
  TGame& g = c.Game;
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active || crp.Side != s) continue;
    const unsigned a0 = crp.CrySupplies;
    unsigned b = a0;
    for (const TSupplyWagon& wagon : g.Wgns)
      if (wagon.Side == s && wagon.AttType == kToCorps && wagon.Attach == k) b += wagon.Supplies;
    const Word u = CorpsRations(c, k, false);
    const Word target = TrainTarget(s, u);
    const unsigned want = a0 < target ? target - a0 : u;
    if (want <= b) continue;

    Word source = 0;
    Word nearest = kSourceReach;
    for (Word t = 1; t <= kTowns; ++t) {
      const TCities& town = g.Cities[t];
      if (town.Side != s || town.Spls < want || town.NmbrSplsAssign != 0) continue;
      const Word dist = Distance(crp.LX, crp.LY, town.LX, town.LY);
      if (dist < nearest) {
        nearest = dist;
        source = t;
      }
    }
    if (source == 0) source = C;

    TCities& from = g.Cities[source];
    const Word amount = static_cast<Word>(want < from.Spls ? want : from.Spls);
    if (amount == 0) continue;
    if (FormWagon(c, s, crp.Army, from.LX, from.LY, kToCorps, k, amount) == 0) continue;
    from.Spls = static_cast<Word>(from.Spls - amount);
  }
}

// Every town near a corps of the army, or its objective, is stocked with a few days'
// rations for those divisions, unless the enemy is close enough to take them.
void StockDepots(Campaign& c, Word s, Word a, Word C) {
  TGame& g = c.Game;
  TCities& centre = g.Cities[C];
  for (Word j = 1; j <= kTowns && centre.Spls != 0; ++j) {
    TCities& town = g.Cities[j];
    if (town.Side != s) continue;
    unsigned assign = 0;
    for (const TCorps& crp : g.CrpsHQ) {
      if (!crp.Active || crp.Side != s || crp.Army != a) continue;
      if (crp.Objective == j || Distance(crp.LX, crp.LY, town.LX, town.LY) <= kStockReach)
        assign += 3u * crp.NbrBrgd;
    }
    assign *= 2;
    if (EnemyWithin(c, s, town.LX, town.LY, kStockThreat)) assign = 0;
    town.NmbrSplsAssign = static_cast<Word>(assign);
    if (town.Spls >= town.NmbrSplsAssign) continue;
    const Word missing = static_cast<Word>(town.NmbrSplsAssign - town.Spls);
    const Word amount = missing < centre.Spls ? missing : centre.Spls;
    if (FormWagon(c, s, a, centre.LX, centre.LY, kToTown, j, amount) == 0) continue;
    centre.Spls = static_cast<Word>(centre.Spls - amount);
  }
}

// Stock no corps wants is carried back to the line of communication, where the next
// night's plan can send it where it is needed.
void WithdrawStock(Campaign& c, Word s, Word a, Word C) {
  TGame& g = c.Game;
  for (Word j = 1; j <= kTowns; ++j) {
    TCities& town = g.Cities[j];
    if (town.Side != s || town.Spls == 0 || town.NmbrSplsAssign != 0) continue;
    if (FormWagon(c, s, a, town.LX, town.LY, kToCommSource, C, town.Spls) == 0) continue;
    town.Spls = 0;
  }
}

}  // namespace

void AISupplyPhase(Campaign& c, Word side) {
  TGame& g = c.Game;
  // An army not on the map has no headquarters to keep a line from or send riders from.
  for (Word a = 1; a <= kArmies; ++a)
    if (g.ArmyHQ[a].Active && g.ArmyHQ[a].Side == side) KeepLineOfCommunication(c, side, a);

  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& army = g.ArmyHQ[a];
    const Word C = army.CommSource;
    if (!army.Active || army.Side != side || !IsTown(C)) continue;

    // With nothing at the centre the towns keep last night's plan, so stock is not
    // carried back to an empty centre only to be wanted again.
    if (g.Cities[C].Spls != 0)
      for (TCities& town : g.Cities)
        if (town.Side == side) town.NmbrSplsAssign = 0;

    SupplyCorpsTrains(c, side, C);
    StockDepots(c, side, a, C);
    WithdrawStock(c, side, a, C);
  }
}

void AIHospitalPhase(Campaign& c, Word side) {
  for (TArmy& army : c.Game.ArmyHQ) {
    if (!army.Active || army.Side != side || !IsTown(army.CommSource)) continue;
    TCities& town = c.Game.Cities[army.CommSource];
    if (town.Hospital != 0) continue;
    town.Hospital = 1;
    army.HospitalLocn = army.CommSource;
  }
}

}  // namespace korvane
