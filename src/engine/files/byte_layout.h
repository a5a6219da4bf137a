// Reading, writing and checking records in their stored byte layout, driven by the
// records' field lists.
//
// Stored layout: packed, little-endian, Booleans one byte, short strings a length byte
// and their capacity in characters. A record read from bytes that passed CheckStored
// writes back to exactly the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/field_list.h"

namespace korvane {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MutableByteView = std::span<std::uint8_t>;

template <class T>
void ReadStored(ByteView bytes, std::size_t pos, T& out);
template <class T>
void WriteStored(MutableByteView bytes, std::size_t pos, const T& in);

template <class T>
void ReadStored(ByteView bytes, std::size_t pos, T& out) {
  if constexpr (std::same_as<T, bool>) {
    out = bytes[pos] != 0;
  } else if constexpr (std::same_as<T, std::uint8_t>) {
    out = bytes[pos];
  } else if constexpr (std::same_as<T, std::int8_t>) {
    out = static_cast<std::int8_t>(bytes[pos]);
  } else if constexpr (std::same_as<T, std::uint16_t>) {
    out = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
  } else if constexpr (std::same_as<T, std::int32_t>) {
    std::uint32_t u = static_cast<std::uint32_t>(bytes[pos]) |
                      (static_cast<std::uint32_t>(bytes[pos + 1]) << 8) |
                      (static_cast<std::uint32_t>(bytes[pos + 2]) << 16) |
                      (static_cast<std::uint32_t>(bytes[pos + 3]) << 24);
    out = static_cast<std::int32_t>(u);
  } else if constexpr (IsShortString<T>::value) {
    out.len = bytes[pos];
    for (int i = 0; i < T::kCapacity; ++i) out.chars[i] = static_cast<char>(bytes[pos + 1 + i]);
  } else if constexpr (IsArr<T>::value) {
    constexpr std::size_t step = StoredSize<typename T::value_type>();
    std::size_t p = pos;
    for (auto& item : out) {
      ReadStored(bytes, p, item);
      p += step;
    }
  } else {
    Fields(out, [&](const char*, auto& member, std::size_t offset, auto...) {
      ReadStored(bytes, pos + offset, member);
    });
  }
}

template <class T>
void WriteStored(MutableByteView bytes, std::size_t pos, const T& in) {
  if constexpr (std::same_as<T, bool>) {
    bytes[pos] = in ? 1 : 0;
  } else if constexpr (std::same_as<T, std::uint8_t>) {
    bytes[pos] = in;
  } else if constexpr (std::same_as<T, std::int8_t>) {
    bytes[pos] = static_cast<std::uint8_t>(in);
  } else if constexpr (std::same_as<T, std::uint16_t>) {
    bytes[pos] = static_cast<std::uint8_t>(in & 0xFF);
    bytes[pos + 1] = static_cast<std::uint8_t>(in >> 8);
  } else if constexpr (std::same_as<T, std::int32_t>) {
    auto u = static_cast<std::uint32_t>(in);
    for (int i = 0; i < 4; ++i) bytes[pos + i] = static_cast<std::uint8_t>(u >> (8 * i));
  } else if constexpr (IsShortString<T>::value) {
    bytes[pos] = in.len;
    for (int i = 0; i < T::kCapacity; ++i)
      bytes[pos + 1 + i] = static_cast<std::uint8_t>(in.chars[i]);
  } else if constexpr (IsArr<T>::value) {
    constexpr std::size_t step = StoredSize<typename T::value_type>();
    std::size_t p = pos;
    for (const auto& item : in) {
      WriteStored(bytes, p, item);
      p += step;
    }
  } else {
    Fields(in, [&](const char*, const auto& member, std::size_t offset, auto...) {
      WriteStored(bytes, pos + offset, member);
    });
  }
}

// A whole record from exactly its stored size. The caller has checked the size.
template <StoredRecord T>
void ReadRecord(ByteView bytes, T& out) {
  ReadStored(bytes.first(T::kBytes), 0, out);
}

template <StoredRecord T>
Bytes WriteRecord(const T& in) {
  Bytes bytes(T::kBytes, 0);
  WriteStored(MutableByteView(bytes), 0, in);
  return bytes;
}

// ---------------------------------------------------------------------------------------
// Checking stored bytes before they are trusted.

struct StoredProblem {
  std::string where;  // "Brgd[12].Crp"
  std::string what;   // "is 25, outside 0..18"
};

// Collects problems up to a limit; a badly broken file should not produce a million lines.
struct ProblemList {
  std::size_t limit = 50;
  std::size_t total = 0;
  std::vector<StoredProblem> items;
  void add(std::string where, std::string what) {
    ++total;
    if (items.size() < limit) items.push_back({std::move(where), std::move(what)});
  }
  bool empty() const { return total == 0; }
};

namespace detail {

template <class T>
long long StoredNumber(ByteView bytes, std::size_t pos) {
  T v{};
  ReadStored(bytes, pos, v);
  return static_cast<long long>(v);
}

// `path` names the value being checked; it is extended and cut back in place as the
// check descends, so a sound record costs no string building at all.
template <class T>
void CheckStoredValue(ByteView bytes, std::size_t pos, std::string& path, const Range* range,
                      ProblemList& out) {
  if constexpr (std::same_as<T, bool>) {
    if (bytes[pos] > 1)
      out.add(path, "is " + std::to_string(bytes[pos]) + ", not a Boolean (0 or 1)");
  } else if constexpr (StoredScalar<T>) {
    if (range) {
      long long v = StoredNumber<T>(bytes, pos);
      if (v < range->lo || v > range->hi)
        out.add(path, "is " + std::to_string(v) + ", outside " + std::to_string(range->lo) + ".." +
                          std::to_string(range->hi));
    }
  } else if constexpr (IsShortString<T>::value) {
    if (bytes[pos] > T::kCapacity)
      out.add(path, "has length " + std::to_string(bytes[pos]) + ", more than its capacity " +
                        std::to_string(T::kCapacity));
  } else if constexpr (IsArr<T>::value) {
    using E = typename T::value_type;
    // A list of numbers with no legal range has nothing to check.
    if constexpr (StoredScalar<E> && !std::same_as<E, bool>) {
      if (!range) return;
    }
    constexpr std::size_t step = StoredSize<E>();
    const std::size_t keep = path.size();
    std::size_t p = pos;
    for (int i = T::kLow; i <= T::kHigh; ++i, p += step) {
      path += '[';
      path += std::to_string(i);
      path += ']';
      CheckStoredValue<E>(bytes, p, path, range, out);
      path.resize(keep);
    }
  } else {
    // The field list needs an object to name its members; their values are not read.
    static const T shape{};
    Fields(shape, [&](const char* name, const auto& member, std::size_t offset, auto... extra) {
      using M = std::remove_cvref_t<decltype(member)>;
      const std::optional<Range> legal = RangeOf(extra...);
      const std::size_t keep = path.size();
      if (!path.empty()) path += '.';
      path += name;
      CheckStoredValue<M>(bytes, pos + offset, path, legal ? &*legal : nullptr, out);
      path.resize(keep);
    });
  }
}

}  // namespace detail

// Checks the stored bytes of a record: Booleans are 0 or 1, short strings fit their
// capacity, and every field with a legal range holds a value inside it. `root` prefixes
// every reported place ("Game" gives "Game.Brgd[12].Crp"; empty gives "Brgd[12].Crp").
template <class T>
void CheckStoredAny(ByteView bytes, const std::string& root, ProblemList& out) {
  std::string path = root;
  path.reserve(root.size() + 64);
  detail::CheckStoredValue<T>(bytes, 0, path, nullptr, out);
}
template <StoredRecord T>
void CheckStored(ByteView bytes, const std::string& root, ProblemList& out) {
  CheckStoredAny<T>(bytes, root, out);
}

}  // namespace korvane
