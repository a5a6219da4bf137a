#include "flow/housekeeping.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/driver.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "state/hex_stacks.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::DrawsFrom;
using testing::kArtillery;
using testing::kCavalryArm;
using testing::kInfantry;
using testing::NewCampaign;
using testing::SeedAfter;

using Entry = std::pair<int, int>;  // kind, index

// Reads a stack from the top down as kind and index pairs. Slots count from 1, with the kind in
// row 1 and the index in row 2. StackNmbr bounds the loop, so anything left in the slots beyond it
// goes unseen and has to be checked directly.
std::vector<Entry> StackOf(const Campaign& c, Word x, Word y) {
  const TerrainMap& cell = c.Map[x][y];
  std::vector<Entry> out;
  for (int n = 1; n <= cell.StackNmbr; ++n) out.emplace_back(cell.Stack[1][n], cell.Stack[2][n]);
  return out;
}

// Counts entries over the whole map, so a test can prove that nothing landed on a hex it did not
// look at.
int EntriesOnMap(const Campaign& c) {
  int n = 0;
  for (const auto& column : c.Map)
    for (const TerrainMap& cell : column) n += cell.StackNmbr;
  return n;
}

// Members are built in the order written: ui must come before c, which is created with it, and c
// before g, which refers into it. Googletest makes a new fixture for each test, so changes to the
// campaign do not carry over.
class HousekeepingTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
};

// --- hex stacks ----------------------------------------------------------------------

TEST_F(HousekeepingTest, StacksListArmiesCorpsDivisionsWagonsDepotsHospitalsAndStopAt15) {
  // Both the count and a slot are planted, because the rebuild has to zero the old slot as well as
  // StackNmbr.
  c->Map[5][5].StackNmbr = 2;  // left over from an earlier rebuild
  c->Map[5][5].Stack[1][1] = kStackDivision;

  const Word army = AddArmy(*c, kFrance, 10, 10);
  AddArmy(*c, kPrussia, 10, 10);  // the enemy's headquarters is never shown
  const Word k1 = AddCorps(*c, army, 10, 10, "Davout");
  // Army 2 is the Prussian one. Its corps is listed although its headquarters is not.
  const Word k2 = AddCorps(*c, 2, 10, 10, "Ruchel");
  const Word late = AddCorps(*c, army, 10, 10, "Ney");
  // A corps whose EntryTurn has not run down to 0 has not arrived, so it is left out even though
  // it is active.
  g.CrpsHQ[late].EntryTurn = 3;
  // Even i gives France and odd i Prussia: five French and four Prussian divisions, listed
  // together in index order.
  for (int i = 0; i < 9; ++i) AddDivision(*c, i % 2 ? kPrussia : kFrance, 0, 10, 10);
  for (Word w = 1; w <= 3; ++w) {
    g.Wgns[w].Active = true;
    // Wagon 2 is Prussian and must be missing from the list, unlike the enemy's corps and
    // divisions, which do appear.
    g.Wgns[w].Side = static_cast<Byte>(w == 2 ? kPrussia : kFrance);
    g.Wgns[w].LX = 10;
    g.Wgns[w].LY = 10;
  }
  const Word town = AddTown(*c, 10, 10, "Jena");
  g.Cities[town].Spls = 10;
  g.Cities[town].Hospital = 1;  // the sixteenth entry: dropped

  SetStackNmbr(*c);

  // The hex fills up exactly: 1 army + 2 corps + 9 divisions + 2 French wagons + 1 depot = 15. The
  // limit cuts off whatever kind is listed last, here the hospital.
  std::vector<Entry> expected{{kStackArmy, army}, {kStackCorps, k1}, {kStackCorps, k2}};
  for (int d = 1; d <= 9; ++d) expected.emplace_back(kStackDivision, d);
  expected.insert(expected.end(), {{kStackWagon, 1}, {kStackWagon, 3}, {kStackDepot, town}});
  EXPECT_EQ(StackOf(*c, 10, 10), expected);
  EXPECT_EQ(c->Map[5][5].StackNmbr, 0);
  EXPECT_EQ(c->Map[5][5].Stack[1][1], 0);
  EXPECT_EQ(EntriesOnMap(*c), 15);
}

TEST_F(HousekeepingTest, UnderFullFogStacksShowOnlyWhatReportsHaveBroughtIn) {
  // Under full fog, own corps and divisions are stacked at the hex of their last report: Davout
  // stands on 10,10 but shows on 12,12. Enemy divisions use a separate pair of fields,
  // EnemyReportedX and EnemyReportedY. The French army headquarters still shows where it really
  // is.
  g.Sides[kFrance].Fog = 3;
  const Word french = AddArmy(*c, kFrance, 1, 1);
  const Word prussian = AddArmy(*c, kPrussia, 30, 30);
  const Word own = AddCorps(*c, french, 10, 10, "Davout");
  g.CrpsHQ[own].ReportedX = 12;
  g.CrpsHQ[own].ReportedY = 12;
  AddCorps(*c, prussian, 20, 20, "Ruchel");

  const Word ownDiv = AddDivision(*c, kFrance, own, 10, 10);
  g.Brgd[ownDiv].ReportedX = 12;
  g.Brgd[ownDiv].ReportedY = 13;
  const Word seen = AddDivision(*c, kPrussia, 0, 20, 20);
  g.Brgd[seen].EnemyReportedX = 15;
  g.Brgd[seen].EnemyReportedY = 15;
  const Word onOurGround = AddDivision(*c, kPrussia, 0, 20, 21);
  g.Brgd[onOurGround].EnemyReportedX = 16;
  g.Brgd[onOurGround].EnemyReportedY = 16;
  // An enemy report that points at ground France holds is not shown. That is the difference from
  // the division before it, whose reported hex is not French.
  c->Map[16][16].Side = kFrance;
  AddDivision(*c, kPrussia, 0, 20, 22);  // never reported

  SetStackNmbr(*c);

  EXPECT_EQ(StackOf(*c, 1, 1), (std::vector<Entry>{{kStackArmy, french}}));
  EXPECT_EQ(StackOf(*c, 12, 12), (std::vector<Entry>{{kStackCorps, own}}));
  EXPECT_EQ(StackOf(*c, 12, 13), (std::vector<Entry>{{kStackDivision, ownDiv}}));
  EXPECT_EQ(StackOf(*c, 15, 15), (std::vector<Entry>{{kStackDivision, seen}}));
  // The total proves the absences: the Prussian army and corps, the division reported on French
  // ground and the unreported one appear nowhere, neither at their true hexes nor at 16,16.
  EXPECT_EQ(EntriesOnMap(*c), 4);
}

TEST_F(HousekeepingTest, PutUnitOnTopRotatesToTheEntryOrGivesUpAfter51Turns) {
  TerrainMap& cell = c->Map[7][8];
  const std::vector<Entry> start{{3, 1}, {3, 2}, {2, 5}, {6, 7}};
  for (int n = 1; n <= 4; ++n) {
    cell.Stack[1][n] = static_cast<Byte>(start[n - 1].first);
    cell.Stack[2][n] = static_cast<Byte>(start[n - 1].second);
  }
  cell.StackNmbr = 4;

  // The top entry goes to the bottom until the wanted kind and index lie in slot 1, so the others
  // keep their circular order. Corps 5 is third here and needs two turns.
  PutUnitOnTopOfStack(*c, 7, 8, 5, kStackCorps);
  EXPECT_EQ(StackOf(*c, 7, 8), (std::vector<Entry>{{2, 5}, {6, 7}, {3, 1}, {3, 2}}));

  PutUnitOnTopOfStack(*c, 7, 8, 0, kStackDivision);  // index 0: nothing to look for
  EXPECT_EQ(StackOf(*c, 7, 8), (std::vector<Entry>{{2, 5}, {6, 7}, {3, 1}, {3, 2}}));

  // Index 5 is there, but as a corps: 51 turns of a 4-entry stack leave it turned by 3.
  PutUnitOnTopOfStack(*c, 7, 8, 5, kStackDivision);
  // 51 turns are 12 full circles of 4 plus 3, which carries {3,2} from the bottom to the top. A
  // failed search therefore still changes the order, though no entry is lost.
  EXPECT_EQ(StackOf(*c, 7, 8), (std::vector<Entry>{{3, 2}, {2, 5}, {6, 7}, {3, 1}}));

  PutUnitOnTopOfStack(*c, 3, 3, 1, kStackDivision);  // an empty stack stays empty
  EXPECT_EQ(c->Map[3][3].StackNmbr, 0);
}

// --- control -------------------------------------------------------------------------

TEST_F(HousekeepingTest, ProximityClaimsOpenGroundWithinTwoHexesOfOneSideOnly) {
  // The divisions stand four hexes apart, so the hexes between them lie at distances 1 and 3, 2
  // and 2, and 3 and 1: one-sided claims on either side of a shared one.
  AddDivision(*c, kFrance, 0, 10, 10);
  AddDivision(*c, kPrussia, 0, 10, 14);
  c->Map[10][12].Side = kPrussia;  // two from each side: stays as it was
  c->Map[11][10].Terrain = kSea;

  // The arguments are the first and last corner, here a single hex. The rectangle does not limit
  // the proximity rule, which works over the whole map.
  DetermineControl(*c, 10, 10, 10, 10);

  EXPECT_EQ(c->Map[10][10].Side, kFrance);
  EXPECT_EQ(c->Map[10][11].Side, kFrance);
  EXPECT_EQ(c->Map[10][9].Side, kFrance);
  EXPECT_EQ(c->Map[10][8].Side, kFrance);
  EXPECT_EQ(c->Map[10][7].Side, 0) << "three hexes away";
  EXPECT_EQ(c->Map[10][12].Side, kPrussia);
  EXPECT_EQ(c->Map[10][13].Side, kPrussia);
  EXPECT_EQ(c->Map[10][14].Side, kPrussia) << "outside the rectangle, yet claimed by proximity";
  EXPECT_EQ(c->Map[11][10].Side, 0) << "sea is never held";
}

// The proximity rule against a plain scan of every hex and every division, on maps with
// divisions up against the edges and some sea.
TEST_F(HousekeepingTest, ProximityMatchesAPlainScanOfEveryHexAgainstEveryDivision) {
  // A fixed seed makes a failure repeatable. The result is taken from bit 16 up, because the low
  // bits of a generator with a power-of-two modulus repeat in short cycles. next(n) gives 0 to n -
  // 1, so callers add 1 for the 1-based map.
  std::uint32_t state = 12345;
  auto next = [&](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int round = 0; round < 6; ++round) {
    auto fresh = NewCampaign(ui);
    Campaign& k = *fresh;
    for (int i = 0; i < 30; ++i) {
      // The first four divisions go to the four corners: i = 0 gives the last column and row 1, i
      // = 1 column 1 and row 1, i = 2 and 3 the same columns in the last row. That makes each
      // round reach past the map edges; the other 26 fall at random.
      const Word x = static_cast<Word>(i < 4 ? (i % 2 ? 1 : kMapColumns) : next(kMapColumns) + 1);
      const Word y = static_cast<Word>(i < 4 ? (i < 2 ? 1 : kMapRows) : next(kMapRows) + 1);
      AddDivision(k, static_cast<Word>(next(2) + 1), 0, x, y);
    }
    for (int i = 0; i < 60; ++i)
      k.Map[next(kMapColumns) + 1][next(kMapRows) + 1].Terrain =
          next(3) == 0 ? kSea : (next(2) == 0 ? kWoods : kTownTerrain);
    // Hexes start with a random holder of 0, 1 or 2, so one that should stay as it was can be told
    // from one wrongly cleared or handed over.
    for (auto& column : k.Map)
      for (TerrainMap& cell : column) cell.Side = static_cast<Byte>(next(3));
    // The copy must be taken before the call, since the old holder is the expected answer wherever
    // the rule does not apply.
    const TMap before = k.Map;

    DetermineControl(k, 1, 1, 0, 0);  // an empty rectangle: proximity alone

    for (Word x = 1; x <= kMapColumns; ++x) {
      for (Word y = 1; y <= kMapRows; ++y) {
        bool french = false;
        bool prussian = false;
        for (const TBrigade& div : k.Game.Brgd) {
          // The loop walks the whole division table, so slots not in play have to be skipped
          // before their coordinates mean anything.
          if (!div.Active || Distance(x, y, div.LX, div.LY) > 2) continue;
          (div.Side == kFrance ? french : prussian) = true;
        }
        Byte expected = before[x][y].Side;
        const Byte terrain = before[x][y].Terrain;
        // french != prussian holds when exactly one side is near; both or neither leaves the old
        // holder. Towns and sea are exempt, while woods are claimed like open ground.
        if (terrain != kSea && terrain != kTownTerrain && french != prussian)
          expected = static_cast<Byte>(french ? kFrance : kPrussia);
        // ASSERT ends the test at the first wrong hex, where EXPECT could print a failure for a
        // large part of the map.
        ASSERT_EQ(k.Map[x][y].Side, expected) << "round " << round << " hex " << x << "," << y;
      }
    }
  }
}

TEST_F(HousekeepingTest, ATownChangesHandsOnlyWhenOccupiedInsideTheRectangle) {
  const Word french = AddArmy(*c, kFrance, 1, 1);
  const Word prussian = AddArmy(*c, kPrussia, 40, 30);
  const Word erfurt = AddTown(*c, 20, 10, "Erfurt", kPrussia);
  const Word weimar = AddTown(*c, 30, 10, "Weimar", kPrussia);
  const Word gera = AddTown(*c, 25, 20, "Gera", kPrussia);
  // Both armies depend on Erfurt. When France takes it, the Prussian army loses its line of
  // communication and the French one does not, so the flag depends on who took the town.
  g.ArmyHQ[prussian].CommSource = static_cast<Byte>(erfurt);
  g.ArmyHQ[french].CommSource = static_cast<Byte>(erfurt);
  AddDivision(*c, kFrance, 0, 20, 10);
  AddDivision(*c, kFrance, 0, 30, 11);  // next to Weimar, not in it
  AddDivision(*c, kFrance, 0, 25, 20);
  AddDivision(*c, kPrussia, 0, 25, 20);  // Gera contested

  // A French division already stands in Erfurt, but 20,10 lies outside the rectangle 1,1 to 5,5,
  // so the town stays Prussian. The holder is kept twice, on the map hex and in the Cities table,
  // and the two must agree.
  DetermineControl(*c, 1, 1, 5, 5);
  EXPECT_EQ(c->Map[20][10].Side, kPrussia);
  EXPECT_EQ(g.Cities[erfurt].Side, kPrussia);
  EXPECT_FALSE(g.ArmyHQ[prussian].NoLOC);

  // Now the rectangle covers the map. Erfurt has a French division alone in it and changes hands.
  // Weimar's neighbour is one hex away, which would claim open ground but not a town. Gera holds a
  // division of each side and keeps its holder.
  DetermineControl(*c, 1, 1, kMapColumns, kMapRows);
  EXPECT_EQ(c->Map[20][10].Side, kFrance);
  EXPECT_EQ(g.Cities[erfurt].Side, kFrance);
  EXPECT_TRUE(g.ArmyHQ[prussian].NoLOC) << "its communication centre was taken";
  EXPECT_FALSE(g.ArmyHQ[french].NoLOC);
  EXPECT_EQ(c->Map[30][10].Side, kPrussia);
  EXPECT_EQ(g.Cities[weimar].Side, kPrussia);
  EXPECT_EQ(g.Cities[gera].Side, kPrussia);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HousekeepingTest, AHeldTownReportsAChangedStockToTheNearestArmyEachMorningUnderFullFog) {
  struct Case {
    const char* name;
    Byte period;
    Word fog;
    Word reportedSply;
    bool reported;
  };
  // The first row meets three conditions at once: morning, fog 3 on the holder's side, and a
  // ReportedSply (10) that differs from the stock of 30. The later rows break one condition
  // apiece, which shows that each is needed.
  for (const Case& k : std::vector<Case>{
           {"morning, full fog, changed stock", kMorning, 3, 10, true},
           {"not morning", kMidDay, 3, 10, false},
           {"enemy fog only", kMorning, 2, 10, false},
           {"stock already known", kMorning, 3, 30, false},
       }) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    cc.Game.Current.Period = k.period;
    cc.Game.Sides[kFrance].Fog = k.fog;
    AddArmy(cc, kFrance, 10, 30);  // ten hexes away
    // Five hexes from the town against ten. The farther army is added first, so simply taking the
    // first army found would fail.
    const Word near = AddArmy(cc, kFrance, 10, 15);
    const Word t = AddTown(cc, 10, 20, "Naumburg", kFrance);
    cc.Game.Cities[t].Spls = 30;
    cc.Game.Cities[t].ReportedSply = k.reportedSply;
    cc.Game.CaptReports[1].Active = true;  // an old, freed slot is reused

    DetermineControl(cc, 1, 1, kMapColumns, kMapRows);

    const TCaptureReports& r = cc.Game.CaptReports[1];
    if (!k.reported) {
      // Slot 1 was marked Active beforehand, so that flag cannot tell whether a report was
      // written; a Town still at 0 can.
      EXPECT_EQ(r.Town, 0);
      continue;
    }
    // With no corps behind it, a stock report carries 0 in FromCrp and Foraged, fields that a
    // capture report fills. LX,LY is the town it starts from and OX,OY the hex of the army it is
    // meant for.
    EXPECT_EQ(r.FromCrp, 0);
    EXPECT_EQ(r.Town, t);
    EXPECT_EQ(r.Supplies, 30);
    EXPECT_EQ(r.Foraged, 0);
    EXPECT_EQ(r.ToArmy, near);
    EXPECT_EQ(r.Side, kFrance);
    EXPECT_EQ(Hex(r.LX, r.LY), Hex(10, 20));
    EXPECT_EQ(Hex(r.OX, r.OY), Hex(10, 15));
    EXPECT_EQ(r.Written, cc.Game.Current);
    EXPECT_TRUE(r.Active);
    EXPECT_FALSE(r.Delivered);
    EXPECT_EQ(cc.Game.CaptReports[2].Town, 0);
  }
}

TEST_F(HousekeepingTest, ACaptureIsToldToAPlayerWhoSeesOrReportedUnderFullFog) {
  struct Case {
    const char* name;
    Word capturer;
    Word frenchFog;
    Word prussianFog;
    Word playerSide;
    std::vector<std::string> messages;
    bool reports;
  };
  for (const Case& k : std::vector<Case>{
           {"French capture, player sees",
            kFrance,
            2,
            2,
            kFrance,
            {"Jena has fallen to France.", "35 supplies foraged by Davout"},
            false},
           {"Prussian capture, player sees",
            kPrussia,
            1,
            2,
            kFrance,
            {"Jena has fallen to Prussia.", "35 supplies foraged by Davout"},
            false},
           {"capturer under full fog", kFrance, 3, 2, kPrussia, {}, true},
           {"player under full fog", kFrance, 2, 3, kPrussia, {}, false},
       }) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    cc.PlayerSide = k.playerSide;
    cc.Game.Sides[kFrance].Fog = k.frenchFog;
    cc.Game.Sides[kPrussia].Fog = k.prussianFog;
    const Word army = AddArmy(cc, k.capturer, 5, 5);
    const Word corps = AddCorps(cc, army, 12, 14, "Davout");
    AddDivision(cc, k.capturer, corps, 12, 14);
    const Word t = AddTown(cc, 12, 14, "Jena", k.capturer);

    ReportTownCapture(cc, t, corps, 20, 15, 35);

    EXPECT_EQ(screen.messages, k.messages);
    // The fall of a town is news for both camps; what the capturer foraged is his own affair.
    if (!k.messages.empty()) {
      ASSERT_EQ(screen.told.size(), 2u);
      EXPECT_EQ(screen.told[0].about.AffairOf, 0);
      EXPECT_EQ(screen.told[1].about, (MessageAbout{k.capturer, corps, 0}));
    }
    const TCaptureReports& r = cc.Game.CaptReports[1];
    EXPECT_EQ(r.Active, k.reports);
    EXPECT_EQ(cc.Game.GenReports[1].Active, k.reports);
    if (!k.reports) continue;
    EXPECT_EQ(r.FromCrp, corps);
    EXPECT_EQ(r.Town, t);
    EXPECT_EQ(r.Supplies, 20);
    EXPECT_EQ(r.Foraged, 15);
    EXPECT_EQ(r.ToArmy, army);
    EXPECT_EQ(Hex(r.LX, r.LY), Hex(12, 14));
    EXPECT_EQ(Hex(r.OX, r.OY), Hex(5, 5));
    EXPECT_EQ(cc.Game.GenReports[1].FromCrp, corps);
    EXPECT_EQ(cc.Game.GenReports[1].Division[1], 1);
  }

  ReportTownCapture(*c, AddTown(*c, 3, 3, "Hof", kFrance), 0, 20, 15, 35);
  EXPECT_TRUE(ui.messages.empty()) << "no capturing corps, nothing to tell";
}

// --- reinforcements ------------------------------------------------------------------

TEST_F(HousekeepingTest, ACorpsDueInKPeriodsArrivesOnTheKthCallWithItsDivisions) {
  // 249 is the largest EntryTurn that counts down, as 250 stays put in the next test. For k = 1
  // the waiting loop does not run and the first call brings the corps in.
  for (const int k : {1, 2, 7, 249}) {
    SCOPED_TRACE(k);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    const Word army = AddArmy(cc, kFrance, 1, 1);
    const Word corps = AddCorps(cc, army, 12, 12, "Ney");
    cc.Map[12][12].Side = kFrance;
    TCorps& crp = cc.Game.CrpsHQ[corps];
    crp.Active = false;
    crp.EntryTurn = static_cast<Byte>(k);
    for (int i = 0; i < 2; ++i) {
      // The divisions get no hex of their own and take over that of their corps on arrival. They
      // share its EntryTurn, so they come due in the same call.
      const Word d = AddDivision(cc, kFrance, corps, 0, 0);
      cc.Game.Brgd[d].Active = false;
      cc.Game.Brgd[d].EntryTurn = static_cast<Byte>(k);
    }

    // For k = 7, six calls bring the counter from 7 to 1 and the seventh brings the corps in.
    // Nothing may be active or announced before that.
    for (int call = 1; call < k; ++call) CheckForReinforcements(cc);
    EXPECT_FALSE(crp.Active);
    EXPECT_EQ(crp.EntryTurn, 1);
    EXPECT_TRUE(screen.messages.empty());

    CheckForReinforcements(cc);
    EXPECT_TRUE(crp.Active);
    EXPECT_EQ(Hex(crp.LX, crp.LY), Hex(12, 12)) << "its own ground: it arrives where it stands";
    EXPECT_EQ(screen.messages, std::vector<std::string>{"Ney has arrived!"});
    for (Word d = 1; d <= 2; ++d) {
      EXPECT_TRUE(cc.Game.Brgd[d].Active);
      EXPECT_EQ(Hex(cc.Game.Brgd[d].LX, cc.Game.Brgd[d].LY), Hex(12, 12));
      EXPECT_EQ(cc.Game.Brgd[d].EntryTurn, 0);
    }
  }
}

TEST_F(HousekeepingTest, ArrivalsOffTheirOwnGroundComeInAtTheEntryPointOrNotAtAll) {
  const Word french = AddArmy(*c, kFrance, 1, 1);
  g.ArmyHQ[french].EnterPtX = 3;
  g.ArmyHQ[french].EnterPtY = 30;
  const Word prussian = AddArmy(*c, kPrussia, 40, 1);
  auto dueCorps = [&](Word army, Word x, Word y, Byte entryTurn) {
    const Word k = AddCorps(*c, army, x, y, "Leader");
    g.CrpsHQ[k].Active = false;
    g.CrpsHQ[k].EntryTurn = entryTurn;
    return k;
  };
  // A corps can lack ground of its own in two ways: the enemy holds its hex, or it waits at 0,0,
  // off the map. Both send it to its army's entry point, 3,30. With Army set to 0 there is no
  // entry point to use, so that corps stays out.
  c->Map[20][20].Side = kPrussia;
  const Word onEnemyGround = dueCorps(french, 20, 20, 1);
  const Word offMap = dueCorps(french, 0, 0, 1);
  const Word noArmy = dueCorps(french, 0, 0, 1);
  g.CrpsHQ[noArmy].Army = 0;
  // EntryTurn doubles as a marker: 250 does not count down, and 254 is the value given to units
  // that have been removed.
  const Word never = dueCorps(prussian, 40, 2, 250);
  const Word removed = dueCorps(prussian, 40, 2, 254);
  const Word stillOnTheWay = AddCorps(*c, prussian, 40, 3, "Leader");
  g.CrpsHQ[stillOnTheWay].EntryTurn = 3;  // active but not arrived: taken off the map

  // 300 calls exceed the largest EntryTurn used here, 254, so a marker that was counted down by
  // mistake would have reached 0 and shown up as an arrival.
  for (int call = 0; call < 300; ++call) CheckForReinforcements(*c);

  EXPECT_TRUE(g.CrpsHQ[onEnemyGround].Active);
  EXPECT_EQ(Hex(g.CrpsHQ[onEnemyGround].LX, g.CrpsHQ[onEnemyGround].LY), Hex(3, 30));
  EXPECT_TRUE(g.CrpsHQ[offMap].Active);
  EXPECT_EQ(Hex(g.CrpsHQ[offMap].LX, g.CrpsHQ[offMap].LY), Hex(3, 30));
  EXPECT_FALSE(g.CrpsHQ[noArmy].Active);
  EXPECT_FALSE(g.CrpsHQ[never].Active);
  EXPECT_EQ(g.CrpsHQ[never].EntryTurn, 250);
  EXPECT_FALSE(g.CrpsHQ[removed].Active);
  EXPECT_EQ(g.CrpsHQ[stillOnTheWay].EntryTurn, 0);
  EXPECT_TRUE(g.CrpsHQ[stillOnTheWay].Active) << "counted down and arrived again";
  // Only French arrivals are announced to the French player.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Leader has arrived!", "Leader has arrived!"}));
}

// --- the morning ---------------------------------------------------------------------

TEST_F(HousekeepingTest, MorningRestsSuppliedTroopsAndGivesPrussiansAnExtraPulse) {
  struct Case {
    Word fatigue;
    bool inContact;
    Word daysWithoutSupply;
    Word after;
  };
  // A morning takes 4 off fatigue, or 2 in contact with the enemy, and stops at 0. So 12 becomes 8
  // or 10, 4 and 2 just reach 0, and 5 and 3 leave 1. One day without supply cancels the recovery
  // and 12 stays 12.
  const std::vector<Case> cases{
      {0, false, 0, 0}, {4, false, 0, 0}, {5, false, 0, 1},  {12, false, 0, 8},
      {2, true, 0, 0},  {3, true, 0, 1},  {12, true, 0, 10}, {12, false, 1, 12},
  };
  for (const Case& k : cases) {
    const Word d = AddDivision(*c, kFrance, 0, 10, 10);
    g.Brgd[d].Fatigue = k.fatigue;
    g.Brgd[d].InContact = k.inContact;
    g.Brgd[d].DaysWOSpls = k.daysWithoutSupply;
  }
  const Word prussian = AddDivision(*c, kPrussia, 0, 20, 20);
  g.Brgd[prussian].MovePulses = 2;

  GoodMorningStuff(*c);

  // Divisions get consecutive indexes from 1, so division d belongs to row d - 1. These are French
  // and gain no pulse; the Prussian one goes from 2 to 3.
  for (Word d = 1; d <= cases.size(); ++d) {
    const Case& k = cases[d - 1];
    EXPECT_EQ(g.Brgd[d].Fatigue, k.after)
        << "fatigue " << k.fatigue << (k.inContact ? " in contact" : "") << " days without "
        << k.daysWithoutSupply;
    EXPECT_EQ(g.Brgd[d].MovePulses, 0);
  }
  EXPECT_EQ(g.Brgd[prussian].MovePulses, 3);
}

TEST_F(HousekeepingTest, MorningSendsEachActiveArmyAWagonAndGrowsHospitals) {
  const Word french = AddArmy(*c, kFrance, 1, 1);
  g.ArmyHQ[french].EnterPtX = 2;
  g.ArmyHQ[french].EnterPtY = 5;
  g.ArmyHQ[french].CommSource = 3;
  const Word prussian = AddArmy(*c, kPrussia, 40, 1);
  g.ArmyHQ[prussian].EnterPtX = 40;
  g.ArmyHQ[prussian].EnterPtY = 6;
  g.ArmyHQ[prussian].CommSource = 7;
  // A wagon slot is free when it is inactive and also has no side. Slot 1 fails on the first count
  // and slot 2 on the second, so France gets slot 3 and Prussia slot 4.
  g.Wgns[1].Active = true;
  g.Wgns[2].Side = kFrance;  // inactive but not yet returned to the pool

  // A hospital grows by one a morning until it equals the town's Size: 1 becomes 2, while 3 of 3
  // stays. At 0 there is no hospital, and none is founded.
  const Word growing = AddTown(*c, 5, 5, "Erfurt");
  g.Cities[growing].Hospital = 1;
  g.Cities[growing].Size = 3;
  const Word full = AddTown(*c, 6, 5, "Gotha");
  g.Cities[full].Hospital = 3;
  g.Cities[full].Size = 3;
  const Word none = AddTown(*c, 7, 5, "Eisenach");
  g.Cities[none].Size = 3;

  GoodMorningStuff(*c);

  const TSupplyWagon& fw = g.Wgns[3];
  EXPECT_TRUE(fw.Active);
  EXPECT_EQ(fw.Side, kFrance);
  EXPECT_EQ(fw.ArmyBelong, french);
  EXPECT_EQ(Hex(fw.LX, fw.LY), Hex(2, 5));
  EXPECT_EQ(fw.Mode, 1);
  EXPECT_EQ(fw.Attach, 3);
  // The load depends on the side, 70 here against 100 for Prussia. Attach is copied from the
  // army's CommSource.
  EXPECT_EQ(fw.Supplies, 70);
  const TSupplyWagon& pw = g.Wgns[4];
  EXPECT_EQ(pw.Side, kPrussia);
  EXPECT_EQ(pw.ArmyBelong, prussian);
  EXPECT_EQ(Hex(pw.LX, pw.LY), Hex(40, 6));
  EXPECT_EQ(pw.Attach, 7);
  EXPECT_EQ(pw.Supplies, 100);
  EXPECT_FALSE(g.Wgns[5].Active);

  EXPECT_EQ(g.Cities[growing].Hospital, 2);
  EXPECT_EQ(g.Cities[full].Hospital, 3);
  EXPECT_EQ(g.Cities[none].Hospital, 0);

  // One slot left and only the French army in play: it takes it, then finds none.
  g.ArmyHQ[prussian].Active = false;
  // The whole record is reset, not just Active, because a slot with a side left in it would be
  // passed over. Filling the slots from 5 up then leaves 4 as the one free slot.
  g.Wgns[4] = {};
  for (Word w = 5; w <= kWagons; ++w) g.Wgns[w].Active = true;
  GoodMorningStuff(*c);
  EXPECT_EQ(g.Wgns[4].ArmyBelong, french);
  // Comparing the whole table also catches an existing wagon being overwritten when no slot is
  // free.
  const auto wagons = g.Wgns;
  GoodMorningStuff(*c);
  EXPECT_EQ(g.Wgns, wagons);
}

// Wounded return at the army's hospital when the ride there succeeds, else, only when
// the hospital cannot serve the division, at its corps' retreat town. Every case picks a
// seed whose draws lead down its branch and checks how many draws were made.
TEST_F(HousekeepingTest, WoundedRecoverAtTheHospitalOrTheRetreatTownWithTheirDraws) {
  enum Where { kNowhere, kHospital, kRetreatTown };
  struct Case {
    const char* name;
    Word hospitalDistance;
    Word replaceLvl;
    Word wounded;
    bool noLOC;
    Word fog;
    std::function<bool(const std::vector<int>&)> drawsFit;
    Where where;
    int draws;
  };
  // Two draws plus 1 give the reach of the ride, which must be at least the distance to the
  // hospital. Draws of 2 and 2 reach 5, enough for distance 5 but not for 8.
  auto ride = [](const std::vector<int>& d) { return d[0] + d[1] + 1; };
  // The second argument says where the dice begin: 2 after a ride has used the first two draws, 0
  // when no ride is tried.
  auto dice = [](const std::vector<int>& d, int from) { return d[from] + 1 + d[from + 1] + 1; };
  // The hospital heals on a dice total of 9 or more, the retreat town on 8 or more (8 - 2 = 6).
  // Distance 8 still gets a ride and 9 does not. A failed roll at the hospital ends the matter
  // without trying the retreat town. With ReplaceLvl 0 the ride is drawn but no dice follow; with
  // no wounded or no line of communication nothing is drawn.
  const std::vector<Case> cases{
      {"hospital heals", 5, 4, 3, false, 2,
       [&](auto& d) { return ride(d) >= 5 && dice(d, 2) >= 9; }, kHospital, 4},
      {"hospital fails, no fall-back", 5, 4, 3, false, 2,
       [&](auto& d) { return ride(d) >= 5 && dice(d, 2) < 9; }, kNowhere, 4},
      {"ride too long, retreat town heals", 8, 4, 3, false, 2,
       [&](auto& d) { return ride(d) < 8 && dice(d, 2) - 2 >= 6; }, kRetreatTown, 4},
      {"ride too long, retreat town fails", 8, 4, 3, false, 2,
       [&](auto& d) { return ride(d) < 8 && dice(d, 2) - 2 < 6; }, kNowhere, 4},
      {"hospital out of reach", 9, 4, 3, false, 2, [&](auto& d) { return dice(d, 0) - 2 >= 6; },
       kRetreatTown, 2},
      {"no replacements", 5, 0, 3, false, 2, [&](auto& d) { return ride(d) >= 5; }, kNowhere, 2},
      {"no wounded", 5, 4, 0, false, 2, [](auto&) { return true; }, kNowhere, 0},
      {"no line of communication", 5, 4, 3, true, 2, [](auto&) { return true; }, kNowhere, 0},
      {"healed unseen under full fog", 5, 4, 3, false, 3,
       [&](auto& d) { return ride(d) >= 5 && dice(d, 2) >= 9; }, kHospital, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    HeadlessFrontend screen;
    auto fresh = NewCampaign(screen);
    Campaign& cc = *fresh;
    TGame& gg = cc.Game;
    gg.Sides[kFrance].Fog = k.fog;
    const Word army = AddArmy(cc, kFrance, 1, 1);
    const Word hospital =
        AddTown(cc, 10, static_cast<Word>(15 + k.hospitalDistance), "Erfurt", kFrance);
    gg.Cities[hospital].Hospital = 1;
    gg.Cities[hospital].Spls = 10;
    const Word retreat = AddTown(cc, 10, 13, "Gotha", kFrance);  // two hexes away
    gg.Cities[retreat].Spls = 10;
    gg.ArmyHQ[army].HospitalLocn = static_cast<Byte>(hospital);
    gg.ArmyHQ[army].ReplaceLvl = k.replaceLvl;
    gg.ArmyHQ[army].NoLOC = k.noLOC;
    const Word corps = AddCorps(cc, army, 10, 15, "Soult");
    gg.CrpsHQ[corps].RetreatTown = retreat;
    const Word d = AddDivision(cc, kFrance, corps, 10, 15);
    gg.Brgd[d].Wounded = k.wounded;

    // The seed is searched for from 1 until its draws fit the row. A condition that no seed can
    // meet would keep this loop running, so a new row needs a reachable one.
    std::uint32_t seed = 1;
    while (!k.drawsFit(DrawsFrom(seed, {6, 6, 6, 6}))) ++seed;
    cc.RandSeed = seed;

    GoodMorningStuff(cc);

    // The final seed shows how many draws were made: one too many or too few ends on another value
    // and would shift the random results that follow.
    EXPECT_EQ(cc.RandSeed, SeedAfter(seed, k.draws));
    const bool healed = k.where != kNowhere;
    // Healing moves a single step: wounded 3 to 2, strength 1000 to 1001, replacement level 4 to
    // 3, and supplies 10 to 9 in the town that treated them. The other town's stock stays
    // untouched.
    EXPECT_EQ(gg.Brgd[d].Wounded, healed ? k.wounded - 1 : k.wounded);
    EXPECT_EQ(gg.Brgd[d].Strngth, healed ? 1001 : 1000);
    EXPECT_EQ(gg.ArmyHQ[army].ReplaceLvl, healed ? k.replaceLvl - 1 : k.replaceLvl);
    EXPECT_EQ(gg.Cities[hospital].Spls, k.where == kHospital ? 9 : 10);
    EXPECT_EQ(gg.Cities[retreat].Spls, k.where == kRetreatTown ? 9 : 10);
    std::vector<std::string> told;
    if (healed && k.fog <= 2)
      told.push_back(std::string("Division 1 at ") + (k.where == kHospital ? "Erfurt" : "Gotha") +
                     " recovering wounded.");
    EXPECT_EQ(screen.messages, told);
  }
}

TEST_F(HousekeepingTest, CorpsOrderedToRestRestTodayAndTheOrderIsUsedUp) {
  const Word french = AddArmy(*c, kFrance, 1, 1);
  const Word resting = AddCorps(*c, french, 5, 5, "Lannes");
  g.CrpsHQ[resting].OrderRest = true;
  const Word rested = AddCorps(*c, french, 6, 5, "Augereau");
  g.CrpsHQ[rested].RestDay = true;
  const Word enemy = AddCorps(*c, AddArmy(*c, kPrussia, 40, 1), 30, 5, "Blucher");
  g.CrpsHQ[enemy].OrderRest = true;

  GoodMorningStuff(*c);

  EXPECT_TRUE(g.CrpsHQ[resting].RestDay);
  EXPECT_FALSE(g.CrpsHQ[rested].RestDay);
  EXPECT_TRUE(g.CrpsHQ[enemy].RestDay);
  for (Word k : {resting, rested, enemy}) EXPECT_FALSE(g.CrpsHQ[k].OrderRest);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Corps under Lannes is resting"});
  EXPECT_EQ(ui.told.back().about, (MessageAbout{kFrance, resting, 0}));

  g.Sides[kFrance].Fog = 3;
  g.CrpsHQ[resting].OrderRest = true;
  GoodMorningStuff(*c);
  EXPECT_TRUE(g.CrpsHQ[resting].RestDay);
  EXPECT_EQ(ui.messages.size(), 1u) << "under full fog the player is not told";
}

TEST_F(HousekeepingTest, TheMorningRoutineRunsWhenThePeriodAdvancesIntoAMorning) {
  // A Prussian division works as a detector, since the morning routine gives it one pulse. A
  // French one would stay at 0 either way.
  const Word d = AddDivision(*c, kPrussia, 0, 10, 10);
  g.Current.Period = kMorning;
  AdvancePeriod(*c);
  EXPECT_EQ(g.Current.Period, kMidDay);
  EXPECT_EQ(g.Brgd[d].MovePulses, 0);
  g.Current.Period = kNight;
  AdvancePeriod(*c);
  EXPECT_EQ(g.Current.Period, kMorning);
  EXPECT_EQ(g.Brgd[d].MovePulses, 1);
}

// --- totals and removals -------------------------------------------------------------

TEST_F(HousekeepingTest, TotalsSumCorpsAndAverageSideMoraleOverCorpsAndLoneDivisions) {
  const Word army = AddArmy(*c, kFrance, 1, 1);
  const Word corps = AddCorps(*c, army, 5, 5, "Davout");
  TCorps& crp = g.CrpsHQ[corps];
  crp.TempOX = 9;
  crp.TempUrgency = 2;
  crp.TempMarchGuns = true;
  struct Div {
    Byte arm;
    Word strength;
    Byte morale;
    Word fatigue;
  };
  for (const Div& k : std::vector<Div>{
           {kInfantry, 8000, 4, 3}, {kCavalryArm, 1500, 3, 4}, {kArtillery, 40, 2, 6}}) {
    const Word d = AddDivision(*c, kFrance, corps, 5, 5, k.arm);
    g.Brgd[d].Strngth = k.strength;
    g.Brgd[d].OverallMorale = k.morale;
    g.Brgd[d].Fatigue = k.fatigue;
    g.Brgd[d].Stragglers = 10;
    g.Brgd[d].Wounded = 5;
  }
  // A division without a corps still counts towards the army through its Army field, which makes
  // the army's total 3 + 1 = 4.
  const Word lone = AddDivision(*c, kFrance, 0, 6, 6);
  g.Brgd[lone].Army = static_cast<Byte>(army);
  g.Brgd[lone].OverallMorale = 1;
  // This one still names the corps, but its Army differs, so it enters neither count: the corps
  // stays at 3 divisions and the army at 4.
  const Word elsewhere = AddDivision(*c, kFrance, corps, 5, 5);
  g.Brgd[elsewhere].Army = 2;  // not counted with this army
  const Word gone = AddDivision(*c, kFrance, corps, 5, 5);
  g.Brgd[gone].Active = false;

  TroopAndMoraleTotals(*c);

  EXPECT_EQ(crp.Infantry, 8000);
  EXPECT_EQ(crp.Cavalry, 1500);
  EXPECT_EQ(crp.Guns, 40);
  EXPECT_EQ(crp.Stragglers, 30);
  EXPECT_EQ(crp.Wounded, 15);
  EXPECT_EQ(crp.NbrBrgd, 3);
  // Morale is averaged over the counted divisions: (4 + 3 + 2) div 3 = 3. The fatigue average
  // drops its fraction.
  EXPECT_EQ(crp.AvgMorale, 3);
  EXPECT_EQ(crp.AvgFatigue, 4);  // 13 div 3
  // The same pass clears the corps' temporary order fields, so code that needs them must read them
  // before the totals are taken.
  EXPECT_EQ(crp.TempOX, 0);
  EXPECT_EQ(crp.TempUrgency, 0);
  EXPECT_FALSE(crp.TempMarchGuns);
  EXPECT_EQ(g.ArmyHQ[army].NbrBrgd, 4);
  EXPECT_EQ(g.ArmyHQ[army].NbrCrp, 1);
  // The corps' average counts once against all four divisions: (3 + 1) div 4.
  EXPECT_EQ(g.Sides[kFrance].AvgMorale, 1);
}

TEST_F(HousekeepingTest, ADestroyedDivisionScoresForTheEnemyAndNeverComesBack) {
  const Word corps = AddCorps(*c, AddArmy(*c, kFrance, 1, 1), 5, 5, "Ney");
  const Word french = AddDivision(*c, kFrance, corps, 5, 5);
  const Word prussian = AddDivision(*c, kPrussia, 0, 9, 9);
  const Word sideless = AddDivision(*c, 0, 0, 9, 9);
  g.Brgd[french].Route[1] = 3;

  ClearDivision(*c, french);
  ClearDivision(*c, prussian);
  ClearDivision(*c, sideless);

  // A loss is credited to the other side: the French division scores in slot 2 and the Prussian in
  // slot 1. The division with side 0 also goes to slot 2, which makes 2 there.
  EXPECT_EQ(g.VPS.Divisions[1], 1);
  EXPECT_EQ(g.VPS.Divisions[2], 2);
  const TBrigade& div = g.Brgd[french];
  EXPECT_FALSE(div.Active);
  EXPECT_EQ(div.Name.str(), "");
  EXPECT_EQ(Hex(div.LX, div.LY), Hex());
  EXPECT_EQ(div.Crp, 0);
  EXPECT_EQ(div.Route[1], 0);
  // This marker is what keeps the 300 reinforcement calls below from bringing the division back.
  EXPECT_EQ(div.EntryTurn, 254);

  RemoveCorps(*c, corps);
  EXPECT_FALSE(g.CrpsHQ[corps].Active);
  EXPECT_TRUE(g.CrpsHQ[corps].AIControl);
  EXPECT_EQ(g.CrpsHQ[corps].Side, 0);
  for (int call = 0; call < 300; ++call) CheckForReinforcements(*c);
  EXPECT_FALSE(g.CrpsHQ[corps].Active);
  EXPECT_FALSE(div.Active);
}

TEST_F(HousekeepingTest, TheNewPeriodFirstDropsSidelessDivisionsAndEmptyCorps) {
  const Word army = AddArmy(*c, kFrance, 1, 1);
  const Word kept = AddCorps(*c, army, 5, 5, "Davout");
  AddDivision(*c, kFrance, kept, 5, 5);
  const Word emptied = AddCorps(*c, army, 6, 5, "Ney");
  // The order of the clean-up matters: this division must be gone before corps are checked, or Ney
  // would still have one and be kept.
  const Word stray = AddDivision(*c, 0, emptied, 6, 5);  // belongs to no side
  const Word waiting = AddCorps(*c, army, 7, 5, "Lannes");
  const Word notYet = AddDivision(*c, kFrance, waiting, 7, 5);
  g.Brgd[notYet].EntryTurn = 2;
  const Word notArrived = AddCorps(*c, army, 8, 5, "Soult");
  g.CrpsHQ[notArrived].EntryTurn = 2;
  // Read before the call, because the check afterwards concerns the leader's own record, which
  // must be free for another post once the corps is gone.
  const Word leaderOfNey = g.CrpsHQ[emptied].Leader;

  AdvancePeriod(*c);

  EXPECT_FALSE(g.Brgd[stray].Active);
  EXPECT_TRUE(g.CrpsHQ[kept].Active);
  EXPECT_FALSE(g.CrpsHQ[emptied].Active);
  EXPECT_EQ(g.CrpsHQ[emptied].EntryTurn, 254);
  EXPECT_EQ(g.Ldrs[leaderOfNey].Assigned, 0);
  EXPECT_FALSE(g.CrpsHQ[waiting].Active) << "a division still on its way does not count";
  EXPECT_TRUE(g.CrpsHQ[notArrived].Active) << "only arrived corps are checked";
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Corps under Ney has been removed.",
                                                   "Corps under Lannes has been removed."}));
  // The clock still moves on after the removals.
  EXPECT_EQ(g.Current.Period, kAfternoon);
}

TEST_F(HousekeepingTest, SkirmishResetTotalsStrengthPerSideAndFlagsSkirmishHexes) {
  c->Map[20][20].LastStrngth[1] = 999;
  c->Map[20][21].Skirmish = true;
  for (Word s : {kFrance, kFrance, kPrussia}) {
    const Word d = AddDivision(*c, s, 0, 10, 10);
    // The strengths are distinct, 101, 102 and 203, so a wrong total shows which division was
    // missed or put on the wrong side.
    g.Brgd[d].Strngth = static_cast<Word>(100 * s + d);
  }
  const Word gone = AddDivision(*c, kPrussia, 0, 10, 10);
  g.Brgd[gone].Active = false;
  // Types 9 and 10 flag their hex as a skirmish and type 1 does not. Entry 4 has a skirmish type
  // but no coordinates, so the pass also meets an entry with no hex to flag.
  c->BattleList[1].btltype = 9;
  c->BattleList[1].xx = 3;
  c->BattleList[1].yy = 4;
  c->BattleList[2].btltype = 10;
  c->BattleList[2].xx = 5;
  c->BattleList[2].yy = 6;
  c->BattleList[3].btltype = 1;  // a real battle
  c->BattleList[3].xx = 7;
  c->BattleList[3].yy = 8;
  c->BattleList[4].btltype = 9;  // no hex

  SkirmishReset(*c);

  EXPECT_EQ(c->Map[10][10].LastStrngth[1], 101 + 102);
  // The inactive Prussian division stands on the same hex and adds nothing.
  EXPECT_EQ(c->Map[10][10].LastStrngth[2], 203);
  EXPECT_EQ(c->Map[20][20].LastStrngth[1], 0);
  EXPECT_TRUE(c->Map[3][4].Skirmish);
  EXPECT_TRUE(c->Map[5][6].Skirmish);
  EXPECT_FALSE(c->Map[7][8].Skirmish);
  EXPECT_FALSE(c->Map[20][21].Skirmish);
}

}  // namespace
}  // namespace korvane
