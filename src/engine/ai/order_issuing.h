// Turns the day's town ratings into one goal per corps of the computer's side, then into
// orders carried by messenger from the army headquarters, as a human commander's are.
#pragma once

#include "state/campaign.h"

namespace korvane {

// Goals of a corps for the day.
inline constexpr Word kGoalNone = 0;
inline constexpr Word kGoalRetreat = 1;
inline constexpr Word kGoalHold = 2;
inline constexpr Word kGoalProtect = 3;
inline constexpr Word kGoalConcentrate = 5;
inline constexpr Word kGoalSupport = 6;
inline constexpr Word kGoalAttack = 7;
inline constexpr Word kGoalReconnoitre = 8;

void LookForBeingCutOff(Campaign& c, Word side);
void orderRetreatArmy(Campaign& c);
void orderConcentrateTheArmy(Campaign& c);
void orderObjective(Campaign& c, Word side);
void orderOfReinforce(Campaign& c);
// `written`, when given, receives for each corps the messenger carrying its order (0: none).
void SendOrders(Campaign& c, Word side, Table<Word, kCorps>* written = nullptr);
void MultipleRoutes(Campaign& c);

// One corps order with every value decided beforehand, for a commander that chose them
// itself; the corps record keeps the goal for the day, as after SendOrders.
struct CorpsOrder {
  Word corps = 0;
  Word goal = kGoalNone;
  Word objective = 0;   // a town, 0 none
  Word supporting = 0;  // a corps, 0 none
  Word x = 0;           // where the corps marches
  Word y = 0;
  Byte stance = 0;
  Byte urgency = 0;
  bool rest = false;
  bool toGuns = true;
  Word retreatTown = 0;
  friend bool operator==(const CorpsOrder&, const CorpsOrder&) = default;
};

// Writes the order into a messenger from the army headquarters, as SendOrders writes
// its own, and draws nothing. Returns the messenger (0: none free, no order).
Word WriteCorpsOrder(Campaign& c, const CorpsOrder& order);

}  // namespace korvane
