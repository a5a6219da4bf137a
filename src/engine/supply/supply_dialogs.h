// What the quartermaster's two windows show: the supply train dialog (its three lists,
// the wagons on the road, the status and selection lines) and the town dialog (the towns
// a town order may go to, or the player's depots). The windows show these texts, pass
// back the line clicked, and call supply_orders.h to act.
#pragma once

#include <string>
#include <vector>

#include "state/records.h"
#include "supply/supply_orders.h"

namespace korvane {

struct Campaign;

// At most this many wagons are listed.
inline constexpr std::size_t kWagonLinesShown = 88;

// The supply train dialog, as one filling (and the clicks since) left it.
struct SupplyStatusView {
  std::vector<std::string> WagonLines;  // the wagons on the road; for reading only
  std::vector<std::string> DepotLines;  // towns in c.DepotList
  std::vector<std::string> CityLines;   // towns in c.SupplyCityList
  std::vector<std::string> CorpsLines;  // corps in c.SupplyCorpsList
  std::string LabelEffect7;             // the centre of operations' stock
  std::string LabelEffect3;             // over the depot list
  std::string LabelEffect2;             // over the town list
  std::string LabelEffect4;             // the line chosen
  // The chosen line, the amount and "Form Supply Train" are shown only after a click.
  bool Selecting = false;
};

// Fills the dialog for side `side`'s wagons and the player's towns and corps, and sets
// c.DepotList, c.SupplyCityList and c.SupplyCorpsList to the entries of the lists.
void FillSupplyStatus(Campaign& c, Word side, SupplyStatusView& view);

// A click on line `line` (from 0) of one list. A line that may not be chosen, or one
// outside the list, changes nothing and returns false; otherwise the choice becomes
// that line alone and the selection is shown.
bool ChooseSupplyDepot(Campaign& c, int line, SupplyTrainChoice& choice, SupplyStatusView& view);
bool ChooseSupplyCity(Campaign& c, int line, SupplyTrainChoice& choice, SupplyStatusView& view);
bool ChooseSupplyCorps(Campaign& c, int line, SupplyTrainChoice& choice, SupplyStatusView& view);

// The town dialog for order `kind` (kOrderCommCentre, kOrderHospital, kOrderBurnDepot,
// or kListDepots): its title and lines; c.DepotList receives the town of each line.
std::string TownDialogTitle(Word kind);
std::vector<std::string> TownDialogLines(Campaign& c, Word kind);

}  // namespace korvane
