#include "planning_trace.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ai/order_issuing.h"
#include "campaign_run.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/queries.h"

namespace korvane::tool {

namespace {

// Every line of the trace starts with this word, so that it can be picked out of the
// summary that follows.
constexpr const char* kLead = "trace ";
// The longest list RatedTowns prints; the rest are given as a count, which keeps each rating on
// one readable line.
constexpr std::size_t kTownsPerList = 6;

// Campaign fields may hold a number that is no town. Those print as "none" and never reach the
// name lookup.
std::string Town(const Campaign& c, Word t) {
  return IsTown(t) ? Utf8(TownName(c, t)) : std::string("none");
}

// Anything but kFrance reads as Prussia, so pass only one of the two sides.
const char* SideName(Word side) {
  return side == kFrance ? "France" : "Prussia";
}

std::string YesNo(bool b) {
  return b ? "yes" : "no";
}

// "III Davout", the name a player reads on the corps panel.
std::string CorpsName(const Campaign& c, Word k) {
  // k indexes the table unchecked, so callers pass a valid corps number. An empty ID leaves the
  // leader's name alone without a leading space; with both empty, corps 7 becomes "corps 7".
  const TCorps& crp = c.Game.CrpsHQ[k];
  std::string name = Utf8(crp.ID.str());
  const std::string leader = Utf8(CorpsLeaderName(c, k));
  if (!leader.empty()) name += (name.empty() ? "" : " ") + leader;
  return name.empty() ? "corps " + std::to_string(k) : name;
}

// Where a headquarters stands, by the nearest town.
std::string WhereIs(const Campaign& c, Word x, Word y) {
  Word town = 0;
  Word dist = 0;
  // With no nearest city found, the bare coordinates are printed, since town and dist then say
  // nothing.
  if (!FindNearestCity(c, x, y, town, dist))
    return "hex " + std::to_string(x) + "," + std::to_string(y);
  // A headquarters in the town gets the plain name; at distance 3 from Jena it reads "Jena +3".
  if (dist == 0) return Town(c, town);
  return Town(c, town) + " +" + std::to_string(dist);
}

// Worded so that a town or corps name can follow directly, as in "retreat to Jena". Corps adds no
// name after kGoalNone, so "no goal" stands alone.
const char* GoalName(Word goal) {
  switch (goal) {
    case kGoalRetreat:
      return "retreat to";
    case kGoalHold:
      return "hold";
    case kGoalProtect:
      return "protect";
    case kGoalConcentrate:
      return "concentrate on";
    case kGoalSupport:
      return "support";
    case kGoalAttack:
      return "attack";
    case kGoalReconnoitre:
      return "reconnoitre";
    default:
      return "no goal";
  }
}

// The trace writes a stance in lower case, as the scenario sources do.
std::string StanceName(Word stance) {
  if (stance >= kCorpsStanceWords.size()) return "?";
  std::string word = kCorpsStanceWords[stance].name;
  for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return word;
}

// The rated towns of one kind, highest first (ties in town order), as "Jena 23, Kahla 18".
std::string RatedTowns(const Campaign& c, Word TCities::*rating) {
  // Ratings are held negated so that an ascending sort puts the highest first: 23 and 18 become
  // -23 and -18, and -23 sorts ahead. The sign is turned back when the text is built.
  std::vector<std::pair<int, Word>> rated;
  // Towns count from 1, and a rating of 0 means not rated, so such towns are left out.
  for (Word t = 1; t <= kTowns; ++t)
    if (c.Game.Cities[t].*rating != 0) rated.emplace_back(-int{c.Game.Cities[t].*rating}, t);
  if (rated.empty()) return "none";
  // The sort has to be stable: the comparison looks at the rating alone, and equal ratings keep
  // the town order in which they were collected.
  std::stable_sort(rated.begin(), rated.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (std::size_t i = 0; i < rated.size() && i < kTownsPerList; ++i) {
    if (i != 0) out += ", ";
    out += Town(c, rated[i].second) + " " + std::to_string(-rated[i].first);
  }
  // With nine rated towns, six are named and the line ends in "and 3 more".
  if (rated.size() > kTownsPerList)
    out += " and " + std::to_string(rated.size() - kTownsPerList) + " more";
  return out;
}

// One line for each active army of the side, then a single line of totals over its corps and the
// towns.
void Facts(std::ostream& out, const Campaign& c, Word side) {
  const TGame& g = c.Game;
  for (Word a = 1; a <= kArmies; ++a) {
    const TArmy& army = g.ArmyHQ[a];
    if (!army.Active || army.Side != side) continue;
    out << kLead << "  army at " << WhereIs(c, army.LX, army.LY) << "; line of communication "
        << Town(c, army.CommSource) << " (cut off " << YesNo(army.CutOffOps)
        << ", from the entry point " << YesNo(army.CutOffPt) << "); retreating "
        << YesNo(army.Retreating) << "; retreat town " << Town(c, army.RetreatTo)
        << "; concentrate at " << Town(c, army.ConcentrateAt) << "\n";
  }
  int corps = 0, shattered = 0, fighting = 0, cutOff = 0, east = 0;
  for (const TCorps& k : g.CrpsHQ) {
    if (!k.Active || k.Side != side) continue;
    ++corps;
    if (k.CrpStance == kCorpsShattered) ++shattered;
    if (k.inBattle) ++fighting;
    if (k.CutOff) ++cutOff;
    // isLocation is tested before it is used as an index, because a corps need not be at a town.
    if (IsTown(k.isLocation) && g.Cities[k.isLocation].EastOfElbe) ++east;
  }
  int held = 0, heldVp = 0, knownTowns = 0, knownSum = 0, actualTowns = 0, unsafe = 0,
      threatened = 0;
  for (const TCities& t : g.Cities) {
    // Only the towns held and their worth depend on the side. The enemy, safety and threat counts
    // below take in every active town, whoever holds it.
    if (!t.Active) continue;
    if (t.Side == side) {
      ++held;
      heldVp += t.VP;
    }
    if (t.KnownEnemyStrength != 0) {
      ++knownTowns;
      knownSum += t.KnownEnemyStrength;
    }
    if (t.ActualEnemyStrength != 0) ++actualTowns;
    if (t.NotSafe) ++unsafe;
    if (t.Threatened != 0) ++threatened;
  }
  out << kLead << "  corps " << corps << ", shattered " << shattered << ", in battle " << fighting
      << ", cut off " << cutOff << ", east of the Elbe " << east << "; holds " << held
      << " towns worth " << heldVp << "; not safe " << unsafe << ", threatened " << threatened
      << "; enemy seen near " << knownTowns << " towns (enemy present near " << actualTowns
      << "); balance " << g.VPS.Current << "\n";
}

void Corps(std::ostream& out, const Campaign& c, const PlannedDay& day) {
  const TGame& g = c.Game;
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& crp = g.CrpsHQ[k];
    if (!crp.Active || crp.Side != day.side) continue;
    out << kLead << "  " << CorpsName(c, k) << " at " << WhereIs(c, crp.LX, crp.LY) << ": "
        << GoalName(crp.CurGoal);
    // A supporting corps is aimed at another corps, so that corps and its position are named. If
    // Supporting holds no valid corps, the next branch names the objective town instead.
    if (crp.CurGoal == kGoalSupport && IsCorps(crp.Supporting))
      out << " " << CorpsName(c, crp.Supporting) << " (at "
          << WhereIs(c, g.CrpsHQ[crp.Supporting].LX, g.CrpsHQ[crp.Supporting].LY) << ")";
    else if (crp.CurGoal != kGoalNone)
      out << " " << Town(c, crp.Objective);
    if (crp.CrpStance == kCorpsShattered) out << " [shattered]";
    if (crp.inBattle) out << " [in battle]";
    if (crp.CutOff) out << " [cut off]";
    // day.orders is indexed by corps number and gives a place in the Messenger table; 0 means that
    // no order was sent to this corps.
    const Word m = day.orders[k];
    if (m == 0) {
      out << "; no order\n";
      continue;
    }
    const TMessenger& msg = g.Messenger[m];
    out << "; order: " << StanceName(msg.NewStance) << ", urgency "
        << static_cast<unsigned>(msg.Urgency) << (msg.MarchToGuns ? ", to the guns" : "")
        << (msg.OrderRest ? ", rest" : "") << ", falls back on " << Town(c, msg.RetreatTown)
        << "\n";
  }
}

}  // namespace

// Reads the campaign as it stands at the moment of the call, so ratings, goals and messengers must
// already be filled in for this day.
void PlanningTrace::Planned(const Campaign& c, const PlannedDay& day) {
  out_ << kLead << DateToText(c.Game.Current) << " " << PeriodText(c.Game.Current.Period) << ", "
       << SideName(day.side) << ": personality " << day.personality << ", stage " << day.stage;
  // The earlier stage appears only on the day it changes, as in "stage 3 (was 2)", which makes a
  // change of plan easy to search for.
  if (day.stage != day.stageBefore) out_ << " (was " << day.stageBefore << ")";
  out_ << ", day " << c.Game.DayNbr << ", history match ";
  if (day.pastGame == 0)
    out_ << "none";
  else
    out_ << "game " << day.pastGame;
  out_ << "\n";
  Facts(out_, c, day.side);
  // Pairs a label with a pointer to the rating's field, so one loop and one RatedTowns serve all
  // five ratings. A new rating needs only a new row.
  const std::pair<const char*, Word TCities::*> kinds[] = {
      {"attack", &TCities::AttackTargetRating},   {"cut off", &TCities::CutOffTargetRating},
      {"protect", &TCities::ProtectTargetRating}, {"hold", &TCities::HoldTargetRating},
      {"retreat", &TCities::RetreatTargetRating},
  };
  for (const auto& [name, rating] : kinds)
    out_ << kLead << "  " << name << ": " << RatedTowns(c, rating) << "\n";
  Corps(out_, c, day);
}

void PlanningTrace::StaffWeighed(const staff::StaffDay& day) {
  const std::string head = std::string(kLead) + DateToText(day.date) + " " +
                           std::string(PeriodText(day.date.Period)) + " " + SideName(day.side) +
                           " staff";
  char figures[64];
  for (std::size_t i = 0; i < day.plans.size(); ++i) {
    const staff::WeighedPlan& w = day.plans[i];
    std::snprintf(figures, sizeof figures, "mean %+.1f spread %.1f over %zu", w.mean, w.spread,
                  w.values.size());
    out_ << head << " weighs " << (i + 1) << " " << Utf8(w.plan.name) << ": " << figures << "\n";
  }
  if (!day.plans.empty())
    out_ << head << " chooses " << (day.chosen + 1) << " " << Utf8(day.plans[day.chosen].plan.name)
         << "\n";
}

}  // namespace korvane::tool
