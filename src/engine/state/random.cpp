/*
 * Draws from the campaign's own seed, storing the advanced seed before scaling it.
 */
#include "state/random.h"

#include "state/campaign.h"
#include "safeguards.h"

namespace korvane {

std::int32_t Random(Campaign& c, std::int32_t range) {
  c.RandSeed = NextSeed(c.RandSeed);
  return DrawFromSeed(c.RandSeed, range);
}

}  // namespace korvane
