/*
 * Links two in-process campaigns by queueing a copy of each message at the peer.
 */
#include "net/memory_link.h"

#include "safeguards.h"

namespace korvane {

void MemoryLink::Send(std::span<const std::uint8_t> message) {
  Bytes copy(message.begin(), message.end());
  sent_.push_back(copy);
  // Without a peer the message is only recorded in sent_.
  if (peer_) peer_->inbox_.push_back(std::move(copy));
}

std::optional<Bytes> MemoryLink::Receive() {
  if (inbox_.empty()) return std::nullopt;
  Bytes next = std::move(inbox_.front());
  inbox_.pop_front();
  return next;
}

MemorySession::MemorySession() {
  // These addresses point into this object, so copying the session would leave them aimed at the
  // original.
  first_.peer_ = &second_;
  second_.peer_ = &first_;
}

void MemorySession::Join(Campaign& a, Campaign& b) {
  a.Net = &first_;
  b.Net = &second_;
}

}  // namespace korvane
