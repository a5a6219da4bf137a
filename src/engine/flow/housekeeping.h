// Daily housekeeping: the derived parts of the state and the once-a-day chores.
//
// The hex stacks are what the map view and the hex picker read, rebuilt from the tables
// for the player on this machine; hex and town control follow the divisions; corps
// arrive, rest and are taken out of play; every morning troops recover, wagons set out
// and hospitals grow. Everything here is called by the turn driver, start-up, movement
// and combat.
#pragma once

#include <string>

#include "state/records.h"

namespace korvane {

struct Campaign;

// Unit kinds in a hex stack.
inline constexpr Byte kStackArmy = 1;
inline constexpr Byte kStackCorps = 2;
inline constexpr Byte kStackDivision = 3;
inline constexpr Byte kStackWagon = 4;
inline constexpr Byte kStackDepot = 6;
inline constexpr Byte kStackHospital = 7;

// True when (x, y) is a hex of the play area (and therefore of the map).
bool OnPlayArea(const Campaign& c, Word x, Word y);

// The fog level a side plays under; 0 for anything that is not a side.
Word FogOf(const Campaign& c, Word side);
// The local player plays under full fog of war and knows his own forces by report.
bool PlayerUnderFullFog(const Campaign& c);

// Rebuilds every hex stack of the play area as the player on this machine may see it.
void SetStackNmbr(Campaign& c);

// Moves the first entry of the hex's stack to the end.
void ShuffleStack(Campaign& c, Word X, Word Y);

// Rotates the hex's stack until the given entry is first, giving up after 51 turns.
void PutUnitOnTopOfStack(Campaign& c, Word X, Word Y, Word Index, Word Kind);

// Hex control by occupation inside the rectangle, by proximity over the whole play area,
// then town control with its capture messages and reports.
void DetermineControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2);

// What the side that has just taken town `Town` learns about the stocks its corps
// `Corps` seized (`Spls` captured, `Forage` requisitioned, `Total` the town's stocks
// before): reports to the army under full fog, messages to a player who can see.
void ReportTownCapture(Campaign& c, Word Town, Word Corps, Word Spls, Word Forage, Word Total);

// Counts down the corps still to come and brings in those whose time has come.
void CheckForReinforcements(Campaign& c);

// The morning routine.
void GoodMorningStuff(Campaign& c);

// Corps, army and side totals.
void TroopAndMoraleTotals(Campaign& c);

// Take a formation out of play.
void RemoveCorps(Campaign& c, Word Corps);
void ClearDivision(Campaign& c, Word Division);

// Per-hex strength totals and skirmish flags after the combat phase.
void SkirmishReset(Campaign& c);

// Deactivates divisions that belong to no side, then removes the corps left empty.
void CleanUpFormations(Campaign& c);
void RemoveEmptyCorps(Campaign& c);

// The name of a corps' leader; empty when the corps has none.
std::string CorpsLeaderName(const Campaign& c, Word Corps);

}  // namespace korvane
