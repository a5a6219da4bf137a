#include "session/session_events.h"

#include <algorithm>
#include <utility>

#include "flow/net_play.h"
#include "net/sync.h"

namespace korvane {

namespace {

std::size_t MessagesHeld(const Campaign& c) {
  return static_cast<std::size_t>(
      std::count_if(c.PeerInbox.begin(), c.PeerInbox.end(),
                    [](const PeerEvent& e) { return e.kind == PeerEvent::Kind::kMessage; }));
}

}  // namespace

bool RoundWatchdog::Check(Campaign& c, const TcpSession& session) {
  if (!session.connected() || c.Round == RoundStep::kNone || c.Round != step_ ||
      c.RoundsFinished != finished_ || !since_.isValid()) {
    step_ = c.Round;
    finished_ = c.RoundsFinished;
    fired_ = false;
    since_.restart();
    return false;
  }
  if (fired_ || c.RulesRunning > 0 || since_.elapsed() < patience_.count()) return false;
  fired_ = true;
  RoundStalled(c);
  // What the restart began counts as movement from here on.
  step_ = c.Round;
  since_.restart();
  return true;
}

void ConnectSession(Campaign& c, TcpSession& session, std::function<void()> onNews) {
  session.SetBacklog([&c] { return MessagesHeld(c); });
  session.SetOnWaiting(std::move(onNews));
}

void QueueSessionItem(Campaign& c, SessionItem item) {
  switch (item.kind) {
    case SessionItem::Kind::kMessage:
      QueuePeerEvent(c, {PeerEvent::Kind::kMessage, std::move(item.message), {}});
      break;
    case SessionItem::Kind::kPeerJoined:
      QueuePeerEvent(c, {PeerEvent::Kind::kJoined, {}, std::move(item.text)});
      break;
    case SessionItem::Kind::kPeerLeft:
      QueuePeerEvent(c, {PeerEvent::Kind::kLeft, {}, std::move(item.text)});
      break;
    case SessionItem::Kind::kSessionClosed:
      QueuePeerEvent(c, {PeerEvent::Kind::kClosed, {}, std::move(item.text)});
      break;
    case SessionItem::Kind::kRefused:
    case SessionItem::Kind::kMessageRefused:
      break;  // news for the player alone: nothing of the game
  }
}

SessionNews PassSessionNews(Campaign& c, TcpSession& session,
                            const std::function<void(const Bytes&)>& seen) {
  SessionNews news;
  while (std::optional<SessionItem> item = session.Take()) {
    switch (item->kind) {
      case SessionItem::Kind::kMessage:
        ++news.messages;
        if (seen) seen(item->message);
        break;
      case SessionItem::Kind::kPeerJoined:
        news.joined = true;
        break;
      case SessionItem::Kind::kPeerLeft:
        news.left = item->text;
        break;
      case SessionItem::Kind::kRefused:
        news.turnedAway = news.turnedAway || session.state() == TcpSession::State::kIdle;
        news.notices.push_back(item->text);
        break;
      case SessionItem::Kind::kMessageRefused:
        news.notices.push_back(item->text);
        break;
      case SessionItem::Kind::kSessionClosed:
        break;
    }
    QueueSessionItem(c, std::move(*item));
  }
  const PeerDelivery delivery = ApplyPeerMessages(c);
  news.notices.insert(news.notices.end(), delivery.notices.begin(), delivery.notices.end());
  if (delivery.dismiss) {
    session.Dismiss(*delivery.dismiss);
    // The dismissal's own news is taken next time, with what the session says of it.
  }
  session.OwnerCaughtUp();
  return news;
}

}  // namespace korvane
