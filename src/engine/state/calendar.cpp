#include "state/calendar.h"

#include <array>

#include "state/campaign.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "January ", "February ", "March ",     "April ",   "May ",      "June ",
    "July ",    "August ",   "September ", "October ", "November ", "December ",
};

// The calendar ignores leap years: February always has 28 days.
constexpr std::array<Byte, 12> kDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<unsigned, 10> kSpeedIntervals{500, 350, 200, 100, 80, 40, 20, 10, 5, 2};

// Night moves are shown at once: nothing is worth watching in the dark.
constexpr unsigned kNightInterval = 1;

struct WeatherChances {
  int clear = 0;
  int rain = 0;
  int snow = 0;
};

// How much each month favours clear skies, rain and snow.
constexpr std::array<WeatherChances, 12> kMonthChances{{
    {10, 15, 20},
    {12, 18, 16},
    {15, 22, 10},
    {15, 25, 0},
    {20, 20, 0},
    {25, 15, 0},
    {30, 10, 0},
    {30, 10, 0},
    {25, 12, 2},
    {20, 14, 4},
    {15, 15, 8},
    {10, 15, 16},
}};

constexpr bool IsMonth(Byte month) {
  return month >= 1 && month <= 12;
}

}  // namespace

std::string_view PeriodText(Byte period) {
  switch (period) {
    case kMorning:
      return "Morning";
    case kMidDay:
      return "Mid Day";
    case kAfternoon:
      return "Afternoon";
    case kNight:
      return "Night";
    default:
      return "";
  }
}

std::string_view MonthText(Byte month) {
  return IsMonth(month) ? kMonthNames[static_cast<std::size_t>(month - 1)] : "";
}

Byte DaysInMonth(Byte month) {
  return IsMonth(month) ? kDaysInMonth[static_cast<std::size_t>(month - 1)] : Byte{31};
}

std::string DateToText(const TDate& date) {
  std::string text(MonthText(date.Month));
  text += std::to_string(date.Day);
  text += ", ";
  text += std::to_string(date.Year);
  return text;
}

std::optional<unsigned> MovementInterval(Word speed) {
  if (speed < 1 || speed > kSpeedIntervals.size()) return std::nullopt;
  return kSpeedIntervals[static_cast<std::size_t>(speed - 1)];
}

// A month outside 1..12 (a damaged or hand-edited date) has no length to roll over at,
// so the day just keeps counting and the month and year stay as they are.
void DateInc(Campaign& c) {
  TDate& now = c.Game.Current;
  ++now.Period;
  if (now.Period <= kNight) return;

  now.Period = kMorning;
  ++now.Day;
  ++c.Game.TurnNbr;
  if (!IsMonth(now.Month)) return;
  if (now.Day > DaysInMonth(now.Month)) {
    now.Day = 1;
    ++now.Month;
    if (now.Month > 12) {
      now.Month = 1;
      ++now.Year;
    }
  }
}

void DateShow(Campaign& c) {
  const Byte period = c.Game.Current.Period;
  if (period == kMorning) {
    if (const auto ms = MovementInterval(c.Game.Speed)) c.UI.SetTimerInterval(Timer::Campaign, *ms);
  } else if (period == kNight) {
    c.UI.SetTimerInterval(Timer::Campaign, kNightInterval);
  }
  c.TimeText = PeriodText(period);
  c.DateText = DateToText(c.Game.Current);
  c.ConcludeText = DateToText(c.Game.Conclude);
}

// The previous day's weather tends to persist, and so does the memory of rain or snow
// the day before that. The three chances are tried in turn, each against a fresh draw,
// until one accepts; the order of draws is part of the game's random sequence.
void DoWeather(Campaign& c) {
  TWeather& w = c.Game.Weather;
  WeatherChances chance;

  switch (w.Conditions) {
    case kClearSkies:
      chance.clear += 10;
      break;
    case kRaining:
      chance.rain += 10;
      break;
    case kSnowing:
      chance.snow += 10;
      break;
    default:
      break;
  }

  const Byte month = c.Game.Current.Month;
  if (IsMonth(month)) {
    const WeatherChances& m = kMonthChances[static_cast<std::size_t>(month - 1)];
    chance.clear += m.clear;
    chance.rain += m.rain;
    chance.snow += m.snow;
  }

  const Byte period = c.Game.Current.Period;
  if (period == kMorning || period == kAfternoon) {
    chance.clear += 5;
  } else if (period == kNight) {
    chance.snow += 5;
    chance.rain += 2;
  }

  w.PrevRain[1] = w.PrevRain[2];
  w.PrevSnow[1] = w.PrevSnow[2];
  w.PrevRain[2] = false;
  w.PrevSnow[2] = false;
  if (w.PrevRain[1]) chance.rain += 10;
  if (w.PrevSnow[1]) chance.snow += 10;

  Byte drawn = 0;
  while (drawn == 0) {
    if (Random(c, 100) <= chance.clear) {
      drawn = kClearSkies;
    } else if (Random(c, 100) <= chance.rain) {
      drawn = kRaining;
    } else if (Random(c, 100) <= chance.snow) {
      drawn = kSnowing;
    }
  }
  w.Conditions = drawn;

  // Clear weather dries the ground towards 1, but only while the sun is up; rain and
  // snow soften it towards 10.
  switch (drawn) {
    case kClearSkies:
      if (period >= kMorning && period <= kAfternoon && w.Ground > 1 && Random(c, 100) < 33)
        --w.Ground;
      break;
    case kRaining:
      if (w.Ground < 10 && Random(c, 100) < 40) ++w.Ground;
      w.PrevRain[2] = true;
      break;
    case kSnowing:
      if (w.Ground < 10 && Random(c, 100) < 25) ++w.Ground;
      w.PrevSnow[2] = true;
      break;
    default:
      break;
  }
}

std::string_view GetWeather(const Campaign& c) {
  switch (c.Game.Weather.Conditions) {
    case kClearSkies:
      return "Clear.";
    case kRaining:
      return "Raining.";
    case kSnowing:
      return "Snowing.";
    default:
      return "";
  }
}

}  // namespace korvane
