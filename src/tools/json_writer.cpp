#include "json_writer.h"

#include <cmath>

#include "state/calendar.h"

namespace korvane::tool {

std::string JsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json DateJson(const std::optional<TDate>& date) {
  if (!date) return nullptr;
  return DateToText(*date) + " " + std::string(PeriodText(date->Period));
}

double Rounded(double x) {
  return std::round(x * 10000.0) / 10000.0;
}

}  // namespace korvane::tool
