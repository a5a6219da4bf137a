#include "supply/supply_dialogs.h"

#include "state/campaign.h"
#include "state/queries.h"
#include "state/text.h"
#include "state/visibility.h"
#include "supply/wagons.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr const char* kSuppliesAtCentre = "Supplies At Operations Center : ";
constexpr const char* kSelectedAssign = " selected, assign supplies";

std::string Number(Word n) {
  return std::to_string(n);
}

// A result of 0 stands for no valid army or no centre set, so callers test it with IsTown before
// indexing Cities.
Word CentreOf(const Campaign& c) {
  return c.CurArmy >= 1 && c.CurArmy <= kArmies ? c.Game.ArmyHQ[c.CurArmy].CommSource : Word{0};
}

// Clicks on towns and corps are checked against this side, while their lists are gathered for
// c.PlayerSide.
Word ArmySide(const Campaign& c) {
  return c.CurArmy >= 1 && c.CurArmy <= kArmies ? c.Game.ArmyHQ[c.CurArmy].Side : Word{0};
}

// The player's view of a town: under full fog only what reports have told him.
Word KnownSide(const Campaign& c, Word t) {
  return SeeTown(c, c.PlayerSide, t).Side;
}
Word KnownStock(const Campaign& c, Word t) {
  return SeeTown(c, c.PlayerSide, t).Supplies;
}

// The centre's stock when the player knows it to be his; empty otherwise.
bool CentreStockLine(const Campaign& c, std::string& line) {
  const Word C = CentreOf(c);
  if (!IsTown(C)) return false;
  if (KnownSide(c, C) != c.PlayerSide) return false;
  line = kSuppliesAtCentre + Number(KnownStock(c, C));
  return true;
}

// A wagon bound for the communication source gets no destination: at 12,7 with 70 points it reads
// "Location 12,7 Supplies 70".
std::string WagonLine(const Campaign& c, const TSupplyWagon& w) {
  std::string line = "Location " + Number(w.LX) + "," + Number(w.LY);
  if (w.AttType == kToTown && IsTown(w.Attach))
    line += "  To: " + c.Game.Cities[w.Attach].Name.str();
  else if (w.AttType == kToCorps && w.Attach >= 1 && w.Attach <= kCorps)
    line += "  To: " + CorpsLeaderName(c, w.Attach);
  return line + " Supplies " + Number(w.Supplies);
}

// The suffix takes 26 characters, so a limit of 43 leaves 17 for the name.
void ShowSelection(SupplyStatusView& view, const std::string& name, std::size_t limit) {
  view.LabelEffect4 = Cut(name + kSelectedAssign, limit);
  view.Selecting = true;
}

}  // namespace

void FillSupplyStatus(Campaign& c, Word side, SupplyStatusView& view) {
  const TGame& g = c.Game;
  view = {};
  if (FogOf(c, side) != kFullFog) {
    for (const TSupplyWagon& w : g.Wgns) {
      if (view.WagonLines.size() >= kWagonLinesShown) break;
      if (w.Active && w.Side == side) view.WagonLines.push_back(WagonLine(c, w));
    }
  }

  c.DepotList = SupplyDepotList(c);
  for (Word t : c.DepotList) {
    const TCities& town = g.Cities[t];
    view.DepotLines.push_back(Cut(town.Name.str() + " : ", 20) + Number(KnownStock(c, t)) +
                              " supplies");
  }
  c.SupplyCityList = SupplyCityList(c);
  for (Word t : c.SupplyCityList) view.CityLines.push_back(g.Cities[t].Name.str());
  c.SupplyCorpsList = SupplyCorpsList(c);
  for (Word k : c.SupplyCorpsList) {
    view.CorpsLines.push_back(Cut(CorpsLeaderName(c, k) + " (", 21) +
                              Number(SeeCorps(c, c.PlayerSide, k).Supplies) + ")");
  }

  if (!CentreStockLine(c, view.LabelEffect7)) view.LabelEffect7 = "No Operations Center";
  const Word C = CentreOf(c);
  if (IsTown(C)) {
    const std::string name = g.Cities[C].Name.str();
    view.LabelEffect3 = Cut("Select city to send supplies to the ctr of ops at " + name, 67);
    view.LabelEffect2 = Cut("Set city to send supplies from the ctr of ops at  " + name, 67);
  }
}

bool ChooseSupplyDepot(Campaign& c, int line, SupplyTrainChoice& choice, SupplyStatusView& view) {
  if (line < 0 || static_cast<std::size_t>(line) >= c.DepotList.size()) return false;
  const Word d = c.DepotList[static_cast<std::size_t>(line)];
  if (!IsTown(d)) return false;
  const TCities& depot = c.Game.Cities[d];
  if (KnownSide(c, d) != c.PlayerSide) return false;
  choice = {};
  choice.SupplyCityFrom = d;
  ShowSelection(view, depot.Name.str(), 43);
  // Without a centre there is nothing to report, and nothing to index.
  const Word C = CentreOf(c);
  view.LabelEffect7 = IsTown(C) ? kSuppliesAtCentre + Number(KnownStock(c, C))
                                : std::string("No Operations Center");
  return true;
}

bool ChooseSupplyCity(Campaign& c, int line, SupplyTrainChoice& choice, SupplyStatusView& view) {
  if (line < 0 || static_cast<std::size_t>(line) >= c.SupplyCityList.size()) return false;
  const Word t = c.SupplyCityList[static_cast<std::size_t>(line)];
  if (!IsTown(t)) return false;
  const TCities& town = c.Game.Cities[t];
  if (town.Side != ArmySide(c)) return false;
  // Refusals return before this reset and so keep the earlier choice. Without it a depot clicked
  // before would win, because FormSupplyTrain looks at SupplyCityFrom first.
  choice = {};
  choice.SupplyCityTo = t;
  ShowSelection(view, town.Name.str(), 43);
  if (!CentreStockLine(c, view.LabelEffect7))
    view.LabelEffect7 = IsTown(CentreOf(c)) ? "Enemy Controlled" : "No Depot";
  return true;
}

bool ChooseSupplyCorps(Campaign& c, int line, SupplyTrainChoice& choice, SupplyStatusView& view) {
  if (line < 0 || static_cast<std::size_t>(line) >= c.SupplyCorpsList.size()) return false;
  const Word k = c.SupplyCorpsList[static_cast<std::size_t>(line)];
  if (k < 1 || k > kCorps || c.Game.CrpsHQ[k].Side != ArmySide(c)) return false;
  choice = {};
  choice.SupplyCorpsTo = k;
  // LabelEffect7 stays as the last filling or click left it.
  ShowSelection(view, CorpsLeaderName(c, k), 45);
  return true;
}

// An unknown kind gets an empty title, and TownOrderList gives it no towns.
std::string TownDialogTitle(Word kind) {
  switch (kind) {
    case kOrderCommCentre:
      return "Select town to set as supply source";
    case kOrderHospital:
      return "Select town to move the hospital to";
    case kOrderBurnDepot:
      return "Select town with supply depot to burn";
    case kListDepots:
      return "List of all friendly depots";
    default:
      return {};
  }
}

std::vector<std::string> TownDialogLines(Campaign& c, Word kind) {
  c.DepotList = TownOrderList(c, kind);
  std::vector<std::string> lines;
  for (Word t : c.DepotList) {
    const TCities& town = c.Game.Cities[t];
    if (kind == kOrderBurnDepot || kind == kListDepots) {
      const Word stock = kind == kListDepots ? KnownStock(c, t) : town.Spls;
      lines.push_back(Cut(town.Name.str() + " with ", 23) + Number(stock) + " supplies");
    } else {
      lines.push_back(town.Name.str());
    }
  }
  return lines;
}

}  // namespace korvane
