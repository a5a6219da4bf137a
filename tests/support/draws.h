// Replays the game's generator outside a campaign, so a test can tell in advance what
// the next draws will be and check that a rule made exactly those draws, in that order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "state/random.h"

namespace korvane::testing {

// The draws that follow `seed`, one per range, in order.
inline std::vector<int> DrawsFrom(std::uint32_t seed, std::initializer_list<int> ranges) {
  std::vector<int> out;
  for (int range : ranges) {
    seed = NextSeed(seed);
    out.push_back(DrawFromSeed(seed, range));
  }
  return out;
}

// The seed after n draws.
inline std::uint32_t SeedAfter(std::uint32_t seed, int n) {
  for (int i = 0; i < n; ++i) seed = NextSeed(seed);
  return seed;
}

// The first seed whose next draws satisfy `pick`: a test states the dice it needs
// instead of hard-coding a seed found by hand.
template <class Pick>
std::uint32_t FindSeed(std::initializer_list<int> ranges, Pick pick) {
  for (std::uint32_t s = 1; s < 200000; ++s)
    if (pick(DrawsFrom(s, ranges))) return s;
  ADD_FAILURE() << "no seed gives the draws the test needs";
  return 0;
}

}  // namespace korvane::testing
