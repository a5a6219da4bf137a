// The one writer of orders: whatever the slot held before, a messenger carries exactly the
// order written into it.
#include "command/order.h"

#include <gtest/gtest.h>

#include <memory>

#include "command/orders.h"
#include "headless_frontend.h"
#include "supply/supply_orders.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddTown;
using testing::NewCampaign;

// A free slot (not active, no side) that an earlier rider left full of its order, as a
// loaded game or a slot not yet swept by the movement pulse may hold it.
TMessenger LeftOver() {
  TMessenger m;
  m.Addition = true;
  m.OrderRest = true;
  m.MarchToGuns = true;
  m.LX = 7;
  m.LY = 8;
  m.OX = 9;
  m.OY = 10;
  m.FromArmy = 2;
  m.FromCorps = 3;
  m.ToDvn = 4;
  m.ToCorps = 5;
  m.ToCity = 6;
  m.Other = 4;
  m.Urgency = 8;
  m.RetreatTown = 11;
  m.NewStance = 3;
  m.TurnsInOp = 30;
  for (Word k = 1; k <= 12; ++k) m.Dvns[k] = k;
  m.Route[1] = 2;
  m.CheckSum = 1234;
  return m;
}

TEST(SendOrder, WritesEveryFieldTheOrderOwnsAndNothingElse) {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);

  struct Case {
    const char* name;
    OrderTo to;
    bool marchToGunsAfter;  // what the slot's flag reads once written
  };
  for (const Case& k :
       {Case{"corps", OrderTo::kCorpsHeadquarters, false},
        Case{"division", OrderTo::kDivision, true}, Case{"town", OrderTo::kTown, true}}) {
    SCOPED_TRACE(k.name);
    c->Game.Messenger[1] = LeftOver();
    Order order;
    order.To = k.to;
    order.Addressee = 1;
    order.Side = kPrussia;
    order.FromArmy = 1;
    order.Start = {12, 13};

    ASSERT_EQ(SendOrder(*c, order), 1);
    const TMessenger& msg = c->Game.Messenger[1];
    TMessenger want;
    want.Active = true;
    want.Side = kPrussia;
    want.LX = 12;
    want.LY = 13;
    want.FromArmy = 1;
    want.ToCorps = k.to == OrderTo::kCorpsHeadquarters ? 1 : 0;
    want.ToDvn = k.to == OrderTo::kDivision ? 1 : 0;
    want.ToCity = k.to == OrderTo::kTown ? 1 : 0;
    // Only a corps reads the flag, and the slot keeps what the pool left in it.
    want.MarchToGuns = k.marchToGunsAfter;
    // The route is traced afresh before the first step; the checksum is the round's.
    want.Route = msg.Route;
    want.CheckSum = 1234;
    EXPECT_EQ(msg, want);
    EXPECT_EQ(msg.Route[1], 2);
  }
}

TEST(SendOrder, CarriesTheWholeOrderAndTakesTheLowestFreeSlot) {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  c->Game.Messenger[1].Side = kFrance;  // not active but still owned: not free
  Order order;
  order.To = OrderTo::kCorpsHeadquarters;
  order.Addressee = 3;
  order.Side = kFrance;
  order.FromArmy = 1;
  order.Start = {4, 5};
  order.Objective = {6, 7};
  order.Stance = 3;
  order.Urgency = 9;
  order.Rest = true;
  order.ToTheGuns = true;
  order.RetreatTown = 12;
  order.Dvns[1] = 17;
  order.Addition = true;
  EXPECT_EQ(FreeMessenger(*c), 2);
  c->Game.Messenger[2].TurnsInOp = 5;
  ASSERT_EQ(SendOrder(*c, order), 2);
  const TMessenger& msg = c->Game.Messenger[2];
  EXPECT_EQ(msg.TurnsInOp, 0);
  EXPECT_EQ(msg.ToCorps, 3);
  EXPECT_EQ(msg.OX, 6);
  EXPECT_EQ(msg.OY, 7);
  EXPECT_EQ(msg.NewStance, 3);
  EXPECT_EQ(msg.Urgency, 9);
  EXPECT_TRUE(msg.OrderRest && msg.MarchToGuns && msg.Addition);
  EXPECT_EQ(msg.RetreatTown, 12);
  EXPECT_EQ(msg.Dvns[1], 17);

  for (TMessenger& m : c->Game.Messenger) m.Side = kFrance;
  const auto full = c->Game.Messenger;
  EXPECT_EQ(FreeMessenger(*c), 0);
  EXPECT_EQ(SendOrder(*c, order), 0);
  EXPECT_EQ(c->Game.Messenger, full);
}

// The senders compose an Order and leave the writing to SendOrder, so a slot an earlier
// rider left behind does not leak into the player's orders either.
TEST(SendOrder, ThePlayersOrdersCarryNothingOfTheSlotsLastRider) {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  const Word army = AddArmy(*c, kFrance, 5, 5);
  const Word corps = AddCorps(*c, army, 10, 10, "Ney");
  const Word town = AddTown(*c, 8, 8, "Jena", kFrance);
  c->CurArmy = army;

  c->Game.Messenger[1] = LeftOver();
  c->TownOrderKind = kOrderHospital;
  ASSERT_EQ(SendTownOrder(*c, town), 1);
  const TMessenger& msg = c->Game.Messenger[1];
  EXPECT_EQ(msg.ToCity, town);
  EXPECT_EQ(msg.Other, kOrderHospital);
  EXPECT_EQ(msg.ToDvn + msg.ToCorps + msg.FromCorps + msg.OX + msg.OY + msg.Urgency, 0);
  EXPECT_EQ(msg.RetreatTown + msg.NewStance, 0);
  EXPECT_FALSE(msg.Addition || msg.OrderRest);
  for (Word k = 1; k <= 12; ++k) EXPECT_EQ(msg.Dvns[k], 0) << k;

  c->Game.Messenger[2] = LeftOver();
  ASSERT_EQ(ReviewCorpsOrders(*c, corps, kSendReplace, {}), kSendReplace);
  const TMessenger& order = c->Game.Messenger[2];
  EXPECT_EQ(order.ToCorps, corps);
  EXPECT_EQ(order.ToDvn + order.ToCity + order.FromCorps + order.Other, 0);
  EXPECT_FALSE(order.Addition || order.OrderRest || order.MarchToGuns);
  for (Word k = 1; k <= 12; ++k) EXPECT_EQ(order.Dvns[k], 0) << k;
}

}  // namespace
}  // namespace korvane
