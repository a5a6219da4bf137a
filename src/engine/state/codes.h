// The small codes stored in the records and shared by every rule: sides, stances, arms,
// wagons' errands, the phase the map is in and the kinds of entry in a hex stack.
//
// Each has one name here. A corps stance and a division stance share their numbers but
// not their meaning at 0 and 2 (a shattered corps, a routed division; a corps that holds,
// a division that defends), and neither is a battle strategy, so they are named apart.
#pragma once

#include <array>

#include "state/records.h"

namespace korvane {

// Sides: 1 France, 2 Prussia and her allies, 0 none.
constexpr bool IsSide(Word side) {
  return side == kFrance || side == kPrussia;
}
// The side facing `side` (1 <-> 2); anything that is not France counts as France's enemy.
constexpr Word OtherSide(Word side) {
  return side == kFrance ? kPrussia : kFrance;
}

// A corps' stance (CrpStance, ReportedCrpStance, a messenger's NewStance for a corps).
inline constexpr Byte kCorpsShattered = 0;
inline constexpr Byte kCorpsFallback = 1;
inline constexpr Byte kCorpsHold = 2;
inline constexpr Byte kCorpsEngage = 3;
inline constexpr Byte kCorpsScreen = 4;

// A division's stance (CurStance, ReportedStance, a messenger's NewStance for a division).
inline constexpr Byte kDvnRout = 0;
inline constexpr Byte kDvnFallback = 1;
inline constexpr Byte kDvnDefend = 2;
inline constexpr Byte kDvnEngage = 3;
inline constexpr Byte kDvnScreen = 4;

// The words of each stance, the one table every screen reads: the stance's name (panels,
// tooltips, the orders in transit) and what an order review says is ordered (a corps sent
// to fall back is to "Withdraw", one sent to engage to "Attack"); empty where no order
// asks for that stance.
struct StanceWords {
  const char* name;
  const char* ordered;
};
inline constexpr std::array<StanceWords, 5> kCorpsStanceWords = {{{"Shattered", ""},
                                                                  {"Fallback", "Withdraw"},
                                                                  {"Hold", "Hold"},
                                                                  {"Engage", "Attack"},
                                                                  {"Screen", ""}}};
inline constexpr std::array<StanceWords, 5> kDvnStanceWords = {{{"Rout", ""},
                                                                {"Fallback", "Withdraw"},
                                                                {"Defend", "Hold"},
                                                                {"Engage", "Engage"},
                                                                {"Screen", "Screen"}}};

// A division's arm (TrType).
inline constexpr Byte kInfantryArm = 1;
inline constexpr Byte kCavalryArm = 2;
inline constexpr Byte kArtilleryArm = 3;

// What a supply wagon is bound for (AttType): its army's communication centre, a town, a
// corps (Attach names which).
inline constexpr Word kToCommSource = 0;
inline constexpr Word kToTown = 1;
inline constexpr Word kToCorps = 2;

// A supply wagon's mode (Mode, 0 for a free slot): an ordinary convoy, and a fast one
// that loses nothing on the road.
inline constexpr Word kConvoy = 1;
inline constexpr Word kFastConvoy = 3;

// What the main map is doing (MapMode): between phases, moving, taking orders, fighting.
inline constexpr Word kMapBetweenPhases = 0;
inline constexpr Word kMapMovement = 1;
inline constexpr Word kMapOrders = 2;
inline constexpr Word kMapCombat = 4;

// Unit kinds in a hex stack.
inline constexpr Byte kStackArmy = 1;
inline constexpr Byte kStackCorps = 2;
inline constexpr Byte kStackDivision = 3;
inline constexpr Byte kStackWagon = 4;
inline constexpr Byte kStackDepot = 6;
inline constexpr Byte kStackHospital = 7;

}  // namespace korvane
