#include "flow/housekeeping.h"

#include <algorithm>
#include <array>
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

}  // namespace

// Occupation settles only the hexes of the rectangle (where a division has just moved),
// but proximity is judged over the whole play area every time: a division's reach of two
// hexes extends past any rectangle. Towns are left to occupation alone, so a garrison
// must be driven out before its town changes hands.
void MarkHexControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2) {
  const PlayRect area = PlayArea(c);

  // Who stands in each hex (French, others) and which sides are within two hexes of it,
  // marked from each division outwards rather than gathered for each hex.
  constexpr std::uint8_t kFrenchIn = 1;
  constexpr std::uint8_t kOthersIn = 2;
  constexpr std::uint8_t kFrenchNear = 4;
  constexpr std::uint8_t kPrussiansNear = 8;
  std::array<std::array<std::uint8_t, kMapRows + 1>, kMapColumns + 1> seen{};
  // The hexes marked, each once: only they can change hands, so only they are visited.
  // (Left unfilled: only the entries written are read.)
  std::array<std::array<Byte, 2>, kMapColumns * kMapRows> marked;
  std::size_t markedCount = 0;
  auto mark = [&](int x, int y, std::uint8_t what) {
    std::uint8_t& m = seen[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (m == 0) marked[markedCount++] = {static_cast<Byte>(x), static_cast<Byte>(y)};
    m |= what;
  };

  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (!div.Active) continue;
    if (area.Holds(div.LX, div.LY))
      mark(div.LX, div.LY, div.Side == kFrance ? kFrenchIn : kOthersIn);
    if (!IsSide(div.Side)) continue;
    const std::uint8_t near = div.Side == kFrance ? kFrenchNear : kPrussiansNear;
    for (const HexOffset& o : kNearHexes[Tester(div.LX, 0) ? 1 : 0]) {
      const int x = div.LX + o.dx;
      const int y = div.LY + o.dy;
      if (area.Holds(x, y)) mark(x, y, near);
    }
  }

  // Occupation and then proximity, hex by hex: neither looks at any other hex, so this
  // ends as a pass of each over the whole area would.
  auto settle = [](TerrainMap& cell, std::uint8_t marks, std::uint8_t french, std::uint8_t other) {
    if ((marks & french) != 0 && (marks & other) == 0) cell.Side = static_cast<Byte>(kFrance);
    if ((marks & other) != 0 && (marks & french) == 0) cell.Side = static_cast<Byte>(kPrussia);
  };
  for (std::size_t k = 0; k < markedCount; ++k) {
    const Word x = marked[k][0];
    const Word y = marked[k][1];
    TerrainMap& cell = c.Map[x][y];
    if (cell.Terrain == kSea) continue;
    const std::uint8_t marks = seen[x][y];
    if (x >= X1 && x <= X2 && y >= Y1 && y <= Y2) settle(cell, marks, kFrenchIn, kOthersIn);
    if (cell.Terrain != kTownTerrain) settle(cell, marks, kFrenchNear, kPrussiansNear);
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
    c.UI.MessageDialog(std::to_string(Total) + " supplies foraged by " + CorpsLeaderName(c, Corps));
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

    if (crp.Side == c.PlayerSide) c.UI.MessageDialog(CorpsLeaderName(c, k) + " has arrived!");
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
      c.UI.MessageDialog("Corps under " + CorpsLeaderName(c, k) + " is resting");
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
