// Strategy, morale and retreat.
//
// Each side of a full battle picks a strategy; a contest of leadership and dice decides
// which one the battle is fought under. Losses wear down division morale and load the
// corps with command stress until it breaks; divisions that must give ground walk back
// towards a friendly town, and one with nowhere to go surrenders.
#pragma once

#include "state/campaign.h"

namespace korvane {

// Strategy codes (BattleOrder, BattleIs).
inline constexpr Word kStrategyWithdrawal = 1;
inline constexpr Word kStrategyHold = 2;
inline constexpr Word kStrategyPinning = 3;
inline constexpr Word kStrategyPitchedBattle = 4;
inline constexpr Word kStrategyCavalryCharge = 5;

// The intensity a prevailing strategy is fought at (0 no fire, 1 partial, 2 full).
Word IntensityOf(Word battleIs, Word current);

// The computer's strategy for `side` in the current battle.
void AssignAICombatMode(Campaign& c, Word side);

// The contest between the two chosen strategies of the current battle.
void ResolveBattleStrategy(Campaign& c);

// Division d's morale after its Losses; the loss is passed on to its corps.
void TestMoraleLoss(Campaign& c, Word d);
void AddCommandStress(Campaign& c, Word corps, Word amount);

// Shatters every corps whose command stress has reached its break point.
void TestForShattered(Campaign& c);

// After a battle: the destroyed leave, retreat counts are capped and spent.
void CheckRetreats(Campaign& c);

// Walks division d back along a retreat route as far as its retreat count allows; with
// no route at all the division surrenders.
void RetreatTheUnit(Campaign& c, Word d);

}  // namespace korvane
