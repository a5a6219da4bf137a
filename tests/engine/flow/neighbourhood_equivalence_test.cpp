// Sighting and hex control look only around each division; on random states they must
// do exactly what comparing every division with every other division or hex does:
// the same flags, the same reports from the same draws, the same holders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "files/byte_layout.h"
#include "flow/housekeeping.h"
#include "flow/sighting.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddTown;
using testing::NewCampaign;

struct Lcg {
  std::uint32_t seed;
  int Next(int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  }
  bool Chance(int percent) { return Next(100) < percent; }
};

struct Twins {
  HeadlessFrontend uiA;
  HeadlessFrontend uiB;
  std::unique_ptr<Campaign> near = NewCampaign(uiA);  // looks around each division
  std::unique_ptr<Campaign> scan = NewCampaign(uiB);  // compares every pair
  void Sync() {
    scan->Game = near->Game;
    scan->Map = near->Map;
    scan->RandSeed = near->RandSeed;
  }
};

// Divisions bunched round a few centres so that many stand together or a hex or two
// apart, with a stray off the map now and then (where the pair scan must take over).
void ScatterDivisions(TGame& g, Lcg& rng, int corpsCount) {
  int cx[4];
  int cy[4];
  for (int k = 0; k < 4; ++k) {
    cx[k] = 3 + rng.Next(kMapColumns - 4);
    cy[k] = 3 + rng.Next(kMapRows - 4);
  }
  const int count = 10 + rng.Next(kDivisions - 9);
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& b = g.Brgd[d];
    if (d > count) {
      b.Active = false;
      continue;
    }
    b.Active = !rng.Chance(10);
    b.Side = static_cast<Byte>(rng.Chance(3) ? 0 : 1 + rng.Next(2));
    b.TrType = static_cast<Byte>(1 + rng.Next(3));
    b.Crp = static_cast<Byte>(rng.Chance(15) ? 0 : 1 + rng.Next(corpsCount));
    b.Strngth = static_cast<Word>(500 + rng.Next(5000));
    const int k = rng.Next(4);
    b.LX = static_cast<Word>(std::clamp(cx[k] - 3 + rng.Next(7), 1, kMapColumns));
    b.LY = static_cast<Word>(std::clamp(cy[k] - 3 + rng.Next(7), 1, kMapRows));
    if (rng.Chance(1)) b.LX = 0;
    b.Known = rng.Chance(30);
    b.WasKnown = rng.Chance(30);
    b.InContact = rng.Chance(10);
  }
}

// A campaign with both sides' armies and corps, fortress towns and random fog, so that
// sightings write enemy and general reports and draw for them.
void BuildSightingState(Campaign& c, Lcg& rng) {
  c.Game.Sides[kFrance].Fog = static_cast<Byte>(rng.Chance(70) ? 3 : 1 + rng.Next(2));
  c.Game.Sides[kPrussia].Fog = static_cast<Byte>(rng.Chance(70) ? 3 : 1 + rng.Next(2));
  const Word armies[2] = {AddArmy(c, kFrance, 5, 5), AddArmy(c, kPrussia, 38, 28)};
  int corps = 0;
  for (int k = 0; k < 8; ++k, ++corps)
    AddCorps(c, armies[k % 2], static_cast<Word>(1 + rng.Next(kMapColumns)),
             static_cast<Word>(1 + rng.Next(kMapRows)), "Leader " + std::to_string(k));
  for (int t = 0; t < 12; ++t) {
    const Word town = AddTown(c, static_cast<Word>(1 + rng.Next(kMapColumns)),
                              static_cast<Word>(1 + rng.Next(kMapRows)),
                              "Town " + std::to_string(t), static_cast<Word>(rng.Next(3)));
    c.Game.Cities[town].Fort = static_cast<Byte>(rng.Chance(50) ? 1 : 0);
  }
  ScatterDivisions(c.Game, rng, corps);
  c.RandSeed = static_cast<std::uint32_t>(rng.Next(1 << 30));
}

std::string FirstDivisionDifference(const TGame& a, const TGame& b) {
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& p = a.Brgd[d];
    const TBrigade& q = b.Brgd[d];
    if (p.InContact != q.InContact || p.Known != q.Known || p.WasKnown != q.WasKnown) {
      std::ostringstream out;
      out << "division " << d << ": contact " << p.InContact << "/" << q.InContact << " known "
          << p.Known << "/" << q.Known << " was known " << p.WasKnown << "/" << q.WasKnown;
      return out.str();
    }
  }
  return WriteRecord(a) == WriteRecord(b) ? "" : "the game records differ";
}

TEST(NeighbourhoodEquivalence, SightingMatchesThePairScanOnRandomStates) {
  Lcg rng{2406};
  int mismatches = 0;
  int reports = 0;
  int offMap = 0;
  std::string first;
  for (int state = 0; state < 400; ++state) {
    Twins t;
    BuildSightingState(*t.near, rng);
    t.Sync();
    // Two calls, the divisions shifted a little between them, so that what was known
    // before decides what is reported now.
    for (int call = 0; call < 2; ++call) {
      Sighting(*t.near);
      SightingByPairScan(*t.scan);
      std::string diff = FirstDivisionDifference(t.near->Game, t.scan->Game);
      if (diff.empty() && t.near->RandSeed != t.scan->RandSeed) diff = "the draws differ";
      if (diff.empty() && t.near->HexDivisions.filledCount != 0) diff = "the grid was left filled";
      if (!diff.empty() && ++mismatches == 1)
        first = "state " + std::to_string(state) + " call " + std::to_string(call) + ": " + diff;
      for (Word d = 1; d <= kDivisions; ++d) {
        TBrigade& b = t.near->Game.Brgd[d];
        if (rng.Chance(30)) b.LY = static_cast<Word>(std::clamp(b.LY - 1 + rng.Next(3), 1, 32));
        offMap += b.Active && b.LX == 0;
      }
      t.Sync();
    }
    for (const TEnemyReports& r : t.near->Game.EnemyReports) reports += r.Active;
  }
  EXPECT_EQ(mismatches, 0) << first;
  // The states must have written reports and met the off-map fallback.
  EXPECT_GT(reports, 400);
  EXPECT_GT(offMap, 0);
}

// Sighting skips the looking when the scene is as its last call left it. Between calls
// each state gets one change of a kind the skip must notice (or none, or one it may
// ignore), and must still end as the pair scan does.
TEST(NeighbourhoodEquivalence, RepeatedSightingMatchesThePairScanWhateverChangesBetweenCalls) {
  using Change = void (*)(TGame&, Lcg&);
  struct NamedChange {
    const char* name;
    Change change;
  };
  static const NamedChange kChanges[] = {
      {"nothing", [](TGame&, Lcg&) {}},
      {"a division steps",
       [](TGame& g, Lcg& rng) {
         for (TBrigade& b : g.Brgd)
           if (b.Active && b.LX > 1 && rng.Chance(20)) {
             b.LX = static_cast<Word>(b.LX - 1);
             return;
           }
       }},
      {"knowledge is cleared",
       [](TGame& g, Lcg&) {
         for (TBrigade& b : g.Brgd)
           if (b.Active && b.Known) {
             b.Known = false;
             return;
           }
       }},
      {"contact is set",
       [](TGame& g, Lcg&) {
         for (TBrigade& b : g.Brgd)
           if (!b.InContact) {
             b.InContact = true;
             return;
           }
       }},
      {"WasKnown is flipped",
       [](TGame& g, Lcg&) {
         for (TBrigade& b : g.Brgd) b.WasKnown = !b.WasKnown;
       }},
      {"an arm changes",
       [](TGame& g, Lcg& rng) {
         for (TBrigade& b : g.Brgd)
           if (b.Active && rng.Chance(20)) {
             b.TrType = static_cast<Byte>(b.TrType == kCavalryArm ? 1 : kCavalryArm);
             return;
           }
       }},
      {"a side changes",
       [](TGame& g, Lcg& rng) {
         TBrigade& b = g.Brgd[static_cast<Word>(1 + rng.Next(10))];
         b.Side = static_cast<Byte>(b.Side == kFrance ? kPrussia : kFrance);
       }},
      {"a division falls out",
       [](TGame& g, Lcg&) {
         for (TBrigade& b : g.Brgd)
           if (b.Active && b.Known) {
             b.Active = false;
             return;
           }
       }},
      {"a town loses its fortress",
       [](TGame& g, Lcg&) {
         for (TCities& t : g.Cities)
           if (t.Active && t.Fort != 0) {
             t.Fort = 0;
             return;
           }
       }},
      {"a town changes hands",
       [](TGame& g, Lcg&) {
         for (TCities& t : g.Cities)
           if (t.Active && t.Fort != 0) {
             t.Side = static_cast<Byte>(t.Side == kFrance ? kPrussia : kFrance);
             return;
           }
       }},
  };
  Lcg rng{1806};
  int mismatches = 0;
  int reports = 0;
  std::string first;
  for (int state = 0; state < 300; ++state) {
    Twins t;
    BuildSightingState(*t.near, rng);
    t.Sync();
    const char* before = "nothing";
    for (int call = 0; call < 6; ++call) {
      Sighting(*t.near);
      SightingByPairScan(*t.scan);
      std::string diff = FirstDivisionDifference(t.near->Game, t.scan->Game);
      if (diff.empty() && t.near->RandSeed != t.scan->RandSeed) diff = "the draws differ";
      if (!diff.empty() && ++mismatches == 1)
        first = "state " + std::to_string(state) + " call " + std::to_string(call) + " after " +
                before + ": " + diff;
      const NamedChange& change = kChanges[rng.Next(static_cast<int>(std::size(kChanges)))];
      change.change(t.near->Game, rng);
      before = change.name;
      t.Sync();
    }
    for (const TEnemyReports& r : t.near->Game.EnemyReports) reports += r.Active;
  }
  EXPECT_EQ(mismatches, 0) << first;
  EXPECT_GT(reports, 400);
}

TEST(NeighbourhoodEquivalence, HexControlMatchesTheScanOnRandomStates) {
  Lcg rng{1415};
  int mismatches = 0;
  int changed = 0;
  std::string first;
  for (int state = 0; state < 300; ++state) {
    Twins t;
    TGame& g = t.near->Game;
    if (rng.Chance(30)) {
      g.StartX = static_cast<Word>(1 + rng.Next(6));
      g.StartY = static_cast<Word>(1 + rng.Next(6));
      g.EndX = static_cast<Word>(kMapColumns - rng.Next(6));
      g.EndY = static_cast<Word>(kMapRows - rng.Next(6));
    }
    for (Word x = 1; x <= kMapColumns; ++x)
      for (Word y = 1; y <= kMapRows; ++y) {
        TerrainMap& cell = t.near->Map[x][y];
        cell.Terrain = static_cast<Byte>(rng.Chance(85) ? kClear : rng.Next(8));
        cell.Side = static_cast<Byte>(rng.Next(3));
      }
    ScatterDivisions(g, rng, 4);
    // Sides beyond the two now and then, which occupy as "others" but are near nobody.
    for (Word d = 1; d <= kDivisions; ++d)
      if (rng.Chance(2)) g.Brgd[d].Side = 3;
    t.Sync();
    const auto x1 = static_cast<Word>(rng.Next(kMapColumns + 2));
    const auto y1 = static_cast<Word>(rng.Next(kMapRows + 2));
    const auto x2 = static_cast<Word>(x1 + rng.Next(12) - 2);
    const auto y2 = static_cast<Word>(y1 + rng.Next(12) - 2);
    const TMap before = t.near->Map;
    MarkHexControl(*t.near, x1, y1, x2, y2);
    MarkHexControlByScan(*t.scan, x1, y1, x2, y2);
    for (Word x = 1; x <= kMapColumns; ++x)
      for (Word y = 1; y <= kMapRows; ++y) {
        changed += t.near->Map[x][y].Side != before[x][y].Side;
        if (t.near->Map[x][y].Side == t.scan->Map[x][y].Side) continue;
        if (++mismatches == 1)
          first = "state " + std::to_string(state) + " hex (" + std::to_string(x) + "," +
                  std::to_string(y) + ")";
      }
  }
  EXPECT_EQ(mismatches, 0) << "first: " << first;
  EXPECT_GT(changed, 3000);
}

}  // namespace
}  // namespace korvane
