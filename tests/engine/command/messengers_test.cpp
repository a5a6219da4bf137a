// The messenger pool and the ride: arrival odds by side and command delays, the night
// attempts, the first turn, expiry and the loss of an addressee. Each pulse's draws are
// checked against a replay of the generator.
#include "command/messengers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "command/orders.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/geometry.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::DrawsFrom;
using testing::NewCampaign;
using testing::SeedAfter;

struct MessengerFixture : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word army = 0;
  Word corps = 0;

  void SetUp() override {
    c->Game.TurnNbr = 5;
    army = AddArmy(*c, kFrance, 5, 5);
    corps = AddCorps(*c, army, 10, 10, "Soult");
    // A shattered corps rated 0 never takes an order in: the messenger stays on its hex.
    c->Game.CrpsHQ[corps].CrpStance = 0;
    c->Game.CrpsHQ[corps].Admin = 0;
  }

  Word Send(Word side, Word x, Word y) {
    const Word m = GetAvailableMessenger(*c, side);
    TMessenger& msg = c->Game.Messenger[m];
    msg.Active = true;
    msg.Side = static_cast<Byte>(side);
    msg.LX = x;
    msg.LY = y;
    msg.ToCorps = static_cast<Byte>(corps);
    return m;
  }

  // Surrounds the hex with rough ground no rider crosses.
  void CutOff(Word x, Word y) {
    for (Word dir = 1; dir <= 6; ++dir) {
      const Hex h = Neighbour(x, y, dir);
      c->Map[h.X][h.Y].Terrain = kRough;
    }
  }
};

TEST_F(MessengerFixture, PoolHandsOutTheLowestFreeSlot) {
  TMessenger& first = c->Game.Messenger[1];
  first.Side = kPrussia;  // inactive but not yet wiped: still taken
  c->Game.Messenger[2].TurnsInOp = 9;
  EXPECT_EQ(GetAvailableMessenger(*c, kFrance), 2);
  EXPECT_EQ(c->Game.Messenger[2].TurnsInOp, 0);

  first.MarchToGuns = true;
  first.Route[1] = 4;
  first.CheckSum = 5;
  first.Dvns[12] = 3;
  first.TurnsInOp = 8;
  WipeOutMessenger(*c, 1);
  TMessenger expected;
  expected.MarchToGuns = true;
  expected.Route[1] = 4;
  expected.CheckSum = 5;
  EXPECT_EQ(first, expected);
  EXPECT_EQ(GetAvailableMessenger(*c, kPrussia), 1);

  for (TMessenger& m : c->Game.Messenger) m.Active = true;
  c->Game.Messenger[kMessengers].TurnsInOp = 7;
  const auto full = c->Game.Messenger;
  EXPECT_EQ(GetAvailableMessenger(*c, kFrance), 0);
  EXPECT_EQ(c->Game.Messenger, full);
}

// A messenger two hexes from its corps by day arrives only when both attempts succeed.
TEST_F(MessengerFixture, ArrivalOddsByDay) {
  struct Case {
    Word side;
    bool delays;
    int threshold;
    int arrivals;  // of the 36 outcomes
  };
  const Case cases[] = {{kFrance, false, 1, 25}, {kPrussia, false, 2, 16}, {kPrussia, true, 4, 4}};
  ASSERT_EQ(Distance(10, 12, 10, 10), 2);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "side " << k.side << " delays " << k.delays);
    c->Game.PrussianCommandDelays = k.delays;
    c->Game.CrpsHQ[corps].Side = static_cast<Byte>(k.side);
    std::vector<bool> seen(36, false);
    int arrivals = 0;
    for (std::uint32_t s = 1; s < 2000; ++s) {
      const auto dice = DrawsFrom(s, {6, 6});
      if (seen[dice[0] * 6 + dice[1]]) continue;
      seen[dice[0] * 6 + dice[1]] = true;
      const Word m = Send(k.side, 10, 12);
      c->RandSeed = s;
      MessengerMovement(*c);
      const TMessenger& msg = c->Game.Messenger[m];
      const int steps = (dice[0] >= k.threshold) + (dice[1] >= k.threshold);
      ASSERT_TRUE(msg.Active);
      EXPECT_EQ(msg.LY, 12 - steps);
      EXPECT_EQ(msg.LX, 10);
      const bool arrived = steps == 2;
      // On the corps' hex it rolls for acceptance too.
      EXPECT_EQ(c->RandSeed, SeedAfter(s, arrived ? 4 : 2));
      arrivals += arrived;
      WipeOutMessenger(*c, m);
    }
    EXPECT_EQ(arrivals, k.arrivals);
  }
}

// At night eight more attempts follow, each drawn even once the messenger has arrived
// or its five-step route has run out.
TEST_F(MessengerFixture, NightAttemptsAlwaysDraw) {
  c->Game.Current.Period = kNight;
  c->Game.PrussianCommandDelays = false;
  c->Game.CrpsHQ[corps].Side = kPrussia;
  struct Case {
    Word fromY;
    int routeSteps;
  };
  const Case cases[] = {{14, 4}, {16, 5}};  // four hexes away; six, beyond the route
  int arrivals = 0;
  for (const Case& k : cases) {
    for (std::uint32_t s = 1; s <= 40; ++s) {
      const Word m = Send(kPrussia, 10, k.fromY);
      c->RandSeed = s;
      MessengerMovement(*c);
      const auto d = DrawsFrom(s, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
      int steps = (d[0] >= 2) + (d[1] >= 2);
      for (int i = 2; i < 10; ++i) steps += d[i] >= 3 && steps < k.routeSteps;
      const TMessenger& msg = c->Game.Messenger[m];
      const bool arrived = msg.LY == 10;
      EXPECT_EQ(msg.LY, k.fromY - steps) << s;
      EXPECT_EQ(c->RandSeed, SeedAfter(s, arrived ? 12 : 10)) << s;
      arrivals += arrived;
      WipeOutMessenger(*c, m);
    }
  }
  EXPECT_GT(arrivals, 0);
}

TEST_F(MessengerFixture, FirstTurnOrdersArriveAtOnceAndAreTested) {
  c->Game.TurnNbr = 1;
  TCorps& crp = c->Game.CrpsHQ[corps];
  crp.CrpStance = 3;
  crp.Admin = 5;
  for (Byte period : {kMidDay, kNight}) {
    SCOPED_TRACE(int(period));
    c->Game.Current.Period = period;
    const int moves = period == kNight ? 8 : 0;
    const std::uint32_t s = [&] {
      for (std::uint32_t seed = 1;; ++seed) {
        const auto d = DrawsFrom(SeedAfter(seed, moves), {6, 6});
        if (d[0] + d[1] <= 5) return seed;
      }
    }();
    crp.Actv = false;
    const Word m = Send(kFrance, 40, 30);
    c->Game.Messenger[m].NewStance = 2;
    c->RandSeed = s;
    MessengerMovement(*c);
    EXPECT_EQ(c->RandSeed, SeedAfter(s, moves + 2));
    EXPECT_TRUE(crp.Actv);
    EXPECT_FALSE(c->Game.Messenger[m].Active) << "accepted and wiped";
    crp.CrpStance = 3;
  }
}

// A corps-addressed messenger waiting at a corps that never accepts is dropped on its
// 36th pulse; a division-addressed one that cannot ride on its 21st.
TEST_F(MessengerFixture, ExpiryAfterTheLimit) {
  const Word waiting = Send(kFrance, 10, 10);
  const Word d = AddDivision(*c, kFrance, corps, 30, 20);
  CutOff(30, 20);
  const Word stuck = Send(kFrance, 30, 25);
  c->Game.Messenger[stuck].ToCorps = 0;
  c->Game.Messenger[stuck].ToDvn = static_cast<Byte>(d);

  std::uint32_t s = c->RandSeed;
  for (int pulse = 1; pulse <= 36; ++pulse) {
    MessengerMovement(*c);
    s = SeedAfter(s, 2);  // the waiting corps' dice; the stuck one has no route to draw for
    ASSERT_EQ(c->RandSeed, s) << pulse;
    EXPECT_EQ(c->Game.Messenger[stuck].Active, pulse <= 20) << pulse;
    EXPECT_EQ(c->Game.Messenger[waiting].Active, pulse <= 35) << pulse;
    if (pulse == 20) {
      EXPECT_EQ(c->Game.Messenger[stuck].LY, 25);
      EXPECT_EQ(c->Game.Messenger[stuck].Route[1], 0);
    }
  }
  EXPECT_EQ(c->Game.Messenger[waiting].Side, 0) << "back in the pool";
}

TEST_F(MessengerFixture, AddresseeWithoutPositionWipesTheMessenger) {
  const Word d = AddDivision(*c, kFrance, corps, 30, 20);
  const Word m = Send(kFrance, 20, 20);
  c->Game.Messenger[m].ToCorps = 0;
  c->Game.Messenger[m].ToDvn = static_cast<Byte>(d);
  c->Game.Brgd[d].LX = 0;
  c->Game.Brgd[d].LY = 0;
  const std::uint32_t s = c->RandSeed;
  MessengerMovement(*c);
  EXPECT_FALSE(c->Game.Messenger[m].Active);
  EXPECT_EQ(c->Game.Messenger[m].Side, 0);
  EXPECT_EQ(c->RandSeed, s);
}

TEST_F(MessengerFixture, TownOrderIsDeliveredOnArrival) {
  const Word t = AddTown(*c, 8, 8, "Naumburg", kFrance);
  c->Game.Sides[kFrance].Fog = 3;
  const Word m = Send(kFrance, 8, 8);
  TMessenger& msg = c->Game.Messenger[m];
  msg.ToCorps = 0;
  msg.ToCity = static_cast<Byte>(t);
  msg.FromArmy = static_cast<Byte>(army);
  msg.Other = 0;
  MessengerMovement(*c);
  EXPECT_EQ(c->Game.ArmyHQ[army].CommSource, t);
  EXPECT_FALSE(msg.Active);
}

// A messenger chasing a division that marches away each pulse arrives only when it
// ends a step on the division's hex.
TEST_F(MessengerFixture, ChasesAMovingAddressee) {
  const Word d = AddDivision(*c, kFrance, corps, 20, 10);
  const Word m = Send(kFrance, 20, 20);
  c->Game.Messenger[m].ToCorps = 0;
  c->Game.Messenger[m].ToDvn = static_cast<Byte>(d);
  c->RandSeed = 12345;
  int pulses = 0;
  while (c->Game.Messenger[m].Active && pulses < 20) {
    c->Game.Brgd[d].LY = static_cast<Word>(10 - pulses / 2);  // a hex every other pulse
    const TMessenger before = c->Game.Messenger[m];
    const std::uint32_t s = c->RandSeed;
    MessengerMovement(*c);
    ++pulses;
    const auto dice = DrawsFrom(s, {6, 6});
    const int steps = (dice[0] >= 1) + (dice[1] >= 1);
    const TMessenger& now = c->Game.Messenger[m];
    const Word divY = c->Game.Brgd[d].LY;
    if (before.LY - divY <= steps) {
      // Reached the division: acceptance rolled, and the order wiped when taken.
      const auto accept = DrawsFrom(SeedAfter(s, 2), {6, 6});
      EXPECT_EQ(now.Active, accept[0] + accept[1] > 7);
      EXPECT_EQ(c->RandSeed, SeedAfter(s, 4));
      break;
    }
    ASSERT_TRUE(now.Active);
    EXPECT_EQ(now.LX, 20);
    EXPECT_EQ(now.LY, before.LY - steps) << pulses;
    EXPECT_EQ(c->RandSeed, SeedAfter(s, 2));
  }
  EXPECT_GT(pulses, 5);
  EXPECT_LT(pulses, 20);
}

TEST_F(MessengerFixture, TravelTimeIsHalfTheStepsRoundedDown) {
  EXPECT_EQ(ComputeTravelTime(*c, kFrance, 10, 10, 10, 15), 2);
  EXPECT_EQ(ComputeTravelTime(*c, kFrance, 10, 10, 10, 16), 3);
  EXPECT_EQ(ComputeTravelTime(*c, kFrance, 10, 10, 10, 11), 0);
}

}  // namespace
}  // namespace korvane
