#include "ai/assessment.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "ai/history.h"
#include "movement/route.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word kRussianNation = 5;
// Town numbers. The Prussian ratings give these a larger bonus than the minor ones (10 against 5);
// the French attack treats both lists alike.
constexpr std::array<Word, 4> kMajorCrossings{57, 22, 82, 79};
constexpr std::array<Word, 2> kMinorCrossings{59, 20};

// Indexes without a range check, so callers pass the fixed town constants above and in the header.
TCities& Town(Campaign& c, Word t) {
  return c.Game.Cities[t];
}

// The ratings' weights and switches come from the side's own personality record.
template <class F>
void WithPersonality(Campaign& c, Word side, F&& f) {
  // With no history record f is not called at all, so a caller sets its default first, as
  // CurrentStage does with stage 0.
  TAI* ai = HistoryOf(c, side);
  if (!ai) return;
  const Word p = GamePersonality(c, side);
  // The two records are different types, so f has to compile for both. Any side but France gets
  // the Prussian record.
  if (side == kFrance)
    f(ai->FrenchPersonality[p]);
  else
    f(ai->PrussianPersonality[p]);
}

// A link is stored with its towns in either order, so both orders are tried; dx must match
// exactly.
bool Connected(const Campaign& c, Word a, Word b, Word dx) {
  for (const TConnect& link : c.Connections) {
    if (link.DX != dx) continue;
    if ((link.City1 == a && link.City2 == b) || (link.City1 == b && link.City2 == a)) return true;
  }
  return false;
}

// Whether some town passing `pred` is joined to t by a connection of the given lengths.
template <class Pred>
bool LinkedTo(const Campaign& c, Word t, bool direct, bool two, Pred&& pred) {
  for (const TConnect& link : c.Connections) {
    if (!((direct && link.DX == 1) || (two && link.DX == 2))) continue;
    Word other = 0;
    if (link.City1 == t)
      other = link.City2;
    else if (link.City2 == t)
      other = link.City1;
    // other is still 0 when the link does not touch t, so IsTown is tested before the array is
    // read.
    if (IsTown(other) && pred(c.Game.Cities[other])) return true;
  }
  return false;
}

// The nearest active town to (x, y) at any distance, the HIGHER-numbered on ties: a town
// at the same distance replaces the one found before. FindNearestCity, which the other
// rules use, keeps the lower-numbered and gives up beyond 199 hexes. The two are kept
// apart on purpose: the assessment's town of each headquarters (isLocation) has always
// been found this way, and the computer's plans and the recorded campaigns rest on it.
Word NearestTownLastOnTies(const TGame& g, Word x, Word y) {
  int best = 0x7FFFFFFF;
  Word nearest = 0;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (!town.Active) continue;
    const int d = Distance(x, y, town.LX, town.LY);
    // The <= is what gives ties to the higher number: with towns 4 and 9 both 6 hexes away the
    // result is 9, and a plain < would give 4.
    if (d <= best) {
      best = d;
      nearest = t;
    }
  }
  return nearest;
}

// start is also the ceiling: with no division nearer than that, start itself comes back. Divisions
// of side 0 are counted here, though CheckRetreatTarget leaves them out.
int NearestDivisionNotOf(const Campaign& c, Word side, Word x, Word y, int start) {
  int m = start;
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || div.Side == side) continue;
    m = std::min<int>(m, Distance(x, y, div.LX, div.LY));
  }
  return m;
}

// The weight of a town's chance draws: the nearer the enemy, the wider the draw.
int DistanceWeight(const Campaign& c, Word side, const TCities& town) {
  // Runs from 1 to 51: a division 3 hexes away gives 48, and one 50 or more hexes away, or none,
  // gives 1. The bound handed to Random is therefore never zero.
  return 51 - NearestDivisionNotOf(c, side, town.LX, town.LY, 50);
}

// Goes by the corps number on the divisions and does not ask whether the corps itself is active or
// available.
Word CorpsStrength(const Campaign& c, Word k) {
  int s = 0;
  for (const TBrigade& div : c.Game.Brgd)
    if (div.Active && div.Crp == k) s += div.Strngth;
  return static_cast<Word>(s);
}

// The three ways a route can be missing: no road that avoids enemy ground, or one so long
// that the enemy has in effect closed the short way.
bool NoRoadRoute(Campaign& c, Word fromX, Word fromY, Word toX, Word toY, Word side) {
  const TracedRoute road = TraceCheckRoadCutOffTarget(c, fromX, fromY, toX, toY, side);
  return !road.Found || Distance(toX, toY, fromX, fromY) * 2 < road.StepCount;
}

// Limits a rating to what a Word can hold: a negative sum becomes 0 and a large product stops at
// 0xFFFF instead of wrapping round.
Word Scaled(int w) {
  return static_cast<Word>(std::clamp(w, 0, 0xFFFF));
}

void AddTo(Word& rating, int amount) {
  rating = Scaled(rating + amount);
}

// A town rated zero is passed over, so adjustments made through here can change or cancel a target
// but cannot create one.
template <class F>
void ForRated(Campaign& c, Word TCities::*rating, F&& f) {
  for (TCities& town : c.Game.Cities)
    if (town.*rating != 0) f(town);
}

// Saxony's defence: the capital first, then every rated town of the west near it.
void SaxonyWeighting(Campaign& c, Word TCities::*rating) {
  TCities& capital = Town(c, kSaxonCapital);
  capital.*rating = Scaled(capital.*rating * 3);
  const TCities capitalAt = capital;
  ForRated(c, rating, [&](TCities& town) {
    // The capital is at distance 0 from itself, so unless it lies east of the Elbe it is doubled
    // again here: a rating of 10 becomes 30 above and then 60.
    if (!town.EastOfElbe && Distance(town.LX, town.LY, capitalAt.LX, capitalAt.LY) < 10)
      town.*rating = Scaled(town.*rating * 2);
  });
}

}  // namespace

// Gives 0 without a history record and 1 when the game number is outside the history slots.
// Otherwise the personality is kept in the slot of the current game, so repeated calls in one game
// agree.
Word GamePersonality(Campaign& c, Word side) {
  TAI* ai = HistoryOf(c, side);
  if (!ai) return 0;
  const Word g = ai->CurGameNbr;
  if (g < 1 || g > kHistorySlots) return 1;
  // Held by reference so that a draw is stored. Later calls find it in range and use up no further
  // random numbers.
  Word& p = ai->GameSits[g].Personality;
  if (p < 1 || p > kPersonalities) p = static_cast<Word>(Random(c, 3) + 1);
  return p;
}

Word CurrentStage(Campaign& c, Word side) {
  Word stage = 0;
  WithPersonality(c, side, [&](auto& p) { stage = p.Strat; });
  // A stage beyond kStages is reported as 0, which callers take as no plan and return. This keeps
  // it from indexing the per-stage weights.
  return stage <= kStages ? stage : Word{0};
}

bool connectsDirect(const Campaign& c, Word a, Word b) {
  return Connected(c, a, b, 1);
}
bool connectsToTwo(const Campaign& c, Word a, Word b) {
  return Connected(c, a, b, 2);
}

// Must run before BaseFactGenerator, which adds to hasCavalry and sets inBattle without ever
// clearing them; without this, yesterday's values would carry over. PredictedEnemyStrength is not
// reset here, and the attack and protect ratings read it later.
void DeleteOldFacts(Campaign& c) {
  for (TCities& t : c.Game.Cities) {
    t.KnownEnemyStrength = 0;
    t.ActualEnemyStrength = 0;
    t.AssumedEnemyStrength = 0;
    t.Certainty = 0;
    t.EnemyGreater = 0;
    t.KnownFriendlyStrength = 0;
    t.ActualFriendlyStrength = 0;
    t.FriendlyGreater = 0;
    t.isClosestCorpsTo = 0;
    t.isFriendlyCity = false;
    t.isEnemyCity = false;
    t.NotSafe = false;
    t.CityUnknown = false;
    t.Threatened = 0;
    t.RecceTargetRating = 0;
    t.RetreatTargetRating = 0;
    t.HoldTargetRating = 0;
    t.ProtectTargetRating = 0;
    t.AttackTargetRating = 0;
    t.CutOffTargetRating = 0;
  }
  for (TCorps& k : c.Game.CrpsHQ) {
    k.isFriendlyHQ = false;
    k.isEnemyHQ = false;
    k.isAvailable = false;
    k.isSupplyRouteExists = false;
    k.inBattle = false;
    k.WithArmy = false;
    k.hasCavalry = 0;
    k.isLocation = 0;
    k.NeedsReinfs = 0;
  }
  for (TArmy& a : c.Game.ArmyHQ) {
    a.isFriendlyHQ = false;
    a.isEnemyHQ = false;
    a.isAvailable = false;
    a.isSupplyRouteExists = false;
    a.inBattle = false;
    a.hasCavalry = 0;
    a.isLocation = 0;
    a.ConcentrateAt = 0;
  }
}

// Sets ownership flags first, then strengths around towns, then the state of headquarters. Knows
// nothing of danger or worth; the checks and ratings derive those from what is stored here.
void BaseFactGenerator(Campaign& c, Word side) {
  TGame& g = c.Game;
  for (TCities& t : g.Cities) {
    if (!t.Active) continue;
    t.isFriendlyCity = t.Side == side;
    // Whatever is not the side's own counts as enemy, including a town whose Side is 0.
    t.isEnemyCity = t.Side != side;
  }
  for (TCorps& k : g.CrpsHQ) {
    if (!k.Active) continue;
    k.isFriendlyHQ = k.Side == side;
    k.isEnemyHQ = k.Side != side;
  }
  for (TArmy& a : g.ArmyHQ) {
    if (!a.Active) continue;
    a.isFriendlyHQ = a.Side == side;
    a.isEnemyHQ = a.Side != side;
  }

  for (TCities& t : g.Cities) {
    if (!t.Active) continue;
    int f = 0, e = 0, known = 0;
    for (const TBrigade& div : g.Brgd) {
      // The circles of neighbouring towns can overlap, so one division may count at several towns.
      // Town totals must not be added up to get an army's strength.
      if (!div.Active || Distance(t.LX, t.LY, div.LX, div.LY) > 3) continue;
      if (div.Side == side) {
        f += div.Strngth;
      } else {
        e += div.Strngth;
        // Known strength is the part of the actual enemy strength that comes from divisions marked
        // Known, so at this point it cannot exceed the actual figure.
        if (div.Known) known += div.Strngth;
      }
    }
    t.ActualFriendlyStrength = Scaled(static_cast<Word>(std::min(f, 0xFFFF)));
    t.ActualEnemyStrength = static_cast<Word>(std::min(e, 0xFFFF));
    t.KnownEnemyStrength = static_cast<Word>(std::min(known, 0xFFFF));
    // Superiority needs both half as much again and a margin above 2. Against 10, a strength of 16
    // passes and stores 6. Against 2, a strength of 4 passes the ratio but not the margin, so 5 is
    // needed.
    t.FriendlyGreater = (f > e * 3 / 2 && f > e + 2) ? static_cast<Word>(f - e) : Word{0};
    t.EnemyGreater = (e > f * 3 / 2 && e > f + 2) ? static_cast<Word>(e - f) : Word{0};
  }

  // Availability starts as plain activity; checkFriendlyAvailable can afterwards take it away but
  // does not grant it.
  for (TCorps& k : g.CrpsHQ) k.isAvailable = k.Active;
  for (TArmy& a : g.ArmyHQ) a.isAvailable = a.Active;

  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active) continue;
    for (const TBrigade& div : g.Brgd) {
      if (!div.Active || div.Crp != k) continue;
      if (div.InContact) crp.inBattle = true;
      if (div.TrType == kCavalryArm) ++crp.hasCavalry;
    }
  }
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = g.ArmyHQ[a];
    if (!army.Active) continue;
    for (const TBrigade& div : g.Brgd) {
      if (!div.Active || div.Army != a) continue;
      if (div.InContact) army.inBattle = true;
      // Counts cavalry directly under the army. Divisions that belong to a corps were counted for
      // that corps in the loop above.
      if (div.TrType == kCavalryArm && div.Crp == 0) ++army.hasCavalry;
    }
  }

  for (TCities& t : g.Cities) {
    if (!t.Active) continue;
    int best = 0x7FFFFFFF;
    for (Word k = 1; k <= kCorps; ++k) {
      const TCorps& crp = g.CrpsHQ[k];
      if (!crp.Active || crp.Side != side) continue;
      const int d = Distance(t.LX, t.LY, crp.LX, crp.LY);
      // Ties go to the higher-numbered corps. The field keeps its cleared 0 when the side has no
      // active corps, and checkCutOffTarget may later replace it with the corps it picks.
      if (d <= best) {
        best = d;
        t.isClosestCorpsTo = k;
      }
    }
  }
  for (TCorps& k : g.CrpsHQ)
    if (k.Active) k.isLocation = NearestTownLastOnTies(g, k.LX, k.LY);
  for (TArmy& a : g.ArmyHQ)
    if (a.Active) a.isLocation = NearestTownLastOnTies(g, a.LX, a.LY);

  for (TArmy& a : g.ArmyHQ)
    if (a.Active) a.isSupplyRouteExists = a.InComm;
  // Armies take their supply state from InComm, whereas a corps needs a valid depot town no more
  // than 3 hexes from its headquarters.
  for (TCorps& k : g.CrpsHQ) {
    if (!k.Active || k.Side == 0) continue;
    k.isSupplyRouteExists = IsTown(k.CurDepot) && Distance(k.LX, k.LY, g.Cities[k.CurDepot].LX,
                                                           g.Cities[k.CurDepot].LY) <= 3;
  }
}

// A friendly town is unsafe when a known enemy is near, when it is directly linked to an enemy
// town, or when the other side's nearest corps is closer than its own. Needs the ownership flags
// and known strengths to be final.
void checkNotSafe(Campaign& c) {
  TGame& g = c.Game;
  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = g.Cities[t];
    // Towns that are not friendly keep this value, so NotSafe being false says nothing about who
    // holds a town.
    bool safe = true;
    if (town.isFriendlyCity) {
      if (town.KnownEnemyStrength != 0 ||
          LinkedTo(c, t, true, false, [](const TCities& o) { return o.isEnemyCity; })) {
        safe = false;
      } else {
        int own = 100, other = 100;
        for (const TCorps& k : g.CrpsHQ) {
          // Corps whose morale is 0 neither guard a town nor endanger it.
          if (!k.Active || k.AvgMorale == 0 || k.Side == 0) continue;
          const int d = Distance(town.LX, town.LY, k.LX, k.LY);
          if (k.Side == town.Side)
            own = std::min(own, d);
          else
            other = std::min(other, d);
        }
        // Equal distances favour the holder: with both nearest corps 4 hexes away the town is
        // safe, and with the other side's at 3 it is not. Both start at 100, so a town far from
        // every corps is safe too.
        safe = other >= own;
      }
    }
    town.NotSafe = !safe;
  }
}

// Depends on checkNotSafe. A known enemy at the town is enough by itself; otherwise the town must
// be unsafe and linked, at length 1 or 2, to an enemy town with known strength.
void checkThreatened(Campaign& c) {
  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = c.Game.Cities[t];
    const bool threatened =
        town.isFriendlyCity && (town.KnownEnemyStrength != 0 ||
                                (town.NotSafe && LinkedTo(c, t, true, true, [](const TCities& o) {
                                   return o.isEnemyCity && o.KnownEnemyStrength != 0;
                                 })));
    town.Threatened = threatened ? 1 : 0;
  }
}

void checkCityUnknown(Campaign& c) {
  for (TCities& t : c.Game.Cities)
    t.CityUnknown = t.Active && t.isEnemyCity && t.KnownEnemyStrength != 0;
}

// Runs over both sides. A shattered corps drops out singly, but army availability follows the
// morale of the whole side, so when that falls below 2 all the side's armies drop out together.
void checkFriendlyAvailable(Campaign& c) {
  for (TCorps& k : c.Game.CrpsHQ)
    if (k.isAvailable && k.CrpStance == kCorpsShattered) k.isAvailable = false;
  for (TArmy& a : c.Game.ArmyHQ)
    if (a.isAvailable && IsSide(a.Side) && c.Game.Sides[a.Side].AvgMorale < 2)
      a.isAvailable = false;
}

// Reads the cut-off flags, so checkAreWeBeingCutOff has to come first.
void checkArmyIsRetreating(Campaign& c) {
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = c.Game.ArmyHQ[a];
    if (!army.Active || !army.isFriendlyHQ) continue;
    int corps = 0, shattered = 0;
    for (const TCorps& k : c.Game.CrpsHQ) {
      if (!k.Active || k.Army != a || k.Side != army.Side) continue;
      ++corps;
      if (k.CrpStance == kCorpsShattered) ++shattered;
    }
    // One closed road home is not a lost campaign: an army that can still reach its line of
    // communication or its entry point fights on (its cut-off corps break through on their
    // own). Turning every corps round for one road had a whole army march back and forth
    // behind an enemy corps that merely stood across the road to its entry point.
    army.Retreating = (army.CutOffOps && army.CutOffPt) || 2 * shattered >= corps;
  }
}

// Being with the army means sharing its nearest town, not its hex, so isLocation must already be
// set for both headquarters.
void checkWithArmy(Campaign& c) {
  for (TCorps& k : c.Game.CrpsHQ)
    if (k.Active && IsArmy(k.Army)) k.WithArmy = k.isLocation == c.Game.ArmyHQ[k.Army].isLocation;
}

void checkAreWeBeingCutOff(Campaign& c, Word side) {
  TGame& g = c.Game;
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = g.ArmyHQ[a];
    // An army without a valid supply source town is skipped, and its cut-off flags and those of
    // its corps stay as they were.
    if (!army.Active || army.Side != side || !IsTown(army.CommSource)) continue;
    const TCities& source = g.Cities[army.CommSource];
    army.CutOffOps = NoRoadRoute(c, army.LX, army.LY, source.LX, source.LY, side);
    army.CutOffPt = NoRoadRoute(c, army.LX, army.LY, army.EnterPtX, army.EnterPtY, side);
    for (TCorps& k : g.CrpsHQ) {
      if (!k.Active || k.Army != a || k.Side != side) continue;
      // A corps is tested against its army's supply source alone; the entry point matters only for
      // the army.
      k.CutOff = NoRoadRoute(c, k.LX, k.LY, source.LX, source.LY, side);
    }
  }
}

void checkNeedsReinforcements(Campaign& c) {
  for (TCorps& k : c.Game.CrpsHQ) {
    if (!k.Active || !k.isFriendlyHQ || !IsTown(k.Objective)) continue;
    const TCities& t = c.Game.Cities[k.Objective];
    // Stores the whole enemy strength expected at the objective, not the shortfall: known 20,
    // predicted 0 and assumed 15 give 35. Corps without a town as objective keep the 0 set by
    // DeleteOldFacts.
    k.NeedsReinfs = Scaled(static_cast<Word>(std::min(
        0xFFFF, t.KnownEnemyStrength + t.PredictedEnemyStrength + t.AssumedEnemyStrength)));
  }
}

// Rates friendly towns in danger, using the Prussian personality record, so checkNotSafe must have
// run. Later steps multiply or add to the result, and checkProtectTarget uses it for the
// crossings.
void checkHoldTarget(Campaign& c, Word side) {
  TAI* ai = HistoryOf(c, side);
  if (!ai) return;
  TPrussianPersonality& p = ai->PrussianPersonality[GamePersonality(c, side)];
  const Word s = p.Strat;
  // The stage indexes the per-stage arrays from 1, so any other value ends the rating before a
  // lookup.
  if (s < 1 || s > kStages) return;
  for (TCities& t : c.Game.Cities) {
    t.HoldTargetRating = 0;
    if (!t.Active || !t.isFriendlyCity) continue;
    if (t.VP > 2 && t.NotSafe) t.HoldTargetRating = Scaled(p.HoldTargetRtg[s] + t.VP + t.Hospital);
    // Larger supplies replace the rating just computed with a chance draw on the weight plus VP;
    // the hospital plays no part in that draw.
    if (t.NotSafe && t.Spls > 19)
      t.HoldTargetRating = static_cast<Word>(Random(c, p.HoldTargetRtg[s] + t.VP));
  }
  // The two cancelling steps come before the raising ones. Saxony's multipliers and the crossing
  // bonuses leave a zero alone, so a town struck out here stays out.
  if (p.AvoidFrenchConc[s])
    ForRated(c, &TCities::HoldTargetRating, [](TCities& t) {
      if (t.KnownEnemyStrength > 20) t.HoldTargetRating = 0;
    });
  if (!p.DefendWestCities[s])
    ForRated(c, &TCities::HoldTargetRating, [](TCities& t) {
      if (!t.EastOfElbe) t.HoldTargetRating = 0;
    });
  if (p.DefendSaxony[s]) SaxonyWeighting(c, &TCities::HoldTargetRating);
  // Added after the Saxon multipliers so that the bonus itself is not multiplied. Town 22 is both
  // Saxon capital and major crossing: a rating of 10 is first multiplied to at least 30 and then
  // gains 10.
  if (p.DefendCrossings[s]) {
    for (Word t : kMajorCrossings)
      if (Town(c, t).HoldTargetRating != 0) AddTo(Town(c, t).HoldTargetRating, 10);
    for (Word t : kMinorCrossings)
      if (Town(c, t).HoldTargetRating != 0) AddTo(Town(c, t).HoldTargetRating, 5);
  }
}

void CheckRetreatTarget(Campaign& c, Word side) {
  for (TCities& t : c.Game.Cities) {
    if (!t.Active || !t.isFriendlyCity || t.NotSafe) continue;
    int m = 100;
    for (const TBrigade& div : c.Game.Brgd)
      if (div.Active && div.Side != side && div.Side != 0)
        m = std::min<int>(m, Distance(t.LX, t.LY, div.LX, div.LY));
    // Tens of hexes, rounded so that 4..9 past a ten count as the next ten.
    const int tens = (m % 10 != 0) ? (m + 6) / 10 : m / 10;
    // Among rated towns those closer to the enemy score higher: with VP 5, an enemy 14 hexes off
    // gives 2 tens and a rating of 13, and one 60 hexes off gives 9.
    t.RetreatTargetRating =
        (tens >= 1 && tens <= 9) ? Scaled(static_cast<Word>(t.VP - tens + 10)) : Word{0};
  }
}

namespace {

// Independent grounds for attacking an enemy town. They are kept apart because h adds its own
// strength term to the rating, while e, f and g share one.
struct AttackTests {
  bool e = false, f = false, g = false, h = false;
};

AttackTests AttackTestsFor(const Campaign& c, Word t) {
  const TCities& town = c.Game.Cities[t];
  AttackTests r;
  if (!town.isEnemyCity) return r;
  bool enemyHqThere = false;
  // isLocation is the nearest town, so the enemy headquarters need not stand in the town itself.
  for (const TCorps& k : c.Game.CrpsHQ)
    if (k.Active && k.isEnemyHQ && k.isLocation == t) enemyHqThere = true;
  r.e = enemyHqThere &&
        LinkedTo(c, t, true, false, [](const TCities& o) { return o.isFriendlyCity; });
  r.f = town.KnownEnemyStrength >= 10;
  r.g = town.AssumedEnemyStrength >= 10;
  r.h = town.PredictedEnemyStrength != 0;
  return r;
}

// Rates the towns that pass a test, then lets the personality's switches raise or cancel ratings,
// and finally sweeps out what may not be attacked. The order of the steps decides the outcome.
void PrussianAttack(Campaign& c, TPrussianPersonality& p, Word s) {
  TGame& g = c.Game;
  const Word w = p.AttackTargetRtg[s];
  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = g.Cities[t];
    if (!town.Active) continue;
    town.AttackTargetRating = 0;
    const AttackTests a = AttackTestsFor(c, t);
    if (!(a.e || a.f || a.g || a.h)) continue;
    int r = w + town.VP;
    // With weight 6, VP 3, known strength 40 and hospital 1 the rating is 9 + 4 + 1 = 14. If a
    // strength of 30 is also predicted, the next line adds 3 + 1 for 18, counting the hospital
    // twice.
    if (a.e || a.f || a.g) r += town.KnownEnemyStrength / 10 + town.Hospital;
    if (a.h) r += town.PredictedEnemyStrength / 10 + town.Hospital;
    town.AttackTargetRating = Scaled(static_cast<Word>(std::min(r, 0xFFFF)));
  }
  if (p.DefendCrossings[s]) {
    auto bonus = [&](Word t, int add) {
      TCities& town = Town(c, t);
      if (town.AttackTargetRating != 0 || town.HoldTargetRating != 0)
        AddTo(town.AttackTargetRating, add);
    };
    for (Word t : kMajorCrossings) bonus(t, 10);
    for (Word t : kMinorCrossings) bonus(t, 5);
  }
  if (p.AttackIfOutnumbered[s])
    ForRated(c, &TCities::AttackTargetRating, [&](TCities& t) {
      if (t.EnemyGreater != 0) AddTo(t.AttackTargetRating, w);
    });
  if (p.AttackIfRussiansArrive[s] && g.RussianIntervention)
    ForRated(c, &TCities::AttackTargetRating, [&](TCities& t) { AddTo(t.AttackTargetRating, w); });
  if (p.AttackIfBattleVictoriesGreater[s] && g.VPS.Wins[1][1] < g.VPS.Wins[1][2])
    ForRated(c, &TCities::AttackTargetRating, [&](TCities& t) { AddTo(t.AttackTargetRating, w); });
  // Unlike the steps through ForRated, this also reaches unrated towns and can create new targets
  // out of places with no known enemy.
  if (p.CounterAttackWeakCities[s])
    for (TCities& t : g.Cities)
      if (t.Active && t.Side != kPrussia && t.KnownEnemyStrength == 0)
        AddTo(t.AttackTargetRating, 2 * w);
  // Seeking out concentrations takes precedence over avoiding them, so AvoidFrenchConc counts only
  // when this switch is off. Known strength 80 on a rating of 14 with weight 6 gives 8 + 14 + 6 =
  // 28.
  if (p.CounterAttackEnemyConc[s]) {
    for (TCities& t : g.Cities)
      if (t.Active && t.KnownEnemyStrength > 50)
        t.AttackTargetRating = Scaled(static_cast<Word>(
            std::min(0xFFFF, t.KnownEnemyStrength / 10 + t.AttackTargetRating + w)));
  } else if (p.AvoidFrenchConc[s]) {
    ForRated(c, &TCities::AttackTargetRating, [](TCities& t) {
      if (t.KnownEnemyStrength > 60) t.AttackTargetRating = 0;
    });
  }
  // Must follow all the raising steps: when the switch is off, every rating west of the Elbe is
  // wiped, including those just added.
  if (p.CounterAttackWestOfElbe[s]) {
    for (TCities& t : g.Cities)
      if (t.Active && t.Side == kFrance && !t.EastOfElbe) AddTo(t.AttackTargetRating, w);
  } else {
    ForRated(c, &TCities::AttackTargetRating, [](TCities& t) {
      if (!t.EastOfElbe) t.AttackTargetRating = 0;
    });
  }
  // Earlier bonuses may have touched the side's own towns, so these are cleared last, along with
  // ratings too low to act on.
  for (TCities& t : g.Cities)
    if (t.Side == kPrussia || t.AttackTargetRating < 5) t.AttackTargetRating = 0;
}

void FrenchAttack(Campaign& c, TFrenchPersonality& p, Word s) {
  TGame& g = c.Game;
  int east = 0, west = 0;
  for (const TCorps& k : g.CrpsHQ) {
    if (!k.Active || k.Side != kFrance || !IsTown(k.isLocation)) continue;
    // A corps counts as east or west by its nearest town, not by its own hex.
    if (g.Cities[k.isLocation].EastOfElbe)
      ++east;
    else
      ++west;
  }
  auto french = [&](Word t) { return g.Cities[t].Side == kFrance; };
  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = g.Cities[t];
    if (!town.Active) continue;
    town.AttackTargetRating = 0;
    if (!town.isEnemyCity) continue;
    const bool crossing =
        std::find(kMajorCrossings.begin(), kMajorCrossings.end(), t) != kMajorCrossings.end() ||
        std::find(kMinorCrossings.begin(), kMinorCrossings.end(), t) != kMinorCrossings.end();
    bool russiansHere = false;
    for (const TCorps& k : g.CrpsHQ)
      if (k.Active && k.Ntn == kRussianNation && k.EntryTurn == 0 && k.isLocation == t)
        russiansHere = true;
    const bool known = town.KnownEnemyStrength != 0;
    // One matching switch is enough. The corps counts tell the cases apart: with 2 corps east and
    // 3 west, WhenWestAttack can apply, while WhenWestAttackCities used by itself needs no corps
    // east at all.
    const bool flag =
        (p.WhenEastDriveForBerlin[s] && east > 0 && !french(kBerlinTown)) ||
        (p.DriveForSaxony[s] && t == kSaxonCapital && !french(kSaxonCapital)) ||
        (p.AttackCrossings[s] && crossing && !french(t)) ||
        (p.WhenWestAttackCities[s] && east == 0 && town.Side == kPrussia && !town.EastOfElbe) ||
        (p.WhenEastAttackCities[s] && east > 0 && town.Side == kPrussia && town.EastOfElbe) ||
        (p.AttackIfRussiansArrive[s] && g.RussianIntervention && russiansHere) ||
        (p.WhenWestAttack[s] && east < west && known && !town.EastOfElbe) ||
        (p.WhenEastAttack[s] && east > 0 && known && town.EastOfElbe) ||
        (p.AttackWeakCities[s] && !french(t) && !known && town.AssumedEnemyStrength == 0 &&
         ((p.WhenEastAttackCities[s] && east > 0 && town.EastOfElbe) ||
          (p.WhenWestAttackCities[s] && west > 0 && !town.EastOfElbe))) ||
        (p.AttackConc[s] && town.KnownEnemyStrength > 50);
    const AttackTests a = AttackTestsFor(c, t);
    if (!(a.e || a.f || a.g || a.h || flag)) continue;
    int r = p.AttackTargetRtg[s] + town.VP;
    if (a.e || a.f || a.g)
      r += town.Hospital + town.KnownEnemyStrength / 4 + town.AssumedEnemyStrength / 8;
    if (a.h) r += town.PredictedEnemyStrength / 6 + town.Hospital;
    if (flag) r += Random(c, 10);
    int m = 100;
    for (const TCorps& k : g.CrpsHQ)
      if (k.Active && k.Side == kFrance)
        m = std::min<int>(m, Distance(town.LX, town.LY, k.LX, k.LY));
    // Each hex to the nearest French corps costs a point. A rating of 17 with a corps 6 hexes away
    // becomes 11; at 13 hexes it becomes 4, which the sweep below clears. The floor of 1 avoids a
    // negative value.
    town.AttackTargetRating = static_cast<Word>(std::min(0xFFFF, m < r ? r - m : 1));
  }
  for (TCities& t : g.Cities)
    if (t.Side == kFrance || t.AttackTargetRating < 5) t.AttackTargetRating = 0;
}

// Both sides temper their defensive ratings by how the war has gone so far.
void ScaleProtect(Campaign& c) {
  const TVictory& v = c.Game.VPS;
  // Ends between 3 and 7. At 3 ratings are unchanged; at 4 a rating of 20 becomes 15, and at 7 it
  // becomes 8. Integer division can turn a rating of 1 into 0 and so drop the town.
  int div = v.Divisions[1] < v.Divisions[2] ? 4 : 3;
  if (2 * v.Divisions[1] < v.Divisions[2]) ++div;
  if (v.Wins[1][1] < v.Wins[1][2]) ++div;
  if (2 * v.Wins[1][1] < v.Wins[1][2]) ++div;
  ForRated(c, &TCities::ProtectTargetRating, [&](TCities& t) {
    t.ProtectTargetRating = static_cast<Word>(t.ProtectTargetRating * 3 / div);
  });
}

}  // namespace

void checkAttackTarget(Campaign& c, Word side) {
  WithPersonality(c, side, [&](auto& p) {
    const Word s = p.Strat;
    if (s < 1 || s > kStages) return;
    // Decided at compile time because this lambda is built for both record types, and each attack
    // function accepts just one of them.
    if constexpr (std::is_same_v<std::decay_t<decltype(p)>, TPrussianPersonality>)
      PrussianAttack(c, p, s);
    else
      FrenchAttack(c, p, s);
  });
}

void checkProtectTarget(Campaign& c, Word side) {
  TAI* ai = HistoryOf(c, side);
  if (!ai) return;
  TGame& g = c.Game;
  const Word p = GamePersonality(c, side);
  const Word s = CurrentStage(c, side);
  if (s == 0) return;
  const Word weight = side == kFrance ? ai->FrenchPersonality[p].ProtectTargetRtg[s]
                                      : ai->PrussianPersonality[p].ProtectTargetRtg[s];
  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = g.Cities[t];
    town.ProtectTargetRating = 0;
    if (!town.Active || !town.isFriendlyCity) continue;
    const int d = DistanceWeight(c, side, town);
    auto rate = [&](int base) {
      int r = base + weight + town.VP + town.Hospital;
      r += Random(c, d);
      r += Random(c, d);
      return static_cast<Word>(std::min(r, 0xFFFF));
    };
    // Only a town the enemy is seen near, or is remembered to come to, is guarded. A town
    // that is merely not safe (an enemy town on the next road, an enemy corps nearer than
    // ours) is every town behind an advancing army: with its two wide draws such a town
    // outbid every attack target, and the army spent its corps garrisoning its rear
    // instead of marching on.
    Word r = 0;
    if (town.Threatened != 0) r = rate(town.KnownEnemyStrength / 10);
    const bool predicted = town.NotSafe && town.PredictedEnemyStrength != 0;
    if (r == 0 && predicted) r = rate(town.PredictedEnemyStrength / 10);
    if (r == 0 && predicted && side == kFrance) r = rate(town.PredictedEnemyStrength / 10);
    town.ProtectTargetRating = r;
  }

  if (side == kPrussia) {
    const TPrussianPersonality& pp = ai->PrussianPersonality[p];
    if (pp.KeepArmyConc[s])
      ForRated(c, &TCities::ProtectTargetRating, [](TCities& t) {
        t.KnownEnemyStrength = static_cast<Word>(t.KnownEnemyStrength * 2);
      });
    if (pp.DefendSaxony[s]) SaxonyWeighting(c, &TCities::ProtectTargetRating);
    if (pp.DefendCrossings[s]) {
      for (Word t : kMajorCrossings)
        if (Town(c, t).HoldTargetRating != 0)
          Town(c, t).ProtectTargetRating = Scaled(Town(c, t).HoldTargetRating * 3);
      for (Word t : kMinorCrossings)
        if (Town(c, t).HoldTargetRating != 0)
          Town(c, t).ProtectTargetRating = Scaled(Town(c, t).HoldTargetRating * 2);
    }
    if (pp.AvoidFrenchConc[s])
      ForRated(c, &TCities::ProtectTargetRating, [](TCities& t) {
        if (t.KnownEnemyStrength > 50) t.ProtectTargetRating = 0;
      });
    ForRated(c, &TCities::ProtectTargetRating, [&](TCities& t) {
      if (t.EastOfElbe) return;
      t.ProtectTargetRating = pp.DefendWestCities[s] ? Scaled(t.ProtectTargetRating * 2) : Word{0};
    });
    const TCities berlin = Town(c, kBerlinTown);
    for (TCities& t : g.Cities) {
      if (t.ProtectTargetRating == 0) continue;
      if (!TraceCheckRoadCutOffTarget(c, t.LX, t.LY, berlin.LX, berlin.LY, side).Found)
        t.ProtectTargetRating = 0;
    }
  }
  ScaleProtect(c);
}

void checkCutOffTarget(Campaign& c, Word side) {
  TGame& g = c.Game;
  for (TCities& t : g.Cities) t.CutOffTargetRating = 0;
  const TAI* ai = HistoryOf(c, side);
  if (!ai) return;
  const Word p = GamePersonality(c, side);
  const Word s = CurrentStage(c, side);
  if (s == 0) return;
  const bool looks = side == kPrussia ? ai->PrussianPersonality[p].LookToCounterOpen[s]
                                      : ai->FrenchPersonality[p].LookForCutOff[s];
  if (!looks) return;
  const Word weight = side == kPrussia ? ai->PrussianPersonality[p].CutOffTargetRtg[s]
                                       : ai->FrenchPersonality[p].CutOffTargetRtg[s];
  for (const TArmy& army : g.ArmyHQ) {
    if (!army.Active || army.Side == side || army.Side == 0 || army.NoLOC ||
        !IsTown(army.CommSource))
      continue;
    const Word t = army.CommSource;
    TCities& town = g.Cities[t];
    // A line whose town the side already holds is cut already: an army that gives no
    // orders never moves it, and sending a corps back there takes nothing new.
    if (town.Side == side) continue;
    int best = 30;
    Word closest = 0;
    for (Word k = 1; k <= kCorps; ++k) {
      const TCorps& crp = g.CrpsHQ[k];
      if (!crp.Active || crp.Side != side || crp.CrySupplies == 0 ||
          crp.CommandStress >= crp.BreakPt / 2)
        continue;
      const int n =
          side == kPrussia
              ? TraceCheckRoadCutOffTarget(c, crp.LX, crp.LY, town.LX, town.LY, side).StepCount
              : Distance(town.LX, town.LY, crp.LX, crp.LY);
      if (n < best) {
        best = n;
        closest = k;
      }
    }
    if (closest == 0 || best >= (side == kPrussia ? 8 : 16)) continue;
    town.isClosestCorpsTo = closest;
    g.CrpsHQ[closest].Objective = t;
    int r = Random(c, 10);
    if (side == kFrance) r += town.AttackTargetRating;
    r += Random(c, 10);
    r += (30 - best) * weight;
    town.CutOffTargetRating = static_cast<Word>(std::min(r, 0xFFFF));
  }
}

namespace {

// An own town that the side already stands at in the strength a concentration would gather
// (five quarters of the enemy seen near it). Gathering there again holds every corps in the
// town for as long as the enemy near it stays where it is: against an enemy who waits, the
// French army stood all its corps in Erfurt for the last ten days of the 1806 campaign while
// it was losing, and never went for the towns that decide the verdict. The town keeps its
// protect rating, so a corps stays to guard it; the others go to the day's targets.
bool AlreadyGatheredAt(const TCities& town) {
  return town.isFriendlyCity && town.AttackTargetRating == 0 &&
         town.ActualFriendlyStrength >= town.KnownEnemyStrength * 5 / 4;
}

}  // namespace

void checkConcentrateArmy(Campaign& c) {
  TGame& g = c.Game;
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = g.ArmyHQ[a];
    if (!army.Active || !army.isFriendlyHQ) continue;
    Word best = 0;
    for (Word t = 1; t <= kTowns; ++t) {
      const TCities& town = g.Cities[t];
      if (!town.Active || town.KnownEnemyStrength <= best) continue;
      if (town.ProtectTargetRating == 0 && town.AttackTargetRating == 0) continue;
      if (AlreadyGatheredAt(town)) continue;
      bool near = false;
      for (const TCorps& k : g.CrpsHQ)
        if (k.Active && k.isFriendlyHQ && k.Army == a &&
            Distance(k.LX, k.LY, town.LX, town.LY) < 10)
          near = true;
      if (!near) continue;
      int strength = 0;
      for (Word k = 1; k <= kCorps; ++k) {
        const TCorps& crp = g.CrpsHQ[k];
        if (crp.Army == a && crp.isAvailable && crp.isFriendlyHQ) strength += CorpsStrength(c, k);
      }
      if (best < town.KnownEnemyStrength && town.KnownEnemyStrength < strength) {
        army.ConcentrateAt = t;
        best = town.KnownEnemyStrength;
      }
    }
  }
}

Word AssessSituation(Campaign& c, Word side) {
  DeleteOldFacts(c);
  BaseFactGenerator(c, side);
  const Word past = OverallHistoryCheck(c, side);
  if (past != 0) ModifyOrdersForPast(c, side, past);
  if (IsSide(side) && c.Game.Sides[side].Fog == kFullFog)
    for (TCities& t : c.Game.Cities) t.KnownEnemyStrength = t.AssumedEnemyStrength;
  checkNotSafe(c);
  checkThreatened(c);
  checkAreWeBeingCutOff(c, side);
  checkFriendlyAvailable(c);
  checkCityUnknown(c);
  checkArmyIsRetreating(c);
  checkWithArmy(c);
  return past;
}

}  // namespace korvane
