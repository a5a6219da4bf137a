#include "flow/sighting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "command/report_writing.h"
#include "command/reports.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/division_grid.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

Word OppositeSide(Word side) {
  if (side == kFrance) return kPrussia;
  if (side == kPrussia) return kFrance;
  return 0;
}

// The strength is a scout's estimate: up to five more than the truth.
void FillSighting(Campaign& c, TEnemyReports& report, Word enemy) {
  const TBrigade& seen = c.Game.Brgd[enemy];
  report.EnemyID = enemy;
  report.LocX = seen.LX;
  report.LocY = seen.LY;
  report.Strngth = static_cast<Word>(seen.Strngth + Random(c, 6));
}

// The observer's corps sends the sighting to its army, and its own situation with it.
void CorpsReportsSighting(Campaign& c, Word corps, Word enemy) {
  const TCorps& crp = c.Game.CrpsHQ[corps];
  if (const Word r = GetAvailableEnemyReport(c); r != 0) {
    TEnemyReports& report = c.Game.EnemyReports[r];
    report.FromCrp = corps;
    report.Sympathizer = 0;
    FillSighting(c, report, enemy);
    report.CrpID = c.Game.Brgd[enemy].Crp;
    AddressReport(c, report, crp.Army, crp.Side, {crp.LX, crp.LY});
    report.Active = true;
  }
  WriteGeneralReport(c, corps);
}

// The townsfolk of a fortress send word of an enemy at their gates to the first army
// of the side opposing it.
void TownReportsSighting(Campaign& c, Word town, Word enemy) {
  const Word side = OppositeSide(c.Game.Brgd[enemy].Side);
  Word army = 0;
  for (Word a = 1; a <= kArmies && army == 0; ++a)
    if (c.Game.ArmyHQ[a].Side == side) army = a;
  const Word r = GetAvailableEnemyReport(c);
  if (r == 0) return;
  const TCities& t = c.Game.Cities[town];
  TEnemyReports& report = c.Game.EnemyReports[r];
  report.FromCrp = 0;
  report.Sympathizer = town;
  FillSighting(c, report, enemy);
  report.CrpID = 0;
  AddressReport(c, report, army, side, {t.LX, t.LY});
  report.Active = true;
}

}  // namespace

namespace {

// adjacent[odd][dx + 1][dy + 1]: a hex (dx, dy) away from one in an even (odd = 0) or
// odd column is next to it.
constexpr std::array<std::array<std::array<bool, 3>, 3>, 2> MakeAdjacent() {
  std::array<std::array<std::array<bool, 3>, 3>, 2> out{};
  for (int odd = 0; odd < 2; ++odd)
    for (int dir = 1; dir <= 6; ++dir) {
      const HexOffset o =
          kDirectionOffsets[static_cast<std::size_t>(odd)][static_cast<std::size_t>(dir)];
      out[static_cast<std::size_t>(odd)][static_cast<std::size_t>(o.dx + 1)]
         [static_cast<std::size_t>(o.dy + 1)] = true;
    }
  return out;
}
constexpr auto kAdjacent = MakeAdjacent();

bool OnTheMap(Word x, Word y) {
  return x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows;
}

// Fortresses see the divisions next to them that no division has seen, in town order.
// A fortress on the map is next to a division on the map exactly when it is one of the
// division's six neighbours, which is cheaper to ask than the distance.
void FortressesSight(Campaign& c) {
  auto& brgd = c.Game.Brgd;
  // Only towns with a fortress can see; the rest are passed over in the scan anyway.
  struct Fort {
    Word town;
    Word x;
    Word y;
    Byte side;
    bool onMap;
  };
  std::array<Fort, kTowns> forts{};
  int fortCount = 0;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    if (town.Active && town.Fort != 0)
      forts[static_cast<std::size_t>(fortCount++)] = {t, town.LX, town.LY, town.Side,
                                                      OnTheMap(town.LX, town.LY)};
  }
  if (fortCount == 0) return;
  for (Word i = 1; i <= kDivisions; ++i) {
    TBrigade& div = brgd[i];
    if (!div.Active || div.Known) continue;
    const bool divOnMap = OnTheMap(div.LX, div.LY);
    const auto& adjacent = kAdjacent[Tester(div.LX, 0) ? 1 : 0];
    for (int f = 0; f < fortCount; ++f) {
      const Fort& fort = forts[static_cast<std::size_t>(f)];
      if (fort.side == div.Side) continue;
      if (divOnMap && fort.onMap) {
        const int dx = fort.x - div.LX;
        const int dy = fort.y - div.LY;
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
        if (!adjacent[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dy + 1)]) continue;
      } else if (Distance(fort.x, fort.y, div.LX, div.LY) != 1) {
        continue;
      }
      div.Known = true;
      if (!div.WasKnown && FogOf(c, OppositeSide(div.Side)) == kFullFog)
        TownReportsSighting(c, fort.town, i);
      break;
    }
  }
}

// Calls visit(j) for every division j set in the mask, lowest first.
template <class Visit>
void ForEachDivision(DivisionGrid::Mask mask, Visit visit) {
  for (std::size_t w = 0; w < mask.size(); ++w) {
    while (mask[w] != 0) {
      const int bit = std::countr_zero(mask[w]);
      mask[w] &= mask[w] - 1;
      visit(static_cast<Word>(w * 64 + static_cast<std::size_t>(bit) + 1));
    }
  }
}

// The rows within reach of a hex in each column near it: for a column's parity, a reach
// of one or two steps and a column offset -2..2, the first and last row offsets (first >
// last when the column is out of reach). A hex's neighbourhood meets each column in one
// run of rows.
struct RowSpan {
  int first = 1;
  int last = 0;
};
using ColumnSpans = std::array<RowSpan, 5>;

constexpr std::array<std::array<ColumnSpans, 2>, 2> MakeReachSpans() {
  std::array<std::array<ColumnSpans, 2>, 2> out{};
  for (int odd = 0; odd < 2; ++odd) {
    for (int reach = 1; reach <= 2; ++reach) {
      ColumnSpans& spans = out[static_cast<std::size_t>(odd)][static_cast<std::size_t>(reach - 1)];
      const int count = reach == 1 ? kWithinOne : kWithinTwo;
      for (int k = 0; k < count; ++k) {
        const HexOffset o = kNearHexes[static_cast<std::size_t>(odd)][static_cast<std::size_t>(k)];
        RowSpan& span = spans[static_cast<std::size_t>(o.dx + 2)];
        if (span.first > span.last) {
          span = {o.dy, o.dy};
        } else {
          span.first = std::min(span.first, o.dy);
          span.last = std::max(span.last, o.dy);
        }
      }
    }
  }
  return out;
}
constexpr auto kReachSpans = MakeReachSpans();

// Where the divisions of sides 0, 1 and 2 stand, a word per column (bit y + 2 of word
// x + 2, so that two steps past any edge still fall inside), and for each of those sides
// where the divisions of the others stand.
struct SideColumns {
  using Columns = std::array<std::uint64_t, kMapColumns + 5>;
  std::array<Columns, 3> others{};

  // False when some active division has a side beyond 2; the columns are then unused.
  bool Fill(const TGame& g) {
    std::array<Columns, 3> of{};
    for (int d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = g.Brgd[d];
      if (!b.Active) continue;
      if (b.Side > 2) return false;
      of[b.Side][static_cast<std::size_t>(b.LX + 2)] |= std::uint64_t{1} << (b.LY + 2);
    }
    for (std::size_t x = 0; x < of[0].size(); ++x) {
      others[0][x] = of[1][x] | of[2][x];
      others[1][x] = of[0][x] | of[2][x];
      others[2][x] = of[0][x] | of[1][x];
    }
    return true;
  }

  // Whether any division of a side other than `side` stands within reach of (x, y).
  bool OthersWithin(Word side, Word x, Word y, int reach) const {
    const ColumnSpans& spans =
        kReachSpans[Tester(x, 0) ? 1 : 0][static_cast<std::size_t>(reach - 1)];
    const Columns& cols = others[side];
    for (int dx = -reach; dx <= reach; ++dx) {
      const RowSpan& span = spans[static_cast<std::size_t>(dx + 2)];
      if (span.first > span.last) continue;
      const std::uint64_t rows = ((std::uint64_t{1} << (span.last - span.first + 1)) - 1)
                                 << (y + 2 + span.first);
      if ((cols[static_cast<std::size_t>(x + 2 + dx)] & rows) != 0) return true;
    }
    return false;
  }
};

// What a sighting of a division or a town rests on, packed for comparing.
std::uint64_t SightingKey(const TBrigade& b) {
  return std::uint64_t{b.LX} | std::uint64_t{b.LY} << 16 | std::uint64_t{b.Side} << 32 |
         std::uint64_t{b.TrType} << 40 | std::uint64_t{b.Active} << 48 |
         std::uint64_t{b.InContact} << 49 | std::uint64_t{b.Known} << 50;
}
std::uint64_t SightingKey(const TCities& t) {
  return std::uint64_t{t.LX} | std::uint64_t{t.LY} << 16 | std::uint64_t{t.Side} << 32 |
         std::uint64_t{t.Fort} << 40 | std::uint64_t{t.Active} << 56;
}

bool SameScene(const Campaign& c) {
  const SightingMemo& memo = c.LastSighting;
  if (!memo.valid) return false;
  for (Word d = 1; d <= kDivisions; ++d)
    if (SightingKey(c.Game.Brgd[d]) != memo.divisions[d]) return false;
  for (Word t = 1; t <= kTowns; ++t)
    if (SightingKey(c.Game.Cities[t]) != memo.towns[t]) return false;
  return true;
}

void RememberScene(Campaign& c) {
  SightingMemo& memo = c.LastSighting;
  for (Word d = 1; d <= kDivisions; ++d) memo.divisions[d] = SightingKey(c.Game.Brgd[d]);
  for (Word t = 1; t <= kTowns; ++t) memo.towns[t] = SightingKey(c.Game.Cities[t]);
  memo.valid = true;
}

// Only the hexes within an observer's reach can hold what it sees, and taking their
// divisions in table order visits them exactly as a scan of the whole table would.
void SightingAround(Campaign& c) {
  DivisionGrid& grid = c.HexDivisions;
  if (!grid.Fill(c.Game)) {
    SightingByPairScan(c);
    return;
  }
  auto& brgd = c.Game.Brgd;

  // A division's contact depends on the others' places and sides only, so its memory
  // can be moved on in the same pass.
  for (Word i = 1; i <= kDivisions; ++i) {
    TBrigade& div = brgd[i];
    if (div.Active) {
      div.InContact = false;
      ForEachDivision(grid.In(div.LX, div.LY), [&](Word j) {
        if (brgd[j].Side != div.Side) div.InContact = true;
      });
    }
    div.WasKnown = div.Known;
    div.Known = div.InContact;
  }

  // Most divisions have nobody of another side within reach; they are passed over at
  // once.
  SideColumns sides;
  const bool bySide = sides.Fill(c.Game);
  for (Word i = 1; i <= kDivisions; ++i) {
    TBrigade& observer = brgd[i];
    if (!observer.Active) continue;
    const bool cavalry = observer.TrType == kCavalryArm;
    if (bySide && !sides.OthersWithin(observer.Side, observer.LX, observer.LY, cavalry ? 2 : 1))
      continue;
    const Neighbourhood& near = kNearHexes[Tester(observer.LX, 0) ? 1 : 0];
    const int reach = cavalry ? kWithinTwo : kWithinOne;
    DivisionGrid::Mask seen{};
    for (int k = 0; k < reach; ++k) {
      const HexOffset o = near[static_cast<std::size_t>(k)];
      const DivisionGrid::Mask m = grid.In(observer.LX + o.dx, observer.LY + o.dy);
      seen[0] |= m[0];
      seen[1] |= m[1];
    }
    ForEachDivision(seen, [&](Word j) {
      TBrigade& target = brgd[j];
      if (target.Side == observer.Side || target.Known) return;
      target.Known = true;
      if (!cavalry) observer.Known = true;
      if (!target.WasKnown && FogOf(c, observer.Side) == kFullFog && observer.Crp != 0)
        CorpsReportsSighting(c, observer.Crp, j);
    });
  }
  grid.Empty();

  FortressesSight(c);
}

}  // namespace

// Known is rebuilt from scratch on every call and WasKnown keeps the previous answer,
// so a division is reported when it comes into view, not for as long as it stays there.
// Draws happen only for reports actually written, in the order the divisions are seen.
void Sighting(Campaign& c) {
  if (SameScene(c)) {
    for (TBrigade& div : c.Game.Brgd) div.WasKnown = div.Known;
    return;
  }
  SightingAround(c);
  RememberScene(c);
}

void ForgetSighting(Campaign& c) {
  c.LastSighting.valid = false;
}

// Known is rebuilt from scratch on every call and WasKnown keeps the previous answer,
// so a division is reported when it comes into view, not for as long as it stays there.
// Draws happen only for reports actually written, in the order the divisions are seen.
void SightingByPairScan(Campaign& c) {
  auto& brgd = c.Game.Brgd;

  for (Word i = 1; i <= kDivisions; ++i) {
    TBrigade& div = brgd[i];
    if (!div.Active) continue;
    div.InContact = false;
    for (const TBrigade& other : brgd) {
      if (other.Active && other.Side != div.Side &&
          Distance(div.LX, div.LY, other.LX, other.LY) == 0)
        div.InContact = true;
    }
  }

  for (TBrigade& div : brgd) {
    div.WasKnown = div.Known;
    div.Known = div.InContact;
  }

  for (Word i = 1; i <= kDivisions; ++i) {
    TBrigade& observer = brgd[i];
    if (!observer.Active) continue;
    const bool cavalry = observer.TrType == kCavalryArm;
    for (Word j = 1; j <= kDivisions; ++j) {
      TBrigade& target = brgd[j];
      if (!target.Active || target.Side == observer.Side || target.Known) continue;
      const Word d = Distance(observer.LX, observer.LY, target.LX, target.LY);
      if (cavalry ? d > 2 : d > 1) continue;
      target.Known = true;
      if (!cavalry) observer.Known = true;
      if (!target.WasKnown && FogOf(c, observer.Side) == kFullFog && observer.Crp != 0)
        CorpsReportsSighting(c, observer.Crp, j);
    }
  }

  for (Word i = 1; i <= kDivisions; ++i) {
    TBrigade& div = brgd[i];
    if (!div.Active || div.Known) continue;
    for (Word t = 1; t <= kTowns; ++t) {
      const TCities& town = c.Game.Cities[t];
      if (!town.Active || town.Fort == 0 || town.Side == div.Side) continue;
      if (Distance(town.LX, town.LY, div.LX, div.LY) != 1) continue;
      div.Known = true;
      if (!div.WasKnown && FogOf(c, OppositeSide(div.Side)) == kFullFog)
        TownReportsSighting(c, t, i);
      break;
    }
  }
}

}  // namespace korvane
