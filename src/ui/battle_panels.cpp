#include "ui/battle_panels.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "combat/cavalry.h"
#include "combat/round.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// The bottom panel area of the main window.
constexpr int kPanelWidth = 893;
constexpr int kPanelHeight = 94;

// The frame rule is tied to the object name that StylePanel sets, and the two must match. A QLabel
// is itself a QFrame, so a bare QFrame rule would put the border round the labels too.
const char* const kPanelStyle =
    "QFrame#BattlePanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "  stop:0 #2a2018, stop:1 #120c08); border-top: 1px solid #6a5030; }"
    "QLabel { color: #f4ecd4; background: transparent; }"
    "QPlainTextEdit { color: #2a1d10; background: #f4ecd4; border: 1px solid #6a5030; }";

QLabel* Text(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);  // names from files are shown as written, never as markup
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  l->setAlignment(align);
  return l;
}

// Plain digits without group separators, whatever the locale: 12500 gives "12500".
QString Number(std::int32_t v) {
  return QString::number(v);
}

QString SideWord(Word side) {
  return side == kFrance ? QCoreApplication::translate("BattlePanels", "France")
                         : QCoreApplication::translate("BattlePanels", "Prussia");
}

// Entry 0 is a filler so that the code itself is the index: 3 gives "Pinning". The range test
// guards the table, and a code outside 1 to 5 gives an empty string.
QString StrategyWord(Word code) {
  static const char* const kWords[] = {"",        "Withdraw",       "Hold",
                                       "Pinning", "Pitched Battle", "Cavalry Charge"};
  return code >= 1 && code <= 5 ? QString::fromLatin1(kWords[code]) : QString();
}

// The words of the strategy buttons, so that the screen explains each choice the same way
// wherever it names it.
const char* const kWithdrawHint =
    "Withdraw: break off and fall back from the hex. Nobody fires; if the enemy does not "
    "withdraw too, he may pursue.";
const char* const kPinningHint =
    "Pinning (attacking) or Hold (defending): a limited fight. A pinning attack holds the "
    "enemy in place with some fire; holding waits for the attacker. Troops grow readier.";
const char* const kPitchedHint =
    "Pitched/Attack: a full battle; every division fires. Offered only while your troops "
    "are ready.";
const char* const kChargeHint =
    "Cavalry Charge: offered to an attacker with more cavalry, outside towns. Only cavalry "
    "in good morale fires; the charged side gives ground and tires instead of losing men.";

// Both panels get the same rectangle and start hidden until their Show is called. The panel's own
// rules follow the dialog sheet because, between equally specific rules, the later one wins.
void StylePanel(QFrame* panel) {
  panel->setObjectName(QStringLiteral("BattlePanel"));
  panel->setGeometry(0, 641, kPanelWidth, kPanelHeight);
  panel->setStyleSheet(DialogStyleSheet() + QLatin1String(kPanelStyle) +
                       QStringLiteral("QPushButton { font-size: 12px; padding: 0px 2px; }"));
  panel->hide();
}

}  // namespace

QString BattleDisplayName(BattleDisplay d) {
  switch (d) {
    case BattleDisplay::RoundByRound:
      return QCoreApplication::translate("BattlePanels", "Fire by fire");
    case BattleDisplay::RoundAtOnce:
      return QCoreApplication::translate("BattlePanels", "Each round at once");
    case BattleDisplay::ResultOnly:
      return QCoreApplication::translate("BattlePanels", "Only the result");
  }
  return {};
}

BattleScreenPanel::BattleScreenPanel(QWidget* parent, Campaign& c) : QFrame(parent), c_(c) {
  StylePanel(this);
  resize(kPanelWidth, kBattlePanelHeight);
  BuildColumn(0, 4);
  display_ = new QComboBox(this);
  display_->setGeometry(204, 2, 140, 19);
  display_->setFont(BodyFont(12, true));
  for (int k = 0; k < kBattleDisplays; ++k)
    display_->addItem(BattleDisplayName(static_cast<BattleDisplay>(k)));
  display_->setToolTip(
      tr("How battles are shown: every division's fire in turn, each round's fire "
         "at once, or only the result (you still choose the strategy). Remembered; "
         "also in the game settings."));
  connect(display_, &QComboBox::activated, this, [this](int k) {
    if (onDisplayChanged) onDisplayChanged(static_cast<BattleDisplay>(k));
  });
  type_ = Text(this, QString(), 346, 2, 238, 18, BlackletterFont(17), Qt::AlignCenter);
  memo_ = new QPlainTextEdit(this);
  memo_->setGeometry(204, 23, 380, kBattlePanelHeight - 27);
  memo_->setReadOnly(true);
  memo_->setFont(BodyFont(13));
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BuildColumn(1, 588);

  // "Select Intensity", "Resolve Round" and "Continue" never show together; they share
  // the place the strategy panel opens in.
  select_ = AddButton(this, tr("Select Intensity"), 35, &SelectStrategyBtnClick);
  resolve_ = AddButton(this, tr("Resolve Round"), 35, &ResolveBattleRoundBtnClick);
  // "Continue" moves divisions away from the hex; what moved where completes the result.
  continue_ = new QPushButton(tr("Continue"), this);
  continue_->setGeometry(786, 35, 104, 22);
  connect(continue_, &QPushButton::clicked, this, [this] { EndBattle(); });
  strategy_ = new QWidget(this);
  strategy_->setGeometry(786, 2, 104, 90);
  withdraw_ = AddButton(strategy_, tr("Withdraw"), 0, &StrategyWithdrawBtnClick);
  pinning_ = AddButton(strategy_, tr("Pinning Attack/ Hold"), 22, &StrategyPrepareBtnClick);
  pitched_ = AddButton(strategy_, tr("Pitched/Attack"), 45, &StrategyPitchedBtnClick);
  charge_ = AddButton(strategy_, tr("Cavalry Charge"), 68, &StrategyChargeBtnClick);
  for (QPushButton* b : {select_, resolve_, continue_, withdraw_, pinning_, pitched_, charge_})
    b->hide();
  strategy_->hide();
  select_->setToolTip(
      tr("Choose how hard to fight. Both sides choose; the choices are compared "
         "and one strategy prevails for the round."));
  resolve_->setToolTip(tr("Fire the round: each division's fire is shown in turn."));
  continue_->setToolTip(tr("End the battle: losses are applied and the beaten side falls back."));
  withdraw_->setToolTip(QLatin1String(kWithdrawHint));
  pinning_->setToolTip(QLatin1String(kPinningHint));
  pitched_->setToolTip(QLatin1String(kPitchedHint));
  charge_->setToolTip(QLatin1String(kChargeHint));
}

QString PlaceName(const Campaign& c, Word x, Word y) {
  const QString hex = QStringLiteral("%1,%2").arg(x).arg(y);
  Word town = 0;
  Word dist = 0;
  if (!FindNearestCity(c, x, y, town, dist) || town == 0) return hex;
  const QString name = FromGameText(c.Game.Cities[town].Name.str());
  return dist == 0 ? QStringLiteral("%1 (%2)").arg(name, hex)
                   : QStringLiteral("near %1 (%2)").arg(name, hex);
}

QString BattleResultLine(const Campaign& c) {
  if (c.CurBattle < 1 || c.CurBattle > kBattles) return {};
  const TBattleList& b = c.BattleList[c.CurBattle];
  const auto lost = [&b](int k) { return b.InfHits[k] + b.CavHits[k] + b.ArtyHits[k]; };
  const QString place = PlaceName(c, b.xx, b.yy);
  // "at" before a town or bare coordinates, none before "near".
  const QString at =
      place.startsWith(QStringLiteral("near ")) ? place : QStringLiteral("at ") + place;
  QString verdict;
  if (b.BattleIs == 1 && b.PursuitStn == 0)
    verdict =
        QCoreApplication::translate("BattlePanels", "Both sides withdrew from %1.").arg(place);
  else if (b.WinSd == kFrance || b.WinSd == kPrussia)
    verdict = QCoreApplication::translate("BattlePanels", "%1 won the battle %2.")
                  .arg(SideWord(b.WinSd), at);
  else
    verdict = QCoreApplication::translate("BattlePanels", "No decision %1.").arg(at);
  return verdict + QCoreApplication::translate("BattlePanels", " Losses: France %1, Prussia %2.")
                       .arg(lost(1))
                       .arg(lost(2));
}

void BattleScreenPanel::EndBattle() {
  // Where the divisions of the battle stood, to tell afterwards who fell back where.
  Word hx = 0;
  Word hy = 0;
  QString result = BattleResultLine(c_);
  if (c_.CurBattle >= 1 && c_.CurBattle <= kBattles) {
    hx = c_.BattleList[c_.CurBattle].xx;
    hy = c_.BattleList[c_.CurBattle].yy;
  }
  std::vector<Word> inHex;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c_.Game.Brgd[d];
    if (div.Active && div.LX == hx && div.LY == hy) inHex.push_back(d);
  }
  const Word winner =
      c_.CurBattle >= 1 && c_.CurBattle <= kBattles ? c_.BattleList[c_.CurBattle].WinSd : Word{0};
  EndOfBattleBtnClick(c_);
  // The beaten side falls back; the winner holds the field, though divisions of his that
  // had orders to give ground may have left it too, and the log says so in those words.
  for (Word side : {kFrance, kPrussia}) {
    QStringList places;
    int stayed = 0;
    for (Word d : inHex) {
      const TBrigade& div = c_.Game.Brgd[d];
      if (div.Side != side || !div.Active) continue;
      if (div.LX == hx && div.LY == hy) {
        ++stayed;
        continue;
      }
      QString place = QStringLiteral("%1,%2").arg(div.LX).arg(div.LY);
      for (Word t = 1; t <= kTowns; ++t)
        if (c_.Game.Cities[t].LX == div.LX && c_.Game.Cities[t].LY == div.LY)
          place = FromGameText(c_.Game.Cities[t].Name.str());
      if (!places.contains(place)) places << place;
    }
    const QString to = places.join(QStringLiteral(", "));
    if (side == winner) {
      if (stayed > 0) result += tr(" %1 holds the field").arg(SideWord(side));
      if (!places.isEmpty())
        result += (stayed > 0 ? tr("; some of its divisions gave ground to %1.")
                              : tr(" %1 left the field to %2.").arg(SideWord(side)))
                      .arg(to);
      else if (stayed > 0)
        result += QLatin1Char('.');
    } else if (!places.isEmpty()) {
      result += tr(" %1 falls back to %2.").arg(SideWord(side), to);
    }
  }
  if (onResult && !result.isEmpty()) onResult(result);
}

void BattleScreenPanel::BuildColumn(int column, int x) {
  const std::size_t k = Col(column);
  side_[k] = Text(this, QString(), x, 2, 70, 18, BlackletterFont(17));
  leader_[k] = Text(this, QString(), x + 70, 2, 126, 18, BodyFont(13, true));
  Text(this, tr("Strength"), x + 50, 20, 70, 17, BodyFont(12, true),
       Qt::AlignRight | Qt::AlignVCenter);
  Text(this, tr("Losses"), x + 124, 20, 70, 17, BodyFont(12, true),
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
  // Positions are relative to the parent. The strategy container already sits at 786, so its
  // buttons start at 0; those placed directly on the panel need the full offset.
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
  type_->setToolTip({});
  if (c_.CurBattle >= 1 && c_.CurBattle <= kBattles && !s.BtlTypeLbl.empty()) {
    const TBattleList& b = c_.BattleList[c_.CurBattle];
    const Word mine = c_.BtlMySide == kPrussia ? kPrussia : kFrance;
    const Word other = mine == kFrance ? kPrussia : kFrance;
    type_->setToolTip(tr("%1 chose %2, %3 chose %4: the choices were compared and "
                         "%5 prevails for this round.")
                          .arg(SideWord(mine), StrategyWord(b.BattleOrder[mine]), SideWord(other),
                               StrategyWord(b.BattleOrder[other]), type_->text()));
  }
  // Once the round is over the screen says how it ended.
  result_.clear();
  if (s.EndOfBattleBtn) {
    result_ = BattleResultLine(c_);
    if (!result_.isEmpty()) lines << tr("Result: ") + result_;
  }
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
  Text(this, tr("Cavalry Battle"), 8, 4, 200, 26, BlackletterFont(22));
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
  ok_ = new QPushButton(tr("OK"), this);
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
  // Both panels occupy the same rectangle, so the one shown last has to be brought to the front.
  raise();
}

}  // namespace korvane::ui
