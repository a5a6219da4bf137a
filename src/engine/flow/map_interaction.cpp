#include "flow/map_interaction.h"

#include <algorithm>

#include "command/panels.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

bool IsOdd(int v) {
  return (v & 1) != 0;
}

// Negative results become 0 instead of wrapping round to a large unsigned value.
Word ToWord(int v) {
  return static_cast<Word>(std::max(0, v));
}

// The side an entry of a hex stack belongs to.
Word SideOfEntry(const Campaign& c, Byte kind, Byte index) {
  const TGame& g = c.Game;
  switch (kind) {
    case kStackArmy:
      return index >= 1 && index <= kArmies ? g.ArmyHQ[index].Side : 0;
    case kStackCorps:
      return index >= 1 && index <= kCorps ? g.CrpsHQ[index].Side : 0;
    case kStackDivision:
      return index >= 1 && index <= kDivisions ? g.Brgd[index].Side : 0;
    case kStackWagon:
      return index >= 1 && index <= kWagons ? g.Wgns[index].Side : 0;
    case kStackDepot:
    case kStackHospital:
      return index >= 1 && index <= kTowns ? g.Cities[index].Side : 0;
    default:
      return 0;
  }
}

void ClearSelection(Campaign& c) {
  c.ArmySelected = false;
  c.CorpsSelected = false;
  c.DvnSelected = false;
  c.ShowRoute = false;
}

}  // namespace

Hex HexUnderPoint(const Campaign& c, int x, int y) {
  x = std::max(0, x);
  y = std::max(0, y);
  const int X = x / kHexPixW + c.ViewX;
  // Even columns are drawn 47 pixels lower. With ViewX and ViewY at 1, x = 100 is column 2: y = 20
  // gives 67 / 94 + 1 - 1 = row 0, above the map, while y = 47 gives row 1, whose top edge is
  // exactly there.
  const int Y = IsOdd(X) ? y / kHexPixH + c.ViewY : (y + kHalfHex) / kHexPixH + c.ViewY - 1;
  return {ToWord(X), ToWord(Y)};
}

ViewPoint HexReferencePoint(const Campaign& c, Word X, Word Y) {
  ViewPoint p;
  p.x = (static_cast<int>(X) - c.ViewX) * kHexPixW;
  p.y = (static_cast<int>(Y) - c.ViewY) * kHexPixH + (IsOdd(X) ? 0 : kHalfHex);
  return p;
}

PanelKind FindInHex(Campaign& c) {
  if (!OnPlayArea(c, c.ClickX, c.ClickY)) return PanelKind::None;
  const TerrainMap& cell = c.Map[c.ClickX][c.ClickY];
  if (cell.StackNmbr == 0) return PanelKind::None;
  const Byte kind = cell.Stack[1][1];
  const Byte index = cell.Stack[2][1];
  if (c.PlayerSide == 0 || SideOfEntry(c, kind, index) != c.PlayerSide) return PanelKind::None;

  switch (kind) {
    case kStackArmy:
      c.ArmySelected = true;
      c.CorpsSelected = false;
      c.DvnSelected = false;
      c.CurArmy = index;
      c.ShowRoute = false;
      return PanelKind::Army;
    case kStackCorps:
      c.ArmySelected = false;
      c.CorpsSelected = true;
      c.DvnSelected = false;
      c.CurCrp = index;
      c.PlannedRoute = c.Game.CrpsHQ[index].Route;
      c.ShowRoute = SeesRoutes(c, c.PlayerSide);
      c.UI.SetMessageCaption("");
      return PanelKind::Corps;
    case kStackDivision:
      // A division keeps its corps selected, so the corps panel's orders still apply.
      c.ArmySelected = false;
      c.DvnSelected = true;
      c.CurDvn = index;
      c.PlannedRoute = c.Game.Brgd[index].Route;
      c.ShowRoute = SeesRoutes(c, c.PlayerSide);
      return PanelKind::Division;
    case kStackWagon:
    case kStackDepot:
    case kStackHospital:
      ClearSelection(c);
      if (kind != kStackWagon) c.CurCity = index;
      return PanelKind::Information;
    default:
      return PanelKind::None;
  }
}

ClickResult LeftClickOnMap(Campaign& c, int x, int y) {
  ClickResult r;
  if (c.CurBattle >= 1 && c.CurBattle <= kBattles) return r;
  const Hex h = HexUnderPoint(c, x, y);
  if (c.PlayerSide == 0) return r;
  // A point whose strip reaches above the first row names no hex; it selects nothing
  // rather than reading outside the map.
  if (!OnPlayArea(c, h.X, h.Y)) return r;
  r.changed = true;
  c.ClickX = h.X;
  c.ClickY = h.Y;
  if (c.PickMode == PickMode::None && c.Map[h.X][h.Y].StackNmbr != 0) {
    r.panel = FindInHex(c);
    r.inspected = true;
  }

  if (c.PlacingCorps && c.CurCrp != 0 && c.Map[h.X][h.Y].Side == c.PlayerSide) {
    TCorps& corps = c.Game.CrpsHQ[c.CurCrp];
    corps.LX = h.X;
    corps.LY = h.Y;
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (!div.Active || div.Crp != c.CurCrp) continue;
      div.LX = h.X;
      div.LY = h.Y;
    }
    c.PlacingCorps = false;
    SetStackNmbr(c);
    r.placedCorps = true;
  }
  if (c.PickMode == PickMode::Objective || c.PickMode == PickMode::RetreatTown)
    CompletePick(c, h.X, h.Y);
  return r;
}

ClickResult RightClickOnMap(Campaign& c) {
  ClickResult r;
  if (c.CurBattle >= 1 && c.CurBattle <= kBattles) return r;
  if (c.PickMode != PickMode::None) {
    c.PickMode = PickMode::None;
    c.ShowRoute = false;
    r.changed = true;
  }
  if (c.ClickX != 0 && c.ClickY != 0 && OnPlayArea(c, c.ClickX, c.ClickY)) {
    ShuffleStack(c, c.ClickX, c.ClickY);
    r.panel = FindInHex(c);
    r.inspected = true;
    r.changed = true;
  }
  return r;
}

std::string_view TerrainWord(const Campaign& c, Word X, Word Y) {
  static constexpr std::string_view kWords[] = {"Sea",   "Clear", "Broken", "Woods",
                                                "Marsh", "Rough", "Town",   "Impassable"};
  if (X < 1 || X > kMapColumns || Y < 1 || Y > kMapRows) return {};
  const Byte t = c.Map[X][Y].Terrain;
  return t < 8 ? kWords[t] : std::string_view{};
}

void KeepViewOnMap(Campaign& c) {
  const int endX = c.Game.EndX;
  const int endY = c.Game.EndY;
  int vx = c.ViewX;
  int vy = c.ViewY;
  // The upper limits are applied before the lower ones, so a map smaller than the view ends at 1
  // rather than at a negative position.
  if (vy > endY - c.ViewRows) vy = endY - c.ViewRows;
  if (vx > endX - c.ViewCols + 1) vx = endX - c.ViewCols + 1;
  if (vx <= 0) vx = 1;
  // Makes an even first column odd, going right unless that runs too far. With EndX 40 and 11
  // columns, 10 becomes 11, but 30 becomes 29 because 30 + 1 + 11 exceeds 40.
  if (!IsOdd(vx)) vx = vx + 1 + c.ViewCols > endX ? vx - 1 : vx + 1;
  // Row 0 would copy from above the map picture.
  if (vy <= 0) vy = 1;
  c.ViewX = ToWord(vx);
  c.ViewY = ToWord(vy);
}

void ScrollByKey(Campaign& c, ScrollKey key) {
  const int endX = c.Game.EndX;
  const int endY = c.Game.EndY;
  const int cols = c.ViewCols;
  const int rows = c.ViewRows;
  int vx = c.ViewX;
  int vy = c.ViewY;
  switch (key) {
    case ScrollKey::PageUp:
      vy = vy > rows ? vy - rows : 1;
      break;
    case ScrollKey::PageDown:
      vy = endY - rows >= vy ? vy + rows : endY - rows;
      break;
    case ScrollKey::Home:
      vx = vx > cols ? vx - cols : 1;
      break;
    case ScrollKey::End:
      vx = endX - cols >= vx ? vx + cols : endX - cols;
      break;
    case ScrollKey::Left:
      vx = vx > 4 ? vx - 2 : 1;
      break;
    case ScrollKey::Up:
      vy = vy > 4 ? vy - 2 : 1;
      break;
    case ScrollKey::Right:
      vx = endX - cols >= vx ? vx + 2 : endX + 1 - cols;
      break;
    case ScrollKey::Down:
      vy = endY - rows > vy ? vy + 4 : endY + 1 - rows;
      break;
  }
  // The steps above may overshoot, and these limits pull them back. With EndY 32 and 6 rows,
  // PageDown from 24 gives 30, which is cut to 26.
  vx = std::min(vx, endX - cols + 1);
  vy = std::min(vy, endY - rows);
  if (!IsOdd(vx)) vx = vx == 0 ? 1 : vx - 1;
  c.ViewX = ToWord(vx);
  c.ViewY = ToWord(vy);
}

void ScrollByEdge(Campaign& c, ScrollEdge edge) {
  const int endX = c.Game.EndX;
  const int endY = c.Game.EndY;
  int vx = c.ViewX;
  int vy = c.ViewY;
  switch (edge) {
    case ScrollEdge::Top:
      vy = vy > 2 ? vy - 2 : 1;
      break;
    case ScrollEdge::Left:
      if (vx > 2) vx -= 2;
      break;
    case ScrollEdge::Bottom:
      // The fallback lies one row beyond the limit; KeepViewOnMap below brings it back to EndY -
      // ViewRows.
      vy = vy < endY - 2 ? vy + 2 : endY + 1 - c.ViewRows;
      break;
    case ScrollEdge::Right:
      if (endX - c.ViewCols - 2 > vx) vx += 2;
      break;
  }
  c.ViewX = ToWord(vx);
  c.ViewY = ToWord(vy);
  KeepViewOnMap(c);
}

void JumpToOverviewPoint(Campaign& c, int x, int y) {
  // Three overview pixels stand for one hex, so x = 30 gives column 11. The clicked hex becomes
  // the view's top left corner, not its centre, before the limits apply.
  c.ViewX = ToWord(std::max(0, x) / 3 + 1);
  c.ViewY = ToWord(std::max(0, y) / 3 + 1);
  KeepViewOnMap(c);
}

bool HexStrictlyInView(const Campaign& c, Word X, Word Y) {
  // The first column and row do not count as in view, but the last ones do: with ViewX 5 and 12
  // columns, columns 6 to 16 pass.
  return c.ViewX < X && X < c.ViewX + c.ViewCols && c.ViewY < Y && Y < c.ViewY + c.ViewRows;
}

bool ScrollTowardsHex(Campaign& c, Word X, Word Y, int pass) {
  // A hex off the map reports the scroll as over, so a caller looping until true does not wait for
  // it.
  if (X < 1 || X > kMapColumns || Y < 1 || Y > kMapRows) return true;
  if (HexStrictlyInView(c, X, Y)) return true;
  const int endX = c.Game.EndX;
  const int endY = c.Game.EndY;
  // Each axis moves by itself, two hexes a pass. From ViewX 10 towards column 5 the view goes to
  // 8, 6 and 4, and the next pass finds the column inside.
  if (X <= c.ViewX + 2 && c.ViewX > 2) c.ViewX -= 2;
  if (Y <= c.ViewY + 2 && c.ViewY > 2) c.ViewY -= 2;
  if (c.ViewX + c.ViewCols <= X && c.ViewX + c.ViewCols + 2 <= endX) c.ViewX += 2;
  if (c.ViewY + c.ViewRows <= Y && c.ViewY + c.ViewRows + 2 <= endY) c.ViewY += 2;
  // Guarantees an end where the steps cannot succeed: a hex in column 1 is never strictly inside a
  // view that starts at column 1. The jump may pick an even column or one too near the far edge,
  // which KeepViewOnMap corrects.
  if (pass >= kScrollPasses) {
    c.ViewX = X;
    c.ViewY = Y;
    KeepViewOnMap(c);
    return true;
  }
  return false;
}

}  // namespace korvane
