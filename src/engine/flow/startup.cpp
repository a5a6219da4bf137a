#include "flow/startup.h"

#include <algorithm>

#include "ai/history.h"
#include "files/game_files.h"
#include "flow/driver.h"
#include "flow/housekeeping.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/hex_stacks.h"
#include "state/random.h"
#include "supply/supply_phase.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word kRussianNation = 5;
constexpr Word kPrussianNation = 4;

// A new game marks the whole play area as in play and shows the army commanders what
// their corps really hold at the start.
void PrepareNewGame(Campaign& c) {
  // The bounds are inclusive and come from the loaded scenario, so the scenario must be in place
  // before this runs.
  for (Word x = c.Game.StartX; x <= c.Game.EndX; ++x)
    for (Word y = c.Game.StartY; y <= c.Game.EndY; ++y) c.Map[x][y].Active = true;
  InitializeSupply(c);
  TroopAndMoraleTotals(c);
  // The copies are taken after the supply and totals calls, so they pick up whatever those calls
  // leave in the corps. Inactive corps are copied too.
  for (Word k = 1; k <= kCorps; ++k) {
    TCorps& corps = c.Game.CrpsHQ[k];
    corps.ReportedSpls = corps.CrySupplies;
    corps.ReportedDepot = corps.CurDepot;
    corps.ReportedMorale = corps.AvgMorale;
    corps.ReportedCrpStance = corps.CrpStance;
    corps.ReportedCommandStress = corps.CommandStress;
    corps.ReportedX = corps.LX;
    corps.ReportedY = corps.LY;
    corps.ReportedOrderToGuns = corps.OrderToGuns;
    corps.ReportedInfantry = corps.Infantry;
    corps.ReportedCavalry = corps.Cavalry;
    corps.ReportedGuns = corps.Guns;
  }
}

// In a network game both sides are under human control and France is the server on both machines;
// only IsHost, PlayerSide and EnemySide differ between the two. An unlisted choice changes
// nothing.
void SetSides(Campaign& c, Word sideChoice) {
  TPlayer& france = c.Game.Sides[kFrance];
  TPlayer& prussia = c.Game.Sides[kPrussia];
  switch (sideChoice) {
    case kSolitairePrussia:
      france.Control = false;
      france.Server = false;
      prussia.Control = true;
      prussia.Server = false;
      c.IsHost = false;
      c.PlayerSide = kPrussia;
      c.Game.Network = false;
      break;
    case kSolitaireFrance:
      france.Control = true;
      france.Server = false;
      prussia.Control = false;
      prussia.Server = false;
      c.IsHost = false;
      c.PlayerSide = kFrance;
      c.Game.Network = false;
      break;
    case kNetworkPrussia:
    case kNetworkFrance:
      france.Control = true;
      france.Server = true;
      prussia.Control = true;
      prussia.Server = false;
      c.IsHost = sideChoice == kNetworkFrance;
      c.PlayerSide = sideChoice == kNetworkFrance ? kFrance : kPrussia;
      c.EnemySide = sideChoice == kNetworkFrance ? kPrussia : kFrance;
      c.Game.Network = true;
      // The network session dialog runs here.
      break;
    default:
      break;
  }
}

// The options of the start screen, in their fixed order: each draws only when chosen,
// so the dice of a game depend on exactly which options were ticked.
void ApplyOptions(Campaign& c, const StartChoices& choices) {
  TGame& g = c.Game;
  g.FreeDeploy = choices.FreeDeployment;

  g.RussianIntervention = choices.RussianIntervention;
  if (g.RussianIntervention) {
    const std::int32_t first = Random(c, 6);
    // Each draw gives 0 to 5, so the turn lies between 12 and 22, with the middle likeliest: draws
    // of 3 and 4 give 19. One turn is shared by all the Russian corps still waiting to enter.
    g.VPS.TurnOfRussianIntervention = static_cast<Word>(first + Random(c, 6) + 12);
    for (Word k = 1; k <= kCorps; ++k) {
      TCorps& corps = g.CrpsHQ[k];
      if (!corps.Active && corps.Ntn == kRussianNation)
        corps.EntryTurn = static_cast<Byte>(g.VPS.TurnOfRussianIntervention);
    }
  }

  g.PrussianMobilization = choices.KesselArrives;
  if (g.PrussianMobilization) {
    for (Word k = 1; k <= kCorps; ++k) {
      TCorps& corps = g.CrpsHQ[k];
      // Unlike the Russians, each waiting Prussian corps draws its own turn, from 8 to 16, so the
      // number of draws depends on how many are waiting.
      if (!corps.Active && corps.Ntn == kPrussianNation)
        corps.EntryTurn = static_cast<Byte>(Random(c, 9) + 8);
    }
  }

  g.PrussianCommandDelays = choices.PruCommandDelays;

  g.PrussianLeadershipImproved = choices.BetterPruCommand;
  if (g.PrussianLeadershipImproved) {
    for (Word l = 1; l <= kLeaders; ++l) {
      TLeaders& leader = g.Ldrs[l];
      if (!leader.Active || leader.Ntn != kPrussianNation) continue;
      const std::int32_t a = Random(c, 3);
      const std::int32_t b = Random(c, 3);
      // Admin gains 0 to 4 and Combat 0 to 2, both capped at 9: an Admin of 7 with draws of 2 and
      // 1 would be 10 and becomes 9.
      leader.Admin = static_cast<Byte>(std::min(9, leader.Admin + a + b));
      leader.Combat = static_cast<Byte>(std::min(9, leader.Combat + Random(c, 3)));
      // A corps holds its own copy of its leader's ratings, which would go stale without this. The
      // scan runs to the end, so several corps under one leader are all updated.
      for (Word k = 1; k <= kCorps; ++k) {
        TCorps& corps = g.CrpsHQ[k];
        if (corps.Leader != l) continue;
        corps.Admin = leader.Admin;
        corps.Combat = leader.Combat;
      }
    }
  }

  g.ExtendedLength = choices.ExtendedCampaign;
  if (g.ExtendedLength) g.Conclude = ExtendedConclusion(g.Conclude);

  g.Sides[kFrance].Fog = choices.FrenchFogChoice;
  g.Sides[kPrussia].Fog = choices.PrussianFogChoice;
}

// The side played on this machine follows the Control flags; when both sides are
// commanded by people in one game (France checked first, Prussia second) Prussia wins.
void PlayerSideFromControl(Campaign& c) {
  // With neither flag set, PlayerSide keeps the value it had.
  if (c.Game.Sides[kFrance].Control) c.PlayerSide = kFrance;
  if (c.Game.Sides[kPrussia].Control) c.PlayerSide = kPrussia;
}

}  // namespace

const char* ScenarioBaseOf(Word scenChoice) {
  switch (scenChoice) {
    case kIntroductionChoice:
      return "Jena";
    case kCampaignChoice:
      return "1806";
    case kVellmarChoice:
      return "Vellma";
    default:
      return "";
  }
}

// Ten days is less than any month, so one rollover is enough. In a month of 31 days, the 21st
// becomes the 31st and stays in the month, while the 28th gives 38 and becomes the 7th of the
// next; from December the year advances as well.
TDate ExtendedConclusion(const TDate& conclude) {
  TDate d = conclude;
  const int day = d.Day + 10;
  const int length = DaysInMonth(d.Month);
  if (day > length) {
    d.Day = static_cast<Byte>(day - length);
    ++d.Month;
    if (d.Month > 12) {
      d.Month = 1;
      ++d.Year;
    }
  } else {
    d.Day = static_cast<Byte>(day);
  }
  return d;
}

// An unknown entry also returns Ok here; CompleteSetUp is what rejects it.
Status LoadStartChoice(Campaign& c, const StartChoices& choices) {
  switch (choices.ScenChoice) {
    case kIntroductionChoice:
    case kCampaignChoice:
    case kVellmarChoice:
      return LoadScenario(c, ScenarioBaseOf(choices.ScenChoice));
    case kEditedGameChoice:
      return LoadEditedGame(c, choices.ChosenFile);
    default:
      return Status::Ok();
  }
}

Status CompleteSetUp(Campaign& c, const StartChoices& choices) {
  // The range test relies on the four scenario entries having consecutive values.
  const bool newGame =
      choices.ScenChoice >= kIntroductionChoice && choices.ScenChoice <= kEditedGameChoice;
  // Cleared first so that a flag left from an earlier game cannot send a new one down the saved
  // network path below. SetSides turns it on again for a new network game.
  c.Game.Network = false;
  if (newGame) {
    PrepareNewGame(c);
  } else if (choices.ScenChoice == kSavedGameChoice) {
    if (Status s = LoadSavedGame(c, choices.ChosenFile); !s) return s;
  } else {
    return Status::Error("no scenario was chosen");
  }

  if (c.Game.Network) {
    // A saved network game: the machine that hosted it hosts again.
    c.IsHost = c.Game.Sides[kFrance].IAmHost;
    c.PlayerSide = c.IsHost ? kFrance : kPrussia;
    c.EnemySide = c.IsHost ? kPrussia : kFrance;
    // The network session dialog runs here.
    return Status::Ok();
  }
  // A loaded game skips both calls: applying the options again would redraw entry turns and leader
  // gains and could move the conclusion another ten days.
  if (newGame) {
    SetSides(c, choices.SideChoice);
    ApplyOptions(c, choices);
  }
  return Status::Ok();
}

void FinishMainWindowCreate(Campaign& c) {
  c.Deploying = false;
  c.PlacingCorps = false;
  const TGame& g = c.Game;
  const bool firstPeriod = g.Start.Period == g.Current.Period && g.Start.Day == g.Current.Day;
  if (firstPeriod) {
    if (g.FreeDeploy) c.Deploying = true;
    if (!g.Network) {
      c.UI.SetButtonEnabled(Button::OpenChat, false);
      LoadAI(c);
      ChooseNewGameSlot(c);
      InitializeGame(c);
      PlayerSideFromControl(c);
    }
  } else if (!g.Network) {
    LoadAI(c);
    ResumeGameSlot(c);
    PlayerSideFromControl(c);
  }

  c.ViewCols = 12;
  c.ViewRows = 6;
  c.ShowHexGrid = false;
  c.ShowMapNames = false;
  c.ShowMarchRoute = false;
  c.CurArmy = 0;
  c.CurCrp = 0;
  c.CurDvn = 0;
  c.ShowDivisions = true;
  c.UI.HideCommandPanels();
  c.MapMode = kMapBetweenPhases;
  c.PickMode = PickMode::None;
  c.ShowRoute = false;
  c.ArmySelected = false;
  c.CorpsSelected = false;
  c.DvnSelected = false;
  c.AutoSave = true;
  c.AutoScroll = true;
}

void FirstDisplay(Campaign& c) {
  DateShow(c);
  if (c.Game.Current.Period == kMorning) GoodMorningStuff(c);
  TroopAndMoraleTotals(c);
  DetermineControl(c, c.Game.StartX, c.Game.StartY, c.Game.EndX, c.Game.EndY);
  c.UI.ShowTimeAndDate(c.TimeText, c.DateText);

  const TGame& g = c.Game;
  // A saved solitaire game passes through the set-up without IsHost being assigned, so a value
  // left from an earlier network game is dropped here.
  if (!g.Sides[kFrance].Server && !g.Sides[kPrussia].Server) c.IsHost = false;
  if (!c.IsHost && g.Sides[kFrance].Server && c.PlayerSide == kPrussia) c.IsHost = false;

  SetStackNmbr(c);
  if (!g.Network || c.IsHost) GoodMorningStuff(c);
  SetStackNmbr(c);
  c.UI.Repaint();
  // In a network game the first orders phase comes by message; during free deployment
  // the player places corps first and ends it with "End Orders".
  if (!c.Deploying && !g.Network) StartOrders(c);
}

// The first failure is returned at once and no later step runs, but the campaign may already be
// partly changed by then.
Status StartGame(Campaign& c, const StartChoices& choices) {
  if (Status s = LoadStartChoice(c, choices); !s) return s;
  if (Status s = CompleteSetUp(c, choices); !s) return s;
  FinishMainWindowCreate(c);
  FirstDisplay(c);
  return Status::Ok();
}

}  // namespace korvane
