// The network document players and other implementers read must list the messages the
// code sends, with their sizes, offsets and legal values: its tables are compared with
// tables written here from the same field lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/messages.h"
#include "net/round.h"
#include "net/wire.h"
#include "session/session_wire.h"

namespace korvane {
namespace {

// "offset `name`", with the legal values where the field list gives them.
template <class M>
std::string FieldsOf() {
  static const M shape{};
  std::string out;
  Fields(shape, [&](const char* name, const auto&, std::size_t offset, auto... extra) {
    if (!out.empty()) out += ", ";
    out += std::to_string(offset) + " `" + name + "`";
    if (const std::optional<Range> r = RangeOf(extra...))
      out += " " + std::to_string(r->lo) + ".." + std::to_string(r->hi);
  });
  return out;
}

template <class M>
std::string Row(const std::string& number) {
  return "| " + number + " | `" + M::kName + "` | " + std::to_string(M::kBytes) + " | " +
         FieldsOf<M>() + " |\n";
}

std::string MessageTable() {
  std::map<Integer, std::string> rows;
  [&]<class... M>(std::tuple<M...>*) {
    ((rows[M::kNumber] = Row<M>(std::to_string(M::kNumber))), ...);
  }(static_cast<std::tuple<HelloMsg, HeartbeatMsg, SessionFullMsg, LeavingMsg, WelcomeMsg>*>(
      nullptr));
  [&]<class... M>(std::tuple<M...>*) {
    ((rows[M::kNumber] = Row<M>(std::to_string(M::kNumber))), ...);
  }(static_cast<AllMessages*>(nullptr));
  std::string out =
      "| No. | Record | Bytes | Fields: offset `name` legal values |\n"
      "|---:|---|---:|---|\n";
  for (const auto& [number, row] : rows) out += row;
  return out;
}

// Who may send each message and when the receiver takes it, one row per rule, in the
// order the rules are written.
std::string WhoSendsTable() {
  std::map<Integer, std::string> names;
  [&]<class... M>(std::tuple<M...>*) {
    ((names[M::kNumber] = M::kName), ...);
  }(static_cast<AllMessages*>(nullptr));
  std::string out =
      "| No. | Record | Sent by | Taken |\n"
      "|---:|---|---|---|\n";
  for (const MessageRule& rule : MessageRules())
    out += "| " + std::to_string(rule.number) + " | `" + names[rule.number] + "` | " +
           SenderText(rule.from) + " | " + MomentText(rule) + " |\n";
  return out;
}

template <class D>
std::string DatagramRow() {
  return "| `" + std::string(D::kName) + "` | " + std::to_string(D::kBytes) + " | " +
         FieldsOf<D>() + " |\n";
}

std::string DatagramTable() {
  return "| Datagram | Bytes | Fields: offset `name` |\n"
         "|---|---:|---|\n" +
         DatagramRow<SearchQuery>() + DatagramRow<SearchAnswer>();
}

// The text between a marker line and the next blank line.
std::string Block(const std::string& doc, const std::string& marker) {
  const auto at = doc.find(marker + "\n");
  if (at == std::string::npos) return "(no " + marker + " in the document)";
  const auto start = at + marker.size() + 1;
  const auto end = doc.find("\n\n", start);
  return doc.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

TEST(NetworkDocument, ItsTablesAreTheMessagesTheCodeSends) {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/docs/network.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/network.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  EXPECT_EQ(Block(doc, "<!-- messages: generated from the field lists -->"), MessageTable())
      << "replace the table in docs/network.md with:\n"
      << MessageTable();
  EXPECT_EQ(Block(doc, "<!-- senders: generated from the table of who may send what -->"),
            WhoSendsTable())
      << "replace the table in docs/network.md with:\n"
      << WhoSendsTable();
  EXPECT_EQ(Block(doc, "<!-- datagrams: generated from the field lists -->"), DatagramTable())
      << "replace the table in docs/network.md with:\n"
      << DatagramTable();
}

// Every message of the game has a rule, so none is taken unchecked by default.
TEST(NetworkDocument, EveryMessageHasARuleOfWhoMaySendIt) {
  std::vector<std::pair<Integer, std::string>> messages;
  [&]<class... M>(std::tuple<M...>*) {
    (messages.push_back({M::kNumber, M::kName}), ...);
  }(static_cast<AllMessages*>(nullptr));
  for (const auto& [number, name] : messages) {
    const Integer n = number;
    EXPECT_TRUE(std::any_of(MessageRules().begin(), MessageRules().end(),
                            [n](const MessageRule& r) { return r.number == n; }))
        << name;
  }
}

TEST(NetworkDocument, TheTableHasEveryNumberWithItsSize) {
  const std::string table = MessageTable();
  // 51 game messages and the session's five (hello, heartbeat, full session, leaving and
  // welcome), each on one line.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 56);
  EXPECT_NE(table.find("| 72 | `TKVNSendingDvnsDataMsg` | 155 | 0 `mbType`, 4 `nmbr` 0..96, "
                       "6 `BrgdR` |\n"),
            std::string::npos);
  EXPECT_NE(table.find("| 1 | `HelloMsg` | 62 |"), std::string::npos);
  EXPECT_NE(table.find("| 83 | `TKVNBattleStrategyMsg` | 6 | 0 `mbType`, 4 `mbStrategy` 1..5 |"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane
