// The session dialog ("Config"): how the two machines of a network game find each other.
// The machine playing France hosts and passes on the address and port its dialog shows;
// the machine playing Prussia finds the host by a search on the local network, or types
// the address it was given. The dialog goes through the states of the game's session
// set-up: a provider chosen (nothing else offered), connected (sessions listed, "Host" or
// "Join" enabled), a session name given ("Host" or "Join" shown), then hosting ("Exit"
// shown, the dialog stays open until the player leaves it) or joined (the dialog closes).
// A refusal (another program, version or map, a full session, no answer) is shown in the
// dialog, which returns to where it was before "Join".
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QHostAddress>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "session/session_search.h"
#include "session/session_wire.h"
#include "session/tcp_session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace korvane::ui {

// Where the dialog listens and searches. The defaults are a real network's; tests keep
// everything on the loopback and let the system choose the ports.
struct SessionPlaces {
  // Where the hosted game listens, and the port the dialog offers at first (0: the
  // system chooses one, and the dialog shows which).
  QHostAddress listen = QHostAddress(QHostAddress::Any);
  quint16 gamePort = kDefaultGamePort;
  // Where the host hears searches, and the port searches are sent to.
  QHostAddress answerAt = QHostAddress(QHostAddress::AnyIPv4);
  quint16 searchPort = kDefaultSearchPort;
  // Where a search is sent, and how long answers are awaited.
  QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
  std::chrono::milliseconds searchWindow{1500};
};

inline constexpr const char* kLocalNetworkProvider = "Local network (TCP/IP)";
inline constexpr const char* kDirectProvider = "Direct connection";

// The address of this machine to pass on to the other player: the last IPv4 address of
// its network interfaces other than the loopback; empty when it has none.
QString LocalIPAddress();

class SessionDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(SessionDialog)

 public:
  // What the session reports that belongs to the game goes to `keep`, in order: the
  // other machine's arrival, after which the dialog takes nothing more from the session.
  SessionDialog(QWidget* parent, TcpSession& session, SearchAnswerer& answerer, bool isHost,
                const SessionPlaces& places, std::function<void(SessionItem)> keep);
  ~SessionDialog() override;
  SessionDialog(const SessionDialog&) = delete;
  SessionDialog& operator=(const SessionDialog&) = delete;

  // 1 once a session has been created or joined, 0 before: with 0 the game does not start.
  int tag() const { return Tag_; }

  QComboBox* providerList() const { return ProviderList_; }
  QPushButton* connectButton() const;
  QLineEdit* addressEdit() const { return AddressEdit_; }
  QSpinBox* portEdit() const { return PortEdit_; }
  QListWidget* sessionList() const { return SessionListBox_; }
  QLineEdit* sessionNameEdit() const { return SessionNameEdit_; }
  QLineEdit* codeEdit() const { return CodeEdit_; }
  QPushButton* joinButton() const { return JoinButton_; }
  QPushButton* hostButton() const { return HostButton_; }
  QPushButton* exitButton() const { return Button1_; }
  QLabel* ipText() const { return IPText_; }
  // What happened last: a refusal, an error, or what the dialog waits for.
  QLabel* status() const { return Status_; }
  bool searching() const { return search_.searching(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ProviderListChange();
  void ConnectButtonClick();
  void ListSessions();
  void SearchDone();
  void SessionListBoxClick();
  void SessionNameEditChange();
  void HostButtonClick();
  void JoinButtonClick();
  void TakeNews();
  void SetSessionControls(bool join, bool host);
  void RestoreCursor();
  bool Direct() const;

  TcpSession& session_;
  SearchAnswerer& answerer_;
  const bool IsHost_;
  const SessionPlaces places_;
  std::function<void(SessionItem)> keep_;
  SessionSearch search_;
  std::vector<FoundSession> found_;
  int Tag_ = 0;
  bool joining_ = false;
  bool hosting_ = false;
  bool busyCursor_ = false;

  QComboBox* ProviderList_;
  QStackedWidget* ProviderSetting_;
  QPushButton* TCPIPConnectButton_;
  QPushButton* OtherConnectButton_;
  QLabel* AddressLabel_;
  QLineEdit* AddressEdit_;
  QSpinBox* PortEdit_;
  QListWidget* SessionListBox_;
  QLineEdit* SessionNameEdit_;
  QLineEdit* CodeEdit_;
  QPushButton* JoinButton_;
  QPushButton* HostButton_;
  QPushButton* Button1_;
  QLabel* IPText_;
  QLabel* Status_;
};

}  // namespace korvane::ui
