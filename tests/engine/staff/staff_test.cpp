// The staff opponent: fair under the fog of war, the same on any number of threads, and
// a seat that plays a whole campaign through the driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "ai/army_command.h"
#include "ai/side_planner.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "staff/copy.h"
#include "staff/staff.h"

namespace korvane {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// Small enough for a debug build: a few plans, one rollout each, one day ahead.
staff::StaffSettings Small(unsigned threads = 1) {
  staff::StaffSettings s;
  s.plans = 4;
  s.samples = 2;
  s.horizonDays = 1;
  s.threads = threads;
  return s;
}

// Plays the Classic rules for Prussia, and keeps a copy of the campaign at the first
// planning day on which Prussia sees some French divisions and not others.
class CapturePlanner : public SidePlanner {
 public:
  TownDay PlanDay(Campaign& c, Word side) override {
    if (!captured) {
      int seen = 0, unseen = 0;
      for (const TBrigade& d : c.Game.Brgd) {
        if (!d.Active || d.Side != kFrance) continue;
        (d.Known ? seen : unseen)++;
      }
      if (seen >= 2 && unseen >= 2) captured = staff::CopyCampaign(c, ui);
    }
    return PlanTheDay(c, side);
  }
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> captured;
};

struct Game {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
};

void StartIntroduction(Game& g) {
  g.c->DataDirs = {kData};
  StartChoices choices;
  choices.ScenChoice = kIntroductionChoice;
  choices.SideChoice = kSolitaireFrance;
  ASSERT_TRUE(LoadStartChoice(*g.c, choices));
  ASSERT_TRUE(CompleteSetUp(*g.c, choices));
  g.c->Game.Sides[kFrance].Control = false;
  g.c->Game.Sides[kPrussia].Control = false;
  FinishMainWindowCreate(*g.c);
  g.c->AutoSave = false;
  AttachHeadlessReader(*g.c, g.ui);
  FirstDisplay(*g.c);
}

// The campaign at a Prussian planning day with French divisions both seen and unseen.
std::unique_ptr<Campaign> PlanningDay(HeadlessFrontend& ui) {
  Game g;
  StartIntroduction(g);
  CapturePlanner capture;
  g.c->Planners[kPrussia] = &capture;
  for (long i = 0; i < 200000 && !capture.captured; ++i)
    if (StepHeadless(*g.c, g.ui) != HeadlessStep::Ran) break;
  if (!capture.captured) return nullptr;
  return staff::CopyCampaign(*capture.captured, ui);
}

std::vector<CorpsOrder> Chosen(const staff::StaffDay& day) {
  return day.plans.at(day.chosen).plan.orders;
}

// A hex next to (x, y) inside the play area.
Hex NextTo(const Campaign& c, Word x, Word y) {
  for (Word k = 1; k <= 6; ++k) {
    const Hex h = Neighbour(x, y, k);
    if (OnPlayArea(c, h.X, h.Y)) return h;
  }
  return {x, y};
}

TEST(Staff, OrdersIgnoreWhatTheSideCannotSeeAndFollowWhatItSees) {
  HeadlessFrontend ui;
  const std::unique_ptr<Campaign> day = PlanningDay(ui);
  ASSERT_NE(day, nullptr);
  const staff::StaffDay base = staff::Staff(kPrussia, Small()).Decide(*day);
  ASSERT_FALSE(base.plans.empty());
  ASSERT_FALSE(Chosen(base).empty());

  std::vector<Word> seen, unseen;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = day->Game.Brgd[d];
    if (div.Active && div.Side == kFrance) (div.Known ? seen : unseen).push_back(d);
  }
  // A few of each keep the test quick.
  if (unseen.size() > 3) unseen.resize(3);
  if (seen.size() > 3) seen.resize(3);

  // Moved or weakened out of sight: nothing the staff weighs changes, to the last value.
  for (Word d : unseen) {
    for (int change = 0; change < 2; ++change) {
      SCOPED_TRACE("unseen division " + std::to_string(d) + (change ? " weakened" : " moved"));
      HeadlessFrontend other;
      std::unique_ptr<Campaign> c = staff::CopyCampaign(*day, other);
      TBrigade& div = c->Game.Brgd[d];
      if (change == 0) {
        const Hex h = NextTo(*c, div.LX, div.LY);
        div.LX = h.X;
        div.LY = h.Y;
      } else {
        div.Strngth = static_cast<Word>(div.Strngth / 2 + 1);
      }
      const staff::StaffDay after = staff::Staff(kPrussia, Small()).Decide(*c);
      EXPECT_EQ(Chosen(after), Chosen(base));
      ASSERT_EQ(after.plans.size(), base.plans.size());
      for (std::size_t i = 0; i < base.plans.size(); ++i)
        EXPECT_EQ(after.plans[i].values, base.plans[i].values);
    }
  }

  // The same changes to a division in sight change the orders, in most cases.
  int changed = 0, cases = 0;
  for (Word d : seen) {
    for (int change = 0; change < 2; ++change) {
      HeadlessFrontend other;
      std::unique_ptr<Campaign> c = staff::CopyCampaign(*day, other);
      TBrigade& div = c->Game.Brgd[d];
      if (change == 0) {
        const Hex h = NextTo(*c, div.LX, div.LY);
        div.LX = h.X;
        div.LY = h.Y;
      } else {
        div.Strngth = static_cast<Word>(div.Strngth / 2 + 1);
      }
      ++cases;
      if (Chosen(staff::Staff(kPrussia, Small()).Decide(*c)) != Chosen(base)) ++changed;
    }
  }
  ASSERT_GT(cases, 0);
  EXPECT_GT(changed * 2, cases) << changed << " of " << cases;
  std::printf("seen changes that changed the orders: %d of %d\n", changed, cases);
}

// Under full fog a staff knows only what reports have brought in: a division its troops
// see but no report has named changes nothing.
TEST(Staff, UnderFullFogOnlyReportsCount) {
  HeadlessFrontend ui;
  const std::unique_ptr<Campaign> day = PlanningDay(ui);
  ASSERT_NE(day, nullptr);
  day->Game.Sides[kPrussia].Fog = 3;
  Word seen = 0;
  for (Word d = 1; d <= kDivisions && seen == 0; ++d) {
    const TBrigade& div = day->Game.Brgd[d];
    if (div.Active && div.Side == kFrance && div.Known && div.EnemyReportedX == 0) seen = d;
  }
  ASSERT_NE(seen, 0);
  const staff::StaffDay base = staff::Staff(kPrussia, Small()).Decide(*day);
  HeadlessFrontend other;
  std::unique_ptr<Campaign> c = staff::CopyCampaign(*day, other);
  TBrigade& div = c->Game.Brgd[seen];
  const Hex h = NextTo(*c, div.LX, div.LY);
  div.LX = h.X;
  div.LY = h.Y;
  div.Strngth = static_cast<Word>(div.Strngth / 2 + 1);
  const staff::StaffDay after = staff::Staff(kPrussia, Small()).Decide(*c);
  EXPECT_EQ(Chosen(after), Chosen(base));
  ASSERT_EQ(after.plans.size(), base.plans.size());
  for (std::size_t i = 0; i < base.plans.size(); ++i)
    EXPECT_EQ(after.plans[i].values, base.plans[i].values);
}

TEST(Staff, WeighsTheSameOnOneTwoOrEightThreads) {
  HeadlessFrontend ui;
  const std::unique_ptr<Campaign> day = PlanningDay(ui);
  ASSERT_NE(day, nullptr);
  const staff::StaffDay one = staff::Staff(kPrussia, Small(1)).Decide(*day);
  for (unsigned threads : {2u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const staff::StaffDay many = staff::Staff(kPrussia, Small(threads)).Decide(*day);
    ASSERT_EQ(many.plans.size(), one.plans.size());
    EXPECT_EQ(many.chosen, one.chosen);
    for (std::size_t i = 0; i < one.plans.size(); ++i) {
      EXPECT_EQ(many.plans[i].plan, one.plans[i].plan);
      EXPECT_EQ(many.plans[i].values, one.plans[i].values);
    }
  }
}

// Deciding leaves the campaign as it was: the game's generator above all.
TEST(Staff, DecidingTouchesNeitherTheGameNorItsGenerator) {
  HeadlessFrontend ui;
  const std::unique_ptr<Campaign> day = PlanningDay(ui);
  ASSERT_NE(day, nullptr);
  HeadlessFrontend other;
  const std::unique_ptr<Campaign> before = staff::CopyCampaign(*day, other);
  (void)staff::Staff(kPrussia, Small()).Decide(*day);
  EXPECT_EQ(day->RandSeed, before->RandSeed);
  EXPECT_TRUE(day->Game == before->Game);
  EXPECT_TRUE(day->Map == before->Map);
  EXPECT_TRUE(*day->AI[kPrussia] == *before->AI[kPrussia]);
}

// A staff seat plays the planning days of a whole campaign through the driver: its orders
// ride by messenger, and its caption says how far it has come.
TEST(Staff, CommandsASideThroughTheDriver) {
  Game g;
  StartIntroduction(g);
  staff::Staff prussia(kPrussia, Small(2));
  int days = 0;
  std::size_t ordersSent = 0;
  prussia.onDay = [&](const staff::StaffDay& d) {
    ++days;
    ordersSent += d.plans.at(d.chosen).plan.orders.size();
  };
  g.c->Planners[kPrussia] = &prussia;
  HeadlessStop stop;
  stop.periods = 4 * 3;
  EXPECT_EQ(RunHeadless(*g.c, g.ui, stop), HeadlessEnd::Limit);
  EXPECT_GE(days, 2);
  EXPECT_GT(ordersSent, 0u);
  bool captioned = false;
  for (const std::string& line : g.ui.log)
    if (line.find("The Prussian staff deliberates... 100 %") != std::string::npos) captioned = true;
  EXPECT_TRUE(captioned);
}

}  // namespace
}  // namespace korvane
