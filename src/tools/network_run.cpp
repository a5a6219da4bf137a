#include "network_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>

#include <cstdio>
#include <tuple>

#include "flow/net_play.h"
#include "net/messages.h"
#include "net/wire.h"
#include "session/tcp_session.h"
#include "state/checksums.h"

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

void MixSum(std::uint64_t& hash, Integer sum) {
  for (int i = 0; i < 4; ++i) {
    hash ^= static_cast<std::uint8_t>(static_cast<std::uint32_t>(sum) >> (8 * i));
    hash *= 1099511628211ull;  // 64-bit FNV-1a
  }
}

template <class... K>
void MixSums(std::uint64_t& hash, const TGame& g, std::tuple<K...>*) {
  auto one = [&]<class Kind>() {
    for (const auto& record : g.*Kind::kTable) MixSum(hash, record.CheckSum);
  };
  (one.template operator()<K>(), ...);
}

}  // namespace

std::uint64_t SyncDigest(const Campaign& c) {
  TGame g = c.Game;
  UpdateRecordCheckSums(g);
  std::uint64_t hash = 14695981039346656037ull;
  MixSums(hash, g, static_cast<TableKindsBeforeVictory*>(nullptr));
  MixSum(hash, g.VPS.CheckSum);
  MixSums(hash, g, static_cast<TableKindsAfterVictory*>(nullptr));
  MixSum(hash, g.checksum);
  return hash;
}

NetworkOutcome PlayOverNetwork(Campaign& c, HeadlessFrontend& ui, const NetworkPlan& plan,
                               NetworkSeat seat, const HeadlessObserver& observer) {
  NetworkOutcome out;
  TcpSession session(OurHello(c));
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
    std::fflush(stderr);
  } else {
    session.Join(QHostAddress(QString::fromStdString(plan.address)), plan.port);
  }

  // Everything the session has for this machine. While `connecting`, a refusal ends a
  // joining machine's run (false) and a visitor that goes again is no game's end; the
  // first messages of the other machine may come in the same read as its hello, before
  // this machine has seen itself connected, and are queued like any other.
  auto takeAll = [&](bool connecting) {
    while (std::optional<SessionItem> item = session.Take()) {
      switch (item->kind) {
        case SessionItem::Kind::kMessage:
          link.Count(MessageNumber(item->message));
          QueuePeerMessage(c, item->message);
          break;
        case SessionItem::Kind::kPeerJoined:
          PeerJoined(c);
          break;
        case SessionItem::Kind::kPeerLeft:
          if (connecting) break;
          PeerLeft(c);
          out.error = item->text;
          break;
        case SessionItem::Kind::kSessionClosed:
          if (!connecting) SessionClosed(c);
          break;
        case SessionItem::Kind::kRefused:
          if (connecting && !plan.host) {
            out.error = item->text;
            return false;
          }
          std::fprintf(stderr, "%s\n", item->text.c_str());
          break;
        case SessionItem::Kind::kMessageRefused:
          std::fprintf(stderr, "%s\n", item->text.c_str());
          break;
      }
    }
    return true;
  };

  // Until the other machine is in: the host waits as long as it takes a player to start
  // the other machine; the joining machine hears within seconds.
  while (!session.connected()) {
    Pump(true);
    if (!takeAll(true)) {
      c.Net = nullptr;
      return out;
    }
  }

  for (;;) {
    Pump();
    (void)takeAll(false);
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
