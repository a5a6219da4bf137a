#include "combat/cavalry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/detection.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/random.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::DrawsFrom;
using testing::FindSeed;
using testing::NewCampaign;
using testing::SeedAfter;

class CavalryAction : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word frArmy = AddArmy(*c, kFrance, 30, 30);
  Word prArmy = AddArmy(*c, kPrussia, 40, 30);
  Word frCorps = AddCorps(*c, frArmy, 30, 30, "Murat");
  Word prCorps = AddCorps(*c, prArmy, 40, 30, "Blucher");
  // Ratings 2 + 3 = 5 for France and 1 + 2 = 3 for Prussia.
  Word fr = Horse(kFrance, 2, 2, 3);
  Word pr = Horse(kPrussia, 1, 1, 2);

  CavalryAction() {
    TBattleList& b = c->BattleList[1];
    b.xx = 10;
    b.yy = 10;
    b.btltype = kCavalryNeitherScreening;
    b.CorpsNmbr = {1, 1};
    b.BtlCorps[1][1] = frCorps;
    b.BtlCorps[2][1] = prCorps;
    c->CurBattle = 1;
    c->BtlMySide = kFrance;
    c->BtlEnemySide = kPrussia;
    c->CurBattle = 1;
    // A town far behind each side, so that the beaten fall back instead of surrendering.
    c->Game.CrpsHQ[frCorps].RetreatTown = testing::AddTown(*c, 10, 17, "Weimar", kFrance);
    c->Game.CrpsHQ[prCorps].RetreatTown = testing::AddTown(*c, 17, 10, "Erfurt", kPrussia);
  }
  Word Horse(Word side, Word strength, Byte quality, Byte morale) {
    const Word d =
        AddDivision(*c, side, side == kFrance ? frCorps : prCorps, 10, 10, testing::kCavalryArm);
    c->Game.Brgd[d].Strngth = strength;
    c->Game.Brgd[d].Quality = quality;
    c->Game.Brgd[d].OverallMorale = morale;
    return d;
  }
  TBrigade& D(Word d) { return c->Game.Brgd[d]; }
};

TEST_F(CavalryAction, OnEqualHitsOneDrawPicksTheWinner) {
  // Both French points miss (totals above 5), both Prussian points miss (above 3).
  for (const int tie : {2, 3}) {
    const std::uint32_t seed = FindSeed({6, 6, 6, 6, 6, 6, 6}, [tie](const std::vector<int>& r) {
      return r[0] + r[1] > 5 && r[2] + r[3] > 5 && r[4] + r[5] > 3 && r[6] == tie;
    });
    c->RandSeed = seed;
    ui.StopTimer(Timer::Battle);
    CavalryBattle(*c, 2, 0);
    EXPECT_EQ(c->BattleList[1].WinSd, tie <= 2 ? 1 : 2);
    EXPECT_EQ(c->RandSeed, SeedAfter(seed, 7));
    EXPECT_TRUE(ui.cavalryPanelOpen);
    EXPECT_EQ(ui.cavalryPanel.Location, "At : 10,10");
    EXPECT_EQ(ui.cavalryPanel.SideLbl1, "France");
    EXPECT_EQ(ui.cavalryPanel.Hits[0], 0);
    EXPECT_EQ(D(fr).Strngth, 2);
    EXPECT_EQ(D(pr).Strngth, 1);
    // The loop waits for "OK".
    EXPECT_FALSE(ui.running(Timer::Battle));
    CavBtlExitBtnClick(*c);
    EXPECT_TRUE(ui.running(Timer::Battle));
    EXPECT_FALSE(ui.cavalryPanelOpen);
  }
}

TEST_F(CavalryAction, TheSideWithFewerHitsWinsAndTheLoserFallsBack) {
  // France hits twice, Prussia once: France has taken fewer and wins. Its division takes
  // its one hit as a straggler without a draw; the Prussian one draws once for its two.
  const std::uint32_t seed = FindSeed({6, 6, 6, 6, 6, 6}, [](const std::vector<int>& r) {
    return r[0] + r[1] <= 5 && r[2] + r[3] <= 5 && r[4] + r[5] <= 3;
  });
  c->RandSeed = seed;
  CavalryBattle(*c, 2, 0);
  EXPECT_EQ(c->BattleList[1].WinSd, 1);
  EXPECT_EQ(D(fr).Strngth, 1);
  EXPECT_EQ(D(fr).Stragglers, 1);
  EXPECT_EQ(D(fr).RetreatU, 0);
  EXPECT_EQ(D(fr).LX, 10);
  EXPECT_EQ(c->RandSeed, SeedAfter(seed, 7));
  EXPECT_TRUE(D(pr).Active);
  EXPECT_EQ(D(pr).Strngth, 0);
  EXPECT_EQ(D(pr).Wounded + D(pr).Stragglers, 1);
  EXPECT_NE(D(pr).LX, 10);  // gone back one hex towards Erfurt
  EXPECT_EQ(D(pr).RetreatU, 0);
}

TEST_F(CavalryAction, AFavouredScreenRatesTwoHigher) {
  // Mode 1 for France: 5 + 2 = 7. A French point scoring exactly 6 or 7 hits only then.
  const std::uint32_t seed = FindSeed({6, 6, 6, 6, 6, 6, 6, 6}, [](const std::vector<int>& r) {
    return r[0] + r[1] == 7 && r[2] + r[3] > 7 && r[4] + r[5] > 3 && r[6] + r[7] > 3;
  });
  c->RandSeed = seed;
  CavalryBattle(*c, 1, 1);
  EXPECT_EQ(ui.cavalryPanel.Hits[1], 1);
  EXPECT_EQ(c->BattleList[1].WinSd, 1);
}

TEST_F(CavalryAction, UnderFullFogNothingIsShownAndTheCorpsReport) {
  c->Game.Sides[kFrance].Fog = 3;
  CavalryBattle(*c, 2, 0);
  EXPECT_FALSE(ui.cavalryPanelOpen);
  EXPECT_TRUE(ui.running(Timer::Battle));
  const Word won = c->BattleList[1].WinSd;
  ASSERT_NE(won, 0);
  const TBattleReports& r = c->Game.BtlReports[1];
  EXPECT_EQ(r.FromCrp, frCorps);
  EXPECT_TRUE(r.CavalryBattle);
  EXPECT_EQ(r.WeFellBack, won != kFrance);
  EXPECT_EQ(r.TheyFellBack, won == kFrance);
  EXPECT_EQ(r.LocX, 10);
  EXPECT_EQ(r.ToArmy, frArmy);
  EXPECT_EQ(c->Game.BtlReports[2].FromCrp, 0);  // Prussia does not play under full fog
  EXPECT_EQ(c->Game.GenReports[1].FromCrp, frCorps);
  EXPECT_EQ(c->Game.GenReports[1].Division[1], fr);
}

TEST_F(CavalryAction, ASideWithNoCavalryLeftSettlesNothingAndTheLoopGoesOn) {
  D(pr).LX = 11;  // driven off by an earlier battle of this phase
  c->RandSeed = 4;
  CavalryBattle(*c, 2, 0);
  EXPECT_FALSE(ui.cavalryPanelOpen);
  EXPECT_TRUE(ui.running(Timer::Battle));
  EXPECT_EQ(c->BattleList[1].WinSd, 0);
  EXPECT_EQ(c->RandSeed, SeedAfter(4, 4));  // France's two points still rolled
}

}  // namespace
}  // namespace korvane
