#include "state/hex_stacks.h"

#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr int kMaxStackTurns = 51;

// A full stack drops further entries silently, so the kinds added last, depots and hospitals, are
// the first to go missing.
void PushStack(TerrainMap& cell, Byte kind, Word index) {
  if (cell.StackNmbr >= kStackSize) return;
  ++cell.StackNmbr;
  cell.Stack[1][cell.StackNmbr] = kind;
  cell.Stack[2][cell.StackNmbr] = static_cast<Byte>(index);
}

void AddToStack(Campaign& c, Word x, Word y, Byte kind, Word index) {
  if (OnPlayArea(c, x, y)) PushStack(c.Map[x][y], kind, index);
}

}  // namespace

// The stacks are the player's: every formation stands where his map places it
// (state/visibility.h), so under full fog his own stand where their reports put them.
void SetStackNmbr(Campaign& c) {
  const PlayRect area = PlayArea(c);
  for (int x = area.x1; x <= area.x2; ++x) {
    for (int y = area.y1; y <= area.y2; ++y) {
      TerrainMap& cell = c.Map[x][y];
      cell.StackNmbr = 0;
      for (int n = 1; n <= kStackSize; ++n) {
        cell.Stack[1][n] = 0;
        cell.Stack[2][n] = 0;
      }
    }
  }

  const Word me = c.PlayerSide;
  TGame& g = c.Game;

  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& hq = g.ArmyHQ[a];
    if (hq.Active && hq.Side == me) AddToStack(c, hq.LX, hq.LY, kStackArmy, a);
  }
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active || crp.EntryTurn != 0) continue;
    const Hex at = CorpsPlacedAt(c, me, k);
    AddToStack(c, at.X, at.Y, kStackCorps, k);
  }
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = g.Brgd[d];
    if (!div.Active || div.EntryTurn != 0) continue;
    const Hex at = DivisionPlacedAt(c, me, d);
    AddToStack(c, at.X, at.Y, kStackDivision, d);
  }
  for (Word w = 1; w <= kWagons; ++w) {
    const TSupplyWagon& wagon = g.Wgns[w];
    if (wagon.Active && wagon.Side == me) AddToStack(c, wagon.LX, wagon.LY, kStackWagon, w);
  }
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (town.Spls != 0) AddToStack(c, town.LX, town.LY, kStackDepot, t);
  }
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (town.Hospital != 0) AddToStack(c, town.LX, town.LY, kStackHospital, t);
  }
}

// Entries A, B, C become B, C, A; as many calls as there are entries restore the order.
void ShuffleStack(Campaign& c, Word X, Word Y) {
  if (!OnPlayArea(c, X, Y)) return;
  TerrainMap& cell = c.Map[X][Y];
  const int n = std::min<int>(cell.StackNmbr, kStackSize);
  if (n < 1) return;
  const Byte kind = cell.Stack[1][1];
  const Byte index = cell.Stack[2][1];
  for (int i = 1; i < n; ++i) {
    cell.Stack[1][i] = cell.Stack[1][i + 1];
    cell.Stack[2][i] = cell.Stack[2][i + 1];
  }
  cell.Stack[1][n] = kind;
  cell.Stack[2][n] = index;
}

void PutUnitOnTopOfStack(Campaign& c, Word X, Word Y, Word Index, Word Kind) {
  if (Index == 0 || !OnPlayArea(c, X, Y)) return;
  const TerrainMap& cell = c.Map[X][Y];
  // The reference sees each rotation, so the test reads the new top. A missing entry costs all 51
  // turns and may leave the order changed: two entries end up swapped.
  for (int turn = 0; turn < kMaxStackTurns; ++turn) {
    if (cell.Stack[1][1] == Kind && cell.Stack[2][1] == Index) return;
    ShuffleStack(c, X, Y);
  }
}

void RefreshMap(Campaign& c) {
  // The stacks must be rebuilt before the repaint that shows them. Events run last, and their
  // handlers may change the campaign before this returns.
  SetStackNmbr(c);
  c.UI.Repaint();
  c.UI.ProcessPendingEvents();
}

}  // namespace korvane
