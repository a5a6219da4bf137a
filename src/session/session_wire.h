// What the session itself puts on the wire beside the game's messages: a heartbeat, the
// word that a session is full, and the two datagrams of the search for hosts on the local
// network. Each is a stored record with its field list, like every game message, so the
// same readers, writers and checks apply and the network document is built from them.
//
// The session's numbers (2 to 5) sit below the game's (50 and up) next to the hello (1);
// the game never sees them, and a game that received one would ignore it as unknown.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_layout.h"
#include "net/wire.h"

namespace korvane {

// Sent while a session is open so that the other machine can tell a quiet game from a
// dead machine.
struct HeartbeatMsg {
  static constexpr std::size_t kBytes = 4;
  static constexpr const char* kName = "HeartbeatMsg";
  static constexpr Integer kNumber = 2;
  Integer mbType = kNumber;
};

template <RecordOf<HeartbeatMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
}

// The host's whole answer to a machine that connects once a peer has been admitted.
struct SessionFullMsg {
  static constexpr std::size_t kBytes = 4;
  static constexpr const char* kName = "SessionFullMsg";
  static constexpr Integer kNumber = 3;
  Integer mbType = kNumber;
};

template <RecordOf<SessionFullMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
}

// The host's word to a joining machine whose hello it admitted: from now on the two
// play. Until it comes the joiner is not in the game.
struct WelcomeMsg {
  static constexpr std::size_t kBytes = 4;
  static constexpr const char* kName = "WelcomeMsg";
  static constexpr Integer kNumber = 5;
  Integer mbType = kNumber;
};

template <RecordOf<WelcomeMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
}

// ---------------------------------------------------------------------------------------
// The join code: what the host's player reads out to the other player, and the joining
// machine gives in its hello. Eight letters and digits in two groups of four, from an
// alphabet without the look-alikes 0/O, 1/I/L, drawn from the system's secure source.

// A fresh code, "ABCD-EFGH".
std::string MakeJoinCode();
// The code as typed, in the form it is compared in: capitals, no dashes or spaces;
// anything but letters and digits makes it no code (empty).
std::string NormalJoinCode(std::string_view typed);

// A machine's last word before it lets the other go for what the other sent: why.
struct LeavingMsg {
  static constexpr int kCapacity = 120;
  static constexpr std::size_t kBytes = 4 + 1 + kCapacity;
  static constexpr const char* kName = "LeavingMsg";
  static constexpr Integer kNumber = 4;
  Integer mbType = kNumber;
  ShortString<kCapacity> Why;
};

template <RecordOf<LeavingMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("Why", r.Why, 4);
}

// Whether a session message of R's size passes its field list's checks.
template <StoredRecord R>
bool InspectSessionMessage(ByteView message) {
  ProblemList problems;
  problems.limit = 1;
  CheckStored<R>(message, R::kName, problems);
  return problems.empty();
}

// ---------------------------------------------------------------------------------------
// The search: a machine looking for games broadcasts a query; every host that hears it
// answers the sender directly with its session's name and the TCP port to join. The
// address to join is the one the answer came from.

// The ports a game uses unless the players choose others: TCP for the game, UDP for the
// search.
inline constexpr quint16 kDefaultGamePort = 18060;
inline constexpr quint16 kDefaultSearchPort = 18061;

inline constexpr const char* kSearchQueryMark = "KVNSEEK";
inline constexpr const char* kSearchAnswerMark = "KVNHOST";

struct SearchQuery {
  static constexpr std::size_t kBytes = 10;
  static constexpr const char* kName = "SearchQuery";
  ShortString<7> Mark{kSearchQueryMark};
  Word Version = kProtocolVersion;
};

template <RecordOf<SearchQuery> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Mark", r.Mark, 0);
  v("Version", r.Version, 8);
}

struct SearchAnswer {
  static constexpr std::size_t kBytes = 45;
  static constexpr const char* kName = "SearchAnswer";
  ShortString<7> Mark{kSearchAnswerMark};
  Word Version = kProtocolVersion;
  Word Port = 0;  // where the host listens for the game
  ShortString<32> Session;
};

template <RecordOf<SearchAnswer> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Mark", r.Mark, 0);
  v("Version", r.Version, 8);
  v("Port", r.Port, 10);
  v("Session", r.Session, 12);
}

// A datagram read as a query or an answer of this program's protocol version; anything
// else, of any size, is nothing.
std::optional<SearchQuery> ReadSearchQuery(ByteView datagram);
std::optional<SearchAnswer> ReadSearchAnswer(ByteView datagram);

}  // namespace korvane
