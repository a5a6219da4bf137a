// A two-player session over TCP: the machine playing France hosts and listens on a port,
// the other machine joins by address and port, and the game's messages travel between
// them as frames (net/wire.h).
//
// The first frame each way is the hello. The host admits exactly one machine whose hello
// agrees with its own and gives this session's join code, and tells it so (a welcome); a machine
// whose program, version or map differs is refused with a text that says which, and a machine that
// connects once the game has its two players is told the session is full and let go while the game
// goes on.
//
// Everything from the other machine is outside input and is inspected before the owner
// sees it: a frame outside the message sizes, or a message whose size is not its number's,
// ends the connection (the stream can no longer be trusted); a message with a value out
// of its range is refused and nothing else happens; a number the game does not use is
// ignored. A heartbeat tells a quiet game from a dead machine.
//
// Received messages and what happened to the session wait in one queue, in the order
// they occurred, only until the owner's next turn of the event loop hands them to the
// game (session_events.h), whose inbox is where they wait; the session never calls into
// the game. The
// owner hears that something is waiting through a callback run from the event loop, never
// from inside one of this class's own calls, so it may send, close or take from there.
// When the owner falls behind, the session stops reading and TCP holds the other machine
// back, so what a peer sends never costs more than a bounded amount of memory here.
//
// Everything runs on the thread that owns the session, under its Qt event loop.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/byte_layout.h"
#include "net/wire.h"
#include "network_link.h"

class QTcpServer;
class QTcpSocket;

namespace korvane {

struct SessionSettings {
  // How often an open session tells the other machine it is alive.
  std::chrono::milliseconds heartbeat{2000};
  // How long the other machine may stay silent before it counts as gone; a machine that
  // connects must also say hello within this time. A dead peer is noticed within
  // silence + heartbeat.
  std::chrono::milliseconds silence{7000};
  // Received messages that may wait for the owner before reading pauses.
  std::size_t inboxLimit = 4096;
  // Bytes waiting to be sent before the other machine counts as no longer reading.
  std::size_t sendLimit = 8u << 20;
  // How long a machine that connects to the host has to say its whole hello, however
  // slowly its bytes trickle in.
  std::chrono::milliseconds helloLimit{3000};
  // The host: the code a joining machine must give (empty: a fresh one for each session,
  // see joinCode()). A joining machine: the code it gives.
  std::string joinCode;
};

// One thing that happened, for the owner to act on in order.
struct SessionItem {
  enum class Kind {
    kMessage,         // a message from the other machine that passed every check
    kPeerJoined,      // the other machine said hello and was admitted
    kPeerLeft,        // the admitted machine is gone; `text` says why
    kRefused,         // a machine's attempt to join came to nothing; `text` says why
    kMessageRefused,  // a message held a value out of its range; nothing changed
    kSessionClosed,   // this machine's session has ended
  };
  Kind kind = Kind::kMessage;
  Bytes message;     // kMessage
  std::string text;  // otherwise: what to tell the player
};

class TcpSession : public NetworkLink {
 public:
  enum class State {
    kIdle,       // no session: where a refused joiner returns to
    kHosting,    // listening, no machine admitted
    kJoining,    // connecting to a host, or waiting for its hello
    kConnected,  // the other machine has been admitted
  };

  explicit TcpSession(const HelloMsg& ours, SessionSettings settings = {});
  ~TcpSession() override;
  TcpSession(const TcpSession&) = delete;
  TcpSession& operator=(const TcpSession&) = delete;

  // Listens at `address` (port 0 lets the system pick one; see port()). On failure the
  // session stays idle and `error` says why.
  bool Host(const QHostAddress& address, quint16 port, std::string* error = nullptr);
  // The port the host listens on, 0 when it does not.
  quint16 port() const;
  // The code this host admits, once it hosts; what its player passes on with the address.
  const std::string& joinCode() const { return code_; }
  // Connects to a host, giving `code` (empty: the settings' code); the outcome arrives as
  // kPeerJoined, once the host has admitted this machine, or kRefused.
  void Join(const QHostAddress& address, quint16 port, std::string code = {});
  // Joins again the host this machine last joined, with the same code (a player coming
  // back after a drop); false when it never joined one or is in a session now.
  bool Rejoin();
  // Lets the admitted machine go for what it did, telling it `why` first; the host goes on
  // listening. Both owners hear kPeerLeft with the reason.
  void Dismiss(std::string why);
  // Ends the session: the host stops listening, every connection is closed after what
  // was sent has gone out, and kSessionClosed is queued.
  void Close();

  State state() const { return state_; }
  bool connected() const { return state_ == State::kConnected; }

  // Sends one game message to the admitted machine; with none, the message goes nowhere,
  // as in a game that has nobody to tell.
  void Send(std::span<const std::uint8_t> message) override;

  // Bytes written for the admitted machine that the system has not taken yet. A program
  // about to end waits for 0 before it closes, so that its last messages go out.
  std::size_t unsent() const;

  // The oldest item not yet taken.
  std::optional<SessionItem> Take();
  std::size_t waiting() const { return inbox_.size(); }
  // Run from the event loop when items are waiting; once per batch, not once per item.
  void SetOnWaiting(std::function<void()> onWaiting) { onWaiting_ = std::move(onWaiting); }

  // The owner's own count of the messages it has taken and still holds: they count
  // against the inbox limit as if they waited here. The owner calls OwnerCaughtUp once it
  // has applied some, so that reading resumes.
  void SetBacklog(std::function<std::size_t()> backlog) { backlog_ = std::move(backlog); }
  void OwnerCaughtUp();

  // Game messages whose number the game does not use, ignored since the session opened.
  std::size_t ignored() const { return ignored_; }
  // The most game messages that have waited at once (memory is bounded by the limit).
  std::size_t mostWaiting() const { return mostWaiting_; }

 private:
  struct Connection;

  void Accept();
  Connection& Adopt(QTcpSocket* socket);
  void Read(Connection* conn, bool all = false);
  bool Handle(Connection* conn, const Bytes& message);
  bool Introduce(Connection* conn, const Bytes& message);
  bool Greeted(Connection* conn, const Bytes& message);
  HelloMsg Greeting() const;
  void MakeRoom();
  void Admit(Connection* conn);
  void Refuse(Connection* conn, std::string text);
  void Drop(std::string text, bool flush = false);
  void Lost(Connection* conn);
  void Beat();
  void StartBeating();
  void Retire(std::unique_ptr<Connection> conn, bool flush);
  std::unique_ptr<Connection> Detach(Connection* conn);
  bool Alive(const Connection* conn) const;
  void Write(Connection& conn, ByteView message);
  std::size_t held() const;
  void Queue(SessionItem item);
  void Queue(SessionItem::Kind kind, std::string text);
  void Notify();
  void ResumeReading();
  void Shut(bool flush);

  HelloMsg ours_;
  SessionSettings settings_;
  std::string code_;       // the host's join code, or the code a joiner gives
  QHostAddress lastHost_;  // where this machine last joined
  quint16 lastPort_ = 0;
  State state_ = State::kIdle;
  // Parent of every socket and the receiver of every connection, so that nothing the
  // network does can reach a destroyed session.
  std::unique_ptr<QObject> context_;
  QTcpServer* server_ = nullptr;
  QTimer heartbeat_;
  QElapsedTimer lastBeat_;
  // Connected machines that have not yet passed the hello (the joiner's single
  // connection to the host waits here too).
  std::vector<std::unique_ptr<Connection>> pending_;
  std::unique_ptr<Connection> peer_;

  std::deque<SessionItem> inbox_;
  std::size_t messagesWaiting_ = 0;
  std::size_t mostWaiting_ = 0;
  std::size_t ignored_ = 0;
  bool paused_ = false;
  bool notifyQueued_ = false;
  std::function<void()> onWaiting_;
  std::function<std::size_t()> backlog_;
};

}  // namespace korvane
