// One sender per message: each builds its message in a buffer of exactly its size and
// hands it to the campaign's link. In a game for one player there is no link and every
// sender does nothing, so the rules may call them wherever the other machine must hear.
#pragma once

#include <string_view>

#include "net/messages.h"
#include "net/wire.h"
#include "state/campaign.h"

namespace korvane {

// Hands a built message to the link, if the game has one.
template <StoredRecord M>
void SendMessage(Campaign& c, const M& message) {
  if (c.Net == nullptr) return;
  const Bytes bytes = Encode(message);
  c.Net->Send(bytes);
}

void SendHello(Campaign& c);

// The synchronised records (their order and meaning in net/sync.h).
// Every record of the kind, index by index, as checksum messages.
template <class K>
void CheckSumTest(Campaign& c) {
  const auto& table = c.Game.*K::kTable;
  for (Word n = 1; n <= K::kCount; ++n) {
    TSumMsg<K> message;
    message.nmbr = n;
    message.checksum = table[n].CheckSum;
    SendMessage(c, message);
  }
}
// One whole record, as the kind's data message.
template <class K>
void SendingData(Campaign& c, Word n) {
  TDataMsg<K> message;
  message.nmbr = n;
  message.record = (c.Game.*K::kTable)[n];
  SendMessage(c, message);
}
void CheckSumTestVPs(Campaign& c);
void SendingVPsData(Campaign& c);
void CheckSumTestGame(Campaign& c);
void SendingGameData(Campaign& c);
void SendingGameParameterData(Campaign& c);

// The round.
void SendMyTurnMsg(Campaign& c, Word side);
void SendNextPlayerIsReadyMsg(Campaign& c);
void SendCheckSumConfirmedMsg(Campaign& c);
void SendCheckSumCompleteMessage(Campaign& c);
void SendConfirmSyncMessage(Campaign& c);
void SendUpdateCheckSumMsg(Campaign& c);

// Play.
void SendUnitMovement(Campaign& c, Word kind, Word index);
void SendProgressMsg(Campaign& c);
void SendPauseRequestMessage(Campaign& c);
void SendShatteredMsg(Campaign& c, Word corps);
void SendEliminatedMsg(Campaign& c, Word division);

// Battles.
void SendBattleNotifyMsg(Campaign& c, Word x, Word y);
void SendBattleResolvedMsg(Campaign& c, Word battle);
void SendBattleRqstStrategyMsg(Campaign& c, Word battle, Word mySide, Word enemySide);
void SendBattleStrategyMsg(Campaign& c, Word strategy);
// The cavalry battle as this machine's battle screen showed it; the number is filled in.
void SendCavalryBattleMsg(Campaign& c, const TKVNCavalryBattleMsg& battle);
void SendCavalryWithdrawalMsg(Campaign& c, Word division, Word x, Word y);
// A line of the battle memo, cut to the 64 characters the message holds.
void SendBattleMessage(Campaign& c, std::string_view text);
void SendBattleOverMsg(Campaign& c);

// A chat line, cut to the 40 characters the message holds.
void SendChatMessage(Campaign& c, std::string_view text);

}  // namespace korvane
