// What a game record's fields mean, beyond the ranges of its field list: the texts that
// become parts of file names, and the dates the game counts towards.
//
// A range check cannot see these faults, yet they are the dangerous ones: a scenario
// name with a folder in it sends the computer opponent's history anywhere the player can
// write, and an end date that never comes leaves the game running for ever. Every load
// and `validate` run these checks after the ranges.
#pragma once

#include <string>
#include <string_view>

#include "files/byte_layout.h"
#include "state/records.h"

namespace korvane {

// Why `name` may not be used as one plain file name inside a folder the game chose (a
// folder separator, "..", a NUL or another control character); empty when it may.
// An empty name is allowed: it only leaves the suffix the game adds.
std::string FileNameProblem(std::string_view name);

// A day of the game's calendar (months 1..12, no leap years); the period is not looked at.
bool DayExists(const TDate& date);

// Compares the days of two dates by year, month and day; the period is ignored, as the
// end of the game ignores it. Negative, zero or positive as `a` is before, on or after `b`.
int CompareDays(const TDate& a, const TDate& b);

// "1806-10-08": a date as the messages about dates show it, whatever its fields hold.
std::string DayText(const TDate& date);

// The latest end a campaign starting on `start` may have: ten days into the next year, so
// that the extended campaign (ten days more) of any end within the starting year is
// allowed. Every shipped scenario, with every option, ends months before it.
TDate LatestConclusion(const TDate& start);

// The meaning checks of a game record, reported under `root` as the range checks are.
void CheckGameMeaning(const TGame& game, const std::string& root, ProblemList& out);

}  // namespace korvane
