#include "supply/supply_orders.h"

#include "command/order.h"
#include "state/campaign.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "supply/wagons.h"
#include "safeguards.h"

namespace korvane {

namespace {

Word CentreOfOperations(const Campaign& c) {
  return IsArmy(c.CurArmy) ? c.Game.ArmyHQ[c.CurArmy].CommSource : Word{0};
}

bool IsAnyCommSource(const Campaign& c, Word t) {
  for (const TArmy& army : c.Game.ArmyHQ)
    if (army.Active && army.CommSource == t) return true;
  return false;
}

// A depot as the player knows it: under full fog only what reports have told.
bool PlayerKnowsDepot(const Campaign& c, Word t) {
  return SeeTown(c, c.PlayerSide, t).Depot;
}

bool CentreIsPlayers(const Campaign& c, Word centre) {
  return SeeTown(c, c.PlayerSide, centre).Side == c.PlayerSide;
}

Word Lower(Word value, Word by) {
  return value > by ? static_cast<Word>(value - by) : Word{0};
}

Word NewWagon(Campaign& c, Word x, Word y, Word attType, Word attach) {
  const TArmy& army = c.Game.ArmyHQ[c.CurArmy];
  return FormWagon(c, army.Side, c.CurArmy, x, y, attType, attach, 0);
}

// A train from the centre of operations takes what the centre has, up to the amount.
// Under full fog the player acts on the centre's reported owner: if it is not known to
// be his, the wagon leaves empty.
Word TrainFromCentre(Campaign& c, Word C, Word attType, Word attach, Word amount) {
  TCities& centre = c.Game.Cities[C];
  const Word w = NewWagon(c, centre.LX, centre.LY, attType, attach);
  if (w == 0) return 0;
  if (PlayerUnderFullFog(c) && centre.ReportedSide != c.PlayerSide) return w;
  const Word load = centre.Spls < amount ? centre.Spls : amount;
  centre.Spls = static_cast<Word>(centre.Spls - load);
  c.Game.Wgns[w].Supplies = load;
  if (PlayerUnderFullFog(c)) centre.ReportedSply = Lower(centre.ReportedSply, amount);
  return w;
}

}  // namespace

std::vector<Word> SupplyDepotList(const Campaign& c) {
  std::vector<Word> list;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (!town.Active || town.DaysUnderSeige != 0 || town.Size < 1) continue;
    if (IsAnyCommSource(c, t) || !PlayerKnowsDepot(c, t)) continue;
    list.push_back(t);
  }
  return list;
}

std::vector<Word> SupplyCityList(const Campaign& c) {
  std::vector<Word> list;
  for (Word t = 1; t <= kTowns; ++t)
    if (c.Game.Cities[t].Active && c.Game.Cities[t].Side == c.PlayerSide) list.push_back(t);
  return list;
}

std::vector<Word> SupplyCorpsList(const Campaign& c) {
  std::vector<Word> list;
  for (Word k = 1; k <= kCorps; ++k)
    if (c.Game.CrpsHQ[k].Active && c.Game.CrpsHQ[k].Side == c.PlayerSide) list.push_back(k);
  return list;
}

std::vector<Word> TownOrderList(const Campaign& c, Word kind) {
  std::vector<Word> list;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (!town.Active) continue;
    const bool own = town.Side == c.PlayerSide;
    bool listed = false;
    switch (kind) {
      case kOrderCommCentre:
        listed = own && town.DaysUnderSeige == 0 && town.Size >= 3;
        break;
      case kOrderHospital:
        listed = own && town.Size >= 2;
        break;
      case kOrderBurnDepot:
        listed = own && town.Spls != 0;
        break;
      case kListDepots:
        listed = PlayerKnowsDepot(c, t);
        break;
      default:
        break;
    }
    if (listed) list.push_back(t);
  }
  return list;
}

Word LimitSupplyAmount(const Campaign& c, const SupplyTrainChoice& choice, Word amount) {
  if (IsTown(choice.SupplyCityFrom)) {
    const Word stock = c.Game.Cities[choice.SupplyCityFrom].Spls;
    return amount > stock ? stock : amount;
  }
  const Word C = CentreOfOperations(c);
  if ((choice.SupplyCityTo != 0 || choice.SupplyCorpsTo != 0) && IsTown(C)) {
    if (CentreIsPlayers(c, C)) {
      const Word stock = SeeTown(c, c.PlayerSide, C).Supplies;
      return amount > stock ? stock : amount;
    }
  }
  return amount;
}

// A depot sending to the centre empties itself under full fog: the player cannot see
// how much it really holds, so the wagon takes all of it and his own figure drops by
// what he asked for.
Word FormSupplyTrain(Campaign& c, const SupplyTrainChoice& choice, Word amount) {
  if (!IsArmy(c.CurArmy)) return 0;
  TGame& g = c.Game;
  const Word C = CentreOfOperations(c);
  // A depot's stock sent to no centre would be switched off on the road and lost.
  if (!IsTown(C)) return 0;

  if (IsTown(choice.SupplyCityFrom)) {
    TCities& depot = g.Cities[choice.SupplyCityFrom];
    if (depot.Side != c.PlayerSide) return 0;
    const Word w = NewWagon(c, depot.LX, depot.LY, kToTown, C);
    if (w == 0) return 0;
    const Word wanted = PlayerUnderFullFog(c) ? depot.Spls : amount;
    const Word load = depot.Spls < wanted ? depot.Spls : wanted;
    depot.Spls = static_cast<Word>(depot.Spls - load);
    g.Wgns[w].Supplies = load;
    if (PlayerUnderFullFog(c)) depot.ReportedSply = Lower(depot.ReportedSply, amount);
    return w;
  }
  if (IsTown(choice.SupplyCityTo)) {
    if (g.Cities[choice.SupplyCityTo].Side != c.PlayerSide) return 0;
    return TrainFromCentre(c, C, kToTown, choice.SupplyCityTo, amount);
  }
  if (IsCorps(choice.SupplyCorpsTo)) {
    if (g.CrpsHQ[choice.SupplyCorpsTo].Side != c.PlayerSide) return 0;
    return TrainFromCentre(c, C, kToCorps, choice.SupplyCorpsTo, amount);
  }
  return 0;
}

Word SendTownOrder(Campaign& c, Word town) {
  if (!IsArmy(c.CurArmy) || !IsTown(town)) return 0;
  Order order = ArmyOrder(c, c.CurArmy, OrderTo::kTown, town, c.Game.ArmyHQ[c.CurArmy].Side);
  order.TownOrder = c.TownOrderKind;
  c.NewMsgr = SendOrder(c, order);
  return c.NewMsgr;
}

}  // namespace korvane
