// What a side sees of the campaign at the fog level it plays under.
//
// The fog rules are decided here and nowhere else: the map view, its tooltip, the command
// panels, the hex stacks, the dispatch log and a replay's picture of either camp all ask
// these functions, so what one screen hides no other screen gives away. Each takes the
// side that looks rather than the local player, so both camps' pictures can be drawn
// from one campaign.
//
// At Minimal fog a side sees every enemy formation as it is. At Enemy fog it sees the
// enemy divisions its troops or fortresses see at this moment (`Known`), and an enemy
// headquarters only where troops of its own stand with it. At Full fog it knows even its
// own formations only by their last reports, and the enemy only where sighting reports
// placed him.
#pragma once

#include "frontend.h"
#include "state/geometry.h"
#include "state/records.h"
#include "state/visibility.h"

namespace korvane {

struct Campaign;

// How a side knows a formation.
enum class Sight : Byte {
  Hidden,    // not on its map
  True,      // where it stands, as it is
  Reported,  // one of its own under full fog: where and as its last report said
  Sighted,   // the enemy's, seen or reported but not known from inside: its symbol, and
             // for a division the strength a sighting report gave
};

constexpr bool Shown(Sight s) {
  return s != Sight::Hidden;
}

// What a side knows of a division. The values are filled for the side's own divisions
// (true or as reported, whether or not the division is on the map) and for an enemy
// division it sees as it is; a sighted enemy carries only the reported strength.
struct DivisionSeen {
  Sight sight = Sight::Hidden;
  Hex at;  // where the side's map places it; (0,0) when nowhere
  Word Strength = 0;
  Word Stragglers = 0;
  Word Wounded = 0;
  Word Fatigue = 0;
  Word DaysWOSpls = 0;
  Word Morale = 0;
  Word Stance = 0;
  // Its counter's numbers are red for want of supply (its headquarters knows it, never
  // under full fog).
  bool OutOfSupplyShown = false;
};
DivisionSeen SeeDivision(const Campaign& c, Word side, Word d);

// What a side knows of a corps headquarters, on the same terms as a division. The stance
// and orders are not here: a side's own orders are never fogged, and the enemy's are
// never known.
struct CorpsSeen {
  Sight sight = Sight::Hidden;
  Hex at;
  Word Infantry = 0;
  Word Cavalry = 0;
  Word Guns = 0;
  Word Fatigue = 0;
  Word Morale = 0;
  // Summed wide under full fog (from its divisions' reports), so they never wrap round.
  unsigned Stragglers = 0;
  unsigned Wounded = 0;
  Word CommandStress = 0;
  Word Supplies = 0;  // what its train carries
  Word Depot = 0;     // the town it draws supplies from, 0 none
  bool OrderToGuns = false;
  bool OutOfSupplyShown = false;  // its train is empty, and its headquarters knows it
};
CorpsSeen SeeCorps(const Campaign& c, Word side, Word k);

// An army headquarters: its own and, at Minimal fog, the enemy's are known (True); any
// other is only a symbol (Sighted).
struct ArmySeen {
  Sight sight = Sight::Hidden;
  Hex at;
};
ArmySeen SeeArmy(const Campaign& c, Word side, Word a);

// A supply wagon: only a side's own, on the road to somewhere and below full fog.
struct WagonSeen {
  Sight sight = Sight::Hidden;
  Hex at;
};
WagonSeen SeeWagon(const Campaign& c, Word side, Word w);

// What a side knows of a town: who holds it and its stock (as reported under full fog),
// and whether its own depot or hospital there is on its map.
struct TownSeen {
  Word Side = 0;
  Word Supplies = 0;  // its stock
  bool Depot = false;
  bool Hospital = false;
};
TownSeen SeeTown(const Campaign& c, Word side, Word t);

// What a side sees of a hex beyond its ground: the town on it and the battle being
// fought there now.
struct HexSeen {
  Word Town = 0;  // the active town on the hex, 0 none
  TownSeen town;
  bool Battle = false;  // the combat phase's present battle is marked here
};
HexSeen SeeHex(const Campaign& c, Word side, Word x, Word y);

// Whether a side knows even its own formations only by their reports (full fog).
bool KnowsOwnByReport(const Campaign& c, Word side);

// Whether a side sees the routes of its formations: planned and marched routes are drawn
// only for a side that sees where its troops truly are.
bool SeesRoutes(const Campaign& c, Word side);

// Where a side's map places a formation, seen or not: where it stands below full fog
// (the map then hides the enemies nobody sees); under full fog its own stand where their
// last report put them, an enemy division where a sighting report put it unless the
// side's troops hold that hex and would see it is gone, and an enemy corps nowhere.
// (0,0) when nowhere.
Hex CorpsPlacedAt(const Campaign& c, Word side, Word k);
Hex DivisionPlacedAt(const Campaign& c, Word side, Word d);

// Whether a side's headquarters hears a message: everything at Minimal fog, and at the
// other levels everything but the enemy's own affairs (his foraging, his supply, his
// orders taken in).
bool HeadquartersHears(const Campaign& c, Word side, const MessageAbout& about);

// What a message says about a formation: as one of its side's own affairs, or as news
// that names it.
MessageAbout CorpsAffair(const Campaign& c, Word k);
MessageAbout DivisionAffair(const Campaign& c, Word d);
MessageAbout AboutCorps(Word k);
MessageAbout AboutDivision(const Campaign& c, Word d);

}  // namespace korvane
