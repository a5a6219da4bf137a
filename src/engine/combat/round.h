// The round of a full battle on the battle screen, as the steps its buttons call.
//
// The window only shows what these steps put into c.BtlScreen (through
// Frontend::ShowBattleScreen) and calls them from its buttons; the headless run presses
// the same buttons for a player who is not there.
#pragma once

#include <string>

#include "state/campaign.h"

namespace korvane {

// The names the battle screen gives the prevailing strategy, by code 1..5.
std::string StrategyName(Word battleIs);

// Opens the battle screen on BattleList[CurBattle]: commanders, the memo with the
// battle's modifiers, and "Select Intensity" (at once, unless a network peer is asked
// first).
void BattleScreenSetUp(Campaign& c);

// Chooses each side's battle commander (once per battle) and refreshes the labels.
void BattleView(Campaign& c);

// The fixed modifier lines of the battle's terrain and cavalry superiority.
void BtlMemoModifiers(Campaign& c);

// "Select Intensity": offers the strategies open to the local player.
void SelectStrategyBtnClick(Campaign& c);

// The strategy buttons.
void StrategyWithdrawBtnClick(Campaign& c);
void StrategyPrepareBtnClick(Campaign& c);  // "Pinning" for the attacker, "Hold" otherwise
void StrategyPitchedBtnClick(Campaign& c);
void StrategyChargeBtnClick(Campaign& c);

// After the local choice: the contest, and what the screen offers next.
void UpdateBattleStrategy(Campaign& c);
void ShowStrategy(Campaign& c);

// The fire of division d on the battle screen, with its memo line.
void FireTheUnit(Campaign& c, Word d);

// "Resolve Round" and "Continue".
void ResolveBattleRoundBtnClick(Campaign& c);
void EndOfBattleBtnClick(Campaign& c);

}  // namespace korvane
