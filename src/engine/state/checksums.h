// The checksums that let two machines playing one game find the records they disagree on.
//
// After each orders phase both machines sum every unit, town, report and header record
// and compare the sums; a record whose sums differ is sent again whole. What a sum
// covers is marked on the record's own field list (kSum, kSumSigned in
// state/field_list.h), so the checksum, the byte layout and the layout document cannot
// drift apart. A sum only detects a difference in the total: two records whose covered
// fields add up alike compare equal, which the protocol accepts.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "state/field_list.h"
#include "state/records.h"

namespace korvane {

namespace checksum_detail {

template <class>
inline constexpr bool kNotSummable = false;

template <SumRole Role, class T>
std::uint32_t CoveredSum(const T& value);

// The record's marked fields, each added in its own role. Fields with no role cost
// nothing: the choice is made at compile time.
template <class R>
std::uint32_t SumMarkedFields(const R& record) {
  std::uint32_t sum = 0;
  Fields(record, [&](const char*, const auto& member, std::size_t, auto... extra) {
    constexpr SumRole role = SumRoleOf<decltype(extra)...>();
    if constexpr (role != SumRole::kNone) sum += CoveredSum<role>(member);
  });
  return sum;
}

template <SumRole Role, class T>
std::uint32_t CoveredSum(const T& value) {
  if constexpr (std::same_as<T, bool>) {
    static_assert(Role == SumRole::kUnsigned, "a Boolean is counted, it has no sign");
    return value ? 1u : 0u;
  } else if constexpr (StoredScalar<T>) {
    if constexpr (Role == SumRole::kSigned) {
      static_assert(std::is_signed_v<T>, "only a signed field can be summed signed");
      return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    } else {
      return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value));
    }
  } else if constexpr (IsArr<T>::value) {
    std::uint32_t sum = 0;
    for (const auto& item : value) sum += CoveredSum<Role>(item);
    return sum;
  } else if constexpr (StoredRecord<T>) {
    static_assert(Role == SumRole::kUnsigned, "a record adds its fields in their own roles");
    return SumMarkedFields(value);
  } else {
    static_assert(kNotSummable<T>, "texts are never covered by a checksum");
    return 0;
  }
}

}  // namespace checksum_detail

// The checksum of one record: the 32-bit wrapping sum of its covered fields. For the
// game record it is the checksum of the header, since its tables carry their own. An
// inactive corps sums to 0, so that whatever stale values its slot holds, the two
// machines agree on it.
template <StoredRecord R>
std::uint32_t RecordCheckSum(const R& record) {
  if constexpr (std::same_as<R, TCorps>) {
    if (!record.Active) return 0;
  }
  return checksum_detail::SumMarkedFields(record);
}

// Stores every synchronised record's checksum in its `CheckSum` field and the header's in
// `checksum`: leaders, divisions, corps, armies, messengers, wagons, towns, sides, the
// victory record, the four kinds of report, then the header.
void UpdateRecordCheckSums(TGame& game);

}  // namespace korvane
