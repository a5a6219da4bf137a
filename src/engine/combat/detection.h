// Finding the battles of a combat phase and the forces in each.
//
// A battle is a hex where divisions of both sides are in contact. The list is rebuilt
// from scratch every combat phase; battles in adjacent hexes are drawn together into the
// larger one, battles one side cannot fight are cancelled, and each one left is given
// the type that decides how it is settled (a full battle, a cavalry clash, a withdrawal
// without battle or a skirmish).
#pragma once

#include "state/campaign.h"

namespace korvane {

// Battle types (btltype).
inline constexpr Word kFullBattle = 1;
inline constexpr Word kCavalryBothScreening = 2;
inline constexpr Word kCavalryFranceScreening = 3;
inline constexpr Word kCavalryPrussiaScreening = 4;
inline constexpr Word kCavalryNeitherScreening = 5;
inline constexpr Word kPrussiaWithdraws = 7;
inline constexpr Word kFranceWithdraws = 8;
inline constexpr Word kPrussiaCaught = 9;
inline constexpr Word kFranceCaught = 10;

inline constexpr Word kCorpsSlots = 10;  // corps listed per side in one battle

// The battle being settled, or nullptr when CurBattle names none.
TBattleList* CurrentBattle(Campaign& c);

// True when division d is active and stands on the battle's hex.
bool InBattleHex(const Campaign& c, Word d, const TBattleList& b);

// Rebuilds BattleList from the divisions in contact; true when some entry holds a battle.
bool CheckCombatPhase(Campaign& c);

// Draws each smaller battle into a larger adjacent one; true when any merge took place.
bool LookForAdjacentBattles(Campaign& c);
void MergeBattles(Campaign& c, Word into, Word from);

// Cancels the battles one side cannot fight and classifies the rest; true when a battle
// remains.
bool CheckForIllegalBattle(Campaign& c);
Word ClassifyBattle(Campaign& c, Word b);

// The strength of each arm and the mean readiness of each side on battle b's hex.
void CountForcesInBattle(Campaign& c, Word b);

}  // namespace korvane
