// The game's one source of chance.
//
// A linear congruential generator whose exact sequence is part of the game: the same
// draws in the same order give the same campaign, on every machine. Nothing else may
// roll dice in a rule (see safeguards.h).
#pragma once

#include <cstdint>

namespace korvane {

struct Campaign;

inline constexpr std::uint32_t kRandomMultiplier = 134775813u;

// Advances the seed and returns the next draw in 0..range-1. Random(c, 0) returns 0
// and still advances the seed, so a draw with an empty range keeps the sequence aligned.
std::int32_t Random(Campaign& c, std::int32_t range);

// The same step on a bare seed, for code that must not touch a campaign.
constexpr std::uint32_t NextSeed(std::uint32_t seed) {
  return seed * kRandomMultiplier + 1u;
}
constexpr std::int32_t DrawFromSeed(std::uint32_t seed, std::int32_t range) {
  return static_cast<std::int32_t>(
      (static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(range)) >> 32);
}

}  // namespace korvane
