// The quartermaster's windows driven by clicks: choosing a line, the amount and its
// limit, forming a train under full fog, and the town dialog's messengers.
#include "ui/supply_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "supply/supply_orders.h"
#include "support/campaign_builder.h"
#include "support/widget_helpers.h"

namespace korvane::ui {
namespace {

using korvane::testing::AddArmy;
using korvane::testing::AddCorps;
using korvane::testing::AddTown;
using korvane::testing::NewCampaign;

void ClickRow(QListWidget* list, int row) {
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// Types a new amount into the box, as the player would.
void TypeAmount(QSpinBox* box, int amount) {
  box->selectAll();
  QTest::keyClicks(box, QString::number(amount));
}

// The player's French army with its centre of operations at Bamberg (100 supplies), a
// depot at Kronach (40), a town Jena and Davout's corps.
class SupplyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.fill(QColor(0x80, 0x90, 0x70));
    army = AddArmy(*c, kFrance, 10, 10);
    c->CurArmy = army;
    centre = AddTown(*c, 10, 20, "Bamberg", kFrance);
    g.Cities[centre].Size = 3;
    g.Cities[centre].Spls = 100;
    g.ArmyHQ[army].CommSource = static_cast<Byte>(centre);
    depot = AddTown(*c, 12, 12, "Kronach", kFrance);
    g.Cities[depot].Size = 2;
    g.Cities[depot].Spls = 40;
    jena = AddTown(*c, 14, 14, "Jena", kFrance);
    g.Cities[jena].Size = 2;
    corps = AddCorps(*c, army, 8, 8, "Davout");
  }

  std::unique_ptr<TSupplyStatus> Open() {
    auto dialog = std::make_unique<TSupplyStatus>(nullptr, view, *c, kFrance);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }

  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  QImage view{745, 534, QImage::Format_RGB32};
  Word army = 0;
  Word centre = 0;
  Word depot = 0;
  Word jena = 0;
  Word corps = 0;
};

// Under full fog the player sends for a depot's stock without knowing it: the wagon
// takes all the depot really holds and his own figure drops by what he asked for.
TEST_F(SupplyDialogTest, FullFogDepotTrainTakesTheWholeActualStock) {
  g.Sides[kFrance].Fog = 3;
  g.Cities[depot].ReportedSply = 25;
  g.Cities[centre].ReportedSply = 100;
  auto d = Open();
  EXPECT_FALSE(d->SendSupplyBtn->isVisible());
  EXPECT_FALSE(d->Edit1->isVisible());
  EXPECT_EQ(d->Edit1->value(), 1);
  ASSERT_EQ(d->DepotListBox->count(), 1);
  EXPECT_EQ(d->DepotListBox->item(0)->text(), "Kronach : 25 supplies");

  ClickRow(d->DepotListBox, 0);
  EXPECT_TRUE(d->SendSupplyBtn->isVisible());
  EXPECT_EQ(d->LabelEffect4->text(), "Kronach selected, assign supplies");
  TypeAmount(d->Edit1, 10);
  EXPECT_EQ(d->Edit1->value(), 10);
  SaveShot(d.get(), "supply_train_chosen");
  QTest::mouseClick(d->SendSupplyBtn, Qt::LeftButton);

  EXPECT_EQ(g.Wgns[1].Supplies, 40);
  EXPECT_EQ(g.Wgns[1].Attach, centre);
  EXPECT_EQ(g.Cities[depot].Spls, 0);
  EXPECT_EQ(g.Cities[depot].ReportedSply, 15);
  // The window is filled again: the player's figure, no wagons shown under full fog,
  // and the button hidden until a line is chosen again.
  EXPECT_EQ(d->DepotListBox->item(0)->text(), "Kronach : 15 supplies");
  EXPECT_EQ(d->FindSupply->count(), 0);
  EXPECT_FALSE(d->SendSupplyBtn->isVisible());
  EXPECT_EQ(d->choice().SupplyCityFrom, depot);
}

// The amount is held to what the source holds as the player knows it; under full fog a
// centre not known to be his sets no limit, and its wagon leaves empty.
TEST_F(SupplyDialogTest, AmountLimitAndTrainsFromTheCentre) {
  g.Sides[kFrance].Fog = 3;
  g.Cities[centre].ReportedSply = 60;
  auto d = Open();
  EXPECT_EQ(d->LabelEffect7->text(), "Supplies At Operations Center : 60");
  ClickRow(d->CorpsSupplyListBox, 0);
  EXPECT_EQ(d->LabelEffect4->text(), "Davout selected, assign supplies");
  TypeAmount(d->Edit1, 100);
  EXPECT_EQ(d->Edit1->value(), 60);
  QTest::mouseClick(d->SendSupplyBtn, Qt::LeftButton);
  EXPECT_EQ(g.Wgns[1].Supplies, 60);
  EXPECT_EQ(g.Wgns[1].Attach, corps);
  EXPECT_EQ(g.Cities[centre].Spls, 40);
  EXPECT_EQ(g.Cities[centre].ReportedSply, 0);

  g.Cities[centre].ReportedSide = kPrussia;
  ClickRow(d->CitySupplyListBox, 2);
  EXPECT_EQ(d->LabelEffect7->text(), "Enemy Controlled");
  EXPECT_EQ(d->LabelEffect4->text(), "Jena selected, assign supplies");
  TypeAmount(d->Edit1, 150);
  EXPECT_EQ(d->Edit1->value(), 150);
  QTest::mouseClick(d->SendSupplyBtn, Qt::LeftButton);
  EXPECT_EQ(g.Wgns[2].Supplies, 0);
  EXPECT_EQ(g.Wgns[2].Attach, jena);
  EXPECT_EQ(g.Cities[centre].Spls, 40);

  // Without fog a depot's own stock limits the amount.
  g.Sides[kFrance].Fog = 2;
  auto clear = Open();
  ClickRow(clear->DepotListBox, 0);
  QTest::keyClick(clear->Edit1, Qt::Key_Up);
  EXPECT_EQ(clear->Edit1->value(), 2);
  TypeAmount(clear->Edit1, 50);
  EXPECT_EQ(clear->Edit1->value(), 40);
  EXPECT_EQ(clear->FindSupply->count(), 2);
  EXPECT_EQ(clear->FindSupply->item(0)->text(), "Location 10,20  To: Davout Supplies 60");
}

TEST_F(SupplyDialogTest, EmptyListsAreDisabledAndExitCloses) {
  g.Cities[depot].Spls = 0;
  g.Cities[centre].Spls = 0;
  g.ArmyHQ[army].CommSource = 0;
  auto d = Open();
  EXPECT_FALSE(d->DepotListBox->isEnabled());
  EXPECT_TRUE(d->CitySupplyListBox->isEnabled());
  EXPECT_EQ(d->LabelEffect7->text(), "No Operations Center");
  ClickRow(d->CorpsSupplyListBox, 0);
  QTest::mouseClick(d->SendSupplyBtn, Qt::LeftButton);  // no centre: no train
  EXPECT_FALSE(g.Wgns[1].Active);
  QTest::mouseClick(d->OKBtn, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
}

// The French work on blue, everyone else on grey.
TEST_F(SupplyDialogTest, WindowColourFollowsTheSide) {
  view.fill(Qt::white);
  TSupplyStatus french(nullptr, view, *c, kFrance);
  TSupplyStatus other(nullptr, view, *c, kPrussia);
  const QColor blue = french.grab().toImage().pixelColor(4, 4);
  const QColor grey = other.grab().toImage().pixelColor(4, 4);
  EXPECT_GT(blue.blue(), blue.red() + 20);
  EXPECT_LT(std::abs(grey.red() - grey.blue()), 10);
  SaveShot(&french, "supply_train_french");
}

TEST_F(SupplyDialogTest, EveryClickOnATownSendsTheOrderKind) {
  c->TownOrderKind = kOrderHospital;
  THospDepForm d(nullptr, view, *c, kOrderHospital);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.LabelEffect2->text(), "Select town to move the hospital to");
  ASSERT_EQ(d.DepotListBox->count(), 3);
  EXPECT_TRUE(d.LabelEffect1->isVisible());
  EXPECT_EQ(d.LabelEffect1->text(), "");
  for (int click = 1; click <= 12; ++click) ClickRow(d.DepotListBox, 1);
  EXPECT_EQ(d.LabelEffect1->text(), "Messenger sent to Kronach");
  for (Word m = 1; m <= 12; ++m) {
    EXPECT_TRUE(g.Messenger[m].Active) << m;
    EXPECT_EQ(g.Messenger[m].ToCity, depot);
    EXPECT_EQ(g.Messenger[m].Other, kOrderHospital);
  }
  EXPECT_FALSE(g.Messenger[13].Active);
  SaveShot(&d, "town_dialog_hospital");
  // With every messenger out the click says so instead of sending.
  for (Word m = 13; m <= kMessengers; ++m) {
    g.Messenger[m].Active = true;
    g.Messenger[m].Side = kFrance;
  }
  ClickRow(d.DepotListBox, 1);
  EXPECT_EQ(d.LabelEffect1->text(), "No messenger is free.");
}

TEST_F(SupplyDialogTest, EntryPointsSetTheOrderKindBeforeTheList) {
  struct Case {
    std::function<void()> open;
    Word kind;
    const char* title;
  };
  const std::vector<Case> cases{
      {[this] { CallSetUpLOC(nullptr, view, *c); }, kOrderCommCentre,
       "Select town to set as supply source"},
      {[this] { CallBurnDepot(nullptr, view, *c); }, kOrderBurnDepot,
       "Select town with supply depot to burn"},
      {[this] { CallSetUpHospital(nullptr, view, *c); }, kOrderHospital,
       "Select town to move the hospital to"},
  };
  for (const Case& k : cases) {
    QString title;
    QTimer::singleShot(0, [&] {
      auto* d = dynamic_cast<THospDepForm*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      title = d->LabelEffect2->text();
      ClickRow(d->DepotListBox, 0);
      QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    k.open();
    EXPECT_EQ(title, k.title);
    EXPECT_EQ(c->TownOrderKind, k.kind);
    EXPECT_EQ(g.Messenger[c->NewMsgr].Other, k.kind);
    EXPECT_EQ(g.Messenger[c->NewMsgr].ToCity, c->DepotList[0]);
  }
}

// The depot list is for reading: a click sends nothing, whatever order was chosen last;
// the depot chosen when "OK" is pressed is centred on the map.
TEST_F(SupplyDialogTest, DepotListSendsNothingAndCentresTheChosenDepot) {
  c->TownOrderKind = kOrderBurnDepot;
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<THospDepForm*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LabelEffect2->text(), "List of all friendly depots");
    EXPECT_FALSE(d->LabelEffect1->isVisible());
    ASSERT_EQ(d->DepotListBox->count(), 2);
    EXPECT_EQ(d->DepotListBox->item(1)->text(), "Kronach with 40 supplies");
    ClickRow(d->DepotListBox, 0);
    ClickRow(d->DepotListBox, 1);
    SaveShot(d, "depot_list");
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
  });
  ListOfDepots(nullptr, view, *c);
  for (const TMessenger& m : g.Messenger) EXPECT_FALSE(m.Active);
  EXPECT_EQ(c->TownOrderKind, kOrderBurnDepot);
  EXPECT_EQ(ui.scrolledX, 12);
  EXPECT_EQ(ui.scrolledY, 12);
}

}  // namespace
}  // namespace korvane::ui
