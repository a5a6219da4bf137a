// The fire of a full battle and what it costs.
//
// Each division throws dice by its strength and a chain of percentage modifiers; hits
// pile up per arm on the receiving side, surplus hits spill over to another arm, the
// tallies are dealt out as losses to single divisions, and at the end of the battle the
// losses become killed, wounded and stragglers. Everything works on
// BattleList[CurBattle]; with no current battle nothing happens.
#pragma once

#include <string>

#include "state/campaign.h"

namespace korvane {

// The battle's fortification, river crossing and cavalry superiority.
void FigureMods(Campaign& c);

// Dice of division d; `mod` receives its final modifier percentage.
Word Committed_Dice(Campaign& c, Word d, Integer& mod);

// The two-dice total a die must reach: 9 infantry, 8 cavalry, 7 artillery, else 0.
Word Figure_ToHit(const Campaign& c, Word d);

// Throws `dice` dice against `tohit`; each scores 0, 1 or 2 hits.
Word RollTheDice(Campaign& c, Word d, Word dice, Word tohit, Word side);

// Adds the hits of division d (of `side`) to the enemy's tally of d's arm.
void Committed_ToHit(Campaign& c, Word side, Word hits, Word d);

// The fatigue of division d after firing at the given intensity.
void SetFatigue(Campaign& c, Word d, Word intensity);

// After `side` has fired: the enemy's hits beyond its strength in an arm move on.
void FirePhase(Campaign& c, Word side);

// The fire of division d: dice, hits, tally and fatigue. Returns the line the battle
// screen shows for it ("Str:.. Ftg:..  Mod:..%  Hits:.."), with the values before the
// fire; the automatic resolution simply drops it.
std::string FireOneDivision(Campaign& c, Word d);

// Deals the tallies out as Losses of single divisions.
void Allocate_Casualties(Campaign& c);

// Turns every Losses on the battle hex into killed, wounded and stragglers.
void RemoveCasualties(Campaign& c);

// What happens to division d's Losses (counted as casualties, then each point killed,
// wounded or straggling): the end of a battle, and a surrender.
void ResolveLosses(Campaign& c, Word d);

}  // namespace korvane
