#include "supply/quartermaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "command/orders.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "supply/wagons.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::NewCampaign;

// The French army's headquarters at (10, 10) on a road, its entry hex at (10, 30) and its
// line of communication at Bamberg (10, 20), which holds 500.
class QuartermasterTest : public ::testing::Test {
 protected:
  QuartermasterTest() {
    army = AddArmy(*c, kFrance, 10, 10);
    g.ArmyHQ[army].EnterPtX = 10;
    g.ArmyHQ[army].EnterPtY = 30;
    c->Map[10][10].Road[0] = 1;
    comm = AddTown(*c, 10, 20, "Bamberg", kFrance);
    g.Cities[comm].Size = 3;
    g.Cities[comm].Spls = 500;
    g.ArmyHQ[army].CommSource = static_cast<Byte>(comm);
  }

  std::vector<Word> WagonsTo(Word attType, Word attach) const {
    std::vector<Word> out;
    for (Word w = 1; w <= kWagons; ++w)
      if (g.Wgns[w].Active && g.Wgns[w].AttType == attType && g.Wgns[w].Attach == attach)
        out.push_back(w);
    return out;
  }

  int ActiveMessengers() const {
    int n = 0;
    for (const TMessenger& m : g.Messenger) n += m.Active ? 1 : 0;
    return n;
  }

  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word army = 0;
  Word comm = 0;
};

// A French corps eating 10 rations a day (target 40) with 15 in its train asks for 25,
// less what is already rolling to it; the wagon leaves the nearest depot that can cover
// it and that no assignment holds back, else the line-of-communication town.
TEST_F(QuartermasterTest, AHungryCorpsGetsAWagonFromTheNearestDepotThatCanCoverIt) {
  struct Case {
    const char* name;
    Word train;
    Word underWay;   // supplies on a wagon already bound for the corps
    Word nearStock;  // a depot 1 hex from the headquarters, held back by last night's plan
    Word commStock;
    Word bigStock;  // a depot 4 hexes away
    Word fromRow;   // where the new wagon starts (0: no wagon)
    Word load;
  };
  const std::vector<Case> cases{
      {"nearest big enough depot", 15, 0, 0, 500, 30, 16, 25},
      {"a wagon already under way covers it", 15, 10, 0, 500, 30, 0, 0},
      {"a full train wants a day, already there", 40, 0, 0, 500, 30, 0, 0},
      {"no depot big enough: the centre", 15, 0, 0, 500, 24, 20, 25},
      {"the centre short: what it has", 15, 0, 0, 10, 24, 20, 10},
      {"a held-back depot is passed over", 15, 0, 100, 0, 30, 16, 25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    TGame& gg = cc.Game;
    const Word a = AddArmy(cc, kFrance, 12, 22);
    const Word centre = AddTown(cc, 12, 20, "Bamberg", kFrance);
    gg.Cities[centre].Size = 3;
    gg.Cities[centre].Spls = k.commStock;
    gg.ArmyHQ[a].CommSource = static_cast<Byte>(centre);
    const Word corps = AddCorps(cc, a, 12, 12, "Davout");
    for (int i = 0; i < 5; ++i) gg.Brgd[AddDivision(cc, kFrance, corps, 12, 12)].Strngth = 10;
    gg.CrpsHQ[corps].CrySupplies = k.train;
    const Word big = AddTown(cc, 12, 16, "Coburg", kFrance);
    gg.Cities[big].Spls = k.bigStock;
    // As near as Coburg but later in town order: Coburg is chosen.
    const Word twin = AddTown(cc, 12, 8, "Hof", kFrance);
    gg.Cities[twin].Spls = k.bigStock;
    const Word near = AddTown(cc, 12, 13, "Kronach", kFrance);
    gg.Cities[near].Spls = k.nearStock;
    gg.Cities[near].NmbrSplsAssign = 10;
    if (k.underWay != 0) FormWagon(cc, kFrance, a, 1, 1, kToCorps, corps, k.underWay);

    AISupplyPhase(cc, kFrance);

    std::vector<Word> sent;
    for (Word w = 1; w <= kWagons; ++w)
      if (gg.Wgns[w].AttType == kToCorps && (gg.Wgns[w].LX != 1 || gg.Wgns[w].LY != 1))
        sent.push_back(w);
    if (k.fromRow == 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    const TSupplyWagon& w = gg.Wgns[sent[0]];
    EXPECT_EQ(sent[0], 1);  // the corps are served before any depot
    EXPECT_EQ(w.LX, 12);
    EXPECT_EQ(w.LY, k.fromRow);
    EXPECT_EQ(w.Supplies, k.load);
    EXPECT_EQ(w.Attach, corps);
    EXPECT_EQ(w.ArmyBelong, a);
    EXPECT_EQ(w.Side, kFrance);
    EXPECT_EQ(w.Mode, kConvoy);
  }
}

// A town is stocked with two days of 3 points per division of every corps of the army
// that has it as objective or stands within 5 hexes.
TEST_F(QuartermasterTest, TownsNearCorpsOrAtTheirObjectivesAreStockedFromTheCentre) {
  const Word target = AddTown(*c, 30, 10, "Leipzig", kFrance);
  g.Cities[target].Spls = 4;
  const Word murat = AddCorps(*c, army, 5, 5, "Murat");
  g.CrpsHQ[murat].NbrBrgd = 4;
  g.CrpsHQ[murat].Objective = target;
  g.CrpsHQ[murat].CrySupplies = 100;

  AISupplyPhase(*c, kFrance);
  EXPECT_EQ(g.Cities[target].NmbrSplsAssign, 24);
  std::vector<Word> to = WagonsTo(kToTown, target);
  ASSERT_EQ(to.size(), 1u);
  EXPECT_EQ(g.Wgns[to[0]].Supplies, 20);
  EXPECT_EQ(g.Wgns[to[0]].LY, 20);

  // The centre's own stock, wanted by nobody, went onto a wagon back to it; a convoy
  // has refilled it by the next night.
  EXPECT_EQ(g.Cities[comm].Spls, 0);
  g.Cities[comm].Spls = 500;
  const Word ney = AddCorps(*c, army, 30, 14, "Ney");
  g.CrpsHQ[ney].NbrBrgd = 3;
  AISupplyPhase(*c, kFrance);
  EXPECT_EQ(g.Cities[target].NmbrSplsAssign, 42);
  to = WagonsTo(kToTown, target);
  ASSERT_EQ(to.size(), 2u);
  EXPECT_EQ(g.Wgns[to[1]].Supplies, 38);
}

// An enemy division 4 hexes from a stocked town: nothing is wanted there and the whole
// stock sets out the same night for the line-of-communication town.
TEST_F(QuartermasterTest, StockNearTheEnemyIsCarriedBackToTheCentre) {
  const Word town = AddTown(*c, 30, 10, "Naumburg", kFrance);
  g.Cities[town].Spls = 60;
  const Word murat = AddCorps(*c, army, 30, 11, "Murat");
  g.CrpsHQ[murat].NbrBrgd = 4;
  g.CrpsHQ[murat].CrySupplies = 100;
  AddDivision(*c, kPrussia, 0, 30, 14);

  AISupplyPhase(*c, kFrance);

  EXPECT_EQ(g.Cities[town].NmbrSplsAssign, 0);
  EXPECT_EQ(g.Cities[town].Spls, 0);
  // The centre's own unwanted stock is loaded first, to be unloaded where it stands.
  const std::vector<Word> back = WagonsTo(kToCommSource, comm);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(g.Wgns[back[0]].LY, 20);
  EXPECT_EQ(g.Wgns[back[0]].Supplies, 500);
  EXPECT_EQ(g.Wgns[back[1]].LX, 30);
  EXPECT_EQ(g.Wgns[back[1]].LY, 10);
  EXPECT_EQ(g.Wgns[back[1]].Supplies, 60);
}

// A line of communication 13 hexes from the headquarters is given up for the town the
// army reaches best. The old one serves, out of communication, until the order arrives;
// one rider carries the order however many nights it takes.
TEST_F(QuartermasterTest, AFarLineOfCommunicationIsReplacedByMessenger) {
  g.ArmyHQ[army].LY = 7;  // 13 hexes from Bamberg
  // A road from the headquarters to the entry hex: off the road a wagon's trace gives
  // up after about a dozen hexes.
  for (Word y = 7; y <= 30; ++y) {
    TerrainMap& cell = c->Map[10][y];
    cell.Road[0] = 1;
    if (y < 30) cell.Road[kSouth] = 1;
    if (y > 7) cell.Road[kNorth] = 1;
  }
  g.ArmyHQ[army].InComm = true;
  const Word near = AddTown(*c, 10, 12, "Saalfeld", kFrance);
  g.Cities[near].Size = 3;
  AddCorps(*c, army, 10, 8, "Davout");
  AddCorps(*c, army, 10, 9, "Lannes");

  AISupplyPhase(*c, kFrance);

  EXPECT_EQ(g.ArmyHQ[army].CommSource, comm);
  EXPECT_FALSE(g.ArmyHQ[army].InComm);
  ASSERT_EQ(ActiveMessengers(), 1);
  const Word m = c->AIMsgr;
  ASSERT_NE(m, 0);
  const TMessenger& msg = g.Messenger[m];
  EXPECT_TRUE(msg.Active);
  EXPECT_EQ(msg.Side, kFrance);
  EXPECT_EQ(msg.LX, 10);
  EXPECT_EQ(msg.LY, 7);
  EXPECT_EQ(msg.ToCity, near);
  EXPECT_EQ(msg.ToCorps, 0);
  EXPECT_EQ(msg.FromArmy, army);
  EXPECT_EQ(msg.Other, 0);

  AISupplyPhase(*c, kFrance);
  EXPECT_EQ(ActiveMessengers(), 1);

  DeliverArmyOrder(*c, near, m);
  AISupplyPhase(*c, kFrance);
  EXPECT_EQ(g.ArmyHQ[army].CommSource, near);
  EXPECT_TRUE(g.ArmyHQ[army].InComm);
}

TEST_F(QuartermasterTest, ALineOfCommunicationIsKeptOrDropped) {
  struct Case {
    const char* name;
    bool road;
    bool inComm;
    Byte townSide;
    Word enemyRow;  // a Prussian division in column 10 at this row (0: none)
    Word commSource;
    bool keptInComm;
  };
  // Bamberg is the only town: a dropped line finds no replacement.
  const std::vector<Case> cases{
      {"on the road, reached", true, false, kFrance, 0, 1, true},
      {"off the road, in communication", false, true, kFrance, 0, 1, true},
      {"off the road, out of communication", false, false, kFrance, 0, 1, false},
      {"taken by the enemy", true, true, kPrussia, 0, 0, false},
      {"enemy beside the town", false, true, kFrance, 21, 0, false},
      // Dropped, and chosen again at once as the best town the army can reach.
      {"enemy two hexes off", false, false, kFrance, 22, 1, true},
      {"enemy three hexes off", false, true, kFrance, 23, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    TGame& gg = cc.Game;
    const Word a = AddArmy(cc, kFrance, 10, 12);
    gg.ArmyHQ[a].EnterPtX = 10;
    gg.ArmyHQ[a].EnterPtY = 30;
    if (k.road) cc.Map[10][12].Road[0] = 1;
    const Word town = AddTown(cc, 10, 20, "Bamberg", k.townSide);
    gg.Cities[town].Size = 3;
    gg.ArmyHQ[a].CommSource = static_cast<Byte>(town);
    gg.ArmyHQ[a].InComm = k.inComm;
    if (k.enemyRow != 0) AddDivision(cc, kPrussia, 0, 10, k.enemyRow);

    AISupplyPhase(cc, kFrance);

    EXPECT_EQ(gg.ArmyHQ[a].CommSource, k.commSource);
    EXPECT_EQ(gg.ArmyHQ[a].InComm, k.keptInComm);
    EXPECT_FALSE(gg.Messenger[1].Active);
  }
}

// The computer keeps its hospital at the line-of-communication town; the town that had
// it keeps its level.
TEST_F(QuartermasterTest, TheHospitalFollowsTheLineOfCommunication) {
  const Word old = AddTown(*c, 5, 5, "Erfurt", kFrance);
  g.Cities[old].Hospital = 2;
  g.ArmyHQ[army].HospitalLocn = static_cast<Byte>(old);

  AIHospitalPhase(*c, kPrussia);
  EXPECT_EQ(g.Cities[comm].Hospital, 0);

  AIHospitalPhase(*c, kFrance);
  EXPECT_EQ(g.Cities[comm].Hospital, 1);
  EXPECT_EQ(g.ArmyHQ[army].HospitalLocn, comm);
  EXPECT_EQ(g.Cities[old].Hospital, 2);

  // A hospital already at the centre is left to grow.
  g.Cities[comm].Hospital = 3;
  g.ArmyHQ[army].HospitalLocn = static_cast<Byte>(old);
  AIHospitalPhase(*c, kFrance);
  EXPECT_EQ(g.Cities[comm].Hospital, 3);
  EXPECT_EQ(g.ArmyHQ[army].HospitalLocn, old);
}

}  // namespace
}  // namespace korvane
