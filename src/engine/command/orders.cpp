#include "command/orders.h"

#include <string>

#include "command/messengers.h"
#include "command/order.h"
#include "movement/route.h"
#include "net/senders.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/text.h"
#include "state/visibility.h"
#include "state/codes.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr const char* kReceivedOrders = " has received new orders.";
constexpr const char* kMessengerUnavailable = "Messenger unavailable.";

// Where a corps headquarters rides: preferably after the division farthest from the
// corps' first objective among those still fighting without supplies, else to the
// division nearest that objective.
Hex ChosenDivisionHex(const Campaign& c, Word crp) {
  const TGame& g = c.Game;
  const TCorps& corps = g.CrpsHQ[crp];
  Hex chosen;
  bool found = false;
  Word best = 0;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = g.Brgd[d];
    if (!div.Active || div.DaysWOSpls == 0 || div.CurStance == kDvnRout || div.Detached ||
        div.Crp != crp)
      continue;
    const Word dist = Distance(corps.OX[1], corps.OY[1], div.LX, div.LY);
    if (!found || dist > best) {
      found = true;
      best = dist;
      chosen = {div.LX, div.LY};
    }
  }
  if (found) return chosen;

  best = 1000;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = g.Brgd[d];
    if (!div.Active || div.Detached || div.Crp != crp) continue;
    const Word dist = Distance(corps.OX[1], corps.OY[1], div.LX, div.LY);
    if (dist <= best) {
      best = dist;
      chosen = {div.LX, div.LY};
    }
  }
  return chosen;
}

void MoveCorpsHeadquarters(Campaign& c, Word crp) {
  const Hex to = ChosenDivisionHex(c, crp);
  TCorps& corps = c.Game.CrpsHQ[crp];
  if (to.X == 0 || to.Y == 0 || (to.X == corps.LX && to.Y == corps.LY)) return;

  const TracedRoute road = CorpsLeaderMove(c, corps.LX, corps.LY, to.X, to.Y, corps.Side);
  for (Byte& step : corps.Route) step = 0;
  for (Word i = 1; i <= 3; ++i) corps.Route[i] = road.Steps[i];

  const StepResult step = CarryOutMovement(c, corps.Side, 0, kMoverHeadquarters, false,
                                           corps.Route[1], {corps.LX, corps.LY});
  if (!step.Moved) return;
  corps.LX = step.At.X;
  corps.LY = step.At.Y;
  for (Word i = 1; i < 20; ++i) corps.Route[i] = corps.Route[i + 1];
  corps.Route[20] = 0;
  SendUnitMovement(c, kMoveCorps, crp);
}

}  // namespace

bool CorpsOrderAcceptance(Campaign& c, Word crp, Word m) {
  TGame& g = c.Game;
  TCorps& corps = g.CrpsHQ[crp];
  const TMessenger& msg = g.Messenger[m];

  Word r1 = static_cast<Word>(Random(c, 6));
  Word r2 = static_cast<Word>(Random(c, 6));
  const bool shattered = corps.CrpStance == kCorpsShattered;
  if (shattered) {
    ++r1;
    ++r2;
  }
  if (r1 + r2 > corps.Admin) return false;

  if (corps.Side == c.PlayerSide) {
    if (FogOf(c, corps.Side) <= kEnemyFog)
      c.UI.Announce(CorpsLeaderName(c, crp) + kReceivedOrders, CorpsAffair(c, crp));
    corps.ReceivedOrders = g.Current;
  }
  if (msg.RetreatTown != 0) corps.RetreatTown = msg.RetreatTown;
  if (msg.OrderRest) corps.OrderRest = true;

  if (!shattered) {
    corps.OrderToGuns = msg.MarchToGuns;
    if (!msg.Addition) {
      if (msg.OX != 0 && msg.OY != 0) {
        corps.OX[1] = msg.OX;
        corps.OY[1] = msg.OY;
      }
    } else {
      const Word slot = corps.OX[1] == 0 ? 1 : corps.OX[2] == 0 ? 2 : 3;
      corps.OX[slot] = msg.OX;
      corps.OY[slot] = msg.OY;
    }
  }
  corps.Actv = true;
  // A shattered corps takes in the date, retreat town and rest, but keeps its stance,
  // objectives and urgency.
  if (shattered) return true;

  corps.Urgency = msg.Urgency;
  if (msg.NewStance != 0) corps.CrpStance = static_cast<Byte>(msg.NewStance & 0xFF);

  for (Word k = 1; k <= 12; ++k) {
    const Word d = msg.Dvns[k];
    if (d == 0 || d > kDivisions) continue;
    TBrigade& div = g.Brgd[d];
    if (div.Crp == crp && div.Active && div.Detached) div.Detached = false;
  }

  // Every order a human commander pushes through strains the corps' command, one roll
  // per division under its command until the corps reaches its breaking point.
  if (corps.Side >= 1 && corps.Side <= kSides && g.Sides[corps.Side].Control) {
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& div = g.Brgd[d];
      if (corps.CommandStress < corps.BreakPt && div.Active && div.Crp == crp && !div.Detached) {
        if (Random(c, 100) < 20) ++corps.CommandStress;
      }
    }
  }
  return true;
}

bool DivisionOrderAcceptance(Campaign& c, Word d, Word m) {
  TBrigade& div = c.Game.Brgd[d];
  const TMessenger& msg = c.Game.Messenger[m];
  const int r1 = Random(c, 6);
  const int r2 = Random(c, 6);
  if (r1 + r2 > 7) return false;

  if (div.Side == c.PlayerSide && msg.FromArmy != 0 && FogOf(c, div.Side) == kMinimalFog)
    c.UI.Announce(div.Name.str() + kReceivedOrders, DivisionAffair(c, d));
  div.OX = msg.OX;
  div.OY = msg.OY;
  div.Urgency = msg.Urgency;
  div.CurStance = static_cast<Byte>(msg.NewStance & 0xFF);
  if (msg.FromArmy != 0) div.Detached = true;
  return true;
}

void CorpsMovement(Campaign& c) {
  for (Word crp = 1; crp <= kCorps; ++crp)
    if (c.Game.CrpsHQ[crp].Active) MoveCorpsHeadquarters(c, crp);
}

Word ToTheGunsRange(const Campaign& c) {
  switch (c.Game.Weather.Conditions) {
    case kClearSkies:
      return 5;
    case kRaining:
      return 2;
    case kSnowing:
      return 3;
    default:
      return 1;
  }
}

// The highest-numbered division in contact within hearing is the one marched to: every
// later one overwrites the earlier. Another corps' fight is heard only at about half the
// range.
void SoundOfTheGunsCheck(Campaign& c) {
  TGame& g = c.Game;
  const Word range = ToTheGunsRange(c);
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = g.Brgd[d];
    // The flag is cleared before the tests, so a division that no longer qualifies loses it. The
    // objective and urgency from an earlier march stay.
    div.HearGuns = false;
    if (!div.Active || div.InContact || div.OverallMorale < 2 || div.Crp == 0 ||
        !g.CrpsHQ[div.Crp].OrderToGuns)
      continue;
    for (Word e = 1; e <= kDivisions; ++e) {
      const TBrigade& fight = g.Brgd[e];
      if (!fight.Active || !fight.InContact || fight.Side != div.Side) continue;
      const Word dist = Distance(div.LX, div.LY, fight.LX, fight.LY);
      // The halving is in whole numbers: a range of 5 gives 3 for another corps' fight, 3 and 2
      // both give 2, and 1 stays 1.
      const bool heard =
          fight.Crp == div.Crp ? dist <= range : dist <= range / 2 + 1 && dist <= range;
      if (!heard) continue;
      div.OX = fight.LX;
      div.OY = fight.LY;
      div.Urgency = 9;
      div.HearGuns = true;
    }
  }
}

void DeliverArmyOrder(Campaign& c, Word t, Word m) {
  TGame& g = c.Game;
  TCities& town = g.Cities[t];
  const TMessenger& msg = g.Messenger[m];
  if (town.Side != msg.Side) return;
  const Word a = msg.FromArmy;
  const bool tell = a != 0 && a <= kArmies && g.ArmyHQ[a].Side == c.PlayerSide &&
                    FogOf(c, c.PlayerSide) <= kEnemyFog;
  switch (msg.Other) {
    case 0:
      if (a != 0) {
        g.ArmyHQ[a].CommSource = static_cast<Byte>(t);
        g.ArmyHQ[a].NoLOC = false;
      }
      if (tell)
        c.UI.MessageDialog(Cut("New communication centre setting up at " + town.Name.str(), 56));
      break;
    case 1:
      town.Hospital = 1;
      if (a != 0) {
        // A hospital ordered where the army already has it stays open.
        const Word old = g.ArmyHQ[a].HospitalLocn;
        if (old != 0 && old != t) g.Cities[old].Hospital = 0;
        g.ArmyHQ[a].HospitalLocn = static_cast<Byte>(t);
      }
      if (tell) c.UI.MessageDialog(Cut("New hospital setting up at " + town.Name.str(), 44));
      break;
    case 4:
      town.Spls = 0;
      if (tell) c.UI.MessageDialog(Cut(town.Name.str() + " (depot) burnt.", 32));
      break;
    default:
      break;
  }
}

// The rising order matters: ReviewCorpsOrders builds this list itself and matches the caller's
// ticks to it by position.
std::vector<Word> CorpsOrderList(const Campaign& c, Word crp) {
  std::vector<Word> list;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (div.Active && div.Crp == crp) list.push_back(d);
  }
  return list;
}

bool OrderMessengerFree(Campaign& c) {
  if (FreeMessenger(c) != 0) return true;
  c.UI.MessageDialog(kMessengerUnavailable);
  return false;
}

Order DraftCorpsOrder(const Campaign& c, Word crp) {
  if (crp < 1 || crp > kCorps) return {};
  const TCorps& corps = c.Game.CrpsHQ[crp];
  Order order = ArmyOrder(c, corps.Army, OrderTo::kCorpsHeadquarters, crp, corps.Side);
  order.Stance = corps.TempStance;
  order.Objective = {corps.TempOX, corps.TempOY};
  order.Urgency = static_cast<Byte>(corps.TempUrgency & 0xFF);
  order.Rest = corps.TempRest;
  order.ToTheGuns = corps.TempMarchGuns;
  order.RetreatTown = corps.TempRetreat;
  return order;
}

Order DraftDvnOrder(const Campaign& c, Word d) {
  if (d < 1 || d > kDivisions) return {};
  const TBrigade& div = c.Game.Brgd[d];
  Order order = ArmyOrder(c, div.Army, OrderTo::kDivision, d, div.Side);
  order.Objective = {div.TempOX, div.TempOY};
  order.Stance = div.TempStance;
  order.Urgency = static_cast<Byte>(div.TempUrgency & 0xFF);
  return order;
}

Word SendReviewedOrder(Campaign& c, Order order, Word choice, const std::vector<Word>& list,
                       const std::vector<bool>& ticked) {
  c.NewMsgr = 0;
  if (choice != kSendReplace && choice != kSendAdditional) return kAbortOrder;
  if (order.Addressee == 0) return kAbortOrder;
  order.Addition = choice == kSendAdditional;
  if (order.To == OrderTo::kCorpsHeadquarters) {
    // Only the first ten entries of the list are read back.
    const TGame& g = c.Game;
    Word named = 0;
    for (std::size_t i = 0; i < list.size() && i < kCorpsOrderListRead; ++i) {
      const Word e = list[i];
      if (i >= ticked.size() || !ticked[i] || e < 1 || e > kDivisions) continue;
      if (g.Brgd[e].Active && g.Brgd[e].Crp == order.Addressee) order.Dvns[++named] = e;
    }
  }
  c.NewMsgr = SendOrder(c, order);
  if (c.NewMsgr != 0) return choice;
  c.UI.MessageDialog(kMessengerUnavailable);
  return kAbortOrder;
}

Word ReviewCorpsOrders(Campaign& c, Word crp, Word choice, const std::vector<bool>& ticked) {
  if (crp < 1 || crp > kCorps || !OrderMessengerFree(c)) return kAbortOrder;
  return SendReviewedOrder(c, DraftCorpsOrder(c, crp), choice, CorpsOrderList(c, crp), ticked);
}

Word ReviewDvnOrders(Campaign& c, Word d, Word choice) {
  if (d < 1 || d > kDivisions || !OrderMessengerFree(c)) return kAbortOrder;
  return SendReviewedOrder(c, DraftDvnOrder(c, d), choice, {}, {});
}

}  // namespace korvane
