#include "movement/overrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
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

constexpr std::uint32_t kSeed = 777;

class Overrun : public ::testing::Test {
 protected:
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);

  Word AddWagon(Word side, Word x, Word y) {
    for (Word w = 1; w <= kWagons; ++w) {
      TSupplyWagon& wagon = c->Game.Wgns[w];
      if (wagon.Active) continue;
      wagon.Active = true;
      wagon.Side = static_cast<Byte>(side);
      wagon.LX = x;
      wagon.LY = y;
      wagon.Supplies = 40;
      return w;
    }
    return 0;
  }
};

TEST_F(Overrun, WagonsAreCapturedOnlyWhereTheEnemyHasNoDivision) {
  const Word a = AddArmy(*c, kFrance, 30, 30);
  const Word k = AddCorps(*c, a, 30, 30, "Davout");
  const Word d = AddDivision(*c, kFrance, k, 10, 10);
  const Word w1 = AddWagon(kPrussia, 10, 10);
  const Word w2 = AddWagon(kPrussia, 10, 10);
  const Word own = AddWagon(kFrance, 10, 10);
  const Word guard = AddDivision(*c, kPrussia, 0, 10, 10);

  OverrunCheck(*c, d);
  EXPECT_TRUE(c->Game.Wgns[w1].Active);
  EXPECT_TRUE(ui.messages.empty());

  c->Game.Brgd[guard].Active = false;
  const Word next = AddDivision(*c, kFrance, 0, 10, 11);
  const Word far = AddDivision(*c, kFrance, 0, 10, 12);
  const Word enemyNear = AddDivision(*c, kPrussia, 0, 11, 10);
  for (const Word x : {d, next, far, enemyNear}) c->Game.Brgd[x].DaysWOSpls = 3;
  c->RandSeed = kSeed;
  OverrunCheck(*c, d);
  EXPECT_FALSE(c->Game.Wgns[w1].Active);
  EXPECT_FALSE(c->Game.Wgns[w2].Active);
  EXPECT_EQ(c->Game.Wgns[w1].Supplies, 0);
  EXPECT_TRUE(c->Game.Wgns[own].Active);
  const std::string text = "Division 1 under Davout has captured supplies.";
  EXPECT_EQ(ui.messages, (std::vector<std::string>{text, text}));
  EXPECT_EQ(ui.told.back().about.AffairOf, kFrance) << "the capturer's own affair";
  EXPECT_EQ(ui.told.back().about.Division, d);
  EXPECT_EQ(c->Game.Brgd[d].DaysWOSpls, 0);
  EXPECT_EQ(c->Game.Brgd[next].DaysWOSpls, 0);
  EXPECT_EQ(c->Game.Brgd[far].DaysWOSpls, 3);
  EXPECT_EQ(c->Game.Brgd[enemyNear].DaysWOSpls, 3);
  EXPECT_EQ(c->RandSeed, kSeed);
}

TEST_F(Overrun, CaptureIsSilentUnderFullFogOrForTheOtherSide) {
  const Word d = AddDivision(*c, kPrussia, 0, 10, 10);
  const Word w = AddWagon(kFrance, 10, 10);
  OverrunCheck(*c, d);
  EXPECT_FALSE(c->Game.Wgns[w].Active);

  c->Game.Sides[kFrance].Fog = 3;
  const Word f = AddDivision(*c, kFrance, 0, 20, 20);
  const Word w2 = AddWagon(kPrussia, 20, 20);
  OverrunCheck(*c, f);
  EXPECT_FALSE(c->Game.Wgns[w2].Active);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Overrun, HeadquartersFleeToTheirNearestDivision) {
  const Word pa = AddArmy(*c, kPrussia, 10, 10);
  c->Game.ArmyHQ[pa].EnterPtX = 40;
  c->Game.ArmyHQ[pa].EnterPtY = 5;
  const Word k1 = AddCorps(*c, pa, 10, 10, "Hohenlohe");
  const Word k2 = AddCorps(*c, pa, 10, 10, "Ruchel");
  // Two divisions of k1 equally near: the lower-numbered one wins; a nearer one of
  // another corps does not count.
  AddDivision(*c, kPrussia, k2, 10, 11);
  AddDivision(*c, kPrussia, k1, 10, 13);
  AddDivision(*c, kPrussia, k1, 10, 7);
  const Word raider = AddDivision(*c, kFrance, 0, 10, 10);

  OverrunCheck(*c, raider);
  EXPECT_EQ(c->Game.CrpsHQ[k1].LX, 10);
  EXPECT_EQ(c->Game.CrpsHQ[k1].LY, 13);
  EXPECT_EQ(c->Game.CrpsHQ[k2].LY, 11);
  // The army headquarters joins the nearest division of its army, whichever corps.
  EXPECT_EQ(c->Game.ArmyHQ[pa].LY, 11);

  // With no division left they make for the army's entry point and supply town.
  for (TBrigade& div : c->Game.Brgd)
    if (div.Side == kPrussia) div.Active = false;
  c->Game.ArmyHQ[pa].CommSource = static_cast<Byte>(AddTown(*c, 3, 4, "Erfurt", kPrussia));
  for (const Word k : {k1, k2}) {
    c->Game.CrpsHQ[k].LX = 10;
    c->Game.CrpsHQ[k].LY = 10;
  }
  c->Game.ArmyHQ[pa].LX = 10;
  c->Game.ArmyHQ[pa].LY = 10;
  OverrunCheck(*c, raider);
  EXPECT_EQ(c->Game.CrpsHQ[k1].LX, 40);
  EXPECT_EQ(c->Game.CrpsHQ[k1].LY, 5);
  EXPECT_EQ(c->Game.ArmyHQ[pa].LX, 3);
  EXPECT_EQ(c->Game.ArmyHQ[pa].LY, 4);
}

TEST_F(Overrun, GunsAloneWithEnemyHorseAreOverrun) {
  // Guns alone with enemy horse are overrun: they give up a man, load their corps with
  // stress and fall back towards their retreat town; with nowhere to go they are lost.
  // Infantry beside them saves them from it all.
  struct Case {
    bool friendlyInfantry;
    bool retreatTown;
    bool overrun;
    bool destroyed;
  };
  for (const Case& k : {Case{false, true, true, false}, Case{false, false, true, true},
                        Case{true, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << k.friendlyInfantry << k.retreatTown);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    const Word a = AddArmy(*c2, kFrance, 30, 30);
    const Word crp = AddCorps(*c2, a, 30, 30, "Lannes");
    c2->Game.CrpsHQ[crp].BreakPt = 20;
    c2->Game.CrpsHQ[crp].Admin = 3;
    if (k.retreatTown) c2->Game.CrpsHQ[crp].RetreatTown = AddTown(*c2, 10, 16, "Coburg", kFrance);
    const Word guns = AddDivision(*c2, kFrance, crp, 10, 10, kArtillery);
    c2->Game.Brgd[guns].Quality = 2;
    AddDivision(*c2, kPrussia, 0, 10, 10, kCavalryArm);
    if (k.friendlyInfantry) AddDivision(*c2, kFrance, crp, 10, 10, kInfantry);
    const Word before = c2->Game.Brgd[guns].Strngth;
    c2->RandSeed = kSeed;
    OverrunUnitsCheck(*c2);
    const TBrigade& g = c2->Game.Brgd[guns];
    EXPECT_EQ(g.Active, !k.destroyed);
    if (!k.overrun) {
      EXPECT_EQ(c2->RandSeed, kSeed);
      EXPECT_EQ(g.Strngth, before);
      continue;
    }
    // The straggler's stress draw comes first.
    const std::vector<int> r = DrawsFrom(kSeed, {6, 6});
    const int stress = 1 + (r[0] + r[1] + 1 > 3 + 2 ? 1 : 0);
    EXPECT_GE(c2->Game.CrpsHQ[crp].CommandStress, stress);
    if (k.destroyed) {
      EXPECT_EQ(ui2.messages.back(), "Division 1 overrun and destroyed");
    } else {
      // Three hexes back along the way to Coburg, a man lighter.
      EXPECT_EQ(g.LX, 10);
      EXPECT_EQ(g.LY, 13);
      EXPECT_EQ(g.Strngth, before - 1);
      EXPECT_EQ(g.Stragglers, 1);
      EXPECT_EQ(g.RetreatU, 0);
      EXPECT_EQ(c2->Game.CrpsHQ[crp].CommandStress, stress);
      EXPECT_TRUE(ui2.messages.empty());
    }
  }
}

TEST_F(Overrun, DestructionIsShownOnlyUpToFogTwo) {
  c->Game.Sides[kFrance].Fog = 3;
  const Word guns = AddDivision(*c, kPrussia, 0, 10, 10, kArtillery);
  c->Game.Brgd[guns].Strngth = 0;
  AddDivision(*c, kFrance, 0, 10, 10, kInfantry);
  OverrunUnitsCheck(*c);
  EXPECT_FALSE(c->Game.Brgd[guns].Active);
  // Spent guns with nowhere to go give themselves up (said at every fog level); the
  // overrun itself is not shown under full fog.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Division 1 has surrendered!"}));
}

}  // namespace
}  // namespace korvane
