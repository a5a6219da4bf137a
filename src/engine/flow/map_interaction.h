// What the map view's mouse and keys mean, without a window: the hex under a point,
// selecting the top entry of a hex, rotating a stack, placing a corps in free deployment,
// and every way the view scrolls.
//
// The window only turns events into these calls and repaints afterwards, so the rules
// of selection and of the view's limits can be driven by tests and by other rules (the
// overrun announcement and the battles scroll the view too).
#pragma once

#include <string_view>

#include "state/geometry.h"
#include "state/records.h"

namespace korvane {

struct Campaign;

// Pixel geometry of the view: a column every 82 pixels, a row every 94, even columns
// half a hex lower.
inline constexpr int kHexPixW = 82;
inline constexpr int kHexPixH = 94;
inline constexpr int kHalfHex = 47;
inline constexpr int kViewPixW = 970;
inline constexpr int kViewPixH = 600;

// The hex under point (x, y) of the map view. Columns are treated as rectangular strips;
// the slanted sides are ignored, so the top 47 pixels of an even column belong to the
// hex above the one drawn there. The result may lie off the map (row 0 above the first
// row); callers check it with OnPlayArea.
Hex HexUnderPoint(const Campaign& c, int x, int y);

// The reference point of hex (X, Y) in the view: the left end of its flat top edge.
struct ViewPoint {
  int x = 0;
  int y = 0;
};
ViewPoint HexReferencePoint(const Campaign& c, Word X, Word Y);

// What a selection shows in the bottom panel: 0 nothing (panels hidden), 1 army, 2 corps,
// 3 division, 4 a wagon or a town.
enum class PanelKind { None = 0, Army = 1, Corps = 2, Division = 3, Information = 4 };

// The top entry of the last clicked hex becomes the selection when it is the player's.
PanelKind FindInHex(Campaign& c);

// A left click on the map: the clicked hex, the selection, free-deployment placement.
// Returns the panel to show; `changed` says whether anything happened at all (a click
// during a battle or by a machine without a side does nothing).
struct ClickResult {
  bool changed = false;
  PanelKind panel = PanelKind::None;
  // The top entry of the hex was looked at, so `panel` replaces what the strip shows;
  // otherwise (an empty hex, a pick in progress) the open panel stays.
  bool inspected = false;
  bool placedCorps = false;
};
ClickResult LeftClickOnMap(Campaign& c, int x, int y);

// A right click: cancels a pick, then rotates the stack of the last clicked hex (wherever
// the mouse is) and selects its new top entry.
ClickResult RightClickOnMap(Campaign& c);

// "Sea", "Clear", ... for the terrain of (X, Y); empty off the map.
std::string_view TerrainWord(const Campaign& c, Word X, Word Y);

// Keeps the view on the map with an odd first column, as every repaint does first.
void KeepViewOnMap(Campaign& c);

enum class ScrollKey { PageUp, PageDown, Home, End, Left, Up, Right, Down };
// One scrolling key: the change of the view, then the limits every key applies.
void ScrollByKey(Campaign& c, ScrollKey key);

// The four screen-edge hot spots and the window border.
enum class ScrollEdge { Top, Left, Bottom, Right };
void ScrollByEdge(Campaign& c, ScrollEdge edge);

// A click on the 120 x 96 overview map at (x, y).
void JumpToOverviewPoint(Campaign& c, int x, int y);

// ScrollToHex's test: the hex lies strictly inside the view.
bool HexStrictlyInView(const Campaign& c, Word X, Word Y);

// One pass of the animated scroll towards (X, Y): moves the view two hexes where it may.
// `pass` counts from 1; on the 36th pass the view jumps to the hex. Returns true when
// the scroll is over (the hex is in view, or the jump was made).
bool ScrollTowardsHex(Campaign& c, Word X, Word Y, int pass);

// The animated scroll's number of passes at most.
inline constexpr int kScrollPasses = 36;

}  // namespace korvane
