// The computer's picture of the campaign, rebuilt once a day for each side it commands:
// who holds what, how strong each side stands around every town, which towns are in
// danger, and how much each town is worth as a target of each kind.
#pragma once

#include "state/campaign.h"

namespace korvane {

// Towns the ratings single out.
inline constexpr Word kBerlinTown = 12;
inline constexpr Word kSaxonCapital = 22;

// The personality the side plays this game, chosen at random the first time the planning
// needs it; each computer side has its own.
Word GamePersonality(Campaign& c, Word side);
// The planning side's current stage of its plan (0 when there is no history).
Word CurrentStage(Campaign& c, Word side);

bool connectsDirect(const Campaign& c, Word a, Word b);
bool connectsToTwo(const Campaign& c, Word a, Word b);

void DeleteOldFacts(Campaign& c);
void BaseFactGenerator(Campaign& c, Word side);

void checkNotSafe(Campaign& c);
void checkThreatened(Campaign& c);
void checkCityUnknown(Campaign& c);
void checkFriendlyAvailable(Campaign& c);
void checkArmyIsRetreating(Campaign& c);
void checkWithArmy(Campaign& c);
void checkAreWeBeingCutOff(Campaign& c, Word side);
void checkNeedsReinforcements(Campaign& c);

void checkHoldTarget(Campaign& c, Word side);
void CheckRetreatTarget(Campaign& c, Word side);
void checkAttackTarget(Campaign& c, Word side);
void checkProtectTarget(Campaign& c, Word side);
void checkCutOffTarget(Campaign& c, Word side);
void checkConcentrateArmy(Campaign& c);

// Every fact of a planning day up to the ratings: the facts, the history match, the
// full-fog substitution and the fact checks, in their order. Returns the history slot of
// the past game the day matched (0 when none).
Word AssessSituation(Campaign& c, Word side);

}  // namespace korvane
