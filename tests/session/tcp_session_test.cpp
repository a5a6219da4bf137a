// Two sessions of this program on the loopback: joining, messages both ways in order,
// refusals that leave both machines where they were, one peer only, the heartbeat, and
// an owner that is never called back from inside its own calls.
#include "session/tcp_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages.h"
#include "session_support.h"

namespace korvane {
namespace {

using namespace korvane::testing;
using Kind = SessionItem::Kind;

// A host on the loopback and a machine that has joined it.
struct Joined {
  explicit Joined(const std::string& address = "127.0.0.1", SessionSettings settings = Quick())
      : host(TestHello(), settings), guest(TestHello(), settings) {
    std::string error;
    listening = host.Host(QHostAddress(QString::fromStdString(address)), 0, &error);
    EXPECT_TRUE(listening) << error;
    EXPECT_NE(host.port(), 0);
    guest.Join(QHostAddress(QString::fromStdString(address)), host.port());
    const auto atGuest = TakeUntil(guest, Kind::kPeerJoined);
    const auto atHost = TakeUntil(host, Kind::kPeerJoined);
    joined = Has(atGuest, Kind::kPeerJoined) && Has(atHost, Kind::kPeerJoined);
  }
  TcpSession host;
  TcpSession guest;
  bool listening = false;
  bool joined = false;
};

Bytes Chat(const std::string& text) {
  TKVNCHATMSG m;
  m.Msg = text;
  return Encode(m);
}

TEST(TcpSession, JoinedMachinesExchangeMessagesWholeAndInOrderBothWays) {
  for (const char* address : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(address);
    Joined s(address);
    ASSERT_TRUE(s.joined);
    EXPECT_EQ(s.host.state(), TcpSession::State::kConnected);
    EXPECT_EQ(s.guest.state(), TcpSession::State::kConnected);

    std::vector<Bytes> toGuest;
    std::vector<Bytes> toHost;
    for (int i = 0; i < 200; ++i) {
      TKVNSendDvnsCheckSumMsg sum;
      sum.nmbr = static_cast<Word>(i % kDivisions + 1);
      sum.checksum = i;
      toGuest.push_back(Encode(sum));
      toGuest.push_back(Encode(TKVNSendingGenReportsDataMsg{}));  // the longest message
      toHost.push_back(Chat("line " + std::to_string(i)));
    }
    for (const Bytes& m : toGuest) s.host.Send(m);
    for (const Bytes& m : toHost) s.guest.Send(m);

    std::vector<Bytes> atGuest;
    std::vector<Bytes> atHost;
    ASSERT_TRUE(PumpUntil([&] {
      while (auto item = s.guest.Take()) atGuest.push_back(item->message);
      while (auto item = s.host.Take()) atHost.push_back(item->message);
      return atGuest.size() >= toGuest.size() && atHost.size() >= toHost.size();
    }));
    EXPECT_EQ(atGuest, toGuest);
    EXPECT_EQ(atHost, toHost);
  }
}

TEST(TcpSession, MachinesThatDifferAreRefusedAndBothReturnToWhereTheyWere) {
  struct Case {
    const char* what;
    HelloMsg guestHello;
    std::string text;
  };
  HelloMsg otherVersion = TestHello();
  otherVersion.Version = kProtocolVersion + 1;
  HelloMsg otherProgram = TestHello();
  otherProgram.Program = "Another game";
  const std::vector<Case> cases = {
      {"map", TestHello(0xBAD), "The other machine has a different map."},
      {"version", otherVersion, "The other machine has a different version of the game."},
      {"program", otherProgram, "The other machine is not running this game."},
  };
  TcpSession host(TestHello(), Quick());
  ASSERT_TRUE(host.Host(QHostAddress::LocalHost, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TcpSession guest(c.guestHello, Quick());
    guest.Join(QHostAddress::LocalHost, host.port());
    const auto atGuest = TakeUntil(guest, Kind::kRefused);
    const auto atHost = TakeUntil(host, Kind::kRefused);
    ASSERT_TRUE(Has(atGuest, Kind::kRefused));
    ASSERT_TRUE(Has(atHost, Kind::kRefused));
    EXPECT_EQ(Last(atGuest, Kind::kRefused)->text, c.text);
    EXPECT_EQ(Last(atHost, Kind::kRefused)->text, c.text);
    EXPECT_FALSE(Has(atGuest, Kind::kPeerJoined));
    EXPECT_FALSE(Has(atHost, Kind::kPeerJoined));
    EXPECT_EQ(guest.state(), TcpSession::State::kIdle);
    EXPECT_EQ(host.state(), TcpSession::State::kHosting);
  }
  // The host is still open for the machine that agrees.
  TcpSession right(TestHello(), Quick());
  right.Join(QHostAddress::LocalHost, host.port());
  EXPECT_TRUE(Has(TakeUntil(right, Kind::kPeerJoined), Kind::kPeerJoined));
  EXPECT_TRUE(Has(TakeUntil(host, Kind::kPeerJoined), Kind::kPeerJoined));
}

TEST(TcpSession, AThirdMachineHearsTheSessionIsFullAndTheGameGoesOn) {
  Joined s;
  ASSERT_TRUE(s.joined);
  TcpSession third(TestHello(), Quick());
  third.Join(QHostAddress::LocalHost, s.host.port());
  const auto atThird = TakeUntil(third, Kind::kRefused);
  ASSERT_TRUE(Has(atThird, Kind::kRefused));
  EXPECT_EQ(Last(atThird, Kind::kRefused)->text,
            "The session is full: another machine has already joined it.");
  EXPECT_EQ(third.state(), TcpSession::State::kIdle);

  s.host.Send(Chat("still here"));
  s.guest.Send(Chat("so am I"));
  const auto atGuest = TakeUntil(s.guest, Kind::kMessage);
  const auto atHost = TakeUntil(s.host, Kind::kMessage);
  EXPECT_EQ(MessagesIn(atGuest), std::vector<Bytes>{Chat("still here")});
  EXPECT_EQ(MessagesIn(atHost), std::vector<Bytes>{Chat("so am I")});
  EXPECT_FALSE(Has(atHost, Kind::kPeerLeft));
  EXPECT_EQ(s.host.state(), TcpSession::State::kConnected);
}

TEST(TcpSession, HeartbeatsKeepAQuietGameOpen) {
  Joined s;
  ASSERT_TRUE(s.joined);
  // Several times the silence allowed, with nothing but heartbeats on the wire.
  PumpFor(4 * Quick().silence);
  EXPECT_EQ(s.host.state(), TcpSession::State::kConnected);
  EXPECT_EQ(s.guest.state(), TcpSession::State::kConnected);
  EXPECT_FALSE(s.host.Take().has_value());
  EXPECT_FALSE(s.guest.Take().has_value());
}

// A host that lets its joiner go says why, on both machines; the joiner comes back with
// Rejoin (the same host, the same code) and is admitted again.
TEST(TcpSession, ADismissedOrDroppedJoinerIsToldWhyAndMayComeBack) {
  Joined s;
  ASSERT_TRUE(s.joined);
  EXPECT_FALSE(s.guest.Rejoin());  // in a session now
  s.host.Dismiss("It kept sending what it may not: message 104.");
  const auto atHost = TakeUntil(s.host, Kind::kPeerLeft);
  ASSERT_TRUE(Has(atHost, Kind::kPeerLeft));
  EXPECT_EQ(Last(atHost, Kind::kPeerLeft)->text,
            "This machine let the other one go. It kept sending what it may not: message 104.");
  const auto atGuest = TakeUntil(s.guest, Kind::kPeerLeft);
  ASSERT_TRUE(Has(atGuest, Kind::kPeerLeft));
  EXPECT_EQ(Last(atGuest, Kind::kPeerLeft)->text,
            "The other machine ended the game: It kept sending what it may not: message 104.");
  ASSERT_TRUE(PumpUntil([&] { return s.guest.state() == TcpSession::State::kIdle; }));

  // The free seat is not for a stranger: another code is turned away, the host goes on
  // waiting for the same player.
  std::string other = s.host.joinCode();
  other[0] = other[0] == 'A' ? 'B' : 'A';
  TcpSession stranger(TestHello(), Quick());
  stranger.Join(QHostAddress::LocalHost, s.host.port(), other);
  const auto atStranger = TakeUntil(stranger, Kind::kRefused);
  ASSERT_TRUE(Has(atStranger, Kind::kRefused));
  EXPECT_EQ(Last(atStranger, Kind::kRefused)->text,
            "The host turned this machine away: that is not this game's join code.");
  EXPECT_EQ(s.host.state(), TcpSession::State::kHosting);
  EXPECT_FALSE(s.host.connected());

  ASSERT_TRUE(s.guest.Rejoin());
  EXPECT_TRUE(Has(TakeUntil(s.guest, Kind::kPeerJoined), Kind::kPeerJoined));
  EXPECT_TRUE(Has(TakeUntil(s.host, Kind::kPeerJoined), Kind::kPeerJoined));
  EXPECT_TRUE(s.host.connected());
}

TEST(TcpSession, LeavingIsToldToTheOtherMachine) {
  {
    // The joining machine goes: the host is told and may take another.
    Joined s;
    ASSERT_TRUE(s.joined);
    s.guest.Close();
    const auto atHost = TakeUntil(s.host, Kind::kPeerLeft);
    ASSERT_TRUE(Has(atHost, Kind::kPeerLeft));
    EXPECT_EQ(Last(atHost, Kind::kPeerLeft)->text, "The other machine has left the game.");
    EXPECT_EQ(s.host.state(), TcpSession::State::kHosting);
    EXPECT_EQ(s.guest.Take()->kind, Kind::kSessionClosed);
    s.guest.Join(QHostAddress::LocalHost, s.host.port());
    EXPECT_TRUE(Has(TakeUntil(s.host, Kind::kPeerJoined), Kind::kPeerJoined));
  }
  {
    // The host goes: the joining machine has no session any more. What the host sent
    // before it went still arrives first.
    Joined s;
    ASSERT_TRUE(s.joined);
    s.host.Send(Chat("farewell"));
    s.host.Close();
    const auto atGuest = TakeUntil(s.guest, Kind::kSessionClosed);
    ASSERT_EQ(atGuest.size(), 3u);
    EXPECT_EQ(atGuest[0].message, Chat("farewell"));
    EXPECT_EQ(atGuest[1].kind, Kind::kPeerLeft);
    EXPECT_EQ(atGuest[2].kind, Kind::kSessionClosed);
    EXPECT_EQ(s.guest.state(), TcpSession::State::kIdle);
    s.guest.Send(Chat("nobody hears this"));  // no session: goes nowhere, no harm
  }
}

TEST(TcpSession, JoiningNothingIsRefusedWithTheReason) {
  // A port that nobody listens on: take one from a host that then closes.
  quint16 port = 0;
  {
    TcpSession gone(TestHello(), Quick());
    ASSERT_TRUE(gone.Host(QHostAddress::LocalHost, 0));
    port = gone.port();
  }
  TcpSession guest(TestHello(), Quick());
  guest.Join(QHostAddress::LocalHost, port);
  const auto items = TakeUntil(guest, Kind::kRefused);
  ASSERT_TRUE(Has(items, Kind::kRefused));
  EXPECT_EQ(Last(items, Kind::kRefused)->text.rfind("Could not reach the host: ", 0), 0u)
      << Last(items, Kind::kRefused)->text;
  EXPECT_EQ(guest.state(), TcpSession::State::kIdle);

  // A port already taken cannot be hosted on, and says why.
  TcpSession first(TestHello(), Quick());
  ASSERT_TRUE(first.Host(QHostAddress::LocalHost, 0));
  TcpSession second(TestHello(), Quick());
  std::string error;
  EXPECT_FALSE(second.Host(QHostAddress::LocalHost, first.port(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(second.state(), TcpSession::State::kIdle);
}

// The owner hears of waiting items from the event loop, never from inside its own call,
// so it may send and take from the callback.
TEST(TcpSession, TheOwnerIsNeverCalledBackFromInsideItsOwnCalls) {
  Joined s;
  ASSERT_TRUE(s.joined);
  bool insideOwnCall = false;
  int callbacks = 0;
  int reentered = 0;
  std::vector<Bytes> atHost;
  s.host.SetOnWaiting([&] {
    ++callbacks;
    if (insideOwnCall) ++reentered;
    insideOwnCall = true;
    while (auto item = s.host.Take()) {
      atHost.push_back(item->message);
      s.host.Send(Chat("ack"));  // answering from the callback is allowed
    }
    insideOwnCall = false;
  });
  for (int i = 0; i < 50; ++i) s.guest.Send(Chat(std::to_string(i)));
  std::vector<Bytes> acks;
  ASSERT_TRUE(PumpUntil([&] {
    while (auto item = s.guest.Take()) acks.push_back(item->message);
    return acks.size() == 50;
  }));
  EXPECT_EQ(atHost.size(), 50u);
  EXPECT_GT(callbacks, 0);
  EXPECT_EQ(reentered, 0);

  // Closing from the owner's side queues the news; the callback comes later, from the loop.
  insideOwnCall = true;
  const int before = callbacks;
  s.host.Close();
  EXPECT_EQ(callbacks, before);
  insideOwnCall = false;
  EXPECT_TRUE(PumpUntil([&] { return callbacks > before; }));
  EXPECT_EQ(reentered, 0);
}

}  // namespace
}  // namespace korvane
