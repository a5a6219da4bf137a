// The four report pools: where a corps finds a slot for a report to its army.
//
// A slot is taken by writing a corps into FromCrp and freed by clearing it; the Active
// flag only gates travel and stays set once a slot has been used. A town's own report
// (a sympathiser's sighting) holds its enemy-report slot through Sympathizer instead.
#pragma once

#include "state/records.h"

namespace korvane {

struct Campaign;

// Each returns the lowest free slot of its pool, or 0 when the pool is full; a caller
// that gets 0 writes nothing.
Word GetAvailableGeneralReport(const Campaign& c);
Word GetAvailableBattleReport(const Campaign& c);
Word GetAvailableEnemyReport(const Campaign& c);
Word GetAvailableCaptureReport(const Campaign& c);

}  // namespace korvane
