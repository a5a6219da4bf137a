// The computer's army commander: the daily planning of each side it commands, the stage
// of its plan, the learning that judges each stage by how the balance moved, and the
// march of both sides' army headquarters.
#pragma once

#include <functional>

#include "ai/history.h"
#include "ai/planning_watch.h"
#include "state/campaign.h"

namespace korvane {

// Once a day, at the start of the night's movement phase.
void ArmyThinking(Campaign& c);

// The planning of one side whatever its Control flag says, as a player's orders: in a
// game over the network each machine's computer plans only the side played there, at
// that side's orders phase, and the orders reach the other machine like a player's.
// Nothing happens without a history loaded for the side (LoadAIForSide).
void PlanForOneSide(Campaign& c, Word side);

// The stage of the side's plan for today; a change of stage judges the stage that ended.
void ChooseStage(Campaign& c, Word side);

// Drops the ratings a stage does not act on (all the aggressive ones once the personality
// has given up).
void StageCleanUp(Campaign& c, Word side);

// Judges stage `oldStage` of personality p of `side` by the victory balance against the
// stage's reference, adjusts the personality and moves the reference halfway to the
// balance. Nothing happens for oldStage 0.
void PersonalitySatisfaction(Campaign& c, Word side, Word p, Word oldStage, Word newStage);

// The Classic day of one side up to the goal of every corps: the assessment, the stage,
// the ratings and the goals, with no order written yet.
PlannedDay PlanGoals(Campaign& c, Word side);

// Writes the day's corps orders; `written` receives, for each corps, the messenger that
// carries its order (0: none).
using DayOrderWriter = std::function<void(Campaign& c, Word side, Table<Word, kCorps>& written)>;

// One side's whole planning day as the Classic rules give it: the goals, the orders (by
// `writeOrders` when given, else the Classic SendOrders), supply and hospitals. Returns
// the towns as the side saw them, for its history.
TownDay PlanTheDay(Campaign& c, Word side, const DayOrderWriter& writeOrders = {});

// Moves both sides' army headquarters by one hex at most.
void ArmyMovement(Campaign& c);

}  // namespace korvane
