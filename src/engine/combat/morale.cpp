#include "combat/morale.h"

#include <algorithm>
#include <cstdint>

#include "combat/detection.h"
#include "combat/fire.h"
#include "movement/route.h"
#include "net/senders.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/saturating.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

// The hex next to (x, y) in direction dir, found with the map cursor as every rule that
// walks the map does (off the play area the cursor stays where it was).
Hex NextTo(Campaign& c, Word x, Word y, Word dir) {
  c.CurX = x;
  c.CurY = y;
  Mover(c, dir);
  return {c.CurX, c.CurY};
}

bool OnMap(Word x, Word y) {
  return x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows;
}

// The draw-free part of the computer's view of a battle.
struct AICombatView {
  std::uint32_t own = 0;
  std::uint32_t enemy = 0;
  Integer ownEff = 0;
  Integer enemyEff = 0;
  std::uint32_t ownNear = 0;
  std::uint32_t enemyAdj = 0;
  bool standing = false;
  bool enemyUnsupplied = false;
};

AICombatView LookAtBattle(Campaign& c, const TBattleList& b, Word a) {
  AICombatView v;
  const Word e = OtherSide(a);
  Integer effSum = 0;
  int effCount = 0;
  Integer run = 0;
  int enemyCount = 0;
  int upright = 0;
  int falling = 0;
  std::uint32_t unsupplied = 0;
  std::uint32_t supplied = 0;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active) continue;
    const bool here = div.LX == b.xx && div.LY == b.yy;
    if (div.Side == a && div.OverallMorale > 1 && Distance(div.LX, div.LY, b.xx, b.yy) <= 2)
      v.ownNear += div.Strngth;
    if (!here) continue;
    if (div.Side == a) {
      v.own += div.Strngth;
      effSum +=
          static_cast<Integer>(div.OverallMorale) + div.Quality - static_cast<Integer>(div.Fatigue);
      ++effCount;
      if (div.CurStance >= kDvnDefend)
        ++upright;
      else
        ++falling;
    } else if (div.Side == e) {
      v.enemy += div.Strngth;
      if (div.DaysWOSpls != 0)
        unsupplied += div.Strngth;
      else
        supplied += div.Strngth;
      if (div.OverallMorale >= 2) {
        const Integer worth = run + div.OverallMorale + div.Quality;
        run = static_cast<Integer>(div.Fatigue) < worth ? worth - static_cast<Integer>(div.Fatigue)
                                                        : 0;
        ++enemyCount;
      }
    }
  }
  v.ownEff = effCount > 0 && effSum >= 0 ? effSum / effCount + 1 : 0;
  v.enemyEff = enemyCount > 0 ? run / enemyCount + 1 : 0;
  v.standing = upright > falling;
  v.enemyUnsupplied = unsupplied > supplied;
  for (Word dir = 1; dir <= 6; ++dir) {
    const Hex n = NextTo(c, b.xx, b.yy, dir);
    for (const TBrigade& div : c.Game.Brgd)
      if (div.Side == e && div.OverallMorale > 1 && ActiveOnHex(div, n.X, n.Y))
        v.enemyAdj += div.Strngth;
  }
  return v;
}

// Where a beaten division falls back to: its corps' retreat town, else its army's
// hospital, else the army's communication centre (also when it already stands on the
// first choice).
Word RetreatTownOf(const Campaign& c, const TBrigade& div) {
  const TArmy* army = div.Army >= 1 && div.Army <= kArmies ? &c.Game.ArmyHQ[div.Army] : nullptr;
  Word t = 0;
  if (div.Crp >= 1 && div.Crp <= kCorps) t = c.Game.CrpsHQ[div.Crp].RetreatTown;
  if (t == 0 && army != nullptr) t = army->HospitalLocn;
  if (t == 0 && army != nullptr) t = army->CommSource;
  if (t >= 1 && t <= kTowns && c.Game.Cities[t].LX == div.LX && c.Game.Cities[t].LY == div.LY)
    t = army != nullptr ? army->CommSource : Word{0};
  return t <= kTowns ? t : Word{0};
}

// Whether a way was found shows only in div.Route[1], which the caller clears beforehand and tests
// afterwards.
void TraceRetreat(Campaign& c, Word d, Word town) {
  TBrigade& div = c.Game.Brgd[d];
  const TCities& t = c.Game.Cities[town];
  div.OX = t.LX;
  div.OY = t.LY;
  UnitRetreating(c, d, div.LX, div.LY, t.LX, t.LY, div.Side);
}

Word TerrainDelay(Byte terrain, bool cavalry) {
  switch (terrain) {
    case kBroken:
      return 2;
    case kWoods:
      return cavalry ? 3 : 1;
    case kMarsh:
      return cavalry ? 3 : 2;
    case kRough:
      return 2;
    default:
      return 0;
  }
}

void Surrender(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  // Computed wide and kept at 0: a short retreat count must not become a huge loss.
  const std::int64_t losses = std::int64_t{div.RetreatU} - div.Quality + 4;
  div.Losses = static_cast<Word>(std::clamp<std::int64_t>(losses, 0, 0xFFFF));
  TestMoraleLoss(c, d);
  ResolveLosses(c, d);
  if (div.Strngth != 0) return;
  c.UI.MessageDialog(div.Name.str() + " has surrendered!", AboutDivision(c, d));
  SendEliminatedMsg(c, d);
  ClearDivision(c, d);
}

}  // namespace

// In the automatic resolution 0 means no fire, 1 fire by cavalry only and 2 fire by both sides'
// eligible divisions. An unknown strategy leaves the intensity as it was.
Word IntensityOf(Word battleIs, Word current) {
  switch (battleIs) {
    case kStrategyWithdrawal:
    case kStrategyHold:
      return 0;
    case kStrategyPinning:
    case kStrategyCavalryCharge:
      return 1;
    case kStrategyPitchedBattle:
      return 2;
    default:
      return current;
  }
}

// Withdrawal stands unless more of the side's divisions are upright than not. After that, later
// tests overrule earlier ones, so their order is part of the rule. Take 20 against 45, without
// support, on ground not held: weakness gives withdrawal, and the end of that branch turns it into
// Pinning. Against 60, the three-to-one test restores withdrawal, before the road and cavalry
// tests have their say.
void AssignAICombatMode(Campaign& c, Word a) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr || !IsSide(a) || b->xx == 0 || b->yy == 0) return;
  const Word e = OtherSide(a);
  const AICombatView v = LookAtBattle(c, *b, a);
  const Word period = c.Game.Current.Period;
  const Word daysLeft = period < 4 ? static_cast<Word>(4 - period) : Word{0};
  const bool holdsHex = OnMap(b->xx, b->yy) && c.Map[b->xx][b->yy].Side == a;

  Word bo = kStrategyWithdrawal;
  if (v.standing) {
    const bool weak = 2 * v.own < v.enemy;
    const bool support = v.ownNear > v.enemyAdj;
    if (holdsHex) {
      bo = kStrategyPitchedBattle;
      if (weak && support) bo = kStrategyPinning;
      if (a != b->AtkSd && bo == kStrategyPinning) bo = kStrategyHold;
      if (weak) bo = kStrategyWithdrawal;
      if (bo == kStrategyPitchedBattle && b->Readiness[a] == 0) bo = kStrategyPinning;
    } else {
      bo = kStrategyPitchedBattle;
      if (weak) bo = kStrategyWithdrawal;
      if (weak && support) bo = kStrategyPinning;
      if (a != b->AtkSd && bo == kStrategyPinning) bo = kStrategyHold;
      if (bo == kStrategyPinning && v.enemyUnsupplied) bo = kStrategyPitchedBattle;
      if (2 * v.ownEff < v.enemyEff) {
        // Pinning is tested first so that an order drops one step only; the other way round, a
        // pitched battle would fall straight to withdrawal. Efficiency 2 against 5 triggers this,
        // 2 against 4 does not.
        if (bo == kStrategyPinning) bo = kStrategyWithdrawal;
        if (bo == kStrategyPitchedBattle) bo = kStrategyPinning;
      }
      if (v.ownEff == 0) bo = kStrategyWithdrawal;
      if (daysLeft == 1 && bo == kStrategyPinning) bo = kStrategyPitchedBattle;
      if (bo == kStrategyPitchedBattle && b->Readiness[a] == 0) bo = kStrategyPinning;
      if (bo == kStrategyWithdrawal) bo = kStrategyPinning;
    }
    if (v.enemy >= 3 * v.own) bo = kStrategyWithdrawal;
    // A road back through friendly ground turns a withdrawal into a stand.
    if (bo == kStrategyWithdrawal) {
      for (Word dir = 1; dir <= 6; ++dir) {
        const Hex n = NextTo(c, b->xx, b->yy, dir);
        if (!OnMap(n.X, n.Y)) continue;
        const TerrainMap& cell = c.Map[n.X][n.Y];
        if (cell.Road[dir] != 0 && cell.Side == a) {
          bo = holdsHex ? kStrategyHold : kStrategyPinning;
          break;
        }
      }
    }
  }
  if (bo != kStrategyWithdrawal && b->CavTotal[a] > 2u * b->InfTotal[a] && b->InfTotal[e] < 25 &&
      b->CavTotal[a] > b->CavTotal[e])
    bo = kStrategyCavalryCharge;
  b->BattleOrder[a] = bo;
}

void ResolveBattleStrategy(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  const Word d = IsSide(b->AtkSd) ? OtherSide(b->AtkSd) : Word{2};
  Integer score[3] = {0, b->BattleLdrshp[1], b->BattleLdrshp[2]};
  for (Word s = 1; s <= 2; ++s) {
    Integer& l = score[s];
    const Word cav = b->CavTotal[s];
    const Word inf = b->InfTotal[s];
    const bool enemyHasNoCav = cav != 0 && b->CavTotal[d] == 0;
    switch (b->BattleOrder[s]) {
      case kStrategyHold:
        l = 1;
        break;
      case kStrategyPinning:
        if (cav > inf) {
          const Integer r1 = Random(c, 6);
          l = r1 + l + 3 + Random(c, 6);
        } else {
          const Integer r1 = Random(c, 6);
          l = r1 + l + Random(c, 3);
        }
        break;
      case kStrategyPitchedBattle:
        if (cav > inf) {
          l = l + Random(c, 6) + 3;
        } else {
          l = l + Random(c, 3);
          if (enemyHasNoCav) l = l + Random(c, 6) + 3;
        }
        break;
      case kStrategyCavalryCharge:
        if (cav > inf) {
          const Integer r1 = Random(c, 6);
          l = r1 + l + 5 + Random(c, 6);
        } else {
          l = Random(c, 6) + l + 3;
          if (enemyHasNoCav) l = l + Random(c, 6) + 3;
        }
        break;
      case kStrategyWithdrawal:
        if (cav == 0) {
          l = l / 2;
        } else if (inf == 0) {
          const Integer r1 = Random(c, 6);
          l = r1 + l + 12 + Random(c, 6);
        } else if (cav > b->CavTotal[d] && cav > inf) {
          const Integer r1 = Random(c, 6);
          l = r1 + l + 4 + Random(c, 6);
        } else {
          l = l + Random(c, 6);
        }
        break;
      default:
        break;
    }
    b->BattleLdrshp[s] = static_cast<Word>(l);
  }

  if (score[1] > score[2])
    b->BattleIs = b->BattleOrder[1];
  else if (score[2] > score[1])
    b->BattleIs = b->BattleOrder[2];
  else
    b->BattleIs = b->BattleOrder[d];

  if (b->BattleIs == kStrategyWithdrawal) {
    for (Word s = 1; s <= 2; ++s) {
      if (b->BattleOrder[s] != kStrategyWithdrawal) continue;
      b->PursuitStn = s;
      for (TBrigade& div : c.Game.Brgd)
        if (div.Side == s && ActiveOnHex(div, b->xx, b->yy))
          div.RetreatU = SaturatingAdd(div.RetreatU, 1);
    }
    if (b->BattleOrder[1] == kStrategyWithdrawal && b->BattleOrder[2] == kStrategyWithdrawal)
      b->PursuitStn = 0;
  }
  b->Intensity = IntensityOf(b->BattleIs, b->Intensity);
}

void TestMoraleLoss(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  const Word pct =
      div.StartTotal != 0
          ? static_cast<Word>(static_cast<std::uint32_t>(div.Losses) * 100 / div.StartTotal)
          : Word{0};
  Word n = pct / 20;
  const Word rem = pct % 20;
  if (Random(c, 20) > rem) ++n;
  Word loss = 0;
  for (Word i = 0; i < n; ++i) {
    const int x = Random(c, 100);
    if (x >= 91)
      loss += 3;
    else if (x >= 61)
      loss += 2;
    else if (x >= 20)
      loss += 1;
  }
  if (div.OverallMorale > loss) {
    div.OverallMorale = static_cast<Byte>(div.OverallMorale - loss);
  } else {
    div.OverallMorale = 0;
    div.RetreatU = SaturatingAdd(div.RetreatU, 2);
    loss = static_cast<Word>(loss + 2);
  }
  if (div.Crp >= 1 && div.Crp <= kCorps) AddCommandStress(c, div.Crp, loss);
}

// The winner's relief rounds down: 5 becomes 3, and a single point vanishes. WinSd must therefore
// be settled before losses of morale are charged.
void AddCommandStress(Campaign& c, Word corps, Word amount) {
  if (corps < 1 || corps > kCorps) return;
  TCorps& crp = c.Game.CrpsHQ[corps];
  // A corps on the winning side that still has supplies takes the strain more lightly.
  if (const TBattleList* b = CurrentBattle(c);
      b != nullptr && crp.Side == b->WinSd && crp.CrySupplies != 0)
    amount = static_cast<Word>(amount * 2 / 3);
  crp.CommandStress = static_cast<Word>(crp.CommandStress + amount);
}

void TestForShattered(Campaign& c) {
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = c.Game.CrpsHQ[k];
    if (!crp.Active || crp.CrpStance == kCorpsShattered || crp.CommandStress < crp.BreakPt)
      continue;
    crp.CrpStance = kCorpsShattered;
    if (FogOf(c, c.PlayerSide) <= kEnemyFog)
      c.UI.MessageDialog(CorpsLeaderName(c, k) + " has been shattered.", AboutCorps(k));

    std::uint32_t breakPt = 0;
    for (const TBrigade& div : c.Game.Brgd)
      if (div.Crp == k) breakPt += div.OverallMorale + 1u;
    const int h = crp.Inspire + crp.Admin;
    if (h < 7)
      breakPt = breakPt > 2 ? breakPt - 2 : 1;
    else if (h < 11)
      breakPt = breakPt > 1 ? breakPt - 1 : 1;
    else if (h >= 15 && h <= 20)
      breakPt += 1;
    crp.BreakPt = static_cast<Word>(breakPt);

    for (TBrigade& div : c.Game.Brgd) {
      if (!div.Active || div.Crp != k) continue;
      if (div.OverallMorale >= 1) --div.OverallMorale;
      if (div.OverallMorale >= 3) div.OverallMorale = static_cast<Byte>(div.OverallMorale - 2);
      div.RetreatU = SaturatingAdd(div.RetreatU, 4);
    }
    SendShatteredMsg(c, k);
  }
}

void CheckRetreats(Campaign& c) {
  const TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  const Word x = b->xx;
  const Word y = b->yy;
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    if (!ActiveOnHex(div, x, y)) continue;
    if (div.Strngth == 0) {
      div.RetreatU = SaturatingAdd(div.RetreatU, std::int64_t{div.Wounded} + div.Stragglers);
      div.OverallMorale = 0;
      if (div.Wounded == 0 && div.Stragglers == 0) {
        ClearDivision(c, d);
        continue;
      }
    }
    div.RetreatU = std::min<Integer>(div.RetreatU, div.Strngth != 0 ? 2 : 3);
    if (div.RetreatU != 0) RetreatTheUnit(c, d);
  }
}

void RetreatTheUnit(Campaign& c, Word d) {
  if (d < 1 || d > kDivisions) return;
  TBrigade& div = c.Game.Brgd[d];
  for (Byte& step : div.Route) step = 0;

  const Word town = RetreatTownOf(c, div);
  if (town != 0) {
    div.CurStance = kDvnFallback;
    TraceRetreat(c, d, town);
  }
  if (town == 0 || div.Route[1] == 0) {
    for (Word t = 1; t <= kTowns && div.Route[1] == 0; ++t) {
      const TCities& near = c.Game.Cities[t];
      if (!near.Active || near.Side != div.Side || Distance(near.LX, near.LY, div.LX, div.LY) >= 10)
        continue;
      TraceRetreat(c, d, t);
    }
  }
  if (div.Route[1] == 0) {
    Surrender(c, d);
    return;
  }

  while (div.RetreatU > 0 && div.Route[1] != 0) {
    --div.RetreatU;
    const Word dir = div.Route[1];
    const Word fromX = div.LX;
    const Word fromY = div.LY;
    // A refused step ends the retreat where the division stands: dropping the step
    // instead would leave the rest of the route starting from a hex it never reached.
    if (!CarryOutMovement(c, div.Side, d, kMoverDivision, false, dir, {fromX, fromY}).Moved) break;
    c.FirstStep = dir;
    div.Readiness = 0;
    if (div.Fatigue < 12 && div.CurStance != kDvnRout)
      div.Fatigue = static_cast<Word>(div.Fatigue + 2);
    const TerrainMap& left = c.Map[fromX][fromY];
    div.MovePulses = 1;
    if (left.Road[dir] == 0)
      div.MovePulses =
          static_cast<Byte>(div.MovePulses + TerrainDelay(left.Terrain, div.TrType == kCavalryArm));
    else
      div.MovePulses = 0;
    for (int i = 1; i < 20; ++i) div.Route[i] = div.Route[i + 1];
    div.Route[20] = 0;
  }
}

}  // namespace korvane
