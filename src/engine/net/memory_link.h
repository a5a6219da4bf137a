// Two campaigns in one process joined as if by a network: each end's messages wait in the
// other end's queue until the caller takes them, in the order they were sent.
//
// Nothing is delivered behind the caller's back, so a test decides exactly when each
// machine sees what the other sent, and can look at both between any two messages.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "files/byte_layout.h"
#include "network_link.h"
#include "state/campaign.h"

namespace korvane {

class MemoryLink : public NetworkLink {
 public:
  void Send(std::span<const std::uint8_t> message) override;

  // The oldest message the other end sent and this end has not taken yet.
  std::optional<Bytes> Receive();
  std::size_t Waiting() const { return inbox_.size(); }
  // Every message this end has sent, in order (tests count and inspect them).
  const std::deque<Bytes>& Sent() const { return sent_; }
  void ForgetSent() { sent_.clear(); }

 private:
  friend class MemorySession;
  MemoryLink* peer_ = nullptr;
  std::deque<Bytes> inbox_;
  std::deque<Bytes> sent_;
};

// The two ends of one connection. Join sets both campaigns' links; the session must
// outlive both games.
class MemorySession {
 public:
  MemorySession();
  MemorySession(const MemorySession&) = delete;
  MemorySession& operator=(const MemorySession&) = delete;

  MemoryLink& first() { return first_; }
  MemoryLink& second() { return second_; }
  void Join(Campaign& a, Campaign& b);

 private:
  MemoryLink first_;
  MemoryLink second_;
};

}  // namespace korvane
