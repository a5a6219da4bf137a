// A copy of a campaign to think on. The staff plays its plans out on copies, never on the
// game itself: a copy owns its records and its histories, writes no file (it is given no
// folder), has no planner of its own (both armies there follow the Classic rules) and
// reaches nobody's screen but the frontend it is given.
#pragma once

#include <memory>

#include "state/campaign.h"

namespace korvane::staff {

// The game, the map, the connections, the generator, the calendar texts and the phase
// of `src`, with deep copies of its histories; no folders, planners or network.
std::unique_ptr<Campaign> CopyCampaign(const Campaign& src, Frontend& ui);

}  // namespace korvane::staff
