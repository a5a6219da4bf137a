#include "ui/main_window.h"
#include "ui/replay_recording.h"
#include "ui/replay_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>
#include <QTextBrowser>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "combat/loop.h"
#include "command/dialogs.h"
#include "command/orders.h"
#include "files/data_folders.h"
#include "files/game_files.h"
#include "flow/driver.h"
#include "flow/map_interaction.h"
#include "flow/net_play.h"
#include "flow/startup.h"
#include "flow/victory.h"
#include "state/calendar.h"
#include "net/sync.h"
#include "net/wire.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "ui/army_table.h"
#include "ui/battle_panels.h"
#include "ui/briefing.h"
#include "ui/chat_window.h"
#include "ui/command_panels.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/hex_info.h"
#include "ui/log_file.h"
#include "ui/map_overlays.h"
#include "ui/order_review.h"
#include "ui/reports_viewer.h"
#include "ui/start_screen.h"
#include "ui/supply_dialogs.h"

namespace korvane::ui {

namespace fs = std::filesystem;

namespace {

constexpr int kClientWidth = 1015;
constexpr int kClientHeight = 735;
// The strips around the map: the top bar, the tool column and the bottom panel.
constexpr int kTopBar = 40;
constexpr int kToolColumn = 45;
constexpr int kBottom = 95;
constexpr int kJumpW = 120;
constexpr int kJumpH = 96;
constexpr int kToolPitch = 31;
constexpr int kMinToolPitch = 26;
constexpr int kPhaseCaptionPx = 17;
// The band along the map's own edges where a resting mouse scrolls the view.
constexpr int kEdgeBand = 10;

struct ExtraToolSpec {
  ExtraTool tool;
  const char* hint;
};
constexpr ExtraToolSpec kExtraTools[kExtraToolCount] = {
    {ExtraTool::DispatchLog,
     QT_TRANSLATE_NOOP("MainWindow", "Dispatch log: every message of the campaign (L)")},
    {ExtraTool::Orders,
     QT_TRANSLATE_NOOP("MainWindow", "Orders in transit: your messengers on the road (O)")},
    {ExtraTool::ArmyTable,
     QT_TRANSLATE_NOOP("MainWindow", "Army table: every corps and division of your army (A)")},
    {ExtraTool::Overlays, QT_TRANSLATE_NOOP("MainWindow",
                                            "Map overlays: the planned routes of all your "
                                            "corps, the supply lines (R, S)")},
    {ExtraTool::ZoomIn, QT_TRANSLATE_NOOP("MainWindow", "Zoom in (+ or the mouse wheel)")},
    {ExtraTool::ZoomOut, QT_TRANSLATE_NOOP("MainWindow", "Zoom out (- or the mouse wheel)")},
    {ExtraTool::Help, QT_TRANSLATE_NOOP("MainWindow", "How to play (F1) and the briefing (B)")},
};

// Pictograms of the extra buttons, drawn in the tool column's ink.
QIcon ExtraToolIcon(ExtraTool t) {
  QPixmap pm(kToolIconSize * 2, kToolIconSize * 2);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x3A, 0x22, 0x10);
  p.setPen(QPen(ink, 1.6));
  const int s = kToolIconSize;
  switch (t) {
    case ExtraTool::DispatchLog:
      p.drawRect(QRectF(5, 3, s - 10, s - 6));
      for (int y = 8; y < s - 5; y += 4) p.drawLine(QPointF(8, y), QPointF(s - 8, y));
      break;
    case ExtraTool::Orders: {
      p.drawRect(QRectF(3, 7, s - 6, s - 14));
      p.drawLine(QPointF(3, 7), QPointF(s / 2.0, s / 2.0 + 1));
      p.drawLine(QPointF(s - 3, 7), QPointF(s / 2.0, s / 2.0 + 1));
      break;
    }
    case ExtraTool::ArmyTable:
      p.drawRect(QRectF(3, 4, s - 6, s - 8));
      p.drawLine(QPointF(3, 9), QPointF(s - 3, 9));
      p.drawLine(QPointF(10, 4), QPointF(10, s - 4));
      for (int y = 13; y < s - 4; y += 4) p.drawLine(QPointF(12, y), QPointF(s - 5, y));
      break;
    case ExtraTool::Overlays: {
      QPainterPath route;
      route.moveTo(4, s - 5);
      route.cubicTo(10, s - 14, 14, 6, s - 4, 5);
      p.setPen(QPen(ink, 1.6, Qt::DashLine));
      p.drawPath(route);
      p.setPen(QPen(ink, 1.6));
      p.drawLine(QPointF(s - 4, 5), QPointF(s - 9, 5));
      p.drawLine(QPointF(s - 4, 5), QPointF(s - 4, 10));
      break;
    }
    case ExtraTool::ZoomIn:
    case ExtraTool::ZoomOut:
      p.drawEllipse(QRectF(3, 3, s - 11, s - 11));
      p.drawLine(QPointF(s - 9, s - 9), QPointF(s - 3, s - 3));
      p.drawLine(QPointF(7, s / 2.0 - 4), QPointF(s - 12, s / 2.0 - 4));
      if (t == ExtraTool::ZoomIn) p.drawLine(QPointF(s / 2.0 - 4, 7), QPointF(s / 2.0 - 4, s - 12));
      break;
    case ExtraTool::Help: {
      QFont f = BodyFont(20, true);
      p.setFont(f);
      p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
  return QIcon(pm);
}

struct ToolSpec {
  Tool tool;
  const char* hint;
};
constexpr ToolSpec kTools[kToolCount] = {
    {Tool::EndOrders, QT_TRANSLATE_NOOP("MainWindow", "End Orders")},
    {Tool::FindArmy, QT_TRANSLATE_NOOP("MainWindow", "Find Army")},
    {Tool::FindCorps, QT_TRANSLATE_NOOP("MainWindow", "Find Corps")},
    {Tool::FindDvn, QT_TRANSLATE_NOOP("MainWindow", "Find Division")},
    {Tool::FindCity, QT_TRANSLATE_NOOP("MainWindow", "Find City")},
    {Tool::ListDepots, QT_TRANSLATE_NOOP("MainWindow", "List Depots")},
    {Tool::SetSpeed, QT_TRANSLATE_NOOP("MainWindow", "Set speed of movement")},
    {Tool::LoadGame, QT_TRANSLATE_NOOP("MainWindow", "Load Game")},
    {Tool::SaveGame, QT_TRANSLATE_NOOP("MainWindow", "Save Game")},
    {Tool::VictoryReport, QT_TRANSLATE_NOOP("MainWindow", "Victory Point Report")},
    {Tool::ShowMapNames, QT_TRANSLATE_NOOP("MainWindow", "City Names")},
    {Tool::OpenChat, QT_TRANSLATE_NOOP("MainWindow", "Open Chat")},
    {Tool::ShowForces, QT_TRANSLATE_NOOP("MainWindow", "Show Forces")},
    {Tool::ShowHexGrid, QT_TRANSLATE_NOOP("MainWindow", "Show grid")},
    {Tool::RequestOrders, QT_TRANSLATE_NOOP("MainWindow", "Request Orders")},
};

// QLabel derives from QFrame, so the top bar's style rule for QFrame would paint its gradient
// behind each label too; the transparent background prevents that.
QLabel* BarLabel(QWidget* parent, int x, int y, int w, const QFont& font,
                 const QString& colour = QStringLiteral("#f0e6c8")) {
  auto* l = new QLabel(parent);
  l->setGeometry(x, y, w, 18);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
  return l;
}

// A campaign as the window made it, before any game: only the folders it reads and
// writes and the generator's seed carry over.
void ResetCampaign(Campaign& c) {
  auto dataDirs = std::move(c.DataDirs);
  auto historyDir = std::move(c.HistoryDir);
  auto saveDir = std::move(c.SaveDir);
  const std::uint32_t seed = c.RandSeed;
  {
    auto shared = std::make_unique<SharedGame>();
    static_cast<SharedGame&>(c) = *shared;
  }
  {
    auto local = std::make_unique<LocalState>();
    static_cast<LocalState&>(c) = std::move(*local);
  }
  c.DataDirs = std::move(dataDirs);
  c.HistoryDir = std::move(historyDir);
  c.SaveDir = std::move(saveDir);
  c.RandSeed = seed;
}

}  // namespace

DataLocations FindDataLocations() {
  DataLocations where;
  std::error_code ec;
  // The working directory first, as the game always read scenarios there; then the
  // shipped data's folders.
  where.dataDirs.push_back(fs::current_path(ec));
  const FolderEnvironment env =
      CurrentFolderEnvironment(QCoreApplication::applicationDirPath().toStdString());
  for (const fs::path& dir : ShippedDataFolders(env))
    if (std::find(where.dataDirs.begin(), where.dataDirs.end(), dir) == where.dataDirs.end())
      where.dataDirs.push_back(dir);
  // What the player's games write goes to the player's own folder, whatever the working
  // directory holds.
  where.writeDir = PlayerDataFolder(env);
  fs::create_directories(where.writeDir, ec);
  return where;
}

// With mouse tracking on, move events arrive without a pressed button, which onMove needs to
// follow the pointer across the map.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // This promises Qt that each paint covers the whole widget, so Qt does not clear it first. The
  // black fill at the start of paintEvent keeps the promise when the picture is absent or smaller
  // than the box.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!image_ || image_->isNull()) return;
  if (scale_ == 1.0 && image_->devicePixelRatio() == 1.0) {
    p.drawImage(0, 0, *image_);
    if (onOverlay) onOverlay(p);
    return;
  }
  // The picture carries its own pixel ratio: drawn at its size in view pixels times the
  // zoom, it lands one of its pixels on one of the screen's.
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(QPointF(0, 0), image_->deviceIndependentSize() * scale_), *image_);
  if (onOverlay) {
    p.scale(scale_, scale_);
    onOverlay(p);
  }
}

// Turns a point of the widget into a point of the picture by taking the zoom out: at scale 2.0 the
// point 300,100 becomes 150,50. The callbacks get their positions in this form, so their receivers
// need not know the zoom.
QPoint PictureBox::ToPicture(QPointF at) const {
  return QPoint(static_cast<int>(at.x() / scale_), static_cast<int>(at.y() / scale_));
}

// The text is asked for afresh at each tooltip event, since it depends on the spot under the
// mouse. An empty answer also takes away a tip still open from the previous spot.
bool PictureBox::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && onToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = onToolTip(ToPicture(help->pos()));
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, this);
    return true;
  }
  return QWidget::event(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (onPress) onPress(event->button(), ToPicture(event->position()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (onMove) onMove(ToPicture(event->position()));
}

void PictureBox::wheelEvent(QWheelEvent* event) {
  // One notch of an ordinary wheel counts 120. The whole-number division gives 0 for the small
  // deltas of a finer device, and those go on to the base class.
  const int steps = event->angleDelta().y() / 120;
  if (onWheel && steps != 0) {
    onWheel(steps);
    event->accept();
    return;
  }
  QWidget::wheelEvent(event);
}

QString MainWindow::settingsFile;

// Opens the settings anew for each use. The changes are written out at the latest when the
// returned object is destroyed, so callers keep it only for one block. A path in settingsFile
// takes the place of the player's own file.
std::unique_ptr<QSettings> MainWindow::Settings() const {
  if (!settingsFile.isEmpty())
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("korvane"), QStringLiteral("korvane"));
}

MainWindow::MainWindow(const DataLocations& where, QWidget* parent)
    : QWidget(parent), painter_(art_), c_(std::make_unique<Campaign>(*this)) {
  setWindowTitle(tr("The Campaigns of Korvane : 1806"));
  // The game's own size is the smallest; a larger window shows more of the map.
  setMinimumSize(kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  c_->DataDirs = where.dataDirs;
  c_->ConnectionsFromDataDirs = true;
  c_->HistoryDir = where.writeDir;
  c_->SaveDir = where.writeDir;

  background_ = QImage(kViewPixW, kViewPixH, QImage::Format_RGB32);
  background_.fill(Qt::black);
  // The map picture covers every hex of the map (its odd columns half a hex lower).
  const FilePicture map = LoadFilePicture(
      where.dataDirs, "map", QSize(kMapColumns * kHexPixW, kMapRows * kHexPixH + kHexPixH / 2));
  const FilePicture jump = LoadFilePicture(where.dataDirs, "JumpMap");
  pictureProblem_ = map.problem.isEmpty() ? jump.problem : map.problem;
  pictureNote_ = map.note.isEmpty() ? jump.note : map.note;
  painter_.SetMapPicture(map.image);
  mapPicture_ = map.image;
  jumpPicture_ = jump.image;
  replayFolder = ReplayFolder();

  BuildTopBar();
  map_ = new PictureBox(this);
  map_->setGeometry(0, kTopBar, kViewPixW, kViewPixH);
  map_->SetImage(&background_);
  map_->onPress = [this](Qt::MouseButton b, QPoint at) { MapMouseDown(b, at); };
  map_->onMove = [this](QPoint at) { MapMouseMove(at); };
  map_->onWheel = [this](int steps) { StepZoom(steps); };
  // The hex texts are rich text even where they carry no tag, so that their entities
  // are read as the characters they stand for.
  map_->onToolTip = [this](QPoint at) {
    const QString text = MapToolTip(at);
    return text.isEmpty() ? text : tr("<qt>") + text + tr("</qt>");
  };
  BuildToolColumn();
  jump_ = new PictureBox(this);
  jump_->setGeometry(896, 640, 120, 96);
  jump_->SetImage(&jumpPicture_);
  // The part of the map the view shows, at the overview's three pixels a hex, as a click
  // on the overview reads them.
  jump_->onOverlay = [this](QPainter& p) {
    if (c_->Game.EndX == 0) return;
    const QSize view = viewSize();
    const QRectF r =
        QRectF((c_->ViewX - 1) * 3.0, (c_->ViewY - 1) * 3.0, 3.0 * view.width() / kHexPixW,
               3.0 * view.height() / kHexPixH)
            .intersected(QRectF(QPointF(1, 1), QSizeF(jumpPicture_.size()) - QSizeF(2, 2)));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 0, 0, 200), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x10), 1.2));
    p.drawRect(r);
  };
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
    AfterReview(choice);
    return choice;
  };
  panels_->reviewDvnOrder = [this](Campaign& c) {
    const Word choice = ReviewDvnOrdersDialog(this, background_, c);
    AfterReview(choice);
    return choice;
  };
  panels_->orderInFlight = [this](Word corps, Word dvn) {
    const std::vector<OrderInTransit> orders = OrdersInTransit(*c_, sendTimes_);
    const OrderInTransit* o = OrderFor(orders, corps, dvn);
    if (!o) return QString();
    return tr("Order on its way: %1; sent %2, due %3").arg(o->content, o->sent, o->due);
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
  battlePanel_->onResult = [this](const QString& result) {
    log_.Add(Now(), result);
    if (logWindow_ && logWindow_->isVisible()) logWindow_->Refresh();
    message_->setToolTip(result);
  };
  battlePanel_->onDisplayChanged = [this](BattleDisplay d) { SetBattleDisplay(d); };
  cavalryPanel_ = new CavalryBattlePanel(this, *c_);

  for (QTimer& t : timers_) t.setSingleShot(false);
  connect(&timers_[static_cast<std::size_t>(Timer::Campaign)], &QTimer::timeout, this,
          [this] { CampaignTickerTimer(*c_); });
  connect(&timers_[static_cast<std::size_t>(Timer::Battle)], &QTimer::timeout, this,
          [this] { BattleTickerTimer(*c_); });
  connect(&timers_[static_cast<std::size_t>(Timer::NetSync)], &QTimer::timeout, this,
          [this] { NetSyncTickerTimer(*c_); });
  timers_[static_cast<std::size_t>(Timer::NetSync)].setInterval(200);
  hotSpotPoll_.setInterval(250);
  connect(&hotSpotPoll_, &QTimer::timeout, this, [this] { PollHotSpots(); });
  newsRetry_.setSingleShot(true);
  newsRetry_.setInterval(15);
  connect(&newsRetry_, &QTimer::timeout, this, [this] { TakeSessionNews(); });
  watchdogTimer_.setInterval(1000);
  connect(&watchdogTimer_, &QTimer::timeout, this, [this] {
    if (playing_ && !closing_ && session_) watchdog_.Check(*c_, *session_);
  });

  // There is one chat window for the whole run, made before any session can report an
  // arrival, so that no line is lost.
  chat_ = new ChatWindow(this);
  chat_->onSend = [this](const std::string& text) { SendMessageBtnClick(*c_, text); };

  // Saved games live in the player's own folder, away from the scenarios, which a save
  // under the same name would overwrite.
  const QString saves = QString::fromStdString((where.writeDir / "saves").string());
  savesFolder_ = where.writeDir / "saves";
  openReplayFile = [this](QWidget* w) {
    QDir().mkpath(QString::fromStdString(replayFolder.string()));
    return QFileDialog::getOpenFileName(w, tr("Watch a replay"),
                                        QString::fromStdString(replayFolder.string()),
                                        QStringLiteral("Replays (*.kvr)"));
  };
  openFile = [saves](QWidget* w) {
    QDir().mkpath(saves);
    return QFileDialog::getOpenFileName(w, tr("Load Game"), saves,
                                        QStringLiteral("Saved games (*.adx *.ADX)"));
  };
  saveFile = [saves](QWidget* w) {
    QDir().mkpath(saves);
    return QFileDialog::getSaveFileName(w, tr("Save Game"), saves,
                                        QStringLiteral("Saved games (*.adx *.ADX)"));
  };

  const std::unique_ptr<QSettings> settings = Settings();
  logOnly_ = settings->value(QStringLiteral("log/announcementsToLogOnly"), false).toBool();
  hintsOn_ = settings->value(QStringLiteral("help/firstDayHints"), true).toBool();
  painter_.showMessengers = settings->value(QStringLiteral("map/showMessengers"), false).toBool();
  battleDisplay_ = static_cast<BattleDisplay>(std::clamp(
      settings->value(QStringLiteral("battles/display"), 0).toInt(), 0, kBattleDisplays - 1));
  battlePanel_->displayBox()->setCurrentIndex(static_cast<int>(battleDisplay_));
  SetSolidBackdrops(settings->value(QStringLiteral("dialogs/solidBackdrops"), false).toBool());
  overlays_.routes = settings->value(QStringLiteral("map/routesOverlay"), false).toBool();
  overlays_.supply = settings->value(QStringLiteral("map/supplyOverlay"), false).toBool();
  const int zoom = settings->value(QStringLiteral("map/zoom"), 100).toInt();
  const QSize size = settings->value(QStringLiteral("window/size"), QSize()).toSize();
  if (size.isValid()) resize(size.expandedTo(minimumSize()));
  startMaximized_ = settings->value(QStringLiteral("window/maximized"), false).toBool();
  opponent_ = staff::DifficultyFromKey(
                  settings->value(QStringLiteral("game/opponent")).toString().toStdString())
                  .value_or(staff::Difficulty::Classic);
  setWindowIcon(QIcon::fromTheme(QStringLiteral("org.korvane.Korvane")));
  SetZoom(zoom);
  LayOut();
}

MainWindow::~MainWindow() {
  StopRecording();
  for (QTimer& t : timers_) t.stop();
  hotSpotPoll_.stop();
  newsRetry_.stop();
  watchdogTimer_.stop();
  if (session_) session_->SetOnWaiting({});
  c_->Net = nullptr;
}

void MainWindow::SaveSettings() {
  const std::unique_ptr<QSettings> settings = Settings();
  settings->setValue(QStringLiteral("log/announcementsToLogOnly"), logOnly_);
  settings->setValue(QStringLiteral("help/firstDayHints"), hintsOn_);
  settings->setValue(QStringLiteral("map/showMessengers"), painter_.showMessengers);
  settings->setValue(QStringLiteral("map/zoom"), zoom_);
  settings->setValue(QStringLiteral("battles/display"), static_cast<int>(battleDisplay_));
  settings->setValue(QStringLiteral("map/routesOverlay"), overlays_.routes);
  settings->setValue(QStringLiteral("map/supplyOverlay"), overlays_.supply);
  settings->setValue(QStringLiteral("dialogs/solidBackdrops"), SolidBackdrops());
  if (c_->Game.EndX != 0) settings->setValue(QStringLiteral("game/speed"), c_->Game.Speed);
  settings->setValue(QStringLiteral("game/autoSave"), c_->AutoSave);
  settings->setValue(QStringLiteral("game/edgeScrolling"), c_->AutoScroll);
  if (!isMaximized() && !isFullScreen()) settings->setValue(QStringLiteral("window/size"), size());
  settings->setValue(QStringLiteral("window/maximized"), isMaximized());
}

// The map takes whatever the strips leave; the tool column runs down the right-hand side
// and the overview map sits in the bottom right corner, as in the game's own window.
void MainWindow::LayOut() {
  const int W = width();
  const int H = height();
  const int mapW = W - kToolColumn;
  const int mapH = H - kTopBar - kBottom;
  // The overview map grows with the window, as far as the panels beside it and the tool
  // column above it leave room; at the game's own size it is the game's own.
  constexpr int kTools = kToolCount + kExtraToolCount;
  const int roomBeside = W - kClientWidth;
  const int roomAbove = H - 8 - kTools * kMinToolPitch;
  const int jumpW = std::clamp(kJumpW + roomBeside / 3, kJumpW,
                               std::max(kJumpW, std::min(360, roomAbove * kJumpW / kJumpH)));
  const int jumpH = jumpW * kJumpH / kJumpW;
  if (topBar_) {
    topBar_->setGeometry(0, 0, std::max(971, mapW + 1), 36);
    message_->setFixedWidth(std::max(120, topBar_->width() - message_->x() - 8));
  }
  if (map_) map_->setGeometry(0, kTopBar, mapW, mapH);
  if (toolColumn_) {
    toolColumn_->setGeometry(W - kToolColumn + 2, 0, kToolColumn - 2, H - jumpH);
    // Every button fits: a short window packs them closer.
    const int pitch = std::clamp((H - jumpH - 8) / kTools, kMinToolPitch, kToolPitch);
    const int size = pitch - 1;
    for (int k = 0; k < kTools; ++k) {
      QToolButton* b = k < kToolCount ? tools_[static_cast<std::size_t>(k)]
                                      : extraTools_[static_cast<std::size_t>(k - kToolCount)];
      if (b) b->setGeometry(6 + (30 - size) / 2, 4 + k * pitch, size, size);
    }
  }
  if (jump_) {
    jump_->setGeometry(W - jumpW + 1, H - jumpH + 1, jumpW, jumpH);
    jump_->SetScale(static_cast<double>(jumpW) / kJumpW);
  }
  if (bottomPanel_) bottomPanel_->setGeometry(0, H - kBottom + 1, W - jumpW - 2, kBottom - 1);
  if (battlePanel_) battlePanel_->move(0, H - kBottom + 1 - (kBattlePanelHeight - (kBottom - 1)));
  if (cavalryPanel_) cavalryPanel_->move(0, H - kBottom + 1);
  FitViewToWindow();
}

// The view's picture is the map box's size at the present zoom, and the view counts as
// many hexes as fit in it, so a larger window shows more of the map, not larger hexes.
// Zoomed in, the picture has as many pixels as the screen shows of it (a high-density
// screen included), so lines, counters and names are drawn sharp; only the map's own
// bitmap is enlarged. Zoomed out, it keeps one pixel per view pixel and the map box
// shrinks it as it shows it: a painter does not draw into a picture of fewer pixels than
// its coordinates, it crops.
void MainWindow::FitViewToWindow() {
  if (!map_) return;
  const double scale = zoom_ / 100.0;
  const int w = std::max(1, static_cast<int>(std::ceil(map_->width() / scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(map_->height() / scale)));
  const double ratio = std::max(1.0, scale * map_->devicePixelRatioF());
  const QSize pixels(static_cast<int>(std::ceil(w * ratio)),
                     static_cast<int>(std::ceil(h * ratio)));
  if (background_.size() != pixels || background_.devicePixelRatio() != ratio) {
    background_ = QImage(pixels, QImage::Format_RGB32);
    background_.setDevicePixelRatio(ratio);
    background_.fill(Qt::black);
  }
  map_->SetScale(scale);
  const int cols = static_cast<int>(std::lround(static_cast<double>(w) / kHexPixW));
  const int rows = static_cast<int>(std::lround(static_cast<double>(h) / kHexPixH));
  c_->ViewCols = static_cast<Word>(std::clamp(cols, 1, kMapColumns - 2));
  c_->ViewRows = static_cast<Word>(std::clamp(rows, 1, kMapRows - 2));
  if (c_->Game.EndX != 0) Repaint();
}

// The hex in the middle of the view stays there when the window changes size.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool playing = c_->Game.EndX != 0 && map_ && !viewSize().isEmpty();
  const Hex middle = playing ? MiddleHex() : Hex{};
  LayOut();
  if (playing) CentreOn(middle.X, middle.Y);
}

Hex MainWindow::MiddleHex() const {
  if (centred_.viewX == c_->ViewX && centred_.viewY == c_->ViewY && centred_.X != 0)
    return {centred_.X, centred_.Y};
  const QSize view = viewSize();
  return HexUnderPoint(*c_, view.width() / 2, view.height() / 2);
}

void MainWindow::SetZoom(int percent) {
  int chosen = 100;
  for (int z : kZoomSteps)
    if (z == percent) chosen = z;
  zoom_ = chosen;
  SetBackdropScale(zoom_ / 100.0);
  FitViewToWindow();
  if (message_ && c_->Game.EndX != 0) message_->setToolTip(tr("Zoom %1 %").arg(zoom_));
}

void MainWindow::StepZoom(int steps) {
  const int n = static_cast<int>(std::size(kZoomSteps));
  int k = 0;
  while (k < n && kZoomSteps[k] != zoom_) ++k;
  k = std::clamp(k + (steps > 0 ? 1 : steps < 0 ? -1 : 0), 0, n - 1);
  if (kZoomSteps[k] == zoom_) return;
  // The hex in the middle of the view stays in the middle.
  const Hex middle = MiddleHex();
  SetZoom(kZoomSteps[k]);
  CentreOn(middle.X, middle.Y);
  SaveSettings();
}

// The first column of the view is always odd, so a hex can be put in the exact middle
// only every other column; the window remembers which hex it meant to centre, and zooming
// or resizing centres that one again rather than whatever lies a column beside it.
void MainWindow::CentreOn(Word X, Word Y) {
  if (X < 1 || X > kMapColumns || Y < 1 || Y > kMapRows) return;
  const QSize view = viewSize();
  int vx = static_cast<int>(X) - view.width() / 2 / kHexPixW;
  int vy = static_cast<int>(Y) - view.height() / 2 / kHexPixH;
  for (int pass = 0; pass < 2; ++pass) {
    c_->ViewX = static_cast<Word>(std::max(1, vx));
    c_->ViewY = static_cast<Word>(std::max(1, vy));
    KeepViewOnMap(*c_);
    const Hex m = HexUnderPoint(*c_, view.width() / 2, view.height() / 2);
    vx = c_->ViewX + (static_cast<int>(X) - m.X);
    vy = c_->ViewY + (static_cast<int>(Y) - m.Y);
  }
  centred_ = {X, Y, c_->ViewX, c_->ViewY};
  PaintNow();
}

// The size in view pixels, with zoom and screen density taken out, which is the measure
// HexUnderPoint is given elsewhere.
QSize MainWindow::viewSize() const {
  return background_.deviceIndependentSize().toSize();
}

// While no player side is set there is no headquarters from whose knowledge the hex could be
// described, so no tip appears.
QString MainWindow::MapToolTip(QPoint at) const {
  if (c_->PlayerSide == 0) return {};
  const Hex h = HexUnderPoint(*c_, at.x(), at.y());
  return HexToolTip(*c_, h.X, h.Y);
}

// The log files each line under the period the top bar shows. The end of a turn moves
// the calendar on before the battles of the period just ended are fought, and the top bar
// goes on showing that period until they are over: they belong to it.
QString MainWindow::Now() const {
  if (!shownWhen_.isEmpty()) return shownWhen_;
  if (c_->DateText.empty()) return tr("Before the campaign");
  return FromGameText(c_->TimeText) + QStringLiteral(", ") + FromGameText(c_->DateText);
}

// The rules name a shattered corps by its commander alone; the victory report counts
// shattered divisions. The player is told which of the two broke.
QString MainWindow::Reworded(const std::string& text) const {
  QString line = FromGameText(text);
  const QString shattered = QStringLiteral(" has been shattered.");
  if (line.endsWith(shattered) && !line.contains(QStringLiteral("corps")))
    line = line.left(line.size() - shattered.size()) + QStringLiteral("'s corps") + shattered;
  return line;
}

bool MainWindow::Log(const std::string& text, const MessageAbout& about) {
  // No line, but the box is the rules'.
  if (!HeadquartersHears(*c_, c_->PlayerSide, about)) return true;
  QString line = Reworded(text);
  // Two orders taken in by one corps read alike; the log names what each one said. The
  // rules announce an order while its messenger still stands on the addressee's hex,
  // before the messenger is cleared, and they take the messengers there in pool order.
  if (line.endsWith(QStringLiteral(" has received new orders."))) {
    for (const OrderInTransit& o : OrdersInTransit(*c_, sendTimes_, false)) {
      const bool to = line.startsWith(o.addressee + QStringLiteral(" has received"));
      const Word x = o.toCorps != 0 ? c_->Game.CrpsHQ[o.toCorps].LX
                     : o.toDvn != 0 ? c_->Game.Brgd[o.toDvn].LX
                                    : 0;
      const Word y = o.toCorps != 0 ? c_->Game.CrpsHQ[o.toCorps].LY
                     : o.toDvn != 0 ? c_->Game.Brgd[o.toDvn].LY
                                    : 0;
      if (!to || o.x != x || o.y != y) continue;
      line.chop(1);
      line += QStringLiteral(": %1.").arg(o.content);
      sendTimes_.Forget(o.msgr);
      break;
    }
  }
  const bool added = log_.Add(Now(), line);
  if (added && logWindow_ && logWindow_->isVisible()) logWindow_->Refresh();
  return added;
}

// A continued game brings back the dispatches written until it was saved; a save made
// before they were kept says so instead of showing another game's.
void MainWindow::RestoreLog(const fs::path& save) {
  if (!ReadLogBeside(save, log_)) {
    log_.Clear();
    log_.Add(Now(), tr("Game continued from %1; the dispatches before it were not "
                       "kept with it.")
                        .arg(QString::fromStdString(save.filename().string())));
  }
  if (logWindow_ && logWindow_->isVisible()) logWindow_->Refresh();
}

// The member is set before the tick box. setChecked makes the box call onLogOnlyChanged, and that
// handler compares the new value with logOnly_; as they already agree, it does not call back into
// this method.
void MainWindow::SetLogOnly(bool on) {
  logOnly_ = on;
  if (logWindow_) logWindow_->logOnlyBox()->setChecked(on);
  SaveSettings();
}

// Works in the same order as SetLogOnly: the painter's flag comes first, so the tick box's handler
// finds nothing left to change.
void MainWindow::SetShowMessengers(bool on) {
  painter_.showMessengers = on;
  if (ordersWindow_) ordersWindow_->showOnMapBox()->setChecked(on);
  SaveSettings();
  Repaint();
}

// The window is made on first use and then kept, so closing it only hides it. The tick is set
// before the handler is assigned, so opening the log does not write the settings.
DispatchLogWindow* MainWindow::OpenDispatchLog() {
  if (!logWindow_) {
    logWindow_ = new DispatchLogWindow(this, log_);
    logWindow_->logOnlyBox()->setChecked(logOnly_);
    logWindow_->onLogOnlyChanged = [this](bool on) {
      if (on != logOnly_) SetLogOnly(on);
    };
  }
  // New entries refresh the window only while it is visible, so it has to catch up here before it
  // is shown.
  logWindow_->Refresh();
  logWindow_->show();
  logWindow_->raise();
  return logWindow_;
}

// Made once and kept, like the dispatch log. Through onCentre a choice in the list moves the map,
// without selecting anything.
OrdersWindow* MainWindow::OpenOrdersWindow() {
  if (!ordersWindow_) {
    ordersWindow_ = new OrdersWindow(this, *c_, sendTimes_);
    ordersWindow_->showOnMapBox()->setChecked(painter_.showMessengers);
    ordersWindow_->onShowOnMapChanged = [this](bool on) {
      if (on != painter_.showMessengers) SetShowMessengers(on);
    };
    ordersWindow_->onCentre = [this](Word x, Word y) { CentreOn(x, y); };
  }
  ordersWindow_->Refresh();
  ordersWindow_->show();
  ordersWindow_->raise();
  return ordersWindow_;
}

void MainWindow::OpenHelp() {
  if (!helpWindow_) {
    helpWindow_ = new HelpWindow(this);
    helpWindow_->hintsBox()->setChecked(hintsOn_);
    helpWindow_->onHintsChanged = [this](bool on) {
      hintsOn_ = on;
      SaveSettings();
    };
    helpWindow_->onBriefing = [this] { OpenBriefing(); };
  }
  helpWindow_->show();
  helpWindow_->raise();
}

void MainWindow::SetOverlays(MapOverlays on) {
  overlays_ = on;
  SaveSettings();
  Repaint();
}

void MainWindow::OpenOverlayMenu() {
  QMenu menu(this);
  QAction* routes = menu.addAction(tr("Planned routes of all corps (R)"));
  routes->setCheckable(true);
  routes->setChecked(overlays_.routes);
  QAction* supply = menu.addAction(tr("Supply lines: depots, trains, corps (S)"));
  supply->setCheckable(true);
  supply->setChecked(overlays_.supply);
  QToolButton* b = extraTool(ExtraTool::Overlays);
  const QAction* chosen = menu.exec(b->mapToGlobal(QPoint(-menu.sizeHint().width(), 0)));
  MapOverlays on = overlays_;
  if (chosen == routes) on.routes = routes->isChecked();
  if (chosen == supply) on.supply = supply->isChecked();
  SetOverlays(on);
}

ArmyTableWindow* MainWindow::OpenArmyTable() {
  if (!armyTable_) {
    armyTable_ = new ArmyTableWindow(this, *c_);
    armyTable_->orderOnItsWay = [this](Word corps, Word dvn) {
      const std::vector<OrderInTransit> orders = OrdersInTransit(*c_, sendTimes_);
      const OrderInTransit* o = OrderFor(orders, corps, dvn);
      return o ? tr("%1 (due %2)").arg(o->content, o->due) : QString();
    };
    armyTable_->onSelect = [this](bool corps, Word index) {
      SelectFormation(corps ? kStackCorps : kStackDivision, index);
    };
  }
  armyTable_->Refresh();
  armyTableFresh_.start();
  armyTable_->show();
  armyTable_->raise();
  return armyTable_;
}

void MainWindow::SelectFormation(Byte kind, Word index) {
  Campaign& c = *c_;
  // The formation is found where the player's map shows it (by report under full fog).
  Hex at;
  if (kind == kStackArmy)
    at = SeeArmy(c, c.PlayerSide, index).at;
  else if (kind == kStackCorps)
    at = SeeCorps(c, c.PlayerSide, index).at;
  else if (kind == kStackDivision)
    at = SeeDivision(c, c.PlayerSide, index).at;
  const Word X = at.X;
  const Word Y = at.Y;
  if (X < 1 || X > kMapColumns || Y < 1 || Y > kMapRows) return;
  if (battleOnShow() || (c.CurBattle >= 1 && c.CurBattle <= kBattles)) return;
  c.PickMode = PickMode::None;
  c.ClickX = X;
  c.ClickY = Y;
  PutUnitOnTopOfStack(c, X, Y, index, kind);
  CentreOn(X, Y);
  location_->setText(QStringLiteral("%1,%2").arg(X).arg(Y));
  const PanelKind panel = FindInHex(c);
  panels_->ShowSelection(static_cast<int>(panel));
  Repaint();
}

BriefingWindow* MainWindow::OpenBriefing() {
  if (!briefingWindow_) briefingWindow_ = new BriefingWindow(this, QString());
  briefingWindow_->text()->setHtml(ScenarioBriefing(*c_));
  briefingWindow_->show();
  briefingWindow_->raise();
  return briefingWindow_;
}

// A sent order is written in the log with what it says and when it is due; an order the
// player kept at home says so on the top bar, whichever way the review was left.
void MainWindow::AfterReview(Word choice) {
  const Word m = c_->NewMsgr;
  if (choice == kAbortOrder || m == 0) {
    SetMessageCaption("Order not sent.");
    return;
  }
  sendTimes_.Record(m, Now());
  const std::vector<OrderInTransit> orders = OrdersInTransit(*c_, sendTimes_);
  for (const OrderInTransit& o : orders) {
    if (o.msgr != m) continue;
    log_.Add(Now(), tr("Order sent to %1: %2; due %3.").arg(o.addressee, o.content, o.due));
    if (logWindow_ && logWindow_->isVisible()) logWindow_->Refresh();
  }
  SetMessageCaption("Order sent.");
  RefreshSideWindows();
}

void MainWindow::RefreshSideWindows() {
  if (ordersWindow_ && ordersWindow_->isVisible()) ordersWindow_->Refresh();
  if (armyTable_ && armyTable_->isVisible()) {
    armyTable_->Refresh();
    armyTableFresh_.start();
  }
}

// A new game's first orders phase opens with a few words on how orders work; the player
// may switch them off for good.
void MainWindow::ShowFirstDayHints() {
  if (!hintsOn_ || closing_) return;
  // It does not stop the game: the player may read it beside the map.
  auto* box = new HintBox(this, OpeningHint(*c_));
  box->setObjectName(QStringLiteral("FirstDayHint"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QDialog::finished, this, [this, box] {
    if (!box->showAgain()) {
      hintsOn_ = false;
      SaveSettings();
    }
  });
  box->move(geometry().topLeft() + QPoint(60, 100));
  box->show();
}

void MainWindow::BuildTopBar() {
  auto* bar = new QFrame(this);
  topBar_ = bar;
  bar->setGeometry(0, 0, 971, 36);
  bar->setStyleSheet(
      QStringLiteral("QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a2c1e,"
                     " stop:1 #1a120a); }"));
  const QFont caption = BodyFont(15, true);
  phase_ = BarLabel(bar, 5, 1, 146, BlackletterFont(kPhaseCaptionPx), QStringLiteral("#f0c860"));
  phase_->setFixedHeight(20);
  time_ = BarLabel(bar, 153, 4, 74, caption);
  date_ = BarLabel(bar, 228, 4, 136, caption);
  // Each caption is as wide as the longest text it takes, so none runs into the next:
  // the terrain word ("Impassable") into "Location", the hex into the message.
  const QFont terrainFont = BodyFont(13, true);
  int terrainW = 0;
  for (const char* word :
       {"Sea", "Clear", "Broken", "Woods", "Marsh", "Rough", "Town", "Impassable"})
    terrainW = std::max(terrainW, QFontMetrics(terrainFont).horizontalAdvance(QLatin1String(word)));
  terrainW += 6;
  terrain_ = BarLabel(bar, 366, 4, terrainW, terrainFont);
  const int fixedX = 366 + terrainW + 4;
  const int fixedW = QFontMetrics(BodyFont(13)).horizontalAdvance(tr("Location")) + 6;
  auto* fixed = BarLabel(bar, fixedX, 4, fixedW, BodyFont(13), QStringLiteral("#b8a888"));
  fixed->setText(tr("Location"));
  const int locationW = QFontMetrics(caption).horizontalAdvance(QStringLiteral("43,32")) + 8;
  location_ = BarLabel(bar, fixedX + fixedW + 2, 4, locationW, caption);
  const int messageX = std::max(561, fixedX + fixedW + 2 + locationW + 10);
  message_ =
      BarLabel(bar, messageX, 7, 871 - messageX, BlackletterFont(19), QStringLiteral("#f0c860"));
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
  toolColumn_ = column;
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
    b->setGeometry(6, 4 + k * kToolPitch, 30, 30);
    b->setIcon(ToolIcon(kTools[k].tool));
    b->setIconSize(QSize(kToolIconSize, kToolIconSize));
    b->setToolTip(tr(kTools[k].hint));
    b->setFocusPolicy(Qt::NoFocus);
    const Tool t = kTools[k].tool;
    b->setEnabled(t == Tool::SetSpeed || t == Tool::OpenChat || t == Tool::ShowForces);
    connect(b, &QToolButton::clicked, this, [this, t] { OnTool(t); });
    tools_[static_cast<std::size_t>(k)] = b;
  }
  for (int k = 0; k < kExtraToolCount; ++k) {
    auto* b = new QToolButton(column);
    b->setGeometry(6, 4 + (kToolCount + k) * kToolPitch, 30, 30);
    b->setIcon(ExtraToolIcon(kExtraTools[k].tool));
    b->setIconSize(QSize(kToolIconSize, kToolIconSize));
    b->setToolTip(tr(kExtraTools[k].hint));
    b->setFocusPolicy(Qt::NoFocus);
    const ExtraTool t = kExtraTools[k].tool;
    connect(b, &QToolButton::clicked, this, [this, t] {
      switch (t) {
        case ExtraTool::DispatchLog:
          OpenDispatchLog();
          break;
        case ExtraTool::Orders:
          OpenOrdersWindow();
          break;
        case ExtraTool::ArmyTable:
          OpenArmyTable();
          break;
        case ExtraTool::Overlays:
          OpenOverlayMenu();
          break;
        case ExtraTool::ZoomIn:
          StepZoom(1);
          break;
        case ExtraTool::ZoomOut:
          StepZoom(-1);
          break;
        case ExtraTool::Help:
          OpenHelp();
          break;
      }
    });
    extraTools_[static_cast<std::size_t>(k)] = b;
  }
}

bool MainWindow::SetUp() {
  if (!pictureProblem_.isEmpty()) {
    QMessageBox::critical(this, tr("The Campaigns of Korvane : 1806"), pictureProblem_);
    return false;
  }
  if (!pictureNote_.isEmpty()) {
    QMessageBox::warning(this, tr("The Campaigns of Korvane : 1806"), pictureNote_);
    pictureNote_.clear();
  }
  for (;;) {
    StartScreen screen(*c_, openFile, this);
    screen.setWindowTitle(tr("The Campaigns of Korvane : 1806"));
    screen.SetOpponentChoice(opponent_);
    screen.watchReplay = [this](QWidget* w) { return WatchReplay(w); };
    if (const QScreen* display = QGuiApplication::primaryScreen())
      screen.move(display->availableGeometry().center() - screen.rect().center());
    const int result = screen.exec();
    if (screen.quitRequested()) return false;
    if (result != QDialog::Accepted) continue;
    SetOpponent(screen.opponentChoice());
    StartChoices choices = screen.choices();
    if (choices.ScenChoice == kSavedGameChoice && choices.ChosenFile.empty()) {
      const QString file = openFile ? openFile(this) : QString();
      if (file.isEmpty()) continue;
      choices.ChosenFile = file.toStdString();
    }
    const Status s = CompleteSetUp(*c_, choices);
    if (!s) {
      QMessageBox::warning(this, tr("The Campaigns of Korvane : 1806"),
                           QString::fromStdString(s.message()));
      continue;
    }
    if (choices.ScenChoice == kSavedGameChoice) RestoreLog(choices.ChosenFile);
    // A network game, new or saved, needs the other machine; leaving the session dialog
    // without one ends the program.
    if (c_->Game.Network) return RunSessionDialog();
    return true;
  }
}

void MainWindow::SetOpponent(staff::Difficulty d) {
  opponent_ = d;
  Settings()->setValue(QStringLiteral("game/opponent"),
                       QString::fromLatin1(staff::DifficultyKey(d)));
}

void MainWindow::StartPlaying() {
  const bool newGame = c_->Game.Start.Period == c_->Game.Current.Period &&
                       c_->Game.Start.Day == c_->Game.Current.Day;
  FinishMainWindowCreate(*c_);
  // The computer's side of a game on this machine plans by the chosen opponent.
  if (!c_->Game.Network && opponent_ != staff::Difficulty::Classic) {
    for (Word s = 1; s <= kSides; ++s) {
      if (c_->Game.Sides[s].Control) continue;
      staff_ = std::make_unique<staff::Staff>(s, staff::SettingsFor(opponent_));
      c_->Planners[s] = staff_.get();
    }
  }
  // The creation sets the game's own view size; the window decides how much it shows.
  FitViewToWindow();
  {
    const std::unique_ptr<QSettings> settings = Settings();
    c_->AutoSave = settings->value(QStringLiteral("game/autoSave"), c_->AutoSave).toBool();
    c_->AutoScroll = settings->value(QStringLiteral("game/edgeScrolling"), c_->AutoScroll).toBool();
    // A new game moves at the pace the player last chose; a saved game keeps its own.
    const int speed = settings->value(QStringLiteral("game/speed"), 0).toInt();
    if (newGame && speed >= 1 && speed <= 10) c_->Game.Speed = static_cast<Word>(speed);
  }
  // The player starts looking at his own army, not at wherever the view happened to be.
  if (c_->PlayerSide != 0) {
    for (Word a = 1; a <= kArmies; ++a) {
      const TArmy& army = c_->Game.ArmyHQ[a];
      if (army.Side == c_->PlayerSide && army.LX != 0 && army.LY != 0) {
        CentreOn(army.LX, army.LY);
        break;
      }
    }
  }
  std::vector<std::string> names(kTowns + 1);
  for (Word t = 1; t <= kTowns; ++t) names[t] = c_->Game.Cities[t].Name.str();
  art_.SetTownNames(names);
  TurnOnHotSpots();
  // The main buttons come on with the first display; the phases then show and hide them.
  for (QToolButton* b : tools_) b->setEnabled(true);
  if (!c_->Game.Network) tool(Tool::OpenChat)->setEnabled(false);
  if (newGame) QTimer::singleShot(0, this, [this] { ShowFirstDayHints(); });
  FirstDisplay(*c_);
  StartRecording();
  if (c_->Game.Network && session_) {
    playing_ = true;
    beforePlay_.reset();
    // The first orders phase comes from the host once both machines are in; until this
    // machine's turn, "End Orders" would start a synchronisation round out of turn.
    SetButtonVisible(Button::EndOrders, false);
    SetPhaseCaption(kPeerGoneCaption);
    TakeSessionNews();
  }
}

bool MainWindow::RunSessionDialog() {
  session_ = std::make_unique<TcpSession>(OurHello(*c_), sessionSettings);
  answerer_ = std::make_unique<SearchAnswerer>();
  c_->PeerInbox.clear();
  beforePlay_.emplace(*c_);
  int tag = 0;
  {
    SessionDialog dialog(this, *session_, *answerer_, c_->IsHost, sessionPlaces,
                         [this](SessionItem item) { QueueSessionItem(*c_, std::move(item)); });
    if (const QScreen* display = QGuiApplication::primaryScreen())
      dialog.move(display->availableGeometry().center() - dialog.rect().center());
    dialog.exec();
    tag = dialog.tag();
  }
  if (tag == 0) {
    beforePlay_.reset();
    answerer_.reset();
    session_.reset();
    return false;
  }
  c_->Net = session_.get();
  if (c_->IsHost) chat_->AddLine(tr("The game has begun."));
  ConnectSession(*c_, *session_, [this] { TakeSessionNews(); });
  watchdog_ = RoundWatchdog();
  watchdogTimer_.start();
  return true;
}

// The session's news goes to the game's inbox as it comes; the game applies it between
// handlers of the rules, and what had to wait is looked at again shortly.
void MainWindow::TakeSessionNews() {
  if (!session_ || closing_) return;
  const SessionNews news = PassSessionNews(*c_, *session_);
  for (const std::string& text : news.notices) {
    SetMessageCaption(text);
    Log(text);
  }
  if (!news.left.empty()) {
    SetMessageCaption(news.left);
    Log(news.left);
    if (!c_->IsHost) OfferReconnect(news.left);
  }
  if (news.turnedAway && !c_->IsHost && playing_) OfferReconnect(news.notices.back());
  if (!closing_ && playing_ && !c_->PeerInbox.empty()) newsRetry_.start();
}

// The joining machine that lost its host keeps its game (it can be saved) and may go
// back to the same host with the same code; the host then brings it to its game.
void MainWindow::OfferReconnect(const std::string& why) {
  if (closing_ || !session_ || reconnectBox_) return;
  reconnectBox_ = new QMessageBox(QMessageBox::Question, tr("The Campaigns of Korvane : 1806"),
                                  FromGameText(why + " The game can be saved, or joined again."),
                                  QMessageBox::NoButton, this);
  QPushButton* again = reconnectBox_->addButton(tr("Reconnect"), QMessageBox::AcceptRole);
  reconnectBox_->addButton(tr("Not now"), QMessageBox::RejectRole);
  reconnectBox_->setAttribute(Qt::WA_DeleteOnClose);
  connect(reconnectBox_, &QMessageBox::buttonClicked, this, [this, again](QAbstractButton* b) {
    if (b == again && session_ && session_->Rejoin()) SetMessageCaption("Reconnecting...");
  });
  connect(reconnectBox_, &QObject::destroyed, this, [this] { reconnectBox_ = nullptr; });
  reconnectBox_->open();
}

void MainWindow::AddChatLine(const std::string& line) {
  chat_->AddLine(FromGameText(line));
}

void MainWindow::ShowChat() {
  if (!closing_) chat_->ShowWindow();
}

std::string MainWindow::DispatchLogText() const {
  return EncodeLog(log_, log_.entries().size());
}

// Stopping the timer alone would not be enough: mouseMoveEvent scrolls as well, and it goes by the
// flag. The calls are not counted, so one TurnOnHotSpots ends any number of TurnOffHotSpots.
void MainWindow::TurnOffHotSpots() {
  hotSpotsOn_ = false;
  hotSpotPoll_.stop();
}

void MainWindow::TurnOnHotSpots() {
  // A dialog that was open when the window closed still returns to its caller, which calls this;
  // the test keeps the poll from starting again.
  if (closing_) return;
  hotSpotsOn_ = true;
  hotSpotPoll_.start();
}

// repaint draws at once, where update would wait for the event loop. The steps of a scroll would
// otherwise not be seen, as they run in one go.
void MainWindow::PaintNow() {
  Repaint();
  map_->repaint();
  jump_->repaint();
}

// Every message goes to the log. A message the log already holds for this moment is the
// same event told again and needs no second box; with the log-only setting none of these
// messages stops the game (they only inform: the questions are other windows).
void MainWindow::MessageDialog(const std::string& text, const MessageAbout& about) {
  if (closing_) return;
  const bool fresh = Log(text, about);
  if (!fresh || logOnly_) {
    SetMessageCaption(text);
    return;
  }
  TurnOffHotSpots();
  ui::MessageBox box(this, background_, Reworded(text));
  box.exec();
  TurnOnHotSpots();
}

void MainWindow::Announce(const std::string& text, const MessageAbout& about) {
  if (closing_) return;
  const bool fresh = Log(text, about);
  if (!fresh || logOnly_) {
    SetMessageCaption(text);
    return;
  }
  TurnOffHotSpots();
  Announcement box(this, background_, FromGameText(text));
  box.exec();
  TurnOnHotSpots();
}

// A long caption ("Waiting for the other player") is set smaller rather than run into
// the time beside it.
void MainWindow::SetPhaseCaption(const std::string& text) {
  const QString caption = FromGameText(text);
  int px = kPhaseCaptionPx;
  QFont font = BlackletterFont(px);
  while (px > 10 && QFontMetrics(font).horizontalAdvance(caption) > phase_->width())
    font = BlackletterFont(--px);
  phase_->setFont(font);
  phase_->setText(caption);
}

// A long message is cut with an ellipsis at the bar's end, never drawn over what lies
// beyond; the whole text is its tooltip and in the log.
void MainWindow::SetMessageCaption(const std::string& text) {
  const QString full = FromGameText(text);
  const QString shown =
      QFontMetrics(message_->font()).elidedText(full, Qt::ElideRight, message_->width() - 2);
  message_->setText(shown);
  if (shown != full) message_->setToolTip(full);
}

void MainWindow::ShowTimeAndDate(const std::string& time, const std::string& date) {
  time_->setText(FromGameText(time));
  date_->setText(FromGameText(date));
  shownWhen_ = time.empty() || date.empty()
                   ? QString()
                   : FromGameText(time) + QStringLiteral(", ") + FromGameText(date);
}

void MainWindow::SetProgress(int value) {
  // QProgressBar ignores a value outside its range and would stay at the old one; with the clamp
  // 900 shows as a full bar.
  progress_->setValue(std::clamp(value, 0, 768));
}

// Translates the rules' own button names into this window's tools. The tools for showing forces
// and the grid have no such name, so the rules cannot hide or disable them this way. Both callers
// test for null.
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
  if (overlays_.any() && c_->Game.EndX != 0) {
    QPainter p(&background_);
    DrawMapOverlays(p, *c_, overlays_, zoom_ / 100.0);
  }
  map_->update();
  jump_->update();
  // What the table shows follows the game, at a pace the eye can read.
  if (armyTable_ && armyTable_->isVisible() &&
      (!armyTableFresh_.isValid() || armyTableFresh_.elapsed() > 500)) {
    armyTable_->Refresh();
    armyTableFresh_.start();
  }
}

// Clicks, timers and even the closing of the window may be handled inside this call, so the caller
// should not count on the campaign being unchanged afterwards.
void MainWindow::ProcessPendingEvents() {
  QCoreApplication::processEvents();
}

void MainWindow::SetTimerInterval(Timer timer, unsigned milliseconds) {
  timers_[static_cast<std::size_t>(timer)].setInterval(static_cast<int>(milliseconds));
}

void MainWindow::StartTimer(Timer timer) {
  // Rules code still running while the window closes could otherwise restart a timer that
  // closeEvent has stopped.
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
  // The viewer opens on the first report rather than on its title page.
  const Word army = c_->CurArmy;
  if (army >= 1 && army <= kArmies && c_->Game.ArmyHQ[army].UnreadReports > 0)
    viewer.NextReportBtnClick();
  viewer.exec();
  CloseReportsViewer(*c_);
  TurnOnHotSpots();
}

void MainWindow::ShowVictory(const VictoryScreen& screen) {
  if (closing_) return;
  TurnOffHotSpots();
  VictoryDialog dialog(this, background_, screen, c_->Game.VPS);
  dialog.exec();
  TurnOnHotSpots();
  if (c_->Game.GameOver && !gameEnded_) {
    gameEnded_ = true;
    LogTheEnd(screen);
    // The rules are still inside the handler that ended the game; the choice of what
    // comes next waits until it has returned.
    QTimer::singleShot(0, this, [this] { OfferEndChoices(); });
  }
}

// The verdict and the final figures stay in the log, also in the log saved with the game.
void MainWindow::LogTheEnd(const VictoryScreen& s) {
  endVerdict_ = FromGameText(s.VictoryText19);
  QStringList figures;
  for (const std::string* text :
       {&s.FrenchCasLbl, &s.PrussianCasLbl, &s.VictoryText4, &s.VictoryText5, &s.VictoryText12,
        &s.VictoryText13, &s.VictoryText7, &s.VictoryText8, &s.VictoryText6, &s.VictoryText2}) {
    const QString t = FromGameText(*text).simplified();
    if (!t.isEmpty()) figures << t;
  }
  figures << tr("Balance %1%2").arg(s.VictoryGauge > 0 ? "+" : "").arg(s.VictoryGauge);
  endFigures_ = figures.join(QStringLiteral("; "));
  log_.Add(Now(), tr("The campaign is over: %1").arg(endVerdict_));
  log_.Add(Now(), tr("Final figures: %1.").arg(endFigures_));
  if (logWindow_ && logWindow_->isVisible()) logWindow_->Refresh();
  SetPhaseCaption("Campaign over");
  for (Button b : {Button::EndOrders, Button::RequestOrders}) SetButtonVisible(b, false);
  // The settings button closes a finished game (as the rules have it); the choices at the
  // end are the way out.
  for (Button b : {Button::SaveGame, Button::LoadGame, Button::SetSpeed})
    SetButtonEnabled(b, false);
  // The report (which offers the choices again), the finders and the town names stay at
  // hand for a look at the finished campaign, whatever phase it ended in.
  for (Button b : {Button::VictoryReport, Button::FindArmy, Button::FindCorps, Button::FindDivision,
                   Button::FindCity, Button::ShowMapNames}) {
    SetButtonVisible(b, true);
    SetButtonEnabled(b, true);
  }
}

// In a network game the round that brings both machines the final state comes first.
void MainWindow::OfferEndChoices() {
  if (closing_ || !gameEnded_) return;
  if (c_->Game.Network && c_->PeerPresent && !c_->GameEndAgreed) {
    if (++endWaits_ < 150) QTimer::singleShot(200, this, [this] { OfferEndChoices(); });
    return;
  }
  TurnOffHotSpots();
  EndOfGameDialog dialog(this, background_, endVerdict_, endFigures_,
                         static_cast<bool>(replayCampaign));
  dialog.exec();
  TurnOnHotSpots();
  switch (dialog.choice()) {
    case EndChoice::Stay:
      // The victory report's button offers the choices again.
      SetMessageCaption("The campaign is over.");
      break;
    case EndChoice::NewGame:
      QTimer::singleShot(0, this, [this] { StartNewGame(); });
      break;
    case EndChoice::Quit:
      close();
      break;
    case EndChoice::Replay:
      if (replayCampaign) replayCampaign();
      break;
  }
}

// Back to the start screen with a fresh campaign in the same window; the generator goes
// on from where it is, as it is never reseeded in a program run.
void MainWindow::StartNewGame() {
  if (closing_) return;
  // The finished game's replay ends here, before the campaign is emptied for the next.
  StopRecording();
  for (QTimer& t : timers_) t.stop();
  TurnOffHotSpots();
  newsRetry_.stop();
  playing_ = false;
  battlePanel_->hide();
  cavalryPanel_->hide();
  panels_->SetDisplayPanel(0);
  for (QWidget* w : std::initializer_list<QWidget*>{logWindow_, ordersWindow_, helpWindow_,
                                                    briefingWindow_, armyTable_})
    if (w) w->hide();
  chat_->hide();
  c_->Net = nullptr;
  // Before the campaign is cleared, so that its count of running rules goes back to 0.
  beforePlay_.reset();
  watchdogTimer_.stop();
  answerer_.reset();
  session_.reset();
  ResetCampaign(*c_);
  log_.Clear();
  sendTimes_.sent.clear();
  gameEnded_ = false;
  endWaits_ = 0;
  endVerdict_.clear();
  endFigures_.clear();
  SetProgress(0);
  SetMessageCaption("");
  SetPhaseCaption("");
  ShowTimeAndDate("", "");
  for (QToolButton* b : tools_) b->setVisible(true);
  background_.fill(Qt::black);
  hide();
  if (!SetUp()) {
    close();
    return;
  }
  show();
  StartPlaying();
}

// A game that starts closes the replay of the one before (a new game, a loaded one),
// whose last step the driver has recorded already: the campaign now holds another game.
void MainWindow::StartRecording() {
  replayCampaign = {};
  if (replay_) {
    replay_->Detach(*c_);
    replay_.reset();
  }
  if (closing_) return;
  if (!Settings()->value(QStringLiteral("replay/record"), true).toBool()) return;
  QString problem;
  replay_ = StartWindowRecording(*c_, log_, replayFolder, problem);
  if (!replay_) {
    SetMessageCaption("This game is not recorded: " + problem.toStdString());
    return;
  }
  // The end of the game offers it back; the viewer reads what is written so far.
  const std::filesystem::path file = replay_->path();
  replayCampaign = [this, file] { (void)WatchReplay(this, file); };
}

void MainWindow::StopRecording() {
  replayCampaign = {};
  if (!replay_) return;
  replay_->Finish(*c_);
  replay_.reset();
}

std::filesystem::path MainWindow::WatchReplay(QWidget* parent, std::filesystem::path file) {
  if (file.empty()) {
    const QString chosen = openReplayFile ? openReplayFile(parent) : QString();
    if (chosen.isEmpty()) return {};
    file = chosen.toStdString();
  }
  auto replay = std::make_unique<Replay>();
  if (const Status s = Replay::Open(file, *replay); !s) {
    QMessageBox::warning(parent, tr("The Campaigns of Korvane : 1806"),
                         QString::fromStdString(s.message()));
    return {};
  }
  ReplayViewer viewer(std::move(replay), mapPicture_, savesFolder_, parent);
  viewer.exec();
  return viewer.playOnFile();
}

void MainWindow::ShowGameParameters() {
  TurnOffHotSpots();
  GameParaDialog dialog(this, *c_);
  dialog.battleDisplayBox()->setCurrentIndex(static_cast<int>(battleDisplay_));
  dialog.solidBackdropBox()->setChecked(SolidBackdrops());
  dialog.recordReplaysBox()->setChecked(
      Settings()->value(QStringLiteral("replay/record"), true).toBool());
  dialog.exec();
  dialog.ReadBack();
  battleDisplay_ = static_cast<BattleDisplay>(
      std::clamp(dialog.battleDisplayBox()->currentIndex(), 0, kBattleDisplays - 1));
  battlePanel_->displayBox()->setCurrentIndex(static_cast<int>(battleDisplay_));
  SetSolidBackdrops(dialog.solidBackdropBox()->isChecked());
  // The game being recorded stays recorded to its end: a replay cut off partway would
  // leave the end-of-game choice a file that stops before the verdict.
  Settings()->setValue(QStringLiteral("replay/record"), dialog.recordReplaysBox()->isChecked());
  TurnOnHotSpots();
  SaveSettings();
}

void MainWindow::CloseMainWindow() {
  close();
}

// Moves the view in steps until ScrollTowardsHex says it has arrived or the passes run out.
// Painting after each step makes the movement visible, and handling events keeps the window
// responsive between the pauses.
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

// isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
// whenever the main window is not on the screen.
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
  if (battleDisplay_ != BattleDisplay::ResultOnly) return;
  // The buttons the player would press without a choice to make are pressed for him, once
  // the rules have returned from showing the screen; the strategy stays his.
  QPushButton* next = screen.SelectStrategyBtn       ? battlePanel_->selectStrategyBtn()
                      : screen.ResolveBattleRoundBtn ? battlePanel_->resolveRoundBtn()
                      : screen.EndOfBattleBtn        ? battlePanel_->endOfBattleBtn()
                                                     : nullptr;
  if (!next) return;
  const int wait = next == battlePanel_->endOfBattleBtn() ? resultGlance : 0;
  QTimer::singleShot(wait, next, [this, next] {
    if (!closing_ && !battlePanel_->isHidden() && !next->isHidden()) next->click();
  });
}

void MainWindow::SetBattleDisplay(BattleDisplay d) {
  battleDisplay_ = d;
  battlePanel_->displayBox()->setCurrentIndex(static_cast<int>(d));
  SaveSettings();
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
  // Only the division-by-division display waits on each fire; the others show the
  // round's lines at once.
  const unsigned ms =
      battleDisplay_ == BattleDisplay::RoundByRound ? std::min(milliseconds, battlePauseLimit) : 0u;
  if (ms > 0 && !closing_) {
    QEventLoop wait;
    QTimer::singleShot(static_cast<int>(ms), &wait, &QEventLoop::quit);
    wait.exec();
  }
  ProcessPendingEvents();
}

// The found formation ends in the middle of the view, clear of the tool column, on top of
// its stack, with its panel open: what was found is what the player works on next. A
// town found shows its values.
void MainWindow::FindFormation(Word kind) {
  Word X = 0;
  Word Y = 0;
  if (!CallFindFormation(this, background_, *c_, c_->PlayerSide, kind, X, Y)) return;
  c_->ClickX = X;
  c_->ClickY = Y;
  ScrollToHex(X, Y);
  switch (kind) {
    case kFindArmy:
      SelectFormation(kStackArmy, c_->CurArmy);
      break;
    case kFindCorps:
      SelectFormation(kStackCorps, c_->CurCrp);
      break;
    case kFindDivision:
      SelectFormation(kStackDivision, c_->CurDvn);
      break;
    default: {
      CentreOn(X, Y);
      c_->ArmySelected = false;
      c_->CorpsSelected = false;
      c_->DvnSelected = false;
      c_->ShowRoute = false;
      panels_->ShowSelection(static_cast<int>(PanelKind::Information));
      location_->setText(QStringLiteral("%1,%2").arg(X).arg(Y));
      break;
    }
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
      if (gameEnded_) OfferEndChoices();
      break;
    case Tool::ShowMapNames:
      c.ShowMapNames = !c.ShowMapNames;
      Repaint();
      break;
    case Tool::OpenChat:
      chat_->ShowWindow();
      break;
    case Tool::ShowForces:
      c.ShowDivisions = !c.ShowDivisions;
      tool(Tool::ShowForces)->setToolTip(c.ShowDivisions ? tr("Hide forces") : tr("Show forces"));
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

// Runs any dialog of this signature, so the hospital, depot and line buttons share one frame: no
// edge scrolling behind it, and a fresh map afterwards for whatever it changed.
void MainWindow::TownOrderDialog(void (*open)(QWidget*, const QImage&, Campaign&)) {
  TurnOffHotSpots();
  open(this, background_, *c_);
  TurnOnHotSpots();
  Repaint();
}

void MainWindow::LoadGameBtnClick() {
  const QString file = openFile ? openFile(this) : QString();
  if (file.isEmpty()) return;
  // Loading is no step of the game being recorded: a loaded game gets a replay of its own.
  ReplayRecorder* recording = c_->Replay;
  c_->Replay = nullptr;
  const Status loaded = LoadGameAndHistory(*c_, file.toStdString());
  c_->Replay = recording;
  if (const Status& s = loaded; !s) {
    const QString name = QString::fromStdString(fs::path(file.toStdString()).filename().string());
    const QString words = FileProblemText(name, true);
    log_.Add(Now(), words);
    SetMessageCaption("Game not loaded.");
    message_->setToolTip(QString::fromStdString(s.message()));
    TurnOffHotSpots();
    ui::MessageBox box(this, background_, words, QString::fromStdString(s.message()));
    box.exec();
    TurnOnHotSpots();
    return;
  }
  RestoreLog(file.toStdString());
  SetStackNmbr(*c_);
  PaintNow();
  StartRecording();
  // The messengers of the loaded game left before this window saw them.
  sendTimes_.sent.clear();
  RefreshSideWindows();
  SetMessageCaption("Game loaded.");
}

void MainWindow::SaveGameBtnClick() {
  const QString file = saveFile ? saveFile(this) : QString();
  if (file.isEmpty()) return;
  // The dialog asks about the name as typed; the pair is written under the base with
  // ".ADX" added, which may be another save. That one is replaced only on a yes.
  std::filesystem::path pair = SaveBaseFor(file.toStdString());
  pair += ".ADX";
  std::error_code ec;
  if (pair != std::filesystem::path(file.toStdString()) && std::filesystem::exists(pair, ec)) {
    QMessageBox ask(
        QMessageBox::Question, tr("The Campaigns of Korvane : 1806"),
        tr("%1 already exists. Replace it?").arg(QString::fromStdString(pair.filename().string())),
        QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    ask.setEscapeButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return;
  }
  if (const Status s = SaveGameAndHistory(*c_, file.toStdString()); !s) {
    MessageDialog(s.message());
  } else {
    SetMessageCaption("Game saved.");
    Log("Game saved to " + std::filesystem::path(file.toStdString()).filename().string() + ".");
  }
  Repaint();
}

void MainWindow::MapMouseDown(Qt::MouseButton button, QPoint at) {
  Campaign& c = *c_;
  ClickResult r;
  // A right click ends a pick before it turns the last clicked stack; the prompt for the
  // pick must not outlive it.
  if (button == Qt::RightButton && c.PickMode != PickMode::None && !battleOnShow() &&
      !(c.CurBattle >= 1 && c.CurBattle <= kBattles)) {
    SetMessageCaption("Pick cancelled.");
  }
  if (button == Qt::RightButton) {
    r = RightClickOnMap(c);
  } else {
    const bool picking = c.PickMode != PickMode::None || c.PlacingCorps;
    r = LeftClickOnMap(c, at.x(), at.y());
    if (r.changed) location_->setText(QStringLiteral("%1,%2").arg(c.ClickX).arg(c.ClickY));
    // A town with nothing in it shows its own values, rather than leaving whatever panel
    // was open (another town's, say) under it.
    if (r.changed && !r.inspected && !picking) {
      for (Word t = 1; t <= kTowns; ++t) {
        const TCities& town = c.Game.Cities[t];
        if (!town.Active || town.LX != c.ClickX || town.LY != c.ClickY) continue;
        c.CurCity = t;
        c.ArmySelected = false;
        c.CorpsSelected = false;
        c.DvnSelected = false;
        c.ShowRoute = false;
        r.inspected = true;
        r.panel = PanelKind::Information;
        break;
      }
    }
  }
  if (!r.changed) return;
  if (r.inspected) panels_->ShowSelection(static_cast<int>(r.panel));
  Repaint();
  ProcessPendingEvents();
}

// Off the map the terrain label keeps its last word, as there is no ground to name.
void MainWindow::MapMouseMove(QPoint at) {
  const Hex h = HexUnderPoint(*c_, at.x(), at.y());
  location_->setText(QStringLiteral("%1,%2").arg(h.X).arg(h.Y));
  if (h.X != 0 && h.Y != 0) terrain_->setText(FromGameText(TerrainWord(*c_, h.X, h.Y)));
}

void MainWindow::EdgeScroll(int edge) {
  ScrollByEdge(*c_, static_cast<ScrollEdge>(edge));
  PaintNow();
}

// The map scrolls only while the mouse rests on its own edge band, and only once it has
// stayed there a whole poll: a mouse on its way to a panel, the top bar or the tool column
// crosses the band without moving the map. Nothing scrolls behind a window in front of
// the map (a dialog, a tooltip, another program).
int MainWindow::EdgeUnderMouse() const {
  const QPoint global = QCursor::pos();
  if (QApplication::widgetAt(global) != map_) return -1;
  const QPoint at = map_->mapFromGlobal(global);
  const QRect r = map_->rect();
  if (!r.contains(at)) return -1;
  if (at.y() < kEdgeBand) return static_cast<int>(ScrollEdge::Top);
  if (at.y() >= r.height() - kEdgeBand) return static_cast<int>(ScrollEdge::Bottom);
  if (at.x() < kEdgeBand) return static_cast<int>(ScrollEdge::Left);
  if (at.x() >= r.width() - kEdgeBand) return static_cast<int>(ScrollEdge::Right);
  return -1;
}

void MainWindow::PollHotSpots() {
  if (!hotSpotsOn_ || !c_->AutoScroll || !isActiveWindow() ||
      QApplication::activeModalWidget() != nullptr) {
    restingEdge_ = -1;
    return;
  }
  const int edge = EdgeUnderMouse();
  const bool rested = edge >= 0 && edge == restingEdge_;
  restingEdge_ = edge;
  if (rested) EdgeScroll(edge);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  ScrollKey key;
  switch (event->key()) {
    case Qt::Key_Escape:
      AskToQuit();
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      StepZoom(1);
      return;
    case Qt::Key_Minus:
      StepZoom(-1);
      return;
    case Qt::Key_0:
      SetZoom(100);
      SaveSettings();
      return;
    case Qt::Key_L:
      OpenDispatchLog();
      return;
    case Qt::Key_O:
      OpenOrdersWindow();
      return;
    case Qt::Key_F1:
      OpenHelp();
      return;
    case Qt::Key_B:
      OpenBriefing();
      return;
    case Qt::Key_A:
      OpenArmyTable();
      return;
    case Qt::Key_R:
      SetOverlays({!overlays_.routes, overlays_.supply});
      return;
    case Qt::Key_S:
      SetOverlays({overlays_.routes, !overlays_.supply});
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

// Enter answers No: a player who pressed Esc by mistake and then Enter keeps his game.
void MainWindow::AskToQuit() {
  QMessageBox ask(QMessageBox::Question, tr("The Campaigns of Korvane : 1806"),
                  tr("Are you sure you want to quit?"), QMessageBox::Yes | QMessageBox::No, this);
  ask.setDefaultButton(QMessageBox::No);
  ask.setEscapeButton(QMessageBox::No);
  ask.setInformativeText(
      tr("A game not saved is lost (the autosave keeps the last "
         "orders phase)."));
  // One question is enough: a second box after Yes would only be another click.
  if (ask.exec() != QMessageBox::Yes) return;
  StopTimer(Timer::Campaign);
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  SaveSettings();
  StopRecording();
  TurnOffHotSpots();
  closing_ = true;
  c_->Game.GameOver = true;
  for (QTimer& t : timers_) t.stop();
  newsRetry_.stop();
  chat_->hide();
  event->accept();
}

}  // namespace korvane::ui
