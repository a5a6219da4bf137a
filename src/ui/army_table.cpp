#include "ui/army_table.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "command/army_table.h"
#include "state/campaign.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

constexpr int kKindRole = Qt::UserRole;       // true for a corps row
constexpr int kIndexRole = Qt::UserRole + 1;  // the corps or division
constexpr int kSortRole = Qt::UserRole + 2;   // the number a column sorts by

// Numbers sort as numbers, words as words.
class Row : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant a = data(col, kSortRole);
    const QVariant b = other.data(col, kSortRole);
    if (a.isValid() && b.isValid()) return a.toLongLong() < b.toLongLong();
    return text(col).localeAwareCompare(other.text(col)) < 0;
  }
};

void Fill(Row* item, const ArmyTableRow& r, const QString& order) {
  item->setData(0, kKindRole, r.corps);
  item->setData(0, kIndexRole, r.index);
  item->setText(ArmyTableWindow::kName, FromGameText(r.name));
  item->setText(ArmyTableWindow::kArm, FromGameText(r.arm));
  const auto number = [item](int col, unsigned v, bool shown) {
    item->setText(col, shown ? QString::number(v) : QString());
    item->setData(col, kSortRole, static_cast<qlonglong>(v));
    item->setTextAlignment(col, Qt::AlignCenter);
  };
  number(ArmyTableWindow::kInfantry, r.infantry, r.corps || r.infantry != 0);
  number(ArmyTableWindow::kCavalry, r.cavalry, r.corps || r.cavalry != 0);
  number(ArmyTableWindow::kGuns, r.guns, r.corps || r.guns != 0);
  item->setText(ArmyTableWindow::kSupply, FromGameText(r.supplyText));
  item->setData(ArmyTableWindow::kSupply, kSortRole,
                static_cast<qlonglong>(r.corps ? r.supply : 100000 - r.supply));
  item->setText(ArmyTableWindow::kFatigue, FromGameText(r.fatigueText));
  item->setData(ArmyTableWindow::kFatigue, kSortRole, static_cast<qlonglong>(r.fatigue));
  item->setText(ArmyTableWindow::kMorale, FromGameText(r.moraleText));
  item->setData(ArmyTableWindow::kMorale, kSortRole, static_cast<qlonglong>(r.morale));
  item->setTextAlignment(ArmyTableWindow::kSupply, Qt::AlignCenter);
  item->setTextAlignment(ArmyTableWindow::kFatigue, Qt::AlignCenter);
  item->setText(ArmyTableWindow::kStance, FromGameText(r.stance));
  item->setText(ArmyTableWindow::kObjective, FromGameText(r.objective));
  item->setText(ArmyTableWindow::kOrder, order);
  item->setToolTip(ArmyTableWindow::kOrder, order);
  if (r.corps) {
    QFont bold = item->font(0);
    bold.setBold(true);
    for (int col = 0; col < ArmyTableWindow::kColumns; ++col) item->setFont(col, bold);
  }
}

}  // namespace

ArmyTableWindow::ArmyTableWindow(QWidget* parent, const Campaign& c)
    : QDialog(parent, Qt::Tool), c_(c) {
  setWindowTitle(tr("Army table"));
  setObjectName(QStringLiteral("ArmyTable"));
  resize(1000, 520);
  setStyleSheet(DialogStyleSheet() +
                QStringLiteral("QDialog { background: #f4ecd4; }"
                               "QTreeWidget { background: #fbf6e6; color: #2a1d10;"
                               " alternate-background-color: #f1e7cc; }"
                               "QLabel { color: #2a1d10; }"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(this);
  note->setObjectName(QStringLiteral("ArmyTableNote"));
  note->setFont(BodyFont(14));
  note->setWordWrap(true);
  layout->addWidget(note);
  tree_ = new QTreeWidget(this);
  tree_->setColumnCount(kColumns);
  tree_->setHeaderLabels({tr("Formation"), tr("Arm"), tr("Infantry"), tr("Cavalry"), tr("Guns"),
                          tr("Supply"), tr("Fatigue"), tr("Morale"), tr("Stance"), tr("Objective"),
                          tr("Order on its way")});
  tree_->setFont(BodyFont(14));
  tree_->setAlternatingRowColors(true);
  tree_->setSortingEnabled(true);
  tree_->sortByColumn(-1, Qt::AscendingOrder);  // table order until a heading is clicked
  tree_->setUniformRowHeights(true);
  tree_->header()->setSectionResizeMode(QHeaderView::Interactive);
  tree_->header()->setStretchLastSection(true);
  layout->addWidget(tree_);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (onSelect)
      onSelect(item->data(0, kKindRole).toBool(),
               static_cast<Word>(item->data(0, kIndexRole).toUInt()));
  });
}

void ArmyTableWindow::Refresh() {
  auto* note = findChild<QLabel*>(QStringLiteral("ArmyTableNote"));
  note->setText(KnowsOwnByReport(c_, c_.PlayerSide)
                    ? tr("Under full fog of war: strengths, supply, fatigue and "
                         "morale as the last reports said. Double-click a row to "
                         "select it on the map.")
                    : tr("Double-click a row to select it on the map; click a "
                         "heading to sort."));
  // The player's open corps stay open through a refresh.
  std::set<unsigned> collapsed;
  for (int k = 0; k < tree_->topLevelItemCount(); ++k) {
    const QTreeWidgetItem* item = tree_->topLevelItem(k);
    if (!item->isExpanded()) collapsed.insert(item->data(0, kIndexRole).toUInt());
  }
  const bool first = tree_->topLevelItemCount() == 0;
  const int sortColumn = tree_->sortColumn();
  const Qt::SortOrder order = tree_->header()->sortIndicatorOrder();
  tree_->setSortingEnabled(false);
  tree_->clear();
  std::map<Word, QTreeWidgetItem*> corpsItems;
  for (const ArmyTableRow& r : ArmyTable(c_)) {
    const QString flight = orderOnItsWay
                               ? (r.corps ? orderOnItsWay(r.index, 0) : orderOnItsWay(0, r.index))
                               : QString();
    Row* item = nullptr;
    if (r.corps || r.parent == 0 || !corpsItems.count(r.parent)) {
      item = new Row(tree_);
      if (r.corps) corpsItems[r.index] = item;
    } else {
      item = new Row(corpsItems[r.parent]);
    }
    Fill(item, r, flight);
  }
  for (auto& [k, item] : corpsItems) item->setExpanded(first || !collapsed.count(k));
  tree_->setSortingEnabled(true);
  tree_->sortByColumn(sortColumn, order);
  if (first)
    for (int col = 0; col < kColumns - 1; ++col) tree_->resizeColumnToContents(col);
}

}  // namespace korvane::ui
