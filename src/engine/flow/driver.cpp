#include "flow/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/army_command.h"
#include "ai/corps_command.h"
#include "ai/history.h"
#include "combat/detection.h"
#include "combat/loop.h"
#include "combat/morale.h"
#include "command/messengers.h"
#include "command/orders.h"
#include "command/reports.h"
#include "files/game_files.h"
#include "files/live_checks.h"
#include "flow/housekeeping.h"
#include "flow/sighting.h"
#include "flow/victory.h"
#include "movement/division.h"
#include "movement/overrun.h"
#include "net/senders.h"
#include "net/sync.h"
#include "replay/recorder.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "supply/supply_phase.h"
#include "supply/wagons.h"
#include "safeguards.h"

namespace korvane {

namespace {

// What the screen keeps beside a save: its dispatch log, when it keeps one.
std::vector<SaveCompanion> ScreenCompanions(const Campaign& c) {
  std::vector<SaveCompanion> out;
  const std::string log = c.UI.DispatchLogText();
  if (!log.empty()) out.push_back({kLogCompanion, Bytes(log.begin(), log.end())});
  return out;
}

constexpr Button kOrdersButtons[] = {
    Button::FindArmy,      Button::FindCorps, Button::FindDivision, Button::FindCity,
    Button::ListDepots,    Button::SetSpeed,  Button::LoadGame,     Button::SaveGame,
    Button::VictoryReport, Button::EndOrders,
};

// In a debug or test build every step of the driver ends by checking the tables as a
// loaded file is checked, and stops the program at the step that broke them rather than
// letting a value no file could hold travel on to the next save or load. While a step
// runs, messages from the other machine of a network game wait for it to finish.
class TableGuard {
 public:
  TableGuard(Campaign& c, const char* step) : c_(c), step_(step), running_(c) {}
  TableGuard(const TableGuard&) = delete;
  TableGuard& operator=(const TableGuard&) = delete;
  ~TableGuard() {
    // This guard's own scope still counts, so 1 is the outermost step.
    RecordStepEnd(c_, c_.RulesRunning == 1);
#ifndef NDEBUG
    const std::vector<std::string> problems = LiveTableProblems(c_);
    if (problems.empty()) return;
    std::fprintf(stderr, "The tables no longer hold after %s:\n", step_);
    for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
    std::abort();
#endif
  }

 private:
  const Campaign& c_;
  [[maybe_unused]] const char* step_;
  RuleScope running_;
};

bool Solitaire(const Campaign& c) {
  return !c.Game.Network;
}

void ShowTimeAndDate(Campaign& c) {
  c.UI.ShowTimeAndDate(c.TimeText, c.DateText);
}

void DetermineControlEverywhere(Campaign& c) {
  DetermineControl(c, c.Game.StartX, c.Game.StartY, c.Game.EndX, c.Game.EndY);
}

// The player's army under full fog: the first army of the player's side.
void SelectPlayersArmy(Campaign& c) {
  c.CurArmy = 0;
  for (Word a = 1; a <= kArmies; ++a) {
    if (c.Game.ArmyHQ[a].Side == c.PlayerSide) {
      c.CurArmy = a;
      break;
    }
  }
}

void DrawTheDaysWeather(Campaign& c) {
  DoWeather(c);
  c.UI.MessageDialog("Weather is " + std::string(GetWeather(c)));
}

void RequestOrders(Campaign& c) {
  c.OrdersRequested = true;
  c.UI.SetMessageCaption("Orders Requested");
}

bool FinishEndOfDay(Campaign& c);
void OpenMovementTicks(Campaign& c);

// The end of the day, when a movement phase opens at Night: arrivals, the computer's
// planning, the new day, control and the victory check, night supply and night marches.
// Returns false when the game is over and nothing more may move.
bool EndOfDay(Campaign& c) {
  CheckForReinforcements(c);
  ShowTimeAndDate(c);
  c.UI.SetPhaseCaption(kHousekeepingPhaseCaption);
  ArmyThinking(c);
  return FinishEndOfDay(c);
}

// The end of the day after the computer's planning.
bool FinishEndOfDay(Campaign& c) {
  AdvancePeriod(c);
  // The end of turn never lands on a Morning (the Night is always passed here), so the
  // day's weather is drawn here, where the new day begins.
  if (c.Game.Current.Period == kMorning) DrawTheDaysWeather(c);
  TroopAndMoraleTotals(c);
  RefreshMap(c);

  DetermineControlEverywhere(c);
  VictoryCount(c);
  c.Game.GameOver = VictoryCheck(c);
  if (c.Game.GameOver) {
    // No tick follows to bring the top bar to the day the campaign ended on.
    ShowTimeAndDate(c);
    ShowVictory(c);
    if (c.Game.Network) {
      // The closing round has the host authoritative, as after its own orders: with
      // nobody's turn neither machine would ever confirm its own sums.
      if (c.Net) {
        // The other machine learns the final date by progress; no header carries it.
        SendProgressMsg(c);
        c.Game.PlayerTurn = c.PlayerSide;
      }
      StartSynchronisation(c);
    }
    return false;
  }

  Sighting(c);
  c.UI.SetPhaseCaption(kSupplyPhaseCaption);
  BrigadeSupplyPhase(c);
  CorpsSupplyPhase(c);
  SoundOfTheGunsCheck(c);
  CorpsThinking(c);
  NightMovement(c);
  RefreshMap(c);
  return true;
}

// One division's move within a tick, and everything that must follow it at once.
void MoveDivision(Campaign& c, Word d, bool updateControl) {
  const TBrigade& div = c.Game.Brgd[d];
  const Word fromX = div.LX;
  const Word fromY = div.LY;
  MoveTheDivision(c, d);
  SendUnitMovement(c, kMoveDivision, d);
  if (updateControl) {
    DetermineControl(c, std::min(fromX, div.LX), std::min(fromY, div.LY), std::max(fromX, div.LX),
                     std::max(fromY, div.LY));
  }
  OverrunCheck(c, d);
  Sighting(c);
}

// The reports waiting at the player's army under full fog: counted, and shown when
// there are any. Returns whether some were unread.
bool PlayersUnreadReports(Campaign& c) {
  SelectPlayersArmy(c);
  if (c.CurArmy == 0) return false;
  CountReports(c);
  return c.Game.ArmyHQ[c.CurArmy].UnreadReports != 0;
}

}  // namespace

// Formations left without a side go first, so the new period's captions and the morning
// routine see only what is still in play.
void AdvancePeriod(Campaign& c) {
  CleanUpFormations(c);
  DateInc(c);
  DateShow(c);
  if (c.Game.Current.Period == kMorning) GoodMorningStuff(c);
}

void StartOrders(Campaign& c) {
  const TableGuard guard(c, "StartOrders");
  c.ClickX = 0;
  c.ClickY = 0;
  c.UI.SetMessageCaption("");
  ShowTimeAndDate(c);

  c.MapMode = kMapOrders;
  c.Game.Phase = 1;
  RefreshMap(c);

  c.UI.SetPhaseCaption(kOrdersPhaseCaption);
  for (Button b : kOrdersButtons) c.UI.SetButtonVisible(b, true);
  c.UI.SetButtonVisible(Button::RequestOrders, false);

  if (PlayerUnderFullFog(c) && PlayersUnreadReports(c)) c.UI.ViewReports();
}

void EndOrdersBtnClick(Campaign& c) {
  const TableGuard guard(c, "EndOrdersBtnClick");
  // A round with nobody on the other end would wait for ever; the orders stay open, and
  // the game may be saved, until the other player is back.
  if (!Solitaire(c) && c.Net && !c.PeerPresent) {
    c.UI.MessageDialog(
        "The other player is not connected. The orders wait until he is back; "
        "the game can be saved meanwhile.");
    c.UI.SetButtonVisible(Button::SaveGame, true);
    c.UI.SetButtonEnabled(Button::SaveGame, true);
    return;
  }
  // A round that is bringing a returning player this game would be cut short.
  if (c.RejoinRound) {
    c.UI.MessageDialog(
        "The other player is being brought to this game; the orders can end once he has it.");
    return;
  }
  c.ShowRoute = false;
  if (c.Deploying) {
    if (Solitaire(c)) {
      c.Deploying = false;
      // A corps panel left open would still offer "Change Deployment", and a placement
      // still pending would move a corps anywhere in the middle of the campaign.
      c.PlacingCorps = false;
      c.UI.HideCommandPanels();
      c.UI.SetMessageCaption("Deployment Phase Over");
      c.UI.MessageDialog("Deployment Phase Over");
      c.UI.SetPhaseCaption(kOrdersPhaseCaption);
      c.MapMode = kMapOrders;
      return;
    }
    // Over the network each machine's "End Orders" closes its own deployment and hands
    // the placements over as it would hand over orders, so the other machine deploys
    // on what this one placed.
    if (c.IsHost) SendProgressMsg(c);
    c.Deploying = false;
    c.PlacingCorps = false;
    c.UI.HideCommandPanels();
    c.UI.SetMessageCaption("Deployment Phase Over");
  }

  c.ArmySelected = false;
  c.CorpsSelected = false;
  c.DvnSelected = false;
  // A failed autosave must not stop the game; the next orders phase tries again. With
  // no save folder given there is nowhere of this game's own to write it. The player hears
  // of a failure once, and again only when its cause changes, so a folder that stays
  // unwritable does not stop every phase with a dialog.
  if (c.AutoSave && !c.SaveDir.empty()) {
    if (Status s = AutoSaveGame(c, c.SaveDir, SystemFiles(), ScreenCompanions(c)); !s) {
      if (s.message() != c.AutoSaveProblem)
        c.UI.MessageDialog("The game could not be autosaved: " + s.message());
      c.AutoSaveProblem = s.message();
    } else {
      c.AutoSaveProblem.clear();
    }
  }

  if (Solitaire(c)) {
    c.UI.SetMessageCaption("");
    c.UI.SetProgress(0);
    EndOrders(c);
    if (c.Game.Current.Period == kNight) ArmyThinking(c);
    if (c.Game.DayNbr == 1 && c.Game.Current.Period == kMorning) ArmyThinking(c);
    c.UI.SetButtonEnabled(Button::RequestOrders, true);
    return;
  }

  // The top bar says what this machine waits for until the other machine's messages
  // move the game on: France for Prussia's orders, Prussia for the host's movement.
  if (c.PlayerSide == kPrussia) {
    c.UI.SetMessageCaption("Waiting...");
    EndOrders(c);
    StartSynchronisation(c);
  } else {
    c.UI.MessageDialog("Prussian Orders Phase");
    c.Game.Sides[c.PlayerSide].DoneTurn = true;
    c.UI.SetMessageCaption("Waiting...");
    c.UI.SetProgress(0);
    EndOrders(c);
    c.UI.SetPhaseCaption("Enemy Orders Phase");
    StartSynchronisation(c);
    // While Prussia gives orders nothing moves here, and the game may be saved.
    c.UI.SetButtonVisible(Button::SaveGame, true);
    c.UI.SetButtonEnabled(Button::SaveGame, true);
  }
}

void EndOrders(Campaign& c) {
  const TableGuard guard(c, "EndOrders");
  c.UI.HideCommandPanels();
  for (Button b : kOrdersButtons) c.UI.SetButtonVisible(b, false);
  c.UI.SetButtonVisible(Button::ShowMapNames, true);
  c.UI.SetButtonVisible(Button::RequestOrders, true);
  c.OrdersRequested = false;
  c.DvnSelected = false;
  c.CorpsSelected = false;
  c.ArmySelected = false;
  RefreshMap(c);
  c.MapMode = kMapBetweenPhases;
  if (Solitaire(c)) StartMovementPhase(c);
  c.UI.ProcessPendingEvents();
}

void StartMovementPhase(Campaign& c) {
  const TableGuard guard(c, "StartMovementPhase");
  // Said in the caption, not a dialog: a folder that stays unwritable would otherwise
  // stop every phase.
  if (Solitaire(c)) {
    if (Status s = SaveAIForPlayer(c); !s) c.UI.SetMessageCaption(s.message());
  }
  c.UI.SetPhaseCaption(kMovementPhaseCaption);
  c.MovePulse = 0;
  c.CurDvn = 0;
  SoundOfTheGunsCheck(c);
  if (Solitaire(c)) CorpsThinking(c);
  c.MapMode = kMapMovement;

  if (c.Game.Current.Period == kNight && !EndOfDay(c)) return;
  OpenMovementTicks(c);
}

namespace {

// The movement phase's ticks begin, unless an orders phase was asked for first.
void OpenMovementTicks(Campaign& c) {
  if (Solitaire(c) && c.OrdersRequested) {
    StartOrders(c);
  } else {
    c.CurDvn = 0;
    c.UI.StartTimer(Timer::Campaign);
  }
  if (c.Game.Current.Period == kAfternoon) RequestOrders(c);
}

}  // namespace

void ResumeAfterDailyPlanning(Campaign& c) {
  const TableGuard guard(c, "ResumeAfterDailyPlanning");
  if (c.Game.Current.Period == kNight) {
    if (FinishEndOfDay(c)) OpenMovementTicks(c);
  } else if (c.MapMode == kMapMovement) {
    c.UI.StartTimer(Timer::Campaign);
  }
}

void CampaignTickerTimer(Campaign& c) {
  // The movement phase holds still while a returning player is brought to this game, so
  // that both machines hold the same game before it moves on.
  if (c.RejoinRound) return;
  const TableGuard guard(c, "CampaignTickerTimer");
  c.UI.StopTimer(Timer::Campaign);
  c.UI.ShowTimeAndDate(c.TimeText, c.DateText);
  c.UI.ProcessPendingEvents();
  Sighting(c);

  const bool oddPulse = (c.MovePulse % 2) == 1;
  for (Word d = 1; d <= kDivisions; ++d) {
    c.CurDvn = d;
    c.UI.SetProgress((static_cast<int>(c.MovePulse) - 1) * kDivisions + d);
    const TBrigade& div = c.Game.Brgd[d];
    if (oddPulse) {
      if (div.Active && div.Side != 0 && div.TrType != kCavalryArm) {
        MoveDivision(c, d, true);
        c.UI.ProcessPendingEvents();
      }
      // Screening cavalry moves on the odd ticks as well.
      if (div.Active && div.Side != 0 && div.TrType == kCavalryArm && div.CurStance == kDvnScreen)
        MoveDivision(c, d, false);
    } else if (div.Active && div.Side != 0 && div.TrType == kCavalryArm) {
      OverrunCheck(c, d);
      MoveDivision(c, d, false);
    }
  }

  OverrunUnitsCheck(c);
  ShowTimeAndDate(c);
  RefreshMap(c);

  ++c.MovePulse;
  if (c.MovePulse >= kMovePulses) {
    c.UI.SetPhaseCaption(kHousekeepingPhaseCaption);
    c.UI.ProcessPendingEvents();
    EndOfTurn(c);
  } else {
    c.CurDvn = 0;
    MessengerMovement(c);
    MoveReports(c);
    if (PlayerUnderFullFog(c) && PlayersUnreadReports(c)) RequestOrders(c);
    SupplyMovement(c);
    SoundOfTheGunsCheck(c);
    CorpsThinking(c);
    if (c.MovePulse % 2 == 0 || c.MovePulse == 1) ArmyMovement(c);
    CorpsMovement(c);
    RefreshMap(c);
    c.UI.StartTimer(Timer::Campaign);
  }
  DetermineControlEverywhere(c);
}

void EndOfTurn(Campaign& c) {
  const TableGuard guard(c, "EndOfTurn");
  c.UI.SetPhaseCaption(kHousekeepingPhaseCaption);
  c.UI.ProcessPendingEvents();

  AdvancePeriod(c);
  if (c.Game.Current.Period == kMorning) DrawTheDaysWeather(c);

  TestForShattered(c);
  TroopAndMoraleTotals(c);
  DetermineControlEverywhere(c);
  VictoryCount(c);
  Sighting(c);

  c.UI.SetPhaseCaption(kSupplyPhaseCaption);
  BrigadeSupplyPhase(c);
  CorpsSupplyPhase(c);

  c.ShowRoute = false;
  c.DvnSelected = false;
  c.CorpsSelected = false;

  // Merging moves divisions, so the list is built again from where they now stand.
  if (CheckCombatPhase(c)) {
    (void)LookForAdjacentBattles(c);
    (void)CheckCombatPhase(c);
  }
  const bool battles = CheckForIllegalBattle(c);

  RefreshMap(c);
  if (battles) {
    c.MapMode = kMapCombat;
    c.UI.SetPhaseCaption(kCombatPhaseCaption);
    c.CurBattle = 0;
    if (c.Game.Network && c.IsHost) SendProgressMsg(c);
    c.UI.StartTimer(Timer::Battle);
    return;
  }
  AfterEndOfTurn(c);
}

void AfterEndOfTurn(Campaign& c) {
  const TableGuard guard(c, "AfterEndOfTurn");
  if (Solitaire(c)) {
    if (c.OrdersRequested)
      StartOrders(c);
    else
      EndOrders(c);
    return;
  }
  SendProgressMsg(c);
  if (c.OrdersRequested) {
    c.Game.PlayerTurn = 1;
    SendMyTurnMsg(c, c.Game.PlayerTurn);
    if (c.PlayerSide == c.Game.PlayerTurn) {
      c.UI.MessageDialog(kOrdersPhaseCaption);
      StartOrders(c);
    }
  } else {
    RefreshMap(c);
    c.MapMode = kMapBetweenPhases;
    StartMovementPhase(c);
  }
}

void RequestOrdersBtnClick(Campaign& c) {
  const TableGuard guard(c, "RequestOrdersBtnClick");
  c.UI.SetButtonEnabled(Button::RequestOrders, false);
  if (c.Game.Network) SendPauseRequestMessage(c);
  RequestOrders(c);
}

void SetSpeedBtnClick(Campaign& c) {
  const TableGuard guard(c, "SetSpeedBtnClick");
  c.UI.ShowGameParameters();
  if (auto ms = MovementInterval(c.Game.Speed)) c.UI.SetTimerInterval(Timer::Campaign, *ms);
  if (c.Game.GameOver) c.UI.CloseMainWindow();
}

// The combat phase runs one battle a tick; once the list is done the skirmish tallies
// are cleared and the turn goes on.
void BattleTickerTimer(Campaign& c) {
  if (c.RejoinRound) return;
  const TableGuard guard(c, "BattleTickerTimer");
  c.UI.StopTimer(Timer::Battle);
  RefreshMap(c);
  ++c.CurBattle;
  if (c.MapMode != kMapCombat) return;
  c.UI.SetMessageCaption("");
  c.UI.SetPhaseCaption(kBattlePhaseCaption);

  const BattleTick tick = FightNextBattle(c);
  if (!tick.handled) {
    c.UI.SetPhaseCaption(kCombatPhaseOverCaption);
    SkirmishReset(c);
    AfterEndOfTurn(c);
  }
  if (tick.restart) c.UI.StartTimer(Timer::Battle);
}

Status LoadGameAndHistory(Campaign& c, const std::filesystem::path& chosen) {
  const TableGuard guard(c, "LoadGameAndHistory");
  if (Status s = LoadSavedGame(c, chosen); !s) return s;
  LoadAI(c);
  ResumeGameSlot(c);
  return Status::Ok();
}

Status SaveGameAndHistory(Campaign& c, const std::filesystem::path& chosen) {
  if (Status s = SaveGame(c, chosen, SystemFiles(), ScreenCompanions(c)); !s) return s;
  if (!c.Game.Network) {
    if (Status s = SaveAIForPlayer(c); !s)
      return Status::Error("The game was saved. " + s.message());
  }
  return Status::Ok();
}

}  // namespace korvane
