// What a staff knows of the campaign, as a campaign of its own.
//
// The belief copy holds the staff's own side exactly as it is and the enemy only as its
// side knows him. Under the lightest fog (1) that is everything. Otherwise an enemy
// division its side sees now stands where it stands; one seen before stands where it was
// last seen, as it was then (the staff keeps that memory itself, from its own planning
// days); one never seen stands where the scenario placed it at the start, with the
// strength it started with. Under full fog (3) an enemy division stands only where the
// last report of it placed it, with the strength the report gave (where it started when
// no report came in). No enemy order, messenger, report or wagon is in the copy, an
// enemy corps headquarters stands with the first of its divisions as believed, and the
// enemy's history is never read: the Classic model of the enemy plays from the staff's
// own history record with no past game in it.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "state/campaign.h"

namespace korvane::staff {

// The enemy divisions as the staff's side last saw them.
struct EnemyMemory {
  std::array<std::optional<TBrigade>, kDivisions + 1> lastSeen{};
};

// Adds what `side` sees now (its enemy's divisions that are Known) to the memory.
void Remember(EnemyMemory& memory, const Campaign& c, Word side);

// The belief copy of `c` for `side`. `start` is the game record as the scenario starts
// it (null when it could not be read: a never-seen division is then left out). Both
// sides are computer-commanded in the copy, and its generator is seeded from the belief
// itself, so nothing the side cannot know reaches it.
std::unique_ptr<Campaign> BuildBelief(const Campaign& c, Word side, const EnemyMemory& memory,
                                      const TGame* start, Frontend& ui);

// A seed drawn from everything a belief copy holds.
std::uint32_t BeliefSeed(const Campaign& belief);

}  // namespace korvane::staff
