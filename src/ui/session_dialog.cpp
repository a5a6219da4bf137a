#include "ui/session_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// The provider pages, in the order of the provider list.
constexpr int kLocalNetworkPage = 0;
constexpr int kDirectPage = 1;

// An address as a player would type it: IPv4 in dotted form even when the system reports
// it mapped into IPv6.
QString AddressText(const QHostAddress& address) {
  bool v4 = false;
  const quint32 ip = address.toIPv4Address(&v4);
  return v4 ? QHostAddress(ip).toString() : address.toString();
}

bool ListensEverywhere(const QHostAddress& address) {
  return address == QHostAddress(QHostAddress::Any) ||
         address == QHostAddress(QHostAddress::AnyIPv4) ||
         address == QHostAddress(QHostAddress::AnyIPv6);
}

// "192.168.1.20" or "192.168.1.20:18060"; the port, when given, overrides `port`.
bool ParseAddress(const QString& text, QHostAddress& address, quint16& port) {
  QString host = text.trimmed();
  const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
  if (colon > 0 && host.count(QLatin1Char(':')) == 1) {
    bool ok = false;
    const uint p = host.mid(colon + 1).toUInt(&ok);
    if (!ok || p == 0 || p > 65535) return false;
    port = static_cast<quint16>(p);
    host = host.left(colon);
  }
  return !host.isEmpty() && address.setAddress(host);
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = 200) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 22);
  l->setFont(BodyFont(15, true));
  return l;
}

QPushButton* Button(QWidget* parent, const QString& text, int x, int y, int w = 120) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, 32);
  return b;
}

}  // namespace

QString LocalIPAddress() {
  QString last;
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) last = a.toString();
  return last;
}

SessionDialog::SessionDialog(QWidget* parent, TcpSession& session, SearchAnswerer& answerer,
                             bool isHost, const SessionPlaces& places,
                             std::function<void(SessionItem)> keep)
    : QDialog(parent),
      session_(session),
      answerer_(answerer),
      IsHost_(isHost),
      places_(places),
      keep_(std::move(keep)) {
  setWindowTitle(tr("Config"));
  setObjectName(QStringLiteral("NetConfigForm"));
  setFixedSize(480, 436);
  setStyleSheet(DialogStyleSheet() +
                QStringLiteral("QLineEdit, QSpinBox { background: white; color: black; }"
                               "QLineEdit:disabled, QSpinBox:disabled { background: #d4ccb8; }"
                               "QListWidget:disabled { background: #4a4034; }"
                               "QLabel { background: transparent; color: #2a1d10; }"));

  Caption(this, tr("Provider list"), 12, 10);
  ProviderList_ = new QComboBox(this);
  ProviderList_->setGeometry(12, 34, 300, 30);
  ProviderList_->addItem(QString::fromLatin1(kLocalNetworkProvider));
  ProviderList_->addItem(QString::fromLatin1(kDirectProvider));

  ProviderSetting_ = new QStackedWidget(this);
  ProviderSetting_->setGeometry(12, 72, 456, 64);
  auto* tcpip = new QWidget;
  tcpip->setObjectName(QStringLiteral("ProviderSettingTCPIP"));
  auto* hint = new QLabel(isHost ? tr("Offers the game to machines that search "
                                      "this local network.")
                                 : tr("Searches this local network for a hosted "
                                      "game."),
                          tcpip);
  hint->setGeometry(0, 4, 310, 50);
  hint->setWordWrap(true);
  TCPIPConnectButton_ = Button(tcpip, tr("Connect"), 318, 12);
  auto* direct = new QWidget;
  direct->setObjectName(QStringLiteral("Default"));
  AddressLabel_ = Caption(direct, tr("Host's address"), 0, 0);
  AddressEdit_ = new QLineEdit(direct);
  AddressEdit_->setGeometry(0, 24, 200, 30);
  AddressEdit_->setPlaceholderText(QStringLiteral("192.168.1.20:18060"));
  Caption(direct, tr("Port"), 210, 0, 90);
  PortEdit_ = new QSpinBox(direct);
  PortEdit_->setGeometry(210, 24, 96, 30);
  PortEdit_->setRange(0, 65535);
  PortEdit_->setValue(places.gamePort);
  OtherConnectButton_ = Button(direct, tr("Connect"), 318, 22);
  // The host only chooses the port it listens on.
  AddressLabel_->setVisible(!isHost);
  AddressEdit_->setVisible(!isHost);
  ProviderSetting_->insertWidget(kLocalNetworkPage, tcpip);
  ProviderSetting_->insertWidget(kDirectPage, direct);

  Caption(this, tr("Session list"), 12, 142);
  SessionListBox_ = new QListWidget(this);
  SessionListBox_->setGeometry(12, 166, 300, 118);
  Caption(this, tr("Session name"), 12, 290);
  SessionNameEdit_ = new QLineEdit(this);
  SessionNameEdit_->setGeometry(12, 314, 300, 30);
  SessionNameEdit_->setMaxLength(32);

  // The joining player types the code the host's player read out to him.
  QLabel* codeCaption = Caption(this, tr("Join code"), 340, 290);
  CodeEdit_ = new QLineEdit(this);
  CodeEdit_->setGeometry(340, 314, 128, 30);
  CodeEdit_->setMaxLength(15);
  codeCaption->setVisible(!isHost);
  CodeEdit_->setVisible(!isHost);

  JoinButton_ = Button(this, tr("Join"), 340, 166);
  HostButton_ = Button(this, tr("Host"), 340, 206);
  Button1_ = Button(this, tr("Exit"), 340, 246);
  JoinButton_->hide();
  HostButton_->hide();
  Button1_->hide();

  IPText_ = new QLabel(tr("IP Address :  "), this);
  IPText_->setGeometry(12, 352, 456, 24);
  IPText_->setFont(BodyFont(16, true));
  IPText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Status_ = new QLabel(this);
  Status_->setGeometry(12, 380, 456, 48);
  Status_->setWordWrap(true);
  Status_->setStyleSheet(QStringLiteral("QLabel { color: #7a1a12; }"));

  connect(ProviderList_, &QComboBox::currentIndexChanged, this, [this] { ProviderListChange(); });
  connect(TCPIPConnectButton_, &QPushButton::clicked, this, [this] { ConnectButtonClick(); });
  connect(OtherConnectButton_, &QPushButton::clicked, this, [this] { ConnectButtonClick(); });
  connect(SessionListBox_, &QListWidget::itemClicked, this, [this] { SessionListBoxClick(); });
  connect(SessionNameEdit_, &QLineEdit::textChanged, this, [this] { SessionNameEditChange(); });
  connect(HostButton_, &QPushButton::clicked, this, [this] { HostButtonClick(); });
  connect(JoinButton_, &QPushButton::clicked, this, [this] { JoinButtonClick(); });
  connect(Button1_, &QPushButton::clicked, this, [this] { done(1); });
  search_.SetOnFinished([this] { SearchDone(); });
  session_.SetOnWaiting([this] { TakeNews(); });

  ProviderList_->setCurrentIndex(kLocalNetworkPage);
  ProviderListChange();
}

SessionDialog::~SessionDialog() {
  session_.SetOnWaiting({});
  RestoreCursor();
}

QPushButton* SessionDialog::connectButton() const {
  return Direct() ? OtherConnectButton_ : TCPIPConnectButton_;
}

bool SessionDialog::Direct() const {
  return ProviderList_->currentIndex() == kDirectPage;
}

void SessionDialog::SetSessionControls(bool join, bool host) {
  JoinButton_->setEnabled(join);
  HostButton_->setEnabled(host);
  SessionListBox_->setEnabled(join);
  SessionNameEdit_->setEnabled(join || host);
}

void SessionDialog::RestoreCursor() {
  if (!busyCursor_) return;
  busyCursor_ = false;
  QApplication::restoreOverrideCursor();
}

// Another provider starts over: nothing listed, nothing to host or join yet.
void SessionDialog::ProviderListChange() {
  found_.clear();
  SessionListBox_->clear();
  Status_->clear();
  SetSessionControls(false, false);
  SessionNameEdit_->setEnabled(false);
  ProviderSetting_->setCurrentIndex(ProviderList_->currentIndex());
}

void SessionDialog::ConnectButtonClick() {
  found_.clear();
  SessionListBox_->clear();
  Status_->clear();
  if (!Direct()) {
    ListSessions();
    return;
  }
  // A typed address is the one session there is to join.
  if (!IsHost_) {
    QHostAddress address;
    quint16 port = static_cast<quint16>(PortEdit_->value());
    if (ParseAddress(AddressEdit_->text(), address, port) && port != 0) {
      const QString where = AddressText(address) + QLatin1Char(':') + QString::number(port);
      found_.push_back({address, port, where.toStdString()});
      SessionListBox_->addItem(where);
    } else {
      Status_->setText(
          tr("Type the address the host's dialog shows, such as "
             "192.168.1.20:18060."));
    }
  }
  SetSessionControls(!found_.empty(), true);
  if (!found_.empty()) {
    SessionListBox_->setCurrentRow(0);
    SessionListBoxClick();
  }
}

void SessionDialog::ListSessions() {
  std::string error;
  const QHostAddress from = places_.broadcast.isLoopback() ? QHostAddress(QHostAddress::LocalHost)
                                                           : QHostAddress(QHostAddress::AnyIPv4);
  if (!search_.Start(from, places_.broadcast, places_.searchPort, places_.searchWindow, &error)) {
    Status_->setText(tr("The search could not start: %1").arg(QString::fromStdString(error)));
    SetSessionControls(false, true);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busyCursor_ = true;
  ProviderList_->setEnabled(false);
  TCPIPConnectButton_->setEnabled(false);
  Status_->setText(tr("Searching the local network..."));
}

void SessionDialog::SearchDone() {
  RestoreCursor();
  ProviderList_->setEnabled(!hosting_);
  TCPIPConnectButton_->setEnabled(!hosting_);
  if (hosting_ || joining_) return;
  found_ = search_.found();
  for (const FoundSession& s : found_)
    SessionListBox_->addItem(QStringLiteral("%1  (%2:%3)")
                                 .arg(QString::fromStdString(s.name), AddressText(s.address))
                                 .arg(s.port));
  SetSessionControls(!found_.empty(), true);
  Status_->setText(found_.empty() ? tr("No game was found on the local network.") : QString());
}

void SessionDialog::SessionListBoxClick() {
  const int row = SessionListBox_->currentRow();
  if (row < 0 || row >= static_cast<int>(found_.size())) return;
  SessionNameEdit_->setText(QString::fromStdString(found_[static_cast<std::size_t>(row)].name));
}

// A button shown here but not enabled by the search stays inactive.
void SessionDialog::SessionNameEditChange() {
  if (hosting_) return;
  if (IsHost_)
    HostButton_->show();
  else
    JoinButton_->show();
}

void SessionDialog::HostButtonClick() {
  if (!HostButton_->isEnabled() || hosting_) return;
  const quint16 wanted = Direct() ? static_cast<quint16>(PortEdit_->value()) : places_.gamePort;
  std::string error;
  if (!session_.Host(places_.listen, wanted, &error)) {
    Status_->setText(tr("This machine cannot host a game on port %1: %2")
                         .arg(wanted)
                         .arg(QString::fromStdString(error)));
    return;
  }
  hosting_ = true;
  const quint16 port = session_.port();
  std::string searchError;
  if (!ListensEverywhere(places_.listen)) answerer_.AnswerOnlyFor(places_.listen);
  const bool answering =
      answerer_.Listen(places_.answerAt, places_.searchPort,
                       SessionNameEdit_->text().toLatin1().toStdString(), port, &searchError);
  const QString address =
      ListensEverywhere(places_.listen) ? LocalIPAddress() : AddressText(places_.listen);
  const QString where =
      address.isEmpty() ? tr("port %1").arg(port) : QStringLiteral("%1:%2").arg(address).arg(port);
  const QString code = QString::fromStdString(session_.joinCode());
  IPText_->setText(tr(" IP : ") + where + tr("  Code : ") + code +
                   tr("  (Send to Prussian player)"));
  Tag_ = 1;
  HostButton_->hide();
  Button1_->show();
  ProviderList_->setEnabled(false);
  TCPIPConnectButton_->setEnabled(false);
  OtherConnectButton_->setEnabled(false);
  PortEdit_->setEnabled(false);
  SessionNameEdit_->setEnabled(false);
  QString text =
      tr("Waiting for the Prussian player to join with the code %1. Exit starts the game; "
         "the other player may join later.")
          .arg(code);
  if (!answering)
    text += tr(" A search on the local network will not find this game: %1")
                .arg(QString::fromStdString(searchError));
  Status_->setText(text);
}

void SessionDialog::JoinButtonClick() {
  if (!JoinButton_->isEnabled() || joining_) return;
  const QString name = SessionNameEdit_->text();
  const FoundSession* pick = nullptr;
  const int row = SessionListBox_->currentRow();
  if (row >= 0 && row < static_cast<int>(found_.size()) &&
      QString::fromStdString(found_[static_cast<std::size_t>(row)].name) == name)
    pick = &found_[static_cast<std::size_t>(row)];
  for (const FoundSession& s : found_)
    if (!pick && QString::fromStdString(s.name) == name) pick = &s;
  if (!pick) {
    Status_->setText(tr("Choose a game from the session list."));
    return;
  }
  const std::string code = NormalJoinCode(CodeEdit_->text().toStdString());
  if (code.empty()) {
    Status_->setText(tr("Type the join code the French player gave you."));
    return;
  }
  joining_ = true;
  JoinButton_->setEnabled(false);
  ProviderList_->setEnabled(false);
  TCPIPConnectButton_->setEnabled(false);
  OtherConnectButton_->setEnabled(false);
  SessionListBox_->setEnabled(false);
  Status_->setText(tr("Joining %1:%2 ...").arg(AddressText(pick->address)).arg(pick->port));
  IPText_->clear();
  session_.Join(pick->address, pick->port, code);
}

// The dialog takes the session's news until the other machine is in; from then on
// everything belongs to the game.
void SessionDialog::TakeNews() {
  while (std::optional<SessionItem> item = session_.Take()) {
    switch (item->kind) {
      case SessionItem::Kind::kPeerJoined:
        keep_(std::move(*item));
        if (joining_) {
          joining_ = false;
          Tag_ = 1;
          accept();
        } else {
          Status_->setText(tr("Prussia has joined. Exit starts the game."));
        }
        session_.SetOnWaiting({});
        return;
      case SessionItem::Kind::kRefused:
        Status_->setText(QString::fromStdString(item->text));
        if (joining_) {
          joining_ = false;
          ProviderList_->setEnabled(true);
          TCPIPConnectButton_->setEnabled(true);
          OtherConnectButton_->setEnabled(true);
          SetSessionControls(!found_.empty(), true);
        }
        break;
      default:
        break;  // nothing of a game that has not begun
    }
  }
}

void SessionDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, QColor(0xF6, 0xEE, 0xD6));
  g.setColorAt(1, QColor(0xD8, 0xC4, 0x94));
  p.fillRect(rect(), g);
  p.setPen(QPen(QColor(0x8A, 0x6A, 0x3A), 1));
  p.drawRect(rect().adjusted(3, 3, -4, -4));
}

void SessionDialog::closeEvent(QCloseEvent* event) {
  RestoreCursor();
  QDialog::closeEvent(event);
}

}  // namespace korvane::ui
