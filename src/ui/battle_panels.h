// The two battle panels of the main window's bottom area: the battle screen, on which
// the player fights a battle round by round, and the cavalry battle panel. Both show
// exactly what the engine composed; their buttons call the engine's handlers, which
// show the panels again with the next state.
#pragma once

#include <QCoreApplication>
#include <QFrame>
#include <array>
#include <functional>

#include "frontend.h"
#include "state/records.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// How the player's battles are shown: each division's fire in turn, as the rules pace
// it; each round's fire at once; or only the result (the player still chooses the
// strategy, the round and its end follow by themselves). Only the showing changes.
enum class BattleDisplay { RoundByRound = 0, RoundAtOnce = 1, ResultOnly = 2 };
inline constexpr int kBattleDisplays = 3;
QString BattleDisplayName(BattleDisplay d);

// The battle screen is taller than the strip below the map, so that its memo holds a
// round's lines; it covers the bottom of the map while a battle is on.
inline constexpr int kBattlePanelHeight = 190;

class BattleScreenPanel : public QFrame {
  Q_DECLARE_TR_FUNCTIONS(BattleScreenPanel)

 public:
  BattleScreenPanel(QWidget* parent, Campaign& c);
  void Show(const BattleScreen& screen);
  QComboBox* displayBox() const { return display_; }
  std::function<void(BattleDisplay)> onDisplayChanged;

  QLabel* sideLabel(int column) const { return side_[Col(column)]; }
  QLabel* leaderLabel(int column) const { return leader_[Col(column)]; }
  // Rows 0 infantry, 1 cavalry, 2 artillery.
  QLabel* strengthLabel(int column, int row) const { return strength_[Col(column)][Row(row)]; }
  QLabel* lossLabel(int column, int row) const { return lost_[Col(column)][Row(row)]; }
  QLabel* typeLabel() const { return type_; }
  QPlainTextEdit* memo() const { return memo_; }
  QPushButton* selectStrategyBtn() const { return select_; }
  QPushButton* resolveRoundBtn() const { return resolve_; }
  QPushButton* endOfBattleBtn() const { return continue_; }
  QWidget* strategyPanel() const { return strategy_; }
  QPushButton* withdrawBtn() const { return withdraw_; }
  QPushButton* pinningBtn() const { return pinning_; }
  QPushButton* pitchedBtn() const { return pitched_; }
  QPushButton* chargeBtn() const { return charge_; }
  // The result shown once the round is over; empty before.
  const QString& resultLine() const { return result_; }
  // Told the whole result (with who fell back where) when "Continue" ends the battle.
  std::function<void(const QString&)> onResult;

 private:
  static std::size_t Col(int column) { return column == 1 ? 1 : 0; }
  static std::size_t Row(int row) {
    return row < 0 ? 0 : row > 2 ? 2 : static_cast<std::size_t>(row);
  }
  void BuildColumn(int column, int x);
  void EndBattle();
  QString result_;
  QPushButton* AddButton(QWidget* parent, const QString& caption, int y,
                         void (*handler)(Campaign&));

  Campaign& c_;
  std::array<QLabel*, 2> side_{};
  std::array<QLabel*, 2> leader_{};
  std::array<std::array<QLabel*, 3>, 2> strength_{};
  std::array<std::array<QLabel*, 3>, 2> lost_{};
  QLabel* type_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* resolve_ = nullptr;
  QPushButton* continue_ = nullptr;
  QWidget* strategy_ = nullptr;
  QPushButton* withdraw_ = nullptr;
  QPushButton* pinning_ = nullptr;
  QPushButton* pitched_ = nullptr;
  QPushButton* charge_ = nullptr;
  QComboBox* display_ = nullptr;
};

// Who won the battle on show and what each side lost; empty when none is on show.
QString BattleResultLine(const Campaign& c);

// Where a hex lies in words: "Jena (10,10)" on a town, "near Jena (11,10)" beside the
// nearest town, "10,10" with no town at all.
QString PlaceName(const Campaign& c, Word x, Word y);

class CavalryBattlePanel : public QFrame {
  Q_DECLARE_TR_FUNCTIONS(CavalryBattlePanel)

 public:
  CavalryBattlePanel(QWidget* parent, Campaign& c);
  void Show(const CavalryBattleScreen& panel);

  QLabel* locationLabel() const { return location_; }
  QLabel* sideLabel(int column) const { return side_[column == 1 ? 1 : 0]; }
  // Values 0 strength, 1 hits, 2 quality, 3 morale, 4 fatigue.
  QLabel* valueLabel(int column, int value) const {
    return values_[column == 1 ? 1 : 0][static_cast<std::size_t>(value < 0   ? 0
                                                                 : value > 4 ? 4
                                                                             : value)];
  }
  QPushButton* okButton() const { return ok_; }

 private:
  Campaign& c_;
  QLabel* location_ = nullptr;
  std::array<QLabel*, 2> side_{};
  std::array<std::array<QLabel*, 5>, 2> values_{};
  QPushButton* ok_ = nullptr;
};

}  // namespace korvane::ui
