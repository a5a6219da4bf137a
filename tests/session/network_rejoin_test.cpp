// A whole network game between two headless machines joined by TCP sessions on the
// loopback, played by the computer on both sides. The joining machine's session is torn
// down in the middle of the game (whatever was in flight is lost), a stranger tries the
// free seat with another code and is turned away, and the same machine comes back with
// the same code: the game then ends in exactly the state, by the tool's `sync` and
// `state` hashes, of the same game played without the drop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "files/live_checks.h"
#include "flow/headless_run.h"
#include "flow/net_play.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "net/sync.h"
#include "session/session_events.h"
#include "session/tcp_session.h"
#include "session_support.h"
#include "state/codes.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using namespace korvane::testing;

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// Beats often enough to keep the loopback quiet and allows a long silence, since a
// machine that is planning in this one thread answers nothing meanwhile.
SessionSettings Patient(const std::string& code) {
  SessionSettings s;
  s.heartbeat = 200ms;
  s.silence = 30s;
  s.joinCode = code;
  return s;
}

struct Player {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  std::unique_ptr<TcpSession> session;

  void Open(const std::string& code) {
    session = std::make_unique<TcpSession>(OurHello(*c), Patient(code));
    c->Net = session.get();
    ConnectSession(*c, *session, {});
  }
};

struct Ending {
  std::uint64_t sync = 0;
  std::uint64_t state = 0;
  std::uint64_t peerSync = 0;
  std::uint64_t peerState = 0;
};

// Plays Jena to its end; `dropWhen`, if given, is the moment of the host's game at which
// the joining machine drops and comes back.
void Play(const std::function<bool(const Campaign&)>& dropWhen, Ending& out) {
  Player france;
  Player prussia;
  StartChoices choices;
  choices.SideChoice = kNetworkFrance;
  france.c->DataDirs = {kData};
  ASSERT_TRUE(StartGame(*france.c, choices));
  choices.SideChoice = kNetworkPrussia;
  prussia.c->DataDirs = {kData};
  ASSERT_TRUE(StartGame(*prussia.c, choices));
  france.c->AutoSave = prussia.c->AutoSave = false;

  france.Open("");
  ASSERT_TRUE(france.session->Host(QHostAddress::LocalHost, 0));
  const std::string code = france.session->joinCode();
  prussia.Open(code);
  prussia.session->Join(QHostAddress::LocalHost, france.session->port());

  bool dropped = false;
  bool back = false;
  QDeadlineTimer deadline(120s);
  while (!(france.c->GameEndAgreed && prussia.c->GameEndAgreed)) {
    ASSERT_FALSE(deadline.hasExpired()) << "the game did not end";
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (Player* p : {&france, &prussia}) {
      if (!p->session) continue;
      const SessionNews news = PassSessionNews(*p->c, *p->session);
      for (const std::string& notice : news.notices)
        EXPECT_EQ(notice.find("was refused"), std::string::npos) << notice;
      (void)StepHeadless(*p->c, p->ui, NetworkSeat::Computer);
    }
    if (dropWhen && !dropped && prussia.c->PeerPresent && dropWhen(*france.c)) {
      dropped = true;
      prussia.c->Net = nullptr;
      prussia.session.reset();
      QueuePeerEvent(*prussia.c, {PeerEvent::Kind::kLeft, {}, "the connection was lost"});
      ASSERT_TRUE(PumpUntil(
          [&] {
            (void)PassSessionNews(*france.c, *france.session);
            return !france.c->PeerPresent;
          },
          10s));
      // The free seat is not a stranger's.
      TcpSession stranger(OurHello(*prussia.c),
                          Patient(code == "AAAA-AAAA" ? "BBBB-BBBB" : "AAAA-AAAA"));
      stranger.Join(QHostAddress::LocalHost, france.session->port());
      const auto atStranger = TakeUntil(stranger, SessionItem::Kind::kRefused);
      ASSERT_FALSE(atStranger.empty());
      EXPECT_EQ(atStranger.back().text,
                "The host turned this machine away: that is not this game's join code.");
      EXPECT_FALSE(france.c->PeerPresent);
      prussia.Open(code);
      prussia.session->Join(QHostAddress::LocalHost, france.session->port());
      back = true;
    }
  }
  if (dropWhen) {
    EXPECT_TRUE(dropped && back);
  }
  out.sync = SyncDigest(*france.c);
  out.state = StateHash(*france.c);
  out.peerSync = SyncDigest(*prussia.c);
  out.peerState = StateHash(*prussia.c);
}

TEST(RejoinOverTcp, TheGameEndsAsWithoutTheDropWhereverTheJoinerDrops) {
  Ending plain;
  ASSERT_NO_FATAL_FAILURE(Play({}, plain));
  EXPECT_EQ(plain.sync, plain.peerSync);
  const struct {
    const char* moment;
    std::function<bool(const Campaign&)> when;
  } drops[] = {
      {"in Prussia's orders",
       [](const Campaign& h) { return h.Game.PlayerTurn == kPrussia && h.RoundsFinished >= 3; }},
      {"in France's orders",
       [](const Campaign& h) {
         return h.MapMode == kMapOrders && h.Game.PlayerTurn == kFrance && h.RoundsFinished >= 2;
       }},
      {"in the movement phase",
       [](const Campaign& h) { return h.MapMode == kMapMovement && h.MovePulse >= 4; }},
  };
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.moment);
    Ending after;
    ASSERT_NO_FATAL_FAILURE(Play(drop.when, after));
    EXPECT_EQ(after.sync, plain.sync);
    EXPECT_EQ(after.state, plain.state);
    EXPECT_EQ(after.peerSync, plain.peerSync);
  }
}

}  // namespace
}  // namespace korvane
