// Fills every field of a stored record with a varied value that is still legal, so a
// round trip exercises every byte and not just zeros.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "state/field_list.h"
#include "state/records.h"

namespace korvane::testing {

class PatternFill {
 public:
  explicit PatternFill(std::uint32_t seed) : state_(seed) {}

  template <class T>
  void Fill(T& value, const Range* range = nullptr) {
    if constexpr (std::same_as<T, bool>) {
      value = (Next() & 1u) != 0;
    } else if constexpr (StoredScalar<T>) {
      long long lo =
          std::is_signed_v<T> ? static_cast<long long>(std::numeric_limits<T>::min()) : 0;
      long long hi = static_cast<long long>(std::numeric_limits<T>::max());
      if (range) {
        lo = range->lo;
        hi = range->hi;
      }
      auto span = static_cast<unsigned long long>(hi - lo) + 1ull;
      value = static_cast<T>(lo + static_cast<long long>(Next64() % span));
    } else if constexpr (IsShortString<T>::value) {
      std::string text;
      std::uint32_t n = Next() % (T::kCapacity + 1);
      for (std::uint32_t i = 0; i < n; ++i) text += static_cast<char>(' ' + Next() % 95);
      value.assign(text);
    } else if constexpr (IsArr<T>::value) {
      for (auto& item : value) Fill(item, range);
    } else {
      Fields(value, [&](const char*, auto& member, std::size_t, auto... extra) {
        const std::optional<Range> legal = RangeOf(extra...);
        Fill(member, legal ? &*legal : nullptr);
      });
    }
  }

 private:
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  std::uint64_t Next64() { return (static_cast<std::uint64_t>(Next()) << 24) ^ Next(); }
  std::uint32_t state_;
};

// A game record is legal only when its name can name a file and its dates exist and
// end after they start; the pattern keeps its variety everywhere else.
inline void MakeMeaningful(TGame& game) {
  std::string name = game.ScenarioName.str();
  for (char& ch : name)
    if (ch == '/' || ch == '\\' || ch == '.') ch = '_';
  game.ScenarioName.assign(name);
  game.Start = {1806, 10, 8, 1};
  game.Current = {1806, 10, 12, 3};
  game.Conclude = {1806, 10, 30, 4};
}

template <class T>
void FillWithPattern(T& value, std::uint32_t seed) {
  PatternFill(seed).Fill(value);
  if constexpr (std::same_as<T, TGame>) MakeMeaningful(value);
}

}  // namespace korvane::testing
