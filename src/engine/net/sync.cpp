#include "net/sync.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "files/blocks.h"
#include "net/senders.h"
#include "replay/recorder.h"
#include "state/calendar.h"
#include "state/checksums.h"

#include "safeguards.h"

namespace korvane {

namespace {

// Whether `value` may be stored in the scalar field `name` of R: it fits the field's type
// and, where R's field list gives a legal range, lies inside it, as in a loaded file.
template <StoredRecord R>
bool FitsField(const char* name, long long value) {
  // Only the shape's field names, types and ranges are used, never its values, so one static
  // instance serves every call.
  static const R shape{};
  bool fits = false;
  Fields(shape, [&](const char* field, const auto& member, std::size_t, auto... extra) {
    using M = std::remove_cvref_t<decltype(member)>;
    // Fields that aren't scalars are skipped at compile time, since numeric limits make no sense
    // for them. A name that matches no scalar field leaves `fits` false, so a misspelt name
    // refuses every value.
    if constexpr (StoredScalar<M>) {
      if (std::strcmp(field, name) != 0) return;
      long long lo = std::same_as<M, bool> ? 0 : std::numeric_limits<M>::min();
      long long hi = std::same_as<M, bool> ? 1 : std::numeric_limits<M>::max();
      // The legal range can only narrow the limits of the type, because the larger low end and the
      // smaller high end win.
      if (const std::optional<Range> legal = RangeOf(extra...)) {
        lo = std::max(lo, static_cast<long long>(legal->lo));
        hi = std::min(hi, static_cast<long long>(legal->hi));
      }
      fits = value >= lo && value <= hi;
    }
  });
  return fits;
}

// The receiving half of the sign extension the sender applied.
long long SignRestored(Word value) {
  return static_cast<std::int16_t>(value);
}

void MixSum(std::uint64_t& hash, Integer sum) {
  for (int i = 0; i < 4; ++i) {
    hash ^= static_cast<std::uint8_t>(static_cast<std::uint32_t>(sum) >> (8 * i));
    hash *= 1099511628211ull;  // 64-bit FNV-1a
  }
}

template <class... K>
void MixSums(std::uint64_t& hash, const TGame& g, std::tuple<K...>*) {
  auto one = [&]<class Kind>() {
    for (const auto& record : g.*Kind::kTable) MixSum(hash, record.CheckSum);
  };
  (one.template operator()<K>(), ...);
}

// The words a report uses for a table kind: its sum message's record name, cut to what
// the record is ("TKVNSendDvnsCheckSumMsg" reads as "Dvns").
template <class K>
std::string TableName() {
  std::string name = K::kSumName;
  const auto from = name.find("Send") + 4;
  const auto to = name.find("CheckSum");
  return name.substr(from, to - from);
}

// Each field of a stored record that differs between two copies of it, with both values
// where a field is a plain number; the field list gives names and offsets.
template <StoredRecord R>
std::vector<std::string> FieldDifferences(const R& here, const R& there) {
  std::vector<std::pair<std::string, std::size_t>> fields;
  Fields(here, [&](const char* name, const auto&, std::size_t offset, auto...) {
    fields.push_back({name, offset});
  });
  const Bytes a = WriteRecord(here);
  const Bytes b = WriteRecord(there);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t from = fields[i].second;
    const std::size_t to = i + 1 < fields.size() ? fields[i + 1].second : a.size();
    if (std::equal(a.begin() + from, a.begin() + to, b.begin() + from)) continue;
    std::string line = fields[i].first;
    if (to - from <= 4) {
      auto value = [&](const Bytes& bytes) {
        std::uint32_t v = 0;
        for (std::size_t k = from; k < to; ++k) v |= std::uint32_t{bytes[k]} << (8 * (k - from));
        return std::to_string(v);
      };
      line += " " + value(a) + " here, " + value(b) + " on the other machine";
    }
    out.push_back(line);
  }
  return out;
}

// The end of a round that had to be run again: both players hear what differed, and the
// report goes beside the saves.
void FinishRepair(Campaign& c) {
  c.Repairing = false;
  // A round begun again that found nothing to mend (the watchdog's restart) says nothing.
  if (c.DesyncFindings.empty()) return;
  std::string tables;
  for (const std::string& line : c.DesyncFindings) {
    const std::string table = line.substr(0, line.find(' '));
    if (tables.find(table) == std::string::npos) tables += (tables.empty() ? "" : ", ") + table;
  }
  c.UI.MessageDialog("The two machines held different games (" + tables +
                     "); the round was run again and they agree once more.");
  (void)WriteDesyncReport(c);
  c.DesyncFindings.clear();
}

// B, on the header (50): the turn, phase and weather of the authoritative machine. A
// header whose weather this game could not hold changes nothing.
bool TakeOverHeader(Campaign& c, const TKVNSendingGameDataMsg& m) {
  const long long ground = SignRestored(m.WeatherGround);
  if (!FitsField<TWeather>("Conditions", m.WeatherConditions) ||
      !FitsField<TWeather>("Ground", ground))
    return false;
  TGame& g = c.Game;
  const Byte before = g.Weather.Conditions;
  g.TurnNbr = m.TurnNbr;
  g.Phase = m.Phase;
  g.AINmbr = m.AINmbr;
  g.DayNbr = m.DayNbr;
  g.Weather.Conditions = static_cast<Byte>(m.WeatherConditions);
  g.Weather.Ground = static_cast<ShortInt>(ground);
  g.Weather.PrevRain[1] = m.WeatherPrevRain1;
  g.Weather.PrevRain[2] = m.WeatherPrevRain2;
  g.Weather.PrevSnow[1] = m.WeatherPrevSnow1;
  g.Weather.PrevSnow[2] = m.WeatherPrevSnow2;
  g.GameOver = m.GameOver;
  // B now holds what the round gave it: its digest tells A whether the two agree.
  SendRoundDigest(c);
  SendNextPlayerIsReadyMsg(c);
  if (g.Weather.Conditions != before)
    c.UI.MessageDialog("Weather is " + std::string(GetWeather(c)));
  return true;
}

// A, on 88: the orders turn moves on. A finished game gives nobody another orders phase,
// so the round that closed it hands the turn straight to nobody.
void HandOnTheTurn(Campaign& c) {
  // A round that left the machines apart is run again, once, before the turn moves on:
  // B's sums show what differs, and A sends it.
  const bool apart = c.PeerDigestKnown && c.PeerDigest != SyncDigest(c);
  c.PeerDigestKnown = false;
  if (apart && c.Repairs < 1) {
    ++c.Repairs;
    c.Repairing = true;
    c.DesyncFindings.clear();
    StartSynchronisation(c);
    return;
  }
  if (c.Repairing) {
    if (apart) c.DesyncFindings.push_back("(the digests still differ after the repair)");
    FinishRepair(c);
  }
  c.Repairs = 0;
  ++c.RoundsFinished;
  Word& turn = c.Game.PlayerTurn;
  if (c.RejoinRound) {
    // The returning player has this game; the phase it came back into goes on. The
    // movement phase waits for its confirmation (91) before it moves again.
    turn = c.RejoinTurn;
    c.RejoinRound = turn == 0;
    c.Round = turn == 0 ? RoundStep::kConfirmAwaited : RoundStep::kNone;
    SendMyTurnMsg(c, turn);
    return;
  }
  turn = turn == kPrussia || c.Game.GameOver ? 0 : kPrussia;
  c.Round = turn == 0 ? RoundStep::kConfirmAwaited : RoundStep::kNone;
  RecordRoundEnd(c);
  SendMyTurnMsg(c, turn);
}

// B, on 87.
PeerRequest TakeTheTurn(Campaign& c, Word side) {
  if (c.Repairing) FinishRepair(c);
  const bool roundEnded = c.Round == RoundStep::kTurnAwaited;
  if (roundEnded) ++c.RoundsFinished;
  c.Round = RoundStep::kNone;
  c.GameOpened = true;
  // A battle the host showed here is over once the turn moves on, whether or not its
  // end was announced: a panel left open would keep this player from his orders.
  if (c.CurBattle != 0 || c.NoticeX != 0) c.UI.CloseBattlePanels();
  c.NoticeX = 0;
  c.NoticeY = 0;
  c.CurBattle = 0;
  c.Game.PlayerTurn = side;
  // The turn the host handed on is the last change of the round: both machines now hold
  // what the host recorded when it handed it on.
  if (roundEnded) RecordRoundEnd(c);
  if (side == 0) {
    SendConfirmSyncMessage(c);
    return PeerRequest::kInSync;
  }
  if (side == c.PlayerSide) {
    c.UI.MessageDialog("Orders Phase");
    return PeerRequest::kStartOrders;
  }
  c.UI.MessageDialog(c.PlayerSide == kFrance ? "Prussian Orders Phase" : "French Orders Phase");
  c.UI.SetPhaseCaption("Enemy Orders Phase");
  c.UI.SetMessageCaption("Waiting...");
  // While the other side gives orders nothing moves here, and the game may be saved.
  c.UI.SetButtonVisible(Button::SaveGame, true);
  c.UI.SetButtonEnabled(Button::SaveGame, true);
  return PeerRequest::kNone;
}

// A, on 91.
PeerRequest RoundConfirmed(Campaign& c) {
  c.Round = RoundStep::kNone;
  if (c.RejoinRound) {
    // The movement phase the returning player came back into goes on from where it was.
    c.RejoinRound = false;
    return PeerRequest::kNone;
  }
  if (c.Game.GameOver) return PeerRequest::kShowVictory;
  c.UI.SetPhaseCaption("Movement Phase");
  c.MovePulse = 0;
  c.CurDvn = 0;
  return PeerRequest::kNone;
}

// The checksum and data messages of one table kind; false when the number is not theirs.
template <class K>
bool ReceiveTableMessage(Campaign& c, Integer number, ByteView message) {
  if (number == K::kSumNumber) {
    const auto m = Decode<TSumMsg<K>>(message);
    if (m.nmbr != 0 && (c.Game.*K::kTable)[m.nmbr].CheckSum != m.checksum) {
      if (c.Repairing)
        c.DesyncFindings.push_back(TableName<K>() + " " + std::to_string(m.nmbr) + ": sum " +
                                   std::to_string((c.Game.*K::kTable)[m.nmbr].CheckSum) +
                                   " here, " + std::to_string(m.checksum) +
                                   " on the other machine");
      SendingData<K>(c, m.nmbr);
    }
    return true;
  }
  if (number == K::kDataNumber) {
    const auto m = Decode<TDataMsg<K>>(message);
    if (m.nmbr == 0) return true;
    auto& own = (c.Game.*K::kTable)[m.nmbr];
    if (c.Repairing) {
      for (const std::string& field : FieldDifferences(own, m.record))
        c.DesyncFindings.push_back(TableName<K>() + " " + std::to_string(m.nmbr) + " " + field);
    }
    own = m.record;
    return true;
  }
  return false;
}

// The tuple pointer is null and only carries the list of kinds. The fold stops at the first kind
// that recognises the number, so each message is handled at most once.
template <class... K>
bool ReceiveAnyTableMessage(Campaign& c, Integer number, ByteView message, std::tuple<K...>*) {
  return (ReceiveTableMessage<K>(c, number, message) || ...);
}

template <class... K>
void SendCheckSumsOf(Campaign& c, std::tuple<K...>*) {
  (CheckSumTest<K>(c), ...);
}

}  // namespace

std::uint64_t SyncDigest(const Campaign& c) {
  TGame g = c.Game;
  UpdateRecordCheckSums(g);
  std::uint64_t hash = 14695981039346656037ull;
  MixSums(hash, g, static_cast<TableKindsBeforeVictory*>(nullptr));
  MixSum(hash, g.VPS.CheckSum);
  MixSums(hash, g, static_cast<TableKindsAfterVictory*>(nullptr));
  MixSum(hash, g.checksum);
  return hash;
}

void SendRoundDigest(Campaign& c) {
  const std::uint64_t digest = SyncDigest(c);
  TKVNRoundDigestMsg m;
  m.Digest[1] = static_cast<Integer>(static_cast<std::uint32_t>(digest));
  m.Digest[2] = static_cast<Integer>(static_cast<std::uint32_t>(digest >> 32));
  if (c.Net) c.Net->Send(Encode(m));
}

Status WriteDesyncReport(const Campaign& c) {
  if (c.SaveDir.empty()) return Status::Ok();
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(SyncDigest(c)));
  std::string text = "Desync report of The Campaigns of Korvane : 1806\n";
  text += std::string("machine: ") + (c.IsHost ? "host (France)" : "joiner (Prussia)") + "\n";
  text += "round: " + std::to_string(c.RoundsFinished + 1) + "\n";
  text += "date: " + DateToText(c.Game.Current) + " " +
          std::string(PeriodText(c.Game.Current.Period)) + "\n";
  text += "seed: " + std::to_string(c.RandSeed) + "\n";
  text += std::string("digest after the repair: ") + digest + "\n";
  text += "differences, record by record:\n";
  for (const std::string& line : c.DesyncFindings) text += "  " + line + "\n";
  const std::string name = "desync-" + std::string(c.IsHost ? "host" : "joiner") + "-round" +
                           std::to_string(c.RoundsFinished + 1) + ".txt";
  const Bytes bytes(text.begin(), text.end());
  return WriteBlock(c.SaveDir / name, bytes);
}

void RoundStalled(Campaign& c) {
  const bool leading = IsAuthoritativeStep(c.Round);
  c.UI.MessageDialog(std::string("The round with the other machine has stopped moving although "
                                 "both machines are still connected. The game can be saved; ") +
                     (leading ? "this machine starts the round again."
                              : "the other machine starts the round again."));
  c.UI.SetButtonVisible(Button::SaveGame, true);
  c.UI.SetButtonEnabled(Button::SaveGame, true);
  if (!leading) return;
  if (c.Round == RoundStep::kConfirmAwaited) {
    // The turn went to nobody already; only the other machine's confirmation is missing.
    SendMyTurnMsg(c, 0);
    return;
  }
  StartSynchronisation(c);
}

// Sets the own flag directly on the machine that has the turn; the other machine reports by
// message, which sets the flag for its side there. Both flags thus come together on A, where the
// timer tests them.
void UpdateCheckSums(Campaign& c) {
  UpdateRecordCheckSums(c.Game);
  if (c.PlayerSide == c.Game.PlayerTurn) {
    c.CheckSumOK[c.PlayerSide] = true;
  } else {
    SendCheckSumCompleteMessage(c);
  }
}

void StartSynchronisation(Campaign& c) {
  c.CheckSumOK[1] = false;
  c.CheckSumOK[2] = false;
  c.UI.StartTimer(Timer::NetSync);
  if (!c.Net) return;
  c.Round = RoundStep::kSumsAwaited;
  UpdateCheckSums(c);
  SendUpdateCheckSumMsg(c);
}

void NetSyncTickerTimer(Campaign& c) {
  c.UI.StopTimer(Timer::NetSync);
  if (!c.CheckSumOK[1] || !c.CheckSumOK[2]) {
    c.UI.StartTimer(Timer::NetSync);
    return;
  }
  if (c.Game.PlayerTurn == c.PlayerSide && c.Round == RoundStep::kSumsAwaited) {
    c.Round = RoundStep::kSumsComing;
    SendCheckSumConfirmedMsg(c);
  }
}

// The game checksum comes last because its answer, the header, leads to the turn being handed on.
// With messages handled in order, A has by then sent its corrections for all the records before
// it.
void SendAllCheckSums(Campaign& c) {
  SendCheckSumsOf(c, static_cast<TableKindsBeforeVictory*>(nullptr));
  CheckSumTestVPs(c);
  SendCheckSumsOf(c, static_cast<TableKindsAfterVictory*>(nullptr));
  CheckSumTestGame(c);
}

Receipt ReceiveMessage(Campaign& c, ByteView message) {
  Receipt receipt;
  // The session looked at the message already; it is looked at again here because the
  // engine trusts no link: a test's queue, a fuzzer or another transport hands in bytes
  // nothing else has checked, and no rule may act on a message that was not.
  receipt.inspection = InspectMessage(message);
  if (receipt.inspection.verdict != Verdict::kAccept) return receipt;
  const Integer number = receipt.inspection.number;
  receipt.admission = AdmitMessage(c, number);
  // Outside a round the host hands out only France's turn (orders were requested), or
  // at the opening the turn the game is at; any other turn would start a round the host
  // is not in.
  if (receipt.admission == Admission::kTake && number == TKVNMyTurnMsg::kNumber &&
      c.Round == RoundStep::kNone) {
    const Word side = Decode<TKVNMyTurnMsg>(message).value;
    if (side == 0 || (side == kPrussia && c.GameOpened)) receipt.admission = Admission::kStray;
  }
  if (receipt.admission != Admission::kTake) {
    const bool stray = receipt.admission == Admission::kStray;
    (stray ? c.RoundStrays : c.PeerRefusals) += 1;
    receipt.inspection.problem =
        "message " + std::to_string(number) +
        (stray ? std::string(" came when this machine was at \"") + RoundStepText(c.Round) + "\""
               : std::string(" may not come from the ") + (c.IsHost ? "joining machine" : "host"));
    c.LastRefusal = receipt.inspection.problem;
    return receipt;
  }

  if (ReceiveAnyTableMessage(c, number, message, static_cast<TableKindsBeforeVictory*>(nullptr)) ||
      ReceiveAnyTableMessage(c, number, message, static_cast<TableKindsAfterVictory*>(nullptr)))
    return receipt;

  switch (number) {
    case TKVNSendingGameDataMsg::kNumber:
      if (TakeOverHeader(c, Decode<TKVNSendingGameDataMsg>(message))) {
        c.Round = RoundStep::kTurnAwaited;
      } else {
        receipt.inspection.verdict = Verdict::kBadValues;
        receipt.inspection.problem = "TKVNSendingGameDataMsg holds weather this game cannot have";
      }
      break;
    case TKVNSendGameCheckSumMsg::kNumber:
      c.Round = RoundStep::kReadyAwaited;
      SendingGameData(c);
      break;
    case TKVNSendingVPsDataMsg::kNumber:
      c.Game.VPS = Decode<TKVNSendingVPsDataMsg>(message).VPsR;
      break;
    case TKVNSendVPsCheckSumMsg::kNumber:
      if (c.Game.VPS.CheckSum != Decode<TKVNSendVPsCheckSumMsg>(message).checksum)
        SendingVPsData(c);
      break;
    case TKVNMyTurnMsg::kNumber:
      receipt.request = TakeTheTurn(c, Decode<TKVNMyTurnMsg>(message).value);
      break;
    case TKVNNextPlayerIsReadyMsg::kNumber:
      HandOnTheTurn(c);
      break;
    case TKVNCheckSumConfirmedMsg::kNumber:
      c.Round = RoundStep::kRecordsComing;
      SendAllCheckSums(c);
      break;
    case TKVNCheckSumCompleteMsg::kNumber:
      c.CheckSumOK[c.EnemySide] = true;
      break;
    case TKVNRoundDigestMsg::kNumber: {
      const auto m = Decode<TKVNRoundDigestMsg>(message);
      c.PeerDigest = static_cast<std::uint32_t>(m.Digest[1]) |
                     (std::uint64_t{static_cast<std::uint32_t>(m.Digest[2])} << 32);
      c.PeerDigestKnown = true;
      break;
    }
    case TKVNConfirmSyncMsg::kNumber:
      receipt.request = RoundConfirmed(c);
      break;
    case TKVNSendUpdateCheckSumMsg::kNumber:
      // A round begun again before this one ended here is A mending a difference.
      if (IsFollowerStep(c.Round)) {
        c.Repairing = true;
        c.DesyncFindings.clear();
      }
      c.Round = RoundStep::kAskAwaited;
      // A machine that has just joined is B whatever turn its own game was at (it may
      // have dropped in its own orders phase): the host's round is France's.
      if (!c.IsHost && !c.GameOpened) c.Game.PlayerTurn = c.EnemySide;
      UpdateCheckSums(c);
      break;
    default:
      receipt.request = PeerRequest::kNotSync;
      break;
  }
  return receipt;
}

}  // namespace korvane
