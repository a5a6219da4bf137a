// The order review window driven by clicks: the order drafted before it opens is sent,
// sent as an addition, or not sent at all, with the divisions left ticked.
#include "ui/order_review.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "command/messengers.h"
#include "command/orders.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "support/campaign_builder.h"
#include "support/widget_helpers.h"

namespace korvane::ui {
namespace {

using korvane::testing::AddArmy;
using korvane::testing::AddCorps;
using korvane::testing::AddDivision;
using korvane::testing::AddTown;
using korvane::testing::NewCampaign;

// Runs `act` on the modal window once it is open; `opened` tells whether one was.
class OnModal {
 public:
  // Create this before the call that opens the window. That call does not return until the window
  // closes, so the action has to come from a timer that fires inside the window's own event loop,
  // here every 5 ms.
  explicit OnModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      // Stopped before the action runs, because the action handles events itself and the timer
      // could otherwise start it a second time.
      poll_.stop();
      opened = true;
      act_(w);
    });
    poll_.start();
  }
  bool opened = false;

 private:
  std::function<void(QWidget*)> act_;
  QTimer poll_;
};

// The row is scrolled into view first, as a click outside the visible part would miss it. The
// rectangle is in viewport coordinates, so the click goes to the viewport and not to the list.
void ClickRow(QListWidget* list, int row) {
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// A grey map view; the French army at (5, 5), Lannes' corps at (5, 16) with eleven
// divisions, the fifth detached, ordered to Naumburg.
class OrderReviewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.fill(QColor(0x80, 0x90, 0x70));
    army = AddArmy(*c, kFrance, 5, 5);
    c->CurArmy = army;
    corps = AddCorps(*c, army, 5, 16, "Lannes");
    c->CurCrp = corps;
    AddTown(*c, 14, 15, "Naumburg");
    TCorps& crp = c->Game.CrpsHQ[corps];
    crp.CrpStance = 2;
    crp.TempStance = 3;
    crp.TempOX = 14;
    crp.TempOY = 15;
    crp.TempUrgency = 5;
    for (int i = 0; i < 11; ++i) AddDivision(*c, kFrance, corps, 5, 16);
    c->Game.Brgd[5].Detached = true;
    c->ShowRoute = true;
    c->PickMode = PickMode::Objective;
  }

  // Declared before the campaign, which is built with it and is destroyed first.
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  QImage view{745, 534, QImage::Format_RGB32};
  Word army = 0;
  Word corps = 0;
};

TEST_F(OrderReviewDialogTest, SendReplaceSendsTheTickedDivisionsAmongTheFirstTen) {
  QStringList texts;
  int entries = 0;
  QString guard;
  c->Game.Brgd[1].Name = "Guard Infantry";
  bool pickOffWhileShown = false;
  OnModal driver([&](QWidget* w) {
    auto* dialog = dynamic_cast<TCorpsHQDlg*>(w);
    ASSERT_NE(dialog, nullptr);
    pickOffWhileShown = c->PickMode == PickMode::None;
    for (int n = 1; n <= 8; ++n) texts << dialog->Text(n)->text();
    entries = dialog->BrgdsCLB->count();
    guard = dialog->BrgdsCLB->item(0)->text().trimmed();
    EXPECT_TRUE(dialog->BrgdsCLB->isVisible());
    EXPECT_EQ(dialog->BrgdsCLB->item(4)->checkState(), Qt::Unchecked);
    ClickRow(dialog->BrgdsCLB, 1);   // untick the second
    ClickRow(dialog->BrgdsCLB, 10);  // the eleventh is unticked and ticked again
    ClickRow(dialog->BrgdsCLB, 10);
    SaveShot(dialog, "order_review_corps");
    QTest::mouseClick(dialog->SendOrdersToCorpsBtn1, Qt::LeftButton);
  });

  EXPECT_EQ(ReviewCorpsOrdersDialog(nullptr, view, *c), kSendReplace);

  ASSERT_TRUE(driver.opened);
  EXPECT_EQ(texts, (QStringList{"Lannes", "", "To : Naumburg", "Urgency 5",
                                "Travel time :  5 hours", "No retreat point", "Attack", ""}));
  EXPECT_EQ(entries, 11);
  EXPECT_EQ(guard, QStringLiteral("Guard Infantry"));  // named after its arm: said once
  EXPECT_TRUE(pickOffWhileShown);
  EXPECT_FALSE(c->ShowRoute);
  const TMessenger& msg = c->Game.Messenger[c->NewMsgr];
  EXPECT_TRUE(msg.Active);
  EXPECT_EQ(msg.ToCorps, corps);
  EXPECT_FALSE(msg.Addition);
  const Word named[12] = {1, 3, 4, 6, 7, 8, 9, 10, 0, 0, 0, 0};
  for (Word k = 1; k <= 12; ++k) EXPECT_EQ(msg.Dvns[k], named[k - 1]) << k;
}

TEST_F(OrderReviewDialogTest, AbortAndEscapeSendNothing) {
  c->Game.CrpsHQ[corps].TempMarchGuns = true;
  const auto before = c->Game.Messenger;
  {
    bool poolUntouchedWhileShown = false;
    OnModal driver([&](QWidget* w) {
      poolUntouchedWhileShown = c->Game.Messenger == before;
      QTest::mouseClick(dynamic_cast<TCorpsHQDlg*>(w)->SendOrdersToCorpsBtn4, Qt::LeftButton);
    });
    EXPECT_EQ(ReviewCorpsOrdersDialog(nullptr, view, *c), kAbortOrder);
    EXPECT_TRUE(driver.opened);
    EXPECT_TRUE(poolUntouchedWhileShown);
  }
  EXPECT_EQ(c->Game.Messenger, before);
  EXPECT_EQ(c->NewMsgr, 0);
  EXPECT_FALSE(c->ShowRoute);
  {
    OnModal driver([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ReviewCorpsOrdersDialog(nullptr, view, *c), kAbortOrder);
    EXPECT_TRUE(driver.opened);
  }
  EXPECT_EQ(c->Game.Messenger, before);
  EXPECT_EQ(GetAvailableMessenger(*c, kFrance), 1);
}

TEST_F(OrderReviewDialogTest, DivisionOrderHasNoListAndMaySendAnAddition) {
  c->CurDvn = 3;
  c->Game.Brgd[3].TempStance = 4;
  // Starts as true, so the check fails if the action never ran.
  bool listShown = true;
  QString stance;
  OnModal driver([&](QWidget* w) {
    auto* dialog = dynamic_cast<TCorpsHQDlg*>(w);
    listShown = dialog->BrgdsCLB->isVisible();
    stance = dialog->Text(7)->text();
    SaveShot(dialog, "order_review_division");
    QTest::mouseClick(dialog->SendOrdersToCorpsBtn2, Qt::LeftButton);
  });
  EXPECT_EQ(ReviewDvnOrdersDialog(nullptr, view, *c), kSendAdditional);
  EXPECT_FALSE(listShown);
  EXPECT_EQ(stance, "Screen");
  const TMessenger& msg = c->Game.Messenger[c->NewMsgr];
  EXPECT_EQ(msg.ToDvn, 3);
  EXPECT_TRUE(msg.Addition);
  // The order goes to the division itself through ToDvn, so the list of divisions stays empty.
  EXPECT_EQ(msg.Dvns[1], 0);
}

// What the review says is what the order will do when it is taken in.
TEST_F(OrderReviewDialogTest, TheReviewSaysWhatStaysInForceAndOneHourIsOneHour) {
  struct Case {
    const char* what;
    Word retreatTown, tempRetreat, crpStance, tempStance, corpsY;
    const char* retreat;
    const char* stance;
    const char* travel;
  };
  const Word naumburg = 1;
  ASSERT_EQ(c->Game.Cities[naumburg].Name.str(), "Naumburg");
  const Case cases[] = {
      {"nothing chosen", naumburg, 0, 2, 0, 16, "Retreat point stays : Naumburg",
       "Stance stays : Hold", "Travel time :  5 hours"},
      {"a new retreat", naumburg, naumburg, 3, 1, 16, "Retreat point : Naumburg", "Withdraw",
       "Travel time :  5 hours"},
      {"no retreat at all", 0, 0, 2, 2, 16, "No retreat point", "Hold", "Travel time :  5 hours"},
      {"shattered", 0, 0, 0, 3, 16, "No retreat point", "Shattered: keeps its stance",
       "Travel time :  5 hours"},
      {"close by", 0, 0, 2, 3, 7, "No retreat point", "Attack", "Travel time :  1 hour"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TCorps& crp = c->Game.CrpsHQ[corps];
    crp.RetreatTown = static_cast<Byte>(k.retreatTown);
    crp.TempRetreat = k.tempRetreat;
    crp.CrpStance = static_cast<Byte>(k.crpStance);
    crp.TempStance = k.tempStance;
    crp.LX = 5;
    crp.LY = k.corpsY;
    QString retreat, stance, travel;
    OnModal driver([&](QWidget* w) {
      auto* dialog = dynamic_cast<TCorpsHQDlg*>(w);
      ASSERT_NE(dialog, nullptr);
      retreat = dialog->Text(6)->text();
      stance = dialog->Text(7)->text();
      travel = dialog->Text(5)->text();
      QTest::mouseClick(dialog->SendOrdersToCorpsBtn4, Qt::LeftButton);
    });
    ReviewCorpsOrdersDialog(nullptr, view, *c);
    ASSERT_TRUE(driver.opened);
    EXPECT_EQ(retreat.toStdString(), k.retreat);
    EXPECT_EQ(stance.toStdString(), k.stance);
    EXPECT_EQ(travel.toStdString(), k.travel);
  }
}

TEST_F(OrderReviewDialogTest, NoMessengerNoWindow) {
  for (TMessenger& m : c->Game.Messenger) m.Active = true;
  const auto full = c->Game.Messenger;
  OnModal driver([](QWidget* w) { w->close(); });
  EXPECT_EQ(ReviewCorpsOrdersDialog(nullptr, view, *c), kAbortOrder);
  QApplication::processEvents();
  EXPECT_FALSE(driver.opened);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Messenger unavailable."}));
  EXPECT_EQ(c->Game.Messenger, full);
  EXPECT_TRUE(c->ShowRoute);
  EXPECT_EQ(c->PickMode, PickMode::Objective);
}

}  // namespace
}  // namespace korvane::ui
