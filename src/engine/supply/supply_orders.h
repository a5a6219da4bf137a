// What the player's quartermaster tools do: forming supply trains between the army's
// centre of operations, its depots, towns and corps, and sending town orders (a new
// communication centre, a new hospital, burning a depot) by messenger. The dialogs
// show these lists and call these functions; the computer does the same work on its own.
#pragma once

#include <vector>

#include "state/records.h"

namespace korvane {

struct Campaign;

// Town order codes, as a messenger's Other carries them.
inline constexpr Word kOrderCommCentre = 0;
inline constexpr Word kOrderHospital = 1;
inline constexpr Word kOrderBurnDepot = 4;

// The player's choice in the supply train dialog; at most one is non-zero.
struct SupplyTrainChoice {
  Word SupplyCityFrom = 0;  // a depot sending to the centre of operations
  Word SupplyCityTo = 0;    // a town the centre of operations sends to
  Word SupplyCorpsTo = 0;   // a corps the centre of operations sends to
};

// The supply train dialog's lists for the army c.CurArmy, as seen by the player: depots
// that may send to the centre (never a centre of operations itself), the player's towns,
// and the player's corps.
std::vector<Word> SupplyDepotList(const Campaign& c);
std::vector<Word> SupplyCityList(const Campaign& c);
std::vector<Word> SupplyCorpsList(const Campaign& c);

// The towns the town dialog lists for order `kind`, or the player's depots when `kind` is
// the depot list (pass kListDepots).
inline constexpr Word kListDepots = 0xFFFF;
std::vector<Word> TownOrderList(const Campaign& c, Word kind);

// The amount the dialog lets the player ask for: never more than the source holds, as
// far as the player knows.
Word LimitSupplyAmount(const Campaign& c, const SupplyTrainChoice& choice, Word amount);

// Forms one wagon for the choice with `amount` supplies; returns it, 0 when nothing was
// formed (no free wagon, no centre of operations, or a choice that is not the player's).
Word FormSupplyTrain(Campaign& c, const SupplyTrainChoice& choice, Word amount);

// Sends c.TownOrderKind for town `town` from c.CurArmy by messenger; returns the
// messenger (also kept in c.NewMsgr), 0 when none is free.
Word SendTownOrder(Campaign& c, Word town);

}  // namespace korvane
