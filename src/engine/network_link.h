// What the rules ask of the connection to the other machine of a two-player game.
//
// The rules hand over whole messages, each beginning with its 4-byte number, and the link
// delivers each one whole and in order to the other machine; that is all the protocol
// relies on. How the bytes travel (a TCP session, an in-memory queue in a test) is the
// link's business, and so is what arrives: whoever owns the link passes received messages
// to the engine's receiving side. A campaign with no link plays alone, and its senders
// have nobody to tell.
#pragma once

#include <cstdint>
#include <span>

namespace korvane {

class NetworkLink {
 public:
  virtual ~NetworkLink() = default;

  // Sends one message to the other machine. The bytes are copied before the call returns.
  virtual void Send(std::span<const std::uint8_t> message) = 0;
};

}  // namespace korvane
