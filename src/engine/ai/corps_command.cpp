#include "ai/corps_command.h"

#include <algorithm>
#include <string>

#include "command/order.h"
#include "command/report_writing.h"
#include "command/reports.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Returned when no enemy is on the map, and large enough to pass every closeness test here.
constexpr int kFar = 1000;
constexpr std::size_t kRallyTextLength = 42;

Hex TownHex(const Campaign& c, Word t) {
  return {c.Game.Cities[t].LX, c.Game.Cities[t].LY};
}

// The side is checked before it indexes Sides; a set Control flag means the side is not the
// computer's.
bool ComputerSide(const Campaign& c, Word side) {
  return (side == kFrance || side == kPrussia) && !c.Game.Sides[side].Control;
}

// Distance from (x, y) to the nearest active division of a side other than `side`.
int NearestEnemy(const Campaign& c, Word side, Word x, Word y) {
  int nearest = kFar;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || div.Side == 0 || div.Side == side) continue;
    const int dist = Distance(x, y, div.LX, div.LY);
    if (dist < nearest) nearest = dist;
  }
  return nearest;
}

int EnemyNearTown(const Campaign& c, Word side, Word t) {
  const Hex h = TownHex(c, t);
  return NearestEnemy(c, side, h.X, h.Y);
}

// A town held by side 0 is not lost, although ChooseRetreatTown would not pick it.
bool TownLost(const Campaign& c, Word side, Word t) {
  const Word holder = c.Game.Cities[t].Side;
  return holder != 0 && holder != side;
}

void SetObjective(TCorps& crp, Hex h) {
  crp.OX[1] = h.X;
  crp.OY[1] = h.Y;
}

bool OnObjective(const TCorps& crp) {
  return crp.LX == crp.OX[1] && crp.LY == crp.OY[1];
}

// Null when the corps has no valid army number, so callers must test it before reading.
const TArmy* ArmyOf(const Campaign& c, const TCorps& crp) {
  return crp.Army >= 1 && crp.Army <= kArmies ? &c.Game.ArmyHQ[crp.Army] : nullptr;
}

void ShatteredObjectives(Campaign& c, TCorps& crp) {
  if (crp.CrpStance != kCorpsShattered) return;
  SetObjective(crp, {crp.LX, crp.LY});
  if (IsTown(crp.RetreatTown)) SetObjective(crp, TownHex(c, crp.RetreatTown));
  // Later objectives are dropped; otherwise AdvanceObjectives would send the shattered corps
  // onward once it reached its retreat town.
  for (int i = 2; i <= 3; ++i) {
    crp.OX[i] = 0;
    crp.OY[i] = 0;
  }
}

// A retreat town close to both the corps and the army's way home, and clear of the enemy.
void RetreatTownUpkeep(Campaign& c, TCorps& crp) {
  const bool threatened =
      IsTown(crp.RetreatTown) && EnemyNearTown(c, crp.Side, crp.RetreatTown) < 4;
  // A human player's choice is left alone unless it is missing, or the corps is shattered and the
  // town threatened. Computer corps are examined each time.
  const bool examine = ComputerSide(c, crp.Side) || crp.RetreatTown == 0 ||
                       (crp.CrpStance == kCorpsShattered && threatened);
  if (!examine) return;
  if (threatened) crp.RetreatTown = 0;
  if (crp.RetreatTown != 0) return;

  const TArmy* army = ArmyOf(c, crp);
  const Word entryX = army != nullptr ? army->EnterPtX : Word{0};
  const Word entryY = army != nullptr ? army->EnterPtY : Word{0};
  int best = 200;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (!town.Active || town.Side != crp.Side) continue;
    const int sum =
        Distance(crp.LX, crp.LY, town.LX, town.LY) + Distance(entryX, entryY, town.LX, town.LY);
    // Choosing needs the enemy more than 4 hexes away, while dropping needs less than 4, so an
    // enemy at exactly 4 does not unseat a chosen town. A town 10 from the corps and 25 from the
    // entry point (35) beats one at 5 and 40 (45).
    if (sum >= best || EnemyNearTown(c, crp.Side, t) <= 4) continue;
    best = sum;
    crp.RetreatTown = t;
  }
}

void AdvanceObjectives(Campaign& c, TCorps& crp) {
  const auto unset = [&](int i) { return crp.OX[i] == 0 && crp.OY[i] == 0; };
  if (unset(1) && unset(2)) {
    SetObjective(crp, IsTown(crp.RetreatTown) ? TownHex(c, crp.RetreatTown) : Hex{crp.LX, crp.LY});
  }
  // Moves the queue up one place per call: A, B, C becomes B, C, unset. With nothing in slot 2 the
  // corps keeps the objective it has reached.
  if ((OnObjective(crp) || unset(1)) && !unset(2)) {
    crp.OX[1] = crp.OX[2];
    crp.OY[1] = crp.OY[2];
    crp.OX[2] = crp.OX[3];
    crp.OY[2] = crp.OY[3];
    crp.OX[3] = 0;
    crp.OY[3] = 0;
  }
}

// The daily situation report; unused division entries keep whatever stance the slot held.
void WriteDailyReport(Campaign& c, Word k) {
  WriteGeneralReport(c, k, false);
}

void AfternoonBookkeeping(Campaign& c, Word k) {
  if (c.Game.Current.Period != kAfternoon) return;
  TCorps& crp = c.Game.CrpsHQ[k];
  crp.StartOfDayInfantry = crp.Infantry;
  crp.StartOfDayCavalry = crp.Cavalry;
  crp.StartOfDayGuns = crp.Guns;
  if (FogOf(c, crp.Side) == kFullFog) WriteDailyReport(c, k);
}

// The average distance of the corps' divisions from its headquarters, rounded up.
int Spread(const Campaign& c, Word k) {
  const TCorps& crp = c.Game.CrpsHQ[k];
  int total = 0;
  int count = 0;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || div.Crp != k) continue;
    total += Distance(crp.LX, crp.LY, div.LX, div.LY);
    ++count;
  }
  // Distances 1, 2 and 2 give (5 + 2) / 3 = 2. A corps with no divisions counts as 1, which avoids
  // dividing by zero.
  return count == 0 ? 1 : (total + count - 1) / count;
}

// A corps straggling over too much ground calls its divisions in; the computer does so
// sooner than a human player's corps would.
bool CallIn(const TCorps& crp, int spread) {
  // Lower urgency tolerates less spread. At urgency 5 a spread of 2 makes a computer corps call
  // in, while a human one waits for 3. Urgency 0 never calls in.
  const int slack = crp.AIControl ? 0 : 1;
  const int u = crp.Urgency;
  return (u > 6 && spread > 2 + slack) || (u > 3 && u <= 6 && spread > 1 + slack) ||
         (u > 0 && u <= 3 && spread > 0 + slack);
}

void SendDivisionOrder(Campaign& c, Word k, Word d, Word stance, Hex target) {
  const TCorps& crp = c.Game.CrpsHQ[k];
  Order order;
  order.To = OrderTo::kDivision;
  order.Addressee = d;
  order.Side = c.Game.Brgd[d].Side;
  order.FromCorps = k;
  order.Start = {crp.LX, crp.LY};
  order.Objective = target;
  order.Stance = stance;
  order.Urgency = static_cast<Byte>(crp.Urgency);
  order.RetreatTown = crp.RetreatTown;
  SendOrder(c, order);
}

void OrdersToDivisions(Campaign& c, Word k) {
  const TCorps& crp = c.Game.CrpsHQ[k];
  if (!crp.Actv) return;
  const int spread = Spread(c, k);
  const Hex hq{crp.LX, crp.LY};
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    if (!div.Active || div.Crp != k || div.Side != crp.Side || div.Detached || div.HearGuns)
      continue;

    Word stance = div.CurStance;
    if (div.CurStance == kDvnEngage && div.Fatigue > 10) {
      div.CurStance = kDvnDefend;
      if (div.InContact) stance = kDvnFallback;
    }
    // Covers fatigue up to 10, and the block above covers more than 10, so a tired division's
    // fallback is never overwritten by the corps stance. A corps on hold leaves its divisions'
    // stances alone.
    if (crp.CrpStance != kCorpsHold && div.Fatigue < 11) stance = crp.CrpStance;

    Hex target{crp.OX[1], crp.OY[1]};
    if (div.OX == crp.OX[1] && div.OY == crp.OY[1]) {
      target = {div.OX, div.OY};
      // A zero coordinate means there is no real objective, so the division is directed to
      // headquarters.
      if (div.OX == 0 || div.OY == 0) target = hq;
    }
    if (CallIn(crp, spread)) target = hq;

    // A division already doing what is wanted gets no message, which saves messengers.
    if (stance != div.CurStance || target.X != div.OX || target.Y != div.OY)
      SendDivisionOrder(c, k, d, stance, target);
  }
}

// Over the side's towns well behind the headquarters and clear of the enemy, the biggest
// and nearest, with a random preference when the army has somewhere to send the wounded
// and the supplies from; the army's hospital town when none qualifies.
Word ChooseRetreatTown(Campaign& c, const TCorps& crp) {
  const TArmy* army = ArmyOf(c, crp);
  const Word hospital = army != nullptr ? army->HospitalLocn : 0;
  const Word supplyTown = army != nullptr ? army->CommSource : 0;
  Word chosen = 0;
  int best = 0;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (!town.Active || town.Side != crp.Side) continue;
    const int dist = Distance(crp.LX, crp.LY, town.LX, town.LY);
    if (dist <= 3 || EnemyNearTown(c, crp.Side, t) <= 3) continue;
    // Size 10 at 8 hexes scores 30 - 16 + 100 = 114. One step of size makes up for a hex and a
    // half.
    int score = 3 * town.Size - 2 * dist + 100;
    if (hospital != 0) score += Random(c, 10) + Random(c, 10) + 10;
    if (supplyTown != 0) score += Random(c, 10) + Random(c, 10) + 10;
    // Testing chosen lets the first suitable town in even if its score is zero or below.
    if (chosen == 0 || score > best) {
      best = score;
      chosen = t;
    }
  }
  return chosen != 0 ? chosen : hospital;
}

void TakeRetreatTown(Campaign& c, TCorps& crp, Word t) {
  // An invalid town clears the retreat town but leaves the current objective unchanged.
  crp.RetreatTown = IsTown(t) ? t : 0;
  if (IsTown(t)) SetObjective(crp, TownHex(c, t));
}

// Returns how close the enemy is for the rest and recovery that follow (100: no stress).
int StressAndRetreat(Campaign& c, TCorps& crp, int steady) {
  int m = 100;
  // Integer division: with a breaking point of 9 the limit is 4, so stress 3 returns here and
  // stress 4 goes on.
  if (crp.CommandStress < crp.BreakPt / 2) return m;

  const Word j = crp.RetreatTown;
  // A stressed corps reports at most 5 hexes, even with no enemy about.
  m = 5;
  if (IsTown(j)) m = std::min(m, EnemyNearTown(c, crp.Side, j));

  const bool missingOrLost = !IsTown(j) || TownLost(c, crp.Side, j);
  if (!ComputerSide(c, crp.Side)) {
    if (missingOrLost) {
      const TArmy* army = ArmyOf(c, crp);
      const Word hospital = army != nullptr ? army->HospitalLocn : 0;
      // A human player's corps goes to the army hospital first and searches only without one. It
      // also keeps a town with the enemy close by, which a computer corps gives up at 4 hexes or
      // less.
      TakeRetreatTown(c, crp, IsTown(hospital) ? hospital : ChooseRetreatTown(c, crp));
    }
  } else if (missingOrLost || EnemyNearTown(c, crp.Side, j) <= 4) {
    TakeRetreatTown(c, crp, ChooseRetreatTown(c, crp));
  }

  m = std::min(m, NearestEnemy(c, crp.Side, crp.LX, crp.LY));
  if (m > steady && crp.CrpStance == kCorpsShattered) {
    const bool onRetreatTown =
        IsTown(crp.RetreatTown) && Hex{crp.LX, crp.LY} == TownHex(c, crp.RetreatTown);
    // A human player's corps must have reached its retreat town before it is told to rest; a
    // computer corps may rest where it stands.
    if (crp.AIControl || onRetreatTown) crp.OrderRest = true;
  }
  return m;
}

void Recover(Campaign& c, TCorps& crp, int m, int steady) {
  if (m < steady || !crp.RestDay) return;
  for (int i = 0; i < 3; ++i) {
    if (crp.CommandStress == 0) continue;
    const int r = Random(c, 6) + Random(c, 6) + steady;
    // Better Admin succeeds more often, and a higher steady makes each of the three tries harder.
    // Tries stop counting once stress is 0.
    if (crp.Admin >= r) --crp.CommandStress;
  }
}

void Rally(Campaign& c, Word k) {
  TCorps& crp = c.Game.CrpsHQ[k];
  if (crp.CommandStress != 0 || crp.CrpStance != kCorpsShattered) return;
  crp.CrpStance = kCorpsFallback;
  if (crp.Side == c.PlayerSide && FogOf(c, crp.Side) <= kEnemyFog) {
    std::string text = CorpsLeaderName(c, k) + " has rallied his corps!";
    if (text.size() > kRallyTextLength) text.resize(kRallyTextLength);
    c.UI.MessageDialog(text, AboutCorps(k));
  }
}

}  // namespace

void CorpsThinking(Campaign& c) {
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = c.Game.CrpsHQ[k];
    if (!crp.Active) continue;
    ShatteredObjectives(c, crp);
    RetreatTownUpkeep(c, crp);
    AdvanceObjectives(c, crp);
    AfternoonBookkeeping(c, k);
    OrdersToDivisions(c, k);
    // The French can recover with the enemy 2 hexes away, other corps need 3, and the same number
    // is added to their recovery rolls.
    const int steady = crp.Side == kFrance ? 2 : 3;
    const int m = StressAndRetreat(c, crp, steady);
    Recover(c, crp, m, steady);
    Rally(c, k);
  }
}

}  // namespace korvane
