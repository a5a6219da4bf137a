#include "flow/net_play.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/detection.h"
#include "combat/round.h"
#include "flow/driver.h"
#include "flow/victory.h"
#include "net/senders.h"
#include "net/round.h"
#include "net/sync.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr std::size_t kChatCapacity = 40;

bool IsPlayedSide(Word side) {
  return side == kFrance || side == kPrussia;
}

// The other machine's player, as the session names it.
const char* PeerName(const Campaign& c) {
  return PlayerName(c.EnemySide == kFrance ? kFrance : kPrussia);
}

bool PlayerSeesEvents(const Campaign& c) {
  return FogOf(c, c.PlayerSide) <= kEnemyFog;
}

void ShowBattle(Campaign& c) {
  c.UI.ShowBattleScreen(c.BtlScreen);
}

// The battle screen's columns: the side on the left (BtlMySide) first.
void LossLabels(Campaign& c, const TBattleList& b) {
  const Word col[2] = {static_cast<Word>(c.BtlMySide == kPrussia ? kPrussia : kFrance),
                       static_cast<Word>(c.BtlEnemySide == kFrance ? kFrance : kPrussia)};
  for (int i = 0; i < 2; ++i) {
    c.BtlScreen.BtlInfLost[i] = b.InfHits[col[i]];
    c.BtlScreen.BtlCavLost[i] = b.CavHits[col[i]];
    c.BtlScreen.BtlArtyLost[i] = b.ArtyHits[col[i]];
  }
}

bool WeatherFits(long long conditions, long long ground) {
  return conditions >= 0 && conditions <= 3 && ground >= -10 && ground <= 10;
}

long long SignRestored(Word value) {
  return static_cast<std::int16_t>(value);
}

// 80: a corps of either side shattered in the host's housekeeping.
void Shattered(Campaign& c, const TKVNShatteredMsg& m) {
  if (m.value == 0) return;
  if (PlayerSeesEvents(c)) c.UI.MessageDialog(CorpsLeaderName(c, m.value) + " has been shattered.");
}

// 81: the host resolved a round of the battle on show.
void BattleResolved(Campaign& c, const TKVNBattleResolvedMsg& m) {
  if (m.mbcb == 0) return;
  c.CurBattle = m.mbcb;
  c.BattleList[c.CurBattle] = m.mbbt;
  const TBattleList& b = c.BattleList[c.CurBattle];
  c.BtlScreen.SelectStrategyBtn = false;
  LossLabels(c, b);
  if (const std::string name = StrategyName(b.BattleIs); !name.empty())
    c.BtlScreen.BtlTypeLbl = name;
  ShowBattle(c);
}

// 82: the host asks this player for a strategy. The host's sides are exchanged, so this
// player's side stands in the left column here as it does on the host's screen there.
void StrategyRequested(Campaign& c, const TKVNBattleRqstStrategyMsg& m) {
  if (m.mbcb == 0) return;
  c.CurBattle = m.mbcb;
  c.BtlMySide = m.mbEnemySide;
  c.BtlEnemySide = m.mbMySide;
  c.BattleList[c.CurBattle] = m.mbbt;
  BattleView(c);
  BtlMemoModifiers(c);
  c.BtlScreen.SelectStrategyBtn = true;
  ShowBattle(c);
}

// 83: the other player's strategy. Only a battle on the host's screen that still waits
// for it takes it; a strategy for no battle changes nothing.
void StrategyAnswered(Campaign& c, const TKVNBattleStrategyMsg& m) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr || c.MapMode != kMapCombat || b->BtlMode != 0 || !IsPlayedSide(c.BtlEnemySide))
    return;
  b->BattleOrder[c.BtlEnemySide] = m.value;
  b->BtlMode = 1;
  c.BtlScreen.SelectStrategyBtn = true;
  ShowBattle(c);
}

// 84: a full battle begins on the host.
void BattleNotice(Campaign& c, const TKVNBattleNotifyMsg& m) {
  c.NoticeX = m.mbLX;
  c.NoticeY = m.mbLY;
  c.UI.ScrollToHex(m.mbLX, m.mbLY);
  c.UI.Repaint();
  c.BtlMySide = c.PlayerSide;
  c.BtlEnemySide = c.EnemySide;
  c.BtlScreen = BattleScreen{};
  c.BtlScreen.BtlMemo.push_back("Battle at : " + std::to_string(m.mbLX) + "," +
                                std::to_string(m.mbLY));
  c.BtlScreen.BtlMemo.push_back(" Modifiers");
  ShowBattle(c);
}

// 85: a cavalry battle the host fought, shown with this player's side on the left.
void CavalryBattleShown(Campaign& c, const TKVNCavalryBattleMsg& m) {
  c.BtlMySide = m.mbEnemySide;
  c.BtlEnemySide = m.mbMySide;
  c.UI.ScrollToHex(m.mbLX, m.mbLY);
  c.UI.Repaint();
  CavalryBattleScreen panel;
  panel.Location = "At : " + std::to_string(m.mbLX) + "," + std::to_string(m.mbLY);
  panel.SideLbl1 = PlayerName(c.BtlMySide);
  panel.SideLbl2 = PlayerName(c.BtlEnemySide);
  const Word col[2] = {static_cast<Word>(c.BtlMySide == kPrussia ? kPrussia : kFrance),
                       static_cast<Word>(c.BtlEnemySide == kFrance ? kFrance : kPrussia)};
  for (int i = 0; i < 2; ++i) {
    panel.Strength[i] = m.mbcavst[col[i]];
    panel.Hits[i] = m.mbhits[col[i]];
    panel.Quality[i] = m.mbqual[col[i]];
    panel.Morale[i] = m.mbmrl[col[i]];
    panel.Fatigue[i] = m.mbftg[col[i]];
  }
  c.UI.ShowCavalryBattle(panel);
  c.UI.MessageDialog("Cavalry Battle");
  c.UI.CloseBattlePanels();
}

// 86.
void Withdrawing(Campaign& c, const TKVNCavalryWithdrawalMsg& m) {
  if (m.mbUnit == 0 || !PlayerSeesEvents(c)) return;
  c.UI.ScrollToHex(m.mbLX, m.mbLY);
  c.UI.MessageDialog(c.Game.Brgd[m.mbUnit].Name.str() + " is withdrawing.");
}

// 92: a unit's new hex. An index outside its kind's table changes nothing.
void UnitMoved(Campaign& c, const TKVNMoveUnit& m) {
  const Word n = m.mbNmbr;
  if (n == 0) return;
  TGame& g = c.Game;
  switch (m.mbAction) {
    case kMoveDivision:
      if (n > kDivisions) return;
      g.Brgd[n].LX = m.mbValue;
      g.Brgd[n].LY = m.mbValue2;
      RefreshMap(c);
      return;
    case kMoveCorps:
      if (n > kCorps) return;
      g.CrpsHQ[n].LX = m.mbValue;
      g.CrpsHQ[n].LY = m.mbValue2;
      return;
    case kMoveArmy:
      if (n > kArmies) return;
      g.ArmyHQ[n].LX = m.mbValue;
      g.ArmyHQ[n].LY = m.mbValue2;
      return;
    case kMoveMessenger:
      if (n > kMessengers) return;
      g.Messenger[n].LX = m.mbValue;
      g.Messenger[n].LY = m.mbValue2;
      return;
    default:
      return;
  }
}

// 93: the game the host set up. Parameters this game could not hold change nothing; a
// game of another scenario or another date is told so, and the host's round that follows
// brings it the host's game.
bool GameParameters(Campaign& c, const TKVNSendingGameParaDataMsg& m) {
  const long long ground = SignRestored(m.WeatherGround);
  const bool extent = m.StartX >= 1 && m.StartX <= m.EndX && m.EndX <= kMapColumns &&
                      m.StartY >= 1 && m.StartY <= m.EndY && m.EndY <= kMapRows;
  if (!extent || m.ScenarioNbr > 3 || !WeatherFits(m.WeatherConditions, ground)) return false;
  TGame& g = c.Game;
  if (g.ScenarioNbr != m.ScenarioNbr || g.TurnNbr != m.TurnNbr || g.DayNbr != m.DayNbr)
    c.UI.MessageDialog(
        "This machine's game is not at the host's scenario and date; it is brought to the "
        "host's game.");
  g.StartX = m.StartX;
  g.StartY = m.StartY;
  g.EndX = m.EndX;
  g.EndY = m.EndY;
  g.TurnNbr = m.TurnNbr;
  g.ScenarioNbr = m.ScenarioNbr;
  g.Diffic = m.Diffic;
  g.AINmbr = m.AINmbr;
  g.DayNbr = m.DayNbr;
  g.Weather.Conditions = static_cast<Byte>(m.WeatherConditions);
  g.Weather.Ground = static_cast<ShortInt>(ground);
  g.Editable = m.Editable;
  g.PrussianLeadershipImproved = m.PrussianLeadershipImproved;
  g.RussianIntervention = m.RussianIntervention;
  g.PrussianCommandDelays = m.PrussianCommandDelays;
  g.PrussianMobilization = m.PrussianMobilization;
  g.ExtendedLength = m.ExtendedLength;
  g.FreeDeploy = m.FreeDeploy;
  return true;
}

// 97: the other player asks for an orders phase.
void PauseRequested(Campaign& c) {
  c.UI.SetButtonEnabled(Button::RequestOrders, false);
  c.OrdersRequested = true;
  c.UI.SetMessageCaption("Orders Requested");
}

// 98: how far the host's phase has come, and the date and weather it has reached.
bool Progress(Campaign& c, const TKVNSendProgressMsg& m) {
  const TDate& d = m.Date;
  const bool date = d.Month >= 1 && d.Month <= 12 && d.Day >= 1 && d.Day <= 31 &&
                    d.Period >= kMorning && d.Period <= kNight;
  if (!date || !WeatherFits(m.Conditions, m.Ground)) return false;
  TGame& g = c.Game;
  g.TurnNbr = m.TurnNbr;
  g.DayNbr = m.DayNbr;
  g.Phase = m.Phase;
  g.Weather.Conditions = m.Conditions;
  g.Weather.Ground = m.Ground;
  g.Current = d;
  c.UI.SetProgress(m.Progress);
  c.UI.SetMessageCaption("..In progress..");
  c.TimeText = PeriodText(d.Period);
  c.DateText = DateToText(d);
  c.UI.ShowTimeAndDate(c.TimeText, c.DateText);
  c.UI.Repaint();
  return true;
}

// 99 (no machine sends it).
void PlayerReady(Campaign& c, const TKVNPlayerReadyMsg& m) {
  c.UI.AddChatLine(std::string(PeerName(c)) + " is ready.");
  if (IsPlayedSide(m.value)) c.Game.Sides[m.value].DoneTurn = true;
}

// 104: a division surrendered in the host's combat phase.
void Eliminated(Campaign& c, const TKVNEliminatedMsg& m) {
  if (m.value == 0) return;
  if (PlayerSeesEvents(c))
    c.UI.MessageDialog(c.Game.Brgd[m.value].Name.str() + " has surrendered.");
  ClearDivision(c, m.value);
}

// The messages of play and battle; false when a value was refused.
bool PlayMessage(Campaign& c, Integer number, ByteView message) {
  switch (number) {
    case TKVNShatteredMsg::kNumber:
      Shattered(c, Decode<TKVNShatteredMsg>(message));
      return true;
    case TKVNBattleResolvedMsg::kNumber:
      BattleResolved(c, Decode<TKVNBattleResolvedMsg>(message));
      return true;
    case TKVNBattleRqstStrategyMsg::kNumber:
      StrategyRequested(c, Decode<TKVNBattleRqstStrategyMsg>(message));
      return true;
    case TKVNBattleStrategyMsg::kNumber:
      StrategyAnswered(c, Decode<TKVNBattleStrategyMsg>(message));
      return true;
    case TKVNBattleNotifyMsg::kNumber:
      BattleNotice(c, Decode<TKVNBattleNotifyMsg>(message));
      return true;
    case TKVNCavalryBattleMsg::kNumber:
      CavalryBattleShown(c, Decode<TKVNCavalryBattleMsg>(message));
      return true;
    case TKVNCavalryWithdrawalMsg::kNumber:
      Withdrawing(c, Decode<TKVNCavalryWithdrawalMsg>(message));
      return true;
    case TKVNMoveUnit::kNumber:
      UnitMoved(c, Decode<TKVNMoveUnit>(message));
      return true;
    case TKVNSendingGameParaDataMsg::kNumber:
      return GameParameters(c, Decode<TKVNSendingGameParaDataMsg>(message));
    case TKVNSendPauseRequestMsg::kNumber:
      PauseRequested(c);
      return true;
    case TKVNSendProgressMsg::kNumber:
      return Progress(c, Decode<TKVNSendProgressMsg>(message));
    case TKVNPlayerReadyMsg::kNumber:
      PlayerReady(c, Decode<TKVNPlayerReadyMsg>(message));
      return true;
    case TKVNCHATMSG::kNumber:
      c.UI.AddChatLine(std::string(PeerName(c)) + ">    " + Decode<TKVNCHATMSG>(message).Msg.str());
      c.UI.ShowChat();
      return true;
    case TKVNBattleMsg::kNumber:
      c.BtlScreen.BtlMemo.push_back(Decode<TKVNBattleMsg>(message).Msg.str());
      ShowBattle(c);
      return true;
    case TKVNBattleOverMsg::kNumber:
      c.NoticeX = 0;
      c.NoticeY = 0;
      c.UI.CloseBattlePanels();
      return true;
    case TKVNEliminatedMsg::kNumber:
      Eliminated(c, Decode<TKVNEliminatedMsg>(message));
      return true;
    default:
      return true;  // the round's messages were handled by ReceiveMessage
  }
}

}  // namespace

const char* PlayerName(Word side) {
  return side == kFrance ? "France" : "Prussia";
}

void QueuePeerMessage(Campaign& c, ByteView message) {
  c.PeerInbox.push_back({PeerEvent::Kind::kMessage, Bytes(message.begin(), message.end()), {}});
}

void QueuePeerEvent(Campaign& c, PeerEvent event) {
  c.PeerInbox.push_back(std::move(event));
}

PeerDelivery ApplyPeerMessages(Campaign& c) {
  PeerDelivery out;
  if (c.RulesRunning > 0) {
    out.waiting = c.PeerInbox.size();
    return out;
  }
  // A message whose handler lets pending events run finds this scope open, so one that
  // arrives meanwhile waits its turn in the queue instead of acting inside the first.
  const RuleScope draining(c);
  while (!c.PeerInbox.empty()) {
    PeerEvent event = std::move(c.PeerInbox.front());
    c.PeerInbox.pop_front();
    ++out.applied;
    switch (event.kind) {
      case PeerEvent::Kind::kJoined:
        PeerJoined(c);
        continue;
      case PeerEvent::Kind::kLeft:
        PeerLeft(c, event.text);
        continue;
      case PeerEvent::Kind::kClosed:
        SessionClosed(c);
        continue;
      case PeerEvent::Kind::kMessage:
        break;
    }
    // What a dismissed machine sent after its last straw is not played.
    if (out.dismiss) continue;
    const Inspection seen = KVNPlayMessage(c, event.message);
    if (seen.verdict == Verdict::kAccept || seen.verdict == Verdict::kUnknown) continue;
    if (!out.refused) out.refused = seen;
    out.notices.push_back("A message from the other machine was refused: " + seen.problem);
    if (seen.verdict == Verdict::kNotAdmitted && PeerMisbehaves(c))
      out.dismiss = "It kept sending what it may not: " + seen.problem;
  }
  return out;
}

Inspection KVNPlayMessage(Campaign& c, ByteView message) {
  const RuleScope running(c);
  Receipt receipt = ReceiveMessage(c, message);
  if (receipt.inspection.verdict != Verdict::kAccept) return receipt.inspection;
  if (receipt.admission != Admission::kTake) {
    receipt.inspection.verdict = Verdict::kNotAdmitted;
    return receipt.inspection;
  }
  switch (receipt.request) {
    case PeerRequest::kStartOrders:
      StartOrders(c);
      break;
    case PeerRequest::kInSync:
      GameIsInSync(c);
      break;
    case PeerRequest::kShowVictory:
      // The host showed the verdict when its end of day closed the game; the round that
      // followed only brought the other machine the final state.
      c.GameEndAgreed = true;
      break;
    case PeerRequest::kNotSync:
      if (!PlayMessage(c, receipt.inspection.number, message)) {
        receipt.inspection.verdict = Verdict::kBadValues;
        receipt.inspection.problem =
            "a message from the other machine holds values this game "
            "cannot have";
      }
      break;
    case PeerRequest::kNone:
      break;
  }
  return receipt.inspection;
}

void GameIsInSync(Campaign& c) {
  if (c.Game.GameOver) {
    // The round that closed the game brought this machine the final state.
    ShowVictory(c);
    c.GameEndAgreed = true;
    return;
  }
  c.UI.SetButtonEnabled(Button::RequestOrders, true);
  if (!c.IsHost) return;
  SendProgressMsg(c);
  c.MapMode = kMapBetweenPhases;
  StartMovementPhase(c);
}

void PeerJoined(Campaign& c) {
  const RuleScope running(c);
  c.PeerPresent = true;
  c.PeerRefusals = 0;
  c.RoundStrays = 0;
  c.LastRefusal.clear();
  c.GameOpened = false;
  c.Round = RoundStep::kNone;
  c.UI.AddChatLine(std::string("  ") + PeerName(c) + " has arrived!");
  // The host alone opens the game; the joining machine waits for its parameters and turn.
  if (!c.IsHost) return;
  SendingGameParameterData(c);
  const bool returning = c.PeerWasHere;
  c.PeerWasHere = true;
  // A player who comes back is first brought to this game whole, whatever the phase: a
  // round with France authoritative sends every record that differs. While this machine
  // waits for Prussia's orders (it dropped in its orders phase or in the round after it),
  // or France's round was cut short, the round hands Prussia its orders as usual.
  if (c.Game.PlayerTurn == kPrussia ||
      (returning && c.Game.PlayerTurn == kFrance && c.MapMode != kMapOrders)) {
    c.Game.PlayerTurn = kFrance;
    StartSynchronisation(c);
    return;
  }
  // In France's orders phase or the movement phase the round hands back the turn this
  // machine is at, and the phase goes on where it was.
  if (returning) {
    c.RejoinRound = true;
    c.RejoinTurn = c.Game.PlayerTurn;
    c.Game.PlayerTurn = kFrance;
    StartSynchronisation(c);
    return;
  }
  if (c.Game.PlayerTurn == 0) c.Game.PlayerTurn = kFrance;
  SendMyTurnMsg(c, c.Game.PlayerTurn);
  if (c.Game.PlayerTurn == c.PlayerSide) {
    c.UI.MessageDialog(kOrdersPhaseCaption);
    StartOrders(c);
  }
}

void PeerLeft(Campaign& c, std::string_view why) {
  c.PeerPresent = false;
  // A round cannot go on with nobody; the next one begins from its first step. A round
  // that was bringing the player back gives this machine its phase back.
  c.Round = RoundStep::kNone;
  if (c.RejoinRound) {
    c.RejoinRound = false;
    c.Game.PlayerTurn = c.RejoinTurn;
  }
  c.UI.AddChatLine(c.EnemySide == kPrussia ? "The Prussian player has quit."
                                           : "The French player has quit.");
  if (!why.empty()) c.UI.AddChatLine("  " + std::string(why));
  c.UI.SetPhaseCaption(kPeerGoneCaption);
  c.UI.SetButtonVisible(Button::SaveGame, true);
  c.UI.SetButtonEnabled(Button::SaveGame, true);
}

void SessionClosed(Campaign& c) {
  (void)c;
}

void SendMessageBtnClick(Campaign& c, std::string_view text) {
  const std::string_view cut = text.substr(0, std::min(text.size(), kChatCapacity));
  SendChatMessage(c, cut);
  c.UI.AddChatLine(std::string(PlayerName(c.PlayerSide)) + ">    " + std::string(cut));
}

}  // namespace korvane
