// The combat phase: one battle per tick of the battle timer.
//
// Each tick takes up the next battle of the list and settles it by its type; a full
// battle goes to the battle screen, or, when the player's side cannot see it (full fog
// with the army commander away), is fought out at once and reported by messenger. When
// the list is done, the turn goes on to the next orders or movement phase.
#pragma once

#include "state/campaign.h"

namespace korvane {

inline constexpr const char* kBattlePhaseCaption = "Battle Phase";

// What one tick of the battle timer did: whether it took up a battle (the phase goes on)
// and whether the timer is to fire again by itself (otherwise the battle screen or the
// cavalry panel restarts it when the player is done).
struct BattleTick {
  bool handled = false;
  bool restart = false;
};

// Takes up the battles of the list from CurBattle on until one is handled or the list
// is done. The battle timer calls it once a tick.
BattleTick FightNextBattle(Campaign& c);

// Sets up the full battle BattleList[CurBattle]: the battle screen, or the automatic
// resolution.
void CallBtlOrderUnitDisplay(Campaign& c);

// The fog mode of each side for the current battle (index 1, 2): its fog level, lowered
// to 1 when its army commander is at the battle or next to it. A side in mode 3 neither
// sees nor commands the battle.
struct FogModes {
  Word mode[3] = {0, 0, 0};
};
FogModes BattleFogModes(const Campaign& c);

// A full battle fought out at once, with reports to armies under full fog.
void ResolveBattleAutomatically(Campaign& c);

// Steps shared with the round on the battle screen.
// Whether division d may fire in the current battle.
bool EligibleToFire(const Campaign& c, Word d);
// Adds every Losses on the hex to its own side's tally of its arm.
void TallyLosses(Campaign& c);
// The round's winner (WinSd) and its battle victory.
void RoundWinner(Campaign& c);
// The readiness the troops gain in a battle fought under Hold, Pinning or a pitched
// battle; `screen` selects the battle screen's scale (1 or 2) over the automatic one.
void GainReadiness(Campaign& c, bool screen);

}  // namespace korvane
