// The wire under the messages: each message's size by its number, the frames that carry
// messages over a byte stream, the hello that opens a session, and the inspection every
// received message passes before anything acts on it.
//
// What comes from the other machine is outside input. A message is trusted only once its
// number is known, its size is exactly that number's size and every field with a legal
// range is inside it, by the same field lists that check a loaded file; a refused
// message changes nothing. A frame's length is checked before any of it is kept, so a
// peer cannot make this machine wait for, or allocate, more than one message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "files/byte_layout.h"
#include "net/messages.h"
#include "state/campaign.h"
#include "state/map_records.h"

namespace korvane {

// ---------------------------------------------------------------------------------------
// The hello: the first message each way. It carries what must agree before two machines
// can play one game: the program, the protocol, and what play never changes in the map
// and the town connections (the rest of the map file, control and stacks, differs
// between the machines as a game goes on).

// Version 2 added the join code.
inline constexpr Word kProtocolVersion = 2;
inline constexpr const char* kProgramName = "Korvane 1806";

struct HelloMsg {
  static constexpr std::size_t kBytes = 62;
  static constexpr const char* kName = "HelloMsg";
  static constexpr Integer kNumber = kHelloMsg;
  Integer mbType = kNumber;
  ShortString<31> Program;
  Word Version = 0;
  Table<Integer, 2> MapDigest;  // the 64-bit digest, low half first
  // The joining machine's copy of the host's join code; the host's own hello leaves it
  // empty, so that nobody learns the code by connecting.
  ShortString<15> Code;
};

template <RecordOf<HelloMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("Program", r.Program, 4);
  v("Version", r.Version, 36);
  v("MapDigest", r.MapDigest, 38);
  v("Code", r.Code, 46);
}

// 64-bit FNV-1a over each hex's terrain, rivers and roads, column by column, then the
// stored bytes of the connection table.
std::uint64_t MapDigest(const TMap& map, const TConnections& connections);
HelloMsg OurHello(const Campaign& c);
// Empty when the two machines may play together; otherwise what to tell the player.
std::string HelloMismatch(const HelloMsg& ours, const HelloMsg& theirs);

// ---------------------------------------------------------------------------------------
// Sizes.

namespace wire_detail {
template <class... M>
constexpr std::size_t Largest(std::tuple<M...>*) {
  std::size_t largest = 0;
  ((largest = M::kBytes > largest ? M::kBytes : largest), ...);
  return largest;
}
}  // namespace wire_detail

// No frame may be longer than the longest message, the hello included.
inline constexpr std::size_t kLargestMessage =
    wire_detail::Largest(static_cast<std::tuple<HelloMsg>*>(nullptr)) >
            wire_detail::Largest(static_cast<AllMessages*>(nullptr))
        ? wire_detail::Largest(static_cast<std::tuple<HelloMsg>*>(nullptr))
        : wire_detail::Largest(static_cast<AllMessages*>(nullptr));

// The size of message `number` (the hello included), 0 for a number the game does not use.
std::size_t MessageSize(Integer number);

// The number in a message's first 4 bytes; 0 when there are fewer.
Integer MessageNumber(ByteView message);

// Builds a message in a buffer of exactly its size.
template <StoredRecord M>
Bytes Encode(const M& message) {
  return WriteRecord(message);
}

// Reads a message that passed InspectMessage as an M.
template <StoredRecord M>
M Decode(ByteView message) {
  M out;
  ReadRecord(message, out);
  return out;
}

// What a received message is allowed to do.
enum class Verdict {
  kAccept,     // a known message, the right size, every value in range
  kUnknown,    // a number the game does not use: ignored
  kBadSize,    // not its number's size (or shorter than a number): the peer is broken
  kBadValues,  // a value out of its range: refused, nothing changes
  // Well formed, but from a machine or at a moment that may not send it (net/round.h):
  // refused, nothing changes. Only the game's receiving side gives this verdict.
  kNotAdmitted,
};

struct Inspection {
  Verdict verdict = Verdict::kAccept;
  Integer number = 0;
  std::string problem;  // for the player, empty when accepted or unknown
};

Inspection InspectMessage(ByteView message);

// ---------------------------------------------------------------------------------------
// Frames: a 4-byte little-endian length, then one message of that length.

Bytes Frame(ByteView message);

// Cuts a byte stream back into messages. Once the stream breaks the framing (a length of
// less than 4 or more than the longest message) the reader keeps nothing more and the
// connection should be dropped with its problem.
class FrameReader {
 public:
  void Append(ByteView bytes);
  // The next whole message, once all of it has arrived.
  std::optional<Bytes> Next();
  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }
  // Bytes received and not yet handed out.
  std::size_t buffered() const { return buffer_.size() - start_; }

 private:
  Bytes buffer_;
  std::size_t start_ = 0;
  std::string problem_;
};

}  // namespace korvane
