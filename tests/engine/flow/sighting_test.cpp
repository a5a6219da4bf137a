/*
 * Checks how Sighting marks divisions as known to the enemy and, at fog level 3, which reports it
 * files. The first tests place divisions and towns at chosen distances and read the Known and
 * InContact flags back. The full-fog tests share a fixture with one French scout between two
 * Prussian divisions, so one pass yields two new sightings. RandSeed pins the random draws:
 * expected estimates are computed from the same seed, so an extra or missing draw fails a test.
 * Known carries over from one call to the next, so a repeated pass reports nothing new.
 */
#include "flow/sighting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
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
using testing::kCavalryArm;
using testing::kInfantry;
using testing::NewCampaign;
using testing::SeedAfter;

// Adds the Active flags of both report pools, so one full-fog sighting by a corps' division counts
// as two: the enemy report and the corps' situation.
int ReportsWritten(const Campaign& c) {
  int n = 0;
  for (const TEnemyReports& r : c.Game.EnemyReports) n += r.Active;
  for (const TGeneralReports& r : c.Game.GenReports) n += r.Active;
  return n;
}

class SightingTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  // Refers into the campaign held by c, so it must stay declared after c: members are initialised
  // in declaration order.
  TGame& g = c->Game;
};

// Sight range depends on the observer's arm, and each side is judged separately. At distance 2,
// French cavalry makes the Prussian infantry known while staying unknown itself, because infantry
// sees one hex. Contact needs a shared hex; adjacent divisions see each other without being in
// contact.
TEST_F(SightingTest, CavalrySeesTwoHexesOutOtherArmsOneAndAreSeenInTurn) {
  struct Case {
    const char* name;
    Byte frenchArm;
    Byte prussianArm;
    Word distance;
    bool frenchKnown;
    bool prussianKnown;
    bool inContact;
  };
  for (const Case& k : std::vector<Case>{
           {"cavalry sees infantry two hexes out", kCavalryArm, kInfantry, 2, false, true, false},
           {"cavalry screens see each other", kCavalryArm, kCavalryArm, 2, true, true, false},
           {"infantry two hexes apart", kInfantry, kInfantry, 2, false, false, false},
           {"adjacent infantry see each other", kInfantry, kInfantry, 1, true, true, false},
           {"same hex", kInfantry, kInfantry, 0, true, true, true},
           {"cavalry three hexes apart", kCavalryArm, kCavalryArm, 3, false, false, false},
       }) {
    SCOPED_TRACE(k.name);
    // A new campaign for each row keeps Known flags and divisions of earlier rows out of the
    // result.
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    const Word french = AddDivision(cc, kFrance, 0, 10, 10, k.frenchArm);
    const Word prussian =
        AddDivision(cc, kPrussia, 0, 10, static_cast<Word>(10 + k.distance), k.prussianArm);

    Sighting(cc);

    EXPECT_EQ(cc.Game.Brgd[french].Known, k.frenchKnown);
    EXPECT_EQ(cc.Game.Brgd[prussian].Known, k.prussianKnown);
    EXPECT_EQ(cc.Game.Brgd[french].InContact, k.inContact);
    EXPECT_EQ(cc.Game.Brgd[prussian].InContact, k.inContact);
    // No side is at full fog here, so spotting alone must leave the random sequence untouched.
    EXPECT_EQ(cc.RandSeed, 0u);
  }

  // The two friends stand one hex apart, well inside cavalry range, so it is their common side and
  // not the distance that keeps them unknown.
  const Word scout = AddDivision(*c, kFrance, 0, 10, 10, kCavalryArm);
  const Word friend_ = AddDivision(*c, kFrance, 0, 10, 11, kInfantry);
  Sighting(*c);
  EXPECT_FALSE(g.Brgd[scout].Known) << "friends never spot friends";
  EXPECT_FALSE(g.Brgd[friend_].Known);
}

// A town spots an adjacent division when it is in play, has a nonzero Fort and is not of the
// division's own side. A neutral town, side 0, counts as a foreign one. Each later row breaks one
// of these conditions or the one-hex range.
TEST_F(SightingTest, AFortressSeesEnemiesNextToItsWalls) {
  struct Case {
    const char* name;
    Word fort;
    Word townSide;
    Word distance;
    bool active;
    bool known;
  };
  for (const Case& k : std::vector<Case>{
           {"enemy fortress next door", 1, kPrussia, 1, true, true},
           {"neutral fortress next door", 1, 0, 1, true, true},
           {"own fortress", 1, kFrance, 1, true, false},
           {"open town", 0, kPrussia, 1, true, false},
           {"two hexes off", 1, kPrussia, 2, true, false},
           {"town out of play", 1, kPrussia, 1, false, false},
       }) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    const Word d = AddDivision(cc, kFrance, 0, 10, 10);
    const Word t = AddTown(cc, 10, static_cast<Word>(10 + k.distance), "Erfurt", k.townSide);
    cc.Game.Cities[t].Fort = k.fort;
    // Set after AddTown so that the row decides whether the town is in play, whatever the builder
    // chose.
    cc.Game.Cities[t].Active = k.active;

    Sighting(cc);

    EXPECT_EQ(cc.Game.Brgd[d].Known, k.known);
  }
}

// Under full fog each new sighting by a corps' division sends an enemy report and the
// corps' situation to its army; the scout's estimate draws once per report, in division
// order.
class FullFogSightingTest : public SightingTest {
 protected:
  // Places the scout at (10,10) with one enemy two hexes to either side, at (10,12) and (10,8):
  // just within cavalry range. Army, corps and scout stand on different hexes, so a report that
  // copies the wrong position is caught. The corps figures are distinct values for the same
  // reason.
  void SetUp() override {
    g.Sides[kFrance].Fog = 3;
    army = AddArmy(*c, kFrance, 2, 3);
    corps = AddCorps(*c, army, 5, 5, "Murat");
    TCorps& crp = g.CrpsHQ[corps];
    crp.Infantry = 5000;
    crp.Cavalry = 2500;
    crp.Guns = 30;
    crp.AvgMorale = 3;
    crp.CommandStress = 4;
    crp.CurDepot = 6;
    crp.CrySupplies = 40;
    crp.OrderToGuns = true;
    crp.ReceivedOrders = {1806, 10, 9, kAfternoon};
    scout = AddDivision(*c, kFrance, corps, 10, 10, kCavalryArm);
    g.Brgd[scout].Fatigue = 7;
    g.Brgd[scout].Wounded = 12;
    prussianCorps = AddCorps(*c, AddArmy(*c, kPrussia, 40, 30), 30, 20, "Hohenlohe");
    // Added before north, so it has the earlier place in division order and takes the first report
    // slot and the first draw.
    south = AddDivision(*c, kPrussia, prussianCorps, 10, 12);
    g.Brgd[south].Strngth = 3000;
    north = AddDivision(*c, kPrussia, 0, 10, 8);
    g.Brgd[north].Strngth = 2000;
    g.GenReports[1].Division[5] = 77;  // left over from an earlier report in this slot
    c->RandSeed = 99;
  }

  Word army = 0;
  Word corps = 0;
  Word scout = 0;
  Word prussianCorps = 0;
  Word south = 0;
  Word north = 0;
};

TEST_F(FullFogSightingTest, ANewSightingSendsAnEnemyReportAndTheCorpsSituation) {
  // Predicts the two strength estimates from the seed set in SetUp, one draw of range 6 per
  // sighted division.
  const std::vector<int> estimate = DrawsFrom(99, {6, 6});

  Sighting(*c);

  EXPECT_EQ(c->RandSeed, SeedAfter(99, 2));
  const TEnemyReports& first = g.EnemyReports[1];
  EXPECT_TRUE(first.Active);
  EXPECT_FALSE(first.Delivered);
  EXPECT_FALSE(first.Unread);
  EXPECT_EQ(first.Written, g.Current);
  EXPECT_EQ(first.FromCrp, corps);
  EXPECT_EQ(first.Sympathizer, 0);
  EXPECT_EQ(first.EnemyID, south);
  EXPECT_EQ(Hex(first.LocX, first.LocY), Hex(10, 12));
  // The reported strength is the true one plus the draw, so the first draw belongs to south and
  // the second to north.
  EXPECT_EQ(first.Strngth, 3000 + estimate[0]);
  EXPECT_EQ(first.CrpID, prussianCorps);
  EXPECT_EQ(first.ToArmy, army);
  EXPECT_EQ(first.Side, kFrance);
  // LX and LY hold the sending corps' position, OX and OY that of the receiving army; the enemy's
  // own hex is in LocX and LocY.
  EXPECT_EQ(Hex(first.LX, first.LY), Hex(5, 5));
  EXPECT_EQ(Hex(first.OX, first.OY), Hex(2, 3));
  EXPECT_EQ(first.Route, (Table<Byte, 5>{}));
  const TEnemyReports& second = g.EnemyReports[2];
  EXPECT_EQ(second.EnemyID, north);
  EXPECT_EQ(second.Strngth, 2000 + estimate[1]);
  // North was added without a corps, so its report carries corps 0.
  EXPECT_EQ(second.CrpID, 0);

  const TGeneralReports& situation = g.GenReports[1];
  EXPECT_TRUE(situation.Active);
  EXPECT_EQ(situation.FromCrp, corps);
  EXPECT_EQ(situation.Written, g.Current);
  EXPECT_EQ(situation.CurInfStr, 5000);
  EXPECT_EQ(situation.CurCavStr, 2500);
  EXPECT_EQ(situation.CurArtyStr, 30);
  EXPECT_EQ(situation.CurMorale, 3);
  EXPECT_EQ(situation.CurCommandStress, 4);
  EXPECT_EQ(Hex(situation.CurLocX, situation.CurLocY), Hex(5, 5));
  EXPECT_EQ(situation.SuppliedFrom, 6);
  EXPECT_EQ(situation.SupplySitn, 40);
  EXPECT_EQ(situation.LastRecvdOrders, (TDate{1806, 10, 9, kAfternoon}));
  EXPECT_TRUE(situation.OrderToGuns);
  EXPECT_TRUE(situation.WeHaveNoOrders) << "its objective is where it stands";
  EXPECT_EQ(situation.Division[1], scout);
  EXPECT_EQ(Hex(situation.CurDvnX[1], situation.CurDvnY[1]), Hex(10, 10));
  EXPECT_EQ(situation.CurDvnFatigue[1], 7);
  EXPECT_EQ(situation.CurDvnStrngth[1], 1000);
  EXPECT_EQ(situation.CurDvnWounded[1], 12);
  EXPECT_EQ(situation.Division[2], 0);
  // SetUp left 77 in this entry. Zero here shows that filling a slot also clears division entries
  // the corps does not use.
  EXPECT_EQ(situation.Division[5], 0);
  EXPECT_EQ(situation.ToArmy, army);
  EXPECT_EQ(Hex(situation.OX, situation.OY), Hex(2, 3));
  EXPECT_TRUE(g.GenReports[2].Active);  // the second sighting sends the situation again
  EXPECT_FALSE(g.GenReports[3].Active);
  EXPECT_FALSE(g.EnemyReports[3].Active);
}

// Reports follow the change of Known from false to true. The first pass files two enemy reports
// and two situations, 4 in all; the second finds both divisions already known and adds none.
TEST_F(FullFogSightingTest, ADivisionIsReportedWhenItComesIntoViewNotWhileItStays) {
  Sighting(*c);
  EXPECT_EQ(ReportsWritten(*c), 4);

  Sighting(*c);
  EXPECT_EQ(ReportsWritten(*c), 4);
  EXPECT_EQ(c->RandSeed, SeedAfter(99, 2));

  // Moves south ten hexes from the scout. Losing sight clears Known without a report, and that
  // reset is what makes the return a new sighting.
  g.Brgd[south].LY = 20;  // out of view
  Sighting(*c);
  EXPECT_FALSE(g.Brgd[south].Known);
  EXPECT_EQ(ReportsWritten(*c), 4);

  g.Brgd[south].LY = 12;  // back again
  Sighting(*c);
  // One enemy report and one situation are added, 4 + 2 = 6, for a single further draw.
  EXPECT_EQ(ReportsWritten(*c), 6);
  EXPECT_EQ(g.EnemyReports[3].EnemyID, south);
  EXPECT_EQ(c->RandSeed, SeedAfter(99, 3));
}

TEST_F(FullFogSightingTest, NoReportsOrDrawsWithoutFullFogOrWithoutACorps) {
  for (const Word fog : {1, 2}) {
    g.Sides[kFrance].Fog = fog;
    Sighting(*c);
    EXPECT_TRUE(g.Brgd[south].Known);
    EXPECT_EQ(ReportsWritten(*c), 0) << "fog " << fog;
    EXPECT_EQ(c->RandSeed, 99u);
    // Without this reset the next pass would find the divisions already known, and the absence of
    // reports would prove nothing about the fog level or the corps.
    for (TBrigade& div : g.Brgd) div.Known = false;
  }

  g.Sides[kFrance].Fog = 3;
  // Takes the scout out of its corps while fog stays at 3, so the missing corps alone stops the
  // reports.
  g.Brgd[scout].Crp = 0;
  Sighting(*c);
  EXPECT_TRUE(g.Brgd[south].Known);
  EXPECT_EQ(ReportsWritten(*c), 0);
}

TEST_F(FullFogSightingTest, AFullEnemyReportPoolSkipsTheReportAndItsDraw) {
  // A nonzero FromCrp is enough to make a slot count as taken; Active is left as it was. With no
  // slot free, the estimate must not be drawn, or the later random sequence would shift.
  for (TEnemyReports& r : g.EnemyReports) r.FromCrp = 9;

  Sighting(*c);

  EXPECT_TRUE(g.Brgd[south].Known);
  EXPECT_EQ(c->RandSeed, 99u);
  EXPECT_TRUE(g.GenReports[1].Active) << "the situation report still goes";
}

// A fortress has no corps, so FromCrp is 0, Sympathizer names the town and no situation report
// follows. The French army is added first to show that the receiver is the first army of the
// fortress's side, not the first in the table.
TEST_F(SightingTest, AFortressReportsAnEnemyNobodyElseHasSeenToTheFirstArmyOfItsSide) {
  g.Sides[kPrussia].Fog = 3;
  AddArmy(*c, kFrance, 1, 1);
  const Word prussianArmy = AddArmy(*c, kPrussia, 40, 30);
  const Word enemy = AddDivision(*c, kFrance, 0, 10, 10);
  g.Brgd[enemy].Strngth = 4000;
  const Word magdeburg = AddTown(*c, 10, 11, "Magdeburg", kPrussia);
  g.Cities[magdeburg].Fort = 2;
  // The second fortress also borders the enemy, but Magdeburg has already made it known in this
  // pass, so Spandau files nothing.
  const Word spandau = AddTown(*c, 11, 10, "Spandau", kPrussia);  // also next door
  g.Cities[spandau].Fort = 2;
  c->RandSeed = 7;

  Sighting(*c);

  const TEnemyReports& r = g.EnemyReports[1];
  EXPECT_TRUE(r.Active);
  EXPECT_EQ(r.FromCrp, 0);
  EXPECT_EQ(r.Sympathizer, magdeburg);
  EXPECT_EQ(r.EnemyID, enemy);
  EXPECT_EQ(Hex(r.LocX, r.LocY), Hex(10, 10));
  EXPECT_EQ(r.Strngth, 4000 + DrawsFrom(7, {6})[0]);
  EXPECT_EQ(r.Side, kPrussia);
  EXPECT_EQ(r.ToArmy, prussianArmy);
  EXPECT_EQ(Hex(r.LX, r.LY), Hex(10, 11));
  EXPECT_EQ(Hex(r.OX, r.OY), Hex(40, 30));
  EXPECT_FALSE(g.EnemyReports[2].Active) << "one report per sighting";
  EXPECT_FALSE(g.GenReports[1].Active);

  // Already seen by a division this call: the fortress adds nothing.
  HeadlessFrontend screen;
  auto fresh = NewCampaign(screen);
  Campaign& cc = *fresh;
  cc.Game.Sides[kPrussia].Fog = 3;
  AddArmy(cc, kPrussia, 40, 30);
  AddDivision(cc, kFrance, 0, 10, 10);
  // This division makes the enemy known before the fortress is considered, and having no corps it
  // sends no report itself. The pass therefore ends with Known set, no report and no draw.
  AddDivision(cc, kPrussia, 0, 10, 9);  // a Prussian division outside any corps
  cc.Game.Cities[AddTown(cc, 10, 11, "Magdeburg", kPrussia)].Fort = 2;
  Sighting(cc);
  EXPECT_TRUE(cc.Game.Brgd[1].Known);
  EXPECT_EQ(ReportsWritten(cc), 0);
  EXPECT_EQ(cc.RandSeed, 0u);
}

}  // namespace
}  // namespace korvane
