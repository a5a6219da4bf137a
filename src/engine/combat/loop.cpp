#include "combat/loop.h"

#include <algorithm>

#include "combat/cavalry.h"
#include "combat/detection.h"
#include "combat/fire.h"
#include "combat/morale.h"
#include "combat/round.h"
#include "command/report_writing.h"
#include "net/senders.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/saturating.h"
#include "safeguards.h"

namespace korvane {

namespace {

Word CorpsCombat(const Campaign& c, const TBrigade& div) {
  return div.Crp >= 1 && div.Crp <= kCorps ? c.Game.CrpsHQ[div.Crp].Combat : Word{0};
}

// Settles battle `b` by its type. Returns whether it was handled; `restart` says whether
// the loop goes on by itself at the end of this tick (the others restart it when done).
bool HandleBattle(Campaign& c, TBattleList& b, bool& restart) {
  c.BtlMySide = c.PlayerSide;
  c.BtlEnemySide = OtherSide(c.PlayerSide);
  const bool seen = FogOf(c, c.PlayerSide) != kFullFog;
  switch (b.btltype) {
    case kFullBattle:
      SendBattleNotifyMsg(c, b.xx, b.yy);
      c.UI.ScrollToHex(b.xx, b.yy);
      RefreshMap(c);
      CallBtlOrderUnitDisplay(c);
      return true;
    case kCavalryBothScreening:
    case kCavalryFranceScreening:
    case kCavalryPrussiaScreening:
      if (seen) c.UI.ScrollToHex(b.xx, b.yy);
      if (b.btltype == kCavalryBothScreening) CavalryBattle(c, 2, 0);
      if (b.btltype == kCavalryFranceScreening) CavalryBattle(c, 1, 1);
      if (b.btltype == kCavalryPrussiaScreening) CavalryBattle(c, 1, 2);
      return true;
    case kCavalryNeitherScreening:
      c.UI.ScrollToHex(b.xx, b.yy);
      CavalryBattle(c, 2, 0);
      return true;
    case kPrussiaWithdraws:
    case kFranceWithdraws:
      // The result doubles as the handled flag: false sends FightNextBattle on to the next entry
      // within the same tick, true ends the tick and restarts the timer.
      restart = WithdrawWithoutBattle(c, b.btltype == kFranceWithdraws ? 1 : 2);
      return restart;
    case kPrussiaCaught:
    case kFranceCaught:
      restart = Skirmish(c, b.btltype == kFranceCaught ? 1 : 2);
      return restart;
    default:
      return false;
  }
}

}  // namespace

// An entry without coordinates, or one that HandleBattle declines, moves CurBattle on within the
// same tick. A handled one leaves CurBattle in place, because its resolution still looks the
// battle up there. With the list done, both flags come back false.
BattleTick FightNextBattle(Campaign& c) {
  BattleTick tick;
  while (!tick.handled && c.CurBattle <= kBattles) {
    const Word n = c.CurBattle;
    TBattleList& b = c.BattleList[n];
    if (n >= 1 && b.xx != 0 && b.yy != 0) {
      tick.handled = HandleBattle(c, b, tick.restart);
      RefreshMap(c);
      if (!tick.handled) c.CurBattle = static_cast<Word>(n + 1);
    } else {
      c.CurBattle = static_cast<Word>(n + 1);
    }
  }
  return tick;
}

FogModes BattleFogModes(const Campaign& c) {
  FogModes f;
  const TBattleList& b = c.BattleList[std::clamp<Word>(c.CurBattle, 1, kBattles)];
  Word dist[3] = {0, 3, 3};
  for (Word s = 1; s <= 2; ++s) f.mode[s] = c.Game.Sides[s].Fog;
  for (const TArmy& army : c.Game.ArmyHQ) {
    if (!army.Active || (army.Side != 1 && army.Side != 2)) continue;
    const Word d = Distance(army.LX, army.LY, b.xx, b.yy);
    if (d <= 2) dist[army.Side] = d;
  }
  for (Word s = 1; s <= 2; ++s)
    if (dist[s] <= 1) f.mode[s] = 1;
  return f;
}

void CallBtlOrderUnitDisplay(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  const Word me = c.PlayerSide == 2 ? 2 : 1;
  const Word them = OtherSide(me);
  c.BtlMySide = me;
  c.BtlEnemySide = them;
  c.BtlScreen.ResolveBattleRoundBtn = false;
  c.BtlScreen.EndOfBattleBtn = false;

  FigureMods(c);
  CountForcesInBattle(c, c.CurBattle);

  const FogModes f = BattleFogModes(c);
  const bool shown = f.mode[me] != kFullFog;
  // The other side's player is asked for a strategy only over the network, and only
  // when the battle is shown here and that player can see it; every other side whose
  // player is not asked is commanded by the computer, so no battle waits for a choice
  // nobody can make.
  const bool otherAsked = c.Game.Network && shown && f.mode[them] != kFullFog &&
                          c.Game.Sides[them].Fog != kFullFog && c.Game.Sides[them].Control;
  if (!otherAsked) AssignAICombatMode(c, them);
  if (f.mode[me] == kFullFog || !c.Game.Sides[me].Control) AssignAICombatMode(c, me);

  b->BtlMode = 0;
  b->BattleLdrs[1] = 0;
  b->BattleLdrs[2] = 0;

  if (shown) {
    BattleScreenSetUp(c);
    return;
  }
  ResolveBattleAutomatically(c);
  // The other machine was told a battle began here; no player ends this one with
  // "Continue", so it is told the battle is over now, or its battle panel stays open.
  if (c.Game.Network) SendBattleOverMsg(c);
  c.UI.CloseBattlePanels();
  RefreshMap(c);
  c.UI.StartTimer(Timer::Battle);
}

bool EligibleToFire(const Campaign& c, Word d) {
  const TBattleList& b = c.BattleList[std::clamp<Word>(c.CurBattle, 1, kBattles)];
  const TBrigade& div = c.Game.Brgd[d];
  return InBattleHex(c, d, b) && div.Strngth != 0 && div.OverallMorale != 0;
}

void TallyLosses(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (div.Side == 0 || !InBattleHex(c, d, *b) || div.Losses == 0) continue;
    const Word s = div.Side == 1 ? 1 : 2;
    if (div.TrType == kCavalryArm) b->CavHits[s] = static_cast<Word>(b->CavHits[s] + div.Losses);
    if (div.TrType == kInfantryArm) b->InfHits[s] = static_cast<Word>(b->InfHits[s] + div.Losses);
    if (div.TrType == kArtilleryArm)
      b->ArtyHits[s] = static_cast<Word>(b->ArtyHits[s] + div.Losses);
  }
}

// A side wins when the enemy lost strictly more than twice what it lost itself. With losses of 10
// against 20 nobody wins, with 10 against 21 the side with 10 does. WinSd is cleared first so that
// an undecided round leaves 0.
void RoundWinner(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  b->WinSd = 0;
  const Word t1 = static_cast<Word>(b->InfHits[1] + b->CavHits[1] + b->ArtyHits[1]);
  const Word t2 = static_cast<Word>(b->InfHits[2] + b->CavHits[2] + b->ArtyHits[2]);
  if (t2 > 2 * t1) b->WinSd = 1;
  if (t1 > 2 * t2) b->WinSd = 2;
  if (b->WinSd != 0) ++c.Game.VPS.Wins[1][b->WinSd];
}

// Measures the corps' Combat against a draw r. With Combat 8, the automatic scale gives 2 for r up
// to 4, 1 for r from 5 to 8 and nothing above; the screen's scale gives 2 up to 8, else 1.
// Readiness stops at 2.
void GainReadiness(Campaign& c, bool screen) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    if (!InBattleHex(c, d, *b)) continue;
    int r = Random(c, 10);
    if (b->BattleIs == kStrategyPitchedBattle) r = Random(c, 7) + 3;
    const int combat = CorpsCombat(c, div);
    int gain = 0;
    if (screen) {
      gain = combat >= r ? 2 : 1;
    } else {
      if (combat >= r) gain = 1;
      if (combat / 2 >= r) gain = 2;
    }
    div.Readiness = static_cast<Byte>(std::min(div.Readiness + gain, 2));
  }
}

void ResolveBattleAutomatically(Campaign& c) {
  TBattleList* bp = CurrentBattle(c);
  if (bp == nullptr) return;
  TBattleList& b = *bp;
  ResolveBattleStrategy(c);

  if (b.BattleIs == kStrategyWithdrawal && b.PursuitStn == 0) {
    b.WinSd = 0;
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (InBattleHex(c, d, b) && (div.Side == 1 || div.Side == 2) &&
          b.BattleOrder[div.Side] == kStrategyWithdrawal)
        div.RetreatU = SaturatingAdd(div.RetreatU, 1);
    }
    return;
  }

  b.BtlMode = 3;
  CountForcesInBattle(c, c.CurBattle);
  if (b.Intensity == 1) {
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& div = c.Game.Brgd[d];
      if (EligibleToFire(c, d) && div.TrType == kCavalryArm && div.Side != b.PursuitStn)
        (void)FireOneDivision(c, d);
    }
    // The surplus of both sides is moved once all the cavalry has fired, side 1 first,
    // as the battle screen does after each side's fire.
    FirePhase(c, 1);
    FirePhase(c, 2);
  } else if (b.Intensity == 2) {
    for (Word j = 1; j <= 2; ++j) {
      for (Word d = 1; d <= kDivisions; ++d)
        if (EligibleToFire(c, d) && c.Game.Brgd[d].Side == j) (void)FireOneDivision(c, d);
      FirePhase(c, j);
    }
  }
  if (b.Intensity != 0) {
    Allocate_Casualties(c);
    TallyLosses(c);
  } else {
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (InBattleHex(c, d, b) && div.Side == b.PursuitStn)
        div.RetreatU = SaturatingAdd(div.RetreatU, 1);
    }
  }
  if (b.BattleIs >= kStrategyHold) GainReadiness(c, false);
  RoundWinner(c);

  for (Word k = 1; k <= 2; ++k) {
    if (FogOf(c, k) != kFullFog) continue;
    for (Word i = 1; i <= b.CorpsNmbr[k] && i <= kCorpsSlots; ++i) {
      const Word corps = b.BtlCorps[k][i];
      if (corps < 1 || corps > kCorps) continue;
      const TCorps& crp = c.Game.CrpsHQ[corps];
      if (!crp.Active || crp.Side != k) continue;
      BattleReportFlags flags;
      flags.WeFellBack = b.WinSd != k;
      flags.TheyFellBack = b.WinSd == k;
      flags.WithOtherFriendly = b.CorpsNmbr[k] > 1;
      WriteBattleReport(c, corps, b, flags);
    }
  }

  RemoveCasualties(c);
  CheckRetreats(c);
}

}  // namespace korvane
