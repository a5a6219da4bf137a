#include "flow/headless_run.h"

#include "combat/cavalry.h"
#include "combat/loop.h"
#include "combat/morale.h"
#include "combat/round.h"
#include "ai/army_command.h"
#include "ai/history.h"
#include "command/reports.h"
#include "flow/driver.h"
#include "flow/net_play.h"
#include "net/sync.h"
#include "state/codes.h"
#include "safeguards.h"

namespace korvane {

// Years count as 365 days and a month outside 1 to 12 is taken as January. For 3 March, period 2,
// the day part is 59 + 3 = 62, giving 62 * 4 + 2 = 250 on top of the year's 1460 periods per year.
long PeriodIndex(const TDate& date) {
  static constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int month = date.Month >= 1 && date.Month <= 12 ? date.Month : 1;
  const long day = static_cast<long>(date.Year) * 365 + kDaysBefore[month] + date.Day;
  return day * 4 + date.Period;
}

void ReadReportsHeadless(Campaign& c, HeadlessFrontend& ui) {
  ReportsViewer viewer = OpenReportsViewer(c);
  while (NextReportBtnClick(c, viewer)) {
    ui.log.push_back("report: " + viewer.NmbrRptsLbl);
    for (const std::string& line : viewer.ReportMemo) ui.log.push_back("  " + line);
  }
  CloseReportsViewer(c);
}

bool PlayBattleScreenHeadless(Campaign& c, HeadlessFrontend& ui) {
  const BattleScreen& s = ui.battleScreen;
  if (s.SelectStrategyBtn) {
    SelectStrategyBtnClick(c);
  } else if (s.AtkStrategyPanel) {
    const Word me = c.BtlMySide == 2 ? 2 : 1;
    // Must run before BattleOrder is read below, which is where the choice is picked up.
    AssignAICombatMode(c, me);
    const Word wanted = c.CurBattle >= 1 && c.CurBattle <= kBattles
                            ? c.BattleList[c.CurBattle].BattleOrder[me]
                            : Word{kStrategyPitchedBattle};
    // Only a button on show can be pressed: a strategy the screen does not offer gives
    // way to the strongest one it does.
    if (wanted == kStrategyWithdrawal)
      StrategyWithdrawBtnClick(c);
    else if (wanted == kStrategyCavalryCharge && s.StrategyChargeBtn)
      StrategyChargeBtnClick(c);
    else if (wanted >= kStrategyPitchedBattle && s.StrategyPitchedBtn)
      StrategyPitchedBtnClick(c);
    else
      StrategyPrepareBtnClick(c);
  } else if (s.ResolveBattleRoundBtn) {
    ResolveBattleRoundBtnClick(c);
  } else if (s.EndOfBattleBtn) {
    EndOfBattleBtnClick(c);
  } else {
    return false;
  }
  return true;
}

void AttachHeadlessReader(Campaign& c, HeadlessFrontend& ui) {
  ui.onViewReports = [&c, &ui] { ReadReportsHeadless(c, ui); };
}

namespace {

// Over the network GameOver is set before the closing exchange of check sums, so stopping on it
// would cut that round short.
bool GameIsOverHere(const Campaign& c) {
  return c.Game.Network ? c.GameEndAgreed : c.Game.GameOver;
}

// The orders of this machine's side over the network, given as its seat would give them.
void GiveNetworkOrders(Campaign& c, NetworkSeat seat) {
  if (seat != NetworkSeat::Computer || c.Deploying) return;
  if (!HistoryOf(c, c.PlayerSide)) LoadAIForSide(c, c.PlayerSide, false);
  PlanForOneSide(c, c.PlayerSide);
}

}  // namespace

bool InOrdersPhaseHeadless(const Campaign& c, const HeadlessFrontend& ui) {
  if (ui.anyTimerRunning()) return false;
  if (c.Game.Network)
    return c.MapMode == kMapOrders && c.Game.PlayerTurn == c.PlayerSide && !c.RejoinRound;
  // Free deployment waits for "End Orders" just like an orders phase.
  return c.MapMode == kMapOrders || c.Deploying;
}

HeadlessStep StepHeadless(Campaign& c, HeadlessFrontend& ui, NetworkSeat seat) {
  if (!ui.onViewReports) AttachHeadlessReader(c, ui);
  const bool network = c.Game.Network;
  if (network && !c.PeerInbox.empty() && ApplyPeerMessages(c).applied > 0) return HeadlessStep::Ran;
  if (GameIsOverHere(c)) return HeadlessStep::GameOver;
  const HeadlessStep idle = network ? HeadlessStep::Waiting : HeadlessStep::Stalled;

  // While a returning player is brought to the game the phase holds still, and only the
  // round's own timer moves.
  const bool held = c.RejoinRound;
  if (ui.running(Timer::Campaign) && !held) {
    CampaignTickerTimer(c);
  } else if (ui.running(Timer::Battle) && !held) {
    BattleTickerTimer(c);
  } else if (ui.running(Timer::NetSync)) {
    NetSyncTickerTimer(c);
    if (ui.running(Timer::NetSync)) return HeadlessStep::Waiting;
  } else if (ui.cavalryPanelOpen) {
    CavBtlExitBtnClick(c);
  } else if (ui.battleScreenOpen) {
    if (!PlayBattleScreenHeadless(c, ui)) return idle;
  } else if (InOrdersPhaseHeadless(c, ui)) {
    if (network) GiveNetworkOrders(c, seat);
    EndOrdersBtnClick(c);
  } else {
    return idle;
  }
  return HeadlessStep::Ran;
}

HeadlessEnd RunHeadless(Campaign& c, HeadlessFrontend& ui, const HeadlessStop& stop,
                        const HeadlessObserver& observer, NetworkSeat seat) {
  if (!ui.onViewReports) AttachHeadlessReader(c, ui);
  const long start = PeriodIndex(c.Game.Current);
  for (;;) {
    if (GameIsOverHere(c)) return HeadlessEnd::GameOver;
    // Tested before stepping, since the next step would end the very orders phase the caller wants
    // to stop at.
    if (stop.periods == 0 && InOrdersPhaseHeadless(c, ui)) return HeadlessEnd::Limit;
    // One step can pass through Night into Morning and advance two periods, so the count may jump
    // over the exact limit.
    if (stop.periods > 0 && PeriodIndex(c.Game.Current) - start >= stop.periods)
      return HeadlessEnd::Limit;
    switch (StepHeadless(c, ui, seat)) {
      case HeadlessStep::Ran:
        break;
      case HeadlessStep::Waiting:
        return HeadlessEnd::Waiting;
      case HeadlessStep::GameOver:
        return HeadlessEnd::GameOver;
      case HeadlessStep::Stalled:
        return HeadlessEnd::Stalled;
    }
    if (observer) observer(c);
  }
}

}  // namespace korvane
