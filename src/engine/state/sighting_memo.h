// What the last sighting saw, so that a sighting of the same scene costs next to nothing.
//
// Sighting runs after every division's step, and most steps are not taken: a division
// with nowhere to go stays put, and the call then finds what the one before it found.
// What a sighting decides rests on where each division stands, its side and arm and
// whether it is active, and on the fortress towns; the memo keeps those, with each
// division's contact and knowledge as the call left them. When all of it is still so,
// a fresh call would only move Known into WasKnown: everything it sees was seen the last
// time, so it reports nothing and draws nothing.
#pragma once

#include <array>
#include <cstdint>

#include "state/records.h"

namespace korvane {

struct SightingMemo {
  bool valid = false;
  std::array<std::uint64_t, kDivisions + 1> divisions{};
  std::array<std::uint64_t, kTowns + 1> towns{};
};

}  // namespace korvane
