#include "ui/replay_viewer.h"

#include "ui/after_action_report.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QValueAxis>
#include <algorithm>

#include "files/game_files.h"
#include "flow/headless_run.h"
#include "flow/map_interaction.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/geometry.h"

namespace korvane::ui {

namespace {

// The play-on choice that makes the game a network one.
constexpr int kNetworkRole = Qt::UserRole + 1;

QString When(const TDate& d) {
  return QString::fromStdString(DateToText(d) + ", " + std::string(PeriodText(d.Period)));
}

const char* SideName(Word side) {
  return side == kFrance ? "France" : "Prussia";
}

// The day of a date, as a number that rises by one a day.
long DayOf(const TDate& d) {
  return (PeriodIndex(d) - d.Period) / 4;
}

QPoint HexCentre(const Campaign& c, Word x, Word y) {
  const ViewPoint v = HexReferencePoint(c, x, y);
  return {v.x + 27, v.y + 47};
}

// Messengers riding, with the next steps of their route and a dashed line on to where
// they are bound: the side's own under its fog, both sides' in the truth.
void DrawMessengerRoutes(QPainter& p, const Campaign& c, ReplayView view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (const TMessenger& m : c.Game.Messenger) {
    if (!m.Active || m.LX == 0 || m.LY == 0) continue;
    if (view == ReplayView::France && m.Side != kFrance) continue;
    if (view == ReplayView::Prussia && m.Side != kPrussia) continue;
    const QColor colour = m.Side == kFrance ? QColor(0x1c, 0x3f, 0xaa) : QColor(0x20, 0x20, 0x20);
    QPolygon route;
    route << HexCentre(c, m.LX, m.LY);
    Word x = m.LX, y = m.LY;
    for (Byte dir : m.Route) {
      if (dir < 1 || dir > 6) break;
      const Hex next = Neighbour(x, y, dir);
      if (next.X < 1 || next.X > kMapColumns || next.Y < 1 || next.Y > kMapRows) break;
      x = next.X;
      y = next.Y;
      route << HexCentre(c, x, y);
    }
    p.setPen(QPen(colour, 4));
    p.drawPolyline(route);
    if (m.OX >= 1 && m.OX <= kMapColumns && m.OY >= 1 && m.OY <= kMapRows) {
      p.setPen(QPen(colour, 2, Qt::DashLine));
      p.drawLine(route.last(), HexCentre(c, m.OX, m.OY));
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(colour);
    p.drawEllipse(route.first(), 9, 9);
  }
  p.restore();
}

}  // namespace

void PaintReplayPicture(MapPainter& painter, Campaign& c, ReplayView view, QImage& out,
                        bool messengers) {
  // The side whose headquarters looks, under the fog the side played with; the truth is
  // the view the game gives once the fog is lifted at the end of a campaign.
  const Word side = view == ReplayView::Prussia ? kPrussia : kFrance;
  c.PlayerSide = side;
  c.EnemySide = side == kFrance ? kPrussia : kFrance;
  if (view == ReplayView::Truth)
    for (TPlayer& s : c.Game.Sides) s.Fog = 1;
  c.ViewX = 1;
  c.ViewY = 1;
  c.ViewCols = kMapColumns;
  c.ViewRows = kMapRows;
  c.ShowMapNames = true;
  c.ShowHexGrid = false;
  c.ShowRoute = false;
  c.ShowMarchRoute = false;
  c.CurBattle = 0;
  const QSize size(kMapColumns * kHexPixW, kMapRows * kHexPixH);
  if (out.size() != size) out = QImage(size, QImage::Format_RGB32);
  painter.showMessengers = false;
  painter.PaintMap(c, out);
  if (!messengers) return;
  QPainter p(&out);
  DrawMessengerRoutes(p, c, view);
}

std::vector<ReplayDay> ReplayDays(const Replay& replay) {
  std::vector<ReplayDay> days;
  auto g = std::make_unique<SharedGame>();
  TDate last;
  for (std::size_t i = 0; i < replay.size(); ++i) {
    const TDate& d = replay.moment(i).date;
    const bool lastMoment = i + 1 == replay.size();
    if (!days.empty() && d.Day == last.Day && d.Month == last.Month && !lastMoment) continue;
    if (!days.empty() && d.Day == last.Day && d.Month == last.Month) days.pop_back();
    last = d;
    if (!replay.StateAt(i, *g)) continue;
    ReplayDay day;
    day.moment = i;
    day.date = d;
    day.balance = g->Game.VPS.Current;
    for (const TBrigade& b : g->Game.Brgd)
      if (b.Active && b.Side >= 1 && b.Side <= kSides) day.strength[b.Side] += b.Strngth;
    for (Word s = 1; s <= kSides; ++s) day.losses[s] = g->Game.Sides[s].Casualties;
    days.push_back(day);
  }
  return days;
}

ReplayViewer::ReplayViewer(std::unique_ptr<Replay> replay, const QImage& mapPicture,
                           std::filesystem::path saveDir, QWidget* parent)
    : QDialog(parent),
      replay_(std::move(replay)),
      saveDir_(std::move(saveDir)),
      c_(std::make_unique<Campaign>(ui_)),
      painter_(art_) {
  setWindowTitle(tr("Replay: %1").arg(QString::fromLatin1(replay_->header().scenarioName.c_str())));
  painter_.SetMapPicture(mapPicture);
  mapPicture_ = mapPicture;
  days_ = ReplayDays(*replay_);
  battles_ = replay_->Battles();
  if (Status s = replay_->StateAt(0, *c_); s) {
    std::vector<std::string> names(kTowns + 1);
    for (Word t = 1; t <= kTowns; ++t) names[t] = c_->Game.Cities[t].Name.str();
    art_.SetTownNames(names);
  }

  map_ = new QLabel(this);
  map_->setMinimumSize(640, 540);
  map_->setAlignment(Qt::AlignCenter);
  map_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  map_->setToolTip(tr("Click to zoom in there; click again for the whole map"));
  map_->installEventFilter(this);
  when_ = new QLabel(this);
  when_->setFont(BodyFont(16, true));

  timeline_ = new QSlider(Qt::Horizontal, this);
  timeline_->setRange(0, static_cast<int>(replay_->size()) - 1);
  connect(timeline_, &QSlider::valueChanged, this,
          [this](int v) { ShowMoment(static_cast<std::size_t>(v)); });

  play_ = new QPushButton(tr("Play"), this);
  connect(play_, &QPushButton::clicked, this, [this] { SetPlaying(!playing()); });
  speed_ = new QComboBox(this);
  for (int perSecond : {2, 5, 10, 25}) speed_->addItem(tr("%1 a second").arg(perSecond), perSecond);
  speed_->setCurrentIndex(1);
  connect(speed_, &QComboBox::currentIndexChanged, this,
          [this] { timer_.setInterval(1000 / speed_->currentData().toInt()); });
  timer_.setInterval(200);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (moment_ + 1 >= replay_->size()) {
      SetPlaying(false);
      return;
    }
    ShowMoment(moment_ + 1);
  });

  auto stepButton = [this](const QString& text, Step unit, int dir) {
    auto* b = new QPushButton(text, this);
    connect(b, &QPushButton::clicked, this, [this, unit, dir] { StepBy(unit, dir); });
    return b;
  };
  jumpDay_ = new QComboBox(this);
  jumpDay_->addItem(tr("Go to a day..."));
  for (const ReplayDay& d : days_)
    jumpDay_->addItem(QString::fromStdString(DateToText(d.date)),
                      static_cast<qulonglong>(d.moment));
  connect(jumpDay_, &QComboBox::activated, this, [this](int k) {
    if (k > 0) ShowMoment(jumpDay_->itemData(k).toULongLong());
  });
  jumpBattle_ = new QComboBox(this);
  jumpBattle_->addItem(tr("Go to a battle..."));
  for (const ReplayBattleResult& b : battles_) {
    Word town = 0, dist = 0;
    QString place = QStringLiteral("%1,%2").arg(b.battle.x).arg(b.battle.y);
    if (FindNearestCity(*c_, b.battle.x, b.battle.y, town, dist))
      place = QString::fromLatin1(c_->Game.Cities[town].Name.str().c_str());
    jumpBattle_->addItem(QStringLiteral("%1: %2").arg(When(b.date), place));
  }
  connect(jumpBattle_, &QComboBox::activated, this, [this](int k) {
    if (k > 0) JumpToBattle(static_cast<std::size_t>(k - 1));
  });

  views_ = new QButtonGroup(this);
  auto* viewRow = new QHBoxLayout;
  viewRow->addWidget(new QLabel(tr("Map (V):"), this));
  for (const auto& [text, id] : {std::pair{"The truth", 0}, std::pair{"France's picture", 1},
                                 std::pair{"Prussia's picture", 2}}) {
    auto* b = new QRadioButton(QString::fromLatin1(text), this);
    views_->addButton(b, id);
    viewRow->addWidget(b);
  }
  views_->button(0)->setChecked(true);
  connect(views_, &QButtonGroup::idClicked, this,
          [this](int id) { SetView(static_cast<ReplayView>(id)); });
  messengers_ = new QCheckBox(tr("Messengers and their routes"), this);
  messengers_->setChecked(true);
  connect(messengers_, &QCheckBox::toggled, this, [this] { Redraw(); });
  viewRow->addWidget(messengers_);
  viewRow->addStretch();
  viewRow->addWidget(when_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(stepButton(tr("< Day"), Step::Day, -1));
  controls->addWidget(stepButton(tr("< Period"), Step::Period, -1));
  controls->addWidget(stepButton(tr("< Pulse"), Step::Pulse, -1));
  controls->addWidget(play_);
  controls->addWidget(stepButton(tr("Pulse >"), Step::Pulse, 1));
  controls->addWidget(stepButton(tr("Period >"), Step::Period, 1));
  controls->addWidget(stepButton(tr("Day >"), Step::Day, 1));
  controls->addWidget(speed_);
  controls->addWidget(jumpDay_);
  controls->addWidget(jumpBattle_);

  log_ = new QPlainTextEdit(this);
  log_->setReadOnly(true);
  log_->setMinimumWidth(320);

  playOnSide_ = new QComboBox(this);
  playOnSide_->addItem(tr("as France"), kFrance);
  playOnSide_->addItem(tr("as Prussia"), kPrussia);
  // Two players: the other machine joins the game this one hosts.
  playOnSide_->addItem(tr("as France, hosting a network game"), kFrance);
  playOnSide_->setItemData(2, true, kNetworkRole);
  playOn_ = new QPushButton(tr("Play on from here"), this);
  connect(playOn_, &QPushButton::clicked, this, [this] {
    std::string error;
    const std::filesystem::path file =
        WritePlayOn(static_cast<Word>(playOnSide_->currentData().toInt()),
                    playOnSide_->currentData(kNetworkRole).toBool(), error);
    if (file.empty()) {
      when_->setText(QString::fromStdString(error));
      return;
    }
    playOnFile_ = file;
    accept();
  });
  auto* playOnRow = new QHBoxLayout;
  playOnRow->addWidget(playOn_);
  playOnRow->addWidget(playOnSide_);
  askReportFile = [](QWidget* w) {
    return QFileDialog::getSaveFileName(w, tr("Export after-action report"),
                                        QStringLiteral("after-action-report.html"),
                                        QStringLiteral("Web pages (*.html)"));
  };
  auto* report = new QPushButton(tr("Export after-action report"), this);
  connect(report, &QPushButton::clicked, this, [this] {
    const QString file = askReportFile ? askReportFile(this) : QString();
    if (file.isEmpty()) return;
    const Status s = WriteAfterActionReport(*replay_, mapPicture_, view_, file.toStdString());
    when_->setText(s ? tr("The report is written: %1").arg(file)
                     : QString::fromStdString(s.message()));
  });

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(tr("Dispatches"), this));
  side->addWidget(log_, 1);
  side->addLayout(playOnRow);
  side->addWidget(report);

  auto* top = new QHBoxLayout;
  top->addWidget(map_, 3);
  top->addLayout(side, 1);

  charts_ = BuildCharts();
  auto* all = new QVBoxLayout(this);
  all->addLayout(viewRow);
  all->addLayout(top, 1);
  all->addWidget(timeline_);
  all->addLayout(controls);
  all->addWidget(charts_);
  // The viewer's keys (V, space, the arrows, Page Up and Down) belong to the viewer, not
  // to whichever control was clicked last; the controls work with the mouse.
  for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);
  resize(1400, 1000);
  ShowMoment(0);
}

QWidget* ReplayViewer::BuildCharts() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto chartOf =
      [&](const QString& title,
          std::vector<std::pair<QString, std::function<qreal(const ReplayDay&)>>> lines) {
        auto* chart = new QChart;
        chart->setTitle(title);
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto* x = new QValueAxis;
        x->setTitleText(QStringLiteral("day"));
        x->setLabelFormat(QStringLiteral("%d"));
        auto* y = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        qreal lo = 0, hi = 1;
        for (auto& [name, value] : lines) {
          auto* series = new QLineSeries;
          series->setName(name);
          for (std::size_t k = 0; k < days_.size(); ++k) {
            const qreal v = value(days_[k]);
            series->append(static_cast<qreal>(k + 1), v);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
          chart->addSeries(series);
          series->attachAxis(x);
          series->attachAxis(y);
        }
        x->setRange(1, std::max<qreal>(2, static_cast<qreal>(days_.size())));
        y->setRange(lo, hi * 1.05);
        auto* view = new QChartView(chart, box);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(220);
        row->addWidget(view);
      };
  chartOf(tr("Victory balance (France +, Coalition -)"),
          {{QStringLiteral("balance"), [](const ReplayDay& d) { return qreal(d.balance); }}});
  chartOf(tr("Strength"),
          {{tr("France"), [](const ReplayDay& d) { return qreal(d.strength[kFrance]); }},
           {tr("Prussia"), [](const ReplayDay& d) { return qreal(d.strength[kPrussia]); }}});
  chartOf(tr("Losses"),
          {{tr("France"), [](const ReplayDay& d) { return qreal(d.losses[kFrance]); }},
           {tr("Prussia"), [](const ReplayDay& d) { return qreal(d.losses[kPrussia]); }}});
  return box;
}

void ReplayViewer::ShowMoment(std::size_t i) {
  if (i >= replay_->size()) i = replay_->size() - 1;
  moment_ = i;
  if (timeline_->value() != static_cast<int>(i)) {
    const QSignalBlocker quiet(timeline_);
    timeline_->setValue(static_cast<int>(i));
  }
  Redraw();
  FillLog();
}

void ReplayViewer::SetView(ReplayView view) {
  view_ = view;
  if (QAbstractButton* b = views_->button(static_cast<int>(view))) b->setChecked(true);
  Redraw();
  FillLog();
}

void ReplayViewer::NextView() {
  SetView(static_cast<ReplayView>((static_cast<int>(view_) + 1) % 3));
}

void ReplayViewer::StepBy(Step unit, int dir) {
  const replay::MomentInfo& now = replay_->moment(moment_);
  const long period = PeriodIndex(now.date);
  std::size_t i = moment_;
  auto differs = [&](const replay::MomentInfo& m) {
    switch (unit) {
      case Step::Pulse:
        return true;
      case Step::Period:
        return PeriodIndex(m.date) != period;
      case Step::Day:
        return DayOf(m.date) != DayOf(now.date);
    }
    return true;
  };
  if (dir > 0) {
    while (i + 1 < replay_->size() && !differs(replay_->moment(++i))) {
    }
  } else {
    while (i > 0 && !differs(replay_->moment(--i))) {
    }
    // Back to the first moment of that period or day, not its last.
    const replay::MomentInfo& landed = replay_->moment(i);
    while (unit != Step::Pulse && i > 0) {
      const replay::MomentInfo& before = replay_->moment(i - 1);
      const bool same = unit == Step::Period ? PeriodIndex(before.date) == PeriodIndex(landed.date)
                                             : DayOf(before.date) == DayOf(landed.date);
      if (!same) break;
      --i;
    }
  }
  ShowMoment(i);
}

void ReplayViewer::SetPlaying(bool on) {
  if (on) {
    timer_.start();
  } else {
    timer_.stop();
  }
  play_->setText(on ? tr("Pause") : tr("Play"));
}

void ReplayViewer::JumpToBattle(std::size_t k) {
  if (k < battles_.size()) ShowMoment(battles_[k].moment);
}

void ReplayViewer::Redraw() {
  if (Status s = replay_->StateAt(moment_, *c_); !s) {
    when_->setText(QString::fromStdString(s.message()));
    return;
  }
  const replay::MomentInfo& m = replay_->moment(moment_);
  c_->MapMode = m.mapMode;
  c_->MovePulse = m.movePulse;
  PaintReplayPicture(painter_, *c_, view_, picture_, messengers_->isChecked());
  // The battles of the day so far, the one being fought now with the battle marker.
  {
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    for (const ReplayBattleResult& b : battles_) {
      if (b.moment > moment_ || DayOf(b.date) != DayOf(m.date)) continue;
      const ViewPoint v = HexReferencePoint(*c_, b.battle.x, b.battle.y);
      if (b.moment == moment_) {
        p.drawImage(QPoint(v.x - 78, v.y - 100), art_.BattleMarker());
      } else {
        p.setPen(QPen(QColor(0xB0, 0x10, 0x10), 6));
        p.drawLine(v.x + 10, v.y + 25, v.x + 44, v.y + 69);
        p.drawLine(v.x + 44, v.y + 25, v.x + 10, v.y + 69);
      }
    }
  }
  ShowPicture();
  static const char* const kViewNames[] = {"the truth", "France's picture", "Prussia's picture"};
  when_->setText(tr("%1 - moment %2 of %3 - %4")
                     .arg(When(m.date))
                     .arg(moment_ + 1)
                     .arg(replay_->size())
                     .arg(QString::fromLatin1(kViewNames[static_cast<int>(view_)])));
}

void ReplayViewer::ShowPicture() {
  if (picture_.isNull()) return;
  const QSize room = map_->size();
  QImage shown = picture_;
  if (zoomed_) {
    // Half the map's own size: a crop twice the room, centred on the click.
    const QSize crop = (room * 2).boundedTo(picture_.size());
    QPoint corner = (zoomCentre_ - QPointF(crop.width() / 2.0, crop.height() / 2.0)).toPoint();
    corner.setX(std::clamp(corner.x(), 0, picture_.width() - crop.width()));
    corner.setY(std::clamp(corner.y(), 0, picture_.height() - crop.height()));
    shown = picture_.copy(QRect(corner, crop));
  }
  map_->setPixmap(
      QPixmap::fromImage(shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ReplayViewer::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ShowPicture();
}

bool ReplayViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != map_ || event->type() != QEvent::MouseButtonPress)
    return QDialog::eventFilter(watched, event);
  if (zoomed_) {
    zoomed_ = false;
  } else {
    // Where the click fell on the whole map, shown scaled and centred in the label.
    const QSize room = map_->size();
    const QSize fitted = picture_.size().scaled(room, Qt::KeepAspectRatio);
    const QPointF at =
        static_cast<QMouseEvent*>(event)->position() -
        QPointF((room.width() - fitted.width()) / 2.0, (room.height() - fitted.height()) / 2.0);
    zoomCentre_ = at * (static_cast<qreal>(picture_.width()) / fitted.width());
    zoomed_ = true;
  }
  ShowPicture();
  return true;
}

void ReplayViewer::FillLog() {
  QStringList lines;
  for (std::size_t i = 0; i <= moment_; ++i) {
    const replay::MomentInfo& m = replay_->moment(i);
    for (const replay::ReplayLine& line : m.lines) {
      if (view_ == ReplayView::France && line.side != kFrance) continue;
      if (view_ == ReplayView::Prussia && line.side != kPrussia) continue;
      lines << QStringLiteral("%1 (%2): %3")
                   .arg(When(m.date), QString::fromLatin1(SideName(line.side)),
                        QString::fromStdString(line.text));
    }
  }
  log_->setPlainText(lines.join(QLatin1Char('\n')));
  log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

std::filesystem::path ReplayViewer::WritePlayOn(Word side, bool network, std::string& error) {
  HeadlessFrontend ui;
  auto game = std::make_unique<Campaign>(ui);
  if (Status s = replay_->StateAt(moment_, *game); !s) {
    error = s.message();
    return {};
  }
  // A game on this machine, the chosen side the player's and the other the computer's; or
  // a network game, both sides a player's, France's machine the host (as a new network
  // game sets them).
  game->Game.Network = network;
  for (Word s = 1; s <= kSides; ++s) {
    game->Game.Sides[s].Control = network || s == side;
    game->Game.Sides[s].Server = network && s == kFrance;
    game->Game.Sides[s].DoneTurn = false;
  }
  game->Game.GameOver = false;
  // A save marks the hosting side from these.
  game->PlayerSide = network ? kFrance : side;
  game->IsHost = network;
  const TDate& d = replay_->moment(moment_).date;
  char name[64];
  std::snprintf(name, sizeof name, "Replay-%02u%02u-%u", static_cast<unsigned>(d.Month),
                static_cast<unsigned>(d.Day), static_cast<unsigned>(d.Period));
  std::error_code ec;
  std::filesystem::create_directories(saveDir_, ec);
  const std::string base = name;
  const std::filesystem::path file = saveDir_ / (base + (network ? "-host.ADX" : ".ADX"));
  if (Status s = SaveGame(*game, file); !s) {
    error = s.message();
    return {};
  }
  if (network) {
    game->PlayerSide = kPrussia;
    game->IsHost = false;
    if (Status s = SaveGame(*game, saveDir_ / (base + "-join.ADX")); !s) {
      error = s.message();
      return {};
    }
  }
  return file;
}

void ReplayViewer::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_V:
      NextView();
      return;
    case Qt::Key_Space:
      SetPlaying(!playing());
      return;
    case Qt::Key_Right:
      StepBy(Step::Pulse, 1);
      return;
    case Qt::Key_Left:
      StepBy(Step::Pulse, -1);
      return;
    case Qt::Key_PageDown:
      StepBy(Step::Day, 1);
      return;
    case Qt::Key_PageUp:
      StepBy(Step::Day, -1);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace korvane::ui
