#include "network_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>

#include <cstdio>
#include <tuple>

#include "flow/net_play.h"
#include "net/messages.h"
#include "net/wire.h"
#include "session/session_events.h"
#include "session/tcp_session.h"

namespace korvane::tool {

namespace {

using namespace std::chrono_literals;

// A data message that carries a record to repair a difference (the header, sent at the
// end of every round, is not one).
bool IsRepair(Integer number) {
  return number >= 52 && number <= 78 && number % 2 == 0;
}

// The link the rules send through: the session, counting what goes out.
class CountingLink : public NetworkLink {
 public:
  explicit CountingLink(TcpSession& session) : session_(session) {}
  void Send(std::span<const std::uint8_t> message) override {
    Count(MessageNumber(message));
    session_.Send(message);
  }
  void Count(Integer number) {
    if (number == TKVNSendUpdateCheckSumMsg::kNumber) ++rounds;
    if (IsRepair(number)) ++resent;
  }
  long rounds = 0;
  long resent = 0;

 private:
  TcpSession& session_;
};

// Lets the session read and write. With `wait`, sleeps until something happens: a
// message, the other machine going, or the heartbeat's timer, every two seconds at most.
void Pump(bool wait = false) {
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

}  // namespace

NetworkOutcome PlayOverNetwork(Campaign& c, HeadlessFrontend& ui, const NetworkPlan& plan,
                               NetworkSeat seat, const HeadlessObserver& observer) {
  NetworkOutcome out;
  SessionSettings settings;
  settings.joinCode = plan.code;
  TcpSession session(OurHello(c), settings);
  CountingLink link(session);
  c.Net = &link;
  if (plan.host) {
    const QHostAddress where = plan.address.empty()
                                   ? QHostAddress(QHostAddress::Any)
                                   : QHostAddress(QString::fromStdString(plan.address));
    std::string error;
    if (!session.Host(where, plan.port, &error)) {
      out.error = "cannot host on port " + std::to_string(plan.port) + ": " + error;
      return out;
    }
    std::fprintf(stderr, "hosting on port %u\n", static_cast<unsigned>(session.port()));
    std::fprintf(stderr, "join code %s\n", session.joinCode().c_str());
    std::fflush(stderr);
  } else {
    session.Join(QHostAddress(QString::fromStdString(plan.address)), plan.port);
  }

  // Everything the session has for this machine goes to the game. A joining machine that
  // is turned away before it gets in ends its run with the reason.
  auto takeAll = [&] {
    SessionNews news =
        PassSessionNews(c, session, [&](const Bytes& m) { link.Count(MessageNumber(m)); });
    if (news.turnedAway && !plan.host && !session.connected()) {
      out.error = news.notices.empty() ? "The host turned this machine away." : news.notices.back();
      return false;
    }
    for (const std::string& notice : news.notices) std::fprintf(stderr, "%s\n", notice.c_str());
    if (!news.left.empty()) out.error = news.left;
    return true;
  };
  ConnectSession(c, session, {});

  // Until the other machine is in: the host waits as long as it takes a player to start
  // the other machine; the joining machine hears within seconds.
  while (!session.connected()) {
    Pump(true);
    if (!takeAll()) {
      c.Net = nullptr;
      return out;
    }
    // A visitor that came and went before the game began leaves no game's end behind.
    if (!session.connected()) out.error.clear();
  }

  out.began = true;
  RoundWatchdog watchdog;
  for (;;) {
    Pump();
    (void)takeAll();
    // The other machine is gone: what it sent before it went has been played, and a
    // host left alone would go on giving orders nobody answers.
    // What it sent before it went is played first: its last word may have ended the game
    // (a joiner leaves as soon as it has the game's end, which can reach the host's inbox
    // together with its departure).
    if (!out.error.empty()) {
      HeadlessStep last;
      do {
        last = StepHeadless(c, ui, seat);
      } while (last == HeadlessStep::Ran && !c.PeerInbox.empty());
      if (last == HeadlessStep::Ran) last = StepHeadless(c, ui, seat);
      out.end = last == HeadlessStep::GameOver ? HeadlessEnd::GameOver : HeadlessEnd::Waiting;
      break;
    }
    if (watchdog.Check(c, session)) std::fprintf(stderr, "the round stalled and was begun again\n");
    const HeadlessStep step = StepHeadless(c, ui, seat);
    if (step == HeadlessStep::Ran && observer) observer(c);
    if (step == HeadlessStep::GameOver) {
      out.end = HeadlessEnd::GameOver;
      break;
    }
    if (step == HeadlessStep::Stalled) {
      out.end = HeadlessEnd::Stalled;
      break;
    }
    if (step == HeadlessStep::Waiting) {
      if (!out.error.empty()) {
        out.end = HeadlessEnd::Waiting;
        break;
      }
      Pump(true);
    }
  }
  // What this machine sent last goes out before the session closes.
  QDeadlineTimer deadline(5s);
  while (session.unsent() > 0 && !deadline.hasExpired()) Pump(true);
  session.Close();
  Pump();
  c.Net = nullptr;
  out.rounds = link.rounds;
  out.resent = link.resent;
  if (out.end == HeadlessEnd::GameOver) out.error.clear();
  return out;
}

}  // namespace korvane::tool
