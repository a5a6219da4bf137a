#include "ai/order_issuing.h"

#include <algorithm>

#include "ai/assessment.h"
#include "command/order.h"
#include "movement/route.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Further apart than any two headquarters on the map: the start of a nearest-corps search.
constexpr int kFarther = 100;

// A corps is ordered to rest when its fatigue, its stragglers and a share of its command
// stress together beat two dice plus this resolve.
constexpr int kRestResolve = 10;
constexpr int kStressPerStrain = 3;  // command stress counts a third

// What draws a corps to a town to fall back on: its stocks, a point for every so many
// supplies; a hospital; and distance from the corps, half a point a hex while that stays
// below the limit and a quarter beyond, so that a refuge some way back is preferred to
// one at hand.
constexpr int kSuppliesPerPoint = 5;
constexpr int kHospitalDraw = 25;
constexpr int kHalfDistanceLimit = 12;

// How each goal is written as an order: whether the corps is to march to the sound of the
// guns, the stance it takes up, and its urgency (a base plus one die).
struct GoalOrders {
  Word goal;
  bool toGuns;
  Byte stance;
  int urgency;
  int die;
};
constexpr GoalOrders kGoalOrders[] = {
    // A corps sent back must not be drawn into the fighting it is leaving.
    {.goal = kGoalRetreat, .toGuns = false, .stance = kCorpsFallback, .urgency = 3, .die = 6},
    {.goal = kGoalHold, .toGuns = true, .stance = kCorpsHold, .urgency = 1, .die = 3},
    {.goal = kGoalProtect, .toGuns = true, .stance = kCorpsHold, .urgency = 2, .die = 3},
    {.goal = kGoalConcentrate, .toGuns = true, .stance = kCorpsEngage, .urgency = 2, .die = 3},
    {.goal = kGoalSupport, .toGuns = true, .stance = kCorpsEngage, .urgency = 4, .die = 4},
    {.goal = kGoalAttack, .toGuns = true, .stance = kCorpsEngage, .urgency = 2, .die = 3},
    {.goal = kGoalReconnoitre, .toGuns = true, .stance = kCorpsHold, .urgency = 3, .die = 3},
};

// The order for a goal; none for a corps without a goal the day can order.
const GoalOrders* OrdersFor(Word goal) {
  for (const GoalOrders& o : kGoalOrders)
    if (o.goal == goal) return &o;
  return nullptr;
}

bool Friendly(const TCorps& k) {
  return k.Active && k.isFriendlyHQ;
}

int Strength(const Campaign& c, Word k) {
  int s = 0;
  for (const TBrigade& div : c.Game.Brgd)
    if (div.Active && div.Crp == k) s += div.Strngth;
  return s;
}

// Lowers a quota by a corps' divisions one at a time, never below zero.
void Consume(const Campaign& c, Word k, int& quota) {
  for (const TBrigade& div : c.Game.Brgd)
    if (div.Active && div.Crp == k) quota = std::max(0, quota - div.Strngth);
}

bool ArmyRetreating(const Campaign& c, const TCorps& k) {
  return IsArmy(k.Army) && c.Game.ArmyHQ[k.Army].Retreating;
}

void Assign(TCorps& k, Word goal, Word objective, Word supporting) {
  k.isAvailable = false;
  k.CurGoal = goal;
  k.Objective = objective;
  k.Supporting = supporting;
}

}  // namespace

void LookForBeingCutOff(Campaign& c, Word side) {
  (void)GamePersonality(c, side);
  TGame& g = c.Game;
  // Every goal is cleared before any is given, so a relief corps chosen for an earlier
  // corps keeps its goal.
  for (TCorps& k : g.CrpsHQ) {
    if (!Friendly(k)) continue;
    k.CurGoal = kGoalNone;
    k.Objective = 0;
  }
  for (Word i = 1; i <= kCorps; ++i) {
    TCorps& k = g.CrpsHQ[i];
    if (!Friendly(k) || !k.CutOff || !IsArmy(k.Army)) continue;
    if (side == kFrance && k.CrySupplies != 0) continue;
    const Word source = g.ArmyHQ[k.Army].CommSource;
    if (!IsTown(source)) continue;
    Assign(k, kGoalAttack, source, 0);
    if (side != kFrance) continue;
    int best = kFarther;
    Word relief = 0;
    for (Word j = 1; j <= kCorps; ++j) {
      const TCorps& o = g.CrpsHQ[j];
      if (j == i || !Friendly(o) || !o.isAvailable || o.Army != k.Army || o.CurGoal != 0) continue;
      const int d = Distance(k.LX, k.LY, o.LX, o.LY);
      if (d < best) {
        best = d;
        relief = j;
      }
    }
    if (relief != 0) Assign(g.CrpsHQ[relief], kGoalAttack, k.isLocation, i);
  }
}

void orderRetreatArmy(Campaign& c) {
  TGame& g = c.Game;
  for (TArmy& army : g.ArmyHQ) {
    if (!army.Active || !army.isFriendlyHQ) continue;
    int best = 0;
    Word to = 0;
    for (Word t = 1; t <= kTowns; ++t) {
      const TCities& town = g.Cities[t];
      if (town.RetreatTargetRating == 0) continue;
      int r = town.RetreatTargetRating;
      const int fromEntry = Distance(town.LX, town.LY, army.EnterPtX, army.EnterPtY) / 5;
      if (fromEntry < 10) r += 10 - fromEntry;
      r = (Distance(town.LX, town.LY, army.LX, army.LY) / 5 + r) / 3;
      if (r > best) {
        best = r;
        to = t;
      }
    }
    army.RetreatTo = to;
    if (!army.Retreating) continue;
    army.ConcentrateAt = to;
    if (to == 0) continue;
    for (TCorps& k : g.CrpsHQ) {
      if (!Friendly(k)) continue;
      k.Objective = to;
      k.CurGoal = kGoalRetreat;
    }
  }
}

void orderConcentrateTheArmy(Campaign& c) {
  TGame& g = c.Game;
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = g.ArmyHQ[a];
    if (!army.Active || !army.isFriendlyHQ || !IsTown(army.ConcentrateAt)) continue;
    const Word t = army.ConcentrateAt;
    TCities& town = g.Cities[t];
    int need = town.KnownEnemyStrength * 5 / 4;
    for (int radius = 2; radius <= 6 && need > 0; ++radius) {
      for (Word k = 1; k <= kCorps; ++k) {
        TCorps& crp = g.CrpsHQ[k];
        if (!Friendly(crp) || crp.Army != a || crp.inBattle || crp.CutOff ||
            crp.CrpStance == kCorpsShattered || Distance(crp.LX, crp.LY, town.LX, town.LY) > radius)
          continue;
        crp.isAvailable = false;
        crp.Objective = t;
        crp.CurGoal = kGoalConcentrate;
        Consume(c, k, need);
      }
    }
    if (need <= 0) continue;
    // Not enough strength within reach: the army gives the town up as a meeting point,
    // and the enemy there becomes a better target to cut off than to face.
    for (TCorps& crp : g.CrpsHQ) {
      if (crp.Army != a || crp.Objective != t) continue;
      crp.isAvailable = true;
      crp.Objective = 0;
      crp.CurGoal = kGoalNone;
    }
    town.CutOffTargetRating = static_cast<Word>(std::min(0xFFFF, town.CutOffTargetRating * 3));
  }
}

void orderObjective(Campaign& c, Word side) {
  TGame& g = c.Game;
  int top = 0;
  for (TCities& t : g.Cities) {
    t.RetreatTargetRating = static_cast<Word>(t.RetreatTargetRating / 2);
    top = std::max({top, int{t.HoldTargetRating}, int{t.RetreatTargetRating},
                    int{t.RecceTargetRating}, int{t.ProtectTargetRating}, int{t.AttackTargetRating},
                    int{t.CutOffTargetRating}});
  }
  for (int n = top; n >= 1; --n) {
    for (Word t = 1; t <= kTowns; ++t) {
      const TCities& town = g.Cities[t];
      const bool hold = town.HoldTargetRating == n;
      const bool retreat = town.RetreatTargetRating == n;
      const bool recce = town.RecceTargetRating == n;
      const bool protect = town.ProtectTargetRating == n;
      const bool attack = town.AttackTargetRating == n;
      const bool cutOff = town.CutOffTargetRating == n;
      if (!(hold || retreat || recce || protect || attack || cutOff)) continue;

      int quota = 1;
      for (const TArmy& army : g.ArmyHQ)
        if (army.Active && army.Side == side && army.ConcentrateAt == t)
          quota = town.KnownEnemyStrength;
      do {
        int fewest = 100;
        Word chosen = 0;
        for (Word k = 1; k <= kCorps; ++k) {
          const TCorps& crp = g.CrpsHQ[k];
          if (!Friendly(crp) || !crp.isAvailable || crp.CurGoal != kGoalNone) continue;
          // A retreating army sends its corps only where they can fall back to.
          if (ArmyRetreating(c, crp) != retreat) continue;
          const int steps = TraceManeuver(c, crp.LX, crp.LY, town.LX, town.LY).StepCount;
          if (steps < fewest) {
            fewest = steps;
            chosen = k;
          }
        }
        if (chosen == 0) {
          quota = 0;
          break;
        }
        TCorps& crp = g.CrpsHQ[chosen];
        crp.isAvailable = false;
        crp.Objective = t;
        if (hold) {
          crp.CurGoal = kGoalHold;
          quota = 0;
        }
        if (retreat) {
          crp.CurGoal = kGoalRetreat;
          quota = 0;
        }
        if (recce) {
          crp.CurGoal = kGoalReconnoitre;
          quota = 0;
        }
        if (cutOff) {
          crp.CurGoal = kGoalAttack;
          quota = 0;
        }
        if (protect) {
          crp.CurGoal = kGoalProtect;
          Consume(c, chosen, quota);
        }
        if (attack) {
          crp.CurGoal = kGoalAttack;
          Consume(c, chosen, quota);
        }
      } while (quota != 0);
    }
  }
}

void orderOfReinforce(Campaign& c) {
  TGame& g = c.Game;
  for (TCorps& k : g.CrpsHQ)
    if (Friendly(k) && k.CurGoal == kGoalReconnoitre) k.isAvailable = true;
  for (Word i = 1; i <= kCorps; ++i) {
    const TCorps& k = g.CrpsHQ[i];
    if (!Friendly(k) || k.isAvailable) continue;
    int strength = Strength(c, i);
    if (!(strength < k.NeedsReinfs || k.inBattle)) continue;
    Word found = 0;
    do {
      int best = kFarther;
      found = 0;
      for (Word j = 1; j <= kCorps; ++j) {
        const TCorps& o = g.CrpsHQ[j];
        if (j == i || !Friendly(o) || !o.isAvailable || o.inBattle || o.CommandStress >= o.BreakPt)
          continue;
        const int d = Distance(k.LX, k.LY, o.LX, o.LY);
        if (d < best) {
          best = d;
          found = j;
        }
      }
      if (found == 0) break;
      Assign(g.CrpsHQ[found], kGoalSupport, k.isLocation, i);
      strength += Strength(c, found);
    } while (k.NeedsReinfs >= strength);
  }
}

namespace {

bool NeedsRest(Campaign& c, const TCorps& k) {
  const int k1 = Random(c, 6);
  const int k2 = Random(c, 6);
  return k1 + k2 + kRestResolve < k.CommandStress / kStressPerStrain + k.AvgFatigue + k.Stragglers;
}

// The town the corps is to fall back on should it have to: one of its side's, neither
// threatened nor besieged, and rated as a place to retreat to. 0 when there is none.
Word FallbackTown(const Campaign& c, const TCorps& k) {
  Word fallback = 0;
  int bestScore = 0;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (town.Side != k.Side || town.KnownEnemyStrength != 0 || town.DaysUnderSeige != 0 ||
        town.RetreatTargetRating == 0)
      continue;
    const int d = Distance(k.LX, k.LY, town.LX, town.LY);
    const int distanceDraw = d / 2 < kHalfDistanceLimit ? d / 2 : d / 4;
    const int score = town.Spls / kSuppliesPerPoint + town.RetreatTargetRating + distanceDraw +
                      (town.Hospital != 0 ? kHospitalDraw : 0);
    if (score > bestScore) {
      bestScore = score;
      fallback = t;
    }
  }
  return fallback;
}

// A corps the day left without a goal goes to support the nearest corps of its army that
// has one.
void SupportNearestCorps(TGame& g, Word i) {
  TCorps& k = g.CrpsHQ[i];
  int best = kFarther;
  Word nearest = 0;
  for (Word j = 1; j <= kCorps; ++j) {
    const TCorps& o = g.CrpsHQ[j];
    if (j == i || !o.Active || o.Side != k.Side || o.Army != k.Army || o.CurGoal == kGoalNone)
      continue;
    const int d = Distance(k.LX, k.LY, o.LX, o.LY);
    if (d < best) {
      best = d;
      nearest = j;
    }
  }
  if (nearest != 0) Assign(k, kGoalSupport, g.CrpsHQ[nearest].isLocation, nearest);
}

// Whether the side is clearly stronger than the enemy it has seen. A concentration is the
// army gathering on the greatest enemy force it sees near its corps; the weaker army that
// gathers to engage feeds its corps into that force one at a time as they arrive, and does
// worse than if it had given no orders at all, so it gathers to hold instead and fights when
// the enemy comes on. The side judges only by the divisions it has seen, and counts each of
// them twice for those it has not: counting the whole map's true strength told it what it
// could not know, and with the Prussians always a little weaker it made every Prussian
// concentration a hold, so that in the introduction France's computer could no longer win.
constexpr int kUnseenAllowance = 2;

bool ClearlyStrongerThanSeen(const Campaign& c, Word side) {
  int own = 0, seen = 0;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || div.Side == 0) continue;
    if (div.Side == side)
      own += div.Strngth;
    else if (div.Known)
      seen += div.Strngth;
  }
  return own >= seen * kUnseenAllowance;
}

// An order of the army to corps i, setting out from the army headquarters (from the
// corps itself when it has no army); the caller fills in what it orders.
Order AddressOrder(const Campaign& c, Word i, bool rest) {
  const TCorps& k = c.Game.CrpsHQ[i];
  const bool army = IsArmy(k.Army);
  Order order = ArmyOrder(c, k.Army, OrderTo::kCorpsHeadquarters, i,
                          army ? c.Game.ArmyHQ[k.Army].Side : k.Side);
  if (!army) order.Start = {k.LX, k.LY};
  order.Rest = rest;
  return order;
}

// Corps i's order for the day. Rolls the urgency, so it is composed only once a
// messenger is known to be free.
Order DayOrder(Campaign& c, Word i, const GoalOrders& o, bool rest, Word fallback) {
  TGame& g = c.Game;
  const TCorps& k = g.CrpsHQ[i];
  const TArmy* army = IsArmy(k.Army) ? &g.ArmyHQ[k.Army] : nullptr;
  Order order = AddressOrder(c, i, rest);

  // A corps sent back goes to the army's retreat town; any other keeps its own refuge.
  const Word retreatTo = army != nullptr ? army->RetreatTo : Word{0};
  order.ToTheGuns = o.toGuns;
  order.RetreatTown = o.goal == kGoalRetreat ? retreatTo : fallback;
  order.Urgency = static_cast<Byte>(o.urgency + Random(c, o.die));
  order.Stance = o.stance;
  if (o.goal == kGoalConcentrate && !ClearlyStrongerThanSeen(c, k.Side)) order.Stance = kCorpsHold;

  if (o.goal == kGoalSupport) {
    if (IsCorps(k.Supporting))
      order.Objective = {g.CrpsHQ[k.Supporting].LX, g.CrpsHQ[k.Supporting].LY};
    return order;
  }
  const Word town = o.goal == kGoalRetreat ? retreatTo : k.Objective;
  if (IsTown(town)) order.Objective = {g.Cities[town].LX, g.Cities[town].LY};
  return order;
}

}  // namespace

void SendOrders(Campaign& c, Word side, Table<Word, kCorps>* written) {
  TGame& g = c.Game;
  for (Word i = 1; i <= kCorps; ++i) {
    if (written != nullptr) (*written)[i] = 0;
    TCorps& k = g.CrpsHQ[i];
    if (!k.Active || k.Side != side) continue;
    const bool rest = NeedsRest(c, k);
    const Word fallback = FallbackTown(c, k);
    if (k.CurGoal == kGoalNone) SupportNearestCorps(g, i);
    const GoalOrders* orders = OrdersFor(k.CurGoal);
    if (orders == nullptr) continue;
    c.AIMsgr = FreeMessenger(c);
    if (c.AIMsgr == 0) continue;
    c.AIMsgr = SendOrder(c, DayOrder(c, i, *orders, rest, fallback));
    k.AIControl = true;
    if (written != nullptr) (*written)[i] = c.AIMsgr;
  }
}

Word WriteCorpsOrder(Campaign& c, const CorpsOrder& o) {
  TGame& g = c.Game;
  if (!IsCorps(o.corps)) return 0;
  TCorps& k = g.CrpsHQ[o.corps];
  if (!k.Active || !IsSide(k.Side)) return 0;
  k.CurGoal = o.goal;
  k.Objective = o.objective;
  k.Supporting = o.supporting;
  const TArmy* army = IsArmy(k.Army) ? &g.ArmyHQ[k.Army] : nullptr;
  Order order = ArmyOrder(c, k.Army, OrderTo::kCorpsHeadquarters, o.corps,
                          army != nullptr ? army->Side : k.Side);
  if (army == nullptr) order.Start = {k.LX, k.LY};
  order.Rest = o.rest;
  order.ToTheGuns = o.toGuns;
  order.RetreatTown = o.retreatTown;
  order.Urgency = o.urgency;
  order.Stance = o.stance;
  order.Objective = {o.x, o.y};
  c.AIMsgr = SendOrder(c, order);
  if (c.AIMsgr != 0) k.AIControl = true;
  return c.AIMsgr;
}

// Each corps traces its own march when its order arrives, so the army plans no routes
// for it; the step is kept so the day's planning keeps its shape.
void MultipleRoutes(Campaign& /*c*/) {}

}  // namespace korvane
