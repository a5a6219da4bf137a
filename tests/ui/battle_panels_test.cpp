// Widget tests of the battle screen, the cavalry battle panel and the reports viewer,
// driven through clicks on the main window's own panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "combat/cavalry.h"
#include "combat/detection.h"
#include "combat/loop.h"
#include "combat/morale.h"
#include "combat/round.h"
#include "command/reports.h"
#include "flow/driver.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/battle_panels.h"
#include "ui/main_window.h"
#include "ui/reports_viewer.h"

namespace korvane::ui {
namespace {

using korvane::testing::AddArmy;
using korvane::testing::AddCorps;
using korvane::testing::AddDivision;

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

// Looks at the widget's own hidden flag and not at isVisible, which would also be false whenever a
// parent is hidden. A button can therefore count as shown inside a hidden panel, which is why the
// tests check the panel separately.
bool Shown(QWidget* w) {
  return !w->isHidden();
}

// The main window's campaign made into an open map of clear hexes with one army and
// one corps a side, so that the rules have something to fight over.
class BattleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    // The tests run with a limit of 0; the round test raises it to 1 when it needs the pauses to
    // run the event loop.
    window->battlePauseLimit = 0;
    c = &window->campaign();
    TGame& g = c->Game;
    g.StartX = 1;
    g.StartY = 1;
    g.EndX = kMapColumns;
    g.EndY = kMapRows;
    g.Current = {1806, 10, 10, kMidDay};
    g.Sides[1].Fog = 2;
    g.Sides[2].Fog = 2;
    g.Sides[kFrance].Control = true;
    g.Speed = 3;
    // Clears whatever terrain the campaign had, so that a battle's terrain is clear unless a test
    // sets it otherwise.
    for (auto& column : c->Map)
      for (TerrainMap& cell : column) {
        cell.Active = true;
        cell.Terrain = kClear;
      }
    // The player is France, so in these tests the clicks decide for France and the computer
    // answers for Prussia.
    c->PlayerSide = kFrance;
    c->EnemySide = kPrussia;
    // The headquarters stand well away from 10,10, where Fighter puts the divisions, so the battle
    // hex holds only what a test adds.
    frArmy = AddArmy(*c, kFrance, 30, 30);
    prArmy = AddArmy(*c, kPrussia, 40, 30);
    frCorps = AddCorps(*c, frArmy, 30, 30, "Lannes");
    prCorps = AddCorps(*c, prArmy, 40, 30, "Ruchel");
    g.CrpsHQ[frCorps].AvgMorale = 3;
    g.CrpsHQ[prCorps].AvgMorale = 3;
    window->show();
  }
  // Adds a division to its side's corps at 10,10 and returns its index. Both sides use the same
  // hex and are marked as in contact, which is what gives the combat phase a battle to find.
  // StartTotal equals the strength, so the division enters without earlier losses.
  Word Fighter(Word side, Word strength, Byte arm = korvane::testing::kInfantry) {
    const Word d = AddDivision(*c, side, side == kFrance ? frCorps : prCorps, 10, 10, arm);
    c->Game.Brgd[d].Strngth = strength;
    c->Game.Brgd[d].StartTotal = strength;
    c->Game.Brgd[d].InContact = true;
    return d;
  }
  // The combat phase takes the battle up and puts it on the screen.
  void OpenBattle() {
    // A failed assertion leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well. The phase check must come first, because it fills the battle list
    // that the later steps read.
    ASSERT_TRUE(CheckCombatPhase(*c));
    ASSERT_TRUE(CheckForIllegalBattle(*c));
    ASSERT_EQ(c->BattleList[1].btltype, kFullBattle);
    c->MapMode = kMapCombat;
    // Starting from 0 makes the ticker move on to battle 1, the entry checked above. The ticker is
    // called directly, so the test need not wait for a timer.
    c->CurBattle = 0;
    BattleTickerTimer(*c);
    ASSERT_TRUE(Shown(window->battlePanel()));
  }
  BattleScreenPanel* P() { return window->battlePanel(); }

  // Declared before the window so that it is destroyed after it: the folder outlives the window
  // that was given its path.
  korvane::testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  // Points into the window's own campaign, so it is valid only as long as the window exists.
  Campaign* c = nullptr;
  Word frArmy = 0, prArmy = 0, frCorps = 0, prCorps = 0;
};

TEST_F(BattleWindow, TheStrategiesOfferedAreTheOnesTheScreenNames) {
  struct Case {
    Word attacker;
    Word readiness;
    Byte terrain;
    const char* pinning;
    bool pitched, charge;
  };
  // Each later case changes one value of the first. Prussia attacking turns "Pinning" into "Hold"
  // and removes the charge, readiness 0 removes the pitched battle, and a town removes the charge.
  for (const Case& k : {Case{kFrance, 2, kClear, "Pinning", true, true},
                        Case{kPrussia, 2, kClear, "Hold", true, false},
                        Case{kFrance, 0, kClear, "Pinning", false, true},
                        Case{kFrance, 2, kTownTerrain, "Pinning", true, false}}) {
    SCOPED_TRACE(k.pinning + std::string(k.terrain == kTownTerrain ? " in a town" : ""));
    TBattleList& b = c->BattleList[1];
    b.xx = 10;
    b.yy = 10;
    b.AtkSd = k.attacker;
    b.Readiness[1] = k.readiness;
    b.Terrain = k.terrain;
    // The cavalry totals are the same in every case, so a missing charge button can only come from
    // the attacker or the terrain.
    b.CavTotal[1] = 10;
    b.CavTotal[2] = 9;
    // No combat phase runs here, so the current battle and the two sides, which OpenBattle would
    // otherwise lead to, are set by hand.
    c->CurBattle = 1;
    c->BtlMySide = kFrance;
    c->BtlEnemySide = kPrussia;
    BattleScreen s;
    s.SelectStrategyBtn = true;
    window->ShowBattleScreen(s);
    ASSERT_TRUE(Shown(P()->selectStrategyBtn()));
    EXPECT_FALSE(Shown(P()->strategyPanel()));
    // The click has to swap the button for the strategy panel; both halves are checked so that the
    // two are never on offer together.
    QTest::mouseClick(P()->selectStrategyBtn(), Qt::LeftButton);
    EXPECT_FALSE(Shown(P()->selectStrategyBtn()));
    ASSERT_TRUE(Shown(P()->strategyPanel()));
    EXPECT_TRUE(Shown(P()->withdrawBtn()));
    EXPECT_TRUE(Shown(P()->pinningBtn()));
    EXPECT_EQ(P()->pinningBtn()->text(), QString::fromLatin1(k.pinning));
    EXPECT_EQ(Shown(P()->pitchedBtn()), k.pitched);
    EXPECT_EQ(Shown(P()->chargeBtn()), k.charge);
    if (k.charge) SaveShot(P(), "battle_strategies");
  }
}

TEST_F(BattleWindow, ARoundIsFoughtByClicksUntilContinueClosesTheScreen) {
  // France brings 10 infantry and 6 cavalry, which must appear separately as strength labels (0,
  // 0) and (0, 1).
  Fighter(kFrance, 10);
  Fighter(kFrance, 6, korvane::testing::kCavalryArm);
  Fighter(kPrussia, 10);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  // The panel's labels count the sides from 0, while the battle record is indexed by the side
  // constants, so label 0 goes with kFrance and label 1 with kPrussia.
  EXPECT_EQ(P()->sideLabel(0)->text(), QStringLiteral("France"));
  EXPECT_EQ(P()->sideLabel(1)->text(), QStringLiteral("Prussia"));
  EXPECT_EQ(P()->leaderLabel(0)->text(), QStringLiteral("Lannes"));
  EXPECT_EQ(P()->strengthLabel(0, 0)->text(), QStringLiteral("10"));
  EXPECT_EQ(P()->strengthLabel(0, 1)->text(), QStringLiteral("6"));
  EXPECT_TRUE(P()->memo()->toPlainText().startsWith(QStringLiteral("Battle at : 10,10\n")));
  // Nothing moves on until the player clicks.
  QTest::qWait(0);
  EXPECT_TRUE(Shown(P()->selectStrategyBtn()));
  // The battle timer must stay off while the player is choosing, or the phase would go on to the
  // next battle behind the screen.
  EXPECT_FALSE(window->timerRunning(Timer::Battle));

  QTest::mouseClick(P()->selectStrategyBtn(), Qt::LeftButton);
  QTest::mouseClick(P()->pinningBtn(), Qt::LeftButton);  // France attacks: "Pinning"
  EXPECT_EQ(c->BattleList[1].BattleOrder[kFrance], kStrategyPinning);
  EXPECT_FALSE(Shown(P()->strategyPanel()));
  ASSERT_TRUE(Shown(P()->resolveRoundBtn()));
  EXPECT_FALSE(P()->typeLabel()->text().isEmpty());
  // The strategy that prevails says how it came about.
  EXPECT_TRUE(P()->typeLabel()->toolTip().startsWith(QStringLiteral("France chose Pinning")))
      << P()->typeLabel()->toolTip().toStdString();
  SaveShot(P(), "battle_resolve");

  // The fire pauses run the event loop: a timer due meanwhile fires while the round is
  // still being fought, and the screen already shows it.
  window->battlePauseLimit = 1;
  const qsizetype before = P()->memo()->toPlainText().size();
  bool ranDuringRound = false;
  bool roundUnderway = false;
  // A zero timer fires only when an event loop runs, and the click itself does not start one. If
  // the flag is set by the time the click returns, the round must have run the loop during its
  // pauses.
  QTimer::singleShot(0, [&] {
    ranDuringRound = true;
    // Both conditions are read inside the callback, because by the time the click returns the
    // round is over and the end button is on show.
    roundUnderway = c->BattleList[1].BtlMode == 3 && !Shown(P()->endOfBattleBtn());
  });
  QTest::mouseClick(P()->resolveRoundBtn(), Qt::LeftButton);
  EXPECT_FALSE(Shown(P()->resolveRoundBtn()));
  // A battle with an Intensity of 0 need not have any firing, so the pauses and the extra memo
  // lines are expected only otherwise.
  if (c->BattleList[1].Intensity != 0) {
    EXPECT_TRUE(ranDuringRound);
    EXPECT_TRUE(roundUnderway);
    EXPECT_GT(P()->memo()->toPlainText().size(), before);  // the firing lines
  }
  ASSERT_TRUE(Shown(P()->endOfBattleBtn()));
  const TBattleList& b = c->BattleList[1];
  EXPECT_EQ(P()->lossLabel(0, 0)->text(), QString::number(b.InfHits[kFrance]));
  EXPECT_EQ(P()->lossLabel(1, 0)->text(), QString::number(b.InfHits[kPrussia]));
  // The screen ends with who won and what each side lost.
  const QString result = P()->resultLine();
  // The expected sentence is built from the record's own winner, so the test holds for a victory
  // by either side and for no decision.
  const QString winner = b.WinSd == kFrance    ? QStringLiteral("France won the battle at 10,10.")
                         : b.WinSd == kPrussia ? QStringLiteral("Prussia won the battle at 10,10.")
                                               : QStringLiteral("No decision at 10,10.");
  EXPECT_TRUE(result.startsWith(winner)) << result.toStdString();
  // Losses are summed over the three arms: hits of 2 infantry, 1 cavalry and 0 artillery for
  // France would read "France 3". Only the start and end of the line are fixed, which leaves room
  // for other words between them.
  EXPECT_TRUE(
      result.endsWith(QStringLiteral("Losses: France %1, Prussia %2.")
                          .arg(b.InfHits[kFrance] + b.CavHits[kFrance] + b.ArtyHits[kFrance])
                          .arg(b.InfHits[kPrussia] + b.CavHits[kPrussia] + b.ArtyHits[kPrussia])))
      << result.toStdString();
  EXPECT_TRUE(P()->memo()->toPlainText().endsWith(QStringLiteral("Result: ") + result));
  SaveShot(window.get(), "battle_continue");

  QTest::mouseClick(P()->endOfBattleBtn(), Qt::LeftButton);
  // The log keeps the result, with who fell back where once the retreats are made.
  ASSERT_FALSE(window->dispatchLog().entries().empty());
  // Only the beginning is compared, because the log entry goes on with the retreats, which the
  // panel's result line does not have.
  EXPECT_TRUE(window->dispatchLog().entries().back().text.startsWith(result));
  EXPECT_FALSE(Shown(P()));
  EXPECT_FALSE(window->battleOnShow());
  EXPECT_TRUE(window->timerRunning(Timer::Battle));  // the combat phase moves on
}

TEST_F(BattleWindow, BothSidesWithdrawingOffersOnlyContinue) {
  Fighter(kFrance, 10);
  const Word pr = Fighter(kPrussia, 10);
  c->Game.Brgd[pr].CurStance = 1;  // falling back: the computer withdraws
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  QTest::mouseClick(P()->selectStrategyBtn(), Qt::LeftButton);
  // This one click settles France's order, and Prussia's follows from the stance set above. With
  // nobody left to fight, the screen skips the round and goes straight to its end button.
  QTest::mouseClick(P()->withdrawBtn(), Qt::LeftButton);
  EXPECT_TRUE(P()->memo()->toPlainText().contains(QStringLiteral("Withdrawal underway")));
  EXPECT_FALSE(Shown(P()->resolveRoundBtn()));
  ASSERT_TRUE(Shown(P()->endOfBattleBtn()));
  EXPECT_TRUE(P()->resultLine().startsWith(QStringLiteral("Both sides withdrew from 10,10.")));
  // Each strategy explains itself in the words of its button.
  EXPECT_TRUE(P()->withdrawBtn()->toolTip().startsWith(QStringLiteral("Withdraw:")));
  // The tooltip can be read although the strategy panel has closed by now, as it does not depend
  // on the button being on show.
  EXPECT_TRUE(P()->pitchedBtn()->toolTip().startsWith(QStringLiteral("Pitched/Attack:")));
  QTest::mouseClick(P()->endOfBattleBtn(), Qt::LeftButton);
  EXPECT_FALSE(window->battleOnShow());
  EXPECT_TRUE(window->dispatchLog().entries().back().text.startsWith(
      QStringLiteral("Both sides withdrew from 10,10.")));
}

// The result names the town the battle was fought at or near; the beaten side falls back
// and the winner holds, in the log as on the screen.
TEST_F(BattleWindow, TheResultNamesTheNearestTownAndWhoHeldTheField) {
  TCities& jena = c->Game.Cities[5];
  jena.Active = true;
  jena.LX = 11;
  jena.LY = 10;
  jena.Name.assign("Jena");
  EXPECT_EQ(PlaceName(*c, 11, 10), QStringLiteral("Jena (11,10)"));
  EXPECT_EQ(PlaceName(*c, 10, 10), QStringLiteral("near Jena (10,10)"));
  jena.Active = false;
  EXPECT_EQ(PlaceName(*c, 10, 10), QStringLiteral("10,10"));
  jena.Active = true;

  Fighter(kFrance, 10);
  Fighter(kFrance, 8);
  Fighter(kPrussia, 10);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  QTest::mouseClick(P()->selectStrategyBtn(), Qt::LeftButton);
  QTest::mouseClick(P()->pinningBtn(), Qt::LeftButton);
  if (Shown(P()->resolveRoundBtn())) QTest::mouseClick(P()->resolveRoundBtn(), Qt::LeftButton);
  ASSERT_TRUE(Shown(P()->endOfBattleBtn()));
  const Word winner = c->BattleList[1].WinSd;
  const QString result = P()->resultLine();
  EXPECT_TRUE(result.contains(QStringLiteral("near Jena (10,10)"))) << result.toStdString();
  QTest::mouseClick(P()->endOfBattleBtn(), Qt::LeftButton);
  const QString logged = window->dispatchLog().entries().back().text;
  SCOPED_TRACE(logged.toStdString());
  if (winner == kFrance || winner == kPrussia) {
    const QString won = winner == kFrance ? QStringLiteral("France") : QStringLiteral("Prussia");
    const QString lost = winner == kFrance ? QStringLiteral("Prussia") : QStringLiteral("France");
    EXPECT_FALSE(logged.contains(won + QStringLiteral(" falls back")));
    bool loserMoved = false;
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c->Game.Brgd[d];
      if (b.Active && b.Side != winner && (b.LX != 10 || b.LY != 10)) loserMoved = true;
    }
    EXPECT_EQ(logged.contains(lost + QStringLiteral(" falls back to")), loserMoved);
    bool winnerStayed = false;
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c->Game.Brgd[d];
      if (b.Active && b.Side == winner && b.LX == 10 && b.LY == 10) winnerStayed = true;
    }
    EXPECT_EQ(logged.contains(won + QStringLiteral(" holds the field")), winnerStayed);
  }
}

// How battles are shown: "Only the result" leaves the player the strategy and presses
// the rest; "Each round at once" does not wait on each division's fire; the choice is
// remembered.
TEST_F(BattleWindow, TheBattleDisplaySettingPacesTheScreenAndIsRemembered) {
  Fighter(kFrance, 10);
  Fighter(kFrance, 8);
  Fighter(kPrussia, 10);
  window->resultGlance = 0;
  window->SetBattleDisplay(BattleDisplay::ResultOnly);
  EXPECT_EQ(P()->displayBox()->currentIndex(), 2);
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  for (int k = 0; k < 100 && !Shown(P()->strategyPanel()); ++k) QTest::qWait(5);
  ASSERT_TRUE(Shown(P()->strategyPanel()));  // the choice is the player's
  QTest::mouseClick(P()->pinningBtn(), Qt::LeftButton);
  for (int k = 0; k < 200 && window->battleOnShow(); ++k) QTest::qWait(5);
  EXPECT_FALSE(window->battleOnShow());
  ASSERT_FALSE(window->dispatchLog().entries().empty());
  EXPECT_TRUE(window->dispatchLog().entries().back().text.contains(QStringLiteral("Losses:")));

  // Each round at once: the fire lines come without the pauses the rules ask for.
  window->StopTimer(Timer::Battle);
  for (Word d = 1; d <= kDivisions; ++d) c->Game.Brgd[d].InContact = c->Game.Brgd[d].Active;
  c->BattleList = {};
  window->SetBattleDisplay(BattleDisplay::RoundAtOnce);
  window->battlePauseLimit = 2000;
  ASSERT_NO_FATAL_FAILURE(OpenBattle());
  QTest::mouseClick(P()->selectStrategyBtn(), Qt::LeftButton);
  QTest::mouseClick(P()->pinningBtn(), Qt::LeftButton);
  ASSERT_TRUE(Shown(P()->resolveRoundBtn()));
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(P()->resolveRoundBtn(), Qt::LeftButton);
  EXPECT_LT(clock.elapsed(), 1500);  // fire by fire: at least 2 s a firing division
  EXPECT_TRUE(Shown(P()->endOfBattleBtn()));
  SaveShot(window.get(), "battle_round_at_once");

  window.reset();
  window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
  EXPECT_EQ(window->battleDisplay(), BattleDisplay::RoundAtOnce);
  EXPECT_EQ(window->battlePanel()->displayBox()->currentIndex(), 1);
}

TEST_F(BattleWindow, CavalryPanelShowsTheFightAndOkResumesThePhase) {
  // Builds on Fighter and then sets quality and morale, which Fighter leaves as AddDivision made
  // them. The two sides get different numbers so that swapped labels would be noticed.
  auto horse = [&](Word side, Word strength, Byte quality, Byte morale) {
    const Word d = Fighter(side, strength, korvane::testing::kCavalryArm);
    c->Game.Brgd[d].Quality = quality;
    c->Game.Brgd[d].OverallMorale = morale;
    return d;
  };
  horse(kFrance, 2, 2, 3);
  horse(kPrussia, 1, 1, 2);
  // The battle record is filled in by hand because this test calls the cavalry fight directly
  // instead of going through the combat phase. Each side lists one corps, in place 1 of its row.
  TBattleList& b = c->BattleList[1];
  b.xx = 10;
  b.yy = 10;
  b.btltype = kCavalryNeitherScreening;
  b.CorpsNmbr = {1, 1};
  b.BtlCorps[1][1] = frCorps;
  b.BtlCorps[2][1] = prCorps;
  c->CurBattle = 1;
  c->BtlMySide = kFrance;
  c->BtlEnemySide = kPrussia;
  // Each corps has a town of its own side to fall back on, seven hexes away along one axis, so a
  // retreat has somewhere to go whichever side loses.
  c->Game.CrpsHQ[frCorps].RetreatTown = korvane::testing::AddTown(*c, 10, 17, "Weimar", kFrance);
  c->Game.CrpsHQ[prCorps].RetreatTown = korvane::testing::AddTown(*c, 17, 10, "Erfurt", kPrussia);

  CavalryBattle(*c, 2, 0);
  CavalryBattlePanel* p = window->cavalryPanel();
  ASSERT_TRUE(Shown(p));
  EXPECT_FALSE(Shown(window->battlePanel()));
  EXPECT_EQ(p->locationLabel()->text(), QStringLiteral("At : 10,10"));
  EXPECT_EQ(p->sideLabel(0)->text(), QStringLiteral("France"));
  EXPECT_EQ(p->sideLabel(1)->text(), QStringLiteral("Prussia"));
  // The first index is the side and the second the row: 0 is strength, 2 quality and 3 morale.
  EXPECT_EQ(p->valueLabel(0, 0)->text(), QStringLiteral("2"));  // strength
  EXPECT_EQ(p->valueLabel(1, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(p->valueLabel(0, 2)->text(), QStringLiteral("2"));  // quality
  EXPECT_EQ(p->valueLabel(1, 3)->text(), QStringLiteral("2"));  // morale
  SaveShot(window.get(), "cavalry_panel");
  // Handles pending events once, so that a timer started by mistake would have had its chance
  // before the check.
  QTest::qWait(0);
  EXPECT_FALSE(window->timerRunning(Timer::Battle));  // the phase waits for "OK"
  QTest::mouseClick(p->okButton(), Qt::LeftButton);
  EXPECT_FALSE(Shown(p));
  EXPECT_TRUE(window->timerRunning(Timer::Battle));
}

class ReportsWindow : public BattleWindow {
 protected:
  // Makes a report ready to be read: active, delivered and unread, sent by the French corps to the
  // French army. The army must match CurArmy for the viewer to pick the report up.
  void Waiting(TBattleReports& r) {
    r.Active = r.Delivered = r.Unread = true;
    r.FromCrp = frCorps;
    r.ToArmy = frArmy;
    r.Side = kFrance;
  }
};

TEST_F(ReportsWindow, ShowsBattleReportsFirstThenCapturesAndCountsThem) {
  c->CurArmy = frArmy;
  // Slot 3 is filled before slot 1 on purpose: the viewer must follow the order of the slots, not
  // the order in which they were filled.
  Waiting(c->Game.BtlReports[3]);
  Waiting(c->Game.BtlReports[1]);
  c->Game.BtlReports[1].LocX = 11;
  TCaptureReports& cap = c->Game.CaptReports[1];
  cap.Active = cap.Delivered = true;  // a capture report arrives already read
  cap.FromCrp = frCorps;
  cap.ToArmy = frArmy;
  cap.Side = kFrance;
  CountReports(*c);
  // The count is 3 although the capture report is not marked unread, so UnreadReports covers
  // delivered reports whether or not they were read.
  ASSERT_EQ(c->Game.ArmyHQ[frArmy].UnreadReports, 3);

  // The form is used without exec at first, so clicks can be sent to it one after the other with
  // no modal loop in the way.
  TReadReportsForm form(window.get(), window->mapView(), *c);
  EXPECT_EQ(form.size(), QSize(411, 471));
  EXPECT_EQ(form.NextReportBtn()->text(), QStringLiteral("Next  Report"));
  EXPECT_EQ(form.ExitReportsBtn()->text(), QStringLiteral("Exit Reports"));
  EXPECT_EQ(form.NmbrRptsLbl()->text(), QStringLiteral("Number of Reports 3"));
  EXPECT_EQ(form.ReportMemo()->toPlainText(),
            QStringLiteral("------------------Reports------------------"));
  // Position 0 means that no report is shown yet; the first click moves to 1.
  EXPECT_EQ(form.CurRpt(), 0);

  QStringList labels;
  std::vector<bool> previouslyUnread;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(form.NextReportBtn(), Qt::LeftButton);
    labels << form.NmbrRptsLbl()->text();
    // The "Previously unread" remark tells the kinds apart: two battle reports carry it and the
    // capture does not, so true, true, false proves that the capture came last.
    previouslyUnread.push_back(
        form.ReportMemo()->toPlainText().contains(QStringLiteral("Previously unread")));
    if (i == 0) SaveShot(&form, "reports_viewer");
  }
  EXPECT_EQ(form.CurRpt(), 3);
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Number 1 of 3"), QStringLiteral("Number 2 of 3"),
                                 QStringLiteral("Number 3 of 3")}));
  EXPECT_EQ(previouslyUnread, (std::vector<bool>{true, true, false}));
  // Each report shown is freed: battle report 1 went first, then 3, then the capture.
  EXPECT_EQ(c->Game.BtlReports[1].FromCrp, 0);
  EXPECT_EQ(c->Game.BtlReports[3].FromCrp, 0);
  EXPECT_EQ(c->Game.CaptReports[1].FromCrp, 0);

  // Nothing left: another click changes nothing.
  const QString last = form.ReportMemo()->toPlainText();
  QTest::mouseClick(form.NextReportBtn(), Qt::LeftButton);
  EXPECT_EQ(form.CurRpt(), 3);
  EXPECT_EQ(form.ReportMemo()->toPlainText(), last);

  // exec blocks until the form closes, so the click has to be queued beforehand and is delivered
  // by the form's own loop. The result 1 is the accepted code of a Qt dialog.
  QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.ExitReportsBtn(), Qt::LeftButton); });
  EXPECT_EQ(form.exec(), 1);
}

// Opened by the game, the viewer shows the first report at once.
TEST_F(ReportsWindow, TheGameOpensTheViewerOnItsFirstReport) {
  c->CurArmy = frArmy;
  Waiting(c->Game.BtlReports[2]);
  CountReports(*c);
  ASSERT_EQ(c->Game.ArmyHQ[frArmy].UnreadReports, 1);
  QString memo, label;
  QTimer::singleShot(0, window.get(), [&] {
    auto* form = dynamic_cast<TReadReportsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    memo = form->ReportMemo()->toPlainText();
    label = form->NmbrRptsLbl()->text();
    QTest::mouseClick(form->ExitReportsBtn(), Qt::LeftButton);
  });
  window->ViewReports();
  EXPECT_EQ(label, QStringLiteral("Number 1 of 1"));
  EXPECT_TRUE(memo.contains(QStringLiteral("Previously unread"))) << memo.toStdString();
}

TEST_F(ReportsWindow, ViewReportsWithNothingWaitingSaysSoAndTidiesThePools) {
  c->CurArmy = frArmy;
  TBattleReports& travelling = c->Game.BtlReports[2];
  // Active but never marked delivered, so it must not count as waiting, and opening the viewer
  // must still clear its slot.
  travelling.Active = true;
  travelling.FromCrp = frCorps;
  QString memo, label;
  // ViewReports opens its own modal form and returns only after it closes, so the queued callback
  // finds that form, copies its texts out and then presses the exit button. The texts are checked
  // after the return.
  QTimer::singleShot(0, window.get(), [&] {
    auto* form = dynamic_cast<TReadReportsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    memo = form->ReportMemo()->toPlainText();
    label = form->NmbrRptsLbl()->text();
    QTest::mouseClick(form->ExitReportsBtn(), Qt::LeftButton);
  });
  window->ViewReports();
  EXPECT_EQ(label, QStringLiteral("Number of Reports 0"));
  EXPECT_TRUE(memo.endsWith(QStringLiteral("\nThere are no reports ")));
  EXPECT_EQ(travelling.FromCrp, 0);  // discarded on the way
}

}  // namespace
}  // namespace korvane::ui
