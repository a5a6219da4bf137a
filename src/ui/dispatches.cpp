#include "ui/dispatches.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "command/messengers.h"
#include "command/order_review.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

// The search stops at the first entry with a different date, so the same text under a later date
// counts as new.
bool DispatchLog::Has(const QString& when, const QString& text) const {
  // Repeats come straight after each other or within the same period; looking back over
  // the lines of that period is enough.
  for (auto it = entries_.rbegin(); it != entries_.rend() && it->when == when; ++it)
    if (it->text == text) return true;
  return false;
}

bool DispatchLog::Add(const QString& when, const QString& text) {
  if (Has(when, text)) return false;
  entries_.push_back({when, text});
  return true;
}

DispatchLogWindow::DispatchLogWindow(QWidget* parent, const DispatchLog& log)
    : QDialog(parent, Qt::Tool), log_(log) {
  setWindowTitle(tr("Dispatch log"));
  setObjectName(QStringLiteral("DispatchLog"));
  resize(520, 420);
  setStyleSheet(DialogStyleSheet() + QStringLiteral("QDialog { background: #f4ecd4; }"
                                                    "QPlainTextEdit { background: #fbf6e6; "
                                                    "color: #2a1d10; }"));
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setFont(BodyFont(15));
  layout->addWidget(text_);
  logOnly_ = new QCheckBox(tr("Announcements to the log only, without a box"), this);
  logOnly_->setToolTip(
      tr("Messages that only inform you are written here and not shown in a box. "
         "Questions and the battle screen still stop the game."));
  layout->addWidget(logOnly_);
  connect(logOnly_, &QCheckBox::toggled, this, [this](bool on) {
    if (onLogOnlyChanged) onLogOnlyChanged(on);
  });
  Refresh();
}

void DispatchLogWindow::Refresh() {
  QString all;
  QString day;
  for (const LogEntry& e : log_.entries()) {
    // A heading is written only where the date changes: two morning lines and one evening line
    // give two headings, with a blank line before the second.
    if (e.when != day) {
      if (!all.isEmpty()) all += QLatin1Char('\n');
      all += QStringLiteral("— %1 —\n").arg(e.when);
      day = e.when;
    }
    all += e.text + QLatin1Char('\n');
  }
  text_->setPlainText(all);
  // Replacing the text puts the view back at the top, so the scroll to the newest line has to come
  // afterwards.
  text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

void SendTimes::Record(Word msgr, const QString& when) {
  // Messenger numbers are pool slots and get used again. Without dropping the old entry, the
  // lookup, which returns the first match, would give the earlier departure.
  Forget(msgr);
  sent.emplace_back(msgr, when);
}

QString SendTimes::Of(Word msgr) const {
  for (const auto& [m, when] : sent)
    if (m == msgr) return when;
  return {};
}

void SendTimes::Forget(Word msgr) {
  std::erase_if(sent, [msgr](const auto& e) { return e.first == msgr; });
}

namespace {

// No order asks a corps to shatter or a division to rout; 0 orders no change of stance.
QString StanceOrdered(Word stance, bool corps) {
  if (stance == 0 || stance >= kDvnStanceWords.size()) return {};
  return QString::fromLatin1(corps ? kCorpsStanceWords[stance].name : kDvnStanceWords[stance].name);
}

}  // namespace

std::vector<OrderInTransit> OrdersInTransit(Campaign& c, const SendTimes& times, bool arrival) {
  std::vector<OrderInTransit> out;
  const TGame& g = c.Game;
  for (Word m = 1; m <= kMessengers; ++m) {
    const TMessenger& msg = g.Messenger[m];
    if (!msg.Active || msg.Side != c.PlayerSide || msg.FromArmy == 0) continue;
    OrderInTransit o;
    o.msgr = m;
    o.x = msg.LX;
    o.y = msg.LY;
    Word tx = 0;
    Word ty = 0;
    QStringList parts;
    if (msg.ToCorps >= 1 && msg.ToCorps <= kCorps) {
      o.toCorps = msg.ToCorps;
      o.addressee = FromGameText(CorpsLeaderName(c, msg.ToCorps));
      tx = g.CrpsHQ[msg.ToCorps].LX;
      ty = g.CrpsHQ[msg.ToCorps].LY;
    } else if (msg.ToDvn >= 1 && msg.ToDvn <= kDivisions) {
      o.toDvn = msg.ToDvn;
      o.addressee = FromGameText(g.Brgd[msg.ToDvn].Name.str());
      tx = g.Brgd[msg.ToDvn].LX;
      ty = g.Brgd[msg.ToDvn].LY;
    } else if (msg.ToCity >= 1 && msg.ToCity <= kTowns) {
      o.addressee = FromGameText(TownName(c, msg.ToCity));
      tx = g.Cities[msg.ToCity].LX;
      ty = g.Cities[msg.ToCity].LY;
      static const char* const kTownOrders[] = {"new centre of operations", "new hospital", "", "",
                                                "burn the depot"};
      if (msg.Other <= 4 && kTownOrders[msg.Other][0] != '\0')
        parts << QString::fromLatin1(kTownOrders[msg.Other]);
    } else {
      continue;
    }
    if (msg.ToCity == 0) {
      if (msg.OX != 0 && msg.OY != 0) {
        QString line = FromGameText(ObjectiveLine(c, msg.OX, msg.OY));
        line.remove(QStringLiteral("To : "));
        if (line.isEmpty()) line = QStringLiteral("%1,%2").arg(msg.OX).arg(msg.OY);
        parts << (msg.Addition ? QCoreApplication::translate("Dispatches", "then to ")
                               : QCoreApplication::translate("Dispatches", "to ")) +
                     line;
      }
      const QString stance = StanceOrdered(msg.NewStance, msg.ToCorps != 0);
      if (!stance.isEmpty()) parts << stance;
      if (msg.OrderRest) parts << QStringLiteral("rest");
      if (msg.MarchToGuns && msg.ToCorps != 0)
        parts << QCoreApplication::translate("Dispatches", "to the guns");
      if (msg.RetreatTown != 0)
        parts << QCoreApplication::translate("Dispatches", "retreat on ") +
                     FromGameText(TownName(c, msg.RetreatTown));
    }
    o.content = parts.isEmpty() ? QCoreApplication::translate("Dispatches", "(no change)")
                                : parts.join(QStringLiteral(", "));
    o.sent = times.Of(m);
    if (o.sent.isEmpty())
      o.sent =
          QCoreApplication::translate("Dispatches", "%1 pulses on the road").arg(msg.TurnsInOp);
    if (!arrival) {
    } else if (tx == 0 || ty == 0) {
      o.due = QCoreApplication::translate("Dispatches", "addressee gone");
    } else if (msg.LX == tx && msg.LY == ty) {
      o.due = QCoreApplication::translate("Dispatches", "arrived, waiting to be taken in");
    } else {
      o.due = QCoreApplication::translate("Dispatches", "in about %1 hours")
                  .arg(ComputeTravelTime(c, msg.Side, msg.LX, msg.LY, tx, ty));
    }
    out.push_back(o);
  }
  return out;
}

// Zero means "not asked for". Without those tests a zero would match town orders, whose corps and
// division are both 0. The result points into the given vector, so it is valid only while that
// vector lives unchanged.
const OrderInTransit* OrderFor(const std::vector<OrderInTransit>& orders, Word corps, Word dvn) {
  for (const OrderInTransit& o : orders) {
    if (corps != 0 && o.toCorps == corps) return &o;
    if (dvn != 0 && o.toDvn == dvn) return &o;
  }
  return nullptr;
}

OrdersWindow::OrdersWindow(QWidget* parent, Campaign& c, const SendTimes& times)
    : QDialog(parent, Qt::Tool), c_(c), times_(times) {
  setWindowTitle(tr("Orders in transit"));
  setObjectName(QStringLiteral("OrdersInTransit"));
  resize(720, 320);
  setStyleSheet(DialogStyleSheet() + QStringLiteral("QDialog { background: #f4ecd4; }"
                                                    "QTreeWidget { background: #fbf6e6; "
                                                    "color: #2a1d10; }"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QTreeWidget(this);
  list_->setColumnCount(4);
  list_->setHeaderLabels({tr("To"), tr("Order"), tr("Sent"), tr("Expected")});
  list_->setRootIsDecorated(false);
  list_->setFont(BodyFont(14));
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(list_);
  empty_ = new QLabel(tr("No messenger of yours is on the road."), this);
  layout->addWidget(empty_);
  onMap_ = new QCheckBox(tr("Show my messengers on the map"), this);
  layout->addWidget(onMap_);
  connect(onMap_, &QCheckBox::toggled, this, [this](bool on) {
    if (onShowOnMapChanged) onShowOnMapChanged(on);
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    const QStringList xy = item->data(0, Qt::UserRole).toString().split(QLatin1Char(','));
    if (xy.size() == 2 && onCentre)
      onCentre(static_cast<Word>(xy[0].toUInt()), static_cast<Word>(xy[1].toUInt()));
  });
  Refresh();
}

void OrdersWindow::Refresh() {
  list_->clear();
  // Arrival times are wanted here, so each refresh may trace a route for every listed messenger.
  const std::vector<OrderInTransit> orders = OrdersInTransit(c_, times_);
  for (const OrderInTransit& o : orders) {
    auto* item = new QTreeWidgetItem(list_, {o.addressee, o.content, o.sent, o.due});
    // Stores the messenger's own hex as it was at this refresh, in the "x,y" form the double-click
    // handler splits again.
    item->setData(0, Qt::UserRole, QStringLiteral("%1,%2").arg(o.x).arg(o.y));
  }
  empty_->setVisible(orders.empty());
}

}  // namespace korvane::ui
