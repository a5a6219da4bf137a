/*
 * Checks the player's supply orders against campaigns built in memory: forming a wagon train,
 * capping the amount asked for, listing the towns and corps to choose from, and sending a town
 * order by messenger. The calls work on the campaign's current army and its CommSource town, so
 * both are set before an order is given. A SupplyTrainChoice names one end of the trip and the
 * centre of operations is the other. Fog level 3 switches several answers from true stocks and
 * owners to reported ones, which is why many cases set both.
 */
#include "supply/supply_orders.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "supply/wagons.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddTown;
using testing::NewCampaign;

// The player's French army with its centre of operations at Bamberg (10, 20), a depot at
// Kronach (12, 12), a town Jena and a corps.
class SupplyOrdersTest : public ::testing::Test {
 protected:
  SupplyOrdersTest() {
    army = AddArmy(*c, kFrance, 10, 10);
    // The order functions take no army argument; the wagons and messengers expected below carry
    // this one.
    c->CurArmy = army;
    centre = AddTown(*c, 10, 20, "Bamberg", kFrance);
    g.Cities[centre].Size = 3;
    g.ArmyHQ[army].CommSource = static_cast<Byte>(centre);
    depot = AddTown(*c, 12, 12, "Kronach", kFrance);
    g.Cities[depot].Size = 2;
    jena = AddTown(*c, 14, 14, "Jena", kFrance);
    corps = AddCorps(*c, army, 8, 8, "Davout");
  }

  HeadlessFrontend ui;
  // Declaration order matters: the campaign is built on ui, and g refers into the campaign, so
  // each must follow the one it uses. All three are ready before the constructor body adds the
  // army and towns.
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word army = 0;
  Word centre = 0;
  Word depot = 0;
  Word jena = 0;
  Word corps = 0;
};

// Below full fog the load is the smaller of the amount and the true stock: 50 asked of 30 loads
// 30. Under full fog a depot hands over everything, while its report drops only by the amount
// asked: 40 held, 25 reported and 10 asked loads 40 and leaves 0 held, 15 reported. The centre
// still gives just the 30 asked, and its report falls from 50 to 20.
TEST_F(SupplyOrdersTest, FormingATrainTakesWhatTheSourceHoldsAsThePlayerKnowsIt) {
  enum Kind { kFromDepot, kCentreToTown, kCentreToCorps };
  struct Case {
    const char* name;
    Kind kind;
    Word fog;
    Word depotStock, depotReported;
    Word centreStock, centreReported;
    Byte centreReportedSide;
    Word amount;
    Word load, depotLeft, depotReportedLeft, centreLeft, centreReportedLeft;
  };
  const std::vector<Case> cases{
      {"depot holds less than asked", kFromDepot, 2, 30, 0, 0, 0, kFrance, 50, 30, 0, 0, 0, 0},
      {"depot gives what is asked", kFromDepot, 2, 30, 0, 0, 0, kFrance, 10, 10, 20, 0, 0, 0},
      {"full fog empties the depot", kFromDepot, 3, 40, 25, 0, 0, kFrance, 10, 40, 0, 15, 0, 0},
      {"reported stock never below 0", kFromDepot, 3, 40, 5, 0, 0, kFrance, 10, 40, 0, 0, 0, 0},
      {"centre to a town", kCentreToTown, 2, 0, 0, 100, 0, kFrance, 30, 30, 0, 0, 70, 0},
      {"centre short", kCentreToTown, 2, 0, 0, 20, 0, kFrance, 30, 20, 0, 0, 0, 0},
      {"empty centre to a corps", kCentreToCorps, 2, 0, 0, 0, 0, kFrance, 30, 0, 0, 0, 0, 0},
      {"full fog, centre known", kCentreToCorps, 3, 0, 0, 100, 50, kFrance, 30, 30, 0, 0, 70, 20},
      {"full fog, centre thought lost", kCentreToTown, 3, 0, 0, 100, 50, kPrussia, 30, 0, 0, 0, 100,
       50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets its own campaign, so no stock carries over and the first free wagon is number
    // 1 every time.
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    TGame& gg = cc.Game;
    gg.Sides[kFrance].Fog = k.fog;
    const Word a = AddArmy(cc, kFrance, 10, 10);
    cc.CurArmy = a;
    const Word C = AddTown(cc, 10, 20, "Bamberg", kFrance);
    gg.Cities[C].Spls = k.centreStock;
    gg.Cities[C].ReportedSply = k.centreReported;
    gg.Cities[C].ReportedSide = k.centreReportedSide;
    gg.ArmyHQ[a].CommSource = static_cast<Byte>(C);
    const Word d = AddTown(cc, 12, 12, "Kronach", kFrance);
    gg.Cities[d].Spls = k.depotStock;
    gg.Cities[d].ReportedSply = k.depotReported;
    const Word t = AddTown(cc, 14, 14, "Jena", kFrance);
    const Word kk = AddCorps(cc, a, 8, 8, "Davout");
    SupplyTrainChoice choice;
    // Just one field is set per case; the others keep their defaults, and the one set decides
    // whether the centre receives or sends.
    if (k.kind == kFromDepot) choice.SupplyCityFrom = d;
    if (k.kind == kCentreToTown) choice.SupplyCityTo = t;
    if (k.kind == kCentreToCorps) choice.SupplyCorpsTo = kk;

    const Word w = FormSupplyTrain(cc, choice, k.amount);

    // A wagon is expected even when its load is 0, as with an empty centre or one reported lost.
    // Zero as a return value means that no wagon was formed.
    ASSERT_EQ(w, 1);
    const TSupplyWagon& wagon = gg.Wgns[w];
    EXPECT_TRUE(wagon.Active);
    EXPECT_EQ(wagon.Side, kFrance);
    EXPECT_EQ(wagon.ArmyBelong, a);
    EXPECT_EQ(wagon.Mode, kConvoy);
    EXPECT_EQ(wagon.Supplies, k.load);
    EXPECT_EQ(wagon.AttType, k.kind == kCentreToCorps ? kToCorps : kToTown);
    // A depot's load is bound for the centre, other loads leave from it. Kronach is in row 12 and
    // Bamberg in row 20, so the next check tells which town the wagon set out from.
    EXPECT_EQ(wagon.Attach, k.kind == kFromDepot ? C : (k.kind == kCentreToTown ? t : kk));
    EXPECT_EQ(wagon.LY, k.kind == kFromDepot ? 12 : 20);
    EXPECT_EQ(gg.Cities[d].Spls, k.depotLeft);
    EXPECT_EQ(gg.Cities[d].ReportedSply, k.depotReportedLeft);
    EXPECT_EQ(gg.Cities[C].Spls, k.centreLeft);
    EXPECT_EQ(gg.Cities[C].ReportedSply, k.centreReportedLeft);
  }
}

// Nothing is formed without a centre, for a choice that is not the player's, or with no
// free wagon.
TEST_F(SupplyOrdersTest, NoTrainWithoutACentreAFreeWagonOrAPlayersChoice) {
  g.Cities[depot].Spls = 30;
  g.Cities[centre].Spls = 30;
  const Word enemyTown = AddTown(*c, 30, 30, "Magdeburg", kPrussia);
  SupplyTrainChoice toEnemy;
  toEnemy.SupplyCityTo = enemyTown;
  EXPECT_EQ(FormSupplyTrain(*c, toEnemy, 10), 0);

  // Setting Side alone is enough to make a wagon count as taken.
  for (Word w = 1; w <= kWagons; ++w) g.Wgns[w].Side = kPrussia;
  SupplyTrainChoice fromDepot;
  fromDepot.SupplyCityFrom = depot;
  EXPECT_EQ(FormSupplyTrain(*c, fromDepot, 10), 0);
  EXPECT_EQ(g.Cities[depot].Spls, 30);

  // One wagon is freed again, so the zeros that follow come from the missing centre and not from a
  // lack of wagons.
  g.Wgns[7] = {};
  g.ArmyHQ[army].CommSource = 0;
  EXPECT_EQ(FormSupplyTrain(*c, fromDepot, 10), 0);
  SupplyTrainChoice toCorps;
  toCorps.SupplyCorpsTo = corps;
  EXPECT_EQ(FormSupplyTrain(*c, toCorps, 10), 0);
  EXPECT_EQ(g.Cities[depot].Spls, 30);
  EXPECT_EQ(g.Cities[centre].Spls, 30);
  // A refused order must leave the free wagon untouched as well as the stocks.
  EXPECT_EQ(g.Wgns[7], TSupplyWagon{});
}

TEST_F(SupplyOrdersTest, TheAmountIsLimitedToWhatTheSourceHolds) {
  g.Cities[depot].Spls = 30;
  g.Cities[centre].Spls = 80;
  g.Cities[centre].ReportedSply = 60;
  SupplyTrainChoice from;
  from.SupplyCityFrom = depot;
  SupplyTrainChoice to;
  to.SupplyCorpsTo = corps;
  EXPECT_EQ(LimitSupplyAmount(*c, from, 50), 30);
  EXPECT_EQ(LimitSupplyAmount(*c, from, 20), 20);
  EXPECT_EQ(LimitSupplyAmount(*c, to, 100), 80);
  // The same request for 100 is now held to the 60 reported, not the 80 in store.
  g.Sides[kFrance].Fog = 3;
  g.Cities[centre].ReportedSide = kFrance;
  EXPECT_EQ(LimitSupplyAmount(*c, to, 100), 60);
  g.Cities[centre].ReportedSide = kPrussia;  // not known to be the player's: no limit
  EXPECT_EQ(LimitSupplyAmount(*c, to, 100), 100);
}

TEST_F(SupplyOrdersTest, ListsShowThePlayersTownsDepotsAndCorps) {
  g.Cities[centre].Spls = 500;  // a centre of operations is never a depot to send from
  g.Cities[depot].Spls = 30;
  g.Cities[jena].Spls = 10;
  // Besieged Jena has stock and the same size as Bamberg, yet it is expected neither as a depot to
  // send from nor as a centre of operations. The town, hospital and burning lists still include
  // it.
  g.Cities[jena].DaysUnderSeige = 1;
  g.Cities[jena].Size = 3;
  const Word enemy = AddTown(*c, 30, 30, "Magdeburg", kPrussia);
  g.Cities[enemy].Spls = 90;
  g.Cities[enemy].Size = 4;
  AddCorps(*c, AddArmy(*c, kPrussia, 40, 30), 30, 30, "Blucher");

  EXPECT_EQ(SupplyDepotList(*c), (std::vector<Word>{depot}));
  EXPECT_EQ(SupplyCityList(*c), (std::vector<Word>{centre, depot, jena}));
  EXPECT_EQ(SupplyCorpsList(*c), (std::vector<Word>{corps}));
  EXPECT_EQ(TownOrderList(*c, kOrderCommCentre), (std::vector<Word>{centre}));
  EXPECT_EQ(TownOrderList(*c, kOrderHospital), (std::vector<Word>{centre, depot, jena}));
  EXPECT_EQ(TownOrderList(*c, kOrderBurnDepot), (std::vector<Word>{centre, depot, jena}));
  EXPECT_EQ(TownOrderList(*c, kListDepots), (std::vector<Word>{centre, depot, jena}));

  // Under full fog the depots are those the reports tell of.
  g.Sides[kFrance].Fog = 3;
  g.Cities[enemy].ReportedSide = kFrance;
  g.Cities[enemy].ReportedSply = 5;
  // Reports now contradict the truth both ways: Prussian Magdeburg is listed because it is
  // reported French with 5, and Kronach drops out although it holds 30.
  g.Cities[depot].ReportedSply = 0;
  EXPECT_EQ(SupplyDepotList(*c), (std::vector<Word>{enemy}));
  EXPECT_EQ(TownOrderList(*c, kListDepots), (std::vector<Word>{enemy}));
}

// Every click sends another rider while riders are free.
TEST_F(SupplyOrdersTest, EachTownOrderClickSendsAMessenger) {
  // The order kind is read from the campaign when the town is clicked, and it ends up in the
  // message's Other field.
  c->TownOrderKind = kOrderHospital;
  for (int click = 1; click <= 12; ++click) {
    const Word m = SendTownOrder(*c, depot);
    ASSERT_EQ(m, click);
    EXPECT_EQ(c->NewMsgr, m);
    const TMessenger& msg = g.Messenger[m];
    EXPECT_TRUE(msg.Active);
    EXPECT_EQ(msg.Side, kFrance);
    EXPECT_EQ(msg.LX, 10);
    EXPECT_EQ(msg.LY, 10);
    EXPECT_EQ(msg.ToCity, depot);
    EXPECT_EQ(msg.ToCorps, 0);
    EXPECT_EQ(msg.FromArmy, army);
    EXPECT_EQ(msg.Other, kOrderHospital);
  }
  // With a Side on every messenger none is free, so the next click returns 0 and also clears
  // NewMsgr, which still held 12.
  for (TMessenger& msg : g.Messenger) msg.Side = kFrance;
  EXPECT_EQ(SendTownOrder(*c, depot), 0);
  EXPECT_EQ(c->NewMsgr, 0);
}

}  // namespace
}  // namespace korvane
