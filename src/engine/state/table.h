// Fixed-size tables with the game's own index ranges, and Pascal-style short strings.
//
// The rules number everything from 1 (towns 1..88, divisions 1..96) and use 0 to mean
// "none"; a few arrays start at 0 (a map cell's river and road sides). Storing the
// bounds in the type keeps the rules' index arithmetic exactly as it reads, and the
// debug-build check catches the classic fault of indexing a table with a "none" value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#ifndef NDEBUG
#define KORVANE_CHECK_INDEX(cond, idx, lo, hi)                                   \
  do {                                                                           \
    if (!(cond)) ::korvane::IndexFault(static_cast<long long>(idx), (lo), (hi)); \
  } while (0)
#else
#define KORVANE_CHECK_INDEX(cond, idx, lo, hi) ((void)0)
#endif

namespace korvane {

[[noreturn]] inline void IndexFault(long long idx, int lo, int hi) {
  std::fprintf(stderr, "table index %lld outside %d..%d\n", idx, lo, hi);
  std::abort();
}

// An array indexed Lo..Hi inclusive.
template <class T, int Lo, int Hi>
struct Arr {
  static_assert(Hi >= Lo);
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;
  static constexpr std::size_t kCount = static_cast<std::size_t>(Hi - Lo + 1);
  using value_type = T;

  std::array<T, kCount> items{};

  template <class I>
  constexpr T& operator[](I i) {
    KORVANE_CHECK_INDEX(static_cast<long long>(i) >= Lo && static_cast<long long>(i) <= Hi, i, Lo,
                        Hi);
    return items[static_cast<std::size_t>(static_cast<long long>(i) - Lo)];
  }
  template <class I>
  constexpr const T& operator[](I i) const {
    KORVANE_CHECK_INDEX(static_cast<long long>(i) >= Lo && static_cast<long long>(i) <= Hi, i, Lo,
                        Hi);
    return items[static_cast<std::size_t>(static_cast<long long>(i) - Lo)];
  }

  static constexpr int low() { return Lo; }
  static constexpr int high() { return Hi; }
  constexpr auto begin() { return items.begin(); }
  constexpr auto end() { return items.end(); }
  constexpr auto begin() const { return items.begin(); }
  constexpr auto end() const { return items.end(); }
  friend constexpr bool operator==(const Arr&, const Arr&) = default;
};

// The usual 1-based table.
template <class T, int N>
using Table = Arr<T, 1, N>;

// A Pascal short string of capacity N: a length byte and N character bytes. The bytes
// past the length are kept as they came from a file, so a loaded record writes back
// byte for byte; assigning a new text clears them.
template <int N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr int kCapacity = N;

  std::uint8_t len = 0;
  std::array<char, N> chars{};

  ShortString() = default;
  ShortString(std::string_view s) { assign(s); }  // NOLINT: texts convert naturally

  // Longer texts are cut to the capacity, as the game's string assignment does.
  void assign(std::string_view s) {
    chars.fill('\0');
    len = static_cast<std::uint8_t>(s.size() < static_cast<std::size_t>(N) ? s.size() : N);
    for (std::size_t i = 0; i < len; ++i) chars[i] = s[i];
  }
  ShortString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  std::string_view view() const {
    return {chars.data(), len <= N ? static_cast<std::size_t>(len) : static_cast<std::size_t>(N)};
  }
  std::string str() const { return std::string(view()); }
  friend bool operator==(const ShortString&, const ShortString&) = default;
};

}  // namespace korvane
