#include "files/game_checks.h"

#include <cstdio>
#include <limits>

#include "state/calendar.h"
#include "safeguards.h"

namespace korvane {

namespace {

std::string Place(const std::string& root, const char* field) {
  return root.empty() ? field : root + "." + field;
}

}  // namespace

std::string FileNameProblem(std::string_view name) {
  for (char ch : name) {
    // Where char is signed, bytes from 0x80 up would otherwise be negative and be refused as
    // control characters.
    auto c = static_cast<unsigned char>(ch);
    if (c == '/' || c == '\\') return "holds a folder separator";
    if (c == 0) return "holds a NUL character";
    if (c < 0x20 || c == 0x7F) return "holds a control character";
  }
  // Matches anywhere, so "a..b" is refused as well as "..".
  if (name.find("..") != std::string_view::npos) return "holds \"..\"";
  return {};
}

bool DayExists(const TDate& date) {
  // The month is tested first, so DaysInMonth is asked only about 1..12.
  return date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
         date.Day <= DaysInMonth(date.Month);
}

int CompareDays(const TDate& a, const TDate& b) {
  if (a.Year != b.Year) return a.Year < b.Year ? -1 : 1;
  if (a.Month != b.Month) return a.Month < b.Month ? -1 : 1;
  if (a.Day != b.Day) return a.Day < b.Day ? -1 : 1;
  return 0;
}

std::string DayText(const TDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.Year}, unsigned{date.Month},
                unsigned{date.Day});
  return text;
}

void CheckGameMeaning(const TGame& game, const std::string& root, ProblemList& out) {
  if (std::string why = FileNameProblem(game.ScenarioName.str()); !why.empty())
    out.add(Place(root, "ScenarioName"), why);
  const std::pair<const char*, const TDate*> dates[] = {
      {"Start", &game.Start}, {"Current", &game.Current}, {"Conclude", &game.Conclude}};
  bool allExist = true;
  for (const auto& [field, date] : dates) {
    if (DayExists(*date)) continue;
    allExist = false;
    out.add(Place(root, field), "is " + DayText(*date) + ", a day the calendar does not have");
  }
  // The game ends once the current day passes the end; an end before the start would
  // end it before it began.
  if (allExist && CompareDays(game.Conclude, game.Start) < 0)
    out.add(Place(root, "Conclude"),
            "is " + DayText(game.Conclude) + ", before Start " + DayText(game.Start));
  // A campaign of weeks must end within its year (or in the first days of the next, where
  // the extended campaign moves an end late in December). An end years away validates as
  // a date, yet would leave the headless game running for ever.
  if (allExist && CompareDays(game.Conclude, LatestConclusion(game.Start)) > 0)
    out.add(Place(root, "Conclude"),
            "is " + DayText(game.Conclude) + ", after " + DayText(LatestConclusion(game.Start)) +
                ", the latest end of a campaign that starts on " + DayText(game.Start));
}

TDate LatestConclusion(const TDate& start) {
  TDate latest = start;
  if (start.Year == std::numeric_limits<decltype(start.Year)>::max()) {
    latest.Month = 12;
    latest.Day = 31;
    return latest;
  }
  latest.Year = static_cast<decltype(latest.Year)>(start.Year + 1);
  latest.Month = 1;
  latest.Day = 10;
  return latest;
}

}  // namespace korvane
