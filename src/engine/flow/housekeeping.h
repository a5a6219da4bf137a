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

// Hex control by occupation inside the rectangle, by proximity over the whole play area,
// then town control with its capture messages and reports.
void DetermineControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2);
// The hex part of DetermineControl alone: occupation in the rectangle, then proximity.
void MarkHexControl(Campaign& c, Word X1, Word Y1, Word X2, Word Y2);
// The same by counting, for every hex, every division standing in it or within two
// hexes of it. Nothing in the game calls it: it is the yardstick MarkHexControl is
// tested and timed against.
void MarkHexControlByScan(Campaign& c, Word X1, Word Y1, Word X2, Word Y2);

// What the side that has just taken town `Town` learns about the stocks its corps
// `Corps` seized (`Spls` captured, `Forage` requisitioned, `Total` the town's stocks
// before): reports to the army under full fog, messages to a player who can see.
void ReportTownCapture(Campaign& c, Word Town, Word Corps, Word Spls, Word Forage, Word Total);

// Counts down the corps still to come and brings in those whose time has come.
void CheckForReinforcements(Campaign& c);

// The morning routine.
void GoodMorningStuff(Campaign& c);

// Per-hex strength totals and skirmish flags after the combat phase.
void SkirmishReset(Campaign& c);

}  // namespace korvane
