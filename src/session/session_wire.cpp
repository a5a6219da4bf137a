#include "session/session_wire.h"

#include <QRandomGenerator>

#include <cctype>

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

constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

}  // namespace

std::string MakeJoinCode() {
  QRandomGenerator* secure = QRandomGenerator::system();
  std::string code;
  for (int i = 0; i < 8; ++i) {
    if (i == 4) code += '-';
    code += kCodeAlphabet[secure->bounded(static_cast<quint32>(kCodeAlphabet.size()))];
  }
  return code;
}

std::string NormalJoinCode(std::string_view typed) {
  std::string out;
  for (char ch : typed) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '-' || ch == ' ') continue;
    if (!std::isalnum(u)) return "";
    out += static_cast<char>(std::toupper(u));
  }
  return out;
}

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
