// The search for games on the local network, on the loopback's broadcast address: a host
// that answers is found with its name and game port, and a datagram that is not exactly
// this program's query or answer is dropped on either side.
#include "session/session_search.h"

#include <gtest/gtest.h>

#include <vector>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "session/tcp_session.h"
#include "session_support.h"

namespace korvane {
namespace {

using namespace korvane::testing;

const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

QByteArray AsQBytes(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

TEST(SessionSearch, FindsTheHostWhoseGameCanThenBeJoined) {
  TcpSession host(TestHello(), Quick());
  ASSERT_TRUE(host.Host(QHostAddress::LocalHost, 0));
  SearchAnswerer answerer;
  std::string error;
  // A socket bound to the broadcast address hears broadcasts on the loopback.
  ASSERT_TRUE(answerer.Listen(kLoopbackBroadcast, 0, "Auerstedt, a name longer than thirty-two",
                              host.port(), &error))
      << error;

  SessionSearch search;
  bool finished = false;
  search.SetOnFinished([&] { finished = true; });
  ASSERT_TRUE(
      search.Start(QHostAddress::LocalHost, kLoopbackBroadcast, answerer.port(), 500ms, &error))
      << error;
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  EXPECT_FALSE(search.searching());
  ASSERT_EQ(search.found().size(), 1u) << "asked twice, listed once";
  EXPECT_GE(answerer.answered(), 1u);
  const FoundSession& found = search.found().front();
  EXPECT_EQ(found.address, QHostAddress(QHostAddress::LocalHost));
  EXPECT_EQ(found.port, host.port());
  EXPECT_EQ(found.name, std::string("Auerstedt, a name longer than thirty-two").substr(0, 32));

  TcpSession guest(TestHello(), Quick());
  guest.Join(found.address, found.port);
  EXPECT_TRUE(
      Has(TakeUntil(guest, SessionItem::Kind::kPeerJoined), SessionItem::Kind::kPeerJoined));
}

// A game that listens on one address answers only searches from that address's network:
// bound to the loopback it answers the loopback; bound to another interface of this
// machine (where there is one) it leaves a search from the loopback unanswered.
TEST(SessionSearch, AGameOnOneAddressAnswersOnlyThatAddressesNetwork) {
  QHostAddress elsewhere;
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) elsewhere = a;
  struct Case {
    QHostAddress game;
    bool answered;
  };
  std::vector<Case> cases = {{QHostAddress(QHostAddress::LocalHost), true}};
  if (!elsewhere.isNull()) cases.push_back({elsewhere, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game.toString().toStdString());
    SearchAnswerer answerer;
    answerer.AnswerOnlyFor(c.game);
    std::string error;
    ASSERT_TRUE(answerer.Listen(kLoopbackBroadcast, 0, "Jena", 18060, &error)) << error;
    SessionSearch search;
    bool finished = false;
    search.SetOnFinished([&] { finished = true; });
    ASSERT_TRUE(
        search.Start(QHostAddress::LocalHost, kLoopbackBroadcast, answerer.port(), 400ms, &error))
        << error;
    ASSERT_TRUE(PumpUntil([&] { return finished; }));
    EXPECT_EQ(search.found().size(), c.answered ? 1u : 0u);
  }
}

TEST(SessionSearch, DatagramsThatAreNotExactlyOursAreDropped) {
  SearchAnswerer answerer;
  ASSERT_TRUE(answerer.Listen(QHostAddress::LocalHost, 0, "Jena", 18060));
  QUdpSocket stranger;
  ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0));

  SearchQuery otherVersion;
  otherVersion.Version = kProtocolVersion + 1;
  SearchQuery otherMark;
  otherMark.Mark = "KVNSEEX";
  Bytes longQuery = Encode(SearchQuery{});
  longQuery.push_back(0);
  Bytes badLength = Encode(SearchQuery{});
  badLength[0] = 8;  // a mark longer than its 7 characters
  for (const Bytes& datagram : {Encode(otherVersion), Encode(otherMark), longQuery, badLength,
                                Bytes(1000, 0x4B), Bytes{}, Encode(SearchAnswer{})}) {
    stranger.writeDatagram(AsQBytes(datagram), QHostAddress::LocalHost, answerer.port());
  }
  PumpFor(150ms);
  EXPECT_EQ(answerer.answered(), 0u);
  EXPECT_FALSE(stranger.hasPendingDatagrams());

  // The query itself is answered, to whoever asked.
  stranger.writeDatagram(AsQBytes(Encode(SearchQuery{})), QHostAddress::LocalHost, answerer.port());
  ASSERT_TRUE(PumpUntil([&] { return stranger.hasPendingDatagrams(); }));
  const QNetworkDatagram reply = stranger.receiveDatagram();
  const auto answer =
      ReadSearchAnswer(ByteView(reinterpret_cast<const std::uint8_t*>(reply.data().constData()),
                                static_cast<std::size_t>(reply.data().size())));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Port, 18060);
  EXPECT_EQ(answer->Session.str(), "Jena");

  // A searcher lists only proper answers with a port to join.
  SearchAnswer noPort;
  noPort.Session = "nowhere";
  SearchAnswer otherAnswerVersion;
  otherAnswerVersion.Port = 5;
  otherAnswerVersion.Version = kProtocolVersion + 1;
  EXPECT_FALSE(ReadSearchAnswer(Encode(noPort)).has_value());
  EXPECT_FALSE(ReadSearchAnswer(Encode(otherAnswerVersion)).has_value());
  EXPECT_FALSE(ReadSearchAnswer(Encode(SearchQuery{})).has_value());
  EXPECT_FALSE(ReadSearchQuery(Encode(SearchAnswer{})).has_value());
}

}  // namespace
}  // namespace korvane
