#include "session/tcp_session.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

#include "files/blocks.h"
#include "session/session_wire.h"

namespace korvane {

namespace {

// Read in pieces no larger than this, so that the frame reader never holds more than one
// piece and the part of a frame left over from the last one.
constexpr qint64 kReadPiece = 4096;
// What Qt may hold for us beyond that; once it is full TCP makes the other machine wait.
constexpr qint64 kSocketBuffer = 64 * 1024;
// Machines connected at once that have not said hello yet; more are cut off at once.
constexpr std::size_t kMostPending = 8;

ByteView View(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

}  // namespace

struct TcpSession::Connection {
  QTcpSocket* socket = nullptr;  // a child of the session's context until retired
  FrameReader reader;
  QElapsedTimer heard;   // since bytes last came in, or since the connection began
  QElapsedTimer since;   // since the connection began
  bool greeted = false;  // a joiner's connection: the host's hello agreed with ours
};

TcpSession::TcpSession(const HelloMsg& ours, SessionSettings settings)
    : ours_(ours), settings_(settings), context_(std::make_unique<QObject>()) {
  heartbeat_.setInterval(settings_.heartbeat);
  QObject::connect(&heartbeat_, &QTimer::timeout, context_.get(), [this] { Beat(); });
}

TcpSession::~TcpSession() {
  Shut(false);
  heartbeat_.stop();
}

bool TcpSession::Host(const QHostAddress& address, quint16 port, std::string* error) {
  if (state_ != State::kIdle) Shut(false);
  server_ = new QTcpServer(context_.get());
  QObject::connect(server_, &QTcpServer::newConnection, context_.get(), [this] { Accept(); });
  if (!server_->listen(address, port)) {
    if (error) *error = server_->errorString().toStdString();
    delete server_;
    server_ = nullptr;
    return false;
  }
  state_ = State::kHosting;
  code_ = settings_.joinCode.empty() ? MakeJoinCode() : settings_.joinCode;
  StartBeating();
  return true;
}

// The host's hello leaves the code out; a joiner's carries the code it was given.
HelloMsg TcpSession::Greeting() const {
  HelloMsg hello = ours_;
  hello.Code = server_ ? std::string() : code_;
  return hello;
}

quint16 TcpSession::port() const {
  return server_ ? server_->serverPort() : 0;
}

void TcpSession::Join(const QHostAddress& address, quint16 port, std::string code) {
  if (state_ != State::kIdle) Shut(false);
  state_ = State::kJoining;
  code_ = code.empty() ? settings_.joinCode : std::move(code);
  lastHost_ = address;
  lastPort_ = port;
  auto* socket = new QTcpSocket(context_.get());
  Connection* conn = &Adopt(socket);
  QObject::connect(socket, &QAbstractSocket::connected, context_.get(), [this, conn] {
    if (!Alive(conn)) return;
    conn->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    conn->heard.restart();
    Write(*conn, Encode(Greeting()));
  });
  StartBeating();
  socket->connectToHost(address, port);
}

bool TcpSession::Rejoin() {
  if (state_ != State::kIdle || lastPort_ == 0 || server_) return false;
  Join(lastHost_, lastPort_, code_);
  return true;
}

void TcpSession::Close() {
  Shut(true);
  Queue(SessionItem::Kind::kSessionClosed, "The session is closed.");
}

void TcpSession::Send(std::span<const std::uint8_t> message) {
  if (peer_) Write(*peer_, message);
}

std::size_t TcpSession::unsent() const {
  return peer_ ? static_cast<std::size_t>(peer_->socket->bytesToWrite()) : 0;
}

std::optional<SessionItem> TcpSession::Take() {
  if (inbox_.empty()) return std::nullopt;
  SessionItem item = std::move(inbox_.front());
  inbox_.pop_front();
  if (item.kind == SessionItem::Kind::kMessage) --messagesWaiting_;
  OwnerCaughtUp();
  return item;
}

std::size_t TcpSession::held() const {
  return messagesWaiting_ + (backlog_ ? backlog_() : 0);
}

void TcpSession::OwnerCaughtUp() {
  if (paused_ && held() <= settings_.inboxLimit / 2) ResumeReading();
}

// ---------------------------------------------------------------------------------------
// Connections.

void TcpSession::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(context_.get());
    if (!peer_) MakeRoom();
    if (peer_ || pending_.size() >= kMostPending) {
      // Once the game has its two players a machine that connects hears so and is let
      // go; the game itself never learns of it. Beyond the few that may wait to say
      // hello, a machine hears the host is busy.
      Connection stranger;
      stranger.socket = socket;
      if (peer_) {
        Write(stranger, Encode(SessionFullMsg{}));
      } else {
        LeavingMsg busy;
        busy.Why = "The host is busy; try again.";
        Write(stranger, Encode(busy));
      }
      Retire(std::make_unique<Connection>(std::move(stranger)), true);
      continue;
    }
    Connection& conn = Adopt(socket);
    conn.socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Write(conn, Encode(Greeting()));
  }
}

// With every place for a hello taken, the machine that has waited longest goes, if it
// has had a second: a real machine says its hello at once, so slow connections can hold
// the places only for a second each, never lock a player out.
void TcpSession::MakeRoom() {
  if (pending_.size() < kMostPending) return;
  Connection* oldest = nullptr;
  for (const auto& conn : pending_)
    if (!oldest || conn->since.elapsed() > oldest->since.elapsed()) oldest = conn.get();
  if (oldest && oldest->since.elapsed() >= 1000)
    Refuse(oldest, "A machine connected but was too slow to say hello.");
}

TcpSession::Connection& TcpSession::Adopt(QTcpSocket* socket) {
  auto conn = std::make_unique<Connection>();
  conn->socket = socket;
  conn->heard.start();
  conn->since.start();
  socket->setReadBufferSize(kSocketBuffer);
  Connection* raw = conn.get();
  QObject* context = context_.get();
  QObject::connect(socket, &QIODevice::readyRead, context, [this, raw] {
    if (Alive(raw)) Read(raw);
  });
  QObject::connect(socket, &QAbstractSocket::disconnected, context, [this, raw] {
    if (Alive(raw)) Lost(raw);
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, context, [this, raw] {
    if (Alive(raw)) Lost(raw);
  });
  pending_.push_back(std::move(conn));
  return *raw;
}

// Reads what has come in and hands each whole message on, until nothing is left, the
// owner has fallen too far behind, or the connection has been ended by what it sent.
// With `all`, reading goes on past the owner's limit: the connection is ending, and what
// is left of it is bounded by the socket's buffer.
void TcpSession::Read(Connection* conn, bool all) {
  for (;;) {
    if (!all && conn == peer_.get() && held() >= settings_.inboxLimit) {
      paused_ = true;
      return;
    }
    const QByteArray piece = conn->socket->read(kReadPiece);
    if (piece.isEmpty()) return;
    conn->heard.restart();
    conn->reader.Append(View(piece));
    while (std::optional<Bytes> message = conn->reader.Next()) {
      if (!Handle(conn, *message)) return;
    }
    if (conn->reader.failed()) {
      if (conn == peer_.get()) {
        Drop("The connection to the other machine was closed. " + conn->reader.problem());
      } else {
        Refuse(conn, conn->reader.problem());
      }
      return;
    }
  }
}

// One message from a connection; false when it ended the connection.
bool TcpSession::Handle(Connection* conn, const Bytes& message) {
  if (conn != peer_.get()) return Introduce(conn, message);
  const Integer number = MessageNumber(message);
  if (number == LeavingMsg::kNumber && message.size() == LeavingMsg::kBytes &&
      InspectSessionMessage<LeavingMsg>(message)) {
    Drop("The other machine ended the game: " + Decode<LeavingMsg>(message).Why.str());
    return false;
  }
  if (number == HeartbeatMsg::kNumber || number == SessionFullMsg::kNumber) {
    if (message.size() == HeartbeatMsg::kBytes) return true;
    Drop("The connection to the other machine was closed. Message " + std::to_string(number) +
         " has " + ByteCount(message.size()) + ", expected " + ByteCount(HeartbeatMsg::kBytes) +
         ".");
    return false;
  }
  const Inspection seen = InspectMessage(message);
  switch (seen.verdict) {
    case Verdict::kAccept:
      // A second hello says nothing new.
      if (number == kHelloMsg) {
        ++ignored_;
      } else {
        Queue({SessionItem::Kind::kMessage, message, {}});
      }
      return true;
    case Verdict::kUnknown:
      ++ignored_;
      return true;
    case Verdict::kBadValues:
    case Verdict::kNotAdmitted:
      Queue(SessionItem::Kind::kMessageRefused,
            "A message from the other machine was refused: " + seen.problem);
      return true;
    case Verdict::kBadSize:
      break;
  }
  Drop("The connection to the other machine was closed. " + seen.problem);
  return false;
}

// The first message from a machine must be its hello, and the hello must agree with ours;
// a joining machine then waits for the host's welcome.
bool TcpSession::Introduce(Connection* conn, const Bytes& message) {
  const Integer number = MessageNumber(message);
  if (state_ == State::kJoining && number == SessionFullMsg::kNumber &&
      message.size() == SessionFullMsg::kBytes) {
    Refuse(conn, "The session is full: another machine has already joined it.");
    return false;
  }
  if (state_ == State::kJoining && number == LeavingMsg::kNumber &&
      message.size() == LeavingMsg::kBytes && InspectSessionMessage<LeavingMsg>(message)) {
    Refuse(conn, "The host turned this machine away: " + Decode<LeavingMsg>(message).Why.str());
    return false;
  }
  if (state_ == State::kJoining && conn->greeted) {
    if (number == WelcomeMsg::kNumber && message.size() == WelcomeMsg::kBytes) {
      Admit(conn);
      return true;
    }
    Refuse(conn, "The host did not let this machine in.");
    return false;
  }
  if (number != kHelloMsg) {
    Refuse(conn, "The other machine did not say hello; it is not running this game.");
    return false;
  }
  // A hello of another size comes from another version of the protocol.
  if (message.size() != HelloMsg::kBytes) {
    Refuse(conn, "The other machine has a different version of the game.");
    return false;
  }
  const Inspection seen = InspectMessage(message);
  if (seen.verdict != Verdict::kAccept) {
    Refuse(conn, "The other machine's hello is damaged: " + seen.problem);
    return false;
  }
  const HelloMsg theirs = Decode<HelloMsg>(message);
  const std::string mismatch = HelloMismatch(ours_, theirs);
  if (!mismatch.empty()) {
    Refuse(conn, mismatch);
    return false;
  }
  if (!server_) {
    conn->greeted = true;
    return true;
  }
  return Greeted(conn, message);
}

// The host, on a hello that agrees: only this session's code is let in, and only one
// machine. A machine with the wrong code hears so; it learns nothing of the right one.
bool TcpSession::Greeted(Connection* conn, const Bytes& message) {
  const HelloMsg theirs = Decode<HelloMsg>(message);
  const std::string wanted = NormalJoinCode(code_);
  if (wanted.empty() || NormalJoinCode(theirs.Code.view()) != wanted) {
    LeavingMsg wrong;
    wrong.Why = "that is not this game's join code.";
    Write(*conn, Encode(wrong));
    Refuse(conn, "A machine gave a join code that is not this game's.");
    return false;
  }
  if (peer_) {
    // Two machines said hello at once; the first keeps its place.
    Write(*conn, Encode(SessionFullMsg{}));
    Retire(Detach(conn), true);
    return false;
  }
  Admit(conn);
  Write(*peer_, Encode(WelcomeMsg{}));
  return true;
}

void TcpSession::Admit(Connection* conn) {
  peer_ = Detach(conn);
  state_ = State::kConnected;
  paused_ = false;
  Queue(SessionItem::Kind::kPeerJoined, server_ ? "The other machine has joined the session."
                                                : "This machine has joined the session.");
}

// A machine that has not been admitted goes. The host goes on listening; a joiner has no
// session any more. Our hello is let out first, so that a refused machine can see for
// itself what differs. The text is a copy: it may have come from the connection let go.
void TcpSession::Refuse(Connection* conn, std::string text) {
  Retire(Detach(conn), true);
  if (!server_) {
    state_ = State::kIdle;
    heartbeat_.stop();
  }
  Queue(SessionItem::Kind::kRefused, std::move(text));
}

// The admitted machine is gone. The host may admit another (or the same one again); on
// the joining machine the session ends with it.
void TcpSession::Drop(std::string text, bool flush) {
  Retire(std::move(peer_), flush);
  paused_ = false;
  Queue(SessionItem::Kind::kPeerLeft, std::move(text));
  if (server_) {
    state_ = State::kHosting;
  } else {
    state_ = State::kIdle;
    heartbeat_.stop();
    Queue(SessionItem::Kind::kSessionClosed, "The session has ended.");
  }
}

void TcpSession::Dismiss(std::string why) {
  if (!peer_) return;
  LeavingMsg bye;
  bye.Why = why;
  Write(*peer_, Encode(bye));
  if (!peer_) return;
  Drop("This machine let the other one go. " + why, true);
}

void TcpSession::Lost(Connection* conn) {
  // Whatever arrived before the connection ended still counts, in order.
  Read(conn, true);
  if (!Alive(conn)) return;
  if (conn == peer_.get()) {
    Drop("The other machine has left the game.");
  } else if (state_ == State::kJoining) {
    Refuse(conn, "Could not reach the host: " + conn->socket->errorString().toStdString() + ".");
  } else {
    Refuse(conn, "A machine connected and left without saying hello.");
  }
}

// Each beat tells the admitted machine we are here, and lets go of every machine that
// has been silent too long. A beat that comes late means this machine was held up, and
// what the other machine sent meanwhile may not have been read yet: the silence may be
// ours, so it is judged at the next beat, once the event loop has read what is there.
void TcpSession::Beat() {
  const qint64 silence = settings_.silence.count();
  const bool late = lastBeat_.isValid() && lastBeat_.elapsed() > 2 * settings_.heartbeat.count();
  lastBeat_.restart();
  if (peer_) {
    Write(*peer_, Encode(HeartbeatMsg{}));
    // While reading waits for the owner, the other machine's silence is ours too.
    if (peer_ && !paused_ && !late && peer_->heard.elapsed() > silence)
      Drop("The other machine has stopped answering.");
  }
  if (late) return;
  std::vector<Connection*> waiting;
  for (const auto& conn : pending_) waiting.push_back(conn.get());
  for (Connection* conn : waiting) {
    if (!Alive(conn)) continue;
    // A host gives a machine so long to say its whole hello, however it trickles in.
    const bool slow = server_ && conn->since.elapsed() > settings_.helloLimit.count();
    if (!slow && conn->heard.elapsed() <= silence) continue;
    Refuse(conn, state_ == State::kJoining ? "The host did not answer."
                                           : "A machine connected but never said hello.");
  }
}

void TcpSession::StartBeating() {
  lastBeat_.invalidate();
  heartbeat_.start();
}

void TcpSession::Write(Connection& conn, ByteView message) {
  const Bytes frame = Frame(message);
  conn.socket->write(reinterpret_cast<const char*>(frame.data()),
                     static_cast<qint64>(frame.size()));
  if (&conn == peer_.get() &&
      conn.socket->bytesToWrite() > static_cast<qint64>(settings_.sendLimit))
    Drop("The other machine is no longer taking what this machine sends.");
}

// Lets a connection go. With `flush`, what was written to it goes out first, and the
// socket lives on only until it has, or until the other machine has had as long to take
// it as silence allows.
void TcpSession::Retire(std::unique_ptr<Connection> conn, bool flush) {
  if (!conn) return;
  QTcpSocket* socket = conn->socket;
  QObject::disconnect(socket, nullptr, context_.get(), nullptr);
  if (flush && socket->state() == QAbstractSocket::ConnectedState) {
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(settings_.silence, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    socket->disconnectFromHost();
  } else {
    socket->abort();
    socket->deleteLater();
  }
}

std::unique_ptr<TcpSession::Connection> TcpSession::Detach(Connection* conn) {
  if (conn == peer_.get()) return std::move(peer_);
  const auto at = std::find_if(pending_.begin(), pending_.end(),
                               [conn](const auto& p) { return p.get() == conn; });
  if (at == pending_.end()) return nullptr;
  std::unique_ptr<Connection> out = std::move(*at);
  pending_.erase(at);
  return out;
}

bool TcpSession::Alive(const Connection* conn) const {
  return conn == peer_.get() || std::any_of(pending_.begin(), pending_.end(),
                                            [conn](const auto& p) { return p.get() == conn; });
}

void TcpSession::Shut(bool flush) {
  if (server_) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
  Retire(std::move(peer_), flush);
  while (!pending_.empty()) {
    Retire(std::move(pending_.back()), flush);
    pending_.pop_back();
  }
  heartbeat_.stop();
  paused_ = false;
  state_ = State::kIdle;
}

// ---------------------------------------------------------------------------------------
// The owner's queue.

void TcpSession::Queue(SessionItem item) {
  if (item.kind == SessionItem::Kind::kMessage) {
    ++messagesWaiting_;
    mostWaiting_ = std::max(mostWaiting_, messagesWaiting_);
  }
  inbox_.push_back(std::move(item));
  Notify();
}

void TcpSession::Queue(SessionItem::Kind kind, std::string text) {
  Queue({kind, {}, std::move(text)});
}

// The owner hears of new items from the event loop, never inside a call it is making.
void TcpSession::Notify() {
  if (notifyQueued_) return;
  notifyQueued_ = true;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        notifyQueued_ = false;
        if (!inbox_.empty() && onWaiting_) onWaiting_();
      },
      Qt::QueuedConnection);
}

void TcpSession::ResumeReading() {
  paused_ = false;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        if (!peer_ || paused_) return;
        // The silence while reading waited was ours, not the other machine's.
        peer_->heard.restart();
        Read(peer_.get());
      },
      Qt::QueuedConnection);
}

}  // namespace korvane
