// Writing reports that ride from a corps or a town to an army headquarters.
//
// Every writer fills the same header: the date, where the report starts, which army it
// is for and where that headquarters stood when the report was written. The report's
// Active flag is set last, once the slot holds the whole report.
#pragma once

#include "state/campaign.h"
#include "state/geometry.h"

namespace korvane {

// Where an army's headquarters stands; (0, 0) for anything that is not an army, so a
// report addressed to no army carries no destination and never sets out.
inline Hex ArmyHQHex(const Campaign& c, Word army) {
  if (army < 1 || army > kArmies) return {};
  return {c.Game.ArmyHQ[army].LX, c.Game.ArmyHQ[army].LY};
}

// Fills the header of a freshly taken report slot: written now, not yet delivered or
// read, starting at `from` with an empty route, addressed to `toArmy`.
template <class Report>
void AddressReport(const Campaign& c, Report& r, Word toArmy, Word side, Hex from) {
  r.Delivered = false;
  r.Unread = false;
  r.Written = c.Game.Current;
  r.ToArmy = toArmy;
  r.Side = static_cast<Byte>(side);
  r.LX = from.X;
  r.LY = from.Y;
  const Hex hq = ArmyHQHex(c, toArmy);
  r.OX = hq.X;
  r.OY = hq.Y;
  for (Byte& step : r.Route) step = 0;
}

// The per-division columns of a general report: the corps' first 12 active divisions in
// table order, the rest of the columns cleared (the stance column only if asked).
void FillDivisionTables(const Campaign& c, TGeneralReports& g, Word corps, bool clearStance);

// The corps' present situation, with up to 12 of its divisions, sent to its army when
// there is a free general-report slot. The corps' own daily report leaves the stance of
// unused division entries as the slot held it; a sighting clears it. A corps whose train
// ran dry reports itself out of supply, with no depot.
void WriteGeneralReport(Campaign& c, Word corps, bool clearUnusedStance = true,
                        bool outOfSupply = false);

// What a battle report says about the action besides where it was fought.
struct BattleReportFlags {
  bool CavalryBattle = false;
  bool Skirmish = false;
  bool WeFellBack = false;
  bool TheyFellBack = false;
  bool WithOtherFriendly = false;
  // Whether the forces and losses of both sides are written (a skirmish report leaves
  // those fields as the slot held them).
  bool WithForces = true;
};

// A corps' report of battle `b` (fought by the corps' side against the other), sent to
// its army when there is a free battle-report slot.
void WriteBattleReport(Campaign& c, Word corps, const TBattleList& b,
                       const BattleReportFlags& flags);

}  // namespace korvane
