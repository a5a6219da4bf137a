// Sighting: who is in contact, who the enemy can see, and what reports that produces.
//
// A side sees what its divisions and fortresses can observe: cavalry two hexes out,
// other arms one hex (and are seen in turn), a fortress the hexes next to it. A side
// under full fog learns of a newly seen enemy only when a report of it reaches its army
// headquarters, so each new sighting sends one report on its way.
#pragma once

namespace korvane {

struct Campaign;

// Recomputes InContact, Known and WasKnown of every division and writes the enemy and
// general reports of sides that play under full fog. A call that finds every division
// and fortress as the last call left them only moves Known into WasKnown, which is all
// a fresh look would do.
void Sighting(Campaign& c);
// Makes the next Sighting look afresh even on an unchanged scene; benchmarks use it to
// time the looking itself.
void ForgetSighting(Campaign& c);
// The same, comparing every division with every other. Sighting gives exactly its
// results looking only around each division; this one is the yardstick its tests and
// benchmarks compare against, and what Sighting falls back on when a division stands
// off the map.
void SightingByPairScan(Campaign& c);

}  // namespace korvane
