#include "command/order.h"

#include "command/messengers.h"
#include "state/campaign.h"
#include "safeguards.h"

namespace korvane {

Order ArmyOrder(const Campaign& c, Word army, OrderTo to, Word addressee, Word side) {
  Order order;
  order.To = to;
  order.Addressee = addressee;
  order.Side = side;
  order.FromArmy = army;
  if (army >= 1 && army <= kArmies) order.Start = {c.Game.ArmyHQ[army].LX, c.Game.ArmyHQ[army].LY};
  return order;
}

Word FreeMessenger(const Campaign& c) {
  for (Word m = 1; m <= kMessengers; ++m) {
    const TMessenger& msg = c.Game.Messenger[m];
    if (!msg.Active && msg.Side == 0) return m;
  }
  return 0;
}

Word SendOrder(Campaign& c, const Order& order) {
  const Word m = GetAvailableMessenger(c, order.Side);
  if (m == 0) return 0;
  TMessenger& msg = c.Game.Messenger[m];
  msg.Active = true;
  msg.Side = static_cast<Byte>(order.Side);
  msg.LX = order.Start.X;
  msg.LY = order.Start.Y;
  msg.ToCorps =
      order.To == OrderTo::kCorpsHeadquarters ? static_cast<Byte>(order.Addressee) : Byte{0};
  msg.ToDvn = order.To == OrderTo::kDivision ? static_cast<Byte>(order.Addressee) : Byte{0};
  msg.ToCity = order.To == OrderTo::kTown ? static_cast<Byte>(order.Addressee) : Byte{0};
  msg.FromArmy = static_cast<Byte>(order.FromArmy);
  msg.FromCorps = static_cast<Byte>(order.FromCorps);
  msg.OX = order.Objective.X;
  msg.OY = order.Objective.Y;
  msg.NewStance = order.Stance;
  msg.Urgency = order.Urgency;
  msg.OrderRest = order.Rest;
  if (order.To == OrderTo::kCorpsHeadquarters) msg.MarchToGuns = order.ToTheGuns;
  msg.RetreatTown = order.RetreatTown;
  msg.Dvns = order.Dvns;
  msg.Addition = order.Addition;
  msg.Other = order.TownOrder;
  return m;
}

}  // namespace korvane
