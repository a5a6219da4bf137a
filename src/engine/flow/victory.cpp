#include "flow/victory.h"

#include <algorithm>
#include <string>

#include "ai/army_command.h"
#include "ai/history.h"
#include "files/game_checks.h"
#include "state/campaign.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word kBerlin = 12;
// The second town whose capture, together with Berlin, ends the campaign at once.
constexpr Word kSecondKeyTown = 22;
constexpr Word kIntroductoryScenario = 1;
constexpr Integer kGaugeLimit = 250;

// The earlier France crosses the Elbe and takes Berlin, the more it gains; every day
// after the par day costs it as much. Never doing so costs a fixed amount.
Integer ElbePoints(Word day) {
  if (day == 0) return -65;
  return (13 - static_cast<Integer>(day)) * 5;
}

Integer BerlinPoints(Word day) {
  if (day == 0) return -100;
  return (17 - static_cast<Integer>(day)) * 10;
}

// "+n" for a gain, "-n" for a loss or nothing, as the score sheet prints them.
std::string Signed(Integer points, bool gain) {
  std::string text(1, gain ? '+' : '-');
  text += std::to_string(points < 0 ? -points : points);
  return text;
}

void EndOfGame(Campaign& c) {
  c.Game.GameOver = true;
  c.Game.Sides[1].Fog = 1;
  c.Game.Sides[2].Fog = 1;
}

}  // namespace

void VictoryCount(Campaign& c) {
  TGame& g = c.Game;
  TVictory& v = g.VPS;
  const bool campaign = g.ScenarioNbr != kIntroductoryScenario;

  Integer current = static_cast<Integer>(g.Sides[2].Casualties) - g.Sides[1].Casualties;

  // In the short scenario every town counts fully either way; in the campaigns only the
  // towns France has yet to take count, and at a quarter of their value.
  Integer unheld = 0;
  for (const TCities& town : g.Cities) {
    if (town.VP == 0) continue;
    if (!campaign) {
      current += town.Side == kFrance ? town.VP : -static_cast<Integer>(town.VP);
    } else if (town.Side != kFrance) {
      unheld += town.VP;
    }
  }
  if (campaign) current -= unheld / 4;

  current += static_cast<Integer>(v.Wins[1][1]) * v.ValueOfBattleVictory;
  current -= static_cast<Integer>(v.Divisions[1]) * v.ValueOfShattered;
  current -= static_cast<Integer>(v.Wins[1][2]) * v.ValueOfBattleVictory;
  current += static_cast<Integer>(v.Divisions[2]) * v.ValueOfShattered;

  // A day number of 0 doubles as "not yet", so an event seen on day 0 is recorded again
  // by a later count.
  if (campaign) {
    if (v.BerlinFalls == 0 && g.Cities[kBerlin].Side == kFrance) v.BerlinFalls = g.DayNbr;
    if (v.ElbeCrossed == 0) {
      for (const TCities& town : g.Cities)
        if (town.Side == kFrance && town.EastOfElbe) v.ElbeCrossed = g.DayNbr;
    }
    current += ElbePoints(v.ElbeCrossed);
    current += BerlinPoints(v.BerlinFalls);
  }
  v.Current = current;
}

bool VictoryCheck(Campaign& c) {
  TGame& g = c.Game;
  g.GameOver = false;
  // Past the end as well as on it: a game loaded after its end date, or one whose days
  // were skipped, would otherwise never end.
  if (CompareDays(g.Current, g.Conclude) >= 0) EndOfGame(c);
  if (g.Cities[kBerlin].Side == kFrance && g.Cities[kSecondKeyTown].Side == kFrance) EndOfGame(c);

  // The computer opponent closes the finished game in its history, so later games can be
  // matched against it and its personalities judged by how this one went.
  if (g.GameOver && (c.AI[kFrance] || c.AI[kPrussia])) {
    for (Word s = 1; s <= kSides; ++s) {
      TAI* history = HistoryOf(c, s);
      if (g.Sides[s].Control || !history) continue;
      TAI& ai = *history;
      const Word slot = ai.CurGameNbr;
      if (slot < 1 || slot > kHistorySlots) continue;
      TGameSituation& sit = ai.GameSits[slot];
      if (sit.Personality == 0) sit.Personality = static_cast<Word>(Random(c, 3) + 1);
      sit.Completed = true;
      const Word p = sit.Personality;
      if (p < 1 || p > kPersonalities) continue;
      Word& strat = s == kFrance ? ai.FrenchPersonality[p].Strat : ai.PrussianPersonality[p].Strat;
      PersonalitySatisfaction(c, s, p, strat, 0);
      // The stage ends with the game; the next game's first stage choice starts afresh.
      strat = 0;
    }
    if (!g.Network) {
      if (Status s = SaveAIForPlayer(c); !s) c.UI.MessageDialog(s.message());
    }
  }
  return g.GameOver;
}

VictoryScreen ComposeVictoryScreen(Campaign& c) {
  TGame& g = c.Game;
  TVictory& v = g.VPS;
  VictoryScreen screen;
  screen.FrenchCasLbl = "French Losses " + std::to_string(g.Sides[1].Casualties);
  screen.PrussianCasLbl = "Prussian Losses " + std::to_string(g.Sides[2].Casualties);
  screen.VictoryText1 = "Scenario ends : " + c.ConcludeText;

  v.Current = std::clamp(v.Current, -kGaugeLimit, kGaugeLimit);
  screen.VictoryGauge = v.Current;

  if (g.ScenarioNbr != kIntroductoryScenario) {
    screen.VictoryText6 =
        v.BerlinFalls == 0
            ? "Points for Berlin  -100"
            : "Points for Berlin  " + Signed(BerlinPoints(v.BerlinFalls), v.BerlinFalls < 17);
    screen.VictoryText2 =
        v.ElbeCrossed == 0
            ? "Crossing of the Elbe  -65"
            : "Crossing of the Elbe  " + Signed(ElbePoints(v.ElbeCrossed), v.ElbeCrossed < 13);
  }

  // The sheet shows town values undivided, also in the campaigns where the count takes
  // only a quarter of them.
  Integer french = 0;
  Integer prussian = 0;
  for (const TCities& town : g.Cities) {
    if (town.VP == 0) continue;
    (town.Side == kFrance ? french : prussian) += town.VP;
  }
  screen.VictoryText7 = "Fr City Pts " + std::to_string(french);
  screen.VictoryText8 = "Pr City Pts " + std::to_string(prussian);

  screen.VictoryText4 = "Fr. Battle Victories    " + std::to_string(v.Wins[1][1]);
  screen.VictoryText5 = "Fr. Divisions shattered " + std::to_string(v.Divisions[1]);
  screen.VictoryText12 = "Pr. Battle Victories    " + std::to_string(v.Wins[1][2]);
  screen.VictoryText13 = "Pr. Divisions shattered " + std::to_string(v.Divisions[2]);

  // A Prussian verdict overrides a French one should the thresholds overlap.
  std::string verdict = "The campaign is still in doubt";
  if (g.GameOver) {
    const Integer now = v.Current;
    if (now >= v.DecisiveToWin[1]) {
      verdict = "France has won a decisive victory!";
    } else if (now >= v.StrategicToWin[1]) {
      verdict = "France has won the campaign!";
    } else if (now >= v.MarginalToWin[1]) {
      verdict = "France has won a marginal victory.";
    }
    if (now <= v.DecisiveToWin[2]) {
      verdict = "The Fourth Coalition has won a decisive victory!";
    } else if (now <= v.StrategicToWin[2]) {
      verdict = "The Fourth Coalition has won the campaign!";
    } else if (now <= v.MarginalToWin[2]) {
      verdict = "The Fourth Coalition has won a marginal victory.";
    }
  }
  screen.VictoryText19 = verdict;
  return screen;
}

void ShowVictory(Campaign& c) {
  // The map's edge hot spots are switched off here (TurnOffHotSpots).
  VictoryCount(c);
  c.UI.ShowVictory(ComposeVictoryScreen(c));
  if (c.Game.GameOver) {
    c.Game.Sides[1].Fog = 1;
    c.Game.Sides[2].Fog = 1;
  }
  // The map's edge hot spots are switched on again here (TurnOnHotSpots).
}

}  // namespace korvane
