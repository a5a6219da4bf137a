#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>

#include "combat/loop.h"
#include "command/dialogs.h"
#include "files/game_files.h"
#include "flow/driver.h"
#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "flow/victory.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "ui/battle_panels.h"
#include "ui/command_panels.h"
#include "ui/dialogs.h"
#include "ui/order_review.h"
#include "ui/reports_viewer.h"
#include "ui/start_screen.h"
#include "ui/supply_dialogs.h"

namespace korvane::ui {

namespace fs = std::filesystem;

namespace {

constexpr int kClientWidth = 1015;
constexpr int kClientHeight = 735;

struct ToolSpec {
  Tool tool;
  const char* hint;
};
constexpr ToolSpec kTools[kToolCount] = {
    {Tool::EndOrders, "End Orders"},
    {Tool::FindArmy, "Find Army"},
    {Tool::FindCorps, "Find Corps"},
    {Tool::FindDvn, "Find Division"},
    {Tool::FindCity, "Find City"},
    {Tool::ListDepots, "List Depots"},
    {Tool::SetSpeed, "Set speed of movement"},
    {Tool::LoadGame, "Load Game"},
    {Tool::SaveGame, "Save Game"},
    {Tool::VictoryReport, "Victory Point Report"},
    {Tool::ShowMapNames, "City Names"},
    {Tool::OpenChat, "Open Chat"},
    {Tool::ShowForces, "Show Forces"},
    {Tool::ShowHexGrid, "Show grid"},
    {Tool::RequestOrders, "Request Orders"},
};

QLabel* BarLabel(QWidget* parent, int x, int y, int w, const QFont& font,
                 const QString& colour = QStringLiteral("#f0e6c8")) {
  auto* l = new QLabel(parent);
  l->setGeometry(x, y, w, 18);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
  return l;
}

}  // namespace

DataLocations FindDataLocations() {
  DataLocations where;
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  where.dataDirs.push_back(cwd);
  const fs::path app = QCoreApplication::applicationDirPath().toStdString();
  const fs::path candidates[] = {app / ".." / ".." / "data", app / ".." / "data",
                                 app / ".." / "share" / "korvane", "/usr/share/korvane",
                                 "/usr/local/share/korvane"};
  for (const fs::path& dir : candidates) {
    if (fs::exists(dir / "Jena.ADX", ec)) where.dataDirs.push_back(fs::weakly_canonical(dir, ec));
  }
  // Saves, the autosave and the opponent's history go to the game folder when the game
  // is played from one; otherwise to the player's own data folder.
  if (fs::exists(cwd / "Jena.ADX", ec)) {
    where.writeDir = cwd;
  } else {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(own);
    where.writeDir = own.toStdString();
  }
  return where;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (image_ && !image_->isNull())
    p.drawImage(0, 0, *image_);
  else
    p.fillRect(rect(), Qt::black);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (onPress) onPress(event->button(), event->position().toPoint());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (onMove) onMove(event->position().toPoint());
}

MainWindow::MainWindow(const DataLocations& where, QWidget* parent)
    : QWidget(parent), painter_(art_), c_(std::make_unique<Campaign>(*this)) {
  setWindowTitle(QStringLiteral("Campaigns of Korvane : 1806  v1.01  (esc to exit)"));
  setFixedSize(kClientWidth, kClientHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  c_->DataDirs = where.dataDirs;
  c_->HistoryDir = where.writeDir;
  c_->SaveDir = where.writeDir;

  background_ = QImage(kViewPixW, kViewPixH, QImage::Format_RGB32);
  background_.fill(Qt::black);
  const FilePicture map = LoadFilePicture(where.dataDirs, "map.bmp");
  const FilePicture jump = LoadFilePicture(where.dataDirs, "JumpMap.bmp");
  pictureProblem_ = map.problem.isEmpty() ? jump.problem : map.problem;
  painter_.SetMapPicture(map.image);
  jumpPicture_ = jump.image;

  BuildTopBar();
  map_ = new PictureBox(this);
  map_->setGeometry(0, 40, kViewPixW, kViewPixH);
  map_->SetImage(&background_);
  map_->onPress = [this](Qt::MouseButton b, QPoint at) { MapMouseDown(b, at); };
  map_->onMove = [this](QPoint at) { MapMouseMove(at); };
  BuildToolColumn();
  jump_ = new PictureBox(this);
  jump_->setGeometry(896, 640, 120, 96);
  jump_->SetImage(&jumpPicture_);
  jump_->onPress = [this](Qt::MouseButton, QPoint at) {
    JumpToOverviewPoint(*c_, at.x(), at.y());
    PaintNow();
  };
  bottomPanel_ = new QFrame(this);
  bottomPanel_->setGeometry(0, 641, 893, 94);
  bottomPanel_->setStyleSheet(
      QStringLiteral("QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a2018,"
                     " stop:1 #120c08); border-top: 1px solid #6a5030; }"));
  panels_ = new CommandPanels(bottomPanel_, *c_, this, background_);
  // The edges must not scroll the view behind a modal window that shows a copy of it.
  // A division order's review leaves them on, as the corps order's does not.
  panels_->reviewCorpsOrder = [this](Campaign& c) {
    TurnOffHotSpots();
    const Word choice = ReviewCorpsOrdersDialog(this, background_, c);
    TurnOnHotSpots();
    return choice;
  };
  panels_->reviewDvnOrder = [this](Campaign& c) {
    return ReviewDvnOrdersDialog(this, background_, c);
  };
  panels_->supplyTrain = [this] {
    TurnOffHotSpots();
    CallViewSupply(this, background_, *c_, c_->PlayerSide);
    TurnOnHotSpots();
    Repaint();
  };
  panels_->setupHospital = [this] { TownOrderDialog(&CallSetUpHospital); };
  panels_->burnDepot = [this] { TownOrderDialog(&CallBurnDepot); };
  panels_->setLineOfComm = [this] { TownOrderDialog(&CallSetUpLOC); };
  battlePanel_ = new BattleScreenPanel(this, *c_);
  cavalryPanel_ = new CavalryBattlePanel(this, *c_);

  for (QTimer& t : timers_) t.setSingleShot(false);
  connect(&timers_[static_cast<std::size_t>(Timer::Campaign)], &QTimer::timeout, this,
          [this] { CampaignTickerTimer(*c_); });
  connect(&timers_[static_cast<std::size_t>(Timer::Battle)], &QTimer::timeout, this,
          [this] { BattleTickerTimer(*c_); });
  connect(&timers_[static_cast<std::size_t>(Timer::NetSync)], &QTimer::timeout, this, [this] {
    StopTimer(Timer::NetSync);
    // The checksum wait of a network game (NetSyncTickerTimer) runs here.
  });
  timers_[static_cast<std::size_t>(Timer::NetSync)].setInterval(200);
  hotSpotPoll_.setInterval(250);
  connect(&hotSpotPoll_, &QTimer::timeout, this, [this] { PollHotSpots(); });

  openFile = [](QWidget* w) {
    return QFileDialog::getOpenFileName(w, QStringLiteral("Load Game"), QString(),
                                        QStringLiteral("adx (*.adx *.ADX)"));
  };
  saveFile = [](QWidget* w) {
    return QFileDialog::getSaveFileName(w, QStringLiteral("Save Game"), QString(),
                                        QStringLiteral("adx (*.adx *.ADX)"));
  };
}

MainWindow::~MainWindow() {
  for (QTimer& t : timers_) t.stop();
  hotSpotPoll_.stop();
}

void MainWindow::BuildTopBar() {
  auto* bar = new QFrame(this);
  bar->setGeometry(0, 0, 971, 36);
  bar->setStyleSheet(
      QStringLiteral("QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a2c1e,"
                     " stop:1 #1a120a); }"));
  const QFont caption = BodyFont(15, true);
  phase_ = BarLabel(bar, 5, 1, 146, BlackletterFont(17), QStringLiteral("#f0c860"));
  phase_->setFixedHeight(20);
  time_ = BarLabel(bar, 153, 4, 74, caption);
  date_ = BarLabel(bar, 228, 4, 136, caption);
  terrain_ = BarLabel(bar, 366, 4, 44, BodyFont(13, true));
  auto* fixed = BarLabel(bar, 410, 4, 52, BodyFont(13), QStringLiteral("#b8a888"));
  fixed->setText(QStringLiteral("Location"));
  location_ = BarLabel(bar, 462, 4, 96, caption);
  message_ = BarLabel(bar, 561, 7, 309, BlackletterFont(19), QStringLiteral("#f0c860"));
  message_->setFixedHeight(24);
  progress_ = new QProgressBar(bar);
  progress_->setGeometry(4, 20, 514, 13);
  progress_->setRange(0, 768);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setStyleSheet(
      QStringLiteral("QProgressBar { border: 1px solid #6a5030; background: #0c0804; }"
                     "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                     " stop:0 #d8b060, stop:1 #8a6020); }"));
}

void MainWindow::BuildToolColumn() {
  auto* column = new QFrame(this);
  column->setGeometry(972, 0, 42, 640);
  column->setStyleSheet(
      QStringLiteral("QFrame { background: #1a120a; }"
                     "QToolButton { border: 1px solid #6a5030; border-radius: 3px; background:"
                     " qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbf3dc, stop:1 #cdb882); }"
                     "QToolButton:hover { background: #fff8e6; }"
                     "QToolButton:pressed { background: #b8a070; }"
                     "QToolButton:disabled { background: #6a5a40; border-color: #3a2a1c; }"));
  for (int k = 0; k < kToolCount; ++k) {
    auto* b = new QToolButton(column);
    b->setGeometry(6, 6 + k * 42, 30, 30);
    b->setIcon(ToolIcon(kTools[k].tool));
    b->setIconSize(QSize(kToolIconSize, kToolIconSize));
    b->setToolTip(QString::fromLatin1(kTools[k].hint));
    b->setFocusPolicy(Qt::NoFocus);
    const Tool t = kTools[k].tool;
    b->setEnabled(t == Tool::SetSpeed || t == Tool::OpenChat || t == Tool::ShowForces);
    connect(b, &QToolButton::clicked, this, [this, t] { OnTool(t); });
    tools_[static_cast<std::size_t>(k)] = b;
  }
}

bool MainWindow::SetUp() {
  if (!pictureProblem_.isEmpty()) {
    QMessageBox::critical(this, QStringLiteral("KVN 1806"), pictureProblem_);
    return false;
  }
  for (;;) {
    StartScreen screen(*c_, openFile, this);
    screen.setWindowTitle(QStringLiteral("KVN 1806"));
    if (const QScreen* display = QGuiApplication::primaryScreen())
      screen.move(display->availableGeometry().center() - screen.rect().center());
    const int result = screen.exec();
    if (screen.quitRequested()) return false;
    if (result != QDialog::Accepted) continue;
    StartChoices choices = screen.choices();
    if (choices.ScenChoice == kSavedGameChoice) {
      const QString file = openFile ? openFile(this) : QString();
      if (file.isEmpty()) continue;
      choices.ChosenFile = file.toStdString();
    }
    const Status s = CompleteSetUp(*c_, choices);
    if (!s) {
      QMessageBox::warning(this, QStringLiteral("KVN 1806"), QString::fromStdString(s.message()));
      continue;
    }
    if (c_->Game.Network) {
      // A saved network game needs its peer, and the session service is not there yet.
      QMessageBox::information(this, QStringLiteral("KVN 1806"),
                               QStringLiteral("This is a saved network game, and network play "
                                              "is not available yet."));
      continue;
    }
    return true;
  }
}

void MainWindow::StartPlaying() {
  FinishMainWindowCreate(*c_);
  std::vector<std::string> names(kTowns + 1);
  for (Word t = 1; t <= kTowns; ++t) names[t] = c_->Game.Cities[t].Name.str();
  art_.SetTownNames(names);
  TurnOnHotSpots();
  // The main buttons come on with the first display; the phases then show and hide them.
  for (QToolButton* b : tools_) b->setEnabled(true);
  if (!c_->Game.Network) tool(Tool::OpenChat)->setEnabled(false);
  FirstDisplay(*c_);
}

void MainWindow::TurnOffHotSpots() {
  hotSpotsOn_ = false;
  hotSpotPoll_.stop();
}

void MainWindow::TurnOnHotSpots() {
  if (closing_) return;
  hotSpotsOn_ = true;
  hotSpotPoll_.start();
}

void MainWindow::PaintNow() {
  Repaint();
  map_->repaint();
  jump_->repaint();
}

void MainWindow::MessageDialog(const std::string& text) {
  if (closing_) return;
  TurnOffHotSpots();
  ui::MessageBox box(this, background_, FromGameText(text));
  box.exec();
  TurnOnHotSpots();
}

void MainWindow::Announce(const std::string& text) {
  if (closing_) return;
  TurnOffHotSpots();
  Announcement box(this, background_, FromGameText(text));
  box.exec();
  TurnOnHotSpots();
}

void MainWindow::SetPhaseCaption(const std::string& text) {
  phase_->setText(FromGameText(text));
}

void MainWindow::SetMessageCaption(const std::string& text) {
  message_->setText(FromGameText(text));
}

void MainWindow::ShowTimeAndDate(const std::string& time, const std::string& date) {
  time_->setText(FromGameText(time));
  date_->setText(FromGameText(date));
}

void MainWindow::SetProgress(int value) {
  progress_->setValue(std::clamp(value, 0, 768));
}

QToolButton* MainWindow::ToolOf(Button b) const {
  switch (b) {
    case Button::FindArmy:
      return tool(Tool::FindArmy);
    case Button::FindCorps:
      return tool(Tool::FindCorps);
    case Button::FindDivision:
      return tool(Tool::FindDvn);
    case Button::FindCity:
      return tool(Tool::FindCity);
    case Button::ListDepots:
      return tool(Tool::ListDepots);
    case Button::SetSpeed:
      return tool(Tool::SetSpeed);
    case Button::LoadGame:
      return tool(Tool::LoadGame);
    case Button::SaveGame:
      return tool(Tool::SaveGame);
    case Button::VictoryReport:
      return tool(Tool::VictoryReport);
    case Button::EndOrders:
      return tool(Tool::EndOrders);
    case Button::RequestOrders:
      return tool(Tool::RequestOrders);
    case Button::ShowMapNames:
      return tool(Tool::ShowMapNames);
    case Button::OpenChat:
      return tool(Tool::OpenChat);
  }
  return nullptr;
}

void MainWindow::SetButtonVisible(Button button, bool visible) {
  if (QToolButton* b = ToolOf(button)) b->setVisible(visible);
}

void MainWindow::SetButtonEnabled(Button button, bool enabled) {
  if (QToolButton* b = ToolOf(button)) b->setEnabled(enabled);
}

void MainWindow::HideCommandPanels() {
  panels_->SetDisplayPanel(0);
  bottomPanel_->update();
}

void MainWindow::Repaint() {
  painter_.PaintMap(*c_, background_);
  map_->update();
  jump_->update();
}

void MainWindow::ProcessPendingEvents() {
  QCoreApplication::processEvents();
}

void MainWindow::SetTimerInterval(Timer timer, unsigned milliseconds) {
  timers_[static_cast<std::size_t>(timer)].setInterval(static_cast<int>(milliseconds));
}

void MainWindow::StartTimer(Timer timer) {
  if (closing_) return;
  timers_[static_cast<std::size_t>(timer)].start();
}

void MainWindow::StopTimer(Timer timer) {
  timers_[static_cast<std::size_t>(timer)].stop();
}

void MainWindow::ViewReports() {
  if (closing_) return;
  TurnOffHotSpots();
  TReadReportsForm viewer(this, background_, *c_);
  viewer.exec();
  CloseReportsViewer(*c_);
  TurnOnHotSpots();
}

void MainWindow::ShowVictory(const VictoryScreen& screen) {
  if (closing_) return;
  TurnOffHotSpots();
  VictoryDialog dialog(this, background_, screen);
  dialog.exec();
  TurnOnHotSpots();
}

void MainWindow::ShowGameParameters() {
  TurnOffHotSpots();
  GameParaDialog dialog(this, *c_);
  dialog.exec();
  dialog.ReadBack();
  TurnOnHotSpots();
}

void MainWindow::CloseMainWindow() {
  close();
}

void MainWindow::ScrollToHex(std::uint16_t X, std::uint16_t Y) {
  if (X < 1 || X > kMapColumns || Y < 1 || Y > kMapRows) return;
  for (int pass = 1; pass <= kScrollPasses; ++pass) {
    const bool done = ScrollTowardsHex(*c_, static_cast<Word>(X), static_cast<Word>(Y), pass);
    if (scrollPause > 0) QThread::msleep(static_cast<unsigned long>(scrollPause));
    PaintNow();
    ProcessPendingEvents();
    if (done) break;
  }
}

bool MainWindow::battleOnShow() const {
  return !battlePanel_->isHidden() || !cavalryPanel_->isHidden();
}

// The panels only show; the battle goes on when the player presses their buttons, whose
// handlers call these again with the next state.
void MainWindow::ShowBattleScreen(const BattleScreen& screen) {
  panels_->SetDisplayPanel(6);
  cavalryPanel_->hide();
  battlePanel_->Show(screen);
  Repaint();
}

void MainWindow::ShowCavalryBattle(const CavalryBattleScreen& panel) {
  panels_->SetDisplayPanel(7);
  battlePanel_->hide();
  cavalryPanel_->Show(panel);
  Repaint();
}

void MainWindow::CloseBattlePanels() {
  battlePanel_->hide();
  cavalryPanel_->hide();
  panels_->SetDisplayPanel(0);
  Repaint();
}

// The rules wait inside a button's handler; a local event loop keeps the window painting
// and answering meanwhile.
void MainWindow::BattlePause(unsigned milliseconds) {
  PaintNow();
  const unsigned ms = std::min(milliseconds, battlePauseLimit);
  if (ms > 0 && !closing_) {
    QEventLoop wait;
    QTimer::singleShot(static_cast<int>(ms), &wait, &QEventLoop::quit);
    wait.exec();
  }
  ProcessPendingEvents();
}

void MainWindow::FindFormation(Word kind) {
  Word X = 0;
  Word Y = 0;
  if (!CallFindFormation(this, background_, *c_, c_->PlayerSide, kind, X, Y)) return;
  c_->ClickX = X;
  c_->ClickY = Y;
  ScrollToHex(X, Y);
  switch (kind) {
    case kFindArmy:
      PutUnitOnTopOfStack(*c_, X, Y, c_->CurArmy, kStackArmy);
      break;
    case kFindCorps:
      PutUnitOnTopOfStack(*c_, X, Y, c_->CurCrp, kStackCorps);
      break;
    case kFindDivision:
      PutUnitOnTopOfStack(*c_, X, Y, c_->CurDvn, kStackDivision);
      break;
    default:
      break;
  }
  Repaint();
  ProcessPendingEvents();
}

void MainWindow::OnTool(Tool t) {
  Campaign& c = *c_;
  switch (t) {
    case Tool::EndOrders:
      EndOrdersBtnClick(c);
      break;
    case Tool::FindArmy:
      FindFormation(kFindArmy);
      break;
    case Tool::FindCorps:
      FindFormation(kFindCorps);
      break;
    case Tool::FindDvn:
      FindFormation(kFindDivision);
      break;
    case Tool::FindCity:
      FindFormation(kFindTown);
      break;
    case Tool::ListDepots:
      TownOrderDialog(&ListOfDepots);
      break;
    case Tool::SetSpeed:
      SetSpeedBtnClick(c);
      break;
    case Tool::LoadGame:
      LoadGameBtnClick();
      break;
    case Tool::SaveGame:
      SaveGameBtnClick();
      break;
    case Tool::VictoryReport:
      korvane::ShowVictory(c);
      Repaint();
      break;
    case Tool::ShowMapNames:
      c.ShowMapNames = !c.ShowMapNames;
      Repaint();
      break;
    case Tool::OpenChat:
      // The chat window opens here.
      MessageDialog("Network play is not available yet.");
      break;
    case Tool::ShowForces:
      c.ShowDivisions = !c.ShowDivisions;
      Repaint();
      break;
    case Tool::ShowHexGrid:
      c.ShowHexGrid = !c.ShowHexGrid;
      Repaint();
      break;
    case Tool::RequestOrders:
      RequestOrdersBtnClick(c);
      break;
  }
}

void MainWindow::TownOrderDialog(void (*open)(QWidget*, const QImage&, Campaign&)) {
  TurnOffHotSpots();
  open(this, background_, *c_);
  TurnOnHotSpots();
  Repaint();
}

void MainWindow::LoadGameBtnClick() {
  const QString file = openFile ? openFile(this) : QString();
  if (file.isEmpty()) return;
  if (const Status s = LoadGameAndHistory(*c_, file.toStdString()); !s) {
    MessageDialog(s.message());
    return;
  }
  SetStackNmbr(*c_);
  Repaint();
}

void MainWindow::SaveGameBtnClick() {
  const QString file = saveFile ? saveFile(this) : QString();
  if (file.isEmpty()) return;
  if (const Status s = SaveGameAndHistory(*c_, file.toStdString()); !s) MessageDialog(s.message());
  Repaint();
}

void MainWindow::MapMouseDown(Qt::MouseButton button, QPoint at) {
  Campaign& c = *c_;
  ClickResult r;
  if (button == Qt::RightButton) {
    r = RightClickOnMap(c);
  } else {
    r = LeftClickOnMap(c, at.x(), at.y());
    if (r.changed) location_->setText(QStringLiteral("%1,%2").arg(c.ClickX).arg(c.ClickY));
  }
  if (!r.changed) return;
  if (r.inspected) panels_->ShowSelection(static_cast<int>(r.panel));
  Repaint();
  ProcessPendingEvents();
}

void MainWindow::MapMouseMove(QPoint at) {
  const Hex h = HexUnderPoint(*c_, at.x(), at.y());
  location_->setText(QStringLiteral("%1,%2").arg(h.X).arg(h.Y));
  if (h.X != 0 && h.Y != 0) terrain_->setText(FromGameText(TerrainWord(*c_, h.X, h.Y)));
}

void MainWindow::EdgeScroll(int edge) {
  ScrollByEdge(*c_, static_cast<ScrollEdge>(edge));
  PaintNow();
}

void MainWindow::PollHotSpots() {
  if (!hotSpotsOn_ || !c_->AutoScroll || !isActiveWindow()) return;
  const QPoint at = QCursor::pos() - frameGeometry().topLeft();
  const int x = at.x();
  const int y = at.y();
  if (x >= 0 && x <= 967 && y >= 0 && y <= 12) EdgeScroll(static_cast<int>(ScrollEdge::Top));
  if (x >= 0 && x <= 8 && y >= 0 && y <= 650) EdgeScroll(static_cast<int>(ScrollEdge::Left));
  if (x >= 0 && x <= 1019 && y >= 760 && y <= 767) EdgeScroll(static_cast<int>(ScrollEdge::Bottom));
  if (x >= 1015 && x <= 1023 && y >= 0 && y <= 650) EdgeScroll(static_cast<int>(ScrollEdge::Right));
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!c_->AutoScroll || !hotSpotsOn_) return;
  // The border scrolls at the hot spots' pace, however fast the mouse reports.
  if (borderScroll_.isValid() && borderScroll_.elapsed() < 100) return;
  borderScroll_.start();
  const QPoint at = event->position().toPoint();
  if (at.y() < 38) EdgeScroll(static_cast<int>(ScrollEdge::Top));
  if (at.x() < 32) EdgeScroll(static_cast<int>(ScrollEdge::Left));
  if (at.y() > 690) EdgeScroll(static_cast<int>(ScrollEdge::Bottom));
  if (at.x() > 1000) EdgeScroll(static_cast<int>(ScrollEdge::Right));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  ScrollKey key;
  switch (event->key()) {
    case Qt::Key_Escape:
      AskToQuit();
      return;
    case Qt::Key_PageUp:
      key = ScrollKey::PageUp;
      break;
    case Qt::Key_PageDown:
      key = ScrollKey::PageDown;
      break;
    case Qt::Key_Home:
      key = ScrollKey::Home;
      break;
    case Qt::Key_End:
      key = ScrollKey::End;
      break;
    case Qt::Key_Left:
      key = ScrollKey::Left;
      break;
    case Qt::Key_Up:
      key = ScrollKey::Up;
      break;
    case Qt::Key_Right:
      key = ScrollKey::Right;
      break;
    case Qt::Key_Down:
      key = ScrollKey::Down;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  ScrollByKey(*c_, key);
  PaintNow();
  ProcessPendingEvents();
}

void MainWindow::AskToQuit() {
  const auto answer = QMessageBox::question(this, QStringLiteral("KVN 1806"),
                                            QStringLiteral("Are you sure you want to quit?"),
                                            QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  QMessageBox::information(this, QStringLiteral("KVN 1806"), QStringLiteral("Leaving Korvane."));
  StopTimer(Timer::Campaign);
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  TurnOffHotSpots();
  closing_ = true;
  c_->Game.GameOver = true;
  for (QTimer& t : timers_) t.stop();
  event->accept();
}

}  // namespace korvane::ui
