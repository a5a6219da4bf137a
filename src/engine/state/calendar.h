// The calendar and the weather.
//
// Game time runs in quarter-day periods (Morning, Mid Day, Afternoon, Night) on a
// calendar without leap years. Once a day, as the morning begins, the weather is drawn
// from the month, the time of day and the two days before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/records.h"

namespace korvane {

struct Campaign;

inline constexpr Byte kMorning = 1;
inline constexpr Byte kMidDay = 2;
inline constexpr Byte kAfternoon = 3;
inline constexpr Byte kNight = 4;

// Weather conditions.
inline constexpr Byte kClearSkies = 1;
inline constexpr Byte kRaining = 2;
inline constexpr Byte kSnowing = 3;

// "Morning", "Mid Day", "Afternoon", "Night"; empty for any other period.
std::string_view PeriodText(Byte period);

// "January " .. "December ", each with its trailing blank; empty outside 1..12.
std::string_view MonthText(Byte month);

// The days in a month of the game's calendar (no leap years); 31, the longest, for
// anything that is not a month, so a damaged month never rolls over early.
Byte DaysInMonth(Byte month);

// A date as the player reads it, such as "October 14, 1806".
std::string DateToText(const TDate& date);

// The movement timer's interval in milliseconds for a speed setting 1..10; none for any
// other setting, which leaves the timer as it was.
std::optional<unsigned> MovementInterval(Word speed);

// Advances Game.Current by one period, and by a day (and a turn) after the Night. Only
// the calendar: the turn driver runs the chores that go with a new period around it.
void DateInc(Campaign& c);

// Rebuilds TimeText, DateText and ConcludeText and sets the movement timer's pace for
// the current period.
void DateShow(Campaign& c);

// Draws the day's weather into Game.Weather and lets it wet or dry the ground.
void DoWeather(Campaign& c);

// "Clear.", "Raining.", "Snowing." for the current conditions; empty for any other value.
std::string_view GetWeather(const Campaign& c);

}  // namespace korvane
