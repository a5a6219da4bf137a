#include "command/reports.h"

#include <string>
#include <utility>

#include "command/messengers.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/queries.h"
#include "state/text.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Slot 0 is never offered, which lets 0 stand for a full pool. The callers pass the test for a
// free slot because enemy reports need two fields checked.
template <class Pool, class IsFree>
Word LowestFree(const Pool& pool, IsFree isFree) {
  for (Word r = 1; r <= Pool::kHigh; ++r)
    if (isFree(pool[r])) return r;
  return 0;
}

// Rides report r towards its army headquarters as a messenger does, without the dice;
// true when it stands on the headquarters' hex afterwards. A headquarters without a
// position leaves the report where it is.
template <class Report>
bool RideToHeadquarters(Campaign& c, Report& r) {
  const TArmy& army = c.Game.ArmyHQ[r.ToArmy];
  const Word tx = army.LX;
  const Word ty = army.LY;
  if (tx == 0 && ty == 0) return false;
  auto onDest = [&] { return r.LX == tx && r.LY == ty; };

  if (!onDest()) {
    SteerCourier(c, r.LX, r.LY, tx, ty, r.Side, r.Route);
    if (r.Route[1] != 0) {
      for (int attempt = 0; attempt < 2; ++attempt) CourierStep(c, r.Side, r.LX, r.LY, r.Route);
    }
  }
  if (c.Game.Current.Period == kNight) {
    for (int attempt = 0; attempt < 8 && !onDest() && r.Route[1] != 0; ++attempt)
      CourierStep(c, r.Side, r.LX, r.LY, r.Route);
  }
  return onDest();
}

// A wiped slot keeps Active and ToArmy, so it still passes this test and may ride on while empty.
// The arrival handlers therefore have to check the numbers they find before using them.
template <class Report>
bool Travelling(const Report& r) {
  return r.Active && (r.ToArmy == 1 || r.ToArmy == 2);
}

// Overwrites everything the army believed about the corps and its listed divisions, then frees the
// slot. A FromCrp of 0 belongs to an already wiped slot and changes no corps. Divisions not listed
// in the report keep their older reported values.
void GeneralReportArrives(Campaign& c, Word index) {
  TGame& g = c.Game;
  const TGeneralReports& r = g.GenReports[index];
  if (r.FromCrp >= 1 && r.FromCrp <= kCorps) {
    TCorps& corps = g.CrpsHQ[r.FromCrp];
    corps.ReportedSpls = r.SupplySitn;
    corps.ReportedDepot = r.SuppliedFrom;
    corps.ReportedMorale = r.CurMorale;
    corps.ReportedCrpStance = r.CurStance;
    corps.ReportedCommandStress = r.CurCommandStress;
    corps.ReportedX = r.CurLocX;
    corps.ReportedY = r.CurLocY;
    corps.ReportedOrderToGuns = r.OrderToGuns;
    corps.ReportedInfantry = r.CurInfStr;
    corps.ReportedCavalry = r.CurCavStr;
    corps.ReportedGuns = r.CurArtyStr;
    for (Word k = 1; k <= 12; ++k) {
      const Word d = r.Division[k];
      // Unused entries hold 0, and a number above the table must not be used as an index.
      if (d == 0 || d > kDivisions) continue;
      TBrigade& div = g.Brgd[d];
      div.ReportedX = r.CurDvnX[k];
      div.ReportedY = r.CurDvnY[k];
      div.ReportedMorale = r.CurDvnMorale[k];
      div.ReportedFatigue = r.CurDvnFatigue[k];
      div.ReportedStance = r.CurDvnStance[k];
      div.ReportedStrngth = r.CurDvnStrngth[k];
      div.ReportedStragglers = r.CurDvnStragglers[k];
      div.ReportedWounded = r.CurDvnWounded[k];
      div.ReportedDaysWOSPls = r.CurDvnDaysWOSPls[k];
    }
  }
  WipeGeneralReport(c, index);
}

void CaptureReportArrives(Campaign& c, Word index) {
  TCaptureReports& r = c.Game.CaptReports[index];
  r.Delivered = true;
  r.Unread = false;
  // A town's stock report only updates what the army knows of the town; a corps'
  // capture waits to be read.
  if (r.FromCrp == 0 && r.Town != 0 && r.Town <= kTowns) {
    c.Game.Cities[r.Town].ReportedSply = r.Supplies;
    WipeCaptureReport(c, index);
  }
}

// Only the sighted division's EnemyReported fields change, separate from the Reported fields its
// own side relies on. An EnemyID of 0, as a wiped slot holds, updates nothing.
void EnemyReportArrives(Campaign& c, Word index) {
  const TEnemyReports& r = c.Game.EnemyReports[index];
  if (r.EnemyID != 0 && r.EnemyID <= kDivisions) {
    TBrigade& enemy = c.Game.Brgd[r.EnemyID];
    enemy.EnemyReportedX = r.LocX;
    enemy.EnemyReportedY = r.LocY;
    enemy.EnemyReportedStrength = r.Strngth;
  }
  WipeEnemyReport(c, index);
}

// A waiting report counts for the player when it came from one of the player's corps.
template <class Report>
bool WaitingForPlayer(const Campaign& c, const Report& r) {
  return r.Delivered && r.FromCrp >= 1 && r.FromCrp <= kCorps &&
         c.Game.CrpsHQ[r.FromCrp].Side == c.PlayerSide;
}

// Gives the number CountReports last stored, without recounting, and 0 when no army is selected.
Word UnreadAtArmy(const Campaign& c) {
  return c.CurArmy >= 1 && c.CurArmy <= kArmies ? c.Game.ArmyHQ[c.CurArmy].UnreadReports : Word{0};
}

std::string At(Word x, Word y) {
  return std::to_string(x) + "," + std::to_string(y);
}

void FallBackLines(const TBattleReports& r, std::vector<std::string>& memo) {
  if (r.WeFellBack) memo.emplace_back("My men were forced to fall back");
  if (r.TheyFellBack) memo.emplace_back("My men forced the enemy to withdraw");
}

void BattleLines(const TBattleReports& r, std::vector<std::string>& memo) {
  memo.emplace_back("");
  if (r.Skirmish) {
    memo.push_back("Sir, There has been a skirmish at " + At(r.LocX, r.LocY));
    FallBackLines(r, memo);
  }
  if (r.CavalryBattle) {
    memo.push_back("Sir, There has been a cavalry action at " + At(r.LocX, r.LocY));
    FallBackLines(r, memo);
  }
  // Skirmish and cavalry reports stop here, since their strength and loss fields may still hold an
  // earlier battle's figures. A report with both flags set gets both openings.
  if (r.Skirmish || r.CavalryBattle) return;
  memo.push_back("Sir, I have engaged the enemy at " + At(r.LocX, r.LocY));
  if (r.WithOtherFriendly) memo.emplace_back("I was supported by other units");
  const std::pair<const char*, Word> lines[] = {
      {"Infantry  Strength : ", r.InfStartOfDay},
      {"Infantry  Losses   : ", r.InfLosses},
      {"Cavalry   Strength : ", r.CavStartOfDay},
      {"Cavalry   Losses   : ", r.CavLosses},
      {"Artillery Strength : ", r.ArtyStartOfDay},
      {"Artillery Losses   : ", r.ArtyLosses},
      {"Enemy Infantry  Strength : ", r.EnemyInf},
      {"Enemy Infantry  Losses   : ", r.EnemyInfLost},
      {"Enemy Cavalry   Strength : ", r.EnemyCav},
      {"Enemy Cavalry   Losses   : ", r.EnemyCavLost},
      {"Enemy Artillery Strength : ", r.EnemyArty},
      {"Enemy Artillery Losses   : ", r.EnemyArtyLost},
  };
  for (const auto& [label, value] : lines) memo.push_back(label + std::to_string(value));
  FallBackLines(r, memo);
}

// The lines every shown report opens with; clears Unread.
template <class Report>
void ReportHeading(const Campaign& c, Report& r, std::vector<std::string>& memo) {
  // The flag has to be tested before it is cleared. MoveReports sets it on each battle report it
  // delivers, so such a report carries this line when it is shown.
  if (r.Unread) memo.emplace_back("Previously unread");
  r.Unread = false;
  std::string written(PeriodText(r.Written.Period));
  if (!written.empty()) written += ' ';
  memo.push_back(written + DateToText(r.Written));
  memo.push_back(Cut("From : " + CorpsLeaderName(c, r.FromCrp), 26));
}

}  // namespace

Word GetAvailableGeneralReport(const Campaign& c) {
  return LowestFree(c.Game.GenReports, [](const TGeneralReports& r) { return r.FromCrp == 0; });
}

Word GetAvailableBattleReport(const Campaign& c) {
  return LowestFree(c.Game.BtlReports, [](const TBattleReports& r) { return r.FromCrp == 0; });
}

Word GetAvailableEnemyReport(const Campaign& c) {
  return LowestFree(c.Game.EnemyReports,
                    [](const TEnemyReports& r) { return r.FromCrp == 0 && r.Sympathizer == 0; });
}

Word GetAvailableCaptureReport(const Campaign& c) {
  return LowestFree(c.Game.CaptReports, [](const TCaptureReports& r) { return r.FromCrp == 0; });
}

// Clearing FromCrp is what frees the slot. The figures stay behind until the next writer
// overwrites them.
void WipeGeneralReport(Campaign& c, Word r) {
  TGeneralReports& rep = c.Game.GenReports[r];
  rep.Delivered = false;
  rep.Unread = false;
  rep.FromCrp = 0;
}

void WipeBattleReport(Campaign& c, Word r) {
  TBattleReports& rep = c.Game.BtlReports[r];
  rep.Delivered = false;
  rep.Unread = false;
  rep.FromCrp = 0;
}

// Both FromCrp and Sympathizer must be cleared, or GetAvailableEnemyReport would still see the
// slot as taken. Clearing EnemyID keeps a later arrival of the empty slot from moving a division's
// reported position.
void WipeEnemyReport(Campaign& c, Word r) {
  TEnemyReports& rep = c.Game.EnemyReports[r];
  rep.Delivered = false;
  rep.Unread = false;
  rep.FromCrp = 0;
  rep.Sympathizer = 0;
  rep.EnemyID = 0;
  rep.LocX = 0;
  rep.LocY = 0;
  rep.Strngth = 0;
  rep.CrpID = 0;
}

void WipeCaptureReport(Campaign& c, Word r) {
  TCaptureReports& rep = c.Game.CaptReports[r];
  rep.Delivered = false;
  rep.Unread = false;
  rep.FromCrp = 0;
  rep.Town = 0;
  rep.Supplies = 0;
}

// Slots are handled in ascending order, so when two general reports of one corps arrive in the
// same pulse, the higher slot is applied last and its figures stand. Battle and capture reports
// also need the Delivered test, because they keep their slots at headquarters and would otherwise
// arrive again each pulse.
void MoveReports(Campaign& c) {
  TGame& g = c.Game;
  for (Word r = 1; r <= kGeneralReports; ++r) {
    if (Travelling(g.GenReports[r]) && RideToHeadquarters(c, g.GenReports[r]))
      GeneralReportArrives(c, r);
  }
  for (Word r = 1; r <= kBattleReports; ++r) {
    TBattleReports& rep = g.BtlReports[r];
    if (Travelling(rep) && !rep.Delivered && RideToHeadquarters(c, rep)) {
      rep.Delivered = true;
      rep.Unread = true;
    }
  }
  for (Word r = 1; r <= kCaptureReports; ++r) {
    TCaptureReports& rep = g.CaptReports[r];
    if (Travelling(rep) && !rep.Delivered && RideToHeadquarters(c, rep)) CaptureReportArrives(c, r);
  }
  for (Word r = 1; r <= kEnemyReports; ++r) {
    if (Travelling(g.EnemyReports[r]) && RideToHeadquarters(c, g.EnemyReports[r]))
      EnemyReportArrives(c, r);
  }
}

// Counts what came from the player's corps, whatever army it was addressed to and
// whether or not it has been read.
void CountReports(Campaign& c) {
  if (c.CurArmy < 1 || c.CurArmy > kArmies) return;
  Word count = 0;
  for (const TBattleReports& r : c.Game.BtlReports)
    if (WaitingForPlayer(c, r)) ++count;
  for (const TCaptureReports& r : c.Game.CaptReports)
    if (WaitingForPlayer(c, r)) ++count;
  c.Game.ArmyHQ[c.CurArmy].UnreadReports = count;
}

ReportsViewer OpenReportsViewer(const Campaign& c) {
  ReportsViewer viewer;
  const Word waiting = UnreadAtArmy(c);
  viewer.NmbrRptsLbl = "Number of Reports " + std::to_string(waiting);
  viewer.ReportMemo.emplace_back("------------------Reports------------------");
  if (waiting == 0) viewer.ReportMemo.emplace_back("There are no reports ");
  return viewer;
}

// The search restarts at slot 1 on every click and needs no bookmark, because ShowReport wipes
// what it displays. CurRpt is raised first since the label is built from it: with 3 reports
// counted, the first click shows "Number 1 of 3" and the second "Number 2 of 3". The total stays
// at 3 because showing a report does not recount.
bool NextReportBtnClick(Campaign& c, ReportsViewer& viewer) {
  for (Word r = 1; r <= kBattleReports; ++r) {
    if (WaitingForPlayer(c, c.Game.BtlReports[r])) {
      ++viewer.CurRpt;
      ShowReport(c, viewer, kBattleReportKind, r);
      return true;
    }
  }
  for (Word r = 1; r <= kCaptureReports; ++r) {
    if (WaitingForPlayer(c, c.Game.CaptReports[r])) {
      ++viewer.CurRpt;
      ShowReport(c, viewer, kCaptureReportKind, r);
      return true;
    }
  }
  return false;
}

// The text is built before the wipe, as the heading needs FromCrp and the capture lines need Town
// and Supplies. A kind that is neither of the two leaves the memo empty and frees nothing.
void ShowReport(Campaign& c, ReportsViewer& viewer, Word kind, Word index) {
  std::vector<std::string>& memo = viewer.ReportMemo;
  memo.clear();
  viewer.NmbrRptsLbl =
      "Number " + std::to_string(viewer.CurRpt) + " of " + std::to_string(UnreadAtArmy(c));
  if (kind == kBattleReportKind) {
    TBattleReports& r = c.Game.BtlReports[index];
    ReportHeading(c, r, memo);
    BattleLines(r, memo);
    WipeBattleReport(c, index);
  } else if (kind == kCaptureReportKind) {
    TCaptureReports& r = c.Game.CaptReports[index];
    ReportHeading(c, r, memo);
    if (r.Town != 0 && r.Town <= kTowns) {
      TCities& town = c.Game.Cities[r.Town];
      memo.push_back(Cut("Troops under my command have captured " + town.Name.str(), 55));
      memo.push_back("Captured supply stocks : " + std::to_string(r.Supplies));
      memo.push_back("Requisitioned supplies : " + std::to_string(r.Foraged));
      // The army's knowledge of a captured town changes when the report is shown, not when it
      // arrives. Stocks of 40 with 15 requisitioned give a reported supply of 55. Using PlayerSide
      // relies on the caller passing only reports from the player's own corps.
      town.ReportedSide = c.PlayerSide;
      town.ReportedSply = static_cast<Word>(r.Supplies + r.Foraged);
    }
    WipeCaptureReport(c, index);
  }
}

// Delivered battle reports still unread survive for the next viewing.
void CloseReportsViewer(Campaign& c) {
  // AddressReport starts each report with Unread false, so one still riding is wiped here too. The
  // test looks at neither side nor Delivered.
  for (Word r = 1; r <= kBattleReports; ++r) {
    const TBattleReports& rep = c.Game.BtlReports[r];
    if (rep.Active && !rep.Unread) WipeBattleReport(c, r);
  }
  for (Word r = 1; r <= kCaptureReports; ++r) {
    const TCaptureReports& rep = c.Game.CaptReports[r];
    if (rep.Active && !rep.Unread) WipeCaptureReport(c, r);
  }
}

}  // namespace korvane
