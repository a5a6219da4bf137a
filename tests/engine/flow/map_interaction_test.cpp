#include "flow/map_interaction.h"

#include <gtest/gtest.h>

#include <memory>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::NewCampaign;

// Puts the given entries into a hex's stack, first entry on top.
void SetStack(Campaign& c, Word x, Word y, std::initializer_list<std::pair<Byte, Byte>> entries) {
  // Slots count from 1 and slot 1 is the top, so the counter is raised before the write. Row 1 of
  // Stack holds the kind and row 2 the index of the unit. Slots beyond the new count keep their
  // old contents.
  TerrainMap& cell = c.Map[x][y];
  cell.StackNmbr = 0;
  for (auto [kind, index] : entries) {
    ++cell.StackNmbr;
    cell.Stack[1][cell.StackNmbr] = kind;
    cell.Stack[2][cell.StackNmbr] = index;
  }
}

TEST(HexUnderPoint, ColumnsAreStripsAndEvenColumnsReachIntoTheHexAbove) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ViewX = 5;
  c->ViewY = 19;
  // Columns are 82 px wide and rows 94 px high. For the last case, 969 / 82 gives 11, so column 5
  // + 11 = 16. That column is even and starts half a row higher, so (599 + 47) / 94 gives 6 and
  // the row is 18 + 6 = 24.
  struct Case {
    int x, y;
    Word X, Y;
  } cases[] = {
      {0, 0, 5, 19},   {81, 93, 5, 19},   {0, 94, 5, 20},  // odd column: plain rows
      {82, 0, 6, 18},  {82, 46, 6, 18},                    // top 47 px of an even column
      {82, 47, 6, 19}, {163, 140, 6, 19}, {82, 141, 6, 20}, {164, 0, 7, 19}, {969, 599, 16, 24},
  };
  for (const Case& k : cases) {
    const Hex h = HexUnderPoint(*c, k.x, k.y);
    EXPECT_EQ(h, (Hex{k.X, k.Y})) << k.x << "," << k.y;
  }
}

TEST(HexUnderPoint, ClickAboveTheFirstRowSelectsNothing) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ViewX = 1;
  c->ViewY = 1;
  // x = 90 falls in column 2, whose top 47 px belong to the row above. With the view at row 1 that
  // is row 0, which is off the map, so the click must leave ClickX as it was.
  EXPECT_EQ(HexUnderPoint(*c, 90, 10).Y, 0);
  const ClickResult r = LeftClickOnMap(*c, 90, 10);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(c->ClickX, 0);
}

TEST(ScrollByKey, EveryKeyKeepsTheViewOnTheMapWithAnOddColumn) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  // An even column that results from a key is rounded down: Left from 4 gives 2, then 1.
  // KeepViewOnMap rounds the other way.
  struct Case {
    ScrollKey key;
    Word fromX, fromY, toX, toY;
  } cases[] = {
      {ScrollKey::Down, 5, 19, 5, 23},  // four rows down
      {ScrollKey::Down, 5, 25, 5, 26},  // clamped to the last full view
      {ScrollKey::Down, 5, 26, 5, 26},     {ScrollKey::Up, 5, 19, 5, 17},
      {ScrollKey::Up, 5, 4, 5, 1},         {ScrollKey::Left, 5, 19, 3, 19},
      {ScrollKey::Left, 4, 19, 1, 19},     {ScrollKey::Right, 5, 19, 7, 19},
      {ScrollKey::Right, 31, 19, 31, 19},  // 33 -> at most 32 -> even, back to 31
      {ScrollKey::Home, 5, 19, 1, 19},     {ScrollKey::Home, 20, 19, 7, 19},  // 8 is even
      {ScrollKey::End, 5, 19, 17, 19},     {ScrollKey::End, 31, 19, 31, 19},
      {ScrollKey::PageUp, 5, 19, 5, 13},   {ScrollKey::PageUp, 5, 6, 5, 1},
      {ScrollKey::PageDown, 5, 19, 5, 25}, {ScrollKey::PageDown, 5, 26, 5, 26},
  };
  for (const Case& k : cases) {
    c->ViewX = k.fromX;
    c->ViewY = k.fromY;
    ScrollByKey(*c, k.key);
    EXPECT_EQ(c->ViewX, k.toX) << static_cast<int>(k.key) << " from " << k.fromX << "," << k.fromY;
    EXPECT_EQ(c->ViewY, k.toY) << static_cast<int>(k.key) << " from " << k.fromX << "," << k.fromY;
  }
}

TEST(KeepViewOnMap, EvenColumnsBecomeOddAndTheViewStaysInside) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  // Even columns go up to the next odd one, 6 to 7, unless that passes the limit, as with 32. The
  // limits 31 and 26 leave 13 columns and 7 rows in view, ending at column 43 and row 32.
  struct Case {
    Word fromX, fromY, toX, toY;
  } cases[] = {{6, 19, 7, 19}, {32, 19, 31, 19}, {40, 30, 31, 26}, {0, 0, 1, 1}, {30, 1, 31, 1}};
  for (const Case& k : cases) {
    c->ViewX = k.fromX;
    c->ViewY = k.fromY;
    KeepViewOnMap(*c);
    EXPECT_EQ(c->ViewX, k.toX) << k.fromX;
    EXPECT_EQ(c->ViewY, k.toY) << k.fromY;
  }
}

TEST(ScrollTowardsHex, ReachesAHexInsideTheMapStepByStep) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ViewX = 5;
  c->ViewY = 19;
  int passes = 0;
  // The pass number starts at 1 and must grow with each call, because the function uses it to give
  // up stepping and jump.
  while (!ScrollTowardsHex(*c, 24, 8, ++passes)) {
  }
  EXPECT_TRUE(HexStrictlyInView(*c, 24, 8));
  // Fewer passes than the limit shows that the hex was reached by steps and not by the final jump.
  EXPECT_LT(passes, kScrollPasses);
  EXPECT_EQ(c->ViewX % 2, 1);
}

TEST(ScrollTowardsHex, TheLastColumnIsNeverStrictlyInsideSoTheViewJumps) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ViewX = 5;
  c->ViewY = 19;
  int passes = 0;
  while (!ScrollTowardsHex(*c, 43, 10, ++passes)) {
  }
  EXPECT_EQ(passes, kScrollPasses);
  EXPECT_EQ(c->ViewX, 31);  // the jump to column 43 is kept on the map
  EXPECT_EQ(c->ViewY, 10);
}

TEST(ScrollTowardsHex, AHexOffTheMapChangesNothing) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ViewX = 5;
  c->ViewY = 19;
  // True means that scrolling is finished, so a caller's loop ends at once for a hex that cannot
  // be reached.
  EXPECT_TRUE(ScrollTowardsHex(*c, 44, 10, 1));
  EXPECT_TRUE(ScrollTowardsHex(*c, 0, 10, 1));
  EXPECT_EQ(c->ViewX, 5);
  EXPECT_EQ(c->ViewY, 19);
}

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c = NewCampaign(ui);
    c->ViewX = 1;
    c->ViewY = 1;
    const Word army = AddArmy(*c, kFrance, 3, 3);
    corps = AddCorps(*c, army, 3, 3, "Davout");
    div = AddDivision(*c, kFrance, corps, 3, 3);
    // The division and its corps get different first directions, so RouteBuf shows whose route a
    // click loaded.
    c->Game.Brgd[div].Route[1] = 3;
    c->Game.CrpsHQ[corps].Route[1] = 4;
    const Word enemyArmy = AddArmy(*c, kPrussia, 9, 3);
    enemy = AddDivision(*c, kPrussia, AddCorps(*c, enemyArmy, 9, 3, "Hohenlohe"), 9, 3);
    SetStack(*c, 3, 3,
             {{kStackDivision, static_cast<Byte>(div)}, {kStackCorps, static_cast<Byte>(corps)}});
    SetStack(*c, 9, 3, {{kStackDivision, static_cast<Byte>(enemy)}});
  }
  // A point inside hex (X, Y) of the view starting at column 1, row 1.
  static std::pair<int, int> PointIn(Word X, Word Y) {
    // Even columns need the larger offset: 20 px would lie in the top 47 px and hit the hex above,
    // while 60 px lies inside the wanted one.
    return {(X - 1) * kHexPixW + 20, (Y - 1) * kHexPixH + (X % 2 == 0 ? 60 : 20)};
  }
  // Declared before the campaign that is built on it, so it is destroyed after it.
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c;
  Word corps = 0, div = 0, enemy = 0;
};

TEST_F(SelectionTest, ClickSelectsTheTopEntryAndRightClickRotatesTheClickedStack) {
  auto [x, y] = PointIn(3, 3);
  ClickResult r = LeftClickOnMap(*c, x, y);
  EXPECT_EQ(r.panel, PanelKind::Division);
  EXPECT_EQ(c->ClickX, 3);
  EXPECT_EQ(c->ClickY, 3);
  EXPECT_TRUE(c->DvnSelected);
  EXPECT_EQ(c->CurDvn, div);
  EXPECT_TRUE(c->ShowRoute);
  EXPECT_EQ(c->PlannedRoute[1], 3);

  r = RightClickOnMap(*c);  // wherever the mouse is, the last clicked hex turns
  EXPECT_EQ(r.panel, PanelKind::Corps);
  EXPECT_TRUE(c->CorpsSelected);
  EXPECT_FALSE(c->DvnSelected);
  EXPECT_EQ(c->CurCrp, corps);
  EXPECT_EQ(c->PlannedRoute[1], 4);
  EXPECT_EQ(c->Map[3][3].Stack[1][2], kStackDivision);

  r = RightClickOnMap(*c);
  EXPECT_EQ(r.panel, PanelKind::Division);
}

TEST_F(SelectionTest, RightClickCancelsAPickFirst) {
  c->PickMode = PickMode::Objective;
  c->ShowRoute = true;
  const ClickResult r = RightClickOnMap(*c);  // no hex clicked yet: only the pick ends
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_FALSE(c->ShowRoute);
  EXPECT_EQ(c->Map[3][3].Stack[1][1], kStackDivision);
}

TEST_F(SelectionTest, EnemyTopEntryFullFogBattlesAndSidelessMachinesSelectNothingOrLess) {
  auto [ex, ey] = PointIn(9, 3);
  EXPECT_EQ(LeftClickOnMap(*c, ex, ey).panel, PanelKind::None);
  EXPECT_FALSE(c->DvnSelected);
  EXPECT_EQ(c->ClickX, 9);  // the hex is still the clicked one

  c->Game.Sides[kFrance].Fog = 3;
  auto [x, y] = PointIn(3, 3);
  EXPECT_EQ(LeftClickOnMap(*c, x, y).panel, PanelKind::Division);
  EXPECT_FALSE(c->ShowRoute);  // routes are not shown under full fog

  // The click before this selected the division, so the flag is cleared to let the last check show
  // that later clicks select nothing.
  c->DvnSelected = false;
  c->CurBattle = 1;
  EXPECT_FALSE(LeftClickOnMap(*c, x, y).changed);
  EXPECT_FALSE(RightClickOnMap(*c).changed);
  c->CurBattle = 0;
  c->PlayerSide = 0;
  EXPECT_FALSE(LeftClickOnMap(*c, x, y).changed);
  EXPECT_FALSE(c->DvnSelected);
}

TEST_F(SelectionTest, FreeDeploymentPlacesTheCorpsOnlyOnItsOwnSidesHexes) {
  c->Map[5][5].Side = kPrussia;
  c->Map[7][5].Side = kFrance;
  c->PlacingCorps = true;
  c->CurCrp = corps;
  auto [bx, by] = PointIn(5, 5);
  EXPECT_FALSE(LeftClickOnMap(*c, bx, by).placedCorps);
  EXPECT_EQ(c->Game.CrpsHQ[corps].LX, 3);
  // A refused hex leaves placing mode on, so the next click can still place the corps.
  EXPECT_TRUE(c->PlacingCorps);

  auto [x, y] = PointIn(7, 5);
  EXPECT_TRUE(LeftClickOnMap(*c, x, y).placedCorps);
  EXPECT_FALSE(c->PlacingCorps);
  EXPECT_EQ(c->Game.CrpsHQ[corps].LX, 7);
  EXPECT_EQ(c->Game.CrpsHQ[corps].LY, 5);
  // The corps' division moves along with its headquarters, while the Prussian division stays at
  // column 9.
  EXPECT_EQ(c->Game.Brgd[div].LX, 7);
  EXPECT_EQ(c->Game.Brgd[div].LY, 5);
  EXPECT_EQ(c->Game.Brgd[enemy].LX, 9);
  EXPECT_NE(c->Map[7][5].StackNmbr, 0);  // the stacks were rebuilt
}

TEST(TerrainWord, NamesEveryCodeAndNothingOffTheMap) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->Map[2][2].Terrain = kImpassable;
  EXPECT_EQ(TerrainWord(*c, 1, 1), "Clear");
  EXPECT_EQ(TerrainWord(*c, 2, 2), "Impassable");
  // Column 0 and row 33 lie just outside the map and give an empty word.
  EXPECT_EQ(TerrainWord(*c, 0, 2), "");
  EXPECT_EQ(TerrainWord(*c, 2, 33), "");
}

TEST(ScrollByEdge, HotSpotsMoveTwoAndStopAtTheEdges) {
  HeadlessFrontend ui;
  auto c = NewCampaign(ui);
  c->ViewX = 5;
  c->ViewY = 19;
  ScrollByEdge(*c, ScrollEdge::Top);
  EXPECT_EQ(c->ViewY, 17);
  ScrollByEdge(*c, ScrollEdge::Left);
  EXPECT_EQ(c->ViewX, 3);
  ScrollByEdge(*c, ScrollEdge::Left);
  EXPECT_EQ(c->ViewX, 1);
  ScrollByEdge(*c, ScrollEdge::Left);
  EXPECT_EQ(c->ViewX, 1);
  c->ViewY = 26;
  ScrollByEdge(*c, ScrollEdge::Bottom);
  EXPECT_EQ(c->ViewY, 26);
  c->ViewX = 29;
  ScrollByEdge(*c, ScrollEdge::Right);
  EXPECT_EQ(c->ViewX, 29);  // 43 - 12 - 2 > 29 fails: the right spot stops early
  // The jump ends at the same limits as the other ways of moving the view, column 31 and row 26.
  JumpToOverviewPoint(*c, 119, 95);
  EXPECT_EQ(c->ViewX, 31);
  EXPECT_EQ(c->ViewY, 26);
}

}  // namespace
}  // namespace korvane
