/*
 * Checks the campaign's clock and weather: how a step moves the date and the turn count, which
 * texts and timer intervals the date produces, and how the random draws decide the weather and the
 * ground. Each test writes its inputs straight into the fixture's campaign, calls the function and
 * reads back game fields, texts or the headless frontend's timers. Rows of a table share one
 * campaign, so each row first sets what it depends on. The weather is tested twice, once draw by
 * draw against a replay from the same seed and once only against the limits of the ground.
 */
#include "state/calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/random.h"

namespace korvane {
namespace {

// Turns a date into one text, so that a single comparison covers all four fields and a failure
// prints both dates in full, such as 1806-10-14 period 1.
std::string Show(const TDate& d) {
  return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day) +
         " period " + std::to_string(d.Period);
}

class CalendarTest : public ::testing::Test {
 protected:
  // Declared before the campaign because the campaign is constructed on it, and so destroyed after
  // it.
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
};

// Periods run from 1 to 4. Only the step out of period 4 moves the day, and only that step adds a
// turn; a period of 0 simply becomes 1.
TEST_F(CalendarTest, DateIncAdvancesPeriodsAndRollsDaysMonthsAndYears) {
  struct Case {
    TDate from;
    TDate to;
    Word turns;  // how much TurnNbr moves
  };
  for (const Case& k : std::vector<Case>{
           {{1806, 10, 14, 1}, {1806, 10, 14, 2}, 0},
           {{1806, 10, 14, 3}, {1806, 10, 14, 4}, 0},
           {{1806, 10, 14, 0}, {1806, 10, 14, 1}, 0},
           {{1806, 10, 14, 4}, {1806, 10, 15, 1}, 1},
           {{1806, 10, 30, 4}, {1806, 10, 31, 1}, 1},
           {{1806, 10, 31, 4}, {1806, 11, 1, 1}, 1},
           {{1806, 11, 30, 4}, {1806, 12, 1, 1}, 1},
           {{1806, 12, 31, 4}, {1807, 1, 1, 1}, 1},
           {{1808, 2, 28, 4}, {1808, 3, 1, 1}, 1},  // a leap year, still 28 days
           {{1806, 4, 30, 4}, {1806, 5, 1, 1}, 1},
           {{1806, 7, 31, 4}, {1806, 8, 1, 1}, 1},
           {{1806, 8, 31, 4}, {1806, 9, 1, 1}, 1},
           {{1806, 6, 30, 4}, {1806, 7, 1, 1}, 1},
           {{1806, 13, 31, 4}, {1806, 13, 32, 1}, 1},  // no such month: only the day moves
           {{1806, 0, 31, 4}, {1806, 0, 32, 1}, 1},
       }) {
    c->Game.Current = k.from;
    // A start other than 0 shows that the turn count is added to and not worked out from the date.
    c->Game.TurnNbr = 40;
    DateInc(*c);
    EXPECT_EQ(Show(c->Game.Current), Show(k.to)) << "from " << Show(k.from);
    EXPECT_EQ(c->Game.TurnNbr, 40 + k.turns) << "from " << Show(k.from);
  }
}

TEST_F(CalendarTest, AYearHas365DaysOfFourPeriods) {
  c->Game.Current = {1806, 1, 1, 1};
  c->Game.TurnNbr = 0;
  int firstsOfMonth = 0;
  for (int i = 0; i < 365 * 4; ++i) {
    DateInc(*c);
    // Counted after each step, so the starting January 1 is left out and January 1, 1807 is
    // included: eleven firsts from February to December and one more make 12. Without the test on
    // the period each first would count four times.
    if (c->Game.Current.Day == 1 && c->Game.Current.Period == 1) ++firstsOfMonth;
  }
  EXPECT_EQ(Show(c->Game.Current), Show({1807, 1, 1, 1}));
  EXPECT_EQ(c->Game.TurnNbr, 365);
  EXPECT_EQ(firstsOfMonth, 12);
}

TEST_F(CalendarTest, DateShowTextsAndMovementPace) {
  // A value that no row expects DateShow to set, so an interval left alone can be told from one
  // that was written.
  constexpr unsigned kUntouched = 12345;
  struct Case {
    Byte period;
    Word speed;
    const char* time;
    unsigned interval;
  };
  // The speed matters only in the Morning, and only from 1 to 10. Mid Day and Afternoon leave the
  // interval as it is, so in play they keep the morning's pace, while Night sets 1 whatever the
  // speed.
  for (const Case& k : std::vector<Case>{
           {1, 1, "Morning", 500},
           {1, 2, "Morning", 350},
           {1, 3, "Morning", 200},
           {1, 4, "Morning", 100},
           {1, 5, "Morning", 80},
           {1, 6, "Morning", 40},
           {1, 7, "Morning", 20},
           {1, 8, "Morning", 10},
           {1, 9, "Morning", 5},
           {1, 10, "Morning", 2},
           {1, 0, "Morning", kUntouched},
           {1, 11, "Morning", kUntouched},
           {2, 3, "Mid Day", kUntouched},
           {3, 3, "Afternoon", kUntouched},
           {4, 3, "Night", 1},
           {4, 0, "Night", 1},
           {0, 3, "", kUntouched},
           {5, 3, "", kUntouched},
       }) {
    // The rows share one frontend, so without this a row could pass on the interval left by the
    // row before.
    ui.SetTimerInterval(Timer::Campaign, kUntouched);
    // Shows that periods 0 and 5 clear the text and do not leave the old one standing.
    c->TimeText = "stale";
    c->Game.Speed = k.speed;
    c->Game.Current = {1806, 10, 14, k.period};
    DateShow(*c);
    EXPECT_EQ(c->TimeText, k.time) << "period " << int{k.period};
    EXPECT_EQ(ui.interval(Timer::Campaign), k.interval)
        << "period " << int{k.period} << " speed " << k.speed;
    EXPECT_EQ(ui.interval(Timer::Battle), 0u);
  }
}

TEST_F(CalendarTest, DateShowWritesCurrentAndConcludingDates) {
  struct Case {
    TDate current;
    TDate conclude;
    const char* date;
    const char* concludes;
  };
  // A month outside 1 to 12 has no name, and the text then starts at the day. A concluding date
  // earlier than the current one is written like any other.
  for (const Case& k : std::vector<Case>{
           {{1806, 10, 8, 1}, {1806, 10, 30, 4}, "October 8, 1806", "October 30, 1806"},
           {{1807, 1, 1, 2}, {1806, 12, 31, 1}, "January 1, 1807", "December 31, 1806"},
           {{1806, 9, 30, 3}, {1806, 2, 28, 1}, "September 30, 1806", "February 28, 1806"},
           {{1806, 0, 5, 4}, {1806, 13, 5, 4}, "5, 1806", "5, 1806"},
       }) {
    c->DateText = "stale";
    c->ConcludeText = "stale";
    c->Game.Current = k.current;
    c->Game.Conclude = k.conclude;
    DateShow(*c);
    EXPECT_EQ(c->DateText, k.date);
    EXPECT_EQ(c->ConcludeText, k.concludes);
  }
}

TEST_F(CalendarTest, GetWeatherNamesTheConditions) {
  struct Case {
    Byte conditions;
    const char* text;
  };
  // The text carries its own full stop. Values other than 1, 2 and 3 give an empty text.
  for (const Case& k : std::vector<Case>{
           {0, ""}, {1, "Clear."}, {2, "Raining."}, {3, "Snowing."}, {4, ""}, {255, ""}}) {
    c->Game.Weather.Conditions = k.conditions;
    EXPECT_EQ(GetWeather(*c), k.text) << int{k.conditions};
  }
}

// The weather is checked against a replay of the generator written out here: the three
// chances of a case are worked out by hand from the month, the period, yesterday's
// weather and the memory of the day before, and the draws are replayed on a copy of the
// seed. Running each case from many seeds exercises every branch (each condition chosen,
// several rounds of the draw, the ground moving or not), and the final seed must match
// too, so a draw too many or too few is caught even when the outcome happens to agree.
struct WeatherCase {
  const char* what;
  TDate date;
  Byte yesterday;
  bool rainBefore, rainLast, snowBefore, snowLast;  // PrevRain[1..2], PrevSnow[1..2]
  // These are not shares of one draw. Each is compared with a draw of its own, in this order, and
  // only if the one before failed. With 35, 14 and 4, a round ends in rain in about 0.65 * 0.14,
  // or 9 in 100.
  int clear, rain, snow;                            // the chances worked out by hand
};

struct Replayed {
  Byte conditions;
  ShortInt ground;
  std::uint32_t seed;
  // Not compared with the game; it only shows whether a case ever needed a second round.
  int rounds;
};

// The ground and the seed are copies, so the replay leaves the campaign alone and hands its
// results back.
Replayed ReplayWeather(const WeatherCase& k, ShortInt ground, std::uint32_t seed) {
  auto draw = [&seed] {
    seed = NextSeed(seed);
    return DrawFromSeed(seed, 100);
  };
  Byte conditions = 0;
  int rounds = 0;
  // A round takes one draw for clear weather, two for rain and three for snow. When all three fail
  // it has also used three draws, and the next round goes on from the seed they left. The loop
  // ends only if some chance is above 0, which the clear chance is in every case.
  while (conditions == 0) {
    ++rounds;
    if (draw() <= k.clear) {
      conditions = 1;
    } else if (draw() <= k.rain) {
      conditions = 2;
    } else if (draw() <= k.snow) {
      conditions = 3;
    }
  }
  const Byte period = k.date.Period;
  // The draw stands last in the condition, so it is made only when the ground is able to move.
  // Clear weather on ground 1, or at Night, uses no draw; on ground 2 in the morning it uses one,
  // and a result below 33 dries the ground to 1.
  if (conditions == 1 && period >= 1 && period <= 3 && ground > 1 && draw() < 33) --ground;
  if (conditions == 2 && ground < 10 && draw() < 40) ++ground;
  if (conditions == 3 && ground < 10 && draw() < 25) ++ground;
  return {conditions, ground, seed, rounds};
}

TEST_F(CalendarTest, DoWeatherConsumesTheDrawsInOrder) {
  // Each sum starts with the month's own chance, followed by the additions. An October morning
  // after a clear day has 20 + 10 + 5 for clear, and the same morning in month 13 has only 10 + 5,
  // because there is no month to supply the 20.
  const std::vector<WeatherCase> cases{
      {"October morning after a clear day",
       {1806, 10, 14, 1},
       1,
       false,
       false,
       false,
       false,
       20 + 10 + 5,
       14,
       4},
      {"January night after snow on two days",
       {1807, 1, 3, 4},
       3,
       false,
       false,
       false,
       true,
       10,
       15 + 2,
       20 + 10 + 5 + 10},
      {"July mid day after two days of rain",
       {1806, 7, 9, 2},
       2,
       true,
       true,
       false,
       false,
       30,
       10 + 10 + 10,
       0},
      {"December afternoon, no weather yet, rain and snow remembered",
       {1806, 12, 2, 3},
       0,
       false,
       true,
       true,
       true,
       10 + 5,
       15 + 10,
       16 + 10},
      {"April morning after snow; the older memory is forgotten",
       {1806, 4, 1, 1},
       3,
       true,
       false,
       true,
       false,
       15 + 5,
       25,
       10},
      {"November night after rain",
       {1806, 11, 20, 4},
       2,
       false,
       false,
       false,
       false,
       15,
       15 + 10 + 2,
       8 + 5},
      {"no such month", {1806, 13, 1, 1}, 1, false, false, false, false, 10 + 5, 0, 0},
  };
  // Values on both sides of the limits: 1 and 2 for drying, 9 and 10 for wetting, and two below
  // the range that drying must leave alone.
  const std::vector<ShortInt> grounds{-3, 0, 1, 2, 5, 9, 10};

  for (const WeatherCase& k : cases) {
    std::array<int, 4> seen{};
    int groundMoved = 0;
    int redraws = 0;
    for (std::uint32_t start = 0; start < 3000; ++start) {
      // The product wraps modulo 2^32, which is well defined for unsigned numbers. The multiplier
      // is odd, so no two starts give the same seed.
      const std::uint32_t seed = start * 2654435761u;
      const ShortInt ground = grounds[start % grounds.size()];
      TWeather& w = c->Game.Weather;
      // DoWeather overwrites the conditions, the memory and the seed, so every input is set again
      // for each run.
      w.Conditions = k.yesterday;
      w.Ground = ground;
      w.PrevRain[1] = k.rainBefore;
      w.PrevRain[2] = k.rainLast;
      w.PrevSnow[1] = k.snowBefore;
      w.PrevSnow[2] = k.snowLast;
      c->Game.Current = k.date;
      c->RandSeed = seed;

      DoWeather(*c);

      const Replayed want = ReplayWeather(k, ground, seed);
      const std::string where = std::string(k.what) + ", seed " + std::to_string(seed) +
                                ", ground " + std::to_string(ground);
      ASSERT_EQ(w.Conditions, want.conditions) << where;
      ASSERT_EQ(w.Ground, want.ground) << where;
      ASSERT_EQ(c->RandSeed, want.seed) << where;
      // The memory moves on by one day: yesterday's slot goes into slot 1, what slot 1 held is
      // lost, and slot 2 records today's weather.
      ASSERT_EQ(w.PrevRain[1], k.rainLast) << where;
      ASSERT_EQ(w.PrevSnow[1], k.snowLast) << where;
      ASSERT_EQ(w.PrevRain[2], want.conditions == 2) << where;
      ASSERT_EQ(w.PrevSnow[2], want.conditions == 3) << where;
      ++seen[want.conditions];
      if (want.ground != ground) ++groundMoved;
      if (want.rounds > 1) ++redraws;
    }
    // The replay must have walked the interesting paths, or agreeing proves little.
    EXPECT_GT(seen[1], 0) << k.what;
    // A chance of 0 promises nothing to look for, as with snow in July or with rain and snow in
    // month 13.
    if (k.rain > 0) {
      EXPECT_GT(seen[2], 0) << k.what;
    }
    if (k.snow > 0) {
      EXPECT_GT(seen[3], 0) << k.what;
    }
    EXPECT_GT(groundMoved, 0) << k.what;
    EXPECT_GT(redraws, 0) << k.what;
  }
}

// The ground's limits, checked directly rather than through the replay: clear weather
// dries it by at most one step, never below 1 and never at Night; rain and snow wet it by
// at most one step, never above 10.
TEST_F(CalendarTest, GroundStaysWithinItsLimits) {
  int dried = 0;
  int wetted = 0;
  for (Byte period = 1; period <= 4; ++period) {
    for (const ShortInt ground :
         {ShortInt{-2}, ShortInt{1}, ShortInt{2}, ShortInt{9}, ShortInt{10}}) {
      for (std::uint32_t start = 0; start < 400; ++start) {
        c->Game.Current = {1806, 10, 14, period};
        // Only yesterday's weather is reset. The memory of earlier days carries over from run to
        // run, which alters the chances but not the limits checked here.
        c->Game.Weather.Conditions = 2;
        c->Game.Weather.Ground = ground;
        c->RandSeed = start * 2246822519u;
        DoWeather(*c);
        const int after = c->Game.Weather.Ground;
        const std::string where = "period " + std::to_string(period) + ", ground " +
                                  std::to_string(ground) + ", start " + std::to_string(start);
        if (c->Game.Weather.Conditions == 1) {
          // Ground of -2 is already below the limit, so clear weather must leave it at -2 and not
          // lift it to 1.
          const bool mayDry = period != 4 && ground > 1;
          EXPECT_TRUE(after == ground || (mayDry && after == ground - 1)) << where;
          if (after != ground) ++dried;
        } else {
          // Ground of 10 must stay at 10, while -2 may rise to -1 like any other value below the
          // top.
          EXPECT_TRUE(after == ground || (ground < 10 && after == ground + 1)) << where;
          if (after != ground) ++wetted;
        }
      }
    }
  }
  // Both checks above also accept ground that stays put, so without these counts the test would
  // pass if it never moved.
  EXPECT_GT(dried, 0);
  EXPECT_GT(wetted, 0);
}

}  // namespace
}  // namespace korvane
