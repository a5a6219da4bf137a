// simulate --check: the tables are looked at once per period, and a value no file could
// hold is caught in the period that wrote it.
#include <gtest/gtest.h>

#include <memory>

#include "campaign_run.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "support/record_fill.h"

namespace korvane::tool {
namespace {

TEST(PeriodCheck, FindsTheFirstBrokenValueOncePerPeriod) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  testing::FillWithPattern(c->Game, 3);
  testing::FillWithPattern(c->Map, 4);
  testing::FillWithPattern(c->Connections, 5);
  PeriodCheck check;
  EXPECT_EQ(check.Observe(*c), "");

  // A rule that breaks a table mid-period is seen when the period ends.
  c->Game.Brgd[12].Crp = 25;
  EXPECT_EQ(check.Observe(*c), "");
  c->Game.Current.Period = kNight;
  EXPECT_EQ(check.Observe(*c), "October 12, 1806 Night: Game: Brgd[12].Crp is 25, outside 0..18");

  // Beyond the ranges: a day the calendar does not have.
  c->Game.Brgd[12].Crp = 2;
  c->Game.Current = {1806, 10, 32, kMorning};
  EXPECT_EQ(check.Observe(*c),
            "October 32, 1806 Morning: Game: Current is 1806-10-32, a day the calendar does not "
            "have");
}

}  // namespace
}  // namespace korvane::tool
