#include "state/visibility.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::NewCampaign;

const char* Name(Sight s) {
  switch (s) {
    case Sight::Hidden:
      return "hidden";
    case Sight::True:
      return "true";
    case Sight::Reported:
      return "reported";
    case Sight::Sighted:
      return "sighted";
  }
  return "?";
}

// France at (10,10) with a corps and a division; Prussia at (20,10) with the same. Their
// last reports put each French formation one hex south of where it stands, and a
// sighting report put the Prussian division at (19,12).
class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Word fa = AddArmy(*c, kFrance, 5, 5);
    pa = AddArmy(*c, kPrussia, 30, 5);
    fk = AddCorps(*c, fa, 10, 10, "Davout");
    fd = AddDivision(*c, kFrance, fk, 10, 10);
    pk = AddCorps(*c, pa, 20, 10, "Hohenlohe");
    pd = AddDivision(*c, kPrussia, pk, 20, 10);
    TCorps& k = g.CrpsHQ[fk];
    k.ReportedX = 10;
    k.ReportedY = 11;
    k.ReportedInfantry = 7000;
    k.Infantry = 9000;
    k.CrySupplies = 0;
    k.ReportedSpls = 40;
    TBrigade& d = g.Brgd[fd];
    d.ReportedX = 10;
    d.ReportedY = 11;
    d.ReportedStrngth = 800;
    d.ReportedStragglers = 30;
    d.Stragglers = 50;
    d.DaysWOSpls = 2;
    TBrigade& e = g.Brgd[pd];
    e.EnemyReportedX = 19;
    e.EnemyReportedY = 12;
    e.EnemyReportedStrength = 1200;
  }

  void Fog(Word side, Word level) { g.Sides[side].Fog = level; }

  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word pa = 0, fk = 0, fd = 0, pk = 0, pd = 0;
};

TEST_F(VisibilityTest, ADivisionIsSeenAsItsSidesFogAllows) {
  struct Case {
    const char* name;
    Word viewer;
    Word fog;
    bool known;          // the Prussian division is seen by French troops now
    Byte holderOfPlace;  // who holds the hex where the Prussian division was reported
    Word d;              // 1: the French division, 2: the Prussian
    Sight sight;
    Hex at;
    Word strength;
  };
  for (
      const Case& k : std::vector<Case>{
          {"own, minimal fog", kFrance, 1, false, 0, 1, Sight::True, {10, 10}, 1000},
          {"own, enemy fog", kFrance, 2, false, 0, 1, Sight::True, {10, 10}, 1000},
          {"own, full fog: by its report", kFrance, 3, false, 0, 1, Sight::Reported, {10, 11}, 800},
          {"enemy, minimal fog", kFrance, 1, false, 0, 2, Sight::True, {20, 10}, 1000},
          {"enemy, enemy fog, unseen", kFrance, 2, false, 0, 2, Sight::Hidden, {}, 0},
          {"enemy, enemy fog, seen", kFrance, 2, true, 0, 2, Sight::Sighted, {20, 10}, 1200},
          {"enemy, full fog, reported", kFrance, 3, false, 0, 2, Sight::Sighted, {19, 12}, 1200},
          {"enemy, full fog, reported where we hold",
           kFrance,
           3,
           false,
           kFrance,
           2,
           Sight::Hidden,
           {},
           0},
          {"the other camp's picture: its own", kPrussia, 3, false, 0, 2, Sight::Reported, {}, 0},
          {"the other camp's picture: ours unseen", kPrussia, 2, false, 0, 1, Sight::Hidden, {}, 0},
      }) {
    SCOPED_TRACE(k.name);
    Fog(k.viewer, k.fog);
    g.Brgd[pd].Known = k.known;
    c->Map[19][12].Side = k.holderOfPlace;
    const DivisionSeen s = SeeDivision(*c, k.viewer, k.d == 1 ? fd : pd);
    EXPECT_STREQ(Name(s.sight), Name(k.sight));
    EXPECT_EQ(s.at, k.at);
    EXPECT_EQ(s.Strength, k.strength);
  }
}

TEST_F(VisibilityTest, OwnValuesAreTrueOrReportedAndTheRedNumbersNeedTrueKnowledge) {
  Fog(kFrance, 2);
  DivisionSeen d = SeeDivision(*c, kFrance, fd);
  EXPECT_EQ(d.Stragglers, 50);
  EXPECT_TRUE(d.OutOfSupplyShown);
  CorpsSeen k = SeeCorps(*c, kFrance, fk);
  EXPECT_EQ(k.Infantry, 9000);
  EXPECT_EQ(k.Stragglers, 0u);
  EXPECT_TRUE(k.OutOfSupplyShown);

  Fog(kFrance, 3);
  d = SeeDivision(*c, kFrance, fd);
  EXPECT_EQ(d.Stragglers, 30);
  EXPECT_FALSE(d.OutOfSupplyShown);
  k = SeeCorps(*c, kFrance, fk);
  EXPECT_STREQ(Name(k.sight), "reported");
  EXPECT_EQ(k.at, (Hex{10, 11}));
  EXPECT_EQ(k.Infantry, 7000);
  EXPECT_EQ(k.Supplies, 40);
  // The corps' stragglers are its divisions' reported ones.
  EXPECT_EQ(k.Stragglers, 30u);
  EXPECT_FALSE(k.OutOfSupplyShown);

  // A division still to come is on no map, though its side knows what it is.
  g.Brgd[fd].EntryTurn = 4;
  d = SeeDivision(*c, kFrance, fd);
  EXPECT_STREQ(Name(d.sight), "hidden");
  EXPECT_EQ(d.Strength, 800);
}

TEST_F(VisibilityTest, AnEnemyHeadquartersShowsOnlyWhereOurTroopsStandWithIt) {
  Fog(kFrance, 2);
  EXPECT_STREQ(Name(SeeCorps(*c, kFrance, pk).sight), "hidden");
  g.Brgd[fd].LX = 20;  // a French division walks into its hex
  CorpsSeen k = SeeCorps(*c, kFrance, pk);
  EXPECT_STREQ(Name(k.sight), "sighted");
  EXPECT_EQ(k.at, (Hex{20, 10}));
  EXPECT_EQ(k.Infantry, 0) << "a sighted headquarters tells nothing of its corps";
  // Under full fog no enemy headquarters is on the map at all.
  Fog(kFrance, 3);
  EXPECT_STREQ(Name(SeeCorps(*c, kFrance, pk).sight), "hidden");
  g.Brgd[fd].LX = 10;
  Fog(kFrance, 1);
  k = SeeCorps(*c, kFrance, pk);
  EXPECT_STREQ(Name(k.sight), "true");
  EXPECT_EQ(k.Infantry, g.CrpsHQ[pk].Infantry);
  // An army: the enemy's is a bare symbol unless the fog is minimal.
  EXPECT_STREQ(Name(SeeArmy(*c, kFrance, pa).sight), "true");
  Fog(kFrance, 2);
  EXPECT_STREQ(Name(SeeArmy(*c, kFrance, pa).sight), "sighted");
}

TEST_F(VisibilityTest, WagonsTownsBattlesAndRoutes) {
  TSupplyWagon& w = g.Wgns[1];
  w.Active = true;
  w.Side = kFrance;
  w.Mode = 1;
  w.Attach = 3;
  w.LX = 8;
  w.LY = 8;
  const Word t = AddTown(*c, 12, 12, "Naumburg", kFrance);
  TCities& town = g.Cities[t];
  town.Spls = 100;
  town.Hospital = 2;
  town.ReportedSide = kPrussia;  // the last news said the enemy took it
  town.ReportedSply = 0;
  c->MapMode = kMapCombat;
  c->CurBattle = 1;
  c->BattleList[1].xx = 12;
  c->BattleList[1].yy = 12;

  struct Case {
    Word fog;
    bool wagon, depot, battle, routes;
    Word heldBy;
  };
  for (const Case& k : std::vector<Case>{{1, true, true, true, true, kFrance},
                                         {2, true, true, true, true, kFrance},
                                         {3, false, false, false, false, kPrussia}}) {
    SCOPED_TRACE(k.fog);
    Fog(kFrance, k.fog);
    EXPECT_EQ(Shown(SeeWagon(*c, kFrance, 1).sight), k.wagon);
    const HexSeen h = SeeHex(*c, kFrance, 12, 12);
    EXPECT_EQ(h.Town, t);
    EXPECT_EQ(h.town.Side, k.heldBy);
    EXPECT_EQ(h.town.Depot, k.depot);
    EXPECT_TRUE(h.town.Hospital);
    EXPECT_EQ(h.Battle, k.battle);
    EXPECT_EQ(SeesRoutes(*c, kFrance), k.routes);
  }
  Fog(kFrance, 2);
  EXPECT_FALSE(SeeHex(*c, kFrance, 12, 13).Battle);
  EXPECT_FALSE(Shown(SeeWagon(*c, kPrussia, 1).sight)) << "nobody sees the enemy's wagons";
  w.Attach = 0;
  EXPECT_FALSE(Shown(SeeWagon(*c, kFrance, 1).sight)) << "a wagon following nothing is parked";
  EXPECT_FALSE(SeeTown(*c, kPrussia, t).Hospital);
}

// The hex stacks place every formation where the visibility rules do.
TEST_F(VisibilityTest, TheStacksStandWhereTheSideSeesItsFormations) {
  for (Word fog : {1, 2, 3}) {
    SCOPED_TRACE(fog);
    Fog(kFrance, fog);
    SetStackNmbr(*c);
    for (Word d : {fd, pd}) {
      const Hex at = DivisionPlacedAt(*c, kFrance, d);
      bool found = false;
      for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
          for (int n = 1; n <= c->Map[x][y].StackNmbr; ++n)
            if (c->Map[x][y].Stack[1][n] == kStackDivision && c->Map[x][y].Stack[2][n] == d)
              found = found || (Hex{static_cast<Word>(x), static_cast<Word>(y)} == at);
      EXPECT_EQ(found, at != Hex{}) << "division " << d;
    }
  }
}

TEST(MessageAboutTest, AHeadquartersHearsAllButTheEnemysOwnAffairs) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  const Word fa = AddArmy(*c, kFrance, 5, 5);
  const Word pa = AddArmy(*c, kPrussia, 30, 5);
  const Word fk = AddCorps(*c, fa, 10, 10, "Davout");
  const Word pk = AddCorps(*c, pa, 20, 10, "Hohenlohe");
  const Word pd = AddDivision(*c, kPrussia, pk, 20, 10);
  EXPECT_EQ(DivisionAffair(*c, pd), (MessageAbout{kPrussia, pk, pd}));
  struct Case {
    const char* name;
    Word fog;
    MessageAbout about;
    bool heard;
  };
  for (const Case& k : std::vector<Case>{
           {"news", 2, {}, true},
           {"news naming the enemy", 2, AboutCorps(pk), true},
           {"our own affair", 2, CorpsAffair(*c, fk), true},
           {"the enemy's affair", 2, CorpsAffair(*c, pk), false},
           {"the enemy's division's affair, full fog", 3, DivisionAffair(*c, pd), false},
           {"the enemy's affair, minimal fog", 1, CorpsAffair(*c, pk), true},
       }) {
    SCOPED_TRACE(k.name);
    c->Game.Sides[kFrance].Fog = k.fog;
    EXPECT_EQ(HeadquartersHears(*c, kFrance, k.about), k.heard);
  }
  // A machine that plays no side hears everything.
  EXPECT_TRUE(HeadquartersHears(*c, 0, CorpsAffair(*c, pk)));
}

}  // namespace
}  // namespace korvane
