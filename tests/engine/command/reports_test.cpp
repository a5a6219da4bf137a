#include "command/reports.h"

#include <gtest/gtest.h>

#include <memory>

#include "headless_frontend.h"
#include "state/campaign.h"

namespace korvane {
namespace {

class ReportPoolTest : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);

  // Takes slots the way writers do, frees one, fills the pool, and checks the search
  // follows FromCrp alone: an Active flag left behind never keeps a slot busy.
  template <class Pool, class Get>
  void CheckPool(Pool& pool, Get get) {
    SCOPED_TRACE(Pool::value_type::kName);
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
  c->Game.EnemyReports[1].Sympathizer = 7;  // FromCrp 0: written by a town
  EXPECT_EQ(GetAvailableEnemyReport(*c), 2);
  c->Game.EnemyReports[1].Sympathizer = 0;
  EXPECT_EQ(GetAvailableEnemyReport(*c), 1);
}

TEST_F(ReportPoolTest, ATownStockReportDoesNotHoldItsCaptureSlot) {
  TCaptureReports& stock = c->Game.CaptReports[1];
  stock.Active = true;
  stock.Town = 5;
  stock.Supplies = 40;
  EXPECT_EQ(GetAvailableCaptureReport(*c), 1);
}

}  // namespace
}  // namespace korvane
