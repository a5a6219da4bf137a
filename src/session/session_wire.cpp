#include "session/session_wire.h"

namespace korvane {

namespace {

// A datagram of exactly R's size whose every field passes its checks; the caller then
// looks at the mark and the version.
template <StoredRecord R>
std::optional<R> ReadDatagram(ByteView datagram) {
  if (datagram.size() != R::kBytes) return std::nullopt;
  ProblemList problems;
  problems.limit = 1;
  CheckStored<R>(datagram, R::kName, problems);
  if (!problems.empty()) return std::nullopt;
  R out;
  ReadRecord(datagram, out);
  return out;
}

}  // namespace

std::optional<SearchQuery> ReadSearchQuery(ByteView datagram) {
  std::optional<SearchQuery> query = ReadDatagram<SearchQuery>(datagram);
  if (!query || query->Mark.view() != kSearchQueryMark || query->Version != kProtocolVersion)
    return std::nullopt;
  return query;
}

std::optional<SearchAnswer> ReadSearchAnswer(ByteView datagram) {
  std::optional<SearchAnswer> answer = ReadDatagram<SearchAnswer>(datagram);
  if (!answer || answer->Mark.view() != kSearchAnswerMark || answer->Version != kProtocolVersion ||
      answer->Port == 0)
    return std::nullopt;
  return answer;
}

}  // namespace korvane
