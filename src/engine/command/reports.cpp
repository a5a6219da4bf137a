#include "command/reports.h"

#include "state/campaign.h"
#include "safeguards.h"

namespace korvane {

namespace {

template <class Pool, class IsFree>
Word LowestFree(const Pool& pool, IsFree isFree) {
  for (Word r = 1; r <= Pool::kHigh; ++r)
    if (isFree(pool[r])) return r;
  return 0;
}

}  // namespace

Word GetAvailableGeneralReport(const Campaign& c) {
  return LowestFree(c.Game.GenReports, [](const TGeneralReports& r) { return r.FromCrp == 0; });
}

Word GetAvailableBattleReport(const Campaign& c) {
  return LowestFree(c.Game.BtlReports, [](const TBattleReports& r) { return r.FromCrp == 0; });
}

Word GetAvailableEnemyReport(const Campaign& c) {
  return LowestFree(c.Game.EnemyReports,
                    [](const TEnemyReports& r) { return r.FromCrp == 0 && r.Sympathizer == 0; });
}

Word GetAvailableCaptureReport(const Campaign& c) {
  return LowestFree(c.Game.CaptReports, [](const TCaptureReports& r) { return r.FromCrp == 0; });
}

}  // namespace korvane
