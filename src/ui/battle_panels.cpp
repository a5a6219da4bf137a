#include "ui/battle_panels.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "combat/cavalry.h"
#include "combat/round.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// The bottom panel area of the main window.
constexpr int kPanelWidth = 893;
constexpr int kPanelHeight = 94;

const char* const kPanelStyle =
    "QFrame#BattlePanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "  stop:0 #2a2018, stop:1 #120c08); border-top: 1px solid #6a5030; }"
    "QLabel { color: #f4ecd4; background: transparent; }"
    "QPlainTextEdit { color: #2a1d10; background: #f4ecd4; border: 1px solid #6a5030; }";

QLabel* Text(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  l->setAlignment(align);
  return l;
}

QString Number(std::int32_t v) {
  return QString::number(v);
}

void StylePanel(QFrame* panel) {
  panel->setObjectName(QStringLiteral("BattlePanel"));
  panel->setGeometry(0, 641, kPanelWidth, kPanelHeight);
  panel->setStyleSheet(DialogStyleSheet() + QLatin1String(kPanelStyle) +
                       QStringLiteral("QPushButton { font-size: 12px; padding: 0px 2px; }"));
  panel->hide();
}

}  // namespace

BattleScreenPanel::BattleScreenPanel(QWidget* parent, Campaign& c) : QFrame(parent), c_(c) {
  StylePanel(this);
  BuildColumn(0, 4);
  type_ = Text(this, QString(), 204, 2, 380, 18, BlackletterFont(17), Qt::AlignCenter);
  memo_ = new QPlainTextEdit(this);
  memo_->setGeometry(204, 21, 380, 70);
  memo_->setReadOnly(true);
  memo_->setFont(BodyFont(12));
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BuildColumn(1, 588);

  // "Select Intensity", "Resolve Round" and "Continue" never show together; they share
  // the place the strategy panel opens in.
  select_ = AddButton(this, QStringLiteral("Select Intensity"), 35, &SelectStrategyBtnClick);
  resolve_ = AddButton(this, QStringLiteral("Resolve Round"), 35, &ResolveBattleRoundBtnClick);
  continue_ = AddButton(this, QStringLiteral("Continue"), 35, &EndOfBattleBtnClick);
  strategy_ = new QWidget(this);
  strategy_->setGeometry(786, 2, 104, 90);
  withdraw_ = AddButton(strategy_, QStringLiteral("Withdraw"), 0, &StrategyWithdrawBtnClick);
  pinning_ =
      AddButton(strategy_, QStringLiteral("Pinning Attack/ Hold"), 22, &StrategyPrepareBtnClick);
  pitched_ = AddButton(strategy_, QStringLiteral("Pitched/Attack"), 45, &StrategyPitchedBtnClick);
  charge_ = AddButton(strategy_, QStringLiteral("Cavalry Charge"), 68, &StrategyChargeBtnClick);
  for (QPushButton* b : {select_, resolve_, continue_, withdraw_, pinning_, pitched_, charge_})
    b->hide();
  strategy_->hide();
}

void BattleScreenPanel::BuildColumn(int column, int x) {
  const std::size_t k = Col(column);
  side_[k] = Text(this, QString(), x, 2, 70, 18, BlackletterFont(17));
  leader_[k] = Text(this, QString(), x + 70, 2, 126, 18, BodyFont(13, true));
  Text(this, QStringLiteral("Strength"), x + 50, 20, 70, 17, BodyFont(12, true),
       Qt::AlignRight | Qt::AlignVCenter);
  Text(this, QStringLiteral("Losses"), x + 124, 20, 70, 17, BodyFont(12, true),
       Qt::AlignRight | Qt::AlignVCenter);
  static const char* const kArms[3] = {"Infantry", "Cavalry", "Artillery"};
  for (int r = 0; r < 3; ++r) {
    const int y = 37 + r * 18;
    Text(this, QLatin1String(kArms[r]), x, y, 60, 17, BodyFont(12));
    strength_[k][Row(r)] =
        Text(this, QString(), x + 50, y, 70, 17, BodyFont(12), Qt::AlignRight | Qt::AlignVCenter);
    lost_[k][Row(r)] =
        Text(this, QString(), x + 124, y, 70, 17, BodyFont(12), Qt::AlignRight | Qt::AlignVCenter);
  }
}

QPushButton* BattleScreenPanel::AddButton(QWidget* parent, const QString& caption, int y,
                                          void (*handler)(Campaign&)) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(parent == this ? 786 : 0, y, 104, 22);
  // The handler shows the screen again, hiding this very button: the click has finished
  // its work on the button by then, and nothing is deleted.
  connect(b, &QPushButton::clicked, this, [this, handler] { handler(c_); });
  return b;
}

void BattleScreenPanel::Show(const BattleScreen& s) {
  side_[0]->setText(FromGameText(s.SideLbl1));
  side_[1]->setText(FromGameText(s.SideLbl2));
  leader_[0]->setText(FromGameText(s.LdrSide1Lbl));
  leader_[1]->setText(FromGameText(s.LdrSide2Lbl));
  for (std::size_t k = 0; k < 2; ++k) {
    strength_[k][0]->setText(Number(s.BtlInfStr[k]));
    strength_[k][1]->setText(Number(s.BtlCavStr[k]));
    strength_[k][2]->setText(Number(s.BtlArtyStr[k]));
    lost_[k][0]->setText(Number(s.BtlInfLost[k]));
    lost_[k][1]->setText(Number(s.BtlCavLost[k]));
    lost_[k][2]->setText(Number(s.BtlArtyLost[k]));
  }
  type_->setText(FromGameText(s.BtlTypeLbl));
  QStringList lines;
  for (const std::string& line : s.BtlMemo) lines << FromGameText(line);
  const QString text = lines.join(QLatin1Char('\n'));
  if (memo_->toPlainText() != text) {
    memo_->setPlainText(text);
    // The newest line (the division firing now) is the one to watch.
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
  }
  select_->setVisible(s.SelectStrategyBtn);
  resolve_->setVisible(s.ResolveBattleRoundBtn);
  continue_->setVisible(s.EndOfBattleBtn);
  pinning_->setText(FromGameText(s.StrategyPinningBtn));
  withdraw_->setVisible(s.AtkStrategyPanel);
  pinning_->setVisible(s.AtkStrategyPanel);
  pitched_->setVisible(s.AtkStrategyPanel && s.StrategyPitchedBtn);
  charge_->setVisible(s.AtkStrategyPanel && s.StrategyChargeBtn);
  // The buttons on offer close up, so that a missing choice leaves no gap.
  int y = 0;
  for (QPushButton* b : {withdraw_, pinning_, pitched_, charge_}) {
    if (b->isHidden()) continue;
    b->move(0, y);
    y += 23;
  }
  strategy_->setVisible(s.AtkStrategyPanel);
  show();
  raise();
}

CavalryBattlePanel::CavalryBattlePanel(QWidget* parent, Campaign& c) : QFrame(parent), c_(c) {
  StylePanel(this);
  Text(this, QStringLiteral("Cavalry Battle"), 8, 4, 200, 26, BlackletterFont(22));
  location_ = Text(this, QString(), 8, 34, 200, 20, BodyFont(15, true));
  static const char* const kHeads[5] = {"Strength", "Hits", "Quality", "Morale", "Fatigue"};
  for (int v = 0; v < 5; ++v)
    Text(this, QLatin1String(kHeads[v]), 320 + v * 80, 6, 76, 20, BodyFont(13, true),
         Qt::AlignRight | Qt::AlignVCenter);
  for (std::size_t k = 0; k < 2; ++k) {
    const int y = 30 + static_cast<int>(k) * 26;
    side_[k] = Text(this, QString(), 220, y, 96, 22, BlackletterFont(17));
    for (std::size_t v = 0; v < 5; ++v)
      values_[k][v] = Text(this, QString(), 320 + static_cast<int>(v) * 80, y, 76, 22, BodyFont(14),
                           Qt::AlignRight | Qt::AlignVCenter);
  }
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(790, 34, 90, 26);
  connect(ok_, &QPushButton::clicked, this, [this] { CavBtlExitBtnClick(c_); });
}

void CavalryBattlePanel::Show(const CavalryBattleScreen& p) {
  location_->setText(FromGameText(p.Location));
  side_[0]->setText(FromGameText(p.SideLbl1));
  side_[1]->setText(FromGameText(p.SideLbl2));
  for (std::size_t k = 0; k < 2; ++k) {
    values_[k][0]->setText(Number(p.Strength[k]));
    values_[k][1]->setText(Number(p.Hits[k]));
    values_[k][2]->setText(Number(p.Quality[k]));
    values_[k][3]->setText(Number(p.Morale[k]));
    values_[k][4]->setText(Number(p.Fatigue[k]));
  }
  show();
  raise();
}

}  // namespace korvane::ui
