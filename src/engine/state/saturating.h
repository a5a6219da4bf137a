// Sums that meet stored values. A file may hold any value of a field's type where the
// field has no range (a retreat count, a history's levels), and the rules add to such a
// value as if it were small: at the type's edge that sum would overflow (undefined in
// C++, a wrapped value at best). The sum is taken wide and held at the edge instead; for
// every value a game really reaches the result is the plain sum.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvane {

inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace korvane
