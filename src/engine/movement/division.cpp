#include "movement/division.h"

#include <algorithm>

#include "movement/route.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

// The nation whose divisions are slow to get going in the early morning.
constexpr Word kLateRisers = 4;
constexpr Word kEarlyPulses = 4;
constexpr int kNoEnemyNear = 100;

// A waiting division knocks pulses off its wait with two dice against its commander's
// drive: the corps' administration and urgency, plus these.
constexpr int kCountdownTries = 2;
constexpr int kCountdownTriesHearingGuns = 4;
constexpr int kHorseDrive = 2;  // cavalry and artillery are quicker to move off
// From this far away its headquarters no longer holds a division back.
constexpr int kOwnCommandDistance = 2;
constexpr int kOwnCommandDrive = 4;
constexpr int kGunsDrive = 4;       // the sound of the guns
constexpr int kLateRisersDrag = 4;  // taken off the drive, which stays at zero or above
// Added per idle pulse of the history (newest first): a rested division is keener to go.
constexpr int kIdleDrive[4] = {0, 2, 1, 1};

// The three courses a division's commander weighs each pulse (march, engage, halt) are
// scored in the same units; each weight is a base plus a number of dice of a given size.
struct Weight {
  int base;
  int die;
  int dice = 1;
};

// The pull of an enemy in contact or next door.
constexpr Weight kEngageAtHand{30, 10};
// The will to go in when the side's divisions on the hex have heart left: morale and
// quality not outweighed by fatigue.
constexpr Weight kHeartened{0, 6, 2};
// Wounded and stragglers beyond this many times the strength still in the ranks break a
// division; so does this much fatigue before it is in contact.
constexpr int kBrokenByLosses = 2;
constexpr int kTooTiredToFight = 12;
// The urge to get away from an enemy the division cannot face.
constexpr Weight kFallBack{30, 10};
// An objective not yet reached.
constexpr Weight kMarchOnObjective{5, 6};
// Out of contact, the lower the morale the more the division wants to rest. A shattered
// one rests only within reach of its retreat town, and otherwise makes for it.
constexpr int kNearRetreatTown = 3;
constexpr Weight kShatteredRest{10, 10};
constexpr Weight kShatteredMakeForTown{10, 10};
constexpr Weight kWaveringRest{5, 10};
constexpr Weight kBrittleRest{2, 5};
constexpr Weight kSteadyRest{0, 5};
// A corps' rest day outweighs every other course.
constexpr int kRestDayHalt = 100;
// Halt weight of each point of fatigue.
constexpr int kRestPerFatigue = 2;
// A division that must fall back reckons with enemies this close.
constexpr int kFallBackAwareness = 4;
// A routed division runs.
constexpr Weight kRoutFlight{10, 12, 2};
// Falling back from an enemy this close means getting out now; one further off is watched
// from where the division stands, the march divided by the distance plus one.
constexpr int kFleeDistance = 2;
constexpr Weight kFleeAtOnce{4, 12};
constexpr Weight kWatchTheEnemy{10, 10};
// With stragglers out, a die against the division's urgency: press on, or wait for them
// (a halt worth a draw below the fatigue).
constexpr int kUrgencyDie = 10;
constexpr Weight kPressOn{0, 10};
// A division further than this from its corps headquarters makes for it, with this much
// more will to march.
constexpr int kCorpsLeash = 4;
constexpr int kRejoinFactor = 2;

int Roll(Campaign& c, const Weight& w) {
  int score = w.base;
  for (int i = 0; i < w.dice; ++i) score += Random(c, w.die);
  return score;
}

bool IsEnemyOf(const TBrigade& other, const TBrigade& div) {
  return other.Active && other.Side != 0 && other.Side != div.Side;
}

bool EnemyOnHex(const Campaign& c, Word d) {
  const TBrigade& div = c.Game.Brgd[d];
  for (const TBrigade& other : c.Game.Brgd)
    if (IsEnemyOf(other, div) && other.LX == div.LX && other.LY == div.LY) return true;
  return false;
}

// The town a division falls back on: its corps' retreat town, else its army's centre of
// communications; 0 when there is neither.
Word FallbackTown(const Campaign& c, const TBrigade& div) {
  if (const TCorps* crp = CorpsOf(c, div); crp != nullptr && crp->RetreatTown != 0)
    return crp->RetreatTown;
  if (div.Army >= 1 && div.Army <= kArmies) return c.Game.ArmyHQ[div.Army].CommSource;
  return 0;
}

void ClearRoute(TBrigade& div) {
  for (Byte& step : div.Route) step = 0;
}

// A division keeps the first 20 steps of a trace.
void KeepRoute(TBrigade& div, const TracedRoute& route) {
  for (int i = 1; i <= 20; ++i) div.Route[i] = route.Steps[i];
}

// The step just made is dropped from the front; the last entry stays as it was.
void AdvanceRoute(TBrigade& div) {
  for (int i = 1; i <= 19; ++i) div.Route[i] = div.Route[i + 1];
}

bool ObjectiveSet(const TBrigade& div) {
  return div.OX != 0 && div.OY != 0;
}

void Retreat(Campaign& c, Word d, Word town) {
  TBrigade& div = c.Game.Brgd[d];
  const TCities& t = c.Game.Cities[town];
  UnitRetreating(c, d, div.LX, div.LY, t.LX, t.LY, div.Side);
}

// The extra pulses a division waits after an off-road day step into terrain.
int DayTerrainDelay(Campaign& c, Byte terrain, bool cavalry) {
  switch (terrain) {
    case kBroken:
      return 1 + Random(c, 2);
    case kWoods:
      return 1 + (cavalry ? 1 + Random(c, 2) : 0);
    case kMarsh: {
      const int delay = 2 + Random(c, 2);
      return delay + (cavalry ? 1 + Random(c, 2) : 0);
    }
    case kRough:
      return 2 + Random(c, 2);
    default:
      return 0;
  }
}

int NightTerrainDelay(Byte terrain, bool cavalry) {
  switch (terrain) {
    case kBroken:
      return 2;
    case kWoods:
      return 1 + (cavalry ? 2 : 0);
    case kMarsh:
      return 2 + (cavalry ? 1 : 0);
    case kRough:
      return 2;
    default:
      return 0;
  }
}

void AddMovePulses(TBrigade& div, int more) {
  div.MovePulses = static_cast<Byte>(std::clamp(div.MovePulses + more, 0, 255));
}

// Extra delay after a step made from (fromX, fromY) in direction dir, unless a road
// exit of that hex carried the division.
void TerrainDelay(Campaign& c, Word d, Word fromX, Word fromY, Word dir, bool night) {
  TBrigade& div = c.Game.Brgd[d];
  if (c.Map[fromX][fromY].Road[dir] != 0) return;
  const Byte terrain = c.Map[div.LX][div.LY].Terrain;
  const bool cavalry = div.TrType == kCavalryArm;
  AddMovePulses(div,
                night ? NightTerrainDelay(terrain, cavalry) : DayTerrainDelay(c, terrain, cavalry));
}

// Men fall out on the march, the more the wearier, hungrier and shakier the division.
void Straggle(Campaign& c, Word d, int threshold) {
  TBrigade& div = c.Game.Brgd[d];
  if (div.Strngth < 2) return;
  const int r = (1 + Random(c, 6)) + (1 + Random(c, 6));
  if (div.OverallMorale == 0) threshold *= 3;
  if (div.OverallMorale == 1) threshold = threshold * 3 / 2;
  if (div.TrType == kCavalryArm) threshold /= 2;
  if (r > threshold) return;
  ++div.Stragglers;
  --div.Strngth;
  if (div.Crp >= 1 && div.Crp <= kCorps)
    MaybeAddCommandStress(c, c.Game.CrpsHQ[div.Crp], div.Quality);
}

void Countdown(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  const TCorps* crp = CorpsOf(c, div);
  const int tries = div.HearGuns ? kCountdownTriesHearingGuns : kCountdownTries;
  for (int i = 0; i < tries; ++i) {
    if (div.MovePulses == 0 || crp == nullptr) continue;
    int t = (crp->Admin + crp->Urgency) / 2;
    if (div.TrType == kCavalryArm || div.TrType == kArtilleryArm) t += kHorseDrive;
    if (Distance(div.LX, div.LY, crp->LX, crp->LY) >= kOwnCommandDistance) t += kOwnCommandDrive;
    if (div.HearGuns) t += kGunsDrive;
    if (div.Ntn == kLateRisers && c.Game.Current.Period == kMorning && c.MovePulse <= kEarlyPulses)
      t = std::max(t - kLateRisersDrag, 0);
    for (int k = 1; k <= 3; ++k)
      if (div.Action[k] == kActionNone || div.Action[k] == kActionHalt) t += kIdleDrive[k];
    const int r = Random(c, 6) + Random(c, 6) + 2;
    if (r <= t) --div.MovePulses;
  }
}

// The nearest fighting enemy; one next door counts as two hexes away unless a road
// leads straight to it.
int NearestEnemy(const Campaign& c, const TBrigade& div) {
  int nearest = kNoEnemyNear;
  for (const TBrigade& other : c.Game.Brgd) {
    if (!IsEnemyOf(other, div) || other.OverallMorale == 0 || other.Strngth == 0) continue;
    int dist = Distance(div.LX, div.LY, other.LX, other.LY);
    if (dist == 1) {
      const Word dir = Direction(div.LX, div.LY, other.LX, other.LY);
      if (c.Map[div.LX][div.LY].Road[dir] == 0) dist = 2;
    }
    nearest = std::min(nearest, dist);
  }
  return nearest;
}

// Artillery does not leave the infantry or cavalry that guards it unless part of its
// corps already waits on the next hex of its road.
bool StaysWithEscort(const Campaign& c, Word d) {
  const TBrigade& div = c.Game.Brgd[d];
  if (div.TrType != kArtilleryArm || div.Route[1] == 0) return false;
  const Hex next = Neighbour(div.LX, div.LY, div.Route[1]);
  bool escorted = false;
  for (Word e = 1; e <= kDivisions; ++e) {
    const TBrigade& other = c.Game.Brgd[e];
    if (!other.Active || e == d) continue;
    const bool here = other.LX == div.LX && other.LY == div.LY;
    if (here && IsEnemyOf(other, div)) return false;
    if (other.Side != div.Side || other.Crp != div.Crp) continue;
    if (here && other.TrType != kArtilleryArm) escorted = true;
    if (other.LX == next.X && other.LY == next.Y) return false;
  }
  return escorted;
}

void MarchDecision(Campaign& c, Word d, bool retreat) {
  TBrigade& div = c.Game.Brgd[d];
  if (retreat) {
    div.Action[1] = kActionMarch;
    ClearRoute(div);
    const Word town = FallbackTown(c, div);
    if (!IsTown(town)) return;
    div.OX = c.Game.Cities[town].LX;
    div.OY = c.Game.Cities[town].LY;
    div.CurStance = kDvnFallback;
    UnitRetreating(c, d, div.LX, div.LY, div.OX, div.OY, div.Side);
    return;
  }
  div.Action[1] = kActionHalt;
  if (div.Route[1] == 0 && div.OX != 0) {
    const auto offMap = [](Word& v, Word end) {
      if (v < 1 || v > end) v = 0;
    };
    offMap(div.LX, c.Game.EndX);
    offMap(div.LY, c.Game.EndY);
    offMap(div.OX, c.Game.EndX);
    offMap(div.OY, c.Game.EndY);
  }
  ClearRoute(div);
  if (ObjectiveSet(div)) UnitManeuvering(c, d, div.LX, div.LY, div.OX, div.OY, div.Side);
  if (div.Route[1] != 0) div.Action[1] = kActionMarch;
}

// What a refused step leaves behind: the division halts, and plans a way round an enemy
// that has stopped in its path.
void StepRefused(Campaign& c, Word d, Word dir, Word blocker) {
  TBrigade& div = c.Game.Brgd[d];
  div.Action[1] = kActionHalt;
  const Hex refused = Neighbour(div.LX, div.LY, dir);
  const bool objective = refused.X == div.OX && refused.Y == div.OY;
  if (!objective && blocker >= 1 && blocker <= kDivisions && c.Game.Brgd[blocker].Route[1] == 0)
    UnitManeuverAround(c, d, div.LX, div.LY, div.Side);
}

// Takes the step Route[1] by day or night; returns whether the division moved.
bool MarchStep(Campaign& c, Word d, bool night) {
  TBrigade& div = c.Game.Brgd[d];
  const Word dir = div.Route[1];
  if (dir == 0) {
    div.Action[1] = kActionHalt;
    return false;
  }
  const Word fromX = div.LX;
  const Word fromY = div.LY;
  const StepResult step =
      CarryOutMovement(c, div.Side, d, kMoverDivision, !night, dir, {fromX, fromY});
  if (!step.Moved) {
    StepRefused(c, d, dir, step.BlockingEnemy);
    return false;
  }
  div.InContact = false;
  div.Fatigue = static_cast<Word>(div.Fatigue + (night ? 2 : 1));
  div.MovePulses = static_cast<Byte>(night ? 3 : 2 + Random(c, 3));
  TerrainDelay(c, d, fromX, fromY, dir, night);
  if (div.HearGuns) div.MovePulses = 0;
  c.FirstStep = dir;
  AdvanceRoute(div);
  const int threshold = (night ? div.Fatigue : 2 * div.Fatigue) + 2 * div.DaysWOSpls;
  Straggle(c, d, threshold);
  return true;
}

void March(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  const bool fallingBack =
      div.CurStance == kDvnRout || (div.CurStance == kDvnFallback && EnemyOnHex(c, d));
  if (fallingBack) {
    const Word town = FallbackTown(c, div);
    if (IsTown(town)) {
      ClearRoute(div);
      Retreat(c, d, town);
    }
  } else if (div.Route[1] == 0 && ObjectiveSet(div)) {
    KeepRoute(div, TraceManeuver(c, div.LX, div.LY, div.OX, div.OY));
  }
  MarchStep(c, d, false);
}

void Engage(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  if (EnemyOnHex(c, d) || div.CurStance != kDvnEngage) return;

  Word target = 0;
  int most = 0;
  for (Word dir = 1; dir <= 6; ++dir) {
    if (c.Map[div.LX][div.LY].Road[dir] == 0) continue;
    const Hex n = Neighbour(div.LX, div.LY, dir);
    if (!OnPlayArea(c, n.X, n.Y)) continue;
    int strength = 0;
    for (const TBrigade& other : c.Game.Brgd)
      if (IsEnemyOf(other, div) && other.LX == n.X && other.LY == n.Y) strength += other.Strngth;
    if (strength > most) {
      most = strength;
      target = dir;
    }
  }
  if (target == 0) return;

  const Hex n = Neighbour(div.LX, div.LY, target);
  KeepRoute(div, TraceManeuver(c, div.LX, div.LY, n.X, n.Y));
  const Word dir = div.Route[1];
  const Word fromX = div.LX;
  const Word fromY = div.LY;
  if (!CarryOutMovement(c, div.Side, d, kMoverDivision, true, dir, {fromX, fromY}).Moved) return;
  div.Fatigue = static_cast<Word>(div.Fatigue + 2);
  int pulses = 2 + Random(c, 3);
  if (div.TrType == kCavalryArm || div.TrType == kArtilleryArm) --pulses;
  div.MovePulses = static_cast<Byte>(pulses);
  TerrainDelay(c, d, fromX, fromY, dir, false);
  c.FirstStep = dir;
  AdvanceRoute(div);
}

void Halt(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  const bool haltedBefore = div.Action[2] == kActionHalt;
  const bool haltedTwice = div.Action[3] == kActionHalt;
  if (!div.InContact) {
    if (haltedBefore) {
      if (div.Fatigue > 1) div.Fatigue = static_cast<Word>(div.Fatigue - 2);
    } else if (div.Fatigue > 0) {
      --div.Fatigue;
    }
  }

  int t = haltedTwice ? 7 : haltedBefore ? 8 : 9;
  t += 2 * div.DaysWOSpls;
  const int attempts = 1 + div.Side;
  for (int i = 0; i < attempts; ++i) {
    if (div.Stragglers == 0) continue;
    const int r = (1 + Random(c, 6)) + (1 + Random(c, 6));
    if (r >= t) {
      --div.Stragglers;
      ++div.Strngth;
    }
  }

  if (!div.InContact && div.OverallMorale < 3) {
    const TCorps* crp = CorpsOf(c, div);
    int rally = crp != nullptr ? (crp->Inspire + crp->Admin + 1) / 2 : 0;
    if (haltedBefore) rally += 1;
    if (haltedTwice) rally += 2;
    rally = std::max(rally - static_cast<int>(div.DaysWOSpls), 0);
    if (crp != nullptr && crp->CrpStance == kCorpsShattered) rally = 0;
    const int r = Random(c, 6) + Random(c, 6) + 2;
    if (r <= rally) ++div.OverallMorale;
  }

  div.MovePulses = static_cast<Byte>(1 + Random(c, 2));
}

// The three scores of a decision.
struct Scores {
  int march = 0;
  int engage = 0;
  int halt = 0;
};

// What this side's divisions on the hex have left in them: positive while morale and
// quality outweigh fatigue.
int HeartOfTheHex(const Campaign& c, const TBrigade& div) {
  int heart = 0;
  for (const TBrigade& other : c.Game.Brgd)
    if (other.Active && other.Side == div.Side && other.LX == div.LX && other.LY == div.LY)
      heart += other.OverallMorale + other.Quality - other.Fatigue;
  return heart;
}

// An enemy in contact or next door draws the division in, unless it is too broken, worn
// or disheartened to face it; returns whether it must fall back instead.
bool WeighEnemyAtHand(Campaign& c, const TBrigade& div, int nearest, Scores& s) {
  if (!div.InContact && nearest != 1) return false;
  s.engage += Roll(c, kEngageAtHand);
  const bool broken = div.Strngth == 0 || div.CurStance == kDvnRout ||
                      div.Wounded + div.Stragglers > kBrokenByLosses * div.Strngth ||
                      (!div.InContact && div.Fatigue >= kTooTiredToFight);
  if (div.InContact || broken) return broken;
  if (HeartOfTheHex(c, div) < 0) return true;
  s.engage += Roll(c, kHeartened);
  return false;
}

// Out of contact: rest by morale (OverallMorale 0 shattered, 1 wavering, 2 brittle, 3 and
// 4 steady or confident).
void WeighMorale(Campaign& c, TBrigade& div, const TCorps* crp, Scores& s) {
  switch (div.OverallMorale) {
    case 0: {
      const Word town = crp != nullptr ? crp->RetreatTown : 0;
      const int toTown =
          IsTown(town) ? Distance(div.LX, div.LY, c.Game.Cities[town].LX, c.Game.Cities[town].LY)
                       : 0;
      if (toTown <= kNearRetreatTown) {
        s.halt += Roll(c, kShatteredRest);
      } else {
        div.CurStance = kDvnFallback;
        s.march += Roll(c, kShatteredMakeForTown);
      }
      break;
    }
    case 1:
      s.halt += Roll(c, kWaveringRest);
      break;
    case 2:
      s.halt += Roll(c, kBrittleRest);
      break;
    default:
      s.halt += Roll(c, kSteadyRest);
      break;
  }
}

// Tired men march less willingly and want rest, unless they are running from a fight.
void WeighFatigue(const TBrigade& div, Scores& s) {
  if (div.Fatigue < s.march) s.march -= div.Fatigue;
  if (!div.InContact) s.halt += kRestPerFatigue * div.Fatigue;
  if (div.CurStance == kDvnRout && div.InContact) s.halt = 0;
}

// A division that must fall back with the enemy near: a rout runs, one close to the
// enemy gets away, one further off waits and watches.
void WeighFallingBack(Campaign& c, const TBrigade& div, int nearest, Scores& s) {
  if (div.CurStance == kDvnRout) {
    s.march += Roll(c, kRoutFlight);
  } else if (!div.InContact) {
    if (nearest <= kFleeDistance) {
      s.march += Roll(c, kFleeAtOnce);
    } else {
      s.halt += Roll(c, kWatchTheEnemy);
      s.march /= nearest + 1;
    }
  }
}

// The die is thrown even in contact, where it decides nothing.
void WeighStragglers(Campaign& c, const TBrigade& div, Scores& s) {
  const int r = Random(c, kUrgencyDie);
  if (div.InContact) return;
  if (r < div.Urgency)
    s.march += Roll(c, kPressOn);
  else
    s.halt += Random(c, div.Fatigue);
}

// A division out of reach of its headquarters, unless detached, makes for it.
void KeepNearCorps(TBrigade& div, const TCorps* crp, Scores& s) {
  if (div.Detached || crp == nullptr || Distance(div.LX, div.LY, crp->LX, crp->LY) <= kCorpsLeash)
    return;
  div.OX = crp->LX;
  div.OY = crp->LY;
  if (!div.InContact) s.march *= kRejoinFactor;
}

// The highest score wins; on ties march before engage before halt. Nothing scored: wait.
Word BestAction(const Scores& s) {
  Word choice = kActionMarch;
  int best = s.march;
  if (s.engage > best) {
    choice = kActionEngage;
    best = s.engage;
  }
  if (s.halt > best) {
    choice = kActionHalt;
    best = s.halt;
  }
  return best == 0 ? kActionNone : choice;
}

}  // namespace

Word ChooseDivisionAction(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  const TCorps* crp = CorpsOf(c, div);

  Countdown(c, d);
  div.Action[3] = div.Action[2];
  div.Action[2] = div.Action[1];
  div.Action[1] = kActionNone;
  if (div.MovePulses != 0) return kActionNone;

  if (crp != nullptr && crp->CrpStance == kCorpsShattered && div.CurStance != kDvnRout)
    div.CurStance = kDvnFallback;

  const int nearest = NearestEnemy(c, div);
  Scores s;
  const bool retreat = WeighEnemyAtHand(c, div, nearest, s);
  if (retreat) {
    s.engage = 0;
    s.march = Roll(c, kFallBack);
  }
  if (ObjectiveSet(div) && (div.LX != div.OX || div.LY != div.OY) && !div.InContact)
    s.march += Roll(c, kMarchOnObjective);
  if (!div.InContact) WeighMorale(c, div, crp, s);
  if (!div.InContact && crp != nullptr && crp->RestDay) s.halt += kRestDayHalt;
  WeighFatigue(div, s);
  if (retreat && (div.InContact || nearest <= kFallBackAwareness))
    WeighFallingBack(c, div, nearest, s);
  if (div.Stragglers != 0) WeighStragglers(c, div, s);
  if (div.CurStance == kDvnRout) s.engage = 0;
  if (s.march != 0 && StaysWithEscort(c, d)) s.march = 0;
  KeepNearCorps(div, crp, s);

  const Word choice = BestAction(s);
  if (choice == kActionNone) return kActionNone;
  if (choice == kActionMarch)
    MarchDecision(c, d, retreat);
  else
    div.Action[1] = choice;
  return div.Action[1];
}

void MoveTheDivision(Campaign& c, Word d) {
  c.FirstStep = 0;
  if (d < 1 || d > kDivisions) return;
  const TBrigade& div = c.Game.Brgd[d];
  if (!OnPlayArea(c, div.LX, div.LY)) return;
  switch (ChooseDivisionAction(c, d)) {
    case kActionMarch:
      March(c, d);
      break;
    case kActionEngage:
      Engage(c, d);
      break;
    case kActionHalt:
      Halt(c, d);
      break;
    default:
      break;
  }
}

void NightMovement(Campaign& c) {
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    if (!div.Active || !OnPlayArea(c, div.LX, div.LY)) continue;
    c.FirstStep = 0;
    if (ChooseDivisionAction(c, d) != kActionMarch) continue;
    const Word town = FallbackTown(c, div);
    if (div.CurStance <= kDvnFallback && IsTown(town)) {
      ClearRoute(div);
      Retreat(c, d, town);
    }
    MarchStep(c, d, true);
  }
}

void MaybeAddCommandStress(Campaign& c, TCorps& crp, Byte quality) {
  if (static_cast<int>(crp.CommandStress) >= static_cast<int>(crp.BreakPt) - 1) return;
  const int r = Random(c, 6) + Random(c, 6) + 1;
  if (r > crp.Admin + quality) ++crp.CommandStress;
}

}  // namespace korvane
