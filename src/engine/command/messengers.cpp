#include "command/messengers.h"

#include "command/order.h"
#include "command/orders.h"
#include "movement/route.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Where the addressee stands now; (0, 0) when it has no position (or there is none).
Hex Destination(const Campaign& c, const TMessenger& msg) {
  const TGame& g = c.Game;
  if (msg.ToDvn != 0) return {g.Brgd[msg.ToDvn].LX, g.Brgd[msg.ToDvn].LY};
  if (msg.ToCorps != 0) return {g.CrpsHQ[msg.ToCorps].LX, g.CrpsHQ[msg.ToCorps].LY};
  if (msg.ToCity != 0) return {g.Cities[msg.ToCity].LX, g.Cities[msg.ToCity].LY};
  return {};
}

// A step attempt succeeds when Random(6) reaches the threshold.
Word DayThreshold(const Campaign& c, Word side) {
  if (side == kFrance) return 1;
  return c.Game.PrussianCommandDelays ? 4 : 2;
}

Word NightThreshold(const Campaign& c, Word side) {
  if (side == kFrance) return 1;
  return c.Game.PrussianCommandDelays ? 4 : 3;
}

bool Expired(const TMessenger& msg) {
  return (msg.ToDvn != 0 && msg.TurnsInOp > kDivisionOrderPulses) ||
         (msg.ToCorps != 0 && msg.TurnsInOp > kCorpsOrderPulses) ||
         (msg.ToCity != 0 && msg.TurnsInOp > kTownOrderPulses);
}

void MoveOneMessenger(Campaign& c, Word m) {
  TMessenger& msg = c.Game.Messenger[m];
  const Hex saved{msg.LX, msg.LY};
  ++msg.TurnsInOp;
  const Word side = msg.Side;
  const Hex dest = Destination(c, msg);
  const bool hasDest = dest.X != 0 || dest.Y != 0;
  auto onDest = [&] { return msg.LX == dest.X && msg.LY == dest.Y; };

  // Orders of the first turn reach their addressees at once.
  if (hasDest && !onDest() && c.Game.TurnNbr == 1) {
    msg.LX = dest.X;
    msg.LY = dest.Y;
  }
  if (!hasDest) {
    WipeOutMessenger(c, m);
    return;  // a wiped slot neither expires nor needs its hex restored
  }

  if (!onDest()) {
    SteerCourier(c, msg.LX, msg.LY, dest.X, dest.Y, side, msg.Route);
    if (msg.Route[1] != 0) {
      for (int attempt = 0; attempt < 2; ++attempt) {
        if (Random(c, 6) >= DayThreshold(c, side)) CourierStep(c, side, msg.LX, msg.LY, msg.Route);
      }
    }
  }

  // The night draws are made whether or not the messenger has arrived, so the sequence
  // of draws does not depend on where messengers stand.
  if (c.Game.Current.Period == kNight) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      const bool go = Random(c, 6) >= NightThreshold(c, side);
      if (go && !onDest() && msg.Route[1] != 0) CourierStep(c, side, msg.LX, msg.LY, msg.Route);
    }
  }

  if (onDest()) {
    if (msg.ToCorps != 0 && CorpsOrderAcceptance(c, msg.ToCorps, m)) WipeOutMessenger(c, m);
    if (msg.ToDvn != 0 && DivisionOrderAcceptance(c, msg.ToDvn, m)) WipeOutMessenger(c, m);
    if (msg.ToCity != 0) {
      DeliverArmyOrder(c, msg.ToCity, m);
      WipeOutMessenger(c, m);
    }
  }

  if (Expired(msg)) WipeOutMessenger(c, m);

  if (msg.Active && (msg.LX == 0 || msg.LY == 0)) {
    msg.LX = saved.X;
    msg.LY = saved.Y;
  }
}

}  // namespace

Word GetAvailableMessenger(Campaign& c, Word /*side*/) {
  const Word m = FreeMessenger(c);
  if (m != 0) c.Game.Messenger[m].TurnsInOp = 0;
  return m;
}

void WipeOutMessenger(Campaign& c, Word m) {
  TMessenger& msg = c.Game.Messenger[m];
  msg.Active = false;
  msg.Addition = false;
  msg.OrderRest = false;
  msg.Side = 0;
  msg.LX = 0;
  msg.LY = 0;
  msg.OX = 0;
  msg.OY = 0;
  msg.FromArmy = 0;
  msg.FromCorps = 0;
  msg.ToDvn = 0;
  msg.ToCorps = 0;
  msg.ToCity = 0;
  msg.Other = 0;
  msg.Urgency = 0;
  msg.RetreatTown = 0;
  msg.NewStance = 0;
  msg.TurnsInOp = 0;
  for (Word& d : msg.Dvns) d = 0;
}

void MessengerMovement(Campaign& c) {
  for (Word m = 1; m <= kMessengers; ++m) {
    if (!c.Game.Messenger[m].Active) {
      WipeOutMessenger(c, m);
      continue;
    }
    MoveOneMessenger(c, m);
  }
}

Word ComputeTravelTime(Campaign& c, Word side, Word fromX, Word fromY, Word toX, Word toY) {
  return static_cast<Word>(MessngrMv(c, fromX, fromY, toX, toY, side).StepCount / 2);
}

void TraceCourierRoute(Campaign& c, Word lx, Word ly, Word tx, Word ty, Word side,
                       Table<Byte, 5>& route) {
  const TracedRoute traced = MessngrMv(c, lx, ly, tx, ty, side);
  for (Word i = 1; i <= 5; ++i) route[i] = traced.Steps[i];
}

// The probe takes the first step of the working route: the route just traced when the
// courier had none, and none when it came in with a route of its own, so such a courier
// is traced afresh towards where its addressee stands now. The probe never moves it.
void SteerCourier(Campaign& c, Word lx, Word ly, Word tx, Word ty, Word side,
                  Table<Byte, 5>& route) {
  Word working = 0;
  if (route[1] == 0) {
    TraceCourierRoute(c, lx, ly, tx, ty, side, route);
    working = route[1];
  }
  if (!CarryOutMovement(c, side, 0, kMoverMessenger, false, working, {lx, ly}).Moved)
    TraceCourierRoute(c, lx, ly, tx, ty, side, route);
}

bool CourierStep(Campaign& c, Word side, Word& lx, Word& ly, Table<Byte, 5>& route) {
  const StepResult step = CarryOutMovement(c, side, 0, kMoverMessenger, false, route[1], {lx, ly});
  if (!step.Moved) return false;
  lx = step.At.X;
  ly = step.At.Y;
  for (Word i = 1; i <= 4; ++i) route[i] = route[i + 1];
  route[5] = 0;
  return true;
}

}  // namespace korvane
