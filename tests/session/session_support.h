// What the session tests share: the event loop turned until something happens or a
// deadline passes, a hello of our own making, the items a session queued, and a raw
// machine on the other end of a socket that says exactly the bytes a test gives it.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/wire.h"
#include "session/tcp_session.h"

namespace korvane::testing {

using namespace std::chrono_literals;

// Runs the event loop until `done` or the deadline; true when `done`.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
  QDeadlineTimer deadline(limit);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  return true;
}

inline void PumpFor(std::chrono::milliseconds span) {
  PumpUntil([] { return false; }, span);
}

// The join code of every test session unless a test says otherwise.
inline constexpr const char* kTestCode = "TEST-CODE";

inline HelloMsg TestHello(std::uint64_t digest = 0x18061014) {
  HelloMsg hello;
  hello.Program = kProgramName;
  hello.Version = kProtocolVersion;
  hello.MapDigest[1] = static_cast<Integer>(static_cast<std::uint32_t>(digest));
  hello.MapDigest[2] = static_cast<Integer>(static_cast<std::uint32_t>(digest >> 32));
  hello.Code = kTestCode;
  return hello;
}

// Settings that make a test's waits short.
inline SessionSettings Quick() {
  SessionSettings s;
  s.heartbeat = 40ms;
  s.silence = 400ms;
  s.joinCode = kTestCode;
  return s;
}

// Takes items from a session until one of `kind` has come (it is the last one returned)
// or the deadline passes.
inline std::vector<SessionItem> TakeUntil(TcpSession& session, SessionItem::Kind kind,
                                          std::chrono::milliseconds limit = 5s) {
  std::vector<SessionItem> taken;
  PumpUntil(
      [&] {
        while (std::optional<SessionItem> item = session.Take()) {
          taken.push_back(std::move(*item));
          if (taken.back().kind == kind) return true;
        }
        return false;
      },
      limit);
  return taken;
}

inline bool Has(const std::vector<SessionItem>& items, SessionItem::Kind kind) {
  for (const SessionItem& item : items)
    if (item.kind == kind) return true;
  return false;
}

inline const SessionItem* Last(const std::vector<SessionItem>& items, SessionItem::Kind kind) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

inline std::vector<Bytes> MessagesIn(const std::vector<SessionItem>& items) {
  std::vector<Bytes> out;
  for (const SessionItem& item : items)
    if (item.kind == SessionItem::Kind::kMessage) out.push_back(item.message);
  return out;
}

inline Bytes LengthPrefix(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}

// A machine on the other end that speaks through a plain non-blocking socket: it sends
// what the test gives it, byte for byte, and reads frames while the event loop turns.
class RawPeer {
 public:
  RawPeer() = default;
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;
  ~RawPeer() { Close(); }

  // Connects to a session listening on the loopback ("127.0.0.1" or "::1").
  bool Connect(const std::string& address, quint16 port) {
    const bool v6 = address.find(':') != std::string::npos;
    fd_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return false;
    int rc = -1;
    if (v6) {
      sockaddr_in6 to{};
      to.sin6_family = AF_INET6;
      to.sin6_port = htons(port);
      ::inet_pton(AF_INET6, address.c_str(), &to.sin6_addr);
      rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
    } else {
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(port);
      ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);
      rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    if (rc != 0) return false;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
  }

  // Sends every byte, turning the event loop (and `whileStalled`) whenever the socket is
  // full; false when the other end has closed or the deadline passed.
  bool Send(ByteView bytes, const std::function<void()>& whileStalled = {},
            std::chrono::milliseconds limit = 20s) {
    QDeadlineTimer deadline(limit);
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n > 0) {
        at += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (deadline.hasExpired()) return false;
      if (whileStalled) whileStalled();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }
  bool SendFrame(ByteView message) { return Send(Frame(message)); }

  // The next whole message from the other end, while the event loop turns.
  std::optional<Bytes> Receive(std::chrono::milliseconds limit = 5s) {
    std::optional<Bytes> got;
    PumpUntil(
        [&] {
          Fill();
          got = reader_.Next();
          return got.has_value() || closed_;
        },
        limit);
    return got;
  }

  // Whether the other end closed the connection before the deadline (what it sent first
  // is kept for Receive).
  bool ClosedByOther(std::chrono::milliseconds limit = 5s) {
    return PumpUntil(
        [&] {
          Fill();
          return closed_;
        },
        limit);
  }

  // Ends the connection at once, as a machine that crashes or loses its cable would.
  void Abort() {
    if (fd_ < 0) return;
    linger hard{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    Close();
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  void Fill() {
    std::uint8_t buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n > 0) {
        reader_.Append(ByteView(buffer, static_cast<std::size_t>(n)));
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed_ = true;
      return;
    }
  }

  int fd_ = -1;
  bool closed_ = false;
  FrameReader reader_;
};

}  // namespace korvane::testing
