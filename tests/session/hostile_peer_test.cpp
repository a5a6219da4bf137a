// A machine on the other end that does not play by the rules, speaking through a raw
// socket: it never says hello, says the wrong one, sends frames no message fits, sizes
// that are not their number's, values out of range, floods, or vanishes mid-stream. The
// session must survive all of it, tell the player what happened, and hand the game
// nothing that could change a record.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "headless_frontend.h"
#include "net/messages.h"
#include "net/sync.h"
#include "session/session_wire.h"
#include "session/tcp_session.h"
#include "session_support.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using namespace korvane::testing;
using Kind = SessionItem::Kind;

class HostilePeer : public ::testing::Test {
 protected:
  HostilePeer() { EXPECT_TRUE(host.Host(QHostAddress::LocalHost, 0)); }

  // A raw machine that has said a proper hello and been admitted.
  std::unique_ptr<RawPeer> Admitted() {
    auto raw = std::make_unique<RawPeer>();
    EXPECT_TRUE(raw->Connect("127.0.0.1", host.port()));
    const std::optional<Bytes> hello = raw->Receive();
    EXPECT_TRUE(hello && MessageNumber(*hello) == kHelloMsg);
    raw->SendFrame(Encode(TestHello()));
    EXPECT_TRUE(Has(TakeUntil(host, Kind::kPeerJoined), Kind::kPeerJoined));
    return raw;
  }

  // A raw machine sends no heartbeats, so the silence allowed is long enough that a
  // slow test machine never mistakes a pause between steps for a dead peer.
  static SessionSettings Patient() {
    SessionSettings s = Quick();
    s.heartbeat = 100ms;
    s.silence = 1500ms;
    return s;
  }
  TcpSession host{TestHello(), Patient()};
};

// Machines that never get in. Each is refused with a reason, is disconnected, has heard
// our hello first (so that a real machine can see for itself what differs), and leaves
// the host listening.
TEST_F(HostilePeer, MachinesThatNeverGetInAreRefusedWithAReason) {
  HelloMsg otherVersion = TestHello();
  otherVersion.Version = kProtocolVersion + 1;
  Bytes longHello = Encode(TestHello());
  longHello.push_back(0);
  Bytes damagedHello = Encode(TestHello());
  damagedHello[4] = 200;  // the program name's length, past its capacity

  struct Case {
    const char* what;
    Bytes bytes;  // what the machine sends after connecting
    bool closeAfter;
    std::string text;  // the start of what the host's player is told
  };
  const Bytes twoGigabytes = LengthPrefix(0x80000000u);
  Bytes halfHello = Frame(Encode(TestHello()));
  halfHello.resize(20);
  HelloMsg wrongCode = TestHello();
  wrongCode.Code = "ABCD-EFGH";  // another session's, replayed
  HelloMsg noCode = TestHello();
  noCode.Code = "";
  const std::vector<Case> cases = {
      {"a hello from another session", Frame(Encode(wrongCode)), false,
       "A machine gave a join code that is not this game's."},
      {"a hello with no code", Frame(Encode(noCode)), false,
       "A machine gave a join code that is not this game's."},
      {"silence", {}, false, "A machine connected but never said hello."},
      {"connects and leaves", {}, true, "A machine connected and left without saying hello."},
      {"a game message first", Frame(Encode(TKVNConfirmSyncMsg{})), false,
       "The other machine did not say hello"},
      {"another version", Frame(Encode(otherVersion)), false,
       "The other machine has a different version of the game."},
      {"a hello of another size", Frame(longHello), false,
       "The other machine has a different version of the game."},
      {"another map", Frame(Encode(TestHello(42))), false,
       "The other machine has a different map."},
      {"a damaged hello", Frame(damagedHello), false, "The other machine's hello is damaged"},
      {"a 2 GB length", twoGigabytes, false, "The other machine sent a frame of 2147483648 bytes"},
      {"a length under 4", LengthPrefix(3), false, "The other machine sent a frame of 3 bytes"},
      {"half a hello, then gone", halfHello, true,
       "A machine connected and left without saying hello."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawPeer raw;
    ASSERT_TRUE(raw.Connect("127.0.0.1", host.port()));
    const std::optional<Bytes> hello = raw.Receive();
    ASSERT_TRUE(hello.has_value());
    // The host's hello never gives its code away.
    HelloMsg hostHello = TestHello();
    hostHello.Code = "";
    EXPECT_EQ(*hello, Encode(hostHello));
    if (!c.bytes.empty()) raw.Send(c.bytes);
    if (c.closeAfter) raw.Close();
    const auto items = TakeUntil(host, Kind::kRefused, 10s);
    ASSERT_TRUE(Has(items, Kind::kRefused));
    EXPECT_EQ(Last(items, Kind::kRefused)->text.rfind(c.text, 0), 0u)
        << Last(items, Kind::kRefused)->text;
    EXPECT_FALSE(Has(items, Kind::kPeerJoined));
    EXPECT_FALSE(Has(items, Kind::kMessage));
    if (!c.closeAfter) {
      EXPECT_TRUE(raw.ClosedByOther());
    }
    EXPECT_EQ(host.state(), TcpSession::State::kHosting);
  }
  // After all of that, a proper machine still gets in.
  EXPECT_TRUE(Admitted() != nullptr);
}

// Connections that trickle their hello a byte at a time hold every place for a hello.
// A machine that comes at once hears the host is busy; once they have had a second the
// longest waiting one gives its place up, and the real joiner gets in past all eight.
TEST_F(HostilePeer, SlowConnectionsCannotLockTheRealJoinerOut) {
  std::vector<std::unique_ptr<RawPeer>> slow;
  const Bytes hello = Frame(Encode(TestHello()));
  for (int i = 0; i < 8; ++i) {
    slow.push_back(std::make_unique<RawPeer>());
    ASSERT_TRUE(slow.back()->Connect("127.0.0.1", host.port()));
    slow.back()->Send(Bytes(hello.begin(), hello.begin() + 1));
  }
  PumpFor(100ms);

  TcpSession early(TestHello(), Quick());
  early.Join(QHostAddress::LocalHost, host.port());
  const auto turnedAway = TakeUntil(early, Kind::kRefused);
  ASSERT_TRUE(Has(turnedAway, Kind::kRefused));
  EXPECT_EQ(Last(turnedAway, Kind::kRefused)->text,
            "The host turned this machine away: The host is busy; try again.");

  PumpFor(1100ms);
  TcpSession real(TestHello(), Quick());
  real.Join(QHostAddress::LocalHost, host.port());
  EXPECT_TRUE(Has(TakeUntil(real, Kind::kPeerJoined), Kind::kPeerJoined));
  EXPECT_TRUE(Has(TakeUntil(host, Kind::kPeerJoined), Kind::kPeerJoined));
  EXPECT_EQ(host.state(), TcpSession::State::kConnected);
}

// Every message of a wrong size ends the connection with the number and both sizes; the
// host then waits for a machine again.
TEST_F(HostilePeer, AWrongSizeForAnyNumberEndsTheConnection) {
  std::vector<std::pair<Integer, std::size_t>> sizes;
  [&]<class... M>(std::tuple<M...>*) {
    (sizes.push_back({M::kNumber, M::kBytes}), ...);
  }(static_cast<AllMessages*>(nullptr));
  sizes.push_back({HeartbeatMsg::kNumber, HeartbeatMsg::kBytes});
  sizes.push_back({SessionFullMsg::kNumber, SessionFullMsg::kBytes});
  sizes.push_back({kHelloMsg, HelloMsg::kBytes});
  ASSERT_EQ(sizes.size(), 54u);

  for (const auto& [number, size] : sizes) {
    for (const std::size_t wrong : {size - 1, size + 1}) {
      if (wrong < 4) continue;  // no room for a number
      SCOPED_TRACE("message " + std::to_string(number) + " of " + std::to_string(wrong));
      std::unique_ptr<RawPeer> raw = Admitted();
      Bytes message(wrong, 0);
      message[0] = static_cast<std::uint8_t>(number);
      raw->SendFrame(message);
      const auto items = TakeUntil(host, Kind::kPeerLeft);
      ASSERT_TRUE(Has(items, Kind::kPeerLeft));
      // One byte more than the longest message no longer fits a frame.
      const std::string told = wrong > kLargestMessage
                                   ? "frame of " + std::to_string(wrong) + " bytes"
                                   : "Message " + std::to_string(number) + " has " +
                                         std::to_string(wrong) + " bytes, expected " +
                                         std::to_string(size) + " bytes.";
      EXPECT_NE(Last(items, Kind::kPeerLeft)->text.find(told), std::string::npos)
          << Last(items, Kind::kPeerLeft)->text;
      EXPECT_FALSE(Has(items, Kind::kMessage));
      EXPECT_TRUE(raw->ClosedByOther());
      EXPECT_EQ(host.state(), TcpSession::State::kHosting);
    }
  }
}

TEST_F(HostilePeer, FramesNoMessageFitsEndTheConnectionAfterWhatCameBefore) {
  const Bytes before = Encode(TKVNCheckSumCompleteMsg{});
  struct Case {
    const char* what;
    Bytes bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a 2 GB length", LengthPrefix(0x80000000u), "frame of 2147483648 bytes"},
      {"one past the longest message", LengthPrefix(kLargestMessage + 1), "frame of 304 bytes"},
      {"an empty frame", LengthPrefix(0), "frame of 0 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<RawPeer> raw = Admitted();
    Bytes stream = Frame(before);
    stream.insert(stream.end(), c.bytes.begin(), c.bytes.end());
    stream.resize(stream.size() + 64, 0xEE);  // whatever follows is never looked at
    raw->Send(stream);
    const auto items = TakeUntil(host, Kind::kPeerLeft);
    ASSERT_TRUE(Has(items, Kind::kPeerLeft));
    EXPECT_NE(Last(items, Kind::kPeerLeft)->text.find(c.text), std::string::npos)
        << Last(items, Kind::kPeerLeft)->text;
    EXPECT_EQ(MessagesIn(items), std::vector<Bytes>{before});
    EXPECT_TRUE(raw->ClosedByOther());
  }
}

TEST_F(HostilePeer, ATruncatedFrameIsNeverDelivered) {
  std::unique_ptr<RawPeer> raw = Admitted();
  const Bytes whole = Encode(TKVNConfirmSyncMsg{});
  const Bytes record = Frame(Encode(TKVNSendingDvnsDataMsg{}));
  Bytes stream = Frame(whole);
  stream.insert(stream.end(), record.begin(), record.begin() + 60);  // 60 of 159 bytes
  raw->Send(stream);
  PumpFor(100ms);
  raw->Abort();
  const auto items = TakeUntil(host, Kind::kPeerLeft);
  ASSERT_TRUE(Has(items, Kind::kPeerLeft));
  EXPECT_EQ(MessagesIn(items), std::vector<Bytes>{whole});
}

// Values out of their ranges are refused one by one: the player is told, the connection
// stays, and a game that applies everything it was handed changes nothing.
TEST_F(HostilePeer, ValuesOutOfRangeAreRefusedAndNoRecordChanges) {
  HeadlessFrontend screen;
  std::unique_ptr<Campaign> game = NewCampaign(screen);
  const Word army = AddArmy(*game, kFrance, 5, 5);
  const Word corps = AddCorps(*game, army, 5, 5, "Soult");
  const Word division = AddDivision(*game, kFrance, corps, 5, 5);
  game->Game.Network = true;
  game->PlayerSide = kFrance;
  game->EnemySide = kPrussia;
  game->Game.PlayerTurn = kFrance;
  game->IsHost = true;
  const TGame before = game->Game;

  TKVNSendingDvnsDataMsg badCorps;
  badCorps.nmbr = division;
  badCorps.record = before.Brgd[division];
  badCorps.record.Crp = 25;
  TKVNSendingCorpsDataMsg corpsPastTable;
  corpsPastTable.nmbr = 200;
  TKVNSendDvnsCheckSumMsg sumPastTable;
  sumPastTable.nmbr = kDivisions + 1;
  TKVNSendingMessengerDataMsg messengerPastTable;
  messengerPastTable.nmbr = kMessengers + 1;
  TKVNMoveUnit offMap;
  offMap.mbAction = kMoveDivision;
  offMap.mbNmbr = division;
  offMap.mbValue = kMapColumns + 1;
  offMap.mbValue2 = 3;
  TKVNMoveUnit noSuchKind;
  noSuchKind.mbAction = 9;
  noSuchKind.mbNmbr = 1;
  TKVNMyTurnMsg sideThree;
  sideThree.value = 3;
  TKVNBattleStrategyMsg strategySix;
  strategySix.value = 6;
  TKVNShatteredMsg corpsNineteen;
  corpsNineteen.value = kCorps + 1;
  TKVNBattleResolvedMsg battlePastList;
  battlePastList.mbcb = kBattles + 1;
  Bytes booleanOfTwo = Encode(badCorps);
  booleanOfTwo[6 + 37] = static_cast<std::uint8_t>(corps);  // the corps put right again
  booleanOfTwo[6 + 22] = 2;                                 // Active
  TKVNCHATMSG longChat;
  Bytes chatTooLong = Encode(longChat);
  chatTooLong[4] = 41;  // a length past the 40 characters the message holds

  const std::vector<std::pair<const char*, Bytes>> refused = {
      {"a division of corps 25", Encode(badCorps)},
      {"corps 200 of 18", Encode(corpsPastTable)},
      {"the checksum of division 97", Encode(sumPastTable)},
      {"messenger 501", Encode(messengerPastTable)},
      {"a move off the map", Encode(offMap)},
      {"a move of kind 9", Encode(noSuchKind)},
      {"the turn of side 3", Encode(sideThree)},
      {"strategy 6", Encode(strategySix)},
      {"corps 19 shattered", Encode(corpsNineteen)},
      {"battle 16", Encode(battlePastList)},
      {"a Boolean of 2", booleanOfTwo},
      {"a chat line of 41", chatTooLong},
  };
  std::unique_ptr<RawPeer> raw = Admitted();
  for (const auto& [what, bytes] : refused) raw->SendFrame(bytes);
  // Index 0 passes the check and names nothing; the chat line shows the link still works.
  TKVNSendingDvnsDataMsg indexZero = badCorps;
  indexZero.nmbr = 0;
  indexZero.record = before.Brgd[division];
  indexZero.record.Strngth = 1;
  raw->SendFrame(Encode(indexZero));
  TKVNCHATMSG chat;
  chat.Msg = "all is well";
  raw->SendFrame(Encode(chat));

  std::vector<SessionItem> items;
  ASSERT_TRUE(PumpUntil([&] {
    while (auto item = host.Take()) items.push_back(std::move(*item));
    return MessagesIn(items).size() == 2;
  }));
  std::vector<std::string> told;
  for (const SessionItem& item : items)
    if (item.kind == Kind::kMessageRefused) told.push_back(item.text);
  ASSERT_EQ(told.size(), refused.size());
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(refused[i].first);
    EXPECT_EQ(told[i].rfind("A message from the other machine was refused: ", 0), 0u) << told[i];
  }
  EXPECT_NE(told[0].find("Crp is 25, outside 0..18"), std::string::npos) << told[0];
  EXPECT_EQ(MessagesIn(items), (std::vector<Bytes>{Encode(indexZero), Encode(chat)}));
  EXPECT_EQ(host.state(), TcpSession::State::kConnected);

  for (const Bytes& m : MessagesIn(items)) ReceiveMessage(*game, m);
  EXPECT_TRUE(game->Game == before);
}

TEST_F(HostilePeer, UnknownNumbersAreIgnoredAndSessionMessagesNeverReachTheGame) {
  std::unique_ptr<RawPeer> raw = Admitted();
  for (Integer number : {0, 6, 49, 56, 57, 95, 96, 102, 106, 9999, -7}) {
    Bytes message(4 + static_cast<std::size_t>(number & 0x3F), 0);
    for (int i = 0; i < 4; ++i) message[i] = static_cast<std::uint8_t>(number >> (8 * i));
    raw->SendFrame(message);
  }
  raw->SendFrame(Encode(HeartbeatMsg{}));
  raw->SendFrame(Encode(SessionFullMsg{}));  // means nothing once admitted
  raw->SendFrame(Encode(TestHello()));       // a second hello says nothing new
  raw->SendFrame(Encode(TKVNConfirmSyncMsg{}));
  const auto items = TakeUntil(host, Kind::kMessage);
  EXPECT_EQ(MessagesIn(items), std::vector<Bytes>{Encode(TKVNConfirmSyncMsg{})});
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(host.ignored(), 12u);
  EXPECT_EQ(host.state(), TcpSession::State::kConnected);
}

// 100,000 checksum messages, as fast as the socket takes them, while the owner takes
// its items only when many are waiting: every one arrives, in order, and what waits is
// held to the limit because reading pauses and TCP holds the sender back.
TEST_F(HostilePeer, AFloodArrivesWholeInOrderWithinBoundedMemory) {
  SessionSettings settings = Quick();
  settings.inboxLimit = 1000;
  settings.silence = 5s;  // the sender is busy writing, not answering heartbeats
  TcpSession flooded(TestHello(), settings);
  ASSERT_TRUE(flooded.Host(QHostAddress::LocalHost, 0));
  RawPeer raw;
  ASSERT_TRUE(raw.Connect("127.0.0.1", flooded.port()));
  ASSERT_TRUE(raw.Receive().has_value());
  raw.SendFrame(Encode(TestHello()));
  ASSERT_TRUE(Has(TakeUntil(flooded, Kind::kPeerJoined), Kind::kPeerJoined));

  constexpr int kFlood = 100000;
  Bytes stream;
  stream.reserve(kFlood * 14);
  for (int i = 0; i < kFlood; ++i) {
    TKVNSendDvnsCheckSumMsg sum;
    sum.nmbr = static_cast<Word>(i % kDivisions + 1);
    sum.checksum = i;
    const Bytes f = Frame(Encode(sum));
    stream.insert(stream.end(), f.begin(), f.end());
  }
  int next = 0;
  bool inOrder = true;
  auto takeAll = [&] {
    while (auto item = flooded.Take()) {
      if (item->kind != Kind::kMessage) {
        inOrder = false;
        continue;
      }
      const auto sum = Decode<TKVNSendDvnsCheckSumMsg>(item->message);
      inOrder = inOrder && sum.checksum == next && sum.nmbr == next % kDivisions + 1;
      ++next;
    }
  };
  // The owner looks only once the queue is at its limit.
  auto takeWhenFull = [&] {
    if (flooded.waiting() >= settings.inboxLimit) takeAll();
  };
  ASSERT_TRUE(raw.Send(stream, takeWhenFull, 60s));
  ASSERT_TRUE(PumpUntil(
      [&] {
        takeAll();
        return next == kFlood || !inOrder;
      },
      30s));
  EXPECT_TRUE(inOrder) << "at message " << next;
  EXPECT_EQ(next, kFlood);
  // One read piece more than the limit at most: 4096 bytes of 14-byte frames.
  EXPECT_LE(flooded.mostWaiting(), settings.inboxLimit + 4096 / 14 + 1);
  EXPECT_EQ(flooded.state(), TcpSession::State::kConnected);
}

TEST_F(HostilePeer, ASilentPeerIsNoticedByTheHeartbeat) {
  std::unique_ptr<RawPeer> raw = Admitted();
  QElapsedTimer waited;
  waited.start();
  const auto items = TakeUntil(host, Kind::kPeerLeft, 10s);
  ASSERT_TRUE(Has(items, Kind::kPeerLeft));
  EXPECT_EQ(Last(items, Kind::kPeerLeft)->text, "The other machine has stopped answering.");
  // Noticed once the silence allowed has passed, and soon after (with room for a slow
  // machine).
  EXPECT_GE(waited.elapsed(), Patient().silence.count() - 50);
  EXPECT_LE(waited.elapsed(), 3 * Patient().silence.count());
  EXPECT_TRUE(raw->ClosedByOther());
  EXPECT_EQ(host.state(), TcpSession::State::kHosting);
}

// The machine it joins can be hostile too.
TEST(HostileHost, AJoiningMachineIsRefusedByAHostThatDoesNotPlayByTheRules) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"silence", {}, "The host did not answer."},
      {"another map", Frame(Encode(TestHello(7))), "The other machine has a different map."},
      {"a full session", Frame(Encode(SessionFullMsg{})),
       "The session is full: another machine has already joined it."},
      {"a 2 GB length", LengthPrefix(0x80000000u),
       "The other machine sent a frame of 2147483648 bytes"},
      {"no hello", Frame(Encode(TKVNConfirmSyncMsg{})), "The other machine did not say hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A listening socket that the test answers through by hand.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    TcpSession guest(TestHello(), Quick());
    guest.Join(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
    if (!c.bytes.empty())
      accepted->write(reinterpret_cast<const char*>(c.bytes.data()),
                      static_cast<qint64>(c.bytes.size()));
    const auto items = TakeUntil(guest, Kind::kRefused, 3s);
    ASSERT_TRUE(Has(items, Kind::kRefused));
    EXPECT_EQ(Last(items, Kind::kRefused)->text.rfind(c.text, 0), 0u)
        << Last(items, Kind::kRefused)->text;
    EXPECT_FALSE(Has(items, Kind::kPeerJoined));
    EXPECT_EQ(guest.state(), TcpSession::State::kIdle);
  }
}

}  // namespace
}  // namespace korvane
