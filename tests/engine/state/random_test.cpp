// The generator's sequence is part of the game: a change here changes every campaign.
#include <gtest/gtest.h>

#include <memory>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/random.h"

namespace korvane {
namespace {

// Worked out by hand from seed := seed * 134775813 + 1 (mod 2^32), draw = seed * n >> 32:
// seed 1 gives 100 / 2^32 -> 0; seed 134775814 gives 13,477,581,400 / 4,294,967,296 -> 3;
// seed 3,698,175,007 gives 369,817,500,700 / 2^32 -> 86.
TEST(Random, FirstDrawsFromSeedZero) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  ASSERT_EQ(c->RandSeed, 0u);
  const std::uint32_t seeds[] = {1u, 134775814u, 3698175007u, 870078620u, 1172187917u};
  const std::int32_t draws[] = {0, 3, 86, 20, 27};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Random(*c, 100), draws[i]) << "draw " << i + 1;
    EXPECT_EQ(c->RandSeed, seeds[i]) << "draw " << i + 1;
  }
}

TEST(Random, EmptyRangeReturnsZeroAndStillAdvances) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  EXPECT_EQ(Random(*c, 0), 0);
  EXPECT_EQ(c->RandSeed, 1u);
  EXPECT_EQ(Random(*c, 0), 0);
  EXPECT_EQ(c->RandSeed, 134775814u);
  // The draw after the two empty ones is the third of the sequence.
  EXPECT_EQ(Random(*c, 100), 86);
}

TEST(Random, DrawsStayInRangeForLargeRanges) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->RandSeed = 0xFFFFFFFEu;  // the next seed is the largest possible
  std::int32_t r = Random(*c, 1000);
  EXPECT_GE(r, 0);
  EXPECT_LT(r, 1000);
  std::int32_t big = Random(*c, 0x7FFFFFFF);
  EXPECT_EQ(big, DrawFromSeed(c->RandSeed, 0x7FFFFFFF));
  EXPECT_GE(big, 0);
}

TEST(Random, TwoCampaignsRollIndependently) {
  HeadlessFrontend ui;
  auto a = std::make_unique<Campaign>(ui);
  auto b = std::make_unique<Campaign>(ui);
  Random(*a, 10);
  Random(*a, 10);
  EXPECT_EQ(b->RandSeed, 0u);
  EXPECT_EQ(Random(*b, 100), 0);
}

}  // namespace
}  // namespace korvane
