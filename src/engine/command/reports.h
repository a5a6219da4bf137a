// Reports: what a corps tells its army under full fog of war, and when the army learns
// it. A report rides to the army headquarters like a messenger (without the dice) and
// acts only on arrival: situation and sighting reports update what the army believes,
// battle and capture reports wait at headquarters for the player to read them.
//
// A slot is taken by writing a corps into FromCrp and freed by clearing it; the Active
// flag only gates travel and stays set once a slot has been used. A town's own report
// (a sympathiser's sighting) holds its enemy-report slot through Sympathizer instead.
#pragma once

#include <string>
#include <vector>

#include "state/records.h"

namespace korvane {

struct Campaign;

// Each returns the lowest free slot of its pool, or 0 when the pool is full; a caller
// that gets 0 writes nothing.
Word GetAvailableGeneralReport(const Campaign& c);
Word GetAvailableBattleReport(const Campaign& c);
Word GetAvailableEnemyReport(const Campaign& c);
Word GetAvailableCaptureReport(const Campaign& c);

// Free a slot; none of them clears Active, the position or the route.
void WipeGeneralReport(Campaign& c, Word r);
void WipeBattleReport(Campaign& c, Word r);
void WipeEnemyReport(Campaign& c, Word r);
void WipeCaptureReport(Campaign& c, Word r);

// Moves every report towards its army headquarters and applies those that arrive; once
// per movement pulse, right after the messengers. Draws no random numbers.
void MoveReports(Campaign& c);

// Recounts the battle and capture reports waiting for the player at c.CurArmy.
void CountReports(Campaign& c);

// What the reports viewer shows: the label over the text and the lines of the text.
struct ReportsViewer {
  Word CurRpt = 0;  // running number of the report on display
  std::string NmbrRptsLbl;
  std::vector<std::string> ReportMemo;
};

inline constexpr Word kBattleReportKind = 1;
inline constexpr Word kCaptureReportKind = 2;

// The viewer as it opens, before any report is shown.
ReportsViewer OpenReportsViewer(const Campaign& c);

// Shows the next waiting report of the player's side, battle reports first; false (and
// nothing changes) when none is left.
bool NextReportBtnClick(Campaign& c, ReportsViewer& viewer);

// Writes report `index` of the kind into the viewer and frees it.
void ShowReport(Campaign& c, ReportsViewer& viewer, Word kind, Word index);

// The tidy-up when the viewer closes: every battle and capture report not waiting
// unread is discarded, including those still on their way.
void CloseReportsViewer(Campaign& c);

}  // namespace korvane
