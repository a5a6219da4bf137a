// The order review window: before an order leaves the army headquarters the player sees
// it summarised with the messenger's expected travel time, and sends it as a replacement
// of the present orders, sends it as an additional objective, or aborts it. For a corps
// order the corps' divisions are listed; those left ticked are named in the order.
//
// Whether a messenger is free is checked before the window opens, so a shortage shows
// "Messenger unavailable." in the message dialog and no window; the messenger is taken
// only when the player sends (command/order_review.h).
// The main window's edge hot spots are switched off and on by the caller, around the
// call.
#pragma once

#include <QCoreApplication>
#include <vector>

#include "command/order_review.h"
#include "state/records.h"
#include "ui/dialogs.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

class TCorpsHQDlg : public BackdropDialog {
  Q_DECLARE_TR_FUNCTIONS(TCorpsHQDlg)

 public:
  TCorpsHQDlg(QWidget* mainWindow, const QImage& mapView, Campaign& c,
              const OrderReviewScreen& review);

  // 0 abort, 1 send and replace, 2 send as addition; set by the button that closed it.
  Word OrderChoice = 0;
  // The tick of every entry of the division list, in list order.
  std::vector<bool> Ticks() const;

  // Text1..Text8 by number.
  QLabel* Text(int n) const { return texts_[static_cast<std::size_t>(n - 1)]; }
  QListWidget* BrgdsCLB = nullptr;
  QPushButton* SendOrdersToCorpsBtn1 = nullptr;  // "Send/Replace"
  QPushButton* SendOrdersToCorpsBtn2 = nullptr;  // "Send/Additional"
  QPushButton* SendOrdersToCorpsBtn4 = nullptr;  // "Abort Orders"
  // Shown when another order to the same addressee is still riding; null otherwise.
  QLabel* earlierOrderWarning() const { return warning_; }

 protected:
  // Esc or closing the window by other means aborts: nothing is sent.
  void reject() override;

 private:
  void Choose(Word choice);
  Campaign& c_;
  std::vector<QLabel*> texts_;
  QLabel* warning_ = nullptr;
};

// Reviews the order prepared on the panel for corps c.CurCrp (division c.CurDvn) and
// settles it by the player's choice. Returns the choice (kAbortOrder, kSendReplace or
// kSendAdditional; kAbortOrder as well when no messenger was free). c.NewMsgr holds the
// messenger sent, 0 when none.
Word ReviewCorpsOrdersDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c);
Word ReviewDvnOrdersDialog(QWidget* mainWindow, const QImage& mapView, Campaign& c);

}  // namespace korvane::ui
