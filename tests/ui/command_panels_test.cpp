// Widget tests of the command panels in the main window's bottom strip, driven by clicks
// on the map and on the panels' own buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "command/orders.h"
#include "flow/map_interaction.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/command_panels.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/order_review.h"
#include "ui/supply_dialogs.h"

namespace korvane::ui {
namespace {

using korvane::testing::AddArmy;
using korvane::testing::AddCorps;
using korvane::testing::AddDivision;
using korvane::testing::AddTown;

// The data directory is fixed when the tests are built. The fixture passes it to the window
// together with a temporary directory of its own.
const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// Asks whether the widget would be seen if its window were on screen. A hidden parent makes the
// answer false, so a button in a closed row counts as not shown even though nobody hid the button
// itself.
bool Shown(QWidget* w) {
  return w->isVisibleTo(w->window());
}

// An open map of clear hexes in view from (1, 1), with a French army, a corps of two
// divisions, a town and a Prussian corps, all on hexes of their own.
class PanelWindow : public ::testing::Test {
 protected:
  // Builds the position in order: the window, which owns the campaign, then the map and sides,
  // then the units, and last the stacks. The helpers return slot numbers that later calls take as
  // parents, so the army must exist before the corps and the corps before its divisions.
  void SetUp() override {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    c = &window->campaign();
    TGame& g = c->Game;
    g.StartX = 1;
    g.StartY = 1;
    g.EndX = kMapColumns;
    g.EndY = kMapRows;
    g.Current = {1806, 10, 10, kMidDay};
    // At level 2 the panels show a unit's own figures, such as the 24500 infantry set below.
    // FullFogShowsTheReportedValues raises the French level to 3 to get the reported ones.
    g.Sides[1].Fog = 2;
    g.Sides[2].Fog = 2;
    g.Sides[kFrance].Control = true;
    for (auto& column : c->Map)
      for (TerrainMap& cell : column) {
        cell.Active = true;
        cell.Terrain = kClear;
      }
    c->PlayerSide = kFrance;
    c->EnemySide = kPrussia;
    army = AddArmy(*c, kFrance, 2, 2);
    corps = AddCorps(*c, army, 3, 3, "Lannes");
    dvn = AddDivision(*c, kFrance, corps, 5, 3);
    cavalry = AddDivision(*c, kFrance, corps, 5, 2, korvane::testing::kCavalryArm);
    town = AddTown(*c, 7, 4, "Neustadt (Saale)", kFrance);
    enemy = AddCorps(*c, AddArmy(*c, kPrussia, 10, 5), 9, 4, "Ruchel");
    // These codes come back as words on the corps panel: morale 2 reads "Brittle" and stance 2
    // reads "Hold". Urgency 4 is shown as the number itself.
    c->Game.CrpsHQ[corps].AvgMorale = 2;
    c->Game.CrpsHQ[corps].CrpStance = 2;
    c->Game.CrpsHQ[corps].Urgency = 4;
    c->Game.CrpsHQ[corps].Infantry = 24500;
    c->Game.CrpsHQ[corps].Stragglers = 1250;
    c->Game.CrpsHQ[corps].RetreatTown = town;
    c->Game.Ldrs[3].Name = "Napoleon";
    // The army names its leader by index, so its panel finds "Napoleon" through entry 3 of Ldrs.
    c->Game.ArmyHQ[army].Leader = 3;
    c->ViewX = 1;
    c->ViewY = 1;
    // The panels' order buttons appear in this mode. A test that needs another phase changes the
    // mode before its first click.
    c->MapMode = kMapOrders;
    // Must follow the placing of the units, because clicks find them through the stacks. A test
    // that adds a piece later has to call it again, as is done for the supply wagon.
    SetStackNmbr(*c);
    window->show();
    panels = window->commandPanels();
  }
  // Clicks a point inside the hex, 30 pixels right of and 40 below its reference point. The point
  // is not scaled, so this helper fits a map shown at 100 per cent zoom.
  void ClickHex(Word x, Word y, Qt::MouseButton b = Qt::LeftButton) {
    const ViewPoint p = HexReferencePoint(*c, x, y);
    QTest::mouseClick(window->mapBox(), b, {}, QPoint(p.x + 30, p.y + 40));
  }
  // Checks first that the player could see the button, so a click also proves that the right row
  // is open. A failed check ends this helper but not the test that called it, and the message
  // gives the button's text.
  void Click(PanelButton b) {
    QPushButton* button = panels->button(b);
    ASSERT_TRUE(Shown(button)) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Declared before the window, so it is destroyed after it: the directory is still there while
  // the window closes.
  korvane::testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  // Both pointers refer to objects of the window and are valid only as long as it lives.
  Campaign* c = nullptr;
  CommandPanels* panels = nullptr;
  Word army = 0, corps = 0, dvn = 0, cavalry = 0, town = 0, enemy = 0;
};

TEST_F(PanelWindow, ClickingUnitsOpensTheirPanelsWithTheirWords) {
  ClickHex(3, 3);
  ASSERT_EQ(panels->shownPanel(), 2);
  EXPECT_TRUE(Shown(panels->chqPanel()));
  EXPECT_EQ(panels->corpsText(0)->text(), "Lannes");
  EXPECT_EQ(panels->corpsText(7)->text(), "Brittle");
  EXPECT_EQ(panels->corpsText(13)->text(), "Hold");
  EXPECT_EQ(panels->corpsText(1)->text(), "Foraging");
  EXPECT_EQ(panels->corpsText(3)->text(), "24500");
  EXPECT_EQ(panels->corpsText(12)->text(), "Neustadt (Saale)");
  // Names come from files: markup in one is shown as written.
  for (QLabel* label : {panels->corpsText(0), panels->corpsText(12)})
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(panels->priorityUpDown()->value(), 4);
  EXPECT_TRUE(Shown(panels->corpsBtnPanel()));
  EXPECT_EQ(panels->button(PanelButton::CHQRest)->text(), "Rest next day");
  EXPECT_FALSE(Shown(panels->button(PanelButton::FreeDeploy)));
  SaveShot(window.get(), "corps_panel");

  c->Game.Brgd[dvn].Quality = 2;
  c->Game.Brgd[dvn].Fatigue = 6;
  ClickHex(5, 3);
  ASSERT_EQ(panels->shownPanel(), 3);
  EXPECT_FALSE(Shown(panels->chqPanel()));
  EXPECT_EQ(panels->brgdText(15)->text(), "Division 1(Lannes)");
  EXPECT_EQ(panels->brgdText(2)->text(), "Veteran");
  EXPECT_EQ(panels->brgdText(4)->text(), "Tired");
  EXPECT_EQ(panels->brgdText(5)->text(), "Engage");
  EXPECT_TRUE(Shown(panels->brgdBtnPanel()));
  EXPECT_FALSE(Shown(panels->dvnOrdersPanel()));
  SaveShot(window.get(), "division_panel");
  // A fatigue beyond the table keeps the word shown before.
  c->Game.Brgd[dvn].Fatigue = 101;
  ClickHex(5, 3);
  EXPECT_EQ(panels->brgdText(4)->text(), "Tired");

  ClickHex(2, 2);
  ASSERT_EQ(panels->shownPanel(), 1);
  EXPECT_EQ(panels->armyText(0)->text(), "Napoleon");
  EXPECT_TRUE(Shown(panels->armyBtnPanel()));
  SaveShot(window.get(), "army_panel");

  c->Game.Cities[town].VP = 5;
  c->Game.Cities[town].Spls = 300;
  TSupplyWagon& w = c->Game.Wgns[1];
  w.Active = true;
  w.Side = kFrance;
  w.ArmyBelong = army;
  w.LX = 8;
  w.LY = 5;
  w.AttType = 0;
  w.Attach = town;
  w.Supplies = 500;
  SetStackNmbr(*c);
  ClickHex(7, 4);
  ASSERT_EQ(panels->shownPanel(), 4);
  EXPECT_TRUE(Shown(panels->displayPanel()));
  EXPECT_EQ(panels->displayCaption(0)->text(), "Name");
  EXPECT_EQ(panels->displayValue(0)->text(), "Neustadt (Saale)");
  EXPECT_EQ(panels->displayValue(1)->text(), "5");
  EXPECT_EQ(panels->displayValue(2)->text(), "300");
  SaveShot(window.get(), "town_pane");
  ClickHex(8, 5);
  EXPECT_EQ(panels->displayCaption(0)->text(), "Going to ");
  EXPECT_EQ(panels->displayValue(0)->text(), "Neustadt (Saale)");
  EXPECT_EQ(panels->displayCaption(1)->text(), "Supplies");
  EXPECT_EQ(panels->displayValue(1)->text(), "500");
  EXPECT_EQ(panels->displayCaption(2)->text(), "");

  // An empty hex leaves the open panel; the other side's unit closes it.
  ClickHex(3, 3);
  ClickHex(20, 5);
  EXPECT_EQ(panels->shownPanel(), 2);
  ClickHex(9, 4);
  EXPECT_EQ(panels->shownPanel(), 0);
  EXPECT_FALSE(Shown(panels->chqPanel()));
}

TEST_F(PanelWindow, TheButtonRowsBelongToTheOrdersPhase) {
  // Units can still be inspected during movement: the clicks open the panels as usual, but without
  // the rows of order buttons.
  c->MapMode = kMapMovement;
  ClickHex(3, 3);
  EXPECT_TRUE(Shown(panels->chqPanel()));
  EXPECT_FALSE(Shown(panels->corpsBtnPanel()));
  ClickHex(5, 3);
  EXPECT_FALSE(Shown(panels->brgdBtnPanel()));
  ClickHex(2, 2);
  EXPECT_FALSE(Shown(panels->armyBtnPanel()));

  c->MapMode = kMapOrders;
  ClickHex(5, 3);
  EXPECT_TRUE(Shown(panels->brgdBtnPanel()));
  // The division's order buttons take the place of its ordinary row, so one of the two is visible
  // at a time.
  Click(PanelButton::DvnSetObj);
  EXPECT_TRUE(Shown(panels->dvnOrdersPanel()));
  EXPECT_FALSE(Shown(panels->brgdBtnPanel()));
  EXPECT_FALSE(Shown(panels->button(PanelButton::DvnScreen)));
  SaveShot(window.get(), "division_orders");
  // Cavalry may screen.
  ClickHex(5, 2);
  // Selecting another division has brought the ordinary row back, otherwise this click would fail
  // its visibility check.
  Click(PanelButton::DvnSetObj);
  EXPECT_TRUE(Shown(panels->button(PanelButton::DvnScreen)));
  Click(PanelButton::DvnScreen);
  // Stance 4 is "Screen". The button writes to the pending order, which reaches the division only
  // by messenger.
  EXPECT_EQ(c->Game.Brgd[cavalry].TempStance, 4);

  // The end of the orders phase closes the panels.
  window->HideCommandPanels();
  EXPECT_EQ(panels->shownPanel(), 0);
  EXPECT_FALSE(Shown(panels->brigadePanel()));
}

TEST_F(PanelWindow, ChangeDeploymentPlacesTheCorpsOnTheNextClick) {
  c->MapMode = kMapBetweenPhases;
  c->Deploying = true;
  // The whole map is made French, so the hex chosen for the corps lies on the player's own side.
  for (auto& column : c->Map)
    for (TerrainMap& cell : column) cell.Side = kFrance;
  ClickHex(3, 3);
  ASSERT_EQ(panels->shownPanel(), 2);
  EXPECT_FALSE(Shown(panels->corpsBtnPanel()));
  // The button only starts the placing and turns the grid on; the corps moves with the next click
  // on the map, which also ends the placing.
  Click(PanelButton::FreeDeploy);
  EXPECT_TRUE(c->PlacingCorps);
  EXPECT_TRUE(c->ShowHexGrid);
  ClickHex(12, 7);
  EXPECT_FALSE(c->PlacingCorps);
  EXPECT_EQ(c->Game.CrpsHQ[corps].LX, 12);
  EXPECT_EQ(c->Game.CrpsHQ[corps].LY, 7);
  // The division stood at (5, 3) and was not clicked: it moves along with its corps.
  EXPECT_EQ(c->Game.Brgd[dvn].LX, 12);
}

TEST_F(PanelWindow, ACorpsOrderPreparedByClicksIsSentThroughTheReview) {
  int reviews = 0;
  panels->reviewCorpsOrder = [&](Campaign& cc) {
    ++reviews;
    const std::vector<bool> ticked(CorpsOrderList(cc, cc.CurCrp).size(), true);
    return ReviewCorpsOrders(cc, cc.CurCrp, kSendReplace, ticked);
  };
  ClickHex(3, 3);
  Click(PanelButton::CHQSetObj);
  EXPECT_EQ(c->PickMode, PickMode::Objective);
  ClickHex(12, 6);
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_TRUE(c->ShowRoute);
  EXPECT_EQ(panels->shownPanel(), 2);  // the pick leaves the panel open

  Click(PanelButton::CHQSetRetreat);
  ClickHex(8, 4);  // no town here: the pick waits for another click
  EXPECT_EQ(c->PickMode, PickMode::RetreatTown);
  ClickHex(7, 4);
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_EQ(c->Game.CrpsHQ[corps].TempRetreat, town);

  Click(PanelButton::CHQAttack);
  Click(PanelButton::CHQRest);
  EXPECT_EQ(panels->button(PanelButton::CHQRest)->text(), "To Cancel Rest");
  Click(PanelButton::CHQRest);
  EXPECT_EQ(panels->button(PanelButton::CHQRest)->text(), "Rest Next Day");
  Click(PanelButton::CHQRest);
  QTest::mouseClick(panels->chqToTheGunsBox(), Qt::LeftButton);
  EXPECT_TRUE(c->Game.CrpsHQ[corps].TempMarchGuns);
  panels->priorityUpDown()->setValue(8);
  SaveShot(window.get(), "corps_order");
  Click(PanelButton::CHQSendOrders);

  EXPECT_EQ(reviews, 1);
  ASSERT_NE(c->NewMsgr, 0);
  const TMessenger& m = c->Game.Messenger[c->NewMsgr];
  EXPECT_TRUE(m.Active);
  EXPECT_EQ(m.ToCorps, corps);
  EXPECT_EQ(m.FromArmy, army);
  EXPECT_EQ(m.OX, 12);
  EXPECT_EQ(m.OY, 6);
  EXPECT_EQ(m.RetreatTown, town);
  EXPECT_EQ(m.NewStance, 3);
  EXPECT_EQ(m.Urgency, 8);
  EXPECT_TRUE(m.OrderRest);
  EXPECT_TRUE(m.MarchToGuns);
  EXPECT_EQ(m.Dvns[1], dvn);
  EXPECT_EQ(m.Dvns[2], cavalry);
  EXPECT_EQ(panels->shownPanel(), 0);
  EXPECT_FALSE(c->ShowRoute);

  // Without a corps selected the button does nothing.
  c->CorpsSelected = false;
  panels->SetDisplayPanel(2);
  panels->corpsBtnPanel()->show();
  Click(PanelButton::CHQSendOrders);
  EXPECT_EQ(reviews, 1);
}

TEST_F(PanelWindow, ADivisionOrderAndTheArmyAttachment) {
  ClickHex(5, 3);
  Click(PanelButton::DvnSetObj);
  Click(PanelButton::DvnObj);
  ClickHex(11, 8);
  EXPECT_EQ(c->Game.Brgd[dvn].TempOX, 11);
  EXPECT_EQ(c->Game.Brgd[dvn].TempOY, 8);
  Click(PanelButton::DvnHold);
  panels->dvnUrgency()->setValue(3);
  Word sent = 99;
  // The hook's return value is the player's answer, which the panel acts on after the call.
  panels->reviewDvnOrder = [&](Campaign& cc) {
    // The order row is closed before the review opens.
    EXPECT_FALSE(Shown(panels->dvnOrdersPanel()));
    sent = ReviewDvnOrders(cc, cc.CurDvn, kSendReplace);
    return sent;
  };
  Click(PanelButton::DvnSendOrders);
  EXPECT_EQ(sent, kSendReplace);
  EXPECT_EQ(panels->shownPanel(), 0);
  const TMessenger& m = c->Game.Messenger[c->NewMsgr];
  EXPECT_EQ(m.ToDvn, dvn);
  EXPECT_EQ(m.NewStance, 2);
  EXPECT_EQ(m.Urgency, 3);
  EXPECT_EQ(m.OX, 11);

  // "Transfer to Other HQ" opens the transfer dialog for the selected division.
  ClickHex(5, 3);
  bool transferOpened = false;
  // The handler must be in place before the click, since the dialog runs inside it and the click
  // returns after the dialog has closed.
  OnNextModal([&](QWidget* w) {
    transferOpened = dynamic_cast<TransferDialog*>(w) != nullptr;
    static_cast<QDialog*>(w)->reject();
  });
  Click(PanelButton::DvnTransfer);
  EXPECT_TRUE(transferOpened);

  ClickHex(2, 2);
  OnNextModal([](QWidget* w) {
    auto* dialog = dynamic_cast<HQAttachDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    // Row 1 is the second line and stands for the corps. Ending with 1 is Qt's Accepted, so the
    // choice is taken over.
    dialog->list()->setCurrentRow(1);
    dialog->done(1);
  });
  Click(PanelButton::AttachToCorps);
  EXPECT_EQ(c->Game.ArmyHQ[army].AttachHQ, corps);
  // The army's own objective needs no review.
  Click(PanelButton::AHQSetObj);
  ClickHex(14, 9);
  EXPECT_EQ(c->Game.ArmyHQ[army].OX, 14);
  EXPECT_EQ(c->Game.ArmyHQ[army].OY, 9);
}

// The panel's "Send Orders" opens the real review window of the main window: "Abort
// Orders" gives the messenger back, "Send/Replace" sends what the panel prepared with the
// divisions left ticked.
TEST_F(PanelWindow, TheReviewWindowSettlesTheOrderOfThePanel) {
  // Counts the free messenger slots, starting at 1 because 0 stands for none. An aborted order
  // must leave the count as it was, and a sent one lowers it by one.
  auto freeMessengers = [&] {
    int n = 0;
    for (Word m = 1; m <= kMessengers; ++m) n += c->Game.Messenger[m].Active ? 0 : 1;
    return n;
  };
  const int before = freeMessengers();
  ClickHex(3, 3);
  Click(PanelButton::CHQSetObj);
  // The objective is the town's own hex, which is why the review can name it instead of giving
  // coordinates.
  ClickHex(7, 4);
  Click(PanelButton::CHQHold);

  QString objective;
  OnNextModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<TCorpsHQDlg*>(w);
    ASSERT_NE(dialog, nullptr);
    objective = dialog->Text(3)->text();
    QTest::mouseClick(dialog->SendOrdersToCorpsBtn4, Qt::LeftButton);
  });
  Click(PanelButton::CHQSendOrders);
  EXPECT_EQ(objective, "To : Neustadt (Saale)");
  EXPECT_EQ(freeMessengers(), before);
  EXPECT_TRUE(window->hotSpotsOn());

  // Nothing is picked again after the abort. The second order still carries (7, 4) and Hold, so
  // giving the messenger back does not wipe what was prepared on the panel.
  ClickHex(3, 3);
  int listed = 0;
  OnNextModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<TCorpsHQDlg*>(w);
    ASSERT_NE(dialog, nullptr);
    listed = dialog->BrgdsCLB->count();
    // Unticks the infantry division. The cavalry then moves up to the first place in the
    // messenger's list, leaving no gap.
    dialog->BrgdsCLB->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dialog->SendOrdersToCorpsBtn1, Qt::LeftButton);
  });
  Click(PanelButton::CHQSendOrders);
  EXPECT_EQ(listed, 2);
  ASSERT_EQ(freeMessengers(), before - 1);
  const TMessenger& m = c->Game.Messenger[c->NewMsgr];
  EXPECT_EQ(m.ToCorps, corps);
  EXPECT_EQ(m.NewStance, 2);
  EXPECT_EQ(m.OX, 7);
  EXPECT_EQ(m.OY, 4);
  EXPECT_FALSE(m.Addition);
  EXPECT_EQ(m.Dvns[1], cavalry);
  EXPECT_EQ(m.Dvns[2], 0);
}

TEST_F(PanelWindow, TheArmyButtonsOpenTheSupplyWindows) {
  ClickHex(2, 2);
  ASSERT_EQ(panels->shownPanel(), 1);
  bool supplyOpened = false;
  OnNextModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<TSupplyStatus*>(w);
    supplyOpened = dialog != nullptr;
    if (dialog) QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
  });
  Click(PanelButton::AHQCallSply);
  EXPECT_TRUE(supplyOpened);

  // Starts at -1 so that a count of 0 can only come from a window that really opened.
  int hospitalLines = -1;
  OnNextModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<THospDepForm*>(w);
    if (dialog) hospitalLines = dialog->DepotListBox->count();
    if (dialog) QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
  });
  Click(PanelButton::AHQHospital);
  EXPECT_EQ(hospitalLines, 0);  // the only town is too small for a hospital
  EXPECT_EQ(c->TownOrderKind, 1);
  EXPECT_TRUE(window->hotSpotsOn());
}

// Under full fog the corps and division panels show what the last reports said, while the
// objective, retreat town and stance the army gave stay the true ones.
TEST_F(PanelWindow, FullFogShowsTheReportedValues) {
  c->Game.Sides[kFrance].Fog = 3;
  TCorps& k = c->Game.CrpsHQ[corps];
  k.ReportedInfantry = 19000;
  k.ReportedMorale = 1;
  k.OX[1] = 12;
  k.OY[1] = 6;
  TBrigade& d = c->Game.Brgd[dvn];
  d.Fatigue = 2;
  d.ReportedFatigue = 10;
  d.ReportedStance = 1;
  d.ReportedStragglers = 300;
  // The corps' figure is added up from its divisions' reports, 300 + 45 = 345; its own 1250
  // stragglers from the set-up are not shown.
  c->Game.Brgd[cavalry].ReportedStragglers = 45;
  ClickHex(3, 3);
  EXPECT_EQ(panels->corpsText(3)->text(), "19000");
  EXPECT_EQ(panels->corpsText(7)->text(), "Wavering");
  EXPECT_EQ(panels->corpsText(8)->text(), "345");
  EXPECT_EQ(panels->corpsText(9)->text(), "12,6");
  EXPECT_EQ(panels->corpsText(12)->text(), "Neustadt (Saale)");
  EXPECT_EQ(panels->corpsText(13)->text(), "Hold");
  ClickHex(5, 3);
  EXPECT_EQ(panels->brgdText(4)->text(), "Exhausted");
  // Reported stance 1 reads "Fallback". For a division the stance shown is the reported one,
  // unlike the corps' "Hold" above.
  EXPECT_EQ(panels->brgdText(5)->text(), "Fallback");
}

}  // namespace
}  // namespace korvane::ui
