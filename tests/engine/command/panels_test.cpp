// The command panels without a window: the words and values each panel shows (true or,
// under full fog, as last reported), the order buttons, picks on the map and sending.
#include "command/panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command/messengers.h"
#include "command/orders.h"
#include "flow/map_interaction.h"
#include "headless_frontend.h"
#include "movement/route.h"
#include "state/codes.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::NewCampaign;

// The part of a trace the map draws.
Table<Byte, 20> FirstSteps(const TracedRoute& route) {
  Table<Byte, 20> steps;
  for (Word i = 1; i <= 20; ++i) steps[i] = route.Steps[i];
  return steps;
}

// Each test gets its own French army at (5, 5), a corps under it at (10, 10) and a division of
// that corps on the same hex. The Select helpers set the current unit number and the selection
// flags by hand, because the panel functions and button handlers take both from the campaign. The
// map starts in orders mode, the mode in which the panels offer their button rows.
struct PanelFixture : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word army = 0;
  Word corps = 0;
  Word dvn = 0;

  void SetUp() override {
    army = AddArmy(*c, kFrance, 5, 5);
    corps = AddCorps(*c, army, 10, 10, "Lannes");
    dvn = AddDivision(*c, kFrance, corps, 10, 10);
    c->MapMode = kMapOrders;
  }
  void SelectCorps() {
    c->CurCrp = corps;
    c->CorpsSelected = true;
    c->DvnSelected = false;
    c->ArmySelected = false;
  }
  // CorpsSelected is left as it was, unlike in the other two helpers. After SelectCorps followed
  // by SelectDivision both flags are true and CurCrp still names the corps, so one test can fill
  // both panels, and another can check that a pick goes to the division.
  void SelectDivision() {
    c->CurDvn = dvn;
    c->DvnSelected = true;
    c->ArmySelected = false;
  }
  void SelectArmy() {
    c->CurArmy = army;
    c->ArmySelected = true;
    c->CorpsSelected = false;
    c->DvnSelected = false;
  }
  // A left click on the middle of hex (x, y) of the view.
  ClickResult ClickHex(Word x, Word y) {
    // Resetting the view origin before each click keeps the pixel position independent of earlier
    // scrolling. HexReferencePoint gives a point of the hex in view coordinates, and the offset of
    // 30 and 40 moves the click from there into the hex.
    c->ViewX = 1;
    c->ViewY = 1;
    const ViewPoint p = HexReferencePoint(*c, x, y);
    return LeftClickOnMap(*c, p.x + 30, p.y + 40);
  }
};

TEST_F(PanelFixture, FatigueWordsAndTheValueThatKeepsThePreviousWord) {
  struct Case {
    Word fatigue;
    LabelText word;
  };
  SelectDivision();
  // The cases sit on both sides of each threshold: 4 is still Fresh and 5 is Tired, 9 is still
  // Tired and 10 is Exhausted. At 101 the label holds no value, which tells the caller to leave
  // the old word standing and is not the same as an empty string.
  for (const Case& k : {Case{0, "Fresh"}, Case{4, "Fresh"}, Case{5, "Tired"}, Case{9, "Tired"},
                        Case{10, "Exhausted"}, Case{100, "Exhausted"}, Case{101, std::nullopt}}) {
    SCOPED_TRACE(k.fatigue);
    c->Game.Brgd[dvn].Fatigue = k.fatigue;
    EXPECT_EQ(BrigadeOrdersDialog(*c).BrgdText4, k.word);
  }
}

TEST_F(PanelFixture, MoraleWordsAreTheSameForCorpsAndDivisions) {
  // The order matters: SelectCorps clears DvnSelected, so calling it second would leave the
  // division panel without a selected division.
  SelectCorps();
  SelectDivision();
  for (Word m : {1, 2, 5}) {
    SCOPED_TRACE(m);
    c->Game.CrpsHQ[corps].AvgMorale = static_cast<Byte>(m);
    c->Game.Brgd[dvn].OverallMorale = static_cast<Byte>(m);
    const LabelText want = m == 1   ? LabelText("Wavering")
                           : m == 2 ? LabelText("Brittle")
                                    : std::nullopt;
    EXPECT_EQ(CorpsOrdersDialog(*c).CorpsText7, want);
    EXPECT_EQ(BrigadeOrdersDialog(*c).BrgdText7, want);
  }
  // The stance tables differ between the two.
  c->Game.CrpsHQ[corps].CrpStance = 2;
  // Both units hold the same number, 2, so the different words can come only from the two tables:
  // Hold for the corps, Defend for the division.
  c->Game.Brgd[dvn].CurStance = 2;
  EXPECT_EQ(CorpsOrdersDialog(*c).CorpsText13, LabelText("Hold"));
  EXPECT_EQ(BrigadeOrdersDialog(*c).BrgdText5, LabelText("Defend"));
  // Quality 5 has no word, so the label again carries no value rather than an empty text.
  c->Game.Brgd[dvn].Quality = 5;
  EXPECT_EQ(BrigadeOrdersDialog(*c).BrgdText2, std::nullopt);
}

TEST_F(PanelFixture, FullFogShowsReportedStrengthsButCurrentOrders) {
  const Word jena = AddTown(*c, 20, 20, "Jena", kFrance);
  const Word weimar = AddTown(*c, 22, 20, "Weimar", kFrance);
  const Word second = AddDivision(*c, kFrance, corps, 11, 10);
  // This division stands on the same hex as the second one but belongs to no corps. Its 1000
  // reported stragglers would turn the expected 42 into 1042 if the sum were taken by place or by
  // side instead of by corps.
  const Word elsewhere = AddDivision(*c, kFrance, 0, 11, 10);
  TCorps& k = c->Game.CrpsHQ[corps];
  // True and reported values differ in every pair set here, so a panel that reads the wrong one
  // cannot pass by chance. Stragglers and wounded get no reported value on the corps itself; under
  // full fog they are summed from its divisions, 30 + 12 = 42 and 7 + 8 = 15.
  k.OrderToGuns = true;
  k.CurDepot = jena;
  k.CrySupplies = 900;
  k.AvgFatigue = 7;
  k.AvgMorale = 4;
  k.Infantry = 20000;
  k.Cavalry = 3000;
  k.Guns = 60;
  k.Stragglers = 500;
  k.Wounded = 400;
  k.CommandStress = 9;
  k.ReportedOrderToGuns = false;
  k.ReportedDepot = weimar;
  k.ReportedSpls = 300;
  k.ReportedFatigue = 2;
  k.ReportedMorale = 1;
  k.ReportedInfantry = 15000;
  k.ReportedCavalry = 2000;
  k.ReportedGuns = 40;
  k.ReportedCommandStress = 4;
  c->Game.Brgd[dvn].ReportedStragglers = 30;
  c->Game.Brgd[second].ReportedStragglers = 12;
  c->Game.Brgd[elsewhere].ReportedStragglers = 1000;
  c->Game.Brgd[dvn].ReportedWounded = 7;
  c->Game.Brgd[second].ReportedWounded = 8;
  k.OX[1] = 14;
  k.OY[1] = 15;
  k.RetreatTown = jena;
  k.CrpStance = 3;
  k.Urgency = 6;
  SelectCorps();

  // Fog 2 still shows the true figures, and reported ones take over at 3. No corps field is edited
  // between the two calls, so the fog level alone explains the differences between the panels.
  c->Game.Sides[kFrance].Fog = 2;
  const CorpsPanel seen = CorpsOrdersDialog(*c);
  EXPECT_TRUE(seen.CorpsToTheGunsBox);
  EXPECT_EQ(seen.CorpsText1, "Jena");
  EXPECT_EQ(seen.CorpsText2, "900");
  EXPECT_EQ(seen.CorpsText3, "20000");
  EXPECT_EQ(seen.CorpsText8, "500");
  EXPECT_EQ(seen.CorpsText10, "400");
  EXPECT_EQ(seen.CorpsText11, "9");

  c->Game.Sides[kFrance].Fog = 3;
  const CorpsPanel heard = CorpsOrdersDialog(*c);
  EXPECT_FALSE(heard.CorpsToTheGunsBox);
  EXPECT_EQ(heard.CorpsText1, "Weimar");
  EXPECT_EQ(heard.CorpsText2, "300");
  EXPECT_EQ(heard.CorpsText4, "2");
  EXPECT_EQ(heard.CorpsText7, LabelText("Wavering"));
  EXPECT_EQ(heard.CorpsText3, "15000");
  EXPECT_EQ(heard.CorpsText5, "2000");
  EXPECT_EQ(heard.CorpsText6, "40");
  EXPECT_EQ(heard.CorpsText8, "42");  // only the corps' own active divisions
  EXPECT_EQ(heard.CorpsText10, "15");
  EXPECT_EQ(heard.CorpsText11, "4");
  // Name, objective, retreat town, stance and priority have to match in both panels, because the
  // fog level does not touch them. The retreat town stays Jena even where the depot line has
  // changed to Weimar.
  for (const CorpsPanel* p : {&seen, &heard}) {
    EXPECT_EQ(p->CorpsText0, "Lannes");
    EXPECT_EQ(p->CorpsText9, "14,15");
    EXPECT_EQ(p->CorpsText12, "Jena");
    EXPECT_EQ(p->CorpsText13, LabelText("Engage"));
    EXPECT_EQ(p->PriorityUpDown, 6);
  }

  // A division under full fog: quality is always true, the rest as reported.
  TBrigade& d = c->Game.Brgd[dvn];
  // The supply line is Yes when the days without supplies are 0 and No at 2, so it flips when the
  // fog drops and the true count is used. In the same way a reported fatigue of 6 reads Tired,
  // while the true 50 reads Exhausted.
  d.Quality = 3;
  d.Fatigue = 50;
  d.DaysWOSpls = 2;
  d.OverallMorale = 4;
  d.CurStance = 3;
  d.ReportedFatigue = 6;
  d.ReportedDaysWOSPls = 0;
  d.ReportedMorale = 2;
  d.ReportedStance = 1;
  SelectDivision();
  const BrigadePanel dp = BrigadeOrdersDialog(*c);
  EXPECT_EQ(dp.BrgdText15, "Division 1(Lannes)");
  EXPECT_EQ(dp.BrgdText2, LabelText("Elite"));
  EXPECT_EQ(dp.BrgdText4, LabelText("Tired"));
  EXPECT_EQ(dp.BrgdText6, "Yes");
  EXPECT_EQ(dp.BrgdText7, LabelText("Brittle"));
  EXPECT_EQ(dp.BrgdText5, LabelText("Fallback"));
  // Full fog hides the march route from the button row.
  ASSERT_EQ(dp.BrgdBtnPanel, std::optional<bool>(true));
  EXPECT_FALSE(dp.DvnMarchRouteBtn);
  c->Game.Sides[kFrance].Fog = 1;
  const BrigadePanel clear = BrigadeOrdersDialog(*c);
  EXPECT_EQ(clear.BrgdText6, "No");
  EXPECT_EQ(clear.BrgdText4, LabelText("Exhausted"));
  EXPECT_TRUE(clear.DvnMarchRouteBtn);
}

TEST_F(PanelFixture, ACorpsWithoutDepotForagesForFranceAndHasNoneForPrussia) {
  SelectCorps();
  c->Game.CrpsHQ[corps].CurDepot = 0;
  EXPECT_EQ(CorpsOrdersDialog(*c).CorpsText1, "Foraging");
  // Only PlayerSide changes here. The corps is still under a French army, so the wording follows
  // the side being played and not the side that owns the corps.
  c->PlayerSide = kPrussia;
  EXPECT_EQ(CorpsOrdersDialog(*c).CorpsText1, "No depot");
  // Without a retreat town the panel says so.
  EXPECT_EQ(CorpsOrdersDialog(*c).CorpsText12, "none");
}

TEST_F(PanelFixture, OpeningAPanelEndsAPickAndTheButtonRowsBelongToTheOrdersPhase) {
  SelectCorps();
  c->Game.CrpsHQ[corps].TempRest = true;
  c->PickMode = PickMode::RetreatTown;
  EXPECT_TRUE(CorpsOrdersDialog(*c).CorpsBtnPanel);
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_FALSE(c->Game.CrpsHQ[corps].TempRest);

  c->MapMode = kMapMovement;
  EXPECT_FALSE(CorpsOrdersDialog(*c).CorpsBtnPanel);
  SelectArmy();
  EXPECT_FALSE(ArmyOrdersDialog(*c).ArmyBtnPanel);
  SelectDivision();
  EXPECT_EQ(BrigadeOrdersDialog(*c).BrgdBtnPanel, std::optional<bool>(false));
  c->MapMode = kMapOrders;
  SelectArmy();
  EXPECT_TRUE(ArmyOrdersDialog(*c).ArmyBtnPanel);
  // A division panel filled while no division is selected leaves its row as it was.
  c->DvnSelected = false;
  EXPECT_EQ(BrigadeOrdersDialog(*c).BrgdBtnPanel, std::nullopt);
}

TEST_F(PanelFixture, ArmyPanelValuesAndItsCommunicationColour) {
  const Word erfurt = AddTown(*c, 20, 20, "Erfurt", kFrance);
  const Word gotha = AddTown(*c, 24, 20, "Gotha", kFrance);
  TArmy& a = c->Game.ArmyHQ[army];
  c->Game.Ldrs[1].Name = "Napoleon";
  a.Leader = 1;
  a.Admin = 8;
  a.ReplaceLvl = 120;
  a.HospitalLocn = static_cast<Byte>(gotha);
  a.CommSource = static_cast<Byte>(erfurt);
  a.InComm = true;
  SelectArmy();
  ArmyPanel p = ArmyOrdersDialog(*c);
  EXPECT_EQ(p.ArmyText0, "Napoleon");
  EXPECT_EQ(p.ArmyText1, "8");
  EXPECT_EQ(p.ArmyText2, "Yes");
  EXPECT_EQ(p.ArmyText7, "120");
  EXPECT_EQ(p.ArmyText3, "Gotha");
  EXPECT_EQ(p.ArmyText8, "Erfurt");
  EXPECT_EQ(p.ArmyText8Colour, CommColour::Navy);
  EXPECT_TRUE(p.AHQCallSplyBtnEnabled);

  a.NoLOC = true;
  a.InComm = false;
  a.HospitalLocn = 0;
  a.CommSource = 0;
  p = ArmyOrdersDialog(*c);
  EXPECT_EQ(p.ArmyText2, "No");
  EXPECT_EQ(p.ArmyText3, "<none>");
  EXPECT_EQ(p.ArmyText8, "<none>");
  EXPECT_EQ(p.ArmyText8Colour, CommColour::Red);
  EXPECT_FALSE(p.AHQCallSplyBtnEnabled);
  EXPECT_FALSE(p.AHQHospitalBtnEnabled);
  // NoLOC is still true at this point, yet the colour is grey rather than red once the army is
  // Prussian and back in communication.
  a.InComm = true;
  a.Side = kPrussia;
  EXPECT_EQ(ArmyOrdersDialog(*c).ArmyText8Colour, CommColour::Grey);
}

TEST_F(PanelFixture, RestDayTwiceRestoresTheOrderAndTheCaption) {
  SelectCorps();
  // The handler flips TempRest and returns the caption for the next press, not a description of
  // the present state. That is why the cancel caption comes back exactly when the flag has just
  // been set.
  EXPECT_EQ(CHQRestBtnClick(*c), "To Cancel Rest");
  EXPECT_TRUE(c->Game.CrpsHQ[corps].TempRest);
  EXPECT_EQ(CHQRestBtnClick(*c), "Rest Next Day");
  EXPECT_FALSE(c->Game.CrpsHQ[corps].TempRest);
}

TEST_F(PanelFixture, OrderButtonsPrepareTheTemporaryFields) {
  SelectCorps();
  TCorps& k = c->Game.CrpsHQ[corps];
  k.TempOX = 3;
  k.TempOY = 4;
  c->ShowRoute = true;
  CHQSetObjBtnClick(*c);
  EXPECT_EQ(ui.messageCaption, "Select objective.");
  EXPECT_EQ(k.TempOX, 0);
  EXPECT_EQ(k.TempOY, 0);
  EXPECT_FALSE(c->ShowRoute);
  EXPECT_EQ(c->PickMode, PickMode::Objective);
  k.TempRetreat = 5;
  CHQSetRetreatBtnClick(*c);
  EXPECT_EQ(ui.messageCaption, "Select town to retreat on if defeated.");
  EXPECT_EQ(k.TempRetreat, 0);
  EXPECT_EQ(c->PickMode, PickMode::RetreatTown);
  CHQWithdrawBtnClick(*c);
  EXPECT_EQ(k.TempStance, 1);
  CHQHoldBtnClick(*c);
  EXPECT_EQ(k.TempStance, 2);
  CHQAttackBtnClick(*c);
  EXPECT_EQ(k.TempStance, 3);
  CHQToTheGunsBoxClick(*c);
  EXPECT_TRUE(k.TempMarchGuns);
  CHQToTheGunsBoxClick(*c);
  EXPECT_FALSE(k.TempMarchGuns);

  SelectDivision();
  TBrigade& d = c->Game.Brgd[dvn];
  DvnObjBtnClick(*c);
  EXPECT_EQ(ui.messageCaption, "Set objective");
  EXPECT_EQ(c->PickMode, PickMode::Objective);
  using Handler = void (*)(Campaign&);
  const Handler stances[] = {&DvnFallbackBtnClick, &DvnHoldBtnClick, &DvnEngageBtnClick,
                             &DvnScreenBtnClick};
  for (Word s = 1; s <= 4; ++s) {
    stances[s - 1](*c);
    EXPECT_EQ(d.TempStance, s);
  }
  EXPECT_FALSE(DvnScreenOffered(*c));
  d.TrType = testing::kCavalryArm;
  EXPECT_TRUE(DvnScreenOffered(*c));
  DvnMarchRouteBtnClick(*c);
  EXPECT_TRUE(c->ShowMarchRoute);

  c->Deploying = true;
  FreeDeployBtnClick(*c);
  EXPECT_TRUE(c->ShowHexGrid);
  EXPECT_TRUE(c->PlacingCorps);
  SelectArmy();
  AttachToCorps(*c, corps);
  EXPECT_EQ(c->Game.ArmyHQ[army].AttachHQ, corps);
}

TEST_F(PanelFixture, AnArmyObjectiveTakesEffectAtOnce) {
  SelectArmy();
  AHQSetObjBtnClick(*c);
  ASSERT_EQ(c->PickMode, PickMode::Objective);
  const ClickResult r = ClickHex(12, 9);
  EXPECT_FALSE(r.inspected);  // the pick does not select what stands there
  EXPECT_EQ(c->Game.ArmyHQ[army].OX, 12);
  EXPECT_EQ(c->Game.ArmyHQ[army].OY, 9);
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_TRUE(c->ShowRoute);
  EXPECT_EQ(c->PlannedRoute, FirstSteps(TraceManeuver(*c, 5, 5, 12, 9)));  // from the army
  EXPECT_EQ(ui.messageCaption, "Objective set");
}

TEST_F(PanelFixture, ACorpsObjectivePickTracesThePlannedRoute) {
  SelectCorps();
  CHQSetObjBtnClick(*c);
  ClickHex(15, 12);
  const TCorps& k = c->Game.CrpsHQ[corps];
  EXPECT_EQ(k.TempOX, 15);
  EXPECT_EQ(k.TempOY, 12);
  EXPECT_EQ(k.OX[1], 10);  // the order in force waits for the messenger
  EXPECT_TRUE(c->ShowRoute);
  const auto planned = c->PlannedRoute;
  EXPECT_NE(planned[1], 0);
  EXPECT_EQ(planned, FirstSteps(TraceManeuver(*c, 10, 10, 15, 12)));
  // Other traces (a travel time, the rules' own) leave the planned route alone.
  ComputeTravelTime(*c, kFrance, 5, 5, 3, 4);
  EXPECT_EQ(c->PlannedRoute, planned);

  // A division's objective is its own, not its corps'.
  SelectDivision();
  DvnObjBtnClick(*c);
  ClickHex(3, 4);
  EXPECT_EQ(c->Game.Brgd[dvn].TempOX, 3);
  EXPECT_EQ(c->Game.Brgd[dvn].TempOY, 4);
  EXPECT_EQ(k.TempOX, 15);
}

TEST_F(PanelFixture, RetreatPickNeedsATownAndTakesTheHighestNumbered) {
  SelectCorps();
  CHQSetRetreatBtnClick(*c);
  ClickHex(20, 20);
  EXPECT_EQ(ui.messageCaption, "Not a valid Retreat hex");
  EXPECT_EQ(c->PickMode, PickMode::RetreatTown);
  EXPECT_EQ(c->Game.CrpsHQ[corps].TempRetreat, 0);

  AddTown(*c, 20, 20, "Auerstedt", kFrance);
  AddTown(*c, 21, 20, "Kosen", kFrance);
  const Word later = AddTown(*c, 20, 20, "Hassenhausen", kFrance);
  ClickHex(20, 20);
  EXPECT_EQ(ui.messageCaption, "Retreat point set");
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_EQ(c->Game.CrpsHQ[corps].TempRetreat, later);
}

TEST_F(PanelFixture, ADivisionObjectiveOutsideTheMapWindowIsNotShown) {
  c->Game.StartX = 5;
  c->Game.EndX = 30;
  c->Game.StartY = 5;
  c->Game.EndY = 25;
  SelectDivision();
  TBrigade& d = c->Game.Brgd[dvn];
  struct Case {
    Word x, y;
    bool shown;
  };
  // All four bounds are inclusive: (5, 25) and (30, 5) are corners of the window and are shown,
  // while one step past an edge, such as column 31 or row 4, hides the text and empties it.
  for (const Case& k : {Case{5, 25, true}, Case{30, 5, true}, Case{31, 10, false},
                        Case{10, 4, false}, Case{0, 0, false}, Case{4, 10, false}}) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    d.OX = k.x;
    d.OY = k.y;
    const BrigadePanel p = BrigadeOrdersDialog(*c);
    EXPECT_EQ(p.ObjctvTxt1Visible, k.shown);
    EXPECT_EQ(p.ObjctvTxt1, k.shown ? std::to_string(k.x) + "," + std::to_string(k.y) : "");
  }
}

TEST_F(PanelFixture, InformationPaneForMessengersTownsAndWagons) {
  const Word jena = AddTown(*c, 20, 20, "Jena", kFrance);
  c->Game.Cities[jena].VP = 7;
  c->Game.Cities[jena].Spls = 450;
  c->Game.ArmyHQ[army].Name = "Grande Armee";
  TMessenger& m = c->Game.Messenger[3];
  m.ToCorps = static_cast<Byte>(corps);
  m.FromArmy = static_cast<Byte>(army);
  InformationPane p = MessengerDisplay(*c, 3);
  EXPECT_EQ(p.captions, (std::array<std::string, 3>{"Going to", "From", ""}));
  EXPECT_EQ(p.values, (std::array<std::string, 3>{"Lannes", "Grande Armee", ""}));
  m.ToCorps = 0;
  m.ToDvn = static_cast<Byte>(dvn);
  m.FromArmy = 0;
  p = MessengerDisplay(*c, 3);
  EXPECT_EQ(p.captions, (std::array<std::string, 3>{}));

  c->CurCity = jena;
  p = CityDisplay(*c);
  EXPECT_EQ(p.captions, (std::array<std::string, 3>{"Name", "Value", "Supplies"}));
  EXPECT_EQ(p.values, (std::array<std::string, 3>{"Jena", "7", "450"}));

  TSupplyWagon& w = c->Game.Wgns[2];
  w.Supplies = 800;
  // The wagon already carries 800, but while ArmyBelong is 0 the pane stays blank.
  EXPECT_EQ(SupplyDisplay(*c, 2).captions, (std::array<std::string, 3>{}));
  w.ArmyBelong = army;
  struct Case {
    Word attType, attach;
    const char* to;
  };
  // AttType decides how the number in Attach is read: 0 and 1 as a town, 2 as a corps. For 3 the
  // destination is blank, but the captions and the supplies still appear.
  for (const Case& k : {Case{0, jena, "Jena"}, Case{1, jena, "Jena"}, Case{2, corps, "Lannes"},
                        Case{3, corps, ""}}) {
    w.AttType = k.attType;
    w.Attach = k.attach;
    p = SupplyDisplay(*c, 2);
    EXPECT_EQ(p.captions, (std::array<std::string, 3>{"Going to ", "Supplies", ""}));
    EXPECT_EQ(p.values, (std::array<std::string, 3>{k.to, "800", ""})) << k.attType;
  }
}

TEST_F(PanelFixture, SendOrdersWithNothingSelectedDoesNothing) {
  int reviews = 0;
  const OrderReview review = [&](Campaign&) {
    ++reviews;
    return kSendReplace;
  };
  c->CurCrp = corps;
  c->CurDvn = dvn;
  c->CorpsSelected = false;
  c->DvnSelected = false;
  c->PickMode = PickMode::Objective;
  c->ShowRoute = true;
  EXPECT_FALSE(CHQSendOrdersBtnClick(*c, 4, review));
  EXPECT_FALSE(DvnSendOrdersBtnClick(*c, 4, review));
  c->CorpsSelected = true;
  c->CurCrp = 0;
  EXPECT_FALSE(CHQSendOrdersBtnClick(*c, 4, review));
  EXPECT_EQ(reviews, 0);
  EXPECT_EQ(c->PickMode, PickMode::Objective);
  EXPECT_TRUE(c->ShowRoute);
  EXPECT_EQ(c->Game.CrpsHQ[corps].TempUrgency, 0);
  EXPECT_EQ(c->Game.Brgd[dvn].TempUrgency, 0);
}

TEST_F(PanelFixture, SendOrdersPutsThePreparedCorpsOrderOnAMessenger) {
  const Word naumburg = AddTown(*c, 18, 8, "Naumburg", kFrance);
  SelectCorps();
  c->CurArmy = 0;
  CorpsOrdersDialog(*c);
  CHQSetObjBtnClick(*c);
  ClickHex(16, 11);
  CHQSetRetreatBtnClick(*c);
  ClickHex(18, 8);
  CHQAttackBtnClick(*c);
  CHQRestBtnClick(*c);
  CHQToTheGunsBoxClick(*c);
  Word choice = 99;
  ASSERT_TRUE(CHQSendOrdersBtnClick(*c, 7, [&](Campaign& cc) {
    EXPECT_EQ(cc.CurArmy, army);  // the review sends from the corps' own army
    choice = ReviewCorpsOrders(cc, cc.CurCrp, kSendReplace, {true});
    return choice;
  }));
  EXPECT_EQ(choice, kSendReplace);
  const TMessenger& m = c->Game.Messenger[c->NewMsgr];
  EXPECT_TRUE(m.Active);
  EXPECT_EQ(m.ToCorps, corps);
  EXPECT_EQ(m.FromArmy, army);
  EXPECT_EQ(m.OX, 16);
  EXPECT_EQ(m.OY, 11);
  EXPECT_EQ(m.RetreatTown, naumburg);
  EXPECT_EQ(m.NewStance, 3);
  EXPECT_EQ(m.Urgency, 7);
  EXPECT_TRUE(m.OrderRest);
  EXPECT_TRUE(m.MarchToGuns);
  EXPECT_EQ(c->PickMode, PickMode::None);
  EXPECT_FALSE(c->ShowRoute);
  EXPECT_FALSE(c->ArmySelected);
  EXPECT_FALSE(c->DvnSelected);

  // A division order goes the same way, with the division's own urgency.
  SelectDivision();
  EXPECT_TRUE(DvnSendOrdersBtnClick(
      *c, 2, [&](Campaign& cc) { return ReviewDvnOrders(cc, cc.CurDvn, kSendReplace); }));
  const TMessenger& dm = c->Game.Messenger[c->NewMsgr];
  EXPECT_EQ(dm.ToDvn, dvn);
  EXPECT_EQ(dm.Urgency, 2);
  EXPECT_FALSE(c->CorpsSelected);
}

}  // namespace
}  // namespace korvane
