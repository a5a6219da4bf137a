// The messages on the wire: every number's size and where its fields lie, the values that
// change form on the way (the signed ground, texts cut to their message), and what a
// message from the other machine must pass before it may change anything.
#include "net/wire.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "net/memory_link.h"
#include "net/senders.h"
#include "state/calendar.h"
#include "net/sync.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

// Name -> offset of every field of message M, from its field list.
template <class M>
std::map<std::string, std::size_t> OffsetsOf() {
  // The instance only gives Fields something to walk. The offsets come from the message's field
  // list, not from how the compiler lays the struct out in memory.
  static const M shape{};
  std::map<std::string, std::size_t> out;
  // The end of the previous field. Each field must start exactly there, so a gap or an overlap
  // fails at the field that causes it. In message 51, mbType ends at 4, nmbr runs from 4 to 6 and
  // checksum from 6 to 10, which must equal kBytes.
  std::size_t end = 0;
  Fields(shape, [&](const char* name, const auto& member, std::size_t offset, auto...) {
    out[name] = offset;
    EXPECT_EQ(offset, end) << M::kName << "." << name << " leaves a gap or overlaps";
    end = offset + StoredSize<std::remove_cvref_t<decltype(member)>>();
  });
  EXPECT_EQ(end, M::kBytes) << M::kName << " fields do not fill it";
  return out;
}

// The pointer parameter exists only so that the message types can be deduced from the tuple.
// Callers pass null and it is never read. Two messages with the same kNumber would share one
// entry, and the count compared in the test would come out short.
template <class... M>
std::map<Integer, std::map<std::string, std::size_t>> AllOffsets(std::tuple<M...>*) {
  std::map<Integer, std::map<std::string, std::size_t>> out;
  ((out[M::kNumber] = OffsetsOf<M>()), ...);
  return out;
}

// One row of the table. The size counts the whole message, including the four bytes of mbType at
// its start, so a message that carries nothing else is 4 bytes long. The fields are a sample,
// because OffsetsOf already checks that every field joins the next.
struct MessageCase {
  Integer number;
  std::size_t size;
  std::vector<std::pair<std::string, std::size_t>> fields;  // a few, with their offsets
};

// The message table as the two machines must both read it.
const std::vector<MessageCase> kMessageTable = {
    {50,
     47,
     {{"GameOver", 4},
      {"Speed", 15},
      {"TurnNbr", 17},
      {"DayNbr", 21},
      {"Phase", 25},
      {"AINmbr", 27},
      {"WeatherConditions", 29},
      {"WeatherGround", 31},
      {"checksum", 33},
      {"WeatherPrevRain1", 37},
      {"WeatherPrevSnow2", 40},
      {"Options", 41}}},
    {51, 10, {{"nmbr", 4}, {"checksum", 6}}},
    {52, 24, {{"nmbr", 4}, {"PlayR", 6}}},
    {53, 10, {{"nmbr", 4}, {"checksum", 6}}},
    {54, 72, {{"VPsR", 4}}},
    {55, 8, {{"checksum", 4}}},
    {58, 303, {{"GRptR", 6}}},
    {59, 10, {{"checksum", 6}}},
    {60, 69, {{"BRptR", 6}}},
    {61, 10, {{"checksum", 6}}},
    {62, 48, {{"ERptR", 6}}},
    {63, 10, {{"checksum", 6}}},
    {64, 42, {{"CRptR", 6}}},
    {65, 10, {{"checksum", 6}}},
    {66, 97, {{"CityR", 6}}},
    {67, 10, {{"checksum", 6}}},
    {68, 52, {{"SplyR", 6}}},
    {69, 10, {{"checksum", 6}}},
    {70, 66, {{"MsgrR", 6}}},
    {71, 10, {{"checksum", 6}}},
    {72, 155, {{"nmbr", 4}, {"BrgdR", 6}}},
    {73, 10, {{"nmbr", 4}, {"checksum", 6}}},
    {74, 163, {{"CrpsR", 6}}},
    {75, 10, {{"checksum", 6}}},
    {76, 89, {{"ArmyR", 6}}},
    {77, 10, {{"checksum", 6}}},
    {78, 41, {{"LdrsR", 6}}},
    {79, 10, {{"checksum", 6}}},
    {80, 6, {{"mbCr", 4}}},
    {81, 124, {{"mbcb", 4}, {"mbbt", 6}}},
    {82, 128, {{"mbcb", 4}, {"mbMySide", 6}, {"mbEnemySide", 8}, {"mbbt", 10}}},
    {83, 6, {{"mbStrategy", 4}}},
    {84, 8, {{"mbLX", 4}, {"mbLY", 6}}},
    {85,
     34,
     {{"mbMySide", 4},
      {"mbEnemySide", 6},
      {"mbLX", 8},
      {"mbLY", 10},
      {"mbcavst", 12},
      {"mbhits", 16},
      {"mbqual", 20},
      {"mbmrl", 24},
      {"mbftg", 28},
      {"mbwinner", 32}}},
    {86, 10, {{"mbUnit", 4}, {"mbLX", 6}, {"mbLY", 8}}},
    {87, 6, {{"mbPlyr", 4}}},
    {88, 4, {}},
    {89, 4, {}},
    {90, 4, {}},
    {91, 4, {}},
    {92, 12, {{"mbAction", 4}, {"mbNmbr", 6}, {"mbValue", 8}, {"mbValue2", 10}}},
    {93,
     37,
     {{"Editable", 4},
      {"StartX", 5},
      {"EndY", 11},
      {"DayNbr", 13},
      {"TurnNbr", 15},
      {"ScenarioNbr", 17},
      {"Diffic", 19},
      {"AINmbr", 21},
      {"WeatherConditions", 23},
      {"WeatherGround", 25},
      {"checksum", 27},
      {"PrussianLeadershipImproved", 31},
      {"FreeDeploy", 36}}},
    {94, 4, {}},
    {97, 6, {{"Side", 4}}},
    {98,
     19,
     {{"Progress", 4},
      {"TurnNbr", 6},
      {"DayNbr", 8},
      {"Phase", 10},
      {"Conditions", 12},
      {"Ground", 13},
      {"Date", 14}}},
    {99, 6, {{"Side", 4}}},
    {100, 45, {{"Msg", 4}}},
    {101, 69, {{"Msg", 4}}},
    {103, 4, {}},
    {104, 6, {{"mbBr", 4}}},
    {105, 12, {{"Digest", 4}}},
};

TEST(Wire, EveryMessageHasItsSizeAndFieldOffsets) {
  const auto offsets = AllOffsets(static_cast<AllMessages*>(nullptr));
  EXPECT_EQ(offsets.size(), kMessageTable.size()) << "a message is missing from one list";
  for (const MessageCase& m : kMessageTable) {
    SCOPED_TRACE("message " + std::to_string(m.number));
    EXPECT_EQ(MessageSize(m.number), m.size);
    ASSERT_TRUE(offsets.contains(m.number));
    const auto& fields = offsets.at(m.number);
    EXPECT_EQ(fields.at("mbType"), 0u);
    for (const auto& [name, offset] : m.fields) {
      ASSERT_TRUE(fields.contains(name)) << name;
      EXPECT_EQ(fields.at(name), offset) << name;
    }
  }
  // Numbers the game does not use, and the hello outside the game's numbers.
  for (Integer unused : {0, 2, 49, 56, 57, 95, 96, 102, 106, -1})
    EXPECT_EQ(MessageSize(unused), 0u);
  EXPECT_EQ(MessageSize(kHelloMsg), HelloMsg::kBytes);
  EXPECT_EQ(kLargestMessage, 303u);
}

// Two campaigns joined in memory; what `from` sends is applied by `to` at once.
struct Pair {
  // Members are built in this order and destroyed in reverse. The screens come first because the
  // campaigns are constructed on them, and the session comes last because it joins two campaigns
  // that must already exist.
  HeadlessFrontend screenA;
  HeadlessFrontend screenB;
  std::unique_ptr<Campaign> a = testing::NewCampaign(screenA);
  std::unique_ptr<Campaign> b = testing::NewCampaign(screenB);
  MemorySession session;
  Pair() { session.Join(*a, *b); }
  // Takes the oldest message waiting for b without applying it; b changes only when a test hands
  // the bytes to ReceiveMessage. An empty queue records a failure and yields an empty message, so
  // the test carries on without reading an empty optional.
  Bytes TakeAtB() {
    std::optional<Bytes> m = session.second().Receive();
    EXPECT_TRUE(m.has_value());
    return m.value_or(Bytes{});
  }
};

TEST(Wire, GroundTravelsSignExtendedAndComesBackSigned) {
  Pair p;
  p.a->Game.Weather.Ground = -3;
  p.a->Game.Weather.Conditions = kRaining;
  p.a->Game.TurnNbr = 7;
  SendingGameData(*p.a);
  const Bytes m = p.TakeAtB();
  ASSERT_EQ(m.size(), 47u);
  EXPECT_EQ(m[31] | (m[32] << 8), 65533);
  p.b->Round = RoundStep::kRecordsComing;
  EXPECT_EQ(ReceiveMessage(*p.b, m).inspection.verdict, Verdict::kAccept);
  EXPECT_EQ(p.b->Game.Weather.Ground, -3);
  EXPECT_EQ(p.b->Game.TurnNbr, 7);
  // A change of weather is announced; the answer is "next player is ready".
  EXPECT_EQ(p.screenB.messages, std::vector<std::string>{"Weather is Raining."});
  EXPECT_EQ(MessageNumber(p.session.second().Sent().back()), 88);

  // Also in the game parameters.
  SendingGameParameterData(*p.a);
  const Bytes para = p.TakeAtB();
  EXPECT_EQ(para[25] | (para[26] << 8), 65533);
}

TEST(Wire, HeaderWithGroundOutsideItsRangeChangesNothing) {
  Pair p;
  p.b->Game.TurnNbr = 3;
  p.b->Round = RoundStep::kRecordsComing;
  for (Word ground : {Word{11}, Word{65525}, Word{300}, Word{0x8000}}) {
    TKVNSendingGameDataMsg m;
    m.TurnNbr = 9;
    m.WeatherGround = ground;
    EXPECT_EQ(ReceiveMessage(*p.b, Encode(m)).inspection.verdict, Verdict::kBadValues) << ground;
  }
  EXPECT_EQ(p.b->Game.TurnNbr, 3);
  EXPECT_TRUE(p.session.second().Sent().empty());
}

TEST(Wire, TextsAreCutToTheirMessage) {
  Pair p;
  // Both texts are longer than their fields. The battle message has 69 - 4 = 65 bytes for Msg and
  // keeps 64 characters; the chat message has 45 - 4 = 41 and keeps 40.
  const std::string battle(70, 'b');
  const std::string chat(50, 'c');
  SendBattleMessage(*p.a, battle);
  SendChatMessage(*p.a, chat);
  SendChatMessage(*p.a, "Vive");

  // The queue keeps the order of sending, so the battle text comes first, then the long chat, then
  // the short one.
  const auto memo = Decode<TKVNBattleMsg>(p.TakeAtB());
  EXPECT_EQ(memo.Msg.str(), battle.substr(0, 64));
  const Bytes chatBytes = p.TakeAtB();
  ASSERT_EQ(chatBytes.size(), 45u);
  EXPECT_EQ(Decode<TKVNCHATMSG>(chatBytes).Msg.str(), chat.substr(0, 40));
  // A text shorter than its field comes back at its own length, with no padding.
  EXPECT_EQ(Decode<TKVNCHATMSG>(p.TakeAtB()).Msg.str(), "Vive");
}

TEST(Wire, WrongSizesAndUnknownNumbersAreTold) {
  for (const MessageCase& m : kMessageTable) {
    SCOPED_TRACE("message " + std::to_string(m.number));
    Bytes bytes(m.size, 0);
    bytes[0] = static_cast<std::uint8_t>(m.number);
    // The body is all zeros, which may or may not pass the checks on values, so the test asks only
    // that the size is not what gets refused.
    EXPECT_NE(InspectMessage(bytes).verdict, Verdict::kBadSize);
    // The shortest messages are 4 bytes, so the smaller wrong size can be 3, less than the number
    // itself needs. That must still be reported as a bad size.
    for (std::size_t wrong : {m.size - 1, m.size + 1}) {
      Bytes other(wrong, 0);
      other[0] = static_cast<std::uint8_t>(m.number);
      const Inspection seen = InspectMessage(other);
      EXPECT_EQ(seen.verdict, Verdict::kBadSize);
      EXPECT_FALSE(seen.problem.empty());
    }
  }
  EXPECT_EQ(InspectMessage(Bytes{56, 0, 0, 0}).verdict, Verdict::kUnknown);
  // The first byte reads 88, but two bytes cannot hold a whole message number, so the size is
  // judged before the number is looked up.
  EXPECT_EQ(InspectMessage(Bytes{88, 0}).verdict, Verdict::kBadSize);
  EXPECT_EQ(InspectMessage(Bytes{}).verdict, Verdict::kBadSize);
}

TEST(Wire, CarriedRecordsAreCheckedAsLoadedOnes) {
  Pair p;
  const Word corps = testing::AddCorps(*p.b, testing::AddArmy(*p.b, kFrance, 5, 5), 5, 5, "Davout");
  const Word d = testing::AddDivision(*p.b, kFrance, corps, 5, 5);
  const TGame before = p.b->Game;
  p.b->Round = RoundStep::kRecordsComing;

  struct Case {
    const char* what;
    Bytes bytes;
  };
  TKVNSendingDvnsDataMsg goodDivision;
  goodDivision.nmbr = d;
  goodDivision.record = p.b->Game.Brgd[d];
  goodDivision.record.Strngth = 1234;

  TKVNSendingDvnsDataMsg badCorps = goodDivision;
  badCorps.record.Crp = 25;  // a corps that does not exist
  TKVNSendingCorpsDataMsg pastTable;
  pastTable.nmbr = 200;  // 18 corps
  TKVNSendingDvnsDataMsg indexZero = goodDivision;
  indexZero.nmbr = 0;
  TKVNSendDvnsCheckSumMsg sumPastTable;
  sumPastTable.nmbr = kDivisions + 1;
  TKVNMoveUnit offMap;
  offMap.mbAction = kMoveDivision;
  offMap.mbNmbr = d;
  offMap.mbValue = 44;
  Bytes badBoolean = Encode(goodDivision);
  badBoolean[6 + 22] = 2;  // the division's Active

  const std::vector<Case> refused = {
      {"corps 25", Encode(badCorps)},
      {"corps index 200", Encode(pastTable)},
      {"division checksum index 97", Encode(sumPastTable)},
      {"a move off the map", Encode(offMap)},
      {"a Boolean of 2", badBoolean},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const Receipt r = ReceiveMessage(*p.b, c.bytes);
    EXPECT_EQ(r.inspection.verdict, Verdict::kBadValues);
    EXPECT_FALSE(r.inspection.problem.empty());
  }
  // Index 0 passes the check and names nothing.
  EXPECT_EQ(ReceiveMessage(*p.b, Encode(indexZero)).inspection.verdict, Verdict::kAccept);
  EXPECT_TRUE(p.b->Game == before);
  EXPECT_TRUE(p.session.second().Sent().empty());

  // The sound record is copied whole.
  EXPECT_EQ(ReceiveMessage(*p.b, Encode(goodDivision)).inspection.verdict, Verdict::kAccept);
  EXPECT_EQ(p.b->Game.Brgd[d].Strngth, 1234);
  EXPECT_TRUE(p.b->Game.Brgd[d] == goodDivision.record);
}

TEST(Wire, FramesCarryMessagesWholeHoweverTheStreamIsCut) {
  const std::vector<Bytes> messages = {Encode(TKVNConfirmSyncMsg{}),
                                       Encode(TKVNSendingGenReportsDataMsg{}),
                                       Encode(TKVNMyTurnMsg{})};
  Bytes stream;
  for (const Bytes& m : messages) {
    const Bytes f = Frame(m);
    // The frame starts with the message's length in four bytes, low byte first, not counting those
    // four. A message of 303 bytes starts with 0x2F, 0x01, 0, 0.
    EXPECT_EQ(f[0] | (f[1] << 8) | (f[2] << 16) | (f[3] << 24), static_cast<int>(m.size()));
    stream.insert(stream.end(), f.begin(), f.end());
  }
  // Pieces of 1 and 3 bytes split the length itself, so the reader has to keep a partial length
  // between calls. The last size delivers all the frames in one piece, which is why Next is called
  // until it has nothing more to give.
  for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(cut));
    FrameReader reader;
    std::vector<Bytes> got;
    for (std::size_t at = 0; at < stream.size(); at += cut) {
      // The last piece may be shorter than the others.
      const std::size_t n = std::min(cut, stream.size() - at);
      reader.Append(ByteView(stream).subspan(at, n));
      while (auto m = reader.Next()) got.push_back(*m);
    }
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(got, messages);
    // Nothing may remain once the last message is out, or it would be taken for the start of the
    // next frame.
    EXPECT_EQ(reader.buffered(), 0u);
  }
}

TEST(Wire, FramesOutsideTheMessageSizesBreakTheStream) {
  // The first length is 0x80000000, which is negative when read as a signed 32-bit number, so a
  // signed comparison with the upper limit would miss it. 0x0130 is 304, one more than the largest
  // message, and 3 is less than the four bytes of a message number.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"2 GB", {0x00, 0x00, 0x00, 0x80, 1, 2, 3}},
      {"one past the longest", {0x30, 0x01, 0x00, 0x00}},  // 304
      {"shorter than a number", {0x03, 0x00, 0x00, 0x00, 88, 0, 0}},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    FrameReader reader;
    reader.Append(bytes);
    EXPECT_FALSE(reader.Next().has_value());
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.problem().empty());
    // The bytes after the bad length are dropped too, since nothing in them marks where another
    // frame would begin.
    EXPECT_EQ(reader.buffered(), 0u);
    // A sound frame added afterwards must not revive the reader.
    reader.Append(Frame(Encode(TKVNConfirmSyncMsg{})));
    EXPECT_FALSE(reader.Next().has_value()) << "a broken stream stays broken";
  }
  // A frame cut short waits for the rest.
  FrameReader reader;
  const Bytes f = Frame(Encode(TKVNSendingDvnsDataMsg{}));
  // 100 bytes of a frame of 4 + 155 = 159. An incomplete frame is not an error, so Next returns
  // nothing and the reader does not fail.
  reader.Append(ByteView(f).first(100));
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_FALSE(reader.failed());
}

TEST(Wire, HelloComparesProgramVersionAndWhatPlayNeverChangesInTheMap) {
  HeadlessFrontend screen;
  auto c = testing::NewCampaign(screen);
  const HelloMsg ours = OurHello(*c);
  const HelloMsg back = Decode<HelloMsg>(Encode(ours));
  EXPECT_EQ(InspectMessage(Encode(ours)).verdict, Verdict::kAccept);
  // An empty text means that the two machines match.
  EXPECT_EQ(HelloMismatch(ours, back), "");

  // Control and stacks change in play; the digest must not see them.
  c->Map[4][4].Side = kPrussia;
  c->Map[4][4].StackNmbr = 2;
  // The first hello was made before the two changes above and this one after them, from the same
  // campaign.
  EXPECT_EQ(HelloMismatch(ours, OurHello(*c)), "");

  const std::vector<std::pair<const char*, std::function<void(Campaign&)>>> mapChanges = {
      {"terrain", [](Campaign& g) { g.Map[4][4].Terrain = kWoods; }},
      {"river", [](Campaign& g) { g.Map[43][32].River[2] = 1; }},
      {"road", [](Campaign& g) { g.Map[1][1].Road[6] = 1; }},
      {"connection", [](Campaign& g) { g.Connections[1500].DX = 1; }},
  };
  for (const auto& [what, change] : mapChanges) {
    SCOPED_TRACE(what);
    HeadlessFrontend other;
    // A fresh campaign for each change, so every kind of map data has to alter the digest by
    // itself.
    auto d = testing::NewCampaign(other);
    change(*d);
    EXPECT_EQ(HelloMismatch(ours, OurHello(*d)), "The other machine has a different map.");
  }
  HelloMsg older = ours;
  // The version here is higher than ours, despite the variable's name: a difference in either
  // direction has to be refused.
  older.Version = kProtocolVersion + 1;
  EXPECT_EQ(HelloMismatch(ours, older), "The other machine has a different version of the game.");
  HelloMsg stranger = ours;
  stranger.Program = "Something else";
  EXPECT_EQ(HelloMismatch(ours, stranger), "The other machine is not running this game.");
}

}  // namespace
}  // namespace korvane
