// The receiving side of a game over the network: what this machine does with each
// message from the other one, and with the other player arriving and leaving.
//
// Whoever owns the connection (the session service of the windowed game, the tool, a
// test) hands in what arrives, and nothing else:
//   QueuePeerMessage   each whole message as it arrives, in arrival order (and
//   QueuePeerEvent     the session's other news, in the same queue and order);
//   ApplyPeerMessages  whenever it may run the rules: after handing a message in, and
//                      again after every handler of the rules it calls (a timer tick, a
//                      button). While a handler is running, even one that is letting
//                      pending events run, it applies nothing and the messages wait;
//   PeerJoined         the other machine has joined (once the hellos agreed);
//   PeerLeft           the other machine is gone (it quit, dropped, or fell silent);
//   SessionClosed      the session is over.
// A message may open a phase (this machine's orders, the host's movement phase), and a
// phase must never begin inside a tick that is letting pending events run; holding the
// messages until the rules are idle makes every message act between two handlers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_layout.h"
#include "net/wire.h"
#include "state/campaign.h"

namespace korvane {

// The phase caption while the other machine is away.
inline constexpr const char* kPeerGoneCaption = "Waiting for the other player";

// Keeps a message from the other machine, or what its session reported of it, until
// ApplyPeerMessages. The campaign's inbox is the one place they wait.
void QueuePeerMessage(Campaign& c, ByteView message);
void QueuePeerEvent(Campaign& c, PeerEvent event);

struct PeerDelivery {
  std::size_t applied = 0;
  // Messages still waiting because a handler of the rules is running.
  std::size_t waiting = 0;
  // The first message refused (a wrong size, a value out of range, the wrong machine or
  // moment). Unknown numbers are ignored.
  std::optional<Inspection> refused;
  // What to tell the player of every refused message.
  std::vector<std::string> notices;
  // Set once the other machine has sent too much it may not: the owner of the link
  // should let it go with this text, which names what it sent.
  std::optional<std::string> dismiss;
};

// Applies the waiting events in order, unless a handler of the rules is running.
PeerDelivery ApplyPeerMessages(Campaign& c);

// Applies one message now, whatever is running (tests and ApplyPeerMessages). A refused
// or unknown message changes nothing.
Inspection KVNPlayMessage(Campaign& c, ByteView message);

// The other player has joined. On the host it opens the game: the game parameters, then
// the orders turn (France first, unless the turn is already someone's), and this
// machine's orders phase when the turn is its own.
void PeerJoined(Campaign& c);
// The other player is gone. The game is not stopped and nothing played is lost: the chat
// log and the phase caption say so (with `why`, when the session knows), and the game
// can be saved.
void PeerLeft(Campaign& c, std::string_view why = {});
void SessionClosed(Campaign& c);

// The end of a synchronisation round on the machine that got the turn 0: the host plays
// its movement phase; when the round closed a finished game, the verdict is shown.
void GameIsInSync(Campaign& c);

// A chat line from this machine's player: sent to the other machine and written into the
// own log, cut to the 40 characters the message holds.
void SendMessageBtnClick(Campaign& c, std::string_view text);

// The name the session gives each machine's player: "France" hosts, "Prussia" joins.
const char* PlayerName(Word side);

}  // namespace korvane
