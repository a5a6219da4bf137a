// Reading, writing and checking records in their stored byte layout, driven by the
// records' field lists.
//
// Stored layout: packed, little-endian, Booleans one byte, short strings a length byte
// and their capacity in characters. A record read from bytes that passed CheckStored
// writes back to exactly the same bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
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

namespace detail {

// Whether values of T lie in memory exactly as they are stored, so that a record or a
// list can be copied whole instead of value by value: numbers (not Booleans, whose stored
// byte may be anything until it is checked) on a little-endian machine, each at the
// offset its field list gives, with no padding. The big tables of the history and the
// map are made of such records, and reading them value by value dominated every load.
template <class T>
bool SameInMemory() {
  if constexpr (std::endian::native != std::endian::little || !std::is_trivially_copyable_v<T> ||
                sizeof(T) != StoredSize<T>() || std::same_as<T, bool> || IsShortString<T>::value) {
    return false;
  } else if constexpr (StoredScalar<T>) {
    return true;
  } else if constexpr (IsArr<T>::value) {
    return SameInMemory<typename T::value_type>();
  } else {
    static const bool same = [] {
      static const T shape{};
      const auto* base = reinterpret_cast<const unsigned char*>(&shape);
      bool ok = true;
      Fields(shape, [&](const char*, const auto& member, std::size_t offset, auto...) {
        using M = std::remove_cvref_t<decltype(member)>;
        const auto at = reinterpret_cast<const unsigned char*>(&member) - base;
        ok = ok && at >= 0 && static_cast<std::size_t>(at) == offset && SameInMemory<M>();
      });
      return ok;
    }();
    return same;
  }
}

}  // namespace detail

template <class T>
void ReadStored(ByteView bytes, std::size_t pos, T& out) {
  if constexpr (!StoredScalar<T>) {
    if (detail::SameInMemory<T>()) {
      std::memcpy(&out, bytes.subspan(pos, sizeof(T)).data(), sizeof(T));
      return;
    }
  }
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
  if constexpr (!StoredScalar<T>) {
    if (detail::SameInMemory<T>()) {
      std::memcpy(bytes.subspan(pos, sizeof(T)).data(), &in, sizeof(T));
      return;
    }
  }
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

// What one stored value must satisfy, in the order the field list walks the record. A
// record's checks are worked out once from its field list, so checking a file is one
// pass over a flat table: a sound record builds no strings at all, and a damaged one
// names only the values that fail.
enum class CheckKind : std::uint8_t { Boolean, Byte, SignedByte, Word, Integer, ShortString };

struct StoredCheck {
  std::uint32_t offset;
  CheckKind kind;
  int lo;  // for a short string, 0
  int hi;  // for a short string, its capacity
};

struct CheckPlan {
  std::vector<StoredCheck> checks;
  std::vector<std::string> names;  // "Brgd[12].Crp", one per check
};

template <class T>
constexpr CheckKind ScalarKind() {
  if constexpr (std::same_as<T, std::uint8_t>) {
    return CheckKind::Byte;
  } else if constexpr (std::same_as<T, std::int8_t>) {
    return CheckKind::SignedByte;
  } else if constexpr (std::same_as<T, std::uint16_t>) {
    return CheckKind::Word;
  } else {
    static_assert(std::same_as<T, std::int32_t>);
    return CheckKind::Integer;
  }
}

// `path` names the value being planned; it is extended and cut back in place as the walk
// descends.
template <class T>
void PlanStoredValue(std::size_t pos, std::string& path, const Range* range, CheckPlan& plan) {
  auto add = [&](CheckKind kind, int lo, int hi) {
    plan.checks.push_back({static_cast<std::uint32_t>(pos), kind, lo, hi});
    plan.names.push_back(path);
  };
  if constexpr (std::same_as<T, bool>) {
    add(CheckKind::Boolean, 0, 1);
  } else if constexpr (StoredScalar<T>) {
    if (range) add(ScalarKind<T>(), range->lo, range->hi);
  } else if constexpr (IsShortString<T>::value) {
    add(CheckKind::ShortString, 0, T::kCapacity);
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
      PlanStoredValue<E>(p, path, range, plan);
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
      PlanStoredValue<M>(pos + offset, path, legal ? &*legal : nullptr, plan);
      path.resize(keep);
    });
  }
}

template <class T>
const CheckPlan& PlanOf() {
  static const CheckPlan plan = [] {
    CheckPlan p;
    std::string path;
    PlanStoredValue<T>(0, path, nullptr, p);
    return p;
  }();
  return plan;
}

void RunCheckPlan(const CheckPlan& plan, ByteView bytes, const std::string& root, ProblemList& out);

}  // namespace detail

// Checks the stored bytes of a record: Booleans are 0 or 1, short strings fit their
// capacity, and every field with a legal range holds a value inside it. `root` prefixes
// every reported place ("Game" gives "Game.Brgd[12].Crp"; empty gives "Brgd[12].Crp").
template <class T>
void CheckStoredAny(ByteView bytes, const std::string& root, ProblemList& out) {
  detail::RunCheckPlan(detail::PlanOf<T>(), bytes, root, out);
}
template <StoredRecord T>
void CheckStored(ByteView bytes, const std::string& root, ProblemList& out) {
  CheckStoredAny<T>(bytes, root, out);
}

}  // namespace korvane
