// What the window and the tool do with their session's news: one handler for both.
//
// Everything the session reports (each message, the other machine joining and leaving,
// the session closing) goes into the game's inbox in the order it happened, and the game
// applies what it may at once (flow/net_play.h); what waits, waits there and nowhere else,
// and the session counts it against its limit, so that a peer never costs more than a
// bounded amount of memory. The owner shows the texts this returns in its own way (the
// window's caption and log, the tool's standard error).
#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "session/tcp_session.h"
#include "state/campaign.h"

namespace korvane {

struct SessionNews {
  bool joined = false;               // the other machine was admitted
  bool turnedAway = false;           // this joining machine's attempt came to nothing
  std::string left;                  // why the other machine went; empty while it stays
  std::vector<std::string> notices;  // what to tell the player: refusals of every kind
  std::size_t messages = 0;          // game messages handed to the game
};

// Lets the session's news reach the game: the session counts what the game's inbox holds,
// and tells the owner (onNews) each time it has handed something in.
void ConnectSession(Campaign& c, TcpSession& session, std::function<void()> onNews);

// Hands everything the session holds to the game's inbox, then applies what the game may
// apply now. A peer that keeps sending what it may not is let go, told why. `seen` is
// shown every message before the game has it (a tool counting what it repaired).
SessionNews PassSessionNews(Campaign& c, TcpSession& session,
                            const std::function<void(const Bytes&)>& seen = {});

// Notices a synchronisation round that has stopped moving while the other machine is
// still connected (its heartbeats come, its round messages do not) and hands the verdict
// to the game once (RoundStalled, net/sync.h). Its owner calls Check now and then: the
// tool between steps, the window on a timer.
class RoundWatchdog {
 public:
  explicit RoundWatchdog(std::chrono::milliseconds patience = std::chrono::seconds(30))
      : patience_(patience) {}
  // True when the watchdog fired on this call.
  bool Check(Campaign& c, const TcpSession& session);

 private:
  std::chrono::milliseconds patience_;
  RoundStep step_ = RoundStep::kNone;
  int finished_ = 0;
  bool fired_ = false;
  QElapsedTimer since_;
};

// Hands one item to the game's inbox; a dialog that takes the session's news before the
// game begins passes what it does not show itself this way.
void QueueSessionItem(Campaign& c, SessionItem item);

}  // namespace korvane
