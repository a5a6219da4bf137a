// Two campaigns in one process joined by the in-memory session: each direction is its own
// queue, delivered in order, and only when the receiver asks.
#include "net/memory_link.h"

#include <gtest/gtest.h>

#include "support/campaign_builder.h"

namespace korvane {
namespace {

Bytes Message(std::uint8_t tag) {
  return {tag, 0, 0, 0};
}

TEST(MemorySession, JoinsTwoCampaignsWithOneQueueEachWay) {
  HeadlessFrontend screenA;
  HeadlessFrontend screenB;
  auto a = testing::NewCampaign(screenA);
  auto b = testing::NewCampaign(screenB);
  EXPECT_EQ(a->Net, nullptr);  // a game for one player has no link

  MemorySession session;
  session.Join(*a, *b);
  ASSERT_NE(a->Net, nullptr);
  ASSERT_NE(b->Net, nullptr);

  for (std::uint8_t tag : {50, 51, 52}) a->Net->Send(Message(tag));
  b->Net->Send(Message(94));
  // Nothing arrives until it is taken, and a sender never receives its own messages.
  EXPECT_EQ(session.first().Waiting(), 1u);
  EXPECT_EQ(session.second().Waiting(), 3u);

  for (std::uint8_t tag : {50, 51, 52}) {
    std::optional<Bytes> got = session.second().Receive();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, Message(tag));
  }
  EXPECT_FALSE(session.second().Receive().has_value());
  EXPECT_EQ(session.first().Receive(), Message(94));
  EXPECT_EQ(session.first().Sent().size(), 3u);
}

}  // namespace
}  // namespace korvane
