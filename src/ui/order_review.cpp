#include "ui/order_review.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "command/orders.h"
#include "command/panels.h"
#include "state/records.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "ui/artwork.h"

namespace korvane::ui {

namespace {

// The tops of Text1..Text8; their numbers do not follow their order down the window.
constexpr int kTextTop[8] = {4, 36, 94, 158, 190, 64, 124, 226};

// A line over the darkened map: a black halo keeps the teal legible on any part of it.
class ReviewLine : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // The text is drawn 24 times in near-black, at each offset up to 2 pixels around its place, and
  // once in teal on top. The teal pass must come last or the halo would cover it.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    const QRect r = contentsRect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    p.setPen(QColor(0, 0, 0, 230));
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (dx != 0 || dy != 0) p.drawText(r.translated(dx, dy), flags, text());
    p.setPen(QColor(0x2C, 0xC4, 0xC4));
    p.drawText(r, flags, text());
  }
};

// The review says what the order will do when it is taken in: a retreat point or a
// stance left unchosen leaves the corps' own in force, a shattered corps keeps its stance
// and objectives whatever it is sent, and one hour is one hour.
void TellTheTruth(const Campaign& c, const OrderReviewScreen& review, std::string& retreat,
                  std::string& stance, std::string& travel) {
  const std::string hours = " hours";
  if (travel.size() > hours.size() && travel.ends_with(hours)) {
    const std::string number = travel.substr(0, travel.size() - hours.size());
    if (number.ends_with(" 1")) travel = number + " hour";
  }
  if (review.Corps < 1 || review.Corps > kCorps) return;
  const TCorps& k = c.Game.CrpsHQ[review.Corps];
  if (k.TempRetreat == 0 && k.RetreatTown >= 1 && k.RetreatTown <= kTowns)
    retreat = ("Retreat point stays : " + c.Game.Cities[k.RetreatTown].Name.str()).substr(0, 33);
  if (k.CrpStance == kCorpsShattered)
    stance = "Shattered: keeps its stance";
  else if (stance.empty())
    stance = "Stance stays : " + CrpStanceWord(k.CrpStance).value_or("");
}

// An entry is the division's name and its arm; a division named after its arm ("Guard
// Infantry") says it once.
QString WithoutRepeatedArm(const QString& entry) {
  const QStringList words = entry.simplified().split(QLatin1Char(' '));
  if (words.size() >= 2 && words[words.size() - 1] == words[words.size() - 2]) {
    QStringList once = words;
    once.removeLast();
    return once.join(QLatin1Char(' '));
  }
  return entry;
}

}  // namespace

TCorpsHQDlg::TCorpsHQDlg(QWidget* mainWindow, const QImage& mapView, Campaign& c,
                         const OrderReviewScreen& review)
    : BackdropDialog(mainWindow, mapView, 369, 393), c_(c) {
  std::string retreat = review.Text6;
  std::string stance = review.Text7;
  std::string travel = review.Text5;
  TellTheTruth(c, review, retreat, stance, travel);
  const std::string* lines[8] = {&review.Text1, &review.Text2, &review.Text3, &review.Text4,
                                 &travel,       &retreat,      &stance,       &review.Text8};
  for (int i = 0; i < 8; ++i) {
    auto* label = new ReviewLine(FromGameText(*lines[i]), this);
    label->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    label->setFont(BodyFont(24, true));
    label->setGeometry(10, kTextTop[i], 351, 30);
    texts_.push_back(label);
  }

  // Two orders to one addressee both ride; each is taken in when it arrives, so the one
  // that arrives last stands, which need not be the one sent last.
  const TGame& g = c.Game;
  for (Word m = 1; m <= kMessengers; ++m) {
    const TMessenger& other = g.Messenger[m];
    if (!other.Active || other.FromArmy == 0) continue;
    if ((review.Corps != 0 && other.ToCorps == review.Corps) ||
        (review.Dvn != 0 && other.ToDvn == review.Dvn)) {
      warning_ = new QLabel(this);
      warning_->setObjectName(QStringLiteral("EarlierOrderWarning"));
      warning_->setText(tr("An earlier order is still on its way; whichever arrives last stands."));
      warning_->setFont(BodyFont(12, true));
      warning_->setStyleSheet(QStringLiteral("color: #f0c860; background: rgba(0, 0, 0, 170);"));
      warning_->setGeometry(4, 252, 361, 16);
      break;
    }
  }

  BrgdsCLB = new QListWidget(this);
  BrgdsCLB->setObjectName(QStringLiteral("BrgdsCLB"));
  BrgdsCLB->setGeometry(2, 268, 365, 97);
  BrgdsCLB->setSelectionMode(QAbstractItemView::NoSelection);
  BrgdsCLB->setFocusPolicy(Qt::NoFocus);
  BrgdsCLB->setStyleSheet(QStringLiteral(
      "QListWidget { background: rgba(0, 0, 0, 200); }"
      "QListWidget::indicator { width: 13px; height: 13px; border: 1px solid #c8a95c;"
      "  background: #fbf3dc; }"
      "QListWidget::indicator:checked { background: #7a1a12; }"));
  for (std::size_t i = 0; i < review.Entries.size(); ++i) {
    auto* item = new QListWidgetItem(WithoutRepeatedArm(FromGameText(review.Entries[i])), BrgdsCLB);
    // A click anywhere on the line ticks or unticks it, not only on the box.
    item->setFlags(Qt::ItemIsEnabled);
    item->setCheckState(i < review.Ticked.size() && review.Ticked[i] ? Qt::Checked : Qt::Unchecked);
  }
  connect(BrgdsCLB, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  BrgdsCLB->setVisible(review.ShowDivisions);

  auto button = [this](const QString& text, int x, int w) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(x, 368, w, 25);
    b->setAutoDefault(false);
    return b;
  };
  SendOrdersToCorpsBtn1 = button(tr("Send/Replace"), 0, 130);
  SendOrdersToCorpsBtn2 = button(tr("Send/Additional"), 131, 130);
  SendOrdersToCorpsBtn4 = button(tr("Abort Orders"), 262, 107);
  connect(SendOrdersToCorpsBtn1, &QPushButton::clicked, this, [this] { Choose(kSendReplace); });
  connect(SendOrdersToCorpsBtn2, &QPushButton::clicked, this, [this] { Choose(kSendAdditional); });
  connect(SendOrdersToCorpsBtn4, &QPushButton::clicked, this, [this] { Choose(kAbortOrder); });
}

std::vector<bool> TCorpsHQDlg::Ticks() const {
  std::vector<bool> ticks;
  for (int i = 0; i < BrgdsCLB->count(); ++i)
    ticks.push_back(BrgdsCLB->item(i)->checkState() == Qt::Checked);
  return ticks;
}

// Closes with result 1 for an abort too, so callers must read OrderChoice and not the result of
// exec. Clearing ShowRoute takes the planned route off the map at its next repaint.
void TCorpsHQDlg::Choose(Word choice) {
  OrderChoice = choice;
  c_.ShowRoute = false;
  done(1);
}

// QDialog calls this on Esc; going through Choose gives it the same effect as the abort button.
void TCorpsHQDlg::reject() {
  Choose(kAbortOrder);
}

namespace {

Word RunReview(QWidget* mainWindow, const QImage& mapView, Campaign& c,
               const OrderReviewScreen& review) {
  if (!review.Drafted) return kAbortOrder;
  TCorpsHQDlg dialog(mainWindow, mapView, c, review);
  c.PickMode = PickMode::None;
  dialog.exec();
  return SettleOrderReview(c, review, dialog.OrderChoice, dialog.Ticks());
}

}  // namespace

Word ReviewCorpsOrdersDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c) {
  return RunReview(mainWindow, mapView, c, PrepareCorpsOrderReview(c, c.CurCrp));
}

Word ReviewDvnOrdersDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c) {
  return RunReview(mainWindow, mapView, c, PrepareDvnOrderReview(c, c.CurDvn));
}

}  // namespace korvane::ui
