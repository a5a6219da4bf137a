// The network frame reader and the message check: a byte stream from a peer, cut into
// pieces of any size, gives frames until the framing breaks, and every message is judged
// without reading past its end; an accepted message decodes and encodes back unchanged
// in size.
#include "fuzz_support.h"
#include "net/wire.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets how the stream arrives: in pieces of 1..256 bytes.
  const std::size_t piece = std::size_t{data[0]} + 1;
  const ByteView stream = fuzz::View(data + 1, size - 1);
  FrameReader reader;
  std::size_t handed = 0;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    reader.Append(stream.subspan(at, std::min(piece, stream.size() - at)));
    while (std::optional<Bytes> message = reader.Next()) {
      handed += message->size() + 4;
      const Inspection seen = InspectMessage(ByteView(*message));
      if (seen.verdict == Verdict::kAccept)
        fuzz::Require(message->size() == MessageSize(seen.number),
                      "an accepted message of the wrong size");
      if (seen.verdict == Verdict::kBadSize || seen.verdict == Verdict::kBadValues)
        fuzz::RequireOneLine(seen.problem);
    }
    if (reader.failed()) {
      fuzz::RequireOneLine(reader.problem());
      break;
    }
  }
  fuzz::Require(reader.failed() || handed + reader.buffered() == stream.size(),
                "the reader lost bytes");
  return 0;
}
