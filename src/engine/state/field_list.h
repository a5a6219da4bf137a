// What a record's field list is made of.
//
// Every stored record has one function `Fields(record, v)` that calls
//     v("Strngth", b.Strngth, 47, kSum)      or
//     v("Crp", b.Crp, 37, kCorpsRef, kSum)   or
//     v("Pic", b.Pic, 143)
// for each field in storage order, with its byte offset, where a loaded value must be
// checked its legal range, and where the field is covered by the record's network
// checksum its role in that sum. That single list drives the byte reader and writer, the
// text form of the tool, the validation of loaded files and the network checksums.
//
// Visitors take the optional arguments as `auto... extra` and ask RangeOf(extra...) and
// SumRoleOf<decltype(extra)...>() for them, so adding a kind of argument never breaks a
// visitor that does not care about it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "state/table.h"

namespace korvane {

// `S` is the record type R, const or not, so one field list serves readers and writers.
template <class S, class R>
concept RecordOf = std::same_as<std::remove_const_t<S>, R>;

// The legal values of a field that a loaded file must respect. Applied element-wise to
// arrays of scalars.
struct Range {
  int lo;
  int hi;
};

inline constexpr Range kSideRange{0, 2};
inline constexpr Range kArmyRef{0, 2};
inline constexpr Range kCorpsRef{0, 18};
inline constexpr Range kLeaderRef{0, 19};
inline constexpr Range kDivisionRef{0, 96};
inline constexpr Range kTownRef{0, 88};
inline constexpr Range kColumn{0, 43};
inline constexpr Range kRow{0, 32};
inline constexpr Range kDirection{0, 6};
inline constexpr Range kRating{0, 10};
inline constexpr Range kMoraleLevel{0, 4};
inline constexpr Range kStanceCode{0, 4};

// How a field enters its record's network checksum, the 32-bit wrapping sum that two
// machines compare to find the records they disagree on. A field with no role is not
// covered: names, screen-only values and the computer opponent's scratch fields differ
// harmlessly between machines. kSum adds the value as unsigned (a true Boolean adds 1,
// an array adds every element); kSumSigned sign-extends it first. On a field that is
// itself a record, kSum adds that record's covered fields, each with its own role.
enum class SumRole { kNone, kUnsigned, kSigned };

template <SumRole R>
struct SumTag {
  static constexpr SumRole kRole = R;
};

inline constexpr SumTag<SumRole::kUnsigned> kSum{};
inline constexpr SumTag<SumRole::kSigned> kSumSigned{};

template <class T>
struct IsSumTag : std::false_type {};
template <SumRole R>
struct IsSumTag<SumTag<R>> : std::true_type {};

// The optional arguments of a field: at most one range, then at most one checksum role.
template <class... E>
constexpr bool ValidFieldExtras() {
  constexpr int ranges = (0 + ... + (std::same_as<E, Range> ? 1 : 0));
  constexpr int roles = (0 + ... + (IsSumTag<E>::value ? 1 : 0));
  return ranges <= 1 && roles <= 1 && ranges + roles == static_cast<int>(sizeof...(E));
}

// The legal range among a field's optional arguments, if it has one.
template <class... E>
constexpr std::optional<Range> RangeOf(const E&... extra) {
  static_assert(ValidFieldExtras<E...>(), "a field takes at most a Range and a checksum role");
  std::optional<Range> found;
  (
      [&] {
        if constexpr (std::same_as<E, Range>) found = extra;
      }(),
      ...);
  return found;
}

// The checksum role among a field's optional argument types; kNone when it has none.
template <class... E>
constexpr SumRole SumRoleOf() {
  static_assert(ValidFieldExtras<std::remove_cvref_t<E>...>(),
                "a field takes at most a Range and a checksum role");
  SumRole role = SumRole::kNone;
  (
      [&] {
        if constexpr (IsSumTag<std::remove_cvref_t<E>>::value) role = std::remove_cvref_t<E>::kRole;
      }(),
      ...);
  return role;
}

// Scalars as they are stored: Boolean (1 byte), Byte or subrange (1 byte), signed
// subrange (1 byte), Word (2 bytes, little-endian), Integer (4 bytes, little-endian).
template <class T>
concept StoredScalar = std::same_as<T, bool> || std::same_as<T, std::uint8_t> ||
    std::same_as<T, std::int8_t> || std::same_as<T, std::uint16_t> || std::same_as<T, std::int32_t>;

template <class T>
struct IsArr : std::false_type {};
template <class T, int Lo, int Hi>
struct IsArr<Arr<T, Lo, Hi>> : std::true_type {};

template <class T>
struct IsShortString : std::false_type {};
template <int N>
struct IsShortString<ShortString<N>> : std::true_type {};

// A stored record: a struct with its byte size and a field list.
template <class T>
concept StoredRecord = requires {
  { T::kBytes } -> std::convertible_to<std::size_t>;
  { T::kName } -> std::convertible_to<const char*>;
};

// The game's names for the stored scalar types, used in messages and documents.
template <StoredScalar T>
constexpr const char* ScalarTypeName() {
  if constexpr (std::same_as<T, bool>) {
    return "Boolean";
  } else if constexpr (std::same_as<T, std::uint8_t>) {
    return "Byte";
  } else if constexpr (std::same_as<T, std::int8_t>) {
    return "ShortInt";
  } else if constexpr (std::same_as<T, std::uint16_t>) {
    return "Word";
  } else {
    return "Integer";
  }
}

// The number of bytes a stored value occupies.
template <class T>
constexpr std::size_t StoredSize() {
  if constexpr (std::same_as<T, bool> || std::same_as<T, std::uint8_t> ||
                std::same_as<T, std::int8_t>) {
    return 1;
  } else if constexpr (std::same_as<T, std::uint16_t>) {
    return 2;
  } else if constexpr (std::same_as<T, std::int32_t>) {
    return 4;
  } else if constexpr (IsShortString<T>::value) {
    return static_cast<std::size_t>(T::kCapacity) + 1;
  } else if constexpr (IsArr<T>::value) {
    return T::kCount * StoredSize<typename T::value_type>();
  } else {
    static_assert(StoredRecord<T>, "not a stored type");
    return T::kBytes;
  }
}

}  // namespace korvane
