#include "session/session_search.h"

#include <QNetworkAddressEntry>
#include <QNetworkInterface>

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>

namespace korvane {

namespace {

// Anything longer than the longer of the two datagrams is cut here and then fails its
// size check.
constexpr qint64 kLongestDatagram = 64;

// Borrows the bytes without copying, so the array must outlive the view.
ByteView View(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

// Copies the bytes, so the result may outlast the buffer it came from.
QByteArray AsQBytes(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

}  // namespace

SearchAnswerer::SearchAnswerer() : context_(std::make_unique<QObject>()) {}

SearchAnswerer::~SearchAnswerer() = default;

bool SearchAnswerer::Listen(const QHostAddress& address, quint16 port, const std::string& session,
                            quint16 gamePort, std::string* error) {
  Stop();
  SearchAnswer answer;
  answer.Port = gamePort;
  answer.Session = session;
  answer_ = Encode(answer);
  socket_ = new QUdpSocket(context_.get());
  QObject::connect(socket_, &QUdpSocket::readyRead, context_.get(), [this] { Answer(); });
  if (!socket_->bind(address, port, QAbstractSocket::ShareAddress)) {
    if (error) *error = socket_->errorString().toStdString();
    // The error text is read first, because this clears the socket pointer.
    Stop();
    return false;
  }
  return true;
}

void SearchAnswerer::Stop() {
  if (!socket_) return;
  // Cut off before closing, so that no further signal from this socket reaches Answer; deletion
  // waits for the event loop.
  QObject::disconnect(socket_, nullptr, context_.get(), nullptr);
  socket_->close();
  socket_->deleteLater();
  socket_ = nullptr;
}

quint16 SearchAnswerer::port() const {
  return socket_ ? socket_->localPort() : 0;
}

void SearchAnswerer::Answer() {
  // Every datagram is taken, or the socket would not report the next one.
  while (socket_ && socket_->hasPendingDatagrams()) {
    const QNetworkDatagram query = socket_->receiveDatagram(kLongestDatagram);
    if (!ReadSearchQuery(View(query.data())) || !MayAnswer(query.senderAddress())) continue;
    socket_->writeDatagram(AsQBytes(answer_), query.senderAddress(),
                           static_cast<quint16>(query.senderPort()));
    ++answered_;
  }
}

void SearchAnswerer::AnswerOnlyFor(const QHostAddress& gameAddress) {
  only_ = gameAddress;
  onlyPrefix_ = -1;
  if (only_.isNull() || only_ == QHostAddress(QHostAddress::Any) ||
      only_ == QHostAddress(QHostAddress::AnyIPv4) || only_ == QHostAddress(QHostAddress::AnyIPv6))
    return;
  // The network of the address: its interface's prefix (the loopback's 127.0.0.0/8).
  onlyPrefix_ = only_.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128;
  for (const QNetworkInterface& face : QNetworkInterface::allInterfaces())
    for (const QNetworkAddressEntry& entry : face.addressEntries())
      if (entry.ip().isEqual(only_)) onlyPrefix_ = entry.prefixLength();
}

bool SearchAnswerer::MayAnswer(const QHostAddress& sender) const {
  if (onlyPrefix_ < 0) return true;
  QHostAddress from = sender;
  bool ok = false;
  const quint32 v4 = sender.toIPv4Address(&ok);
  if (ok) from = QHostAddress(v4);  // an IPv4 sender seen through a dual-stack socket
  return from.isInSubnet(only_, onlyPrefix_);
}

SessionSearch::SessionSearch() : context_(std::make_unique<QObject>()) {}

SessionSearch::~SessionSearch() = default;

bool SessionSearch::Start(const QHostAddress& from, const QHostAddress& broadcast, quint16 port,
                          std::chrono::milliseconds window, std::string* error) {
  if (socket_) {
    QObject::disconnect(socket_, nullptr, context_.get(), nullptr);
    socket_->deleteLater();
  }
  found_.clear();
  broadcast_ = broadcast;
  port_ = port;
  socket_ = new QUdpSocket(context_.get());
  QObject::connect(socket_, &QUdpSocket::readyRead, context_.get(), [this] { Collect(); });
  if (!socket_->bind(from, 0)) {
    if (error) *error = socket_->errorString().toStdString();
    socket_->deleteLater();
    socket_ = nullptr;
    return false;
  }
  searching_ = true;
  const QByteArray query = AsQBytes(Encode(SearchQuery{}));
  socket_->writeDatagram(query, broadcast_, port_);
  // The socket is also the timers' context, so they die with it and this pointer cannot dangle.
  // With a window of 1000 ms the second query goes out at 500 ms.
  QUdpSocket* socket = socket_;
  QTimer::singleShot(window / 2, socket, [this, socket, query] {
    if (searching_) socket->writeDatagram(query, broadcast_, port_);
  });
  QTimer::singleShot(window, socket, [this] { Finish(); });
  return true;
}

void SessionSearch::Collect() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram(kLongestDatagram);
    const std::optional<SearchAnswer> answer = ReadSearchAnswer(View(datagram.data()));
    // Late answers are still taken off the socket but not listed, since Finish leaves it open.
    if (!answer || !searching_) continue;
    FoundSession host{datagram.senderAddress(), answer->Port, answer->Session.str()};
    // The name is not compared: a host answering both queries is listed once, while ports 18060
    // and 18070 at one address make two entries.
    const bool known = std::any_of(found_.begin(), found_.end(), [&](const FoundSession& f) {
      return f.address == host.address && f.port == host.port;
    });
    if (!known) found_.push_back(std::move(host));
  }
}

void SessionSearch::Finish() {
  if (!searching_) return;
  // Cleared before the callback, so that the callback may start a new search.
  searching_ = false;
  if (onFinished_) onFinished_();
}

}  // namespace korvane
