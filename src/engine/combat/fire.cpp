/*
 * Carries a battle's fire from modifiers to removed losses, through tallies kept in the current
 * battle's record. FigureMods settles fort, river and cavalry advantage, which Committed_Dice
 * reads, so it must come first and needs the cavalry totals already counted. FireOneDivision turns
 * strength into hits against the enemy side. FirePhase then shifts excess between the tallies,
 * Allocate_Casualties deals them out as each division's Losses, and RemoveCasualties turns those
 * into men removed, wounded or straggling.
 */
#include "combat/fire.h"

#include <algorithm>
#include <cstdint>

#include "combat/detection.h"
#include "combat/morale.h"
#include "movement/division.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

Integer Superiority(Integer mod, Word level) {
  if (level == 2) return mod + mod / 4;
  if (level == 3) return mod + mod / 3;
  if (level >= 4) return mod * 3 / 2;
  return mod;
}

Integer Supply(Integer mod, Word days) {
  if (days >= 10) return mod / 10;
  if (days >= 1) return mod * (10 - days) / 10;
  return mod;
}

// Multiplies before dividing and drops the fraction, so 133 at 75 percent is 99.
Integer Percent(Integer mod, Integer pct) {
  return mod * pct / 100;
}

Integer CavalryTerrain(Integer mod, Word terrain) {
  switch (terrain) {
    case 5:
      return Percent(mod, 60);
    case 3:
      return Percent(mod, 70);
    case 2:
      return Percent(mod, 125);
    case 6:
      return Percent(mod, 80);
    case 4:
      return Percent(mod, 60);
    default:
      return mod;
  }
}

Integer ArtilleryTerrain(Integer mod, Word terrain) {
  switch (terrain) {
    case 5:
      return Percent(mod, 70);
    case 3:
      return Percent(mod, 80);
    case 2:
      return Percent(mod, 90);
    case 6:
      return Percent(mod, 110);
    case 4:
      return Percent(mod, 75);
    case 1:
      return Percent(mod, 120);
    default:
      return mod;
  }
}

Integer QualityFactor(Integer mod, Word quality) {
  switch (quality) {
    case 1:
      return Percent(mod, 90);
    case 2:
      return Percent(mod, 100);
    case 3:
      return Percent(mod, 125);
    case 4:
      return Percent(mod, 135);
    default:
      return mod;
  }
}

Integer ReadinessFactor(Integer mod, Word readiness) {
  switch (readiness) {
    case 0:
      return Percent(mod, 75);
    case 1:
      return Percent(mod, 100);
    case 2:
      return Percent(mod, 110);
    default:
      return mod;
  }
}

// One arm's tally dealt out over the candidates in sweeps of the division table, until
// it is gone or eleven sweeps in a row placed nothing.
template <class Accepts, class Weight>
void Sweep(Campaign& c, const TBattleList& b, Word s, Word& tally, Accepts accepts, Weight weight,
           int range) {
  // A division takes at most one loss per sweep and is full once its losses equal its strength.
  // When all are full or keep failing their draws, the miss count ends the loop, and what is left
  // stays in `tally` for a later call.
  int misses = 0;
  while (tally != 0 && misses < 11) {
    bool placed = false;
    for (Word d = 1; d <= kDivisions && tally != 0; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (div.Side != s || !InBattleHex(c, d, b) || div.Losses >= div.Strngth || div.Strngth == 0 ||
          !accepts(div))
        continue;
      const Word w = weight(div);
      if (Random(c, range) <= w) {
        ++div.Losses;
        --tally;
        placed = true;
      }
    }
    misses = placed ? 0 : misses + 1;
  }
}

// Tired divisions draw more losses: strength 4 and fatigue 1 with factor 2 weigh 10, which passes
// 11 of 25 draws in Sweep.
Word BaseWeight(const TBrigade& div, Word factor) {
  return static_cast<Word>((div.Strngth + div.Fatigue) * factor);
}

Word EliteWeight(const TBrigade& div, Word factor) {
  const Word w = BaseWeight(div, factor);
  return div.Quality == 4 ? static_cast<Word>(w * 2) : w;
}

}  // namespace

void FigureMods(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  if (b->Terrain == kTownTerrain) {
    for (const TCities& town : c.Game.Cities) {
      if (town.LX == b->xx && town.LY == b->yy) {
        // Added to, not set: CheckCombatPhase clears the field when it rebuilds the list, so a
        // second call for one battle would count the fort twice.
        b->FortMod = static_cast<Word>(b->FortMod + town.Fort);
        break;
      }
    }
  }

  b->CrossedRiver = 0;
  int crossed[3] = {0, 0, 0};
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (InBattleHex(c, d, *b) && div.CrossRiver) ++crossed[div.Side == 1 ? 1 : 2];
  }
  if (crossed[1] > crossed[2]) b->CrossedRiver = 1;
  if (crossed[2] > crossed[1]) b->CrossedRiver = 2;

  for (Word s = 1; s <= 2; ++s) {
    // Each threshold overwrites the one before: 30 against 10 passes double and triple and ends at
    // 3. Less than double sets nothing, and only the larger side gets this far.
    const std::uint32_t mine = b->CavTotal[s];
    const std::uint32_t theirs = b->CavTotal[OtherSide(s)];
    if (mine <= theirs) continue;
    if (mine >= 2 * theirs) {
      b->CavSd = s;
      b->CavSuper = 2;
    }
    if (mine >= 3 * theirs) b->CavSuper = 3;
    if (mine >= 4 * theirs) b->CavSuper = 4;
    // A side that meets no cavalry at all has the lowest superiority, not the highest.
    if (theirs == 0) b->CavSuper = 2;
  }
}

// Builds a percentage from 100 by chained factors, then turns strength into dice; `mod` goes back
// to the caller for its report line. Each step truncates and fatigue is subtracted, not
// multiplied, so moving a step changes the result.
Word Committed_Dice(Campaign& c, Word d, Integer& mod) {
  const TBattleList* b = CurrentBattle(c);
  const TBrigade& div = c.Game.Brgd[d];
  const Word strength = div.Strngth;
  mod = 100;
  if (b == nullptr) return 1;

  if (div.TrType == kInfantryArm) {
    if (b->CavSd != 0 && div.Side != b->CavSd) mod = Superiority(mod, b->CavSuper);
    mod = Supply(mod, div.DaysWOSpls);
  } else if (div.TrType == kCavalryArm) {
    mod = CavalryTerrain(mod, b->Terrain);
  } else if (div.TrType == kArtilleryArm) {
    mod = ArtilleryTerrain(mod, b->Terrain);
    if (div.Side == b->CavSd) mod = Superiority(mod, b->CavSuper);
    mod = Supply(mod, div.DaysWOSpls);
  }

  mod = QualityFactor(mod, div.Quality);
  if (div.TrType == kCavalryArm && b->BattleIs == 5)
    mod = Percent(mod, 120);
  else
    mod = ReadinessFactor(mod, div.Readiness);

  if (const TCorps* crp = CorpsOf(c, div)) {
    Integer l = 0;
    // The side test keeps the BattleOrder index in range. An order of 2 adds 1 or 2 to the corps
    // rating, capped at 10; a total of 5 is neutral, and 10 gives 150 percent.
    if (IsSide(crp->Side) && b->BattleOrder[crp->Side] == 2) l = Random(c, 2) + 1;
    l = std::min<Integer>(l + crp->Combat, 10);
    if (l >= 1) mod = mod * (25 + 5 * l) / 50;
  }

  // Fatigue is a flat deduction of 5 a point: 120 with fatigue 4 becomes 100. When the deduction
  // would leave nothing, 10 is used.
  const Integer tired = 5 * static_cast<Integer>(div.Fatigue);
  mod = tired < mod ? mod - tired : 10;

  if (b->CrossedRiver == div.Side && div.CrossRiver) mod /= 2;

  if (b->BattleIs != 5) {
    if (b->Intensity == 1) {
      // The cap follows the cut, so a defender at 240 is halved to 120 and then held at 100.
      mod = div.Side == b->AtkSd ? mod / 3 : mod / 2;
      mod = std::min<Integer>(mod, 100);
    }
    if (div.Side == 1 && div.Army >= 1 && div.Army <= kArmies) {
      const TArmy& army = c.Game.ArmyHQ[div.Army];
      if (Distance(army.LX, army.LY, div.LX, div.LY) <= 2) mod = mod * 4 / 3;
    }
    // The bonus stacks for each such division on the hex, the firing one included: two of them
    // raise 100 to 125 and then 156.
    for (Word g = 1; g <= kDivisions; ++g) {
      const TBrigade& guard = c.Game.Brgd[g];
      if (guard.Active && guard.Quality == 4 && guard.Side == div.Side && guard.LX == div.LX &&
          guard.LY == div.LY)
        mod = mod * 5 / 4;
    }
  }

  // Only the presence of a fort counts here, not its size.
  if (b->FortMod != 0) mod = div.Side == b->AtkSd ? mod / 3 : mod * 2;

  if (const TCorps* crp = CorpsOf(c, div); crp != nullptr && crp->AvgMorale == 0) mod /= 2;

  // Strength 8 at 156 percent gives 12 dice, and at 250 percent 16 instead of 20. Even strength 0
  // rolls one.
  Word dice = static_cast<Word>(static_cast<std::int64_t>(strength) * mod / 100);
  if (dice > 2 * strength) dice = static_cast<Word>(2 * strength);
  if (dice < 1) dice = 1;
  return dice;
}

// The lowest total of two dice that hits: 9 succeeds in 10 of 36 rolls, 8 in 15 and 7 in 21. At 0
// every roll would hit, but Committed_ToHit drops hits from such a type.
Word Figure_ToHit(const Campaign& c, Word d) {
  switch (c.Game.Brgd[d].TrType) {
    case kInfantryArm:
      return 9;
    case kCavalryArm:
      return 8;
    case kArtilleryArm:
      return 7;
    default:
      return 0;
  }
}

Word RollTheDice(Campaign& c, Word /*d*/, Word dice, Word tohit, Word /*side*/) {
  Word hits = 0;
  for (Word i = 0; i < dice; ++i) {
    const int first = Random(c, 6);
    const int r = first + 2 + Random(c, 6);
    if (r >= tohit) {
      ++hits;
      // Beating the target by 3 counts twice, so infantry needing 9 scores double only on a 12,
      // and guns needing 7 from 10 up.
      if (r >= tohit + 3) ++hits;
    }
  }
  return hits;
}

// The tally is chosen by the arm that fired, not the one struck. Allocate_Casualties relies on
// this to put cavalry hits on cavalry first and infantry hits on infantry.
void Committed_ToHit(Campaign& c, Word side, Word hits, Word d) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr || hits == 0) return;
  const Word e = OtherSide(side);
  switch (c.Game.Brgd[d].TrType) {
    case kInfantryArm:
      b->InfHits[e] = static_cast<Word>(b->InfHits[e] + hits);
      break;
    case kCavalryArm:
      b->CavHits[e] = static_cast<Word>(b->CavHits[e] + hits);
      break;
    case kArtilleryArm:
      b->ArtyHits[e] = static_cast<Word>(b->ArtyHits[e] + hits);
      break;
    default:
      break;
  }
}

// From fatigue 4 at intensity 3 the draw adds 0 to 5, giving 4 to 9, with one more for cavalry; 12
// is the ceiling.
void SetFatigue(Campaign& c, Word d, Word intensity) {
  TBrigade& div = c.Game.Brgd[d];
  Integer f = Random(c, 2 * static_cast<Integer>(intensity)) + div.Fatigue;
  if (div.TrType == kCavalryArm && div.Fatigue < 12) ++f;
  div.Fatigue = static_cast<Word>(std::min<Integer>(f, 12));
}

// Moves hits scored by `side` that the matching enemy arm cannot absorb. With 9 cavalry hits on 6
// cavalry and 20 infantry hits on 21 infantry, 3 move over to make 23, then 2 move back, leaving 8
// and 21.
void FirePhase(Campaign& c, Word side) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  const Word e = OtherSide(side);
  if (b->CavHits[e] > b->CavTotal[e]) {
    b->InfHits[e] = static_cast<Word>(b->InfHits[e] + b->CavHits[e] - b->CavTotal[e]);
    b->CavHits[e] = b->CavTotal[e];
  }
  if (b->ArtyHits[e] > b->ArtyTotal[e]) {
    b->InfHits[e] = static_cast<Word>(b->InfHits[e] + b->ArtyHits[e] - b->ArtyTotal[e]);
    b->ArtyHits[e] = b->ArtyTotal[e];
  }
  // Comes last because both spills above feed the infantry tally. The cavalry tally may end above
  // its total again; the leftover sweeps offer that surplus to any arm.
  if (b->InfHits[e] > b->InfTotal[e]) {
    b->CavHits[e] = static_cast<Word>(b->CavHits[e] + b->InfHits[e] - b->InfTotal[e]);
    b->InfHits[e] = b->InfTotal[e];
  }
}

std::string FireOneDivision(Campaign& c, Word d) {
  const TBrigade& div = c.Game.Brgd[d];
  const Word side = div.Side;
  // Copied because `div` is a live reference and SetFatigue changes it; the report shows the state
  // the division fired in.
  const Word strength = div.Strngth;
  const Word fatigue = div.Fatigue;
  Integer mod = 0;
  const Word dice = Committed_Dice(c, d, mod);
  const Word tohit = Figure_ToHit(c, d);
  const Word hits = RollTheDice(c, d, dice, tohit, side);
  std::string line = "Str:" + std::to_string(strength) + " Ftg:" + std::to_string(fatigue) +
                     "  Mod:" + std::to_string(mod) + "%" + "  Hits:" + std::to_string(hits);
  Committed_ToHit(c, side, hits, d);
  const TBattleList* b = CurrentBattle(c);
  SetFatigue(c, d, b != nullptr ? b->Intensity : Word{0});
  return line;
}

void Allocate_Casualties(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  auto anyArm = [](const TBrigade&) { return true; };
  auto cavalry = [](const TBrigade& div) { return div.TrType == kCavalryArm; };
  auto infantry = [](const TBrigade& div) { return div.TrType == kInfantryArm; };
  for (Word s = 1; s <= 2; ++s) {
    Sweep(
        c, *b, s, b->ArtyHits[s], anyArm, [](const TBrigade& v) { return BaseWeight(v, 10); }, 100);
    Sweep(
        c, *b, s, b->CavHits[s], cavalry, [](const TBrigade& v) { return EliteWeight(v, 10); }, 25);
    Sweep(
        c, *b, s, b->InfHits[s], infantry, [](const TBrigade& v) { return EliteWeight(v, 2); }, 25);
  }
  auto leftover = [](const TBrigade& v) { return BaseWeight(v, 2); };
  for (Word s = 1; s <= 2; ++s) {
    // Infantry hits left over reach the other arms only on the side named in PursuitStn; otherwise
    // they stay in the tally unplaced.
    if (s == b->PursuitStn) Sweep(c, *b, s, b->InfHits[s], anyArm, leftover, 25);
    Sweep(c, *b, s, b->CavHits[s], anyArm, leftover, 25);
    Sweep(c, *b, s, b->ArtyHits[s], anyArm, leftover, 25);
  }
}

void ResolveLosses(Campaign& c, Word d) {
  TBrigade& div = c.Game.Brgd[d];
  if (div.Army >= 1 && div.Army <= kArmies) {
    const Word side = c.Game.ArmyHQ[div.Army].Side;
    if (IsSide(side)) {
      const Word counted =
          div.TrType == kInfantryArm ? div.Losses : static_cast<Word>(2 * div.Losses);
      c.Game.Sides[side].Casualties = static_cast<Word>(c.Game.Sides[side].Casualties + counted);
    }
  }
  TCorps* crp = div.Crp >= 1 && div.Crp <= kCorps ? &c.Game.CrpsHQ[div.Crp] : nullptr;
  // Each branch takes a point of strength while any is left, so losses equal to the strength bring
  // it to zero. At quality 3, 10 or more removes the point outright (6 rolls in 36), 4 or less
  // wounds (6), and the other 24 make stragglers.
  for (Word point = 0; point < div.Losses; ++point) {
    const int r = Random(c, 6) + Random(c, 6) + 2;
    if (r >= 10) {
      if (div.Strngth != 0)
        --div.Strngth;
      else if (div.Stragglers != 0)
        --div.Stragglers;
    } else if (r <= div.Quality + 1) {
      if (div.Strngth != 0) {
        ++div.Wounded;
        --div.Strngth;
      }
    } else {
      if (div.Strngth >= 1) {
        --div.Strngth;
        ++div.Stragglers;
      }
      if (crp != nullptr) MaybeAddCommandStress(c, *crp, div.Quality);
    }
  }
  if (div.Strngth == 0 && IsSide(div.Side)) ++c.Game.VPS.Divisions[div.Side];
  div.Losses = 0;
  if (div.Strngth == 0) div.OverallMorale = 0;
}

void RemoveCasualties(Campaign& c) {
  TBattleList* b = CurrentBattle(c);
  if (b == nullptr) return;
  for (Word s = 1; s <= 2; ++s) {
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& div = c.Game.Brgd[d];
      if (!InBattleHex(c, d, *b) || div.Losses == 0 || div.Side != s) continue;
      // Must precede ResolveLosses, which lowers the strength and clears Losses; the morale test
      // runs on the state before that.
      TestMoraleLoss(c, d);
      ResolveLosses(c, d);
    }
  }
}

}  // namespace korvane
