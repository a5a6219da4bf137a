#include "combat/round.h"

#include <algorithm>

#include "combat/detection.h"
#include "combat/fire.h"
#include "combat/loop.h"
#include "combat/morale.h"
#include "net/senders.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

std::string SideName(Word side) {
  return side == 1 ? "France" : "Prussia";
}

void Show(Campaign& c) {
  c.UI.ShowBattleScreen(c.BtlScreen);
}

void Memo(Campaign& c, const std::string& line) {
  c.BtlScreen.BtlMemo.push_back(line);
}

// The local player's side in the battle's tables.
Word Me(const Campaign& c) {
  // Any value other than 2 counts as side 1, so the result can index the battle's per-side tables
  // directly.
  return c.PlayerSide == 2 ? 2 : 1;
}

void ChooseStrategy(Campaign& c, Word code) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  b->BattleOrder[c.BtlMySide == 2 ? 2 : 1] = code;
  b->BtlMode = 1;
  c.BtlScreen.AtkStrategyPanel = false;
  Show(c);
  // A network client does not settle the contest itself; it only sends its code. The host, or a
  // game without a network, goes straight on to the contest, which needs the order stored above.
  if (!c.Game.Network || c.IsHost) {
    UpdateBattleStrategy(c);
  } else {
    SendBattleStrategyMsg(c, code);
  }
}

// Fires one side's eligible divisions in table order, then closes with a single FirePhase for that
// side. With chargeOnly, only cavalry with morale above 2 takes part.
void FireSide(Campaign& c, Word side, bool chargeOnly) {
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!EligibleToFire(c, d) || div.Side != side) continue;
    if (chargeOnly && (div.TrType != kCavalryArm || div.OverallMorale <= 2)) continue;
    FireTheUnit(c, d);
  }
  FirePhase(c, side);
}

void FillLossLabels(Campaign& c, const TBattleList& b) {
  // Screen row 0 is the local side and row 1 the enemy. BtlMySide 2 with BtlEnemySide 1 gives {2,
  // 1}; unexpected values fall back to {1, 2}, so the table index stays in range.
  const Word col[2] = {static_cast<Word>(c.BtlMySide == 2 ? 2 : 1),
                       static_cast<Word>(c.BtlEnemySide == 1 ? 1 : 2)};
  for (int i = 0; i < 2; ++i) {
    c.BtlScreen.BtlInfLost[i] = b.InfHits[col[i]];
    c.BtlScreen.BtlCavLost[i] = b.CavHits[col[i]];
    c.BtlScreen.BtlArtyLost[i] = b.ArtyHits[col[i]];
  }
}

}  // namespace

std::string StrategyName(Word battleIs) {
  switch (battleIs) {
    case kStrategyWithdrawal:
      return "Withdrawal";
    case kStrategyHold:
      return "Hold";
    case kStrategyPinning:
      return "Pinning";
    case kStrategyPitchedBattle:
      return "Pitched Battle";
    case kStrategyCavalryCharge:
      return "Cavalry Charge";
    default:
      return {};
  }
}

void BattleScreenSetUp(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  // The reset drops the last battle's memo and buttons. It must come before BattleView and the
  // memo lines, which write into the fresh screen.
  c.BtlScreen = BattleScreen{};
  BattleView(c);

  if (c.Game.Network && FogOf(c, c.EnemySide) != kFullFog) {
    // Its answer (83) shows "Select Intensity" here.
    SendBattleRqstStrategyMsg(c, c.CurBattle, c.BtlMySide, c.BtlEnemySide);
  } else {
    c.BtlScreen.SelectStrategyBtn = true;
  }

  Memo(c, "Battle at : " + std::to_string(b->xx) + "," + std::to_string(b->yy));
  Memo(c, " Modifiers");
  BtlMemoModifiers(c);
  Memo(c, "French Readiness " + std::to_string(b->Readiness[1]));
  Memo(c, "Prussian Readiness " + std::to_string(b->Readiness[2]));
  for (const TArmy& army : c.Game.ArmyHQ)
    if (army.Side == 1 && Distance(army.LX, army.LY, b->xx, b->yy) <= 2)
      Memo(c, "Emperor bonus +33%");
  // One guard division in the hex is enough for the line, so the search stops at the first and the
  // bonus is listed once.
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (div.Side == 1 && div.Quality == 4 && InBattleHex(c, d, *b)) {
      Memo(c, "Guard bonus +33%");
      break;
    }
  }
  Show(c);
}

void BattleView(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  BattleScreen& s = c.BtlScreen;
  s.SideLbl1 = SideName(c.BtlMySide);
  s.SideLbl2 = SideName(c.BtlEnemySide);

  for (Word side = 1; side <= 2; ++side) {
    // A commander already chosen stays for the whole battle, even if losses later make another
    // corps stronger. A side for which none was found is tried again on the next call.
    if (b->BattleLdrs[side] != 0) continue;
    b->BattleLdrshp[side] = 0;
    std::uint32_t best = 0;
    for (Word k = 1; k <= b->CorpsNmbr[side] && k <= kCorpsSlots; ++k) {
      const Word corps = b->BtlCorps[side][k];
      if (corps < 1 || corps > kCorps) continue;
      const TCorps& crp = c.Game.CrpsHQ[corps];
      if (!crp.Active || crp.Side != side) continue;
      std::uint32_t strength = 0;
      // Only divisions in the battle hex count, so a large corps that is mostly elsewhere can lose
      // the command to a smaller one that is fully present.
      for (Word d = 1; d <= kDivisions; ++d)
        if (c.Game.Brgd[d].Crp == corps && InBattleHex(c, d, *b))
          strength += c.Game.Brgd[d].Strngth;
      // The strict comparison lets the earlier slot win a tie and keeps a corps with no strength
      // in the hex from leading. Strengths of 8000, 8000 and 9000 pick the third corps.
      if (strength > best) {
        best = strength;
        b->BattleLdrs[side] = corps;
        b->BattleLdrshp[side] = crp.Combat;
      }
    }
  }

  const Word col[2] = {static_cast<Word>(c.BtlMySide == 2 ? 2 : 1),
                       static_cast<Word>(c.BtlEnemySide == 1 ? 1 : 2)};
  std::string* leader[2] = {&s.LdrSide1Lbl, &s.LdrSide2Lbl};
  for (int i = 0; i < 2; ++i) {
    *leader[i] = CorpsLeaderName(c, b->BattleLdrs[col[i]]);
    s.BtlInfStr[i] = b->InfTotal[col[i]];
    s.BtlCavStr[i] = b->CavTotal[col[i]];
    s.BtlArtyStr[i] = b->ArtyTotal[col[i]];
  }
  FillLossLabels(c, *b);
  Show(c);
}

void BtlMemoModifiers(Campaign& c) {
  const TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  static constexpr const char* kArtillery[7] = {
      nullptr,
      "Clear (Terrain) Effect On Artillery +20%",
      "Rough (Terrain) Effect On Artillery -30%",
      "Woods (Terrain) Effect On Artillery -40%",
      "Marsh (Terrain) Effect On Artillery -50%",
      "Rough (Terrain) Effect On Artillery -50%",
      "Town (Terrain) Effect On Artillery 0%",
  };
  static constexpr const char* kCavalry[7] = {
      nullptr,
      "Clear (Terrain) Effect On Cavalry 0%",
      "Rough (Terrain) Effect On Cavalry +25%",
      "Woods (Terrain) Effect On Cavalry -30%",
      "Marsh (Terrain) Effect On Cavalry -40%",
      "Rough (Terrain) Effect On Cavalry -40%",
      "Town (Terrain) Effect On Cavalry -20%",
  };
  // Both tables have an unused entry 0, so a terrain code outside 1..6 must be kept away from
  // them. Such a battle still gets the infantry line.
  const bool known = b->Terrain >= 1 && b->Terrain <= 6;
  if (known) Memo(c, kArtillery[b->Terrain]);
  Memo(c, "No Terrain Effect On Infantry");
  if (known) Memo(c, kCavalry[b->Terrain]);
  if (b->CavSd == 1) Memo(c, "French have Cavalry Superiority");
  if (b->CavSd == 2) Memo(c, "Coalition has Cavalry Superiority");
  // The bonus lines appear only on clear terrain and only for CavSuper 2 to 4; elsewhere the memo
  // just names the side with superiority.
  if (b->Terrain == 1 && b->CavSd != 0) {
    if (b->CavSuper == 2) {
      Memo(c, "Effect On Artillery +33%");
      Memo(c, "Effect On Infantry +20%");
    } else if (b->CavSuper == 3) {
      Memo(c, "Effect On Artillery +66%");
      Memo(c, "Effect On Infantry +35%");
    } else if (b->CavSuper == 4) {
      Memo(c, "Effect On Artillery +100%");
      Memo(c, "Effect On Infantry +50%");
    }
  }
}

void SelectStrategyBtnClick(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  const Word me = Me(c);
  const Word them = OtherSide(me);
  BattleScreen& s = c.BtlScreen;
  // StrategyPrepareBtnClick makes the same attacker test when it picks the code, so a change to
  // one must be made to both or the label and the order will differ.
  s.StrategyPinningBtn = b->AtkSd == c.PlayerSide ? "Pinning" : "Hold";
  s.SelectStrategyBtn = false;
  b->BtlMode = 1;
  // A pitched battle needs some readiness. A charge is open only to the attacker, with strictly
  // more cavalry than the enemy and outside a town.
  s.StrategyPitchedBtn = b->Readiness[me] != 0;
  s.StrategyChargeBtn =
      b->AtkSd == c.PlayerSide && b->CavTotal[me] > b->CavTotal[them] && b->Terrain != kTownTerrain;
  s.AtkStrategyPanel = true;
  Show(c);
}

void StrategyWithdrawBtnClick(Campaign& c) {
  ChooseStrategy(c, kStrategyWithdrawal);
}

void StrategyPrepareBtnClick(Campaign& c) {
  const TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  ChooseStrategy(c, b->AtkSd == c.PlayerSide ? kStrategyPinning : kStrategyHold);
}

void StrategyPitchedBtnClick(Campaign& c) {
  ChooseStrategy(c, kStrategyPitchedBattle);
}

void StrategyChargeBtnClick(Campaign& c) {
  ChooseStrategy(c, kStrategyCavalryCharge);
}

void UpdateBattleStrategy(Campaign& c) {
  const RuleScope running(c);
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  ResolveBattleStrategy(c);
  // A withdrawal with PursuitStn set still goes through the round step; only with PursuitStn at 0
  // does the battle skip it and end without a winner.
  const bool bothWithdraw = b->BattleIs == kStrategyWithdrawal && b->PursuitStn == 0;
  if (!bothWithdraw) {
    ShowStrategy(c);
    c.BtlScreen.ResolveBattleRoundBtn = true;
    Show(c);
    return;
  }
  Memo(c, "Withdrawal underway");
  b->WinSd = 0;
  Show(c);
  c.UI.BattlePause(static_cast<unsigned>(c.Game.Speed) * 200u);
  c.BtlScreen.EndOfBattleBtn = true;
  Show(c);
  c.UI.ProcessPendingEvents();
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    // The side is checked before it indexes BattleOrder. Only divisions whose own side ordered the
    // withdrawal get the extra retreat step, which CheckRetreats spends later.
    if (InBattleHex(c, d, *b) && (div.Side == 1 || div.Side == 2) &&
        b->BattleOrder[div.Side] == kStrategyWithdrawal)
      ++div.RetreatU;
  }
}

void ShowStrategy(Campaign& c) {
  const TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  const std::string name = StrategyName(b->BattleIs);
  // An unknown code has an empty name and leaves the previous label standing.
  if (!name.empty()) c.BtlScreen.BtlTypeLbl = name;
}

void FireTheUnit(Campaign& c, Word d) {
  const std::string name = c.Game.Brgd[d].Name.str();
  const std::string line = FireOneDivision(c, d);
  Memo(c, name + " " + line);
  SendBattleMessage(c, name + " " + line);
  Show(c);
  c.UI.BattlePause(750);
}

void ResolveBattleRoundBtnClick(Campaign& c) {
  const RuleScope running(c);
  TBattleList* bp = CurrentBattle(c);
  if (bp == nullptr) return;
  TBattleList& b = *bp;
  c.BtlScreen.ResolveBattleRoundBtn = false;
  b.BtlMode = 3;
  CountForcesInBattle(c, c.CurBattle);
  BattleView(c);
  c.UI.ProcessPendingEvents();

  if ((b.Intensity == 1 && b.BattleIs == kStrategyPinning) || b.Intensity == 2) {
    for (Word j = 1; j <= 2; ++j) FireSide(c, j, false);
  } else if (b.Intensity == 1 && b.BattleIs == kStrategyCavalryCharge) {
    for (Word j = 1; j <= 2; ++j) FireSide(c, j, true);
  }

  if (b.Intensity != 0) {
    Allocate_Casualties(c);
    TallyLosses(c);
  }
  if (b.BattleIs == kStrategyCavalryCharge) {
    // The charged side gives ground instead of losing men.
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (div.Side == 0 || !InBattleHex(c, d, b) || div.Losses == 0 || div.Side == b.AtkSd)
        continue;
      div.RetreatU += div.Losses;
      div.Fatigue = static_cast<Word>(std::min<unsigned>(div.Fatigue + div.Losses, 12u));
      div.Losses = 0;
    }
  }
  FillLossLabels(c, b);
  if (b.Intensity == 0) {
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (InBattleHex(c, d, b) && div.Side == b.PursuitStn) ++div.RetreatU;
    }
  }
  if (b.BattleIs == kStrategyHold || b.BattleIs == kStrategyPinning ||
      b.BattleIs == kStrategyPitchedBattle)
    GainReadiness(c, true);
  RoundWinner(c);

  if (b.WinSd != 0) {
    for (Word j = 1; j <= 2; ++j) {
      const bool won = j == b.WinSd;
      if (!won && b.BattleOrder[j] != kStrategyPitchedBattle &&
          b.BattleOrder[j] != kStrategyCavalryCharge)
        continue;
      for (Word k = 1; k <= b.CorpsNmbr[j] && k <= kCorpsSlots; ++k) {
        const Word corps = b.BtlCorps[j][k];
        if (corps < 1 || corps > kCorps) continue;
        TCorps& crp = c.Game.CrpsHQ[corps];
        if (won)
          crp.CommandStress = static_cast<Word>(crp.CommandStress * 3 / 4);
        else
          crp.CrpStance = kCorpsFallback;
      }
      for (Word d = 1; d <= kDivisions; ++d) {
        TBrigade& div = c.Game.Brgd[d];
        if (div.Side != j || !InBattleHex(c, d, b) || div.CurStance == kDvnRout) continue;
        if (!won) {
          div.CurStance = kDvnFallback;
          continue;
        }
        if (Random(c, 6) + 1 > 3 && div.OverallMorale < 3) ++div.OverallMorale;
        if (div.Fatigue > 1) --div.Fatigue;
      }
    }
  }
  SendBattleResolvedMsg(c, c.CurBattle);
  c.BtlScreen.EndOfBattleBtn = true;
  Show(c);
  c.UI.ProcessPendingEvents();
}

// The order matters: casualties leave before retreats are worked out, and the battle timer
// restarts only once the panels are closed.
void EndOfBattleBtnClick(Campaign& c) {
  SendBattleOverMsg(c);
  RemoveCasualties(c);
  CheckRetreats(c);
  c.UI.SetMessageCaption("Battle completed");
  c.BtlScreen.EndOfBattleBtn = false;
  c.UI.CloseBattlePanels();
  c.UI.StartTimer(Timer::Battle);
}

}  // namespace korvane
