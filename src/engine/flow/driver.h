// The turn and phase driver: orders phases, nine-tick movement phases, the end of each
// turn and of each day.
//
// These are the main window's handlers, kept in the engine so the headless frontend can
// run a whole campaign: the window's button slots and timer callbacks call them, and the
// timers themselves are started and stopped through the frontend.
#pragma once

#include <filesystem>

#include "files/blocks.h"
#include "state/campaign.h"

namespace korvane {

// The captions of the phase label.
inline constexpr const char* kOrdersPhaseCaption = "Orders Phase";
inline constexpr const char* kMovementPhaseCaption = "Movement Phase";
inline constexpr const char* kHousekeepingPhaseCaption = "Housekeeping/AI Phase";
inline constexpr const char* kSupplyPhaseCaption = "Supply Phase";
inline constexpr const char* kCombatPhaseCaption = "Combat Phase";
inline constexpr const char* kCombatPhaseOverCaption = "Combat Phase Over";

inline constexpr Word kMovePulses = 9;  // ticks of one movement phase

// The next period: formations left without a side are cleared, the calendar advances,
// its captions are rebuilt and, when a day begins, the morning routine runs.
void AdvancePeriod(Campaign& c);

void StartOrders(Campaign& c);
void EndOrdersBtnClick(Campaign& c);
void EndOrders(Campaign& c);
void StartMovementPhase(Campaign& c);
void CampaignTickerTimer(Campaign& c);
void EndOfTurn(Campaign& c);
// What follows the end of a turn once no battle is left to fight: the next orders phase
// or the next movement phase. The combat phase calls it when its last battle is over.
void AfterEndOfTurn(Campaign& c);
void RequestOrdersBtnClick(Campaign& c);
// What the driver does after the computer's daily planning, for a copy of the campaign
// taken while a side planned (a staff's rollout): at Night the rest of the end of the
// day and the opening of the movement ticks; in a movement phase already open, its ticks.
void ResumeAfterDailyPlanning(Campaign& c);
// One tick of the battle timer: the next battle of the combat phase.
void BattleTickerTimer(Campaign& c);
void SetSpeedBtnClick(Campaign& c);

// The load button: a saved game replaces the one being played, and the computer
// opponent's history is reloaded for it, recording into the slot it was saved with.
Status LoadGameAndHistory(Campaign& c, const std::filesystem::path& chosen);
// The save button: the game's files, and beside them the computer opponent's history
// outside a network game. A history that cannot be written does not spoil the save.
Status SaveGameAndHistory(Campaign& c, const std::filesystem::path& chosen);

}  // namespace korvane
