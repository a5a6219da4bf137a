// From the start screen's choices to the first orders phase, without any window.
//
// The start screen only collects choices; these functions do what the choices mean. The
// windowed game calls them in the same order as StartGame does for the headless tool:
// a scenario entry loads its files as soon as it is clicked (LoadStartChoice), "Commence"
// applies the rest (CompleteSetUp), then the main window finishes its creation
// (FinishMainWindowCreate) and is shown (FirstDisplay).
#pragma once

#include <filesystem>

#include "files/blocks.h"
#include "state/campaign.h"

namespace korvane {

// ScenChoice values.
inline constexpr Word kIntroductionChoice = 1;
inline constexpr Word kCampaignChoice = 2;
inline constexpr Word kVellmarChoice = 3;
inline constexpr Word kEditedGameChoice = 4;
inline constexpr Word kSavedGameChoice = 5;

// SideChoice values.
inline constexpr Word kSolitairePrussia = 1;
inline constexpr Word kSolitaireFrance = 2;
inline constexpr Word kNetworkPrussia = 3;
inline constexpr Word kNetworkFrance = 4;

struct StartChoices {
  Word ScenChoice = kIntroductionChoice;
  Word SideChoice = kSolitaireFrance;
  Word FrenchFogChoice = 2;
  Word PrussianFogChoice = 2;
  bool FreeDeployment = false;       // "Free Deployment"
  bool RussianIntervention = false;  // "Russian Intervention"
  bool KesselArrives = false;        // "Kessel Arrives"
  bool PruCommandDelays = false;     // "Pru. Command Delays"
  bool BetterPruCommand = false;     // "Better Pru. Command"
  bool ExtendedCampaign = false;     // "Extended Campaign"
  // The file picked for "Load an edited game" or "Continue a saved game".
  std::filesystem::path ChosenFile;
};

// The start-screen base name of a scenario entry: "Jena", "1806", "Vellma"; empty for
// the other entries.
const char* ScenarioBaseOf(Word scenChoice);

// What clicking a scenario entry does: entries 1..3 load their scenario, entry 4 the
// chosen edited scenario. Entry 5 loads nothing until the game begins.
Status LoadStartChoice(Campaign& c, const StartChoices& choices);

// "Commence": everything the set-up does after the screen closes, for a scenario that
// LoadStartChoice loaded (entries 1..4) or a saved game it loads now (entry 5).
Status CompleteSetUp(Campaign& c, const StartChoices& choices);

// The rest of the main window's creation: free deployment, the computer opponent's
// history and its slot, the side played here, and the display variables.
void FinishMainWindowCreate(Campaign& c);

// The main window's first display: calendar texts, totals, control, stacks, the morning
// routine, and the first orders phase unless the game opens with free deployment.
void FirstDisplay(Campaign& c);

// All of the above in order, as the start screen and main window would run them.
Status StartGame(Campaign& c, const StartChoices& choices);

// The conclusion date moved ten days later, for "Extended Campaign".
TDate ExtendedConclusion(const TDate& conclude);

}  // namespace korvane
