#include "ui/dialogs.h"

#include <cmath>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "command/dialogs.h"
#include "state/campaign.h"
#include "ui/artwork.h"
#include "ui/battle_panels.h"

namespace korvane::ui {

namespace {

// Where the backdrop dialogs sit, counted from the top left corner of the main window's client
// area.
constexpr QPoint kDesignOffset(2, 59);

// Text over the darkened map: a black halo around every letter keeps it legible on any
// part of the picture.
class HaloText : public QWidget {
 public:
  // Takes no mouse events, so a text that overlaps a control does not block clicks on it.
  HaloText(QWidget* parent, const QString& text, const QFont& font, QColor colour, int flags)
      : QWidget(parent), text_(text), colour_(colour), flags_(flags) {
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  // Draws the text 24 times in black, once for each offset of up to two pixels except the centre,
  // and then once in its colour. The coloured pass must come last, or the halo would cover the
  // letters.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    // Two pixels are kept free on each side, so that the furthest halo copies are not cut off at
    // the widget's edge.
    const QRect r = rect().adjusted(2, 2, -2, -2);
    p.setPen(QColor(0, 0, 0, 230));
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (dx != 0 || dy != 0) p.drawText(r.translated(dx, dy), flags_, text_);
    p.setPen(colour_);
    p.drawText(r, flags_, text_);
  }

 private:
  QString text_;
  QColor colour_;
  int flags_;
};

// The flags carry both alignment and word wrap, as drawText takes them in one number. The parent
// owns the result, so callers may ignore the return value.
QWidget* Halo(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
              QColor colour = QColor(0xF4, 0xEC, 0xD4),
              int flags = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* t = new HaloText(parent, text, font, colour, flags);
  t->setGeometry(x, y, w, h);
  return t;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
                const QString& colour = QStringLiteral("#f4ecd4")) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);  // names from files are shown as written, never as markup
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
  return l;
}

QPushButton* Button(QWidget* parent, const QString& text, int x, int y, int w = 110, int h = 28) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, h);
  return b;
}

QString Q(const std::string& s) {
  return FromGameText(s);
}

}  // namespace

// Used by the dialogs here and by the command strip, which adds rules of its own after it. A
// change here therefore shows in both places.
QString DialogStyleSheet() {
  return QStringLiteral(
      "QPushButton { font-family: 'EB Garamond'; font-size: 15px; font-weight: bold;"
      "  color: #2a1d10; border: 1px solid #3a2a1c; border-radius: 3px; padding: 2px 10px;"
      "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbf3dc, stop:1 #d9c597); }"
      "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
      "  stop:0 #fff8e6, stop:1 #e6d3a6); }"
      "QPushButton:pressed { background: #cdb882; }"
      "QPushButton:disabled { color: #8a7a60; }"
      "QListWidget { font-family: 'EB Garamond'; font-size: 15px; color: #f4ecd4;"
      "  background: #000000; border: 1px solid #c8a95c; }"
      "QListWidget::item:selected { background: #7a1a12; color: #ffffff; }"
      "QRadioButton::indicator, QCheckBox::indicator { width: 13px; height: 13px;"
      "  border: 1px solid #3a2a1c; background: #fbf3dc; }"
      "QRadioButton::indicator { border-radius: 7px; }"
      "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5,"
      "  radius:0.5, fx:0.5, fy:0.5, stop:0 #7a1a12, stop:0.55 #7a1a12, stop:0.65 #fbf3dc); }"
      "QCheckBox::indicator:checked { background: #7a1a12; }"
      "QRadioButton::indicator:disabled, QCheckBox::indicator:disabled { border-color: #9a8a70;"
      "  background: #e6dcc0; }"
      "QCheckBox::indicator:checked:disabled { background: #9a6a60; }"
      "QRadioButton::indicator:checked:disabled { background: qradialgradient(cx:0.5,"
      "  cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #9a6a60, stop:0.55 #9a6a60,"
      "  stop:0.65 #e6dcc0); }"
      "QRadioButton:disabled, QCheckBox:disabled { color: #7a6a50; }");
}

namespace {
bool solidBackdrops = false;
double backdropScale = 1.0;
}  // namespace

void SetBackdropScale(double scale) {
  backdropScale = std::clamp(scale, 0.1, 1.0);
}

void SetSolidBackdrops(bool on) {
  solidBackdrops = on;
}

bool SolidBackdrops() {
  return solidBackdrops;
}

QImage DarkenedBackdrop(const QImage& shown, int w, int h) {
  if (solidBackdrops) {
    QImage back(w, h, QImage::Format_RGB32);
    back.fill(QColor(0x1C, 0x16, 0x10));
    return back;
  }
  // The view may be drawn with more pixels than view pixels (zoom); the dialog shows what
  // lies behind it on the screen, one picture pixel to one screen pixel.
  QImage mapView = shown;
  mapView.setDevicePixelRatio(1.0);
  if (backdropScale < 1.0) {
    const QRect seen(0, 0, static_cast<int>(std::ceil(std::min(w, kBackdropWidth) / backdropScale)),
                     static_cast<int>(std::ceil(std::min(h, kBackdropHeight) / backdropScale)));
    mapView = mapView.copy(seen).scaled(std::min(w, kBackdropWidth), std::min(h, kBackdropHeight),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QImage scratch(kBackdropWidth, kBackdropHeight, QImage::Format_RGB32);
  scratch.fill(Qt::black);
  {
    QPainter p(&scratch);
    p.drawImage(QPoint(0, 0), mapView,
                QRect(0, 0, std::min(w, kBackdropWidth), std::min(h, kBackdropHeight)));
  }
  const int cw = std::min(w, kBackdropWidth);
  const int ch = std::min(h, kBackdropHeight);
  for (int y = 0; y < ch; ++y) {
    auto* row = reinterpret_cast<QRgb*>(scratch.scanLine(y));
    for (int x = (y % 2 == 0) ? 1 : 0; x < cw; x += 2) row[x] = qRgb(0, 0, 0);
  }
  QImage back(w, h, QImage::Format_RGB32);
  back.fill(Qt::black);
  QPainter p(&back);
  p.drawImage(QPoint(0, 0), scratch, QRect(0, 0, cw, ch));
  return back;
}

// The backdrop is made in the initialiser list, from the map as it looks at that moment. Later
// changes of the map do not reach an open dialog.
BackdropDialog::BackdropDialog(QWidget* mainWindow, const QImage& mapView, int w, int h)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint),
      back_(DarkenedBackdrop(mapView, w, h)) {
  // Matches the backdrop's size, so the picture fills the dialog without scaling.
  setFixedSize(w, h);
  setStyleSheet(DialogStyleSheet());
  // Without a main window there is nothing to measure from, and the dialog is left to its default
  // position.
  if (mainWindow) {
    // The design position is relative to the main window's client area, which the map
    // view also starts from.
    move(mainWindow->mapToGlobal(QPoint(0, 0)) + kDesignOffset);
  }
}

// Paints the stored picture first and the gold frame over it; child widgets are then drawn on top.
void BackdropDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, back_);
  p.setPen(QPen(QColor(0xC8, 0xA9, 0x5C), 2));
  p.setBrush(Qt::NoBrush);
  // The pen is two pixels wide and centred on the line, so moving in by one keeps the frame inside
  // the widget.
  p.drawRect(rect().adjusted(1, 1, -1, -1));
}

MessageBox::MessageBox(QWidget* mainWindow, const QImage& mapView, const QString& text,
                       const QString& details)
    : BackdropDialog(mainWindow, mapView, 313, 170) {
  // A long message is set smaller rather than cut off.
  int px = 19;
  while (px > 12 && QFontMetrics(BodyFont(px, true))
                            .boundingRect(QRect(0, 0, 293, 1000), Qt::TextWordWrap, text)
                            .height() > 123)
    --px;
  message_ = Halo(this, text, 6, 6, 297, 127, BodyFont(px, true), QColor(0xF4, 0xEC, 0xD4),
                  Qt::AlignCenter | Qt::TextWordWrap);
  message_->setObjectName(QStringLiteral("MsgTxt"));
  ok_ = Button(this, tr("OK"), 174, 137, 110, 26);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  if (details.isEmpty()) return;
  details_ = Halo(this, details, 6, 6, 297, 127, BodyFont(13, true), QColor(0xF4, 0xEC, 0xD4),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere);
  details_->setObjectName(QStringLiteral("MsgDetails"));
  details_->hide();
  detailsBtn_ = Button(this, tr("Details"), 30, 137, 110, 26);
  connect(detailsBtn_, &QPushButton::clicked, this, [this] {
    const bool show = details_->isHidden();
    details_->setVisible(show);
    message_->setVisible(!show);
    detailsBtn_->setText(show ? tr("Message") : tr("Details"));
  });
}

QString FileProblemText(const QString& fileName, bool savedGame) {
  return QCoreApplication::translate(
             "Dialogs",
             "\u201c%1\u201d could not be loaded: it is damaged, or it is not %2 of "
             "this game. Nothing was changed.")
      .arg(fileName, savedGame ? QCoreApplication::translate("Dialogs", "a saved game")
                               : QCoreApplication::translate("Dialogs", "a scenario"));
}

// A message without a button. The timer closes it, and the two event handlers below keep the
// player from closing it earlier.
Announcement::Announcement(QWidget* mainWindow, const QImage& mapView, const QString& text)
    : BackdropDialog(mainWindow, mapView, 313, 170) {
  Halo(this, text, 6, 6, 297, 153, BodyFont(19, true), QColor(0xF4, 0xEC, 0xD4),
       Qt::AlignCenter | Qt::TextWordWrap);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start();
}

// Runs once a second. A counter that is out of range is first set to 1, so a start at 0 or 1 gives
// 2 on the first tick and 3 on the second, which closes the window after about two seconds.
void Announcement::Tick() {
  if (counter_ < 1 || counter_ > 3) counter_ = 1;
  ++counter_;
  if (counter_ >= 3) {
    timer_.stop();
    // Must be set before the window closes, because closeEvent refuses while it is false.
    done_ = true;
    done(1);
  }
}

// The base class is not called, so Escape does not dismiss the announcement.
void Announcement::keyPressEvent(QKeyEvent* event) {
  event->accept();
}

// Refuses a close from outside, such as a window manager's shortcut, until the timer has run out.
void Announcement::closeEvent(QCloseEvent* event) {
  if (done_) {
    event->accept();
  } else {
    event->ignore();
  }
}

FindDialog::FindDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side,
                       Word kind)
    : BackdropDialog(mainWindow, mapView, 397, 284), c_(c), kind_(kind) {
  Halo(this, tr("Select formation to center map on"), 8, 4, 385, 30, BlackletterFont(21));
  list_ = new QListWidget(this);
  list_->setGeometry(54, 36, 271, 165);
  // The French look for their own in blue, everyone else in grey.
  list_->setStyleSheet(side == 1 ? QStringLiteral("QListWidget { background: #10204a; }")
                                 : QStringLiteral("QListWidget { background: #303030; }"));
  lines_ = FindFormationLines(c_, side, kind_);
  for (const std::string& line : lines_) list_->addItem(Q(line));
  ok_ = Button(this, tr("OK"), 37, 246);
  ok_->setEnabled(false);
  auto* cancel = Button(this, tr("Cancel"), 239, 246);
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { ok_->setEnabled(row >= 0); });
  connect(list_, &QListWidget::itemDoubleClicked, ok_, &QPushButton::click);
  connect(ok_, &QPushButton::clicked, this, [this] {
    ChooseFindLine(c_, kind_, lines_, list_->currentRow(), X, Y);
    done(1);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
  // A list that takes the focus when the dialog opens makes its first line current, and
  // OK would then stand for a choice the player never made.
  cancel->setFocus();
}

// Runs the dialog and copies its position out, overwriting the caller's X and Y in either case.
// Success is read from the position and not from the dialog's code: both coordinates must be
// nonzero.
bool CallFindFormation(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word side,
                       Word kind, Word& X, Word& Y) {
  FindDialog dialog(mainWindow, mapView, c, side, kind);
  dialog.exec();
  X = dialog.X;
  Y = dialog.Y;
  return X != 0 && Y != 0;
}

TransferDialog::TransferDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word d)
    : BackdropDialog(mainWindow, mapView, 390, 282), c_(c), d_(d) {
  Halo(this, tr("Select corps to transfer the division to."), 8, 2, 378, 30, BlackletterFont(19));
  if (d >= 1 && d <= kDivisions)
    Halo(this, Q(c.Game.Brgd[d].Name.str()), 14, 34, 360, 28, BodyFont(18, true),
         QColor(0xE8, 0xC8, 0x72));
  list_ = new QListWidget(this);
  list_->setGeometry(8, 68, 373, 149);
  int selected = -1;
  for (const CorpsLine& line : TransferCorpsLines(c_, d_, selected)) {
    list_->addItem(Q(line.text));
    corps_.push_back(line.corps);
  }
  if (selected >= 0) list_->setCurrentRow(selected);
  transfer_ = Button(this, tr("Transfer"), 15, 246);
  auto* cancel = Button(this, tr("Cancel"), 239, 246);
  connect(transfer_, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    const bool chosen = row >= 0 && list_->currentItem() && list_->currentItem()->isSelected();
    TransferDivision(c_, d_, chosen ? corps_[static_cast<std::size_t>(row)] : 0);
    done(1);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(1); });
}

void DvnTransferDialogue(QWidget* mainWindow, const QImage& mapView, Campaign& c, Word d) {
  TransferDialog dialog(mainWindow, mapView, c, d);
  dialog.exec();
}

HQAttachDialog::HQAttachDialog(QWidget* parent, const Campaign& c)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setFixedSize(255, 265);
  setStyleSheet(DialogStyleSheet());
  list_ = new QListWidget(this);
  list_->setGeometry(0, 0, 255, 239);
  int selected = 0;
  for (const CorpsLine& line : HQAttachLines(c, selected)) {
    list_->addItem(Q(line.text));
    corps_.push_back(line.corps);
  }
  list_->setCurrentRow(selected);
  auto* ok = Button(this, tr("OK"), -2, 240, 255, 25);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
}

// Hides QDialog::result(), which returns the closing code. Called on this type it gives the corps
// of the current row, or 0 if there is none.
Word HQAttachDialog::result() const {
  const int row = list_->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < corps_.size()
             ? corps_[static_cast<std::size_t>(row)]
             : 0;
}

Word SelectHQAttachment(QWidget* parent, const Campaign& c) {
  HQAttachDialog dialog(parent, c);
  // The closing code is not used: the row that is current counts, however the window was closed.
  dialog.exec();
  return dialog.result();
}

GameParaDialog::GameParaDialog(QWidget* parent, Campaign& c)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c_(c) {
  setFixedSize(801, 593);
  setAutoFillBackground(true);
  setStyleSheet(DialogStyleSheet() +
                QStringLiteral("QDialog { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                               " stop:0 #f4ecd4, stop:1 #dcc89a); border: 2px solid #3a2a1c; }"
                               "QGroupBox { font-family: 'EB Garamond'; font-size: 17px;"
                               " font-weight: bold; border: 1px solid #7a6040;"
                               " margin-top: 14px; padding-top: 6px; }"
                               "QGroupBox::title { subcontrol-origin: margin; left: 10px; }"));
  setFont(BodyFont(17, true));
  const GameSummary s = SummariseGame(c);
  auto* title = Caption(this, tr("Game Settings"), 0, 14, 801, 50, BlackletterFont(40),
                        QStringLiteral("#2a1d10"));
  title->setAlignment(Qt::AlignHCenter);

  auto* players = new QGroupBox(tr("Players"), this);
  players->setGeometry(40, 90, 340, 200);
  auto* solitaire = new QCheckBox(tr("Solitaire Game"), players);
  solitaire->setGeometry(16, 30, 200, 24);
  solitaire->setChecked(!s.network);
  auto* rb1 = new QRadioButton(tr("You are Prussia"), players);
  rb1->setGeometry(40, 56, 200, 24);
  auto* rb2 = new QRadioButton(tr("You are France"), players);
  rb2->setGeometry(40, 80, 200, 24);
  auto* network = new QCheckBox(tr("Networked Game"), players);
  network->setGeometry(16, 110, 200, 24);
  network->setChecked(s.network);
  auto* rb3 = new QRadioButton(tr("You are Prussia"), players);
  rb3->setGeometry(40, 136, 200, 24);
  auto* rb4 = new QRadioButton(tr("You are France"), players);
  rb4->setGeometry(40, 160, 200, 24);
  if (s.network)
    (s.playsFrance ? rb4 : rb3)->setChecked(true);
  else
    (s.playsFrance ? rb2 : rb1)->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{solitaire, network, rb1, rb2, rb3, rb4})
    w->setEnabled(false);

  auto* fog = new QGroupBox(tr("Fog of War"), this);
  fog->setGeometry(420, 90, 340, 200);
  Caption(fog, tr("French"), 40, 28, 120, 24, BodyFont(16, true), QStringLiteral("#2a1d10"));
  Caption(fog, tr("Prussian"), 190, 28, 120, 24, BodyFont(16, true), QStringLiteral("#2a1d10"));
  const char* levels[] = {"Full", "Enemy", "Minimal"};
  for (int column = 0; column < 2; ++column) {
    auto* group = new QButtonGroup(fog);
    const Word value = column == 0 ? s.frenchFog : s.prussianFog;
    for (int k = 0; k < 3; ++k) {
      auto* rb = new QRadioButton(QString::fromLatin1(levels[k]), fog);
      rb->setGeometry(40 + column * 150, 60 + k * 34, 120, 24);
      rb->setChecked(value == 3 - k);
      rb->setEnabled(false);
      group->addButton(rb);
    }
  }

  auto* options = new QGroupBox(tr("Options"), this);
  options->setGeometry(40, 310, 340, 190);
  const std::pair<const char*, bool> boxes[] = {{"Free Deployment", s.freeDeploy},
                                                {"Russian Intervention", s.russianIntervention},
                                                {"Kessel Arrives", s.kesselArrives},
                                                {"Pru. Command Delays", s.pruCommandDelays},
                                                {"Better Pru. Command", s.betterPruCommand}};
  int row = 0;
  for (const auto& [text, on] : boxes) {
    auto* box = new QCheckBox(QString::fromLatin1(text), options);
    box->setGeometry(16, 30 + row++ * 30, 300, 24);
    box->setChecked(on);
    box->setEnabled(false);
  }

  auto* settings = new QGroupBox(tr("Settings"), this);
  settings->setGeometry(420, 310, 340, 190);
  Caption(settings, FromGameText(s.startText), 16, 28, 310, 24, BodyFont(16, true),
          QStringLiteral("#2a1d10"));
  Caption(settings, FromGameText(s.concludeText), 16, 54, 310, 24, BodyFont(16, true),
          QStringLiteral("#2a1d10"));
  Caption(settings, tr("Set Speed"), 16, 92, 120, 24, BodyFont(16), QStringLiteral("#2a1d10"));
  speed_ = new QSpinBox(settings);
  speed_->setGeometry(130, 90, 70, 28);
  speed_->setRange(1, 10);
  speed_->setValue(std::clamp<int>(c.Game.Speed, 1, 10));
  autoSave_ = new QCheckBox(tr("Autosave"), settings);
  autoSave_->setGeometry(16, 126, 150, 24);
  autoSave_->setChecked(c.AutoSave);
  autoScroll_ = new QCheckBox(tr("Scrolling"), settings);
  autoScroll_->setGeometry(16, 154, 150, 24);
  autoScroll_->setChecked(c.AutoScroll);

  // The window's own display settings.
  Caption(this, tr("Battles shown"), 40, 510, 130, 26, BodyFont(16, true),
          QStringLiteral("#2a1d10"));
  battles_ = new QComboBox(this);
  battles_->setGeometry(170, 508, 210, 28);
  for (int k = 0; k < kBattleDisplays; ++k)
    battles_->addItem(BattleDisplayName(static_cast<BattleDisplay>(k)));
  solid_ = new QCheckBox(tr("Solid dialog backdrops"), this);
  solid_->setGeometry(420, 510, 300, 26);
  solid_->setToolTip(
      tr("Dialogs over the map on a plain dark ground instead of the map seen "
         "through."));
  record_ = new QCheckBox(tr("Record games as replays"), this);
  record_->setObjectName(QStringLiteral("RecordReplaysBox"));
  record_->setGeometry(480, 550, 300, 26);
  record_->setToolTip(
      tr("Every game started or loaded from now on is kept in the replays folder, "
         "to watch again from the start screen."));

  // The group boxes' style would otherwise hand their own face down to every control.
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setFont(BodyFont(17, true));
  speed_->setFont(BodyFont(17, true));

  battles_->setFont(BodyFont(16, true));
  auto* exit = Button(this, tr("Exit"), 345, 548, 110, 32);
  exit->setObjectName(QStringLiteral("NextScenBtn"));
  connect(exit, &QPushButton::clicked, this, [this] { done(1); });
}

// Hands the three editable values to the engine. It reads the widgets, so it has to be called
// while the dialog still exists, normally after it has closed. The speed lies within 1 to 10, so
// the cast loses nothing.
void GameParaDialog::ReadBack() {
  ApplyGameParameters(c_, static_cast<Word>(speed_->value()), autoSave_->isChecked(),
                      autoScroll_->isChecked());
}

namespace {

// The gauge's scale: where each side's levels of victory lie on the balance.
class GaugeMarks : public QWidget {
 public:
  GaugeMarks(QWidget* parent, const TVictory& v) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int side = 1; side <= 2; ++side) {
      marks_.push_back({v.MarginalToWin[side], QStringLiteral("M")});
      marks_.push_back({v.StrategicToWin[side], QStringLiteral("S")});
      marks_.push_back({v.DecisiveToWin[side], QStringLiteral("D")});
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(BodyFont(11, true));
    const int w = width();
    auto xOf = [w](int value) { return (std::clamp(value, -250, 250) + 250) * (w - 1) / 500; };
    p.setPen(QPen(QColor(0xF4, 0xEC, 0xD4), 1, Qt::DashLine));
    p.drawLine(xOf(0), 0, xOf(0), height() - 14);
    p.setPen(QPen(QColor(0xF0, 0xC0, 0x40), 2));
    for (const auto& [value, letter] : marks_) {
      const int x = xOf(value);
      p.drawLine(x, 0, x, height() - 14);
      p.drawText(QRect(x - 8, height() - 14, 16, 14), Qt::AlignCenter, letter);
    }
  }

 private:
  std::vector<std::pair<int, QString>> marks_;
};

QString SignedNumber(Integer v) {
  return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

// What the balance would give were the campaign to end now.
QString StandingNow(const TVictory& v) {
  const Integer now = v.Current;
  QString verdict = QCoreApplication::translate("Dialogs", "neither side would win");
  if (now >= v.DecisiveToWin[1])
    verdict = QCoreApplication::translate("Dialogs", "France would win a decisive victory");
  else if (now >= v.StrategicToWin[1])
    verdict = QCoreApplication::translate("Dialogs", "France would win the campaign");
  else if (now >= v.MarginalToWin[1])
    verdict = QCoreApplication::translate("Dialogs", "France would win a marginal victory");
  if (now <= v.DecisiveToWin[2])
    verdict = QCoreApplication::translate("Dialogs", "the Coalition would win a decisive victory");
  else if (now <= v.StrategicToWin[2])
    verdict = QCoreApplication::translate("Dialogs", "the Coalition would win the campaign");
  else if (now <= v.MarginalToWin[2])
    verdict = QCoreApplication::translate("Dialogs", "the Coalition would win a marginal victory");
  return verdict;
}

}  // namespace

VictoryDialog::VictoryDialog(QWidget* mainWindow, const QImage& mapView, const VictoryScreen& s,
                             const TVictory& v)
    : BackdropDialog(mainWindow, mapView, 591, 428) {
  const QFont font = BlackletterFont(21);
  // Three-dimensional labels: white over a black highlight.
  auto label = [&](const std::string& text, int x, int y, int w, QColor colour) {
    Halo(this, Q(text), x, y, w, 28, font, colour);
  };
  const QColor white(Qt::white);
  label(s.VictoryText1, 10, 2, 560, white);
  label(s.FrenchCasLbl, 10, 28, 280, white);
  label(s.PrussianCasLbl, 10, 54, 280, white);
  label(s.VictoryText4, 10, 80, 280, white);
  label(s.VictoryText5, 10, 106, 280, white);
  label(s.VictoryText12, 10, 132, 280, white);
  label(s.VictoryText13, 10, 158, 280, white);
  label(s.VictoryText7, 10, 184, 280, white);
  label(s.VictoryText8, 10, 210, 280, white);
  label(s.VictoryText19, 10, 250, 521, QColor(0xF0, 0xC0, 0x40));
  label(s.VictoryText6, 300, 28, 280, white);
  label(s.VictoryText2, 300, 54, 280, white);
  label(s.VictoryText3, 300, 80, 280, white);
  Halo(this, tr("<- Prussia             France ->"), 40, 306, 520, 38, BlackletterFont(27),
       QColor(0xC8, 0xC8, 0xD0));
  auto* gauge = new QProgressBar(this);
  gauge->setGeometry(34, 346, 347, 59);
  gauge->setRange(-250, 250);
  gauge->setValue(std::clamp(s.VictoryGauge, -250, 250));
  gauge->setTextVisible(false);
  gauge->setStyleSheet(
      QStringLiteral("QProgressBar { border: 2px solid #c8a95c; background: #30333b; }"
                     "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                     " stop:0 #4a6ad0, stop:1 #25459a); }"));
  // What the balance must reach: France wins at or above a level, the Coalition at or
  // below its own; the gauge carries the same levels as marks.
  const QFont small = BodyFont(15, true);
  const QColor parchment(0xF4, 0xEC, 0xD4);
  Halo(this, tr("Balance now %1").arg(SignedNumber(s.VictoryGauge)), 300, 108, 280, 24, small,
       QColor(0xF0, 0xC0, 0x40))
      ->setObjectName(QStringLiteral("BalanceLbl"));
  Halo(this, tr("To win"), 300, 132, 110, 22, small, parchment);
  Halo(this, tr("France"), 412, 132, 70, 22, small, parchment);
  Halo(this, tr("Coalition"), 490, 132, 90, 22, small, parchment);
  const char* levels[] = {"Marginal (M)", "Campaign (S)", "Decisive (D)"};
  const Table<Integer, 2>* rows[] = {&v.MarginalToWin, &v.StrategicToWin, &v.DecisiveToWin};
  for (int k = 0; k < 3; ++k) {
    Halo(this, QString::fromLatin1(levels[k]), 300, 154 + 20 * k, 110, 20, small, parchment);
    Halo(this, QStringLiteral("%1").arg(SignedNumber((*rows[k])[1])), 412, 154 + 20 * k, 70, 20,
         small, parchment);
    Halo(this, QStringLiteral("%1").arg(SignedNumber((*rows[k])[2])), 490, 154 + 20 * k, 80, 20,
         small, parchment);
  }
  Halo(this, tr("Were it to end now, %1.").arg(StandingNow(v)), 300, 216, 285, 36,
       BodyFont(14, true), parchment, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
      ->setObjectName(QStringLiteral("StandingLbl"));
  auto* marks = new GaugeMarks(this, v);
  marks->setGeometry(34, 346, 347, 59 + 14);
  marks->raise();
  auto* ok = Button(this, tr("OK"), 462, 392, 110, 28);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
}

EndOfGameDialog::EndOfGameDialog(QWidget* mainWindow, const QImage& mapView, const QString& verdict,
                                 const QString& figures, bool offerReplay)
    : BackdropDialog(mainWindow, mapView, 591, 300) {
  setObjectName(QStringLiteral("EndOfGame"));
  Halo(this, tr("The campaign is over"), 10, 8, 571, 34, BlackletterFont(27),
       QColor(0xC8, 0xC8, 0xD0), Qt::AlignCenter);
  Halo(this, verdict, 10, 50, 571, 40, BlackletterFont(23), QColor(0xF0, 0xC0, 0x40),
       Qt::AlignCenter | Qt::TextWordWrap);
  // Two columns of figures, one a line.
  const QStringList lines = figures.split(QStringLiteral("; "));
  const int half = static_cast<int>((lines.size() + 1) / 2);
  for (int col = 0; col < 2; ++col) {
    const QStringList part = lines.mid(col * half, half);
    Halo(this, part.join(QLatin1Char('\n')), 30 + col * 280, 96, 270, 150, BodyFont(15, true),
         QColor(0xF4, 0xEC, 0xD4), Qt::AlignLeft | Qt::AlignTop);
  }
  struct Offer {
    EndChoice choice;
    const char* caption;
  };
  std::vector<Offer> offers;
  if (offerReplay) offers.push_back({EndChoice::Replay, "Replay this campaign"});
  offers.push_back({EndChoice::NewGame, "New game"});
  offers.push_back({EndChoice::Stay, "Look at the map"});
  offers.push_back({EndChoice::Quit, "Quit"});
  const int gap = 8;
  auto widthOf = [](EndChoice c) { return c == EndChoice::Replay ? 176 : 120; };
  int total = -gap;
  for (const Offer& offer : offers) total += widthOf(offer.choice) + gap;
  int x = (591 - total) / 2;
  for (const Offer& offer : offers) {
    const int w = widthOf(offer.choice);
    QPushButton* b = Button(this, QString::fromLatin1(offer.caption), x, 254, w, 30);
    const EndChoice choice = offer.choice;
    connect(b, &QPushButton::clicked, this, [this, choice] {
      choice_ = choice;
      done(1);
    });
    buttons_[static_cast<int>(choice)] = b;
    x += w + gap;
  }
  buttons_[static_cast<int>(EndChoice::NewGame)]->setDefault(true);
}

}  // namespace korvane::ui
