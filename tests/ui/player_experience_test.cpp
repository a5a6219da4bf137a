// Widget tests of what the player sees and can do beyond the game's own screens: the side
// a file carries on the start screen, cancelling a pick, two orders to one corps, the
// dispatch log, the orders in transit, the map's tooltips, the resizable and zoomable
// view and the help. Offscreen, through real Qt events where the player would use them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "command/messengers.h"
#include "command/order_review.h"
#include "files/game_files.h"
#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/command_panels.h"
#include "ui/dialogs.h"
#include "ui/dispatches.h"
#include "ui/help_window.h"
#include "ui/hex_info.h"
#include "ui/main_window.h"
#include "ui/order_review.h"
#include "ui/start_screen.h"

namespace korvane::ui {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// The introduction, set up for the side asked, on show.
class PlayerWindow : public ::testing::Test {
 protected:
  void Open(Word sideChoice = kSolitaireFrance) {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    window->scrollPause = 0;
    c = &window->campaign();
    StartChoices choices;
    choices.SideChoice = sideChoice;
    ASSERT_TRUE(LoadStartChoice(*c, choices).ok());
    ASSERT_TRUE(CompleteSetUp(*c, choices).ok());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StartPlaying();
  }
  void SetStack(Word x, Word y, std::initializer_list<std::pair<Byte, Byte>> entries) {
    TerrainMap& cell = c->Map[x][y];
    cell.StackNmbr = 0;
    for (auto [kind, index] : entries) {
      ++cell.StackNmbr;
      cell.Stack[1][cell.StackNmbr] = kind;
      cell.Stack[2][cell.StackNmbr] = index;
    }
  }
  // The first active corps of `side` and one of its divisions.
  Word CorpsOf(Word side) const {
    for (Word k = 1; k <= kCorps; ++k)
      if (c->Game.CrpsHQ[k].Active && c->Game.CrpsHQ[k].Side == side) return k;
    return 0;
  }
  Word DivisionOf(Word corps) const {
    for (Word d = 1; d <= kDivisions; ++d)
      if (c->Game.Brgd[d].Active && c->Game.Brgd[d].Crp == corps) return d;
    return 0;
  }
  // The middle of hex (X, Y) in the map box's pixels at the present zoom.
  QPoint PointOf(Word X, Word Y) {
    window->CentreOn(X, Y);
    const ViewPoint v = HexReferencePoint(*c, X, Y);
    const double s = window->zoom() / 100.0;
    return QPoint(static_cast<int>((v.x + 27) * s), static_cast<int>((v.y + 47) * s));
  }
  // A corps order prepared on the panel as a player would: its hex clicked, an objective
  // picked, a stance chosen.
  void PrepareOrder(Word corps, Word ox, Word oy, PanelButton stance) {
    const TCorps& k = c->Game.CrpsHQ[corps];
    SetStack(k.LX, k.LY, {{kStackCorps, static_cast<Byte>(corps)}});
    QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, PointOf(k.LX, k.LY));
    ASSERT_TRUE(c->CorpsSelected);
    ASSERT_EQ(c->CurCrp, corps);
    CommandPanels* p = window->commandPanels();
    QTest::mouseClick(p->button(PanelButton::CHQSetObj), Qt::LeftButton);
    QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, PointOf(ox, oy));
    ASSERT_EQ(c->Game.CrpsHQ[corps].TempOX, ox);
    QTest::mouseClick(p->button(stance), Qt::LeftButton);
  }
  // Sends the prepared order with the review's button `pick` (or Esc when null).
  void Send(QPushButton* TCorpsHQDlg::*pick) {
    OnNextModal([pick](QWidget* w) {
      auto* review = dynamic_cast<TCorpsHQDlg*>(w);
      ASSERT_NE(review, nullptr);
      if (pick)
        QTest::mouseClick(review->*pick, Qt::LeftButton);
      else
        QTest::keyClick(review, Qt::Key_Escape);
    });
    QTest::mouseClick(window->commandPanels()->button(PanelButton::CHQSendOrders), Qt::LeftButton);
  }
  QStringList LogTexts() const {
    QStringList out;
    for (const LogEntry& e : window->dispatchLog().entries()) out << e.text;
    return out;
  }

  testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  Campaign* c = nullptr;
};

// The start screen shows the side a game will really be played with.
TEST_F(PlayerWindow, StartScreenShowsTheSideAnEditedOrSavedGameCarries) {
  ASSERT_NO_FATAL_FAILURE(Open(kSolitaireFrance));
  ASSERT_TRUE(SaveGame(*c, dir.path() / "french.adx").ok());
  const std::filesystem::path save = dir.path() / "french.ADX";

  StartScreen edited(
      *c, [](QWidget*) { return QString::fromStdString((kData / "Jena.ADX").string()); });
  ASSERT_TRUE(edited.side(kSolitaireFrance)->isChecked());
  QTest::mouseClick(edited.scenario(4), Qt::LeftButton);
  EXPECT_TRUE(edited.side(kSolitairePrussia)->isChecked());
  EXPECT_EQ(edited.choices().SideChoice, kSolitairePrussia);
  EXPECT_TRUE(edited.side(kSolitaireFrance)->isEnabled());  // the player may still choose
  EXPECT_TRUE(edited.status()->text().contains(QStringLiteral("Jena.ADX")));
  // Back to the introduction: the side chosen stays, and the buttons still say which.
  QTest::mouseClick(edited.scenario(1), Qt::LeftButton);
  EXPECT_TRUE(edited.side(kSolitairePrussia)->isChecked());

  StartScreen saved(*c, [&](QWidget*) { return QString::fromStdString(save.string()); });
  QTest::mouseClick(saved.side(kSolitairePrussia), Qt::LeftButton);
  QTest::mouseClick(saved.scenario(5), Qt::LeftButton);
  EXPECT_TRUE(saved.side(kSolitaireFrance)->isChecked());  // the file's side, not the click
  for (Word v = 1; v <= 4; ++v) EXPECT_FALSE(saved.side(v)->isEnabled()) << v;
  for (int level = 1; level <= 3; ++level) {  // its fog of war is its own as well
    EXPECT_FALSE(saved.frenchFog(level)->isEnabled());
    EXPECT_EQ(saved.prussianFog(level)->isChecked(), level == c->Game.Sides[kPrussia].Fog);
  }
  EXPECT_TRUE(saved.status()->text().contains(QStringLiteral("France")));
  saved.show();
  SaveShot(&saved, "start_screen_saved_game");
  QTest::mouseClick(saved.commence(), Qt::LeftButton);
  ASSERT_EQ(saved.result(), QDialog::Accepted);
  ASSERT_TRUE(CompleteSetUp(*c, saved.choices()).ok());
  FinishMainWindowCreate(*c);
  EXPECT_EQ(c->PlayerSide, kFrance);
  // Choosing a scenario again gives the side buttons back.
  StartScreen again(*c, [&](QWidget*) { return QString::fromStdString(save.string()); });
  QTest::mouseClick(again.scenario(5), Qt::LeftButton);
  QTest::mouseClick(again.scenario(2), Qt::LeftButton);
  EXPECT_TRUE(again.side(kSolitairePrussia)->isEnabled());
  EXPECT_TRUE(again.frenchFog(3)->isEnabled());
}

TEST_F(PlayerWindow, RightClickDuringAPickCancelsItThenTurnsTheStack) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const Word corps = CorpsOf(kFrance);
  const Word d = DivisionOf(corps);
  const TCorps& k = c->Game.CrpsHQ[corps];
  SetStack(k.LX, k.LY,
           {{kStackCorps, static_cast<Byte>(corps)}, {kStackDivision, static_cast<Byte>(d)}});
  QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, PointOf(k.LX, k.LY));
  ASSERT_TRUE(c->CorpsSelected);
  QTest::mouseClick(window->commandPanels()->button(PanelButton::CHQSetObj), Qt::LeftButton);
  ASSERT_EQ(c->PickMode, PickMode::Objective);
  EXPECT_EQ(window->messageLabel()->text(), QStringLiteral("Select objective."));

  // The pick ends and its prompt with it; then, as every right click does, the last
  // clicked stack turns and its new top is selected.
  QTest::mouseClick(window->mapBox(), Qt::RightButton, {}, QPoint(40, 40));
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_NE(window->messageLabel()->text(), QStringLiteral("Select objective."));
  EXPECT_EQ(c->Map[k.LX][k.LY].Stack[2][1], d);
  EXPECT_EQ(c->CurDvn, d);
  EXPECT_TRUE(c->DvnSelected);
}

// Two orders to one corps both ride, and each replaces the corps' orders when it is taken
// in: the earlier order, arriving later, stands. The review says so before the second
// one leaves, and the log names what each order said.
TEST_F(PlayerWindow, TheOrderArrivingLastStandsAndTheReviewWarnsOfIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  window->SetLogOnly(true);
  // The corps farthest from the army headquarters, where every messenger starts.
  const TArmy& army = c->Game.ArmyHQ[1].Side == kFrance ? c->Game.ArmyHQ[1] : c->Game.ArmyHQ[2];
  Word corps = 0;
  for (Word j = 1; j <= kCorps; ++j) {
    const TCorps& cand = c->Game.CrpsHQ[j];
    if (!cand.Active || cand.Side != kFrance) continue;
    if (corps == 0 ||
        Distance(army.LX, army.LY, cand.LX, cand.LY) >
            Distance(army.LX, army.LY, c->Game.CrpsHQ[corps].LX, c->Game.CrpsHQ[corps].LY))
      corps = j;
  }
  ASSERT_NE(corps, 0);
  TCorps& k = c->Game.CrpsHQ[corps];
  ASSERT_GE(Distance(army.LX, army.LY, k.LX, k.LY), 3);
  const Word x0 = k.LX;
  const Word y0 = k.LY;
  const Word ax = static_cast<Word>(x0 > 6 ? x0 - 4 : x0 + 4);
  const Word bx = static_cast<Word>(x0 > 6 ? x0 - 2 : x0 + 2);
  ASSERT_NO_FATAL_FAILURE(PrepareOrder(corps, ax, y0, PanelButton::CHQWithdraw));
  Send(&TCorpsHQDlg::SendOrdersToCorpsBtn1);
  const Word first = c->NewMsgr;
  ASSERT_NE(first, 0);

  bool warned = false;
  ASSERT_NO_FATAL_FAILURE(PrepareOrder(corps, bx, y0, PanelButton::CHQAttack));
  OnNextModal([&warned](QWidget* w) {
    auto* review = dynamic_cast<TCorpsHQDlg*>(w);
    ASSERT_NE(review, nullptr);
    warned = review->earlierOrderWarning() != nullptr;
    SaveShot(review, "review_earlier_order");
    QTest::mouseClick(review->SendOrdersToCorpsBtn1, Qt::LeftButton);
  });
  QTest::mouseClick(window->commandPanels()->button(PanelButton::CHQSendOrders), Qt::LeftButton);
  EXPECT_TRUE(warned);
  const Word second = c->NewMsgr;
  ASSERT_GT(second, first);

  // The earlier messenger sets out from the army headquarters; the later one happens to
  // be at the corps already.
  c->Game.TurnNbr = 5;
  c->Game.Current.Period = kMorning;
  k.Admin = 10;
  c->Game.Messenger[second].LX = x0;
  c->Game.Messenger[second].LY = y0;
  bool secondFirst = false;
  for (int pulse = 0;
       pulse < 40 && (c->Game.Messenger[first].Active || c->Game.Messenger[second].Active);
       ++pulse) {
    MessengerMovement(*c);
    if (!c->Game.Messenger[second].Active && c->Game.Messenger[first].Active) secondFirst = true;
  }
  ASSERT_FALSE(c->Game.Messenger[first].Active);
  ASSERT_FALSE(c->Game.Messenger[second].Active);
  ASSERT_TRUE(secondFirst);
  EXPECT_EQ(k.OX[1], ax);  // the first order's objective and stance
  EXPECT_EQ(k.CrpStance, 1);
  // Each acceptance is in the log with what it said, so the two read differently.
  int received = 0;
  for (const QString& line : LogTexts())
    if (line.contains(QStringLiteral("has received new orders"))) ++received;
  EXPECT_EQ(received, 2) << LogTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlayerWindow, TheLogKeepsEachEventOnceAndOnlyWhatHeadquartersKnows) {
  ASSERT_NO_FATAL_FAILURE(Open(kSolitairePrussia));
  ASSERT_EQ(c->PlayerSide, kPrussia);
  ASSERT_EQ(FogOf(*c, kPrussia), 2);
  // The same capture told twice: one box, one line.
  int boxes = 0;
  QTimer ok;
  ok.setInterval(5);
  QObject::connect(&ok, &QTimer::timeout, [&boxes] {
    if (auto* box = dynamic_cast<ui::MessageBox*>(QApplication::activeModalWidget())) {
      ++boxes;
      box->okButton()->click();
    }
  });
  ok.start();
  window->MessageDialog("Plauen has fallen to France.");
  window->MessageDialog("Plauen has fallen to France.");
  ok.stop();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(LogTexts().count(QStringLiteral("Plauen has fallen to France.")), 1);
  EXPECT_EQ(window->dispatchLog().entries().back().when,
            QString::fromStdString(c->TimeText + ", " + c->DateText));

  // The enemy's foraging is not in the Prussian headquarters' log; its own corps' is.
  window->SetLogOnly(true);
  const std::string french = CorpsLeaderName(*c, CorpsOf(kFrance));
  const std::string prussian = CorpsLeaderName(*c, CorpsOf(kPrussia));
  window->MessageDialog("120 supplies foraged by " + french, CorpsAffair(*c, CorpsOf(kFrance)));
  window->MessageDialog("80 supplies foraged by " + prussian, CorpsAffair(*c, CorpsOf(kPrussia)));
  EXPECT_FALSE(LogTexts().join(QLatin1Char('\n')).contains(QString::fromStdString(french)));
  EXPECT_TRUE(LogTexts().contains(QString::fromStdString("80 supplies foraged by " + prussian)));
  // News that names the enemy is heard: the log reads what a message is about, not its words.
  const std::string scouts = "Our scouts saw the corps under " + french + " as it foraged";
  window->MessageDialog(scouts, AboutCorps(CorpsOf(kFrance)));
  EXPECT_TRUE(LogTexts().contains(QString::fromStdString(scouts)));
  // Under minimal fog the headquarters sees everything.
  c->Game.Sides[kPrussia].Fog = 1;
  window->MessageDialog("120 supplies foraged by " + french, CorpsAffair(*c, CorpsOf(kFrance)));
  EXPECT_TRUE(LogTexts().contains(QString::fromStdString("120 supplies foraged by " + french)));

  // Log only: no box stops the game, the line is written and shown on the top bar.
  window->Announce("Kalckreuth being supplied from Naumburg");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(LogTexts().back(), QStringLiteral("Kalckreuth being supplied from Naumburg"));
  DispatchLogWindow* log = window->OpenDispatchLog();
  EXPECT_TRUE(log->logOnlyBox()->isChecked());
  EXPECT_TRUE(log->text()->toPlainText().contains(QStringLiteral("Plauen has fallen to France.")));
  SaveShot(log, "dispatch_log");
  // The setting outlives the window; unticking it in the log brings the boxes back.
  window.reset();
  Open(kSolitairePrussia);
  EXPECT_TRUE(window->logOnly());
  window->OpenDispatchLog()->logOnlyBox()->setChecked(false);
  EXPECT_FALSE(window->logOnly());
  // The key opens the log too.
  window->OpenDispatchLog()->hide();
  QTest::keyClick(window.get(), Qt::Key_L);
  EXPECT_TRUE(window->OpenDispatchLog()->isVisible());
}

TEST_F(PlayerWindow, AnOrderOnItsWayIsListedAndShownOnItsPanel) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const Word corps = CorpsOf(kFrance);
  const TCorps& k = c->Game.CrpsHQ[corps];
  const Word ox = static_cast<Word>(k.LX > 6 ? k.LX - 3 : k.LX + 3);
  ASSERT_NO_FATAL_FAILURE(PrepareOrder(corps, ox, k.LY, PanelButton::CHQAttack));
  Send(nullptr);  // Esc
  EXPECT_EQ(window->messageLabel()->text(), QStringLiteral("Order not sent."));
  EXPECT_TRUE(OrdersInTransit(*c, window->sendTimes()).empty());
  // The order kept at home stays on the open panel, to be mended and sent.
  EXPECT_EQ(window->commandPanels()->shownPanel(), 2);
  EXPECT_TRUE(c->CorpsSelected);
  EXPECT_EQ(c->CurCrp, corps);
  EXPECT_EQ(k.TempOX, ox);

  ASSERT_NO_FATAL_FAILURE(PrepareOrder(corps, ox, k.LY, PanelButton::CHQAttack));
  Send(&TCorpsHQDlg::SendOrdersToCorpsBtn1);
  const Word m = c->NewMsgr;
  ASSERT_NE(m, 0);
  c->Game.Messenger[m].LX = static_cast<Word>(k.LX > 6 ? k.LX - 5 : k.LX + 5);  // on the road

  OrdersWindow* orders = window->OpenOrdersWindow();
  ASSERT_EQ(orders->list()->topLevelItemCount(), 1);
  QTreeWidgetItem* row = orders->list()->topLevelItem(0);
  EXPECT_EQ(row->text(0), FromGameText(CorpsLeaderName(*c, corps)));
  EXPECT_TRUE(row->text(1).contains(QStringLiteral("Engage"))) << row->text(1).toStdString();
  EXPECT_EQ(row->text(2), QString::fromStdString(c->TimeText + ", " + c->DateText));
  EXPECT_TRUE(row->text(3).startsWith(QStringLiteral("in about "))) << row->text(3).toStdString();
  SaveShot(orders, "orders_in_transit");
  // Looking at orders (their travel times are traced) leaves the route drawn on the map.
  const auto route = c->PlannedRoute;
  orders->Refresh();
  EXPECT_TRUE(c->PlannedRoute == route);

  // The corps panel says the order is on its way while it shows the old one.
  QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, PointOf(k.LX, k.LY));
  ASSERT_EQ(window->commandPanels()->shownPanel(), 2);
  EXPECT_TRUE(window->commandPanels()->corpsInFlight()->text().startsWith(
      QStringLiteral("Order on its way: ")));

  // The messengers on the map, when asked for, and the setting kept.
  orders->showOnMapBox()->setChecked(true);
  window->CentreOn(c->Game.Messenger[m].LX, c->Game.Messenger[m].LY);
  const QImage with = window->mapView().copy();
  orders->showOnMapBox()->setChecked(false);
  window->PaintNow();
  EXPECT_NE(with, window->mapView());
  QTest::keyClick(window.get(), Qt::Key_O);
  EXPECT_TRUE(orders->isVisible());
}

TEST_F(PlayerWindow, TheTooltipNamesTheTownAndTheTopFormation) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Word town = 0;
  for (Word t = 1; t <= kTowns && town == 0; ++t)
    if (c->Game.Cities[t].Active && c->Game.Cities[t].VP > 0) town = t;
  ASSERT_NE(town, 0);
  const TCities& tc = c->Game.Cities[town];
  const QString tip = HexToolTip(*c, tc.LX, tc.LY);
  EXPECT_TRUE(tip.contains(FromGameText(tc.Name.str()).toHtmlEscaped()));
  EXPECT_TRUE(tip.contains(QStringLiteral("worth %1 points").arg(tc.VP)));
  EXPECT_TRUE(tip.contains(tc.Side == kFrance    ? QStringLiteral("held by France")
                           : tc.Side == kPrussia ? QStringLiteral("held by Prussia")
                                                 : QStringLiteral("held by nobody")));

  const Word d = DivisionOf(CorpsOf(kFrance));
  const TBrigade& own = c->Game.Brgd[d];
  SetStack(own.LX, own.LY, {{kStackDivision, static_cast<Byte>(d)}});
  const QString ownTip = HexToolTip(*c, own.LX, own.LY);
  EXPECT_TRUE(ownTip.contains(FromGameText(own.Name.str()).toHtmlEscaped()));
  EXPECT_TRUE(ownTip.contains(QStringLiteral("Strength %1").arg(own.Strngth)));
  EXPECT_TRUE(ownTip.contains(QStringLiteral("stragglers and wounded")));  // the legend

  // An enemy division nobody sees is not described; one seen shows no name under fog.
  const Word e = DivisionOf(CorpsOf(kPrussia));
  TBrigade& enemy = c->Game.Brgd[e];
  SetStack(enemy.LX, enemy.LY, {{kStackDivision, static_cast<Byte>(e)}});
  enemy.Known = false;
  EXPECT_FALSE(HexToolTip(*c, enemy.LX, enemy.LY).contains(QStringLiteral("Enemy")));
  enemy.Known = true;
  const QString seen = HexToolTip(*c, enemy.LX, enemy.LY);
  EXPECT_TRUE(seen.contains(QStringLiteral("Enemy")));
  EXPECT_FALSE(seen.contains(FromGameText(enemy.Name.str()).toHtmlEscaped()));
  // An enemy headquarters is described only where the map draws it: where our troops
  // stand with it.
  const Word pk = CorpsOf(kPrussia);
  const TCorps& hq = c->Game.CrpsHQ[pk];
  SetStack(hq.LX, hq.LY, {{kStackCorps, static_cast<Byte>(pk)}});
  const QString headquarters = QStringLiteral("Enemy headquarters");
  EXPECT_FALSE(HexToolTip(*c, hq.LX, hq.LY).contains(headquarters));
  TBrigade& walker = c->Game.Brgd[d];
  const Hex home{walker.LX, walker.LY};
  walker.LX = hq.LX;
  walker.LY = hq.LY;
  EXPECT_TRUE(HexToolTip(*c, hq.LX, hq.LY).contains(headquarters));
  walker.LX = home.X;
  walker.LY = home.Y;

  // A click on a town with nothing in it shows that town, not the one shown before.
  Word other = 0;
  for (Word t = 1; t <= kTowns && other == 0; ++t)
    if (t != town && c->Game.Cities[t].Active) other = t;
  for (Word t : {other, town}) {
    const TCities& tt = c->Game.Cities[t];
    SetStack(tt.LX, tt.LY, {});
    QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, PointOf(tt.LX, tt.LY));
    EXPECT_EQ(window->commandPanels()->shownPanel(), 4);
    EXPECT_EQ(window->commandPanels()->displayValue(0)->text(), FromGameText(tt.Name.str()));
  }

  // The map shows it when the mouse rests on the hex.
  const QPoint at = PointOf(own.LX, own.LY);
  EXPECT_EQ(window->MapToolTip(QPoint(static_cast<int>(at.x() / (window->zoom() / 100.0)),
                                      static_cast<int>(at.y() / (window->zoom() / 100.0)))),
            ownTip);
}

TEST_F(PlayerWindow, ALargerWindowShowsMoreHexesAndTheZoomChangesTheirSize) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(c->ViewCols, 12);  // the game's own size shows the game's own view
  EXPECT_EQ(c->ViewRows, 6);
  window->resize(1600, 1000);
  QApplication::processEvents();
  EXPECT_GE(c->ViewCols, 18);
  EXPECT_GE(c->ViewRows, 9);
  EXPECT_EQ(window->viewSize().width(), window->mapBox()->width());
  EXPECT_EQ(c->ViewX % 2, 1);
  SaveShot(window.get(), "window_large");
  const Word cols = c->ViewCols;

  // The wheel and the keys step through the zoom; the view keeps its middle.
  const Hex middle =
      HexUnderPoint(*c, window->viewSize().width() / 2, window->viewSize().height() / 2);
  const QPoint centre = window->mapBox()->rect().center();
  QWheelEvent wheel(QPointF(centre), QPointF(window->mapBox()->mapToGlobal(centre)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window->mapBox(), &wheel);
  EXPECT_EQ(window->zoom(), 150);
  QTest::keyClick(window.get(), Qt::Key_Plus);
  EXPECT_EQ(window->zoom(), 200);
  QTest::keyClick(window.get(), Qt::Key_Plus);
  EXPECT_EQ(window->zoom(), 200);  // the largest step
  EXPECT_LT(c->ViewCols, cols);
  EXPECT_EQ(window->viewSize().width(), (window->mapBox()->width() + 1) / 2);
  // Drawn with one picture pixel per screen pixel: the names stay sharp when zoomed.
  EXPECT_EQ(window->mapView().width(), 2 * window->viewSize().width());
  EXPECT_EQ(window->mapView().devicePixelRatio(), 2.0);
  const Hex after =
      HexUnderPoint(*c, window->viewSize().width() / 2, window->viewSize().height() / 2);
  EXPECT_LE(std::abs(after.X - middle.X), 2);
  EXPECT_LE(std::abs(after.Y - middle.Y), 2);
  SaveShot(window.get(), "window_zoom_200");
  // A click lands on the hex drawn under it at any zoom.
  const Word x = static_cast<Word>(c->ViewX + 2);
  const Word y = static_cast<Word>(c->ViewY + 2);
  const ViewPoint v = HexReferencePoint(*c, x, y);
  QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, QPoint((v.x + 27) * 2, (v.y + 47) * 2));
  EXPECT_EQ(c->ClickX, x);
  EXPECT_EQ(c->ClickY, y);
  for (int k = 0; k < 4; ++k) QTest::keyClick(window.get(), Qt::Key_Minus);
  EXPECT_EQ(window->zoom(), 50);
  EXPECT_GT(c->ViewCols, cols);
  window->close();
  QSettings settings(MainWindow::settingsFile, QSettings::IniFormat);
  EXPECT_EQ(settings.value(QStringLiteral("map/zoom")).toInt(), 50);
  EXPECT_EQ(settings.value(QStringLiteral("window/size")).toSize(), QSize(1600, 1000));
}

TEST_F(PlayerWindow, TheGameSettingsOutliveTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const Word speed = c->Game.Speed == 7 ? 4 : 7;
  c->Game.Speed = speed;
  c->AutoSave = false;
  c->AutoScroll = false;
  window->close();
  window.reset();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(c->Game.Speed, speed);
  EXPECT_FALSE(c->AutoSave);
  EXPECT_FALSE(c->AutoScroll);
}

TEST_F(PlayerWindow, HelpOpensOnF1AndTheHintsCanBeSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(Open());
  QTest::keyClick(window.get(), Qt::Key_F1);
  auto* help = window->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const QString text = help->text()->toPlainText();
  for (const char* part : {"Orders and messengers", "Fog of war", "Supply", "Battles"})
    EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
  SaveShot(help, "help");
  help->hintsBox()->setChecked(true);
  window.reset();
  // A new game with the hints on opens with one beside the map; untick it, and the next
  // game has none.
  Open();
  QTest::qWait(20);
  auto* hint = window->findChild<HintBox*>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // it does not stop the game
  hint->againBox()->setChecked(false);
  hint->accept();
  EXPECT_FALSE(window->hintsOn());
  window.reset();
  Open();
  QTest::qWait(20);
  EXPECT_EQ(window->findChild<HintBox*>(), nullptr);
}

}  // namespace
}  // namespace korvane::ui
