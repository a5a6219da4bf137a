// Who may send each message, and when this machine takes it.
//
// The size and ranges of a message say only that it is well formed; a well-formed message
// from the wrong machine, or at a moment the game is not at, could still rewrite the game
// (a joiner's "division surrendered" would clear a French division on the host) or hang
// it (an 88 the round does not wait for would hand the turn on twice). So every message
// is admitted against this table before the dispatcher sees it: the machine that may send
// it (the host, the joiner, either, or the side the round makes authoritative) and the
// moment it may arrive (any time, before the game opens, outside a round, or one step of
// the round). The round's steps are the RoundStep of the campaign, which only the round's
// own messages move (net/sync.cpp).
//
// A message from the wrong machine is refused and counted, a message the present moment
// does not expect is ignored and counted as a stray; neither changes anything. A peer
// that keeps sending either is dropped by whoever owns the link, told what it sent.
#pragma once

#include <span>
#include <string>

#include "net/messages.h"
#include "state/campaign.h"

namespace korvane {

enum class Sender : std::uint8_t {
  kHost,           // the machine playing France
  kJoiner,         // the machine playing Prussia
  kEither,         // both
  kAuthoritative,  // the round's A: the machine whose orders phase just ended
  kFollower,       // the round's B, the other one
};

enum class Moment : std::uint8_t {
  kAnyTime,
  kOpening,     // after the joiner is in and before its first orders turn arrives
  kPlay,        // outside a round
  kRoundStart,  // outside a round, from the machine whose orders turn it is
  kRoundStep,   // at the step of the round given in the row
};

struct MessageRule {
  Integer number;
  Sender from;
  Moment when;
  RoundStep step = RoundStep::kNone;  // the receiver's step, for kRoundStep
};

// Every rule; a message is taken when one of its number's rows allows it.
std::span<const MessageRule> MessageRules();

enum class Admission {
  kTake,
  kStray,         // from the right machine, at a moment that does not expect it
  kWrongMachine,  // this machine's peer may never send it
};

Admission AdmitMessage(const Campaign& c, Integer number);

// The peer that has been refused this many messages, or has sent this many strays, is
// no longer played with.
inline constexpr int kMostRefusals = 8;
inline constexpr int kMostStrays = 64;

// Whether this machine's peer has sent too much it should not have.
bool PeerMisbehaves(const Campaign& c);

// The words of the table, for the network document and for the player.
const char* SenderText(Sender s);
std::string MomentText(const MessageRule& rule);
const char* RoundStepText(RoundStep step);

// A step of A's half of the round, or of B's.
bool IsAuthoritativeStep(RoundStep step);
bool IsFollowerStep(RoundStep step);

}  // namespace korvane
