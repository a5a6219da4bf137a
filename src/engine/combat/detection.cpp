#include "combat/detection.h"

#include <cstdint>

#include "state/codes.h"
#include "state/geometry.h"
#include "safeguards.h"

namespace korvane {

namespace {

Word SideIndex(Word side) {
  return side == 1 ? 1 : 2;
}

Word Total(const TBattleList& b, Word s) {
  return static_cast<Word>(b.ArtyTotal[s] + b.CavTotal[s] + b.InfTotal[s]);
}

bool HoldsBattle(const TBattleList& b) {
  return b.xx != 0 && (b.CorpsNmbr[1] != 0 || b.CorpsNmbr[2] != 0);
}

bool AnyBattle(const Campaign& c) {
  for (Word i = 1; i <= kBattles; ++i)
    if (HoldsBattle(c.BattleList[i])) return true;
  return false;
}

// A corps joins the battle's list of its side once. A side can hold only ten corps in
// the record; a further corps in the same hex is left off the list (its divisions still
// fight, being on the hex; only the choice of commander and the reports pass it by).
void ListCorps(TBattleList& b, Word s, Word corps) {
  for (Word k = 1; k <= b.CorpsNmbr[s] && k <= kCorpsSlots; ++k)
    if (b.BtlCorps[s][k] == corps) return;
  if (b.CorpsNmbr[s] >= kCorpsSlots) return;
  ++b.CorpsNmbr[s];
  b.BtlCorps[s][b.CorpsNmbr[s]] = corps;
}

// The side with more divisions on the hex that crossed a major river to get there.
Word RiverCrossingSide(const Campaign& c, const TBattleList& b) {
  int crossed[3] = {0, 0, 0};
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!InBattleHex(c, d, b) || !div.CrossRiver) continue;
    ++crossed[SideIndex(div.Side)];
  }
  if (crossed[1] > crossed[2]) return 1;
  if (crossed[2] > crossed[1]) return 2;
  return 0;
}

// Whether a side's cavalry on the hex is mostly screening.
bool MostlyScreening(const Campaign& c, const TBattleList& b, Word s) {
  int screening = 0;
  int other = 0;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!InBattleHex(c, d, b) || div.TrType != kCavalryArm || SideIndex(div.Side) != s) continue;
    if (div.CurStance == kDvnScreen)
      ++screening;
    else
      ++other;
  }
  return screening > other;
}

}  // namespace

TBattleList* CurrentBattle(Campaign& c) {
  if (c.CurBattle < 1 || c.CurBattle > kBattles) return nullptr;
  return &c.BattleList[c.CurBattle];
}

bool InBattleHex(const Campaign& c, Word d, const TBattleList& b) {
  const TBrigade& div = c.Game.Brgd[d];
  return div.Active && div.LX == b.xx && div.LY == b.yy;
}

bool CheckCombatPhase(Campaign& c) {
  for (Word i = 1; i <= kBattles; ++i) {
    TBattleList& b = c.BattleList[i];
    b.xx = 0;
    b.yy = 0;
    for (Word s = 1; s <= 2; ++s) {
      b.CorpsNmbr[s] = 0;
      b.ResolVal[s] = 0;
      for (Word& corps : b.BtlCorps[s]) corps = 0;
      b.ArtyTotal[s] = 0;
      b.CavTotal[s] = 0;
      b.InfTotal[s] = 0;
      b.ArtyHits[s] = 0;
      b.CavHits[s] = 0;
      b.InfHits[s] = 0;
    }
    b.FortMod = 0;
    b.Intensity = 0;
    b.Terrain = 0;
    b.AtkSd = 0;
    b.BtlMode = 0;
    b.CavSd = 0;
    b.CavSuper = 0;
    b.CurCHQ = 0;
    b.PursuitStn = 0;
  }

  for (TBrigade& div : c.Game.Brgd)
    if (div.Active && !div.InContact) div.Readiness = 0;

  // Entries are opened in the order their first division is met. A period with more
  // battle hexes than the list holds leaves the rest unfought this time; their divisions
  // stay in contact and meet again in the next combat phase.
  Word n = 0;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!div.InContact || !div.Active) continue;
    const Word s = SideIndex(div.Side);
    Word found = 0;
    for (Word i = 1; i <= n; ++i) {
      if (c.BattleList[i].xx == div.LX && c.BattleList[i].yy == div.LY) {
        found = i;
        break;
      }
    }
    if (found != 0) {
      ListCorps(c.BattleList[found], s, div.Crp);
      continue;
    }
    if (n >= kBattles) continue;
    ++n;
    TBattleList& b = c.BattleList[n];
    const bool onMap = div.LX >= 1 && div.LX <= kMapColumns && div.LY >= 1 && div.LY <= kMapRows;
    const TerrainMap* cell = onMap ? &c.Map[div.LX][div.LY] : nullptr;
    b.AtkSd = cell != nullptr && cell->Side == 1 ? 2 : 1;
    b.xx = div.LX;
    b.yy = div.LY;
    b.CorpsNmbr[s] = 1;
    b.BtlCorps[s][1] = div.Crp;
    b.Terrain = cell != nullptr ? cell->Terrain : 0;
  }
  return AnyBattle(c);
}

bool LookForAdjacentBattles(Campaign& c) {
  for (Word i = 1; i <= kBattles; ++i) CountForcesInBattle(c, i);
  // The totals are those before any merge: a battle that has taken in a neighbour keeps
  // its old size for the rest of this pass.
  std::uint32_t size[kBattles + 1] = {};
  bool fights[kBattles + 1] = {};
  for (Word i = 1; i <= kBattles; ++i) {
    const TBattleList& b = c.BattleList[i];
    size[i] = static_cast<std::uint32_t>(Total(b, 1)) + Total(b, 2);
    fights[i] = Total(b, 1) > 10 && Total(b, 2) > 10;
  }
  bool merged = false;
  for (Word i = 1; i <= kBattles; ++i) {
    if (!fights[i]) continue;
    for (Word j = 1; j <= kBattles; ++j) {
      const TBattleList& bi = c.BattleList[i];
      const TBattleList& bj = c.BattleList[j];
      // An empty entry has no hex; the units "standing" at (0, 0) are not on the map.
      if (bj.xx == 0) continue;
      if (Distance(bi.xx, bi.yy, bj.xx, bj.yy) != 1 || size[i] <= size[j]) continue;
      MergeBattles(c, i, j);
      merged = true;
    }
  }
  return merged;
}

void MergeBattles(Campaign& c, Word into, Word from) {
  const Word toX = c.BattleList[into].xx;
  const Word toY = c.BattleList[into].yy;
  const Word fromX = c.BattleList[from].xx;
  const Word fromY = c.BattleList[from].yy;
  for (TBrigade& div : c.Game.Brgd) {
    if (!div.Active || div.LX != fromX || div.LY != fromY) continue;
    div.LX = toX;
    div.LY = toY;
  }
  for (TCorps& crp : c.Game.CrpsHQ) {
    if (!crp.Active || crp.LX != fromX || crp.LY != fromY) continue;
    crp.LX = toX;
    crp.LY = toY;
  }
  for (TArmy& army : c.Game.ArmyHQ) {
    if (!army.Active || army.LX != fromX || army.LY != fromY) continue;
    army.LX = toX;
    army.LY = toY;
  }
}

bool CheckForIllegalBattle(Campaign& c) {
  for (Word i = 1; i <= kBattles; ++i) {
    TBattleList& b = c.BattleList[i];
    if (b.xx == 0) continue;
    if (b.CorpsNmbr[1] == 0 || b.CorpsNmbr[2] == 0) {
      b.xx = 0;
      b.yy = 0;
    } else {
      CountForcesInBattle(c, i);
      // Guns alone do not hold a battle.
      for (Word s = 1; s <= 2; ++s) {
        if (b.InfTotal[s] == 0 && b.CavTotal[s] == 0) {
          b.xx = 0;
          b.yy = 0;
        }
      }
    }
    b.btltype = ClassifyBattle(c, i);
  }
  return AnyBattle(c);
}

Word ClassifyBattle(Campaign& c, Word b) {
  TBattleList& bl = c.BattleList[b];
  // Whether a side crossed a river into the hex decides whether it can get away; it is
  // worked out here from the divisions on the hex, as the fire will work it out again,
  // rather than read from whatever battle this entry held in an earlier phase.
  bl.CrossedRiver = RiverCrossingSide(c, bl);

  Word type = kFullBattle;
  const bool cavOnly1 = bl.InfTotal[1] == 0 && bl.CavTotal[1] != 0;
  const bool cavOnly2 = bl.InfTotal[2] == 0 && bl.CavTotal[2] != 0;
  if (cavOnly1 && cavOnly2) {
    const bool screen1 = MostlyScreening(c, bl, 1);
    const bool screen2 = MostlyScreening(c, bl, 2);
    if (screen1 && screen2)
      type = kCavalryBothScreening;
    else if (screen1)
      type = kCavalryFranceScreening;
    else if (screen2)
      type = kCavalryPrussiaScreening;
    else
      type = kCavalryNeitherScreening;
  }

  const std::uint32_t t1 = Total(bl, 1);
  const std::uint32_t t2 = Total(bl, 2);
  if (t1 < 20) {
    if (t2 > 3 * t1 && bl.CrossedRiver != 1)
      type = bl.CavTotal[1] >= bl.InfTotal[1] ? kFranceWithdraws : kFranceCaught;
  } else if (t2 > 4 * t1 && bl.CrossedRiver != 1) {
    type = bl.CavTotal[1] >= bl.CavTotal[2] ? kFranceWithdraws : kFranceCaught;
  }
  if (t2 < 20) {
    if (t1 > 3 * t2 && bl.CrossedRiver != 2)
      type = bl.CavTotal[2] >= bl.InfTotal[2] ? kPrussiaWithdraws : kPrussiaCaught;
  } else if (t1 > 4 * t2 && bl.CrossedRiver != 2) {
    type = bl.CavTotal[2] >= bl.CavTotal[1] ? kPrussiaWithdraws : kPrussiaCaught;
  }
  return type;
}

void CountForcesInBattle(Campaign& c, Word b) {
  TBattleList& bl = c.BattleList[b];
  std::uint32_t weighted[3] = {0, 0, 0};
  std::uint32_t sum[3] = {0, 0, 0};
  for (Word s = 1; s <= 2; ++s) {
    bl.Readiness[s] = 0;
    bl.ArtyTotal[s] = 0;
    bl.CavTotal[s] = 0;
    bl.InfTotal[s] = 0;
  }
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!InBattleHex(c, d, bl)) continue;
    const Word s = SideIndex(div.Side);
    if (div.TrType == kInfantryArm)
      bl.InfTotal[s] = static_cast<Word>(bl.InfTotal[s] + div.Strngth);
    if (div.TrType == kCavalryArm) bl.CavTotal[s] = static_cast<Word>(bl.CavTotal[s] + div.Strngth);
    if (div.TrType == kArtilleryArm)
      bl.ArtyTotal[s] = static_cast<Word>(bl.ArtyTotal[s] + div.Strngth);
    // Summed wide: readiness times strength outgrows a Word on a crowded hex.
    weighted[s] += static_cast<std::uint32_t>(div.Readiness) * div.Strngth;
    sum[s] += div.Strngth;
  }
  for (Word s = 1; s <= 2; ++s)
    bl.Readiness[s] = sum[s] != 0 ? static_cast<Word>(weighted[s] * 10 / sum[s]) : Word{0};
}

}  // namespace korvane
