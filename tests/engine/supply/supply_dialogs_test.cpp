// What the quartermaster's windows show: the lines of the supply train dialog, its
// status and selection lines as the player clicks, and the town dialog's lists. What
// forming a train and sending a town order do is tested in supply_orders_test.cpp.
#include "supply/supply_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "supply/wagons.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddTown;
using testing::NewCampaign;
using Lines = std::vector<std::string>;

// The player's French army with its centre of operations at Bamberg, a depot at Kronach,
// a town Jena (no stock) and a corps under Davout.
class SupplyDialogsTest : public ::testing::Test {
 protected:
  SupplyDialogsTest() {
    army = AddArmy(*c, kFrance, 10, 10);
    c->CurArmy = army;
    centre = AddTown(*c, 10, 20, "Bamberg", kFrance);
    g.Cities[centre].Size = 3;
    g.Cities[centre].Spls = 120;
    g.ArmyHQ[army].CommSource = static_cast<Byte>(centre);
    depot = AddTown(*c, 12, 12, "Kronach", kFrance);
    g.Cities[depot].Size = 2;
    g.Cities[depot].Spls = 30;
    jena = AddTown(*c, 14, 14, "Jena", kFrance);
    g.Cities[jena].Size = 1;
    corps = AddCorps(*c, army, 8, 8, "Davout");
    g.CrpsHQ[corps].CrySupplies = 45;
  }

  SupplyStatusView Filled(Word side = kFrance) {
    SupplyStatusView v;
    FillSupplyStatus(*c, side, v);
    return v;
  }

  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word army = 0;
  Word centre = 0;
  Word depot = 0;
  Word jena = 0;
  Word corps = 0;
};

TEST_F(SupplyDialogsTest, FillingListsWhatThePlayerHolds) {
  const Word enemy = AddTown(*c, 30, 30, "Magdeburg", kPrussia);
  g.Cities[enemy].Spls = 90;
  g.Cities[enemy].Size = 4;
  AddCorps(*c, AddArmy(*c, kPrussia, 40, 30), 30, 30, "Hohenlohe");
  g.Cities[jena].Name = "Neustadt an der O";  // 17 letters, the longest a town has

  const SupplyStatusView v = Filled();

  EXPECT_EQ(v.DepotLines, (Lines{"Kronach : 30 supplies"}));
  EXPECT_EQ(c->DepotList, (std::vector<Word>{depot}));
  EXPECT_EQ(v.CityLines, (Lines{"Bamberg", "Kronach", "Neustadt an der O"}));
  EXPECT_EQ(c->SupplyCityList, (std::vector<Word>{centre, depot, jena}));
  EXPECT_EQ(v.CorpsLines, (Lines{"Davout (45)"}));
  EXPECT_EQ(c->SupplyCorpsList, (std::vector<Word>{corps}));
  EXPECT_EQ(v.LabelEffect7, "Supplies At Operations Center : 120");
  EXPECT_EQ(v.LabelEffect3, "Select city to send supplies to the ctr of ops at Bamberg");
  EXPECT_EQ(v.LabelEffect2, "Set city to send supplies from the ctr of ops at  Bamberg");
  EXPECT_FALSE(v.Selecting);

  // Under full fog stocks are the reported ones, and so is the centre's owner.
  g.Sides[kFrance].Fog = 3;
  g.Cities[depot].ReportedSply = 25;
  g.Cities[centre].ReportedSply = 70;
  g.CrpsHQ[corps].ReportedSpls = 12;
  const SupplyStatusView fog = Filled();
  EXPECT_EQ(fog.DepotLines, (Lines{"Kronach : 25 supplies"}));
  EXPECT_EQ(fog.CorpsLines, (Lines{"Davout (12)"}));
  EXPECT_EQ(fog.LabelEffect7, "Supplies At Operations Center : 70");
  g.Cities[centre].ReportedSide = kPrussia;
  EXPECT_EQ(Filled().LabelEffect7, "No Operations Center");
}

TEST_F(SupplyDialogsTest, WithoutACentreThereIsNoStatusAndNoCaptions) {
  g.Cities[centre].Side = kPrussia;
  EXPECT_EQ(Filled().LabelEffect7, "No Operations Center");
  g.ArmyHQ[army].CommSource = 0;
  SupplyStatusView v = Filled();
  EXPECT_EQ(v.LabelEffect7, "No Operations Center");
  EXPECT_EQ(v.LabelEffect3, "");
  EXPECT_EQ(v.LabelEffect2, "");
  // A depot may still be chosen, but there is no centre to report on.
  SupplyTrainChoice choice;
  ASSERT_EQ(c->DepotList, (std::vector<Word>{depot}));
  ASSERT_TRUE(ChooseSupplyDepot(*c, 0, choice, v));
  EXPECT_EQ(v.LabelEffect7, "No Operations Center");
}

// The wagons of the side asked for, unless that side plays under full fog.
TEST_F(SupplyDialogsTest, WagonLinesTellWhereEachWagonIsGoing) {
  FormWagon(*c, kFrance, army, 12, 12, kToTown, centre, 40);
  FormWagon(*c, kPrussia, 0, 30, 30, kToTown, centre, 5);
  FormWagon(*c, kFrance, army, 10, 20, kToCorps, corps, 60);
  FormWagon(*c, kFrance, army, 9, 9, 0, 0, 7);
  EXPECT_EQ(Filled().WagonLines,
            (Lines{"Location 12,12  To: Bamberg Supplies 40",
                   "Location 10,20  To: Davout Supplies 60", "Location 9,9 Supplies 7"}));
  EXPECT_EQ(Filled(kPrussia).WagonLines, (Lines{"Location 30,30  To: Bamberg Supplies 5"}));
  g.Sides[kFrance].Fog = 3;
  EXPECT_TRUE(Filled().WagonLines.empty());

  g.Sides[kFrance].Fog = 2;
  for (Word w = 1; w <= kWagons; ++w) FormWagon(*c, kFrance, army, 1, 1, kToTown, centre, 1);
  EXPECT_EQ(Filled().WagonLines.size(), kWagonLinesShown);
}

TEST_F(SupplyDialogsTest, ChoosingALineShowsTheSelectionAndTheSourceStock) {
  SupplyStatusView v = Filled();
  SupplyTrainChoice choice;
  choice.SupplyCorpsTo = corps;

  ASSERT_TRUE(ChooseSupplyDepot(*c, 0, choice, v));
  EXPECT_EQ(choice.SupplyCityFrom, depot);
  EXPECT_EQ(choice.SupplyCorpsTo, 0);
  EXPECT_EQ(v.LabelEffect4, "Kronach selected, assign supplies");
  EXPECT_EQ(v.LabelEffect7, "Supplies At Operations Center : 120");
  EXPECT_TRUE(v.Selecting);

  ASSERT_TRUE(ChooseSupplyCity(*c, 2, choice, v));
  EXPECT_EQ(choice.SupplyCityTo, jena);
  EXPECT_EQ(choice.SupplyCityFrom, 0);
  EXPECT_EQ(v.LabelEffect4, "Jena selected, assign supplies");

  g.Ldrs[g.CrpsHQ[corps].Leader].Name = "Bernadotte Ponte Co";  // 19 letters, the longest
  ASSERT_TRUE(ChooseSupplyCorps(*c, 0, choice, v));
  EXPECT_EQ(choice.SupplyCorpsTo, corps);
  EXPECT_EQ(choice.SupplyCityTo, 0);
  EXPECT_EQ(v.LabelEffect4, "Bernadotte Ponte Co selected, assign supplies");

  // Lines that are not there choose nothing.
  const SupplyTrainChoice kept = choice;
  EXPECT_FALSE(ChooseSupplyDepot(*c, 1, choice, v));
  EXPECT_FALSE(ChooseSupplyCity(*c, -1, choice, v));
  EXPECT_FALSE(ChooseSupplyCorps(*c, 5, choice, v));
  EXPECT_EQ(choice.SupplyCorpsTo, kept.SupplyCorpsTo);
}

// A town chosen as a destination reports what the centre can send from.
TEST_F(SupplyDialogsTest, TownChoiceStatusFollowsTheCentre) {
  struct Case {
    const char* name;
    Word fog;
    Byte side, reportedSide;
    Word commSource;
    const char* status;
  };
  const std::vector<Case> cases{
      {"the player's centre", 2, kFrance, kFrance, 1, "Supplies At Operations Center : 120"},
      {"centre taken", 2, kPrussia, kFrance, 1, "Enemy Controlled"},
      {"reported the player's", 3, kPrussia, kFrance, 1, "Supplies At Operations Center : 80"},
      {"reported lost", 3, kFrance, kPrussia, 1, "Enemy Controlled"},
      {"no centre", 2, kFrance, kFrance, 0, "No Depot"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    g.Sides[kFrance].Fog = k.fog;
    g.Cities[centre].Side = kFrance;
    g.Cities[centre].ReportedSply = 80;
    g.ArmyHQ[army].CommSource = static_cast<Byte>(k.commSource == 0 ? 0 : centre);
    SupplyStatusView v = Filled();
    g.Cities[centre].Side = k.side;
    g.Cities[centre].ReportedSide = k.reportedSide;
    SupplyTrainChoice choice;
    ASSERT_TRUE(ChooseSupplyCity(*c, 1, choice, v));
    EXPECT_EQ(v.LabelEffect7, k.status);
  }
}

// The town lists are the player's; a line whose town or corps is not of the army's side
// (the army commanded is not the player's) is listed but cannot be chosen.
TEST_F(SupplyDialogsTest, OnlyTheArmysOwnTownsAndCorpsCanBeChosen) {
  SupplyStatusView v = Filled();
  g.ArmyHQ[army].Side = kPrussia;
  SupplyTrainChoice choice;
  EXPECT_FALSE(ChooseSupplyCity(*c, 0, choice, v));
  EXPECT_FALSE(ChooseSupplyCorps(*c, 0, choice, v));
  EXPECT_EQ(choice.SupplyCityTo, 0);
  EXPECT_FALSE(v.Selecting);
  // A depot is the player's own business.
  EXPECT_TRUE(ChooseSupplyDepot(*c, 0, choice, v));
}

TEST_F(SupplyDialogsTest, TownDialogTitlesAndLines) {
  g.Cities[jena].Spls = 5;
  struct Case {
    Word kind;
    const char* title;
    Lines lines;
  };
  const std::vector<Case> cases{
      {kOrderCommCentre, "Select town to set as supply source", {"Bamberg"}},
      {kOrderHospital, "Select town to move the hospital to", {"Bamberg", "Kronach"}},
      {kOrderBurnDepot,
       "Select town with supply depot to burn",
       {"Bamberg with 120 supplies", "Kronach with 30 supplies", "Jena with 5 supplies"}},
      {kListDepots,
       "List of all friendly depots",
       {"Bamberg with 120 supplies", "Kronach with 30 supplies", "Jena with 5 supplies"}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(TownDialogTitle(k.kind), k.title);
    EXPECT_EQ(TownDialogLines(*c, k.kind), k.lines) << k.title;
    EXPECT_EQ(c->DepotList.size(), k.lines.size());
  }
  // Under full fog the depot list shows the reported stocks; burning goes by the truth.
  g.Sides[kFrance].Fog = 3;
  g.Cities[depot].ReportedSply = 12;
  EXPECT_EQ(TownDialogLines(*c, kListDepots), (Lines{"Kronach with 12 supplies"}));
  EXPECT_EQ(c->DepotList, (std::vector<Word>{depot}));
  EXPECT_EQ(TownDialogLines(*c, kOrderBurnDepot).size(), 3u);
}

}  // namespace
}  // namespace korvane
