#include "flow/housekeeping.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "command/report_writing.h"
#include "command/reports.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/visibility.h"
#include "supply/wagons.h"
#include "safeguards.h"

namespace korvane {

namespace {

// Corps due in this many periods or more never arrive.
constexpr Byte kNeverArrives = 250;

// A town that keeps its holder still tells a fog-bound army when its stock has changed
// since the army last heard: the nearest army of that side gets the figure.
void ReportTownStock(Campaign& c, Word t, Word side) {
  const TCities& town = c.Game.Cities[t];
  Word army = 0;
  Word best = 100;
  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& hq = c.Game.ArmyHQ[a];
    if (!hq.Active || hq.Side != side) continue;
    const Word d = Distance(town.LX, town.LY, hq.LX, hq.LY);
    if (d < best) {
      best = d;
      army = a;
    }
  }
  if (army == 0) return;
  const Word r = GetAvailableCaptureReport(c);
  if (r == 0) return;
  TCaptureReports& report = c.Game.CaptReports[r];
  report.FromCrp = 0;
  report.Town = t;
  report.Supplies = town.Spls;
  report.Foraged = 0;
  AddressReport(c, report, army, side, {town.LX, town.LY});
  report.Active = true;
}

// The rows within two steps of a division in each column near it: for the parity of the
// division's column and a column offset -2..2, the first and last row offsets. The hexes
// within two steps meet each of those columns in one run of rows.
struct RowRun {
  int first = 3;
  int last = -3;
};
constexpr std::array<std::array<RowRun, 5>, 2> MakeRowRuns() {
  std::array<std::array<RowRun, 5>, 2> out{};
  for (int odd = 0; odd < 2; ++odd) {
    for (const HexOffset& o : kNearHexes[static_cast<std::size_t>(odd)]) {
      RowRun& run = out[static_cast<std::size_t>(odd)][static_cast<std::size_t>(o.dx + 2)];
      run.first = std::min(run.first, o.dy);
      run.last = std::max(run.last, o.dy);
    }
  }
  return out;
}
constexpr auto kRowRuns = MakeRowRuns();

// The rows y + first .. y + last for every row y set in `rows`.
std::uint64_t Smear(std::uint64_t rows, const RowRun& run) {
  std::uint64_t out = 0;
  for (int k = run.first; k <= run.last; ++k) out |= k >= 0 ? rows << k : rows >> -k;
  return out;
}

}  // namespace

// Occupation settles only the hexes of the rectangle (where a division has just moved),
// but proximity is judged over the whole play area every time: a division's reach of two
// hexes extends past any rectangle. Towns are left to occupation alone, so a garrison
// must be driven out before its town changes hands.
//
// It runs after every division's step, so it works a column at a time: bit y of a
// column's word stands for row y, and the hexes near a side's divisions are those words
// smeared over the rows each division reaches. Only the hexes that one side alone
// occupies or is near can change hands, and only they are visited.
void MarkHexControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2) {
  const PlayRect area = PlayArea(c);
  if (area.x1 > area.x2 || area.y1 > area.y2) return;

  // A division more than two columns or rows beyond the map is near none of its hexes.
  constexpr int kColumns = kMapColumns + 3;
  constexpr Word kFarColumn = kMapColumns + 2;
  constexpr Word kFarRow = kMapRows + 2;
  using Columns = std::array<std::uint64_t, kColumns>;
  Columns frenchIn{};
  Columns othersIn{};
  std::array<Columns, 2> at{};  // where the divisions of France and of Prussia stand
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!div.Active) continue;
    if (area.Holds(div.LX, div.LY))
      (div.Side == kFrance ? frenchIn : othersIn)[div.LX] |= std::uint64_t{1} << div.LY;
    if (!IsSide(div.Side) || div.LX > kFarColumn || div.LY > kFarRow) continue;
    at[div.Side == kFrance ? 0 : 1][div.LX] |= std::uint64_t{1} << div.LY;
  }
  std::array<Columns, 2> near{};
  for (std::size_t s = 0; s < 2; ++s) {
    for (int x = 0; x < kColumns; ++x) {
      const std::uint64_t rows = at[s][static_cast<std::size_t>(x)];
      if (rows == 0) continue;
      const auto& runs = kRowRuns[Tester(static_cast<Word>(x), 0) ? 1 : 0];
      for (int dx = -2; dx <= 2; ++dx) {
        const int to = x + dx;
        if (to < area.x1 || to > area.x2) continue;
        near[s][static_cast<std::size_t>(to)] |=
            Smear(rows, runs[static_cast<std::size_t>(dx + 2)]);
      }
    }
  }

  auto rowsBetween = [](int first, int last) -> std::uint64_t {
    if (first > last) return 0;
    return ((std::uint64_t{1} << (last - first + 1)) - 1) << first;
  };
  const std::uint64_t areaRows = rowsBetween(area.y1, area.y2);
  const std::uint64_t rectRows =
      rowsBetween(std::max<int>(Y1, area.y1), std::min<int>(Y2, area.y2));
  for (int x = area.x1; x <= area.x2; ++x) {
    const auto i = static_cast<std::size_t>(x);
    const bool inRect = x >= X1 && x <= X2;
    const std::uint64_t occupiedFrench = inRect ? frenchIn[i] & rectRows : 0;
    const std::uint64_t occupiedOthers = inRect ? othersIn[i] & rectRows : 0;
    const std::uint64_t nearFrench = near[0][i] & areaRows;
    const std::uint64_t nearPrussians = near[1][i] & areaRows;
    std::uint64_t visit = (occupiedFrench ^ occupiedOthers) | (nearFrench ^ nearPrussians);
    while (visit != 0) {
      const int y = std::countr_zero(visit);
      visit &= visit - 1;
      TerrainMap& cell = c.Map[x][y];
      if (cell.Terrain == kSea) continue;
      const std::uint64_t bit = std::uint64_t{1} << y;
      if ((occupiedFrench & ~occupiedOthers & bit) != 0) cell.Side = static_cast<Byte>(kFrance);
      if ((occupiedOthers & ~occupiedFrench & bit) != 0) cell.Side = static_cast<Byte>(kPrussia);
      if (cell.Terrain == kTownTerrain) continue;
      if ((nearFrench & ~nearPrussians & bit) != 0) cell.Side = static_cast<Byte>(kFrance);
      if ((nearPrussians & ~nearFrench & bit) != 0) cell.Side = static_cast<Byte>(kPrussia);
    }
  }
}

void MarkHexControlByScan(Campaign& c, Word X1, Word Y1, Word X2, Word Y2) {
  const PlayRect area = PlayArea(c);
  const auto& brgd = c.Game.Brgd;
  for (int x = std::max<int>(X1, area.x1); x <= std::min<int>(X2, area.x2); ++x) {
    for (int y = std::max<int>(Y1, area.y1); y <= std::min<int>(Y2, area.y2); ++y) {
      TerrainMap& cell = c.Map[x][y];
      if (cell.Terrain == kSea) continue;
      int french = 0;
      int others = 0;
      for (const TBrigade& div : brgd) {
        if (!div.Active || div.LX != x || div.LY != y) continue;
        ++(div.Side == kFrance ? french : others);
      }
      if (french > 0 && others == 0) cell.Side = static_cast<Byte>(kFrance);
      if (others > 0 && french == 0) cell.Side = static_cast<Byte>(kPrussia);
    }
  }
  for (int x = area.x1; x <= area.x2; ++x) {
    for (int y = area.y1; y <= area.y2; ++y) {
      TerrainMap& cell = c.Map[x][y];
      if (cell.Terrain == kSea || cell.Terrain == kTownTerrain) continue;
      Table<int, kSides> near{};
      for (const TBrigade& div : brgd) {
        if (!div.Active || !IsSide(div.Side)) continue;
        if (Distance(static_cast<Word>(x), static_cast<Word>(y), div.LX, div.LY) <= 2)
          ++near[div.Side];
      }
      if (near[kFrance] > 0 && near[kPrussia] == 0) cell.Side = static_cast<Byte>(kFrance);
      if (near[kPrussia] > 0 && near[kFrance] == 0) cell.Side = static_cast<Byte>(kPrussia);
    }
  }
}

void DetermineControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2) {
  TGame& g = c.Game;
  MarkHexControl(c, X1, Y1, X2, Y2);

  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = g.Cities[t];
    if (!town.Active || !OnPlayArea(c, town.LX, town.LY)) continue;
    const Word s = c.Map[town.LX][town.LY].Side;
    if (s == 0) continue;

    if (town.Side == s) {
      if (g.Current.Period == kMorning && FogOf(c, s) == kFullFog && town.ReportedSply != town.Spls)
        ReportTownStock(c, t, s);
      continue;
    }

    town.Side = static_cast<Byte>(s);
    for (Word a = 1; a <= kArmies; ++a) {
      TArmy& hq = g.ArmyHQ[a];
      if (hq.Active && hq.CommSource == t && hq.Side != s) hq.NoLOC = true;
    }
    const Word total = static_cast<Word>(town.Forage + town.Spls);
    Word corps = 0;
    Word spls = 0;
    Word forage = 0;
    (void)SuppliesCaptured(c, corps, spls, forage, t);
    ReportTownCapture(c, t, corps, spls, forage, total);
  }
}

void ReportTownCapture(Campaign& c, Word Town, Word Corps, Word Spls, Word Forage, Word Total) {
  if (Corps < 1 || Corps > kCorps) return;
  const TCorps& crp = c.Game.CrpsHQ[Corps];
  const TCities& town = c.Game.Cities[Town];
  const Word s = town.Side;

  if (FogOf(c, s) == kFullFog) {
    if (const Word r = GetAvailableCaptureReport(c); r != 0) {
      TCaptureReports& report = c.Game.CaptReports[r];
      report.FromCrp = Corps;
      report.Town = Town;
      report.Supplies = Spls;
      report.Foraged = Forage;
      AddressReport(c, report, crp.Army, crp.Side, {crp.LX, crp.LY});
      report.Active = true;
    }
    WriteGeneralReport(c, Corps);
  } else if (FogOf(c, c.PlayerSide) != kFullFog) {
    if (s == kPrussia) c.UI.MessageDialog(town.Name.str() + " has fallen to Prussia.");
    if (s == kFrance) c.UI.MessageDialog(town.Name.str() + " has fallen to France.");
    c.UI.MessageDialog(std::to_string(Total) + " supplies foraged by " + CorpsLeaderName(c, Corps),
                       CorpsAffair(c, Corps));
  }
}

// The countdown and the arrival happen in the same pass, so a corps due in k periods
// arrives on the k-th call. A corps arrives where it stands only on ground its own side
// holds; otherwise it marches in at its army's entry point.
void CheckForReinforcements(Campaign& c) {
  TGame& g = c.Game;
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = g.CrpsHQ[k];
    if (crp.Active && crp.EntryTurn != 0) crp.Active = false;
    if (!crp.Active && crp.EntryTurn > 0 && crp.EntryTurn < kNeverArrives) --crp.EntryTurn;
    if (crp.Active || crp.EntryTurn != 0) continue;

    crp.Active = true;
    if (!OnPlayArea(c, crp.LX, crp.LY) || c.Map[crp.LX][crp.LY].Side != crp.Side) {
      if (crp.Army < 1 || crp.Army > kArmies) {
        crp.Active = false;
        continue;
      }
      crp.LX = g.ArmyHQ[crp.Army].EnterPtX;
      crp.LY = g.ArmyHQ[crp.Army].EnterPtY;
    }

    if (crp.Side == c.PlayerSide)
      c.UI.MessageDialog(CorpsLeaderName(c, k) + " has arrived!", AboutCorps(k));
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = g.Brgd[d];
      if (div.Crp != k) continue;
      div.Active = true;
      div.LX = crp.LX;
      div.LY = crp.LY;
      div.EntryTurn = 0;
    }
  }
}

void GoodMorningStuff(Campaign& c) {
  TGame& g = c.Game;

  // The Prussian columns start the day a step ahead.
  for (TBrigade& div : g.Brgd)
    if (div.Active && div.Side == kPrussia) ++div.MovePulses;

  // A night's rest, shorter for troops facing the enemy; only supplied troops recover.
  for (TBrigade& div : g.Brgd) {
    if (div.DaysWOSpls != 0) continue;
    const Word rest = div.InContact ? 2 : 4;
    div.Fatigue = div.Fatigue <= rest ? 0 : static_cast<Word>(div.Fatigue - rest);
  }

  DailyConvoys(c);
  HospitalGrowth(c);
  ReturnOfWounded(c);

  const bool playerSees = FogOf(c, c.PlayerSide) != kFullFog;
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active) continue;
    crp.RestDay = crp.OrderRest;
    if (crp.OrderRest && crp.Side == c.PlayerSide && playerSees)
      c.UI.MessageDialog("Corps under " + CorpsLeaderName(c, k) + " is resting", CorpsAffair(c, k));
    crp.OrderRest = false;
  }
}

void SkirmishReset(Campaign& c) {
  for (auto& column : c.Map) {
    for (TerrainMap& cell : column) {
      cell.LastStrngth[1] = 0;
      cell.LastStrngth[2] = 0;
      cell.Skirmish = false;
    }
  }
  for (const TBrigade& div : c.Game.Brgd) {
    if (!div.Active || !IsSide(div.Side) || !OnPlayArea(c, div.LX, div.LY)) continue;
    Word& total = c.Map[div.LX][div.LY].LastStrngth[div.Side];
    total = static_cast<Word>(total + div.Strngth);
  }
  for (const TBattleList& battle : c.BattleList) {
    if (battle.btltype != 9 && battle.btltype != 10) continue;
    if (OnPlayArea(c, battle.xx, battle.yy)) c.Map[battle.xx][battle.yy].Skirmish = true;
  }
}

}  // namespace korvane
