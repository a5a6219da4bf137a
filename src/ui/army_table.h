// The army table: one window listing every corps of the player's side and the divisions
// under them, with what headquarters knows of each and any order on its way. Sortable by
// every column; a double click selects the formation on the map.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <functional>

#include "state/records.h"

class QTreeWidget;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

class ArmyTableWindow : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(ArmyTableWindow)

 public:
  enum Column {
    kName,
    kArm,
    kInfantry,
    kCavalry,
    kGuns,
    kSupply,
    kFatigue,
    kMorale,
    kStance,
    kObjective,
    kOrder,
    kColumns
  };
  ArmyTableWindow(QWidget* parent, const Campaign& c);
  void Refresh();
  QTreeWidget* tree() const { return tree_; }
  // The order on its way to a corps or a division, in words; empty for none.
  std::function<QString(Word corps, Word dvn)> orderOnItsWay;
  // A double click on a row: the corps (`corps` true) or the division to select.
  std::function<void(bool corps, Word index)> onSelect;

 private:
  const Campaign& c_;
  QTreeWidget* tree_;
};

}  // namespace korvane::ui
