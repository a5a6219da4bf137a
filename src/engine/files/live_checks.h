// Guards on the tables while a game runs: a hash of the shared game, and the checks a
// loaded file must pass applied to the tables in memory.
//
// The hash locks whole campaigns in the tests (a change to any rule or draw changes it);
// the live checks catch a rule that leaves a value no file could hold, at the step that
// wrote it rather than at the next load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/campaign.h"

namespace korvane {

// FNV-1a over the stored bytes of the game record and then the map. The connection table
// is fixed for a campaign and is left out.
std::uint64_t StateHash(const SharedGame& g);

// Every value of the three tables that a loaded file could not hold, as
// "<block>: <where> <what>" lines, at most `limit` of them; empty when all is sound.
std::vector<std::string> LiveTableProblems(const SharedGame& g, std::size_t limit = 10);

}  // namespace korvane
