/*
 * Tests the report pools, the ride of reports to an army's headquarters and the viewer that shows
 * them. A test takes a free slot, fills it, and lets MoveReports carry it until it reaches the
 * headquarters' hex. General reports, sightings and stock reports are applied and freed on
 * arrival, while battle and capture reports wait in their slots for the viewer. CountReports
 * stores the number waiting in the current army, and the tests refresh it before opening the
 * viewer, which shows that total.
 */
#include "command/reports.h"

#include <gtest/gtest.h>

#include <memory>

#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

class ReportPoolTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  // The campaign is built bare, without the NewCampaign helper, and the checks rely on its pools
  // starting with no slot taken.
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);

  // Takes slots the way writers do, frees one, fills the pool, and checks the search
  // follows FromCrp alone: an Active flag left behind never keeps a slot busy.
  template <class Pool, class Get>
  void CheckPool(Pool& pool, Get get) {
    SCOPED_TRACE(Pool::value_type::kName);
    // Slots are numbered from 1, which leaves 0 free to mean that the pool is full. The last two
    // checks cover that limit: with all slots taken the answer is 0, and freeing the top one makes
    // it kHigh.
    EXPECT_EQ(get(*c), 1);
    pool[1].FromCrp = 3;
    pool[1].Active = true;
    pool[2].Active = true;  // used once, freed since
    EXPECT_EQ(get(*c), 2);
    pool[2].FromCrp = 4;
    EXPECT_EQ(get(*c), 3);
    pool[1].FromCrp = 0;
    EXPECT_EQ(get(*c), 1) << "the lowest free slot is reused first";
    for (auto& r : pool) r.FromCrp = 1;
    EXPECT_EQ(get(*c), 0);
    pool[Pool::kHigh].FromCrp = 0;
    EXPECT_EQ(get(*c), Pool::kHigh);
  }
};

TEST_F(ReportPoolTest, EachPoolHandsOutItsLowestFreeSlotOrNone) {
  CheckPool(c->Game.GenReports, GetAvailableGeneralReport);
  CheckPool(c->Game.BtlReports, GetAvailableBattleReport);
  CheckPool(c->Game.EnemyReports, GetAvailableEnemyReport);
  CheckPool(c->Game.CaptReports, GetAvailableCaptureReport);
}

TEST_F(ReportPoolTest, ATownsSightingHoldsItsEnemyReportSlot) {
  // A sighting written by a town has no corps, so for this pool a nonzero Sympathizer also marks
  // the slot as taken. Clearing it frees the slot again.
  c->Game.EnemyReports[1].Sympathizer = 7;  // FromCrp 0: written by a town
  EXPECT_EQ(GetAvailableEnemyReport(*c), 2);
  c->Game.EnemyReports[1].Sympathizer = 0;
  EXPECT_EQ(GetAvailableEnemyReport(*c), 1);
}

TEST_F(ReportPoolTest, ATownStockReportDoesNotHoldItsCaptureSlot) {
  // With FromCrp 0 the slot is handed out again even though Active, Town and Supplies are set. A
  // test that needs a stock report and a capture together must therefore create the stock report
  // last.
  TCaptureReports& stock = c->Game.CaptReports[1];
  stock.Active = true;
  stock.Town = 5;
  stock.Supplies = 40;
  EXPECT_EQ(GetAvailableCaptureReport(*c), 1);
}

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::NewCampaign;

// A French army at (20, 10) with one corps, a Prussian corps, under full fog.
struct ReportFixture : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word army = 0;
  Word corps = 0;
  Word enemyCorps = 0;

  // The headquarters stands at (20, 10), so a report placed on that hex lands in the first
  // MoveReports call, and one placed elsewhere has to travel. CurArmy must be set because
  // CountReports stores its result in the current army.
  void SetUp() override {
    c->Game.Sides[kFrance].Fog = 3;
    army = AddArmy(*c, kFrance, 20, 10);
    corps = AddCorps(*c, army, 20, 20, "Davout");
    enemyCorps = AddCorps(*c, AddArmy(*c, kPrussia, 30, 30), 30, 30, "Hohenlohe");
    c->CurArmy = army;
  }

  // A template, because the report kinds are separate types that share these field names. Writing
  // a nonzero FromCrp is what claims the slot, so this has to run before the next search of the
  // same pool, or both reports would land in one slot.
  template <class Report>
  void Header(Report& r, Word x, Word y, Word fromCrp) {
    r.Active = true;
    r.ToArmy = army;
    r.Side = kFrance;
    r.LX = x;
    r.LY = y;
    r.FromCrp = fromCrp;
  }

  Word Battle(Word x, Word y, Word fromCrp) {
    const Word r = GetAvailableBattleReport(*c);
    Header(c->Game.BtlReports[r], x, y, fromCrp);
    return r;
  }

  Word Capture(Word x, Word y, Word fromCrp, Word town) {
    const Word r = GetAvailableCaptureReport(*c);
    Header(c->Game.CaptReports[r], x, y, fromCrp);
    c->Game.CaptReports[r].Town = town;
    return r;
  }
};

TEST_F(ReportFixture, ArrivalAppliesEachKind) {
  const Word d = AddDivision(*c, kFrance, corps, 20, 20);
  const Word enemy = AddDivision(*c, kPrussia, enemyCorps, 30, 30);
  const Word town = AddTown(*c, 25, 25, "Weimar", kFrance);

  TGeneralReports& gen = c->Game.GenReports[GetAvailableGeneralReport(*c)];
  Header(gen, 20, 10, corps);
  gen.SupplySitn = 3;
  gen.SuppliedFrom = town;
  gen.CurMorale = 4;
  gen.CurStance = 2;
  gen.CurCommandStress = 6;
  gen.CurLocX = 19;
  gen.CurLocY = 18;
  gen.OrderToGuns = true;
  gen.CurInfStr = 9000;
  gen.CurCavStr = 800;
  gen.CurArtyStr = 40;
  // Only entry 2 of the division list is filled, so an unused entry before it must not stop the
  // later one from being applied.
  gen.Division[2] = d;
  gen.CurDvnX[2] = 21;
  gen.CurDvnY[2] = 22;
  gen.CurDvnMorale[2] = 1;
  gen.CurDvnFatigue[2] = 30;
  gen.CurDvnStance[2] = 4;
  gen.CurDvnStrngth[2] = 5500;
  gen.CurDvnStragglers[2] = 70;
  gen.CurDvnWounded[2] = 80;
  gen.CurDvnDaysWOSPls[2] = 2;

  const Word battle = Battle(20, 10, corps);
  const Word capture = Capture(20, 10, corps, town);
  // Sender 0 makes this a stock report: its 33 goes to the town's ReportedSply on arrival and the
  // slot is freed, while the capture from the corps stays to be read.
  const Word stock = Capture(20, 10, 0, town);
  c->Game.CaptReports[stock].Supplies = 33;

  TEnemyReports& seen = c->Game.EnemyReports[GetAvailableEnemyReport(*c)];
  Header(seen, 20, 10, 0);
  // Set before the next search, since with FromCrp 0 this field alone holds the slot. Otherwise
  // the empty report below would be given the same one.
  seen.Sympathizer = 4;
  seen.EnemyID = enemy;
  seen.LocX = 29;
  seen.LocY = 28;
  seen.Strngth = 4400;
  // This report names no enemy. It must still be freed on arrival, so that the final search finds
  // slot 1 again.
  TEnemyReports& empty = c->Game.EnemyReports[GetAvailableEnemyReport(*c)];
  Header(empty, 20, 10, corps);

  const std::uint32_t seed = c->RandSeed;
  MoveReports(*c);
  EXPECT_EQ(c->RandSeed, seed) << "reports roll no dice";

  const TCorps& crp = c->Game.CrpsHQ[corps];
  EXPECT_EQ(crp.ReportedSpls, 3);
  EXPECT_EQ(crp.ReportedDepot, town);
  EXPECT_EQ(crp.ReportedMorale, 4);
  EXPECT_EQ(crp.ReportedCrpStance, 2);
  EXPECT_EQ(crp.ReportedCommandStress, 6);
  EXPECT_EQ(crp.ReportedX, 19);
  EXPECT_EQ(crp.ReportedY, 18);
  EXPECT_TRUE(crp.ReportedOrderToGuns);
  EXPECT_EQ(crp.ReportedInfantry, 9000);
  EXPECT_EQ(crp.ReportedCavalry, 800);
  EXPECT_EQ(crp.ReportedGuns, 40);
  const TBrigade& div = c->Game.Brgd[d];
  EXPECT_EQ(div.ReportedX, 21);
  EXPECT_EQ(div.ReportedY, 22);
  EXPECT_EQ(div.ReportedMorale, 1);
  EXPECT_EQ(div.ReportedFatigue, 30);
  EXPECT_EQ(div.ReportedStance, 4);
  EXPECT_EQ(div.ReportedStrngth, 5500);
  EXPECT_EQ(div.ReportedStragglers, 70);
  EXPECT_EQ(div.ReportedWounded, 80);
  EXPECT_EQ(div.ReportedDaysWOSPls, 2);
  EXPECT_EQ(gen.FromCrp, 0) << "freed";
  EXPECT_TRUE(gen.Active) << "Active is never cleared";

  EXPECT_TRUE(c->Game.BtlReports[battle].Delivered);
  EXPECT_TRUE(c->Game.BtlReports[battle].Unread);
  EXPECT_TRUE(c->Game.CaptReports[capture].Delivered);
  // Captures arrive without the unread mark that battle reports get, which is why the viewer
  // prints "Previously unread" for battles but not for captures.
  EXPECT_FALSE(c->Game.CaptReports[capture].Unread);
  EXPECT_EQ(c->Game.CaptReports[capture].FromCrp, corps) << "waits to be read";
  EXPECT_EQ(c->Game.Cities[town].ReportedSply, 33);
  EXPECT_EQ(c->Game.CaptReports[stock].Town, 0) << "a stock report is freed";

  const TBrigade& e = c->Game.Brgd[enemy];
  EXPECT_EQ(e.EnemyReportedX, 29);
  EXPECT_EQ(e.EnemyReportedY, 28);
  EXPECT_EQ(e.EnemyReportedStrength, 4400);
  EXPECT_EQ(seen.Sympathizer, 0);
  EXPECT_EQ(empty.FromCrp, 0);
  EXPECT_EQ(GetAvailableEnemyReport(*c), 1);
}

TEST_F(ReportFixture, ReportsThatMustNotMoveStay) {
  const Word strayArmy = Battle(25, 25, corps);
  c->Game.BtlReports[strayArmy].ToArmy = 3;
  const Word inactive = Battle(25, 25, corps);
  c->Game.BtlReports[inactive].Active = false;
  // The whole pool is copied, so a change to any compared field of any slot would be noticed, not
  // just a change of position.
  const auto before = c->Game.BtlReports;
  MoveReports(*c);
  EXPECT_EQ(c->Game.BtlReports, before);

  // A headquarters without a position leaves reports where they are.
  c->Game.BtlReports[strayArmy].ToArmy = army;
  // The first report is now addressed to the right army, so the missing position, given as (0, 0),
  // is the one thing that keeps it in place.
  c->Game.ArmyHQ[army].LX = 0;
  c->Game.ArmyHQ[army].LY = 0;
  const auto waiting = c->Game.BtlReports;
  MoveReports(*c);
  EXPECT_EQ(c->Game.BtlReports, waiting);
}

// The headquarters rides one hex up the column each pulse; the report gains two a pulse
// and lands only when it ends a step on the headquarters' hex.
TEST_F(ReportFixture, ChasesAMovingHeadquarters) {
  const Word r = Battle(20, 24, corps);
  const TBattleReports& rep = c->Game.BtlReports[r];
  TArmy& hq = c->Game.ArmyHQ[army];
  hq.LY = 18;
  int pulses = 0;
  // The headquarters moves before the report in each pulse. After one pulse they stand at rows 17
  // and 22, after five at 13 and 14, and after six both are at 12. The limit of 10 stops the loop
  // if the report never lands.
  while (!rep.Delivered && pulses < 10) {
    --hq.LY;
    MoveReports(*c);
    ++pulses;
    EXPECT_EQ(rep.LX, 20);
    if (!rep.Delivered) {
      EXPECT_EQ(rep.LY, 24 - 2 * pulses) << pulses;
    }
  }
  // Gaining one hex a pulse on a headquarters six ahead: the sixth pulse lands.
  EXPECT_EQ(pulses, 6);
  EXPECT_EQ(rep.LY, hq.LY);
  EXPECT_TRUE(rep.Unread);
}

// At night a report keeps stepping while its five-step route lasts; the route is traced
// once a pulse, so five hexes is as far as one night pulse carries it.
TEST_F(ReportFixture, AtNightTheRouteCarriesItFiveHexes) {
  c->Game.Current.Period = kNight;
  // The headquarters is at row 10, so the near report has exactly five hexes to ride and lands.
  // The far one has six, stops at row 11 and needs a second pulse.
  const Word near = Battle(20, 15, corps);
  const Word far = Battle(20, 16, corps);
  MoveReports(*c);
  EXPECT_TRUE(c->Game.BtlReports[near].Delivered);
  EXPECT_FALSE(c->Game.BtlReports[far].Delivered);
  EXPECT_EQ(c->Game.BtlReports[far].LY, 11);
  MoveReports(*c);
  EXPECT_TRUE(c->Game.BtlReports[far].Delivered);
}

TEST_F(ReportFixture, CountIsOfDeliveredReportsFromThePlayersCorps) {
  const Word read = Battle(20, 10, corps);
  Battle(20, 10, enemyCorps);
  Battle(25, 25, corps);  // still travelling
  const Word capture = Capture(20, 10, corps, 0);
  MoveReports(*c);
  c->Game.BtlReports[read].Unread = false;  // read or not, it counts
  c->Game.CaptReports[capture].ToArmy = 2;  // whoever it was addressed to
  // Two reports count: the battle report already marked as read and the capture readdressed to
  // army 2. The enemy corps' report and the one still on the road are left out.
  CountReports(*c);
  EXPECT_EQ(c->Game.ArmyHQ[army].UnreadReports, 2);

  c->CurArmy = 0;
  CountReports(*c);  // no army selected: nothing to count against
  EXPECT_EQ(c->Game.ArmyHQ[army].UnreadReports, 2);
}

// Two battle reports and a capture waiting: battle reports first, in index order, each
// numbered against the total, then the capture; a fourth click changes nothing.
TEST_F(ReportFixture, ViewerShowsBattleReportsFirstThenCaptures) {
  const Word town = AddTown(*c, 25, 25, "Auerstedt", kPrussia);
  // The capture is created before both battle reports but has to be shown last, so the order
  // follows the kind of report and not the time of writing.
  const Word cap = Capture(20, 10, corps, town);
  c->Game.CaptReports[cap].Supplies = 120;
  c->Game.CaptReports[cap].Foraged = 30;
  c->Game.CaptReports[cap].Written = {1806, 10, 14, kAfternoon};
  const Word first = Battle(20, 10, corps);
  TBattleReports& b1 = c->Game.BtlReports[first];
  b1.Written = {1806, 10, 14, kMorning};
  b1.LocX = 22;
  b1.LocY = 23;
  b1.WithOtherFriendly = true;
  b1.InfStartOfDay = 20000;
  b1.InfLosses = 1500;
  b1.CavStartOfDay = 3000;
  b1.CavLosses = 200;
  b1.ArtyStartOfDay = 60;
  b1.ArtyLosses = 4;
  b1.EnemyInf = 30000;
  b1.EnemyInfLost = 5000;
  b1.EnemyCav = 4000;
  b1.EnemyCavLost = 900;
  b1.EnemyArty = 80;
  b1.EnemyArtyLost = 20;
  b1.TheyFellBack = true;
  const Word second = Battle(20, 10, corps);
  TBattleReports& b2 = c->Game.BtlReports[second];
  // Month 0 and period 5 have no names, so the heading shrinks to "13, 1806" instead of failing.
  b2.Written = {1806, 0, 13, 5};
  // Both flags are set, so the text has two parts, and the line about falling back follows each of
  // them.
  b2.Skirmish = true;
  b2.CavalryBattle = true;
  b2.WeFellBack = true;
  b2.LocX = 7;
  b2.LocY = 8;
  MoveReports(*c);
  CountReports(*c);

  ReportsViewer v = OpenReportsViewer(*c);
  EXPECT_EQ(v.NmbrRptsLbl, "Number of Reports 3");
  EXPECT_EQ(v.ReportMemo, std::vector<std::string>{"------------------Reports------------------"});

  ASSERT_TRUE(NextReportBtnClick(*c, v));
  EXPECT_EQ(v.NmbrRptsLbl, "Number 1 of 3");
  const std::vector<std::string> battle = {
      "Previously unread",
      "Morning October 14, 1806",
      "From : Davout",
      "",
      "Sir, I have engaged the enemy at 22,23",
      "I was supported by other units",
      "Infantry  Strength : 20000",
      "Infantry  Losses   : 1500",
      "Cavalry   Strength : 3000",
      "Cavalry   Losses   : 200",
      "Artillery Strength : 60",
      "Artillery Losses   : 4",
      "Enemy Infantry  Strength : 30000",
      "Enemy Infantry  Losses   : 5000",
      "Enemy Cavalry   Strength : 4000",
      "Enemy Cavalry   Losses   : 900",
      "Enemy Artillery Strength : 80",
      "Enemy Artillery Losses   : 20",
      "My men forced the enemy to withdraw",
  };
  EXPECT_EQ(v.ReportMemo, battle);
  EXPECT_EQ(b1.FromCrp, 0) << "a shown report is freed";

  ASSERT_TRUE(NextReportBtnClick(*c, v));
  EXPECT_EQ(v.NmbrRptsLbl, "Number 2 of 3");
  const std::vector<std::string> skirmish = {
      "Previously unread",
      "13, 1806",
      "From : Davout",
      "",
      "Sir, There has been a skirmish at 7,8",
      "My men were forced to fall back",
      "Sir, There has been a cavalry action at 7,8",
      "My men were forced to fall back",
  };
  EXPECT_EQ(v.ReportMemo, skirmish);

  ASSERT_TRUE(NextReportBtnClick(*c, v));
  EXPECT_EQ(v.NmbrRptsLbl, "Number 3 of 3");
  const std::vector<std::string> captured = {
      "Afternoon October 14, 1806",
      "From : Davout",
      "Troops under my command have captured Auerstedt",
      "Captured supply stocks : 120",
      "Requisitioned supplies : 30",
  };
  EXPECT_EQ(v.ReportMemo, captured);
  EXPECT_EQ(c->Game.Cities[town].ReportedSide, kFrance);
  // Reading the capture also updates what is known of the town: the captured 120 and the foraged
  // 30 add up to 150.
  EXPECT_EQ(c->Game.Cities[town].ReportedSply, 150);

  // A copy of the viewer is kept so that the extra click can be shown to return false and leave
  // the label, the text and CurRpt unchanged.
  const ReportsViewer after = v;
  EXPECT_FALSE(NextReportBtnClick(*c, v));
  EXPECT_EQ(v.NmbrRptsLbl, after.NmbrRptsLbl);
  EXPECT_EQ(v.ReportMemo, after.ReportMemo);
  EXPECT_EQ(v.CurRpt, 3);
}

TEST_F(ReportFixture, LongNamesAreCut) {
  c->Game.Ldrs[c->Game.CrpsHQ[corps].Leader].Name = "Bernadotte-Ponte Corvo";
  const Word town = AddTown(*c, 25, 25, "Schwarzburg-Rudol", kPrussia);
  Capture(20, 10, corps, town);
  MoveReports(*c);
  ReportsViewer v;
  ASSERT_TRUE(NextReportBtnClick(*c, v));
  ASSERT_GE(v.ReportMemo.size(), 3u);
  // The name keeps 19 of its 22 characters. The town's 17 characters fit, and its line is longer
  // than this one, so the names are cut and not the whole line.
  EXPECT_EQ(v.ReportMemo[1], "From : Bernadotte-Ponte Co");
  EXPECT_EQ(v.ReportMemo[2], "Troops under my command have captured Schwarzburg-Rudol");
}

// Closing without reading keeps only delivered battle reports, which count again.
TEST_F(ReportFixture, ClosingTheViewerDiscardsAllButUnreadBattleReports) {
  const Word waiting = Battle(20, 10, corps);
  const Word travelling = Battle(30, 30, corps);
  const Word delivered = Capture(20, 10, corps, 0);
  const Word onTheWay = Capture(30, 30, corps, 0);
  MoveReports(*c);
  CountReports(*c);
  ReportsViewer v = OpenReportsViewer(*c);
  EXPECT_EQ(v.NmbrRptsLbl, "Number of Reports 2");
  // Two reports had arrived, one battle and one capture, and two were on the road. The close frees
  // three of the four slots, so the next count is 1.
  CloseReportsViewer(*c);
  EXPECT_EQ(c->Game.BtlReports[waiting].FromCrp, corps);
  EXPECT_EQ(c->Game.BtlReports[travelling].FromCrp, 0);
  EXPECT_EQ(c->Game.CaptReports[delivered].FromCrp, 0);
  EXPECT_EQ(c->Game.CaptReports[onTheWay].FromCrp, 0);
  CountReports(*c);
  EXPECT_EQ(c->Game.ArmyHQ[army].UnreadReports, 1);

  // The viewer opened earlier is used again. Showing the remaining battle report frees its slot,
  // which brings the next total to 0.
  ASSERT_TRUE(NextReportBtnClick(*c, v));
  CloseReportsViewer(*c);
  CountReports(*c);
  v = OpenReportsViewer(*c);
  EXPECT_EQ(v.NmbrRptsLbl, "Number of Reports 0");
  EXPECT_EQ(v.ReportMemo.back(), "There are no reports ");
}

}  // namespace
}  // namespace korvane
