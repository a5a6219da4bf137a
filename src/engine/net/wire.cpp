/*
 * Turns raw bytes into checked messages and back. Bytes from the peer enter through
 * FrameReader::Append, come out of Next as whole messages, and pass InspectMessage, which tests
 * number, size and field values in that order. Frame does the reverse for sending. Sizes and
 * checks both look a number up through WithMessageType, so the two agree on which numbers exist.
 * The hello helpers digest the fixed part of the map and compare it with the peer's.
 */
#include "net/wire.h"

#include <utility>

#include "files/blocks.h"

#include "safeguards.h"

namespace korvane {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint8_t byte) {
  hash ^= byte;
  hash *= kFnvPrime;
}

// Calls f.template operator()<M>() for the message type with this number; false when no
// message has it.
template <class F, class... M>
bool WithMessageType(Integer number, F&& f, std::tuple<M...>*) {
  // The comma yields true after the call, so the fold stops at the first matching type and f runs
  // at most once.
  return ((M::kNumber == number ? (f.template operator()<M>(), true) : false) || ...);
}

template <class F>
bool WithMessageType(Integer number, F&& f) {
  // The hello is matched apart from the AllMessages tuple, which keeps it covered by the size
  // lookup and the inspection.
  if (number == kHelloMsg) {
    f.template operator()<HelloMsg>();
    return true;
  }
  return WithMessageType(number, std::forward<F>(f), static_cast<AllMessages*>(nullptr));
}

void PutLength(Bytes& out, std::size_t n) {
  // Low byte first whatever the machine's own byte order: 300 goes out as 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}

}  // namespace

std::uint64_t MapDigest(const TMap& map, const TConnections& connections) {
  std::uint64_t hash = kFnvOffset;
  for (const auto& column : map) {
    for (const TerrainMap& cell : column) {
      Mix(hash, cell.Terrain);
      for (Byte river : cell.River) Mix(hash, river);
      for (Byte road : cell.Road) Mix(hash, road);
    }
  }
  // Hashing the stored form rather than the object in memory keeps padding and byte order out of
  // the digest, so equal tables give equal digests on both machines.
  Bytes table(kConnectionBytes, 0);
  WriteStored(MutableByteView(table), 0, connections);
  for (std::uint8_t byte : table) Mix(hash, byte);
  return hash;
}

HelloMsg OurHello(const Campaign& c) {
  HelloMsg hello;
  hello.Program = kProgramName;
  hello.Version = kProtocolVersion;
  const std::uint64_t digest = MapDigest(c.Map, c.Connections);
  // Each cast keeps 32 bits unchanged, so a half may read as negative; only equality with the
  // peer's halves matters.
  hello.MapDigest[1] = static_cast<Integer>(static_cast<std::uint32_t>(digest));
  hello.MapDigest[2] = static_cast<Integer>(static_cast<std::uint32_t>(digest >> 32));
  return hello;
}

std::string HelloMismatch(const HelloMsg& ours, const HelloMsg& theirs) {
  if (theirs.Program != ours.Program) return "The other machine is not running this game.";
  if (theirs.Version != ours.Version)
    return "The other machine has a different version of the game.";
  if (theirs.MapDigest != ours.MapDigest) return "The other machine has a different map.";
  return "";
}

std::size_t MessageSize(Integer number) {
  // Stays 0 when no type matches, which InspectMessage takes as an unknown number.
  std::size_t size = 0;
  WithMessageType(number, [&]<class M>() { size = M::kBytes; });
  return size;
}

Integer MessageNumber(ByteView message) {
  if (message.size() < 4) return 0;
  Integer number = 0;
  ReadStored(message, 0, number);
  return number;
}

Inspection InspectMessage(ByteView message) {
  Inspection result;
  if (message.size() < 4) {
    result.verdict = Verdict::kBadSize;
    result.problem = "A message of " + ByteCount(message.size()) + " has no number.";
    return result;
  }
  result.number = MessageNumber(message);
  const std::size_t expected = MessageSize(result.number);
  if (expected == 0) {
    result.verdict = Verdict::kUnknown;
    return result;
  }
  if (message.size() != expected) {
    result.verdict = Verdict::kBadSize;
    result.problem = "Message " + std::to_string(result.number) + " has " +
                     ByteCount(message.size()) + ", expected " + ByteCount(expected) + ".";
    return result;
  }
  ProblemList problems;
  // One problem is enough to refuse the message, and only the first is reported.
  problems.limit = 1;
  WithMessageType(result.number,
                  [&]<class M>() { CheckStoredAny<M>(message, M::kName, problems); });
  if (!problems.empty()) {
    result.verdict = Verdict::kBadValues;
    result.problem = problems.items.front().where + " " + problems.items.front().what;
  }
  return result;
}

Bytes Frame(ByteView message) {
  Bytes out;
  out.reserve(4 + message.size());
  PutLength(out, message.size());
  out.insert(out.end(), message.begin(), message.end());
  return out;
}

void FrameReader::Append(ByteView bytes) {
  if (failed()) return;
  // Handed-out bytes are dropped before the buffer grows, so it never holds more than
  // one frame and what has come of the next.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<Bytes> FrameReader::Next() {
  if (failed() || buffered() < 4) return std::nullopt;
  const ByteView rest = ByteView(buffer_).subspan(start_);
  Integer stated = 0;
  ReadStored(rest, 0, stated);
  // Read as unsigned, a negative length becomes at least 2147483648 and fails the upper limit
  // below.
  const auto length = static_cast<std::uint32_t>(stated);
  if (length < 4 || length > kLargestMessage) {
    problem_ = "The other machine sent a frame of " + std::to_string(length) +
               " bytes; no message is shorter than 4 or longer than " +
               std::to_string(kLargestMessage) + ".";
    buffer_.clear();
    start_ = 0;
    return std::nullopt;
  }
  // A 46-byte hello needs 50 bytes here; until they arrive nothing is consumed and a later call
  // tries again.
  if (rest.size() < 4 + length) return std::nullopt;
  Bytes message(rest.begin() + 4, rest.begin() + 4 + length);
  // Only the start moves, so several messages can be taken from one buffer without shifting the
  // rest each time.
  start_ += 4 + length;
  return message;
}

}  // namespace korvane
