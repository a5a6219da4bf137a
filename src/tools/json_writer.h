// The one way korvane-tool writes JSON (simulate --log, league --json): values are built
// as documents of the nlohmann library, which keeps the keys in the order written and
// escapes every string as JSON wants (quotes, backslashes, tabs, any control character).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "state/records.h"

namespace korvane::tool {

using Json = nlohmann::ordered_json;

// The value as one line of compact JSON. Bytes of a name that are not UTF-8 (a scenario
// named in Latin-1) are written as U+FFFD, so the text is valid JSON whatever a file held.
std::string JsonText(const Json& value);

// "October 8, 1806 Morning", or null.
Json DateJson(const std::optional<TDate>& date);

// A figure rounded to four decimals, as the tables show it.
double Rounded(double x);

}  // namespace korvane::tool
