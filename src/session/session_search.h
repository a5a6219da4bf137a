// Finding a game on the local network: the host answers searches on a UDP port, and a
// machine that wants to join broadcasts one query and lists the answers that come back
// within a short window.
//
// The search only suggests where to join; the hello decides whether the two machines can
// play. Datagrams that are not exactly this program's query or answer are dropped unread.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/session_wire.h"

class QUdpSocket;

namespace korvane {

// A host that answered: the address its answer came from and the port its game is on.
struct FoundSession {
  QHostAddress address;
  quint16 port = 0;
  std::string name;
  friend bool operator==(const FoundSession&, const FoundSession&) = default;
};

// The host's side.
class SearchAnswerer {
 public:
  SearchAnswerer();
  ~SearchAnswerer();
  SearchAnswerer(const SearchAnswerer&) = delete;
  SearchAnswerer& operator=(const SearchAnswerer&) = delete;

  // Answers the queries that reach `address`:`port` (port 0 lets the system pick one)
  // with the session's name, cut to 32 characters, and the port of its game. On a real
  // network the address is usually QHostAddress::AnyIPv4, since a socket bound to one
  // interface's own address does not hear broadcasts.
  bool Listen(const QHostAddress& address, quint16 port, const std::string& session,
              quint16 gamePort, std::string* error = nullptr);
  void Stop();
  quint16 port() const;
  std::size_t answered() const { return answered_; }

  // A game that listens on one address only is offered only to machines that could reach
  // it there: queries from outside that address's network go unanswered. Given before
  // Listen; a null address (the default) answers every query.
  void AnswerOnlyFor(const QHostAddress& gameAddress);

 private:
  void Answer();
  bool MayAnswer(const QHostAddress& sender) const;

  std::unique_ptr<QObject> context_;
  QUdpSocket* socket_ = nullptr;
  Bytes answer_;
  std::size_t answered_ = 0;
  QHostAddress only_;
  int onlyPrefix_ = -1;
};

// The joining machine's side.
class SessionSearch {
 public:
  SessionSearch();
  ~SessionSearch();
  SessionSearch(const SessionSearch&) = delete;
  SessionSearch& operator=(const SessionSearch&) = delete;

  // Sends the query from `from` (a port the system picks) to `broadcast`:`port`, once at
  // once and once halfway through the window in case the first was lost, and collects
  // the answers until the window has passed.
  bool Start(const QHostAddress& from, const QHostAddress& broadcast, quint16 port,
             std::chrono::milliseconds window, std::string* error = nullptr);
  bool searching() const { return searching_; }
  // Each host once, in the order they answered.
  const std::vector<FoundSession>& found() const { return found_; }
  // Run from the event loop when the window has passed.
  void SetOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }

 private:
  void Collect();
  void Finish();

  std::unique_ptr<QObject> context_;
  QUdpSocket* socket_ = nullptr;
  QHostAddress broadcast_;
  quint16 port_ = 0;
  bool searching_ = false;
  std::vector<FoundSession> found_;
  std::function<void()> onFinished_;
};

}  // namespace korvane
