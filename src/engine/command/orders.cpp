/*
 * Handles both ends of an order's ride and the movement that follows from orders. The Write
 * functions copy the draft (Temp) fields of a corps or division into a messenger, the Settle
 * functions keep or wipe it, and the Acceptance functions roll dice before copying its contents
 * into the live fields. Orders to towns go through DeliverArmyOrder without a roll. CorpsMovement
 * and SoundOfTheGunsCheck need no messenger, but they act on what accepted orders left behind,
 * such as the first objective, the Detached flags and OrderToGuns.
 */
#include "command/orders.h"

#include <string>

#include "command/messengers.h"
#include "movement/route.h"
#include "net/senders.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/text.h"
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
    // A routed division (stance 0) does not draw the headquarters here, though it still counts in
    // the second search below. Detached divisions count in neither.
    if (!div.Active || div.DaysWOSpls == 0 || div.CurStance == 0 || div.Detached || div.Crp != crp)
      continue;
    const Word dist = Distance(corps.OX[1], corps.OY[1], div.LX, div.LY);
    // The found flag lets a division at distance 0 qualify. The strict comparison keeps the lowest
    // index on a tie: distances 4, 7, 7 choose the second.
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
    // Here a tie goes to the highest index, because equal distances overwrite: distances 5, 3, 3
    // choose the third.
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
  // A zero coordinate is taken as no division to ride to, and a headquarters already on the hex
  // needs no route.
  if (to.X == 0 || to.Y == 0 || (to.X == corps.LX && to.Y == corps.LY)) return;

  CorpsLeaderMove(c, corps.LX, corps.LY, to.X, to.Y, corps.Side);
  // The whole route is cleared before three fresh directions are copied in, so no step of an older
  // route survives behind them.
  for (Byte& step : corps.Route) step = 0;
  for (Word i = 1; i <= 3; ++i) corps.Route[i] = static_cast<Byte>(c.RouteBuf[i].Dir);

  // The step is made on the shared position CurX, CurY, so the headquarters is loaded into it
  // first and takes the result back only on success. A failed step leaves its hex unchanged and
  // sends nothing.
  c.CurX = corps.LX;
  c.CurY = corps.LY;
  if (!CarryOutMovement(c, corps.Side, 0, kMoverHeadquarters, false)) return;
  corps.LX = c.CurX;
  corps.LY = c.CurY;
  // Drops the step just ridden: 3, 4, 4 becomes 4, 4, 0. Slot 20 has no successor and is cleared
  // by hand.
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
  const bool shattered = corps.CrpStance == 0;
  // A shattered corps adds one to each die, so it takes orders in less readily: with Admin 7 a
  // roll totalling 6 would pass, but it counts as 8 and fails.
  if (shattered) {
    ++r1;
    ++r2;
  }
  // A failed roll returns before anything is written, so the same order can be tried again
  // unchanged.
  if (r1 + r2 > corps.Admin) return false;

  if (corps.Side == c.PlayerSide) {
    // The announcement depends on the fog level, but the date of receipt is recorded for the
    // player's corps at every level.
    if (FogOf(c, corps.Side) <= 2) c.UI.Announce(CorpsLeaderName(c, crp) + kReceivedOrders);
    corps.ReceivedOrders = g.Current;
  }
  // Retreat town and rest are only ever set here: 0 or false in the order leaves the present value
  // alone.
  if (msg.RetreatTown != 0) corps.RetreatTown = msg.RetreatTown;
  if (msg.OrderRest) corps.OrderRest = true;

  if (!shattered) {
    corps.OrderToGuns = msg.MarchToGuns;
    if (!msg.Addition) {
      // A replacing order changes only the first objective, and only when both coordinates are
      // given; the second and third stay as they are.
      if (msg.OX != 0 && msg.OY != 0) {
        corps.OX[1] = msg.OX;
        corps.OY[1] = msg.OY;
      }
    } else {
      // An additional objective takes the first empty slot. With slots 1 and 2 filled it goes to
      // slot 3, replacing whatever stood there.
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

  // Naming a detached division brings it back under the corps. Its corps and active state are
  // tested again here because both can change while the messenger rides. Empty slots are skipped
  // and do not end the list.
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
      // The limit is tested anew for each division, so the stress stops at BreakPt and no further
      // dice are drawn: from 9 with a limit of 10, one successful roll ends the drawing. Divisions
      // reattached just above are counted too.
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
  // Divisions use a fixed limit where a corps uses its Admin: a total of 7 is taken in, 8 is not.
  if (r1 + r2 > 7) return false;

  if (div.Side == c.PlayerSide && msg.FromArmy != 0 && FogOf(c, div.Side) == 1)
    c.UI.Announce(div.Name.str() + kReceivedOrders);
  div.OX = msg.OX;
  div.OY = msg.OY;
  div.Urgency = msg.Urgency;
  div.CurStance = static_cast<Byte>(msg.NewStance & 0xFF);
  // An order straight from an army takes the division out of its corps' hands: the headquarters no
  // longer rides after it and it no longer adds to command stress. A later corps order naming it
  // undoes this.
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
  // If the town belongs to another side when the order arrives, the order has no effect and
  // nothing is announced.
  if (town.Side != msg.Side) return;
  const Word a = msg.FromArmy;
  // The army number is checked before it is used as an index. The flag affects only the messages,
  // not what the order does.
  const bool tell =
      a != 0 && a <= kArmies && g.ArmyHQ[a].Side == c.PlayerSide && FogOf(c, c.PlayerSide) <= 2;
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

namespace {

// Takes a messenger for an order reviewed on screen and starts it at the army's
// headquarters; false (after telling the player) when the pool is empty.
bool TakeOrderMessenger(Campaign& c, Word side, Word army) {
  c.NewMsgr = GetAvailableMessenger(c, side);
  if (c.NewMsgr == 0) {
    c.UI.MessageDialog(kMessengerUnavailable);
    return false;
  }
  c.CorpsSelected = true;
  TMessenger& msg = c.Game.Messenger[c.NewMsgr];
  // Finding a slot does not claim it; setting Active and Side does, so this must happen before
  // another messenger is requested.
  msg.Active = true;
  msg.Side = static_cast<Byte>(side);
  if (army >= 1 && army <= kArmies) {
    msg.LX = c.Game.ArmyHQ[army].LX;
    msg.LY = c.Game.ArmyHQ[army].LY;
  }
  return true;
}

}  // namespace

Word WriteCorpsOrder(Campaign& c, Word crp) {
  if (crp < 1 || crp > kCorps) return 0;
  TGame& g = c.Game;
  const TCorps& corps = g.CrpsHQ[crp];
  const Word a = corps.Army;
  if (!TakeOrderMessenger(c, corps.Side, a)) return 0;
  TMessenger& msg = g.Messenger[c.NewMsgr];
  msg.ToCorps = static_cast<Byte>(crp);
  msg.FromArmy = static_cast<Byte>(a);
  msg.NewStance = corps.TempStance;
  msg.OX = corps.TempOX;
  msg.OY = corps.TempOY;
  msg.Urgency = static_cast<Byte>(corps.TempUrgency & 0xFF);
  msg.OrderRest = corps.TempRest;
  msg.MarchToGuns = corps.TempMarchGuns;
  msg.RetreatTown = corps.TempRetreat;
  msg.ToCity = 0;
  msg.Other = 0;
  msg.Addition = false;
  // Settling fills only the leading slots, while acceptance reads all twelve, so leftovers would
  // reattach divisions nobody named.
  for (Word& d : msg.Dvns) d = 0;
  return c.NewMsgr;
}

Word WriteDvnOrder(Campaign& c, Word d) {
  if (d < 1 || d > kDivisions) return 0;
  TGame& g = c.Game;
  const TBrigade& div = g.Brgd[d];
  const Word a = div.Army;
  if (!TakeOrderMessenger(c, div.Side, a)) return 0;
  TMessenger& msg = g.Messenger[c.NewMsgr];
  // Rest and march to the guns are not written, since DivisionOrderAcceptance does not read them.
  msg.ToDvn = static_cast<Byte>(d);
  msg.FromArmy = static_cast<Byte>(a);
  msg.RetreatTown = 0;
  msg.OX = div.TempOX;
  msg.OY = div.TempOY;
  msg.NewStance = div.TempStance;
  msg.Urgency = static_cast<Byte>(div.TempUrgency & 0xFF);
  msg.ToCity = 0;
  msg.Other = 0;
  msg.Addition = false;
  return c.NewMsgr;
}

Word SettleCorpsOrder(Campaign& c, Word crp, Word m, Word choice, const std::vector<Word>& list,
                      const std::vector<bool>& ticked) {
  if (m < 1 || m > kMessengers) return kAbortOrder;
  TGame& g = c.Game;
  TMessenger& msg = g.Messenger[m];
  if (choice != kSendReplace && choice != kSendAdditional) {
    WipeOutMessenger(c, m);
    return kAbortOrder;
  }
  if (choice == kSendAdditional) msg.Addition = true;

  // Only the first ten entries of the list are read back.
  Word named = 0;
  // The named divisions are packed without gaps: ticks on entries 1, 3 and 11 fill Dvns[1] and
  // Dvns[2], and entry 11 is not read. An entry with no matching tick counts as unticked.
  for (std::size_t i = 0; i < list.size() && i < kCorpsOrderListRead; ++i) {
    const Word e = list[i];
    if (i >= ticked.size() || !ticked[i] || e < 1 || e > kDivisions) continue;
    if (g.Brgd[e].Active && g.Brgd[e].Crp == crp) msg.Dvns[++named] = e;
  }
  return choice;
}

Word SettleDvnOrder(Campaign& c, Word m, Word choice) {
  if (m < 1 || m > kMessengers) return kAbortOrder;
  if (choice != kSendReplace && choice != kSendAdditional) {
    WipeOutMessenger(c, m);
    return kAbortOrder;
  }
  if (choice == kSendAdditional) c.Game.Messenger[m].Addition = true;
  return choice;
}

Word ReviewCorpsOrders(Campaign& c, Word crp, Word choice, const std::vector<bool>& ticked) {
  const Word m = WriteCorpsOrder(c, crp);
  if (m == 0) return kAbortOrder;
  return SettleCorpsOrder(c, crp, m, choice, CorpsOrderList(c, crp), ticked);
}

Word ReviewDvnOrders(Campaign& c, Word d, Word choice) {
  const Word m = WriteDvnOrder(c, d);
  if (m == 0) return kAbortOrder;
  return SettleDvnOrder(c, m, choice);
}

}  // namespace korvane
