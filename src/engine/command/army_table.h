// The army table: every corps of the player's side with the divisions under it, each
// with what the army's headquarters knows of it. Under full fog of war that is what the
// last reports said, as on the corps and division panels; otherwise the true values.
// The orders in force are the player's own and never fogged.
#pragma once

#include <string>
#include <vector>

#include "state/records.h"

namespace korvane {

struct Campaign;

struct ArmyTableRow {
  bool corps = false;  // a corps headquarters; otherwise a division
  Word index = 0;      // the corps or the division
  Word parent = 0;     // a division's corps (0 directly under its army)
  std::string name;    // a corps by its commander, a division by its name
  std::string arm;     // "Corps", "Infantry", "Cavalry", "Artillery"
  // Strength: a corps' infantry, cavalry and guns; a division's men in its arm's column.
  unsigned infantry = 0;
  unsigned cavalry = 0;
  unsigned guns = 0;
  // A corps' supplies carried; a division's days without supply.
  unsigned supply = 0;
  std::string supplyText;
  Word fatigue = 0;
  std::string fatigueText;
  Word morale = 0;
  std::string moraleText;
  std::string stance;
  Word objectiveX = 0;  // 0 none
  Word objectiveY = 0;
  std::string objective;  // the town on the objective hex, else "x,y"; empty for none
  Word x = 0;             // where the map shows it
  Word y = 0;
};

// Corps in table order, each followed by its divisions; then divisions without a corps.
std::vector<ArmyTableRow> ArmyTable(const Campaign& c);

}  // namespace korvane
