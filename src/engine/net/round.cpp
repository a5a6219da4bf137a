#include "net/round.h"

#include <array>
#include <vector>

#include "safeguards.h"

namespace korvane {

namespace {

std::vector<MessageRule> BuildRules() {
  std::vector<MessageRule> rules;
  auto add = [&](Integer n, Sender from, Moment when, RoundStep step = RoundStep::kNone) {
    rules.push_back({n, from, when, step});
  };
  // The round, in its order: A starts it, B's sums are asked for and compared, A's
  // records and header repair B, and the turn is handed on.
  add(TKVNSendUpdateCheckSumMsg::kNumber, Sender::kAuthoritative, Moment::kRoundStart);
  add(TKVNCheckSumCompleteMsg::kNumber, Sender::kFollower, Moment::kRoundStep,
      RoundStep::kSumsAwaited);
  add(TKVNCheckSumConfirmedMsg::kNumber, Sender::kAuthoritative, Moment::kRoundStep,
      RoundStep::kAskAwaited);
  auto tables = [&]<class... K>(std::tuple<K...>*) {
    ((add(K::kSumNumber, Sender::kFollower, Moment::kRoundStep, RoundStep::kSumsComing),
      add(K::kDataNumber, Sender::kAuthoritative, Moment::kRoundStep, RoundStep::kRecordsComing)),
     ...);
  };
  tables(static_cast<TableKindsBeforeVictory*>(nullptr));
  add(TKVNSendVPsCheckSumMsg::kNumber, Sender::kFollower, Moment::kRoundStep,
      RoundStep::kSumsComing);
  add(TKVNSendingVPsDataMsg::kNumber, Sender::kAuthoritative, Moment::kRoundStep,
      RoundStep::kRecordsComing);
  tables(static_cast<TableKindsAfterVictory*>(nullptr));
  add(TKVNSendGameCheckSumMsg::kNumber, Sender::kFollower, Moment::kRoundStep,
      RoundStep::kSumsComing);
  add(TKVNSendingGameDataMsg::kNumber, Sender::kAuthoritative, Moment::kRoundStep,
      RoundStep::kRecordsComing);
  add(TKVNRoundDigestMsg::kNumber, Sender::kFollower, Moment::kRoundStep, RoundStep::kReadyAwaited);
  add(TKVNNextPlayerIsReadyMsg::kNumber, Sender::kFollower, Moment::kRoundStep,
      RoundStep::kReadyAwaited);
  add(TKVNMyTurnMsg::kNumber, Sender::kAuthoritative, Moment::kRoundStep, RoundStep::kTurnAwaited);
  add(TKVNConfirmSyncMsg::kNumber, Sender::kFollower, Moment::kRoundStep,
      RoundStep::kConfirmAwaited);
  // Outside the round the host alone plays: it opens the game, gives the first turn and
  // the turn after orders were requested, and reports its phases, moves and battles.
  add(TKVNMyTurnMsg::kNumber, Sender::kHost, Moment::kPlay);
  add(TKVNSendingGameParaDataMsg::kNumber, Sender::kHost, Moment::kOpening);
  for (Integer n : {TKVNShatteredMsg::kNumber, TKVNBattleResolvedMsg::kNumber,
                    TKVNBattleRqstStrategyMsg::kNumber, TKVNBattleNotifyMsg::kNumber,
                    TKVNCavalryBattleMsg::kNumber, TKVNCavalryWithdrawalMsg::kNumber,
                    TKVNMoveUnit::kNumber, TKVNSendProgressMsg::kNumber, TKVNBattleMsg::kNumber,
                    TKVNBattleOverMsg::kNumber, TKVNEliminatedMsg::kNumber})
    add(n, Sender::kHost, Moment::kPlay);
  add(TKVNBattleStrategyMsg::kNumber, Sender::kJoiner, Moment::kPlay);
  add(TKVNSendPauseRequestMsg::kNumber, Sender::kEither, Moment::kPlay);
  add(TKVNPlayerReadyMsg::kNumber, Sender::kEither, Moment::kPlay);
  add(TKVNCHATMSG::kNumber, Sender::kEither, Moment::kAnyTime);
  return rules;
}

// The machine whose orders turn it is starts the round; the host alone starts the round
// that closes a finished game, while nobody has the turn.
bool MayStartRound(const Campaign& c) {
  // The host brings a machine that has just joined to its game with a round of its own,
  // whatever turn the newcomer's game was at.
  if (!c.IsHost && !c.GameOpened) return true;
  const Word turn = c.Game.PlayerTurn;
  if (turn == 0) return !c.IsHost;
  return turn == c.EnemySide;
}

bool SenderFits(const Campaign& c, const MessageRule& rule) {
  switch (rule.from) {
    case Sender::kHost:
      return !c.IsHost;
    case Sender::kJoiner:
      return c.IsHost;
    case Sender::kEither:
      return true;
    case Sender::kAuthoritative:
      return rule.when == Moment::kRoundStart ? MayStartRound(c) : IsFollowerStep(c.Round);
    case Sender::kFollower:
      return IsAuthoritativeStep(c.Round);
  }
  return false;
}

bool MomentFits(const Campaign& c, const MessageRule& rule) {
  switch (rule.when) {
    case Moment::kAnyTime:
      return true;
    case Moment::kOpening:
      return c.Round == RoundStep::kNone && !c.GameOpened;
    case Moment::kPlay:
      return c.Round == RoundStep::kNone;
    case Moment::kRoundStart:
      // A round begun again (after a drop, or when one stalled) starts over on B too.
      return c.Round == RoundStep::kNone || IsFollowerStep(c.Round);
    case Moment::kRoundStep:
      return c.Round == rule.step;
  }
  return false;
}

// Whether the peer could ever send the message from its seat: messages of the round may
// come from either machine (which one depends on whose turn it was), the rest from the
// machine their rows name.
bool SeatFits(const Campaign& c, const MessageRule& rule) {
  switch (rule.from) {
    case Sender::kHost:
      return !c.IsHost;
    case Sender::kJoiner:
      return c.IsHost;
    default:
      return true;
  }
}

}  // namespace

std::span<const MessageRule> MessageRules() {
  static const std::vector<MessageRule> rules = BuildRules();
  return rules;
}

Admission AdmitMessage(const Campaign& c, Integer number) {
  bool seat = false;
  for (const MessageRule& rule : MessageRules()) {
    if (rule.number != number) continue;
    if (SenderFits(c, rule) && MomentFits(c, rule)) return Admission::kTake;
    seat = seat || SeatFits(c, rule);
  }
  return seat ? Admission::kStray : Admission::kWrongMachine;
}

bool PeerMisbehaves(const Campaign& c) {
  return c.PeerRefusals >= kMostRefusals || c.RoundStrays >= kMostStrays;
}

bool IsAuthoritativeStep(RoundStep step) {
  return step == RoundStep::kSumsAwaited || step == RoundStep::kSumsComing ||
         step == RoundStep::kReadyAwaited || step == RoundStep::kConfirmAwaited;
}

bool IsFollowerStep(RoundStep step) {
  return step == RoundStep::kAskAwaited || step == RoundStep::kRecordsComing ||
         step == RoundStep::kTurnAwaited;
}

const char* SenderText(Sender s) {
  switch (s) {
    case Sender::kHost:
      return "host";
    case Sender::kJoiner:
      return "joiner";
    case Sender::kEither:
      return "either";
    case Sender::kAuthoritative:
      return "A";
    case Sender::kFollower:
      return "B";
  }
  return "";
}

const char* RoundStepText(RoundStep step) {
  switch (step) {
    case RoundStep::kNone:
      return "no round";
    case RoundStep::kSumsAwaited:
      return "A waits for 90";
    case RoundStep::kSumsComing:
      return "A compares sums until 51";
    case RoundStep::kReadyAwaited:
      return "A waits for 88";
    case RoundStep::kConfirmAwaited:
      return "A waits for 91";
    case RoundStep::kAskAwaited:
      return "B waits for 89";
    case RoundStep::kRecordsComing:
      return "B takes records until 50";
    case RoundStep::kTurnAwaited:
      return "B waits for 87";
  }
  return "";
}

std::string MomentText(const MessageRule& rule) {
  switch (rule.when) {
    case Moment::kAnyTime:
      return "any time";
    case Moment::kOpening:
      return "before the joiner's first turn";
    case Moment::kPlay:
      // The turn outside a round has its own limit on what it may carry (net/sync.cpp).
      return rule.number == TKVNMyTurnMsg::kNumber
                 ? "outside a round: France's turn, or before the joiner's first turn the game's"
                 : "outside a round";
    case Moment::kRoundStart:
      return "outside a round or at any step of B, from the side whose turn it is";
    case Moment::kRoundStep:
      return std::string("round: ") + RoundStepText(rule.step);
  }
  return "";
}

}  // namespace korvane
