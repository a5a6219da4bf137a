// Two game windows in one process, joined over the loopback as two machines would be:
// France hosts through its session dialog, Prussia joins through its own, and from then on
// everything between them travels over TCP. Every wait stops by itself.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "combat/detection.h"
#include "combat/morale.h"
#include "files/game_files.h"
#include "flow/driver.h"
#include "flow/net_play.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "net/wire.h"
#include "session/tcp_session.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/battle_panels.h"
#include "ui/chat_window.h"
#include "ui/main_window.h"
#include "ui/session_dialog.h"
#include "ui/start_screen.h"

namespace korvane::ui {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;
constexpr int kLocalNetwork = 0;
constexpr int kDirect = 1;

// Long enough for a synchronisation round on a machine under heavy load; a wait that
// succeeds returns as soon as its condition holds.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
  return QTest::qWaitFor(done, ms);
}

// Everything on the loopback, every port chosen by the system, so that parallel runs
// cannot collide.
SessionPlaces Loopback() {
  SessionPlaces p;
  p.listen = QHostAddress(QHostAddress::LocalHost);
  p.gamePort = 0;
  p.answerAt = QHostAddress(QStringLiteral("127.255.255.255"));
  p.searchPort = 0;
  p.broadcast = QHostAddress(QStringLiteral("127.255.255.255"));
  p.searchWindow = 400ms;
  return p;
}

// A window set up by the start screen's choices for one side of a network game; its
// messages go to the log and the top bar, since a box would wait for a player.
std::unique_ptr<MainWindow> NetworkWindow(const std::filesystem::path& dir, Word sideChoice) {
  std::filesystem::create_directories(dir);
  auto w = std::make_unique<MainWindow>(DataLocations{{kData}, dir});
  w->scrollPause = 0;
  w->battlePauseLimit = 0;
  w->sessionPlaces = Loopback();
  w->SetLogOnly(true);
  StartChoices choices;
  choices.SideChoice = sideChoice;
  EXPECT_TRUE(LoadStartChoice(w->campaign(), choices).ok());
  EXPECT_TRUE(CompleteSetUp(w->campaign(), choices).ok());
  return w;
}

void Play(MainWindow& w) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.StartPlaying();
  w.campaign().AutoScroll = false;
}

// Runs `act` on the session dialog once it is open; a dialog that is still open after a
// minute is closed, so that a failed join ends the test instead of hanging it.
void OnSessionDialog(std::function<void(SessionDialog*)> act) {
  OnNextModal([act](QWidget* modal) {
    auto* d = dynamic_cast<SessionDialog*>(modal);
    if (!d) {
      ADD_FAILURE() << "expected the session dialog, got " << modal->metaObject()->className();
      modal->close();
      return;
    }
    QTimer::singleShot(60000, d, [d] { d->reject(); });
    act(d);
  });
}

struct Hosted {
  bool ok = false;
  quint16 port = 0;
  quint16 searchPort = 0;
  QString ipText;
  QString code;  // the join code the host's player passes on
  bool onlyExitLeft = false;
};

// France: a direct connection on a port the system picks, a session name, "Host", and
// "Exit" once the address to pass on is shown.
Hosted HostThroughDialog(MainWindow& w) {
  Hosted h;
  OnSessionDialog([&](SessionDialog* d) {
    d->providerList()->setCurrentIndex(kDirect);
    EXPECT_FALSE(d->addressEdit()->isVisible());  // the host only chooses its port
    QTest::mouseClick(d->connectButton(), Qt::LeftButton);
    EXPECT_FALSE(d->hostButton()->isVisible());
    QTest::keyClicks(d->sessionNameEdit(), QStringLiteral("Jena"));
    EXPECT_TRUE(d->hostButton()->isVisible());
    EXPECT_FALSE(d->joinButton()->isVisible());
    QTest::mouseClick(d->hostButton(), Qt::LeftButton);
    h.port = w.session()->port();
    h.searchPort = w.answerer()->port();
    h.ipText = d->ipText()->text();
    h.code = QString::fromStdString(w.session()->joinCode());
    h.onlyExitLeft = d->exitButton()->isVisible() && !d->hostButton()->isVisible();
    SaveShot(d, "session_dialog_hosting");
    QTest::mouseClick(d->exitButton(), Qt::LeftButton);
  });
  h.ok = w.RunSessionDialog();
  return h;
}

// Prussia: `find` chooses a provider and a session; then "Join", and the dialog closes
// once the host has admitted this machine.
bool JoinThroughDialog(MainWindow& w, std::function<void(SessionDialog*)> find,
                       const QString& code) {
  OnSessionDialog([find, code](SessionDialog* d) {
    find(d);
    EXPECT_TRUE(d->joinButton()->isVisible());
    EXPECT_TRUE(d->joinButton()->isEnabled());
    EXPECT_FALSE(d->hostButton()->isVisible());
    // Without the code the dialog asks for it and joins nothing.
    QTest::mouseClick(d->joinButton(), Qt::LeftButton);
    EXPECT_EQ(d->status()->text(),
              QStringLiteral("Type the join code the French player gave you."));
    QTest::keyClicks(d->codeEdit(), code.toLower());
    QTest::mouseClick(d->joinButton(), Qt::LeftButton);
  });
  return w.RunSessionDialog();
}

std::function<void(SessionDialog*)> DirectTo(quint16 port) {
  return [port](SessionDialog* d) {
    d->providerList()->setCurrentIndex(kDirect);
    d->addressEdit()->clear();
    QTest::keyClicks(d->addressEdit(), QStringLiteral("127.0.0.1:%1").arg(port));
    QTest::mouseClick(d->connectButton(), Qt::LeftButton);
  };
}

QString Phase(MainWindow& w) {
  return w.phaseLabel()->text();
}

QString ChatLog(MainWindow& w) {
  return w.chatWindow()->log()->toPlainText();
}

bool Usable(QWidget* w) {
  return w->isVisible() && w->isEnabled();
}

class TwoWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    france = NetworkWindow(dir.path() / "france", kNetworkFrance);
    prussia = NetworkWindow(dir.path() / "prussia", kNetworkPrussia);
  }

  // Host, join by `find`, and both at their first orders turn: France's.
  void Open(const std::function<std::function<void(SessionDialog*)>(const Hosted&)>& find) {
    hosted = HostThroughDialog(*france);
    ASSERT_TRUE(hosted.ok);
    ASSERT_NO_FATAL_FAILURE(Play(*france));
    EXPECT_EQ(Phase(*france), QString::fromLatin1(kPeerGoneCaption));
    EXPECT_TRUE(hosted.ipText.contains(QStringLiteral("Code : ") + hosted.code))
        << hosted.ipText.toStdString();
    ASSERT_TRUE(JoinThroughDialog(*prussia, find(hosted), hosted.code));
    ASSERT_NO_FATAL_FAILURE(Play(*prussia));
    ASSERT_TRUE(WaitFor([&] {
      return Phase(*france) == QStringLiteral("Orders Phase") &&
             Phase(*prussia) == QStringLiteral("Enemy Orders Phase");
    })) << Phase(*france).toStdString()
        << " / " << Phase(*prussia).toStdString();
  }

  korvane::testing::TempDir dir;
  std::unique_ptr<MainWindow> france;
  std::unique_ptr<MainWindow> prussia;
  Hosted hosted;
};

TEST_F(TwoWindows, HostAndJoinThroughTheDialogChatEachWayAndHandTheOrdersTurnOver) {
  ASSERT_NO_FATAL_FAILURE(Open([](const Hosted& h) { return DirectTo(h.port); }));
  EXPECT_EQ(hosted.ipText,
            QStringLiteral(" IP : 127.0.0.1:%1  Code : %2  (Send to Prussian player)")
                .arg(hosted.port)
                .arg(hosted.code));
  EXPECT_TRUE(hosted.onlyExitLeft);
  EXPECT_TRUE(ChatLog(*france).startsWith(QStringLiteral("The game has begun.\n")));
  EXPECT_TRUE(ChatLog(*france).contains(QStringLiteral("  Prussia has arrived!")));
  EXPECT_TRUE(ChatLog(*prussia).contains(QStringLiteral("  France has arrived!")));
  EXPECT_EQ(prussia->messageLabel()->text(), QStringLiteral("Waiting..."));
  EXPECT_FALSE(Usable(prussia->tool(Tool::EndOrders)));
  SaveShot(prussia.get(), "prussia_waits_for_france");

  // A line each way, with the sender's name; it brings the other player's chat forward.
  ChatWindow* fc = france->chatWindow();
  fc->ShowWindow();
  QTest::keyClicks(fc->edit(), QStringLiteral("Davout marches on Naumburg at dawn"));
  QTest::mouseClick(fc->sendButton(), Qt::LeftButton);
  EXPECT_TRUE(fc->edit()->text().isEmpty());
  EXPECT_TRUE(
      ChatLog(*france).endsWith(QStringLiteral("France>    Davout marches on Naumburg at dawn")));
  ASSERT_TRUE(WaitFor([&] {
    return ChatLog(*prussia).endsWith(
        QStringLiteral("France>    Davout marches on Naumburg at dawn"));
  })) << ChatLog(*prussia).toStdString();
  EXPECT_TRUE(prussia->chatWindow()->isVisible());
  // The edit holds no more than one message carries.
  ChatWindow* pc = prussia->chatWindow();
  QTest::keyClicks(pc->edit(),
                   QStringLiteral("Hohenlohe holds Jena; the Saxons are with him to a man"));
  // The counter shows the line is full.
  EXPECT_EQ(pc->counter()->text(), QStringLiteral("40/40"));
  QTest::keyClick(pc->edit(), Qt::Key_Return);
  EXPECT_EQ(pc->counter()->text(), QStringLiteral("0/40"));
  const QString reply = QStringLiteral("Prussia>    Hohenlohe holds Jena; the Saxons are wit");
  ASSERT_TRUE(WaitFor([&] { return ChatLog(*france).endsWith(reply); }))
      << ChatLog(*france).toStdString();
  EXPECT_TRUE(ChatLog(*prussia).endsWith(reply));
  SaveShot(pc, "chat_prussia");

  // France ends its orders: a round, and the turn goes to Prussia.
  ASSERT_TRUE(Usable(france->tool(Tool::EndOrders)));
  QTest::mouseClick(france->tool(Tool::EndOrders), Qt::LeftButton);
  EXPECT_FALSE(Usable(france->tool(Tool::EndOrders)));
  EXPECT_EQ(Phase(*france), QStringLiteral("Enemy Orders Phase"));
  EXPECT_EQ(france->messageLabel()->text(), QStringLiteral("Waiting..."));
  ASSERT_TRUE(WaitFor([&] { return Phase(*prussia) == QStringLiteral("Orders Phase"); }))
      << Phase(*prussia).toStdString();
  EXPECT_EQ(france->campaign().Game.PlayerTurn, kPrussia);
  EXPECT_EQ(prussia->campaign().Game.PlayerTurn, kPrussia);
  ASSERT_TRUE(Usable(prussia->tool(Tool::EndOrders)));
  SaveShot(france.get(), "france_waits_for_prussia");

  // Prussia ends its orders: another round, then the host plays the movement phase and
  // the other machine follows it.
  QTest::mouseClick(prussia->tool(Tool::EndOrders), Qt::LeftButton);
  EXPECT_EQ(prussia->messageLabel()->text(), QStringLiteral("Waiting..."));
  ASSERT_TRUE(WaitFor([&] {
    return Phase(*france) == QStringLiteral("Movement Phase") &&
           Phase(*prussia) == QStringLiteral("Movement Phase");
  })) << Phase(*france).toStdString()
      << " / " << Phase(*prussia).toStdString();
  EXPECT_EQ(france->campaign().Game.PlayerTurn, 0);
  EXPECT_EQ(prussia->campaign().Game.PlayerTurn, 0);
  EXPECT_TRUE(france->timerRunning(Timer::Campaign));
  EXPECT_FALSE(prussia->timerRunning(Timer::Campaign));
}

TEST_F(TwoWindows, ASearchFindsTheHostAndAPlayerWhoLeavesIsToldOfWhileTheGameCanBeSaved) {
  ASSERT_NO_FATAL_FAILURE(Open([this](const Hosted& h) {
    prussia->sessionPlaces.searchPort = h.searchPort;
    return [port = h.port](SessionDialog* d) {
      d->providerList()->setCurrentIndex(kLocalNetwork);
      QTest::mouseClick(d->connectButton(), Qt::LeftButton);
      EXPECT_TRUE(d->searching());
      ASSERT_TRUE(WaitFor([d] { return !d->searching(); }));
      ASSERT_EQ(d->sessionList()->count(), 1);
      EXPECT_EQ(d->sessionList()->item(0)->text(),
                QStringLiteral("Jena  (127.0.0.1:%1)").arg(port));
      EXPECT_FALSE(d->joinButton()->isVisible());
      // A click on the session names it, and that shows "Join".
      const QRect at = d->sessionList()->visualItemRect(d->sessionList()->item(0));
      QTest::mouseClick(d->sessionList()->viewport(), Qt::LeftButton, {}, at.center());
      EXPECT_EQ(d->sessionNameEdit()->text(), QStringLiteral("Jena"));
      SaveShot(d, "session_dialog_found");
    };
  }));

  prussia.reset();  // the Prussian player quits
  ASSERT_TRUE(WaitFor([&] {
    // The departure, then why the session thinks it went.
    return ChatLog(*france).endsWith(
        QStringLiteral("The Prussian player has quit.\n  The other machine has left the game."));
  })) << ChatLog(*france).toStdString();
  EXPECT_EQ(Phase(*france), QString::fromLatin1(kPeerGoneCaption));
  ASSERT_TRUE(Usable(france->tool(Tool::SaveGame)));
  SaveShot(france.get(), "france_peer_gone");

  // What was played is saved whole, and the save hosts again.
  const std::filesystem::path save = dir.path() / "left.ADX";
  france->saveFile = [&](QWidget*) { return QString::fromStdString(save.string()); };
  QTest::mouseClick(france->tool(Tool::SaveGame), Qt::LeftButton);
  HeadlessFrontend ui;
  Campaign again(ui);
  again.DataDirs = {kData};
  ASSERT_TRUE(LoadSavedGame(again, save).ok());
  EXPECT_TRUE(again.Game.Network);
  EXPECT_TRUE(again.Game.Sides[kFrance].IAmHost);
}

// France's strategy is asked for on its own machine; Prussia's over the network (82),
// answered from the Prussian window (83); the French window resolves the round and both
// show the result.
TEST_F(TwoWindows, ABattleAsksThePrussianWindowForItsStrategyAndBothShowTheResult) {
  ASSERT_NO_FATAL_FAILURE(Open([](const Hosted& h) { return DirectTo(h.port); }));
  // The same small battle on both machines, on an open map.
  for (MainWindow* w : {france.get(), prussia.get()}) {
    Campaign& c = w->campaign();
    TGame& g = c.Game;
    g = TGame{};
    g.StartX = 1;
    g.StartY = 1;
    g.EndX = kMapColumns;
    g.EndY = kMapRows;
    g.Current = {1806, 10, 10, kMidDay};
    g.Network = true;
    g.Speed = 3;
    for (Word s = 1; s <= kSides; ++s) {
      g.Sides[s].Control = true;
      g.Sides[s].Fog = 2;
    }
    g.Sides[kFrance].Server = true;
    for (auto& column : c.Map)
      for (TerrainMap& cell : column) {
        cell.Active = true;
        cell.Terrain = kClear;
      }
    const Word frCorps = korvane::testing::AddCorps(
        c, korvane::testing::AddArmy(c, kFrance, 30, 30), 30, 30, "Lannes");
    const Word prCorps = korvane::testing::AddCorps(
        c, korvane::testing::AddArmy(c, kPrussia, 40, 30), 40, 30, "Ruchel");
    g.CrpsHQ[frCorps].AvgMorale = 3;
    g.CrpsHQ[prCorps].AvgMorale = 3;
    for (auto [side, corps, strength] :
         {std::tuple{kFrance, frCorps, Word{12}}, std::tuple{kPrussia, prCorps, Word{9}}}) {
      const Word d = korvane::testing::AddDivision(c, side, corps, 10, 10);
      g.Brgd[d].Strngth = strength;
      g.Brgd[d].StartTotal = strength;
      g.Brgd[d].InContact = true;
    }
  }
  Campaign& f = france->campaign();
  ASSERT_TRUE(CheckCombatPhase(f));
  ASSERT_TRUE(CheckForIllegalBattle(f));
  ASSERT_EQ(f.BattleList[1].btltype, kFullBattle);
  f.MapMode = kMapCombat;
  f.CurBattle = 0;
  f.OrdersRequested = true;
  BattleTickerTimer(f);
  BattleScreenPanel* fp = france->battlePanel();
  BattleScreenPanel* pp = prussia->battlePanel();
  // The host waits for Prussia before it offers France a choice.
  EXPECT_TRUE(fp->isVisible());
  EXPECT_FALSE(fp->selectStrategyBtn()->isVisible());

  ASSERT_TRUE(WaitFor([&] { return Usable(pp->selectStrategyBtn()); }));
  EXPECT_EQ(pp->sideLabel(0)->text(), QStringLiteral("Prussia"));
  EXPECT_EQ(pp->sideLabel(1)->text(), QStringLiteral("France"));
  EXPECT_EQ(pp->leaderLabel(0)->text(), QStringLiteral("Ruchel"));
  EXPECT_EQ(pp->strengthLabel(0, 0)->text(), QStringLiteral("9"));
  EXPECT_TRUE(pp->memo()->toPlainText().startsWith(QStringLiteral("Battle at : 10,10\n")));
  SaveShot(prussia.get(), "battle_prussia_asked");
  QTest::mouseClick(pp->selectStrategyBtn(), Qt::LeftButton);
  ASSERT_TRUE(Usable(pp->pinningBtn()));
  EXPECT_EQ(pp->pinningBtn()->text(), QStringLiteral("Hold"));  // Prussia defends
  QTest::mouseClick(pp->pinningBtn(), Qt::LeftButton);

  ASSERT_TRUE(WaitFor([&] { return Usable(fp->selectStrategyBtn()); }));
  EXPECT_EQ(f.BattleList[1].BattleOrder[kPrussia], kStrategyHold);
  QTest::mouseClick(fp->selectStrategyBtn(), Qt::LeftButton);
  QTest::mouseClick(fp->pinningBtn(), Qt::LeftButton);
  ASSERT_TRUE(Usable(fp->resolveRoundBtn()));
  QTest::mouseClick(fp->resolveRoundBtn(), Qt::LeftButton);
  ASSERT_TRUE(Usable(fp->endOfBattleBtn()));
  const TBattleList& b = f.BattleList[1];
  EXPECT_EQ(fp->lossLabel(0, 0)->text(), QString::number(b.InfHits[kFrance]));
  EXPECT_FALSE(fp->resultLine().isEmpty());
  SaveShot(france.get(), "battle_france_result");

  // The Prussian window shows the same round from its side.
  ASSERT_TRUE(WaitFor([&] {
    return pp->typeLabel()->text() == fp->typeLabel()->text() &&
           pp->lossLabel(0, 0)->text() == QString::number(b.InfHits[kPrussia]) &&
           pp->lossLabel(1, 0)->text() == QString::number(b.InfHits[kFrance]);
  }));
  EXPECT_FALSE(pp->selectStrategyBtn()->isVisible());
  SaveShot(prussia.get(), "battle_prussia_result");

  // "Continue" on the host ends the battle on both screens.
  QTest::mouseClick(fp->endOfBattleBtn(), Qt::LeftButton);
  EXPECT_FALSE(france->battleOnShow());
  ASSERT_TRUE(WaitFor([&] { return !prussia->battleOnShow(); }));
}

// However many lines arrive, the chat keeps the last few hundred, the newest last.
TEST(ChatWindow, KeepsOnlyTheLastLines) {
  ChatWindow chat(nullptr);
  for (int i = 1; i <= 2000; ++i) chat.AddLine(QStringLiteral("France>    line %1").arg(i));
  EXPECT_EQ(chat.log()->blockCount(), 500);
  EXPECT_TRUE(chat.log()->toPlainText().startsWith(QStringLiteral("France>    line 1501\n")));
  EXPECT_TRUE(chat.log()->toPlainText().endsWith(QStringLiteral("France>    line 2000")));
}

TEST(SessionDialog, ADifferentMapAndAFullSessionAreToldAndTheDialogStaysOpen) {
  korvane::testing::TempDir dir;
  std::unique_ptr<MainWindow> w = NetworkWindow(dir.path(), kNetworkPrussia);
  HelloMsg otherMap = OurHello(w->campaign());
  otherMap.MapDigest[1] ^= 1;
  TcpSession differentMap(otherMap);
  ASSERT_TRUE(differentMap.Host(QHostAddress(QHostAddress::LocalHost), 0));
  // A host whose one place is taken already.
  TcpSession full(OurHello(w->campaign()));
  ASSERT_TRUE(full.Host(QHostAddress(QHostAddress::LocalHost), 0));
  TcpSession first(OurHello(w->campaign()));
  first.Join(QHostAddress(QHostAddress::LocalHost), full.port(), full.joinCode());
  ASSERT_TRUE(WaitFor([&] { return first.connected() && full.connected(); }, 20000));
  // A host that lets in only the code its own player passes on.
  TcpSession otherCode(OurHello(w->campaign()));
  ASSERT_TRUE(otherCode.Host(QHostAddress(QHostAddress::LocalHost), 0));

  struct Case {
    quint16 port;
    const char* told;
  };
  const Case cases[] = {
      {differentMap.port(), "The other machine has a different map."},
      {full.port(), "The session is full: another machine has already joined it."},
      {otherCode.port(), "The host turned this machine away: that is not this game's join code."}};
  OnSessionDialog([&](SessionDialog* d) {
    QTest::keyClicks(d->codeEdit(), QStringLiteral("WRNG-CODE"));
    for (const Case& k : cases) {
      SCOPED_TRACE(k.told);
      DirectTo(k.port)(d);
      QTest::mouseClick(d->joinButton(), Qt::LeftButton);
      EXPECT_FALSE(d->joinButton()->isEnabled());
      ASSERT_TRUE(WaitFor([&] { return d->status()->text() == QString::fromLatin1(k.told); }))
          << d->status()->text().toStdString();
      // Back where the player was before "Join".
      EXPECT_TRUE(Usable(d->joinButton()));
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(d->tag(), 0);
    }
    SaveShot(d, "session_dialog_refused");
    d->reject();
  });
  EXPECT_FALSE(w->RunSessionDialog());
  EXPECT_EQ(w->session(), nullptr);
  EXPECT_TRUE(first.connected());  // the game that was full goes on
}

// A saved network game resumes on the start screen with its own side, and the machine
// that hosted it is offered "Host" again, the other "Join".
TEST(SavedNetworkGame, OpensTheSessionDialogInTheRoleItWasSavedIn) {
  korvane::testing::TempDir dir;
  for (const auto& [side, hosts] :
       {std::pair{kNetworkFrance, true}, std::pair{kNetworkPrussia, false}}) {
    SCOPED_TRACE(hosts ? "hosted" : "joined");
    const std::filesystem::path save = dir.path() / (hosts ? "hosted.ADX" : "joined.ADX");
    {
      HeadlessFrontend ui;
      Campaign c(ui);
      c.DataDirs = {kData};
      StartChoices choices;
      choices.SideChoice = side;
      ASSERT_TRUE(StartGame(c, choices).ok());
      ASSERT_TRUE(SaveGameAndHistory(c, save).ok());
    }
    MainWindow w(DataLocations{{kData}, dir.path()});
    w.sessionPlaces = Loopback();
    w.openFile = [&](QWidget*) { return QString::fromStdString(save.string()); };
    bool startScreenShown = false;
    bool roleShown = false;
    OnNextModal([&, side = side, hosts = hosts](QWidget* modal) {
      auto* screen = dynamic_cast<StartScreen*>(modal);
      ASSERT_NE(screen, nullptr);
      startScreenShown = true;
      QTest::mouseClick(screen->scenario(5), Qt::LeftButton);
      EXPECT_TRUE(screen->side(side)->isChecked());
      OnSessionDialog([&, hosts](SessionDialog* d) {
        d->providerList()->setCurrentIndex(kDirect);
        QTest::mouseClick(d->connectButton(), Qt::LeftButton);
        QTest::keyClicks(d->sessionNameEdit(), QStringLiteral("Resumed"));
        roleShown = d->hostButton()->isVisible() == hosts && d->joinButton()->isVisible() == !hosts;
        d->reject();
      });
      QTest::mouseClick(screen->commence(), Qt::LeftButton);
    });
    // Leaving the session dialog without a session ends the program.
    EXPECT_FALSE(w.SetUp());
    EXPECT_TRUE(startScreenShown);
    EXPECT_TRUE(roleShown);
    EXPECT_EQ(w.campaign().IsHost, hosts);
    EXPECT_EQ(w.campaign().PlayerSide, hosts ? kFrance : kPrussia);
  }
}

}  // namespace
}  // namespace korvane::ui
