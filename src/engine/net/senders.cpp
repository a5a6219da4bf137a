/*
 * Fills the messages that one machine of a two-machine game sends the other and passes each to
 * SendMessage. The values come from the campaign or from the caller's arguments and are read at
 * the moment of the call, so a change must be in the campaign before its sender runs. The checksum
 * and data senders work as pairs: one machine sends a checksum, and the other answers with its own
 * data. Messages without a value drive the synchronising round by their number alone, so their
 * order carries the meaning.
 */
#include "net/senders.h"

#include "safeguards.h"

namespace korvane {

namespace {

// A signed value on a Word field of the wire: its two's complement, so -3 travels as
// 65533 and the receiver's sign extension gives -3 back.
Word SignExtended(ShortInt value) {
  return static_cast<Word>(static_cast<std::int16_t>(value));
}

// Serves the messages whose whole content is one Word called `value`. M can't be deduced from the
// arguments, so the caller names it, and that type alone decides which message goes out.
template <class M>
void SendWord(Campaign& c, Word value) {
  M message;
  message.value = value;
  SendMessage(c, message);
}

}  // namespace

void SendHello(Campaign& c) {
  SendMessage(c, OurHello(c));
}

// Sends the checksum alone. A receiver whose own VPS checksum differs answers through
// SendingVPsData, so the machine that sends the checksum is the one that gets corrected.
void CheckSumTestVPs(Campaign& c) {
  TKVNSendVPsCheckSumMsg message;
  message.checksum = c.Game.VPS.CheckSum;
  SendMessage(c, message);
}

void SendingVPsData(Campaign& c) {
  TKVNSendingVPsDataMsg message;
  message.VPsR = c.Game.VPS;
  SendMessage(c, message);
}

// The receiver answers this with SendingGameData whatever the checksum is, so it also serves as
// the request for the game header.
void CheckSumTestGame(Campaign& c) {
  TKVNSendGameCheckSumMsg message;
  message.checksum = c.Game.checksum;
  SendMessage(c, message);
}

// TakeOverHeader on the other machine unpacks these fields, so a field added here has to be stored
// there too. Ground is signed and needs SignExtended to survive the Word field. The rain and snow
// histories are read at indexes 1 and 2.
void SendingGameData(Campaign& c) {
  const TGame& g = c.Game;
  TKVNSendingGameDataMsg m;
  m.GameOver = g.GameOver;
  m.TurnNbr = g.TurnNbr;
  m.DayNbr = g.DayNbr;
  m.Phase = g.Phase;
  m.AINmbr = g.AINmbr;
  m.WeatherConditions = g.Weather.Conditions;
  m.WeatherGround = SignExtended(g.Weather.Ground);
  m.WeatherPrevRain1 = g.Weather.PrevRain[1];
  m.WeatherPrevRain2 = g.Weather.PrevRain[2];
  m.WeatherPrevSnow1 = g.Weather.PrevSnow[1];
  m.WeatherPrevSnow2 = g.Weather.PrevSnow[2];
  SendMessage(c, m);
}

void SendingGameParameterData(Campaign& c) {
  const TGame& g = c.Game;
  TKVNSendingGameParaDataMsg m;
  m.Editable = g.Editable;
  m.StartX = g.StartX;
  m.StartY = g.StartY;
  m.EndX = g.EndX;
  m.EndY = g.EndY;
  m.DayNbr = g.DayNbr;
  m.TurnNbr = g.TurnNbr;
  m.ScenarioNbr = g.ScenarioNbr;
  m.Diffic = g.Diffic;
  m.AINmbr = g.AINmbr;
  m.WeatherConditions = g.Weather.Conditions;
  m.WeatherGround = SignExtended(g.Weather.Ground);
  m.PrussianLeadershipImproved = g.PrussianLeadershipImproved;
  m.RussianIntervention = g.RussianIntervention;
  m.PrussianCommandDelays = g.PrussianCommandDelays;
  m.PrussianMobilization = g.PrussianMobilization;
  m.ExtendedLength = g.ExtendedLength;
  m.FreeDeploy = g.FreeDeploy;
  SendMessage(c, m);
}

// A side of 0 means that nobody has an orders turn left, and the receiver then confirms the round
// instead of opening an orders phase.
void SendMyTurnMsg(Campaign& c, Word side) {
  SendWord<TKVNMyTurnMsg>(c, side);
}
void SendNextPlayerIsReadyMsg(Campaign& c) {
  SendMessage(c, TKVNNextPlayerIsReadyMsg{});
}
// Makes the receiver send back all its checksums, so it should go out only once both machines have
// recomputed theirs.
void SendCheckSumConfirmedMsg(Campaign& c) {
  SendMessage(c, TKVNCheckSumConfirmedMsg{});
}
void SendCheckSumCompleteMessage(Campaign& c) {
  SendMessage(c, TKVNCheckSumCompleteMsg{});
}
void SendConfirmSyncMessage(Campaign& c) {
  SendMessage(c, TKVNConfirmSyncMsg{});
}
void SendUpdateCheckSumMsg(Campaign& c) {
  SendMessage(c, TKVNSendUpdateCheckSumMsg{});
}

// The kind picks the table that index counts in: kMoveCorps with index 3 sends CrpsHQ[3].LX and
// LY. The position is read from the campaign, so the unit must already stand on its new place when
// this is called. An unknown kind returns before anything is sent.
void SendUnitMovement(Campaign& c, Word kind, Word index) {
  TKVNMoveUnit m;
  m.mbAction = kind;
  m.mbNmbr = index;
  const TGame& g = c.Game;
  switch (kind) {
    case kMoveDivision:
      m.mbValue = g.Brgd[index].LX;
      m.mbValue2 = g.Brgd[index].LY;
      break;
    case kMoveCorps:
      m.mbValue = g.CrpsHQ[index].LX;
      m.mbValue2 = g.CrpsHQ[index].LY;
      break;
    case kMoveArmy:
      m.mbValue = g.ArmyHQ[index].LX;
      m.mbValue2 = g.ArmyHQ[index].LY;
      break;
    default:
      return;  // nothing else moves on the other machine's map by message
  }
  SendMessage(c, m);
}

void SendProgressMsg(Campaign& c) {
  const TGame& g = c.Game;
  TKVNSendProgressMsg m;
  // Packs pulse and division into one number: each pulse adds kDivisions, so pulse 2 at division 5
  // gives 2 * kDivisions + 5.
  m.Progress = static_cast<Word>(c.MovePulse * kDivisions + c.CurDvn);
  m.TurnNbr = g.TurnNbr;
  m.DayNbr = g.DayNbr;
  m.Phase = g.Phase;
  m.Conditions = g.Weather.Conditions;
  m.Ground = g.Weather.Ground;
  m.Date = g.Current;
  SendMessage(c, m);
}

void SendPauseRequestMessage(Campaign& c) {
  SendWord<TKVNSendPauseRequestMsg>(c, c.PlayerSide);
}
void SendShatteredMsg(Campaign& c, Word corps) {
  SendWord<TKVNShatteredMsg>(c, corps);
}
void SendEliminatedMsg(Campaign& c, Word division) {
  SendWord<TKVNEliminatedMsg>(c, division);
}

void SendBattleNotifyMsg(Campaign& c, Word x, Word y) {
  TKVNBattleNotifyMsg m;
  m.mbLX = x;
  m.mbLY = y;
  SendMessage(c, m);
}

// Sends the list entry together with its index, so the receiver gets the battle's contents and not
// only its number. The entry must be up to date in BattleList first.
void SendBattleResolvedMsg(Campaign& c, Word battle) {
  TKVNBattleResolvedMsg m;
  m.mbcb = battle;
  m.mbbt = c.BattleList[battle];
  SendMessage(c, m);
}

void SendBattleRqstStrategyMsg(Campaign& c, Word battle, Word mySide, Word enemySide) {
  TKVNBattleRqstStrategyMsg m;
  m.mbcb = battle;
  m.mbMySide = mySide;
  m.mbEnemySide = enemySide;
  m.mbbt = c.BattleList[battle];
  SendMessage(c, m);
}

void SendBattleStrategyMsg(Campaign& c, Word strategy) {
  SendWord<TKVNBattleStrategyMsg>(c, strategy);
}

void SendCavalryBattleMsg(Campaign& c, const TKVNCavalryBattleMsg& battle) {
  TKVNCavalryBattleMsg m = battle;
  // The caller's struct is const, so the number is set on a copy, and whatever mbType the caller
  // left there doesn't matter.
  m.mbType = TKVNCavalryBattleMsg::kNumber;
  SendMessage(c, m);
}

void SendCavalryWithdrawalMsg(Campaign& c, Word division, Word x, Word y) {
  TKVNCavalryWithdrawalMsg m;
  m.mbUnit = division;
  m.mbLX = x;
  m.mbLY = y;
  SendMessage(c, m);
}

void SendBattleMessage(Campaign& c, std::string_view text) {
  TKVNBattleMsg m;
  m.Msg = text;  // a short string keeps what fits
  SendMessage(c, m);
}

void SendBattleOverMsg(Campaign& c) {
  SendMessage(c, TKVNBattleOverMsg{});
}

void SendChatMessage(Campaign& c, std::string_view text) {
  TKVNCHATMSG m;
  m.Msg = text;
  SendMessage(c, m);
}

}  // namespace korvane
