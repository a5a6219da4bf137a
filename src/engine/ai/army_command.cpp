#include "ai/army_command.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "ai/assessment.h"
#include "ai/history.h"
#include "ai/order_issuing.h"
#include "ai/planning_watch.h"
#include "ai/side_planner.h"
#include "movement/route.h"
#include "net/senders.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "state/queries.h"
#include "state/random.h"
#include "supply/quartermaster.h"
#include "state/saturating.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word kStageTownFirst = 43;   // the introductory scenario's first goal
constexpr Word kStageTownSecond = 31;  // and its second
constexpr Word kStageTownCampaign = 54;
constexpr int kWeightCap = 30;
// The victory gauge's range: the game shows and keeps the final balance within it.
constexpr Integer kBalanceLimit = 250;
// The sweep in Judge stops below this level even when flips are left over, so it ends although no
// switch may pass its draw.
constexpr int kLevelCeiling = 100;
// What NearestCorps returns when no corps matches.
constexpr int kFar = 1000;

bool French(const Campaign& c, Word t) {
  return c.Game.Cities[t].Side == kFrance;
}

// What a failed stage does to one switch at its place in the flip order.
enum class Gate { kAlways, kRussians, kMobilization };
// A forced value beats both the gate and the level, and setting it uses up no flip. With {{kNo,
// true, kNo, false}} the switch is forced on in scenario 1 and off in scenario 3, while in 0 and 2
// the learning decides.
struct SwitchRule {
  std::array<std::optional<bool>, 4> bySenario{};  // forced value per scenario 0..3
  Gate gate = Gate::kAlways;
};

// Pointers to members let one Judge serve both personality types; the flag and the level they lead
// to are indexed by stage.
template <class P>
struct Switch {
  StageFlags P::*flag;
  StageLevels P::*level;
  SwitchRule rule;
};

// Means "not forced", which is different from a forced false.
constexpr std::optional<bool> kNo = std::nullopt;

// The order counts: at each level Judge tries the switches from top to bottom, so when few flips
// are left the earlier rows get them first.
const std::array<Switch<TPrussianPersonality>, 13> kPrussianSwitches{{
    {&TPrussianPersonality::AvoidFrenchConc, &TPrussianPersonality::AvoidFrenchConcLevel, {}},
    {&TPrussianPersonality::LookToCounterOpen, &TPrussianPersonality::LookToCounterOpenLevel, {}},
    {&TPrussianPersonality::CounterAttackWeakCities,
     &TPrussianPersonality::CounterAttackWeakCitiesLevel,
     {}},
    {&TPrussianPersonality::CounterAttackEnemyConc,
     &TPrussianPersonality::CounterAttackEnemyConcLevel,
     {{kNo, true, kNo, kNo}}},
    {&TPrussianPersonality::DefendWestCities,
     &TPrussianPersonality::DefendWestCitiesLevel,
     {{kNo, true, kNo, false}}},
    {&TPrussianPersonality::DefendCrossings,
     &TPrussianPersonality::DefendCrossingsLevel,
     {{kNo, false, kNo, true}}},
    {&TPrussianPersonality::DefendSaxony,
     &TPrussianPersonality::DefendSaxonyLevel,
     {{kNo, false, kNo, kNo}}},
    {&TPrussianPersonality::KeepArmyConc,
     &TPrussianPersonality::KeepArmyConcLevel,
     {{kNo, true, kNo, kNo}}},
    {&TPrussianPersonality::AttackIfOutnumbered,
     &TPrussianPersonality::AttackIfOutnumberedLevel,
     {}},
    {&TPrussianPersonality::CounterAttackWestOfElbe,
     &TPrussianPersonality::CounterAttackWestOfElbeLevel,
     {{kNo, true, kNo, false}}},
    {&TPrussianPersonality::AttackIfRussiansArrive,
     &TPrussianPersonality::AttackIfRussiansArriveLevel,
     {{}, Gate::kRussians}},
    {&TPrussianPersonality::AttackIfBattleVictoriesGreater,
     &TPrussianPersonality::AttackIfBattleVictoriesGreaterLevel,
     {}},
    {&TPrussianPersonality::AttackIfCutOffCorps,
     &TPrussianPersonality::AttackIfCutOffCorpsLevel,
     {}},
}};

const std::array<Switch<TFrenchPersonality>, 16> kFrenchSwitches{{
    {&TFrenchPersonality::AvoidPrussianConc, &TFrenchPersonality::AvoidPrussianConcLevel, {}},
    {&TFrenchPersonality::LookForCutOff, &TFrenchPersonality::LookForCutOffLevel, {}},
    {&TFrenchPersonality::AttackWeakCities, &TFrenchPersonality::AttackWeakCitiesLevel, {}},
    {&TFrenchPersonality::AttackConc, &TFrenchPersonality::AttackConcLevel, {}},
    {&TFrenchPersonality::AttackCrossings,
     &TFrenchPersonality::AttackCrossingsLevel,
     {{kNo, false, kNo, kNo}}},
    {&TFrenchPersonality::DriveForSaxony,
     &TFrenchPersonality::DriveForSaxonyLevel,
     {{kNo, false, kNo, kNo}}},
    {&TFrenchPersonality::KeepArmyConc, &TFrenchPersonality::KeepArmyConcLevel, {}},
    {&TFrenchPersonality::WhenEastDriveForBerlin,
     &TFrenchPersonality::WhenEastDriveForBerlinLevel,
     {}},
    {&TFrenchPersonality::WhenEastAttackCities, &TFrenchPersonality::WhenEastAttackCitiesLevel, {}},
    {&TFrenchPersonality::AttackIfRussiansArrive,
     &TFrenchPersonality::AttackIfRussiansArriveLevel,
     {{}, Gate::kRussians}},
    {&TFrenchPersonality::WhenEastAttack,
     &TFrenchPersonality::WhenEastAttackLevel,
     {{}, Gate::kMobilization}},
    {&TFrenchPersonality::AttackIfBattleVictoriesGreater,
     &TFrenchPersonality::AttackIfBattleVictoriesGreaterLevel,
     {}},
    {&TFrenchPersonality::WhenWestAttackCities, &TFrenchPersonality::WhenWestAttackCitiesLevel, {}},
    {&TFrenchPersonality::AttackIfOutnumbered, &TFrenchPersonality::AttackIfOutnumberedLevel, {}},
    {&TFrenchPersonality::HaltWhenOutOfSupply, &TFrenchPersonality::HaltWhenOutOfSupplyLevel, {}},
    {&TFrenchPersonality::AttackIfCutOffCorps, &TFrenchPersonality::AttackIfCutOffCorpsLevel, {}},
}};

// The levels a failed stage lowers, and those a successful one raises.
const std::array<StageLevels TPrussianPersonality::*, 13> kPrussianLevels{
    &TPrussianPersonality::AvoidFrenchConcLevel,
    &TPrussianPersonality::LookToCounterOpenLevel,
    &TPrussianPersonality::CounterAttackWeakCitiesLevel,
    &TPrussianPersonality::CounterAttackEnemyConcLevel,
    &TPrussianPersonality::DefendWestCitiesLevel,
    &TPrussianPersonality::DefendCrossingsLevel,
    &TPrussianPersonality::DefendSaxonyLevel,
    &TPrussianPersonality::KeepArmyConcLevel,
    &TPrussianPersonality::AttackIfOutnumberedLevel,
    &TPrussianPersonality::CounterAttackWestOfElbeLevel,
    &TPrussianPersonality::AttackIfRussiansArriveLevel,
    &TPrussianPersonality::AttackIfBattleVictoriesGreaterLevel,
    &TPrussianPersonality::AttackIfCutOffCorpsLevel,
};

const std::array<StageLevels TFrenchPersonality::*, 16> kFrenchLoweredLevels{
    &TFrenchPersonality::AvoidPrussianConcLevel,
    &TFrenchPersonality::LookForCutOffLevel,
    &TFrenchPersonality::AttackWeakCitiesLevel,
    &TFrenchPersonality::AttackConcLevel,
    &TFrenchPersonality::AttackCrossingsLevel,
    &TFrenchPersonality::WhenWestAttackCitiesLevel,
    &TFrenchPersonality::WhenWestAttackLevel,
    &TFrenchPersonality::WhenEastDriveForBerlinLevel,
    &TFrenchPersonality::WhenEastAttackCitiesLevel,
    &TFrenchPersonality::WhenEastAttackLevel,
    &TFrenchPersonality::DriveForSaxonyLevel,
    &TFrenchPersonality::KeepArmyConcLevel,
    &TFrenchPersonality::AttackIfOutnumberedLevel,
    &TFrenchPersonality::AttackIfRussiansArriveLevel,
    &TFrenchPersonality::HaltWhenOutOfSupplyLevel,
    &TFrenchPersonality::AttackIfCutOffCorpsLevel,
};

// A list of its own because WhenEastAttackCitiesLevel is lowered by a failure but not raised by a
// success.
const std::array<StageLevels TFrenchPersonality::*, 15> kFrenchRaisedLevels{
    &TFrenchPersonality::AvoidPrussianConcLevel,
    &TFrenchPersonality::LookForCutOffLevel,
    &TFrenchPersonality::AttackWeakCitiesLevel,
    &TFrenchPersonality::AttackConcLevel,
    &TFrenchPersonality::AttackCrossingsLevel,
    &TFrenchPersonality::WhenWestAttackCitiesLevel,
    &TFrenchPersonality::WhenWestAttackLevel,
    &TFrenchPersonality::WhenEastDriveForBerlinLevel,
    &TFrenchPersonality::WhenEastAttackLevel,
    &TFrenchPersonality::DriveForSaxonyLevel,
    &TFrenchPersonality::KeepArmyConcLevel,
    &TFrenchPersonality::AttackIfOutnumberedLevel,
    &TFrenchPersonality::AttackIfRussiansArriveLevel,
    &TFrenchPersonality::HaltWhenOutOfSupplyLevel,
    &TFrenchPersonality::AttackIfCutOffCorpsLevel,
};

// Returns pointers into p, so callers change the personality in place and must not keep them
// longer than p lives.
template <class P>
std::array<Word*, 4> Weights(P& p, Word s) {
  return {&p.AttackTargetRtg[s], &p.ProtectTargetRtg[s], &p.HoldTargetRtg[s],
          &p.CutOffTargetRtg[s]};
}

// A step that would take the weight below zero is dropped whole, not cut to zero: 3 with a step of
// -5 stays 3. Upwards the weight is capped, so 28 with a step of 8 becomes 30.
void StepWeight(Word& w, int b) {
  const int next = w + b;
  if (next >= 0) w = static_cast<Word>(next);
  w = static_cast<Word>(std::min<int>(w, kWeightCap));
}

// The heavier the weight, the more is taken off the draw: 2 below 15, 6 from 15 to 19, 10 from 20
// up. A failed stage thus pulls high weights down and leaves low ones room to grow.
int FailureStep(Campaign& c, Word w) {
  const int q = w / 5;
  const int draw = Random(c, 6) + Random(c, 6);
  return draw - (q >= 4 ? 10 : q == 3 ? 6 : 2);
}

// The reverse of FailureStep: a weight below 15 has 8 taken off the draw, one of 15 or more only
// 4, so success favours the weights that are already high.
int SuccessStep(Campaign& c, Word w) {
  const int draw = Random(c, 6) + Random(c, 6);
  return draw - (w / 5 >= 3 ? 4 : 8);
}

// The lowest level above `b` that a switch holds, or kLevelCeiling when none does.
template <class P, std::size_t NS>
Integer NextLevelAbove(const P& p, Word s, const std::array<Switch<P>, NS>& switches, Integer b) {
  Integer next = kLevelCeiling;
  for (const Switch<P>& sw : switches) {
    const Integer level = (p.*sw.level)[s];
    if (level > b && level < next) next = level;
  }
  return next;
}

template <class P, std::size_t NS, std::size_t NL, std::size_t NR>
void Judge(Campaign& c, P& p, Word side, Word s, const std::array<Switch<P>, NS>& switches,
           const std::array<StageLevels P::*, NL>& lowered,
           const std::array<StageLevels P::*, NR>& raised) {
  // A stage is judged on the gauge's scale. The running balance goes far past it in a
  // rout (400 to 600 at the end of many 1806 campaigns) and the reference followed it up:
  // a side was then judged to have failed after a decisive victory, and its opponent to
  // have succeeded in a decisive defeat, so lost games raised the levels of what lost them.
  // A reference already past the gauge (a history written before) is read at its edge.
  const Integer before = std::clamp(p.Satisfaction[s], -kBalanceLimit, kBalanceLimit);
  const Integer balance = std::clamp(c.Game.VPS.Current, -kBalanceLimit, kBalanceLimit);
  const bool loss = side == kPrussia ? balance > before : balance < before;
  int n = std::abs(balance - before) / 30;

  if (loss && n > 0) {
    Integer lowest = 0;
    bool first = true;
    for (auto level : lowered) {
      Integer& v = (p.*level)[s];
      v = SaturatingAdd(v, -1);
      if (first || v < lowest) lowest = v;
      first = false;
    }
    for (Word* w : Weights(p, s)) StepWeight(*w, FailureStep(c, *w));
    if (side == kFrance) {
      for (Word* w : Weights(p, s))
        if (*w != 0 && Random(c, 6) < n) --*w;
    }
    const Word scenario = c.Game.ScenarioNbr;
    // Only the levels the switches hold can match b, so b goes straight from one to the
    // next: the same flips in the same order as counting up one by one, without two
    // thousand million empty rounds when a history holds a level near the bottom of its
    // type.
    for (Integer b = lowest; n > 0 && b < kLevelCeiling; b = NextLevelAbove(p, s, switches, b)) {
      for (const Switch<P>& sw : switches) {
        if (scenario < sw.rule.bySenario.size() && sw.rule.bySenario[scenario]) {
          (p.*sw.flag)[s] = *sw.rule.bySenario[scenario];
          continue;
        }
        if (sw.rule.gate == Gate::kRussians && !c.Game.RussianIntervention) continue;
        if (sw.rule.gate == Gate::kMobilization && !c.Game.PrussianMobilization) continue;
        if (n <= 0 || (p.*sw.level)[s] != b) continue;
        if (Random(c, 6) + Random(c, 6) + 2 > 6) {
          (p.*sw.flag)[s] = !(p.*sw.flag)[s];
          (p.*sw.level)[s] = 0;
          --n;
        }
      }
    }
  }

  const bool success = side == kPrussia ? balance < before : balance > before;
  if (success) {
    for (auto level : raised) (p.*level)[s] = SaturatingAdd((p.*level)[s], 1);
    for (Word* w : Weights(p, s)) StepWeight(*w, SuccessStep(c, *w));
  }
  p.Satisfaction[s] = (before + balance) / 2;
}

int ShatteredCorps(const Campaign& c, Word side) {
  int k = 0;
  for (const TCorps& crp : c.Game.CrpsHQ)
    if (crp.Active && crp.Side == side && crp.CrpStance == kCorpsShattered) ++k;
  return k;
}

// With `enemy` set, corps of the other side count whatever their army; otherwise only those of the
// given army. Corps without a side are passed over in both cases.
int NearestCorps(const Campaign& c, Word x, Word y, bool enemy, Word side, Word army) {
  int m = kFar;
  for (const TCorps& k : c.Game.CrpsHQ) {
    if (!k.Active || k.Side == 0) continue;
    const bool match = enemy ? k.Side != side : (k.Side == side && k.Army == army);
    if (match) m = std::min<int>(m, Distance(x, y, k.LX, k.LY));
  }
  return m;
}

void MoveHumanArmy(Campaign& c, Word a) {
  TGame& g = c.Game;
  TArmy& army = g.ArmyHQ[a];
  const Word side = army.Side;
  if (army.AttachHQ >= 1 && army.AttachHQ <= kCorps) {
    const TCorps& k = g.CrpsHQ[army.AttachHQ];
    if (k.Side == side && k.Army == a) {
      army.OX = k.LX;
      army.OY = k.LY;
    }
  }
  if (army.OX == 0 || army.OY == 0 || (army.OX == army.LX && army.OY == army.LY)) return;
  const TracedRoute road = CorpsLeaderMove(c, army.LX, army.LY, army.OX, army.OY, side);
  const int e0 = NearestCorps(c, army.LX, army.LY, true, side, a);
  const int f0 = NearestCorps(c, army.LX, army.LY, false, side, a);
  const StepResult step =
      CarryOutMovement(c, side, 0, kMoverHeadquarters, false, road.Steps[1], {army.LX, army.LY});
  if (!step.Moved) return;
  const Word x = step.At.X, y = step.At.Y;
  const int e1 = NearestCorps(c, x, y, true, side, a);
  const int f1 = NearestCorps(c, x, y, false, side, a);
  bool escorted = false;
  for (const TBrigade& div : g.Brgd)
    if (div.Active && div.Side == side && div.LX == x && div.LY == y) escorted = true;
  // Headquarters with no troops about them keep their distance from the enemy.
  if (!(escorted || e1 >= e0 || f1 < f0 || e1 > 5)) return;
  army.LX = x;
  army.LY = y;
  SendUnitMovement(c, kMoveArmy, a);
}

// Scores the present hex and its six neighbours, and the lowest score wins. The present hex is
// tried first and a tie keeps the earlier candidate, so the headquarters moves only for a real
// gain.
void MoveComputerArmy(Campaign& c, Word a) {
  TGame& g = c.Game;
  TArmy& army = g.ArmyHQ[a];
  int best = 0;
  Hex to{army.LX, army.LY};
  bool any = false;
  for (Word k = 0; k <= 6; ++k) {
    const Hex h = k == 0 ? Hex{army.LX, army.LY} : Neighbour(army.LX, army.LY, k);
    if (!OnPlayArea(c, h.X, h.Y)) continue;
    int score = 100;
    for (const TCorps& crp : g.CrpsHQ) {
      if (!crp.Active) continue;
      const int d = Distance(h.X, h.Y, crp.LX, crp.LY);
      // An enemy corps at distance 0, 1 or 2 adds 6, 4 or 2, and one further off adds nothing.
      // Each corps of this army adds its distance, which draws the headquarters towards the middle
      // of its own troops.
      if (crp.Side != army.Side && crp.Side != 0 && d < 3) score += 6 - 2 * d;
      if (crp.Side == army.Side && crp.Army == a) score += d;
    }
    // Outweighs most differences in distance, so a hex whose Road[0] is set is strongly preferred.
    if (c.Map[h.X][h.Y].Road[0] == 0) score += 100;
    if (!any || score < best) {
      best = score;
      to = h;
      any = true;
    }
  }
  army.LX = to.X;
  army.LY = to.Y;
}

}  // namespace

void PersonalitySatisfaction(Campaign& c, Word side, Word p, Word oldStage, Word /*newStage*/) {
  TAI* ai = HistoryOf(c, side);
  // Stages and personalities count from 1, and these tests guard the array lookups below as well
  // as stage 0, which has no plan to judge.
  if (!ai || oldStage < 1 || oldStage > kStages || p < 1 || p > kPersonalities) return;
  if (side == kPrussia)
    Judge(c, ai->PrussianPersonality[p], side, oldStage, kPrussianSwitches, kPrussianLevels,
          kPrussianLevels);
  else if (side == kFrance)
    Judge(c, ai->FrenchPersonality[p], side, oldStage, kFrenchSwitches, kFrenchLoweredLevels,
          kFrenchRaisedLevels);
}

void ChooseStage(Campaign& c, Word side) {
  TAI* ai = HistoryOf(c, side);
  if (!ai) return;
  TGame& g = c.Game;
  const Word p = GamePersonality(c, side);
  // A reference into the history, so the assignment at the end changes the stored plan.
  Word& strat = side == kFrance ? ai->FrenchPersonality[p].Strat : ai->PrussianPersonality[p].Strat;
  // A stored stage out of range counts as 0, which skips both the judging and the test for
  // shattered corps.
  const Word old = strat <= kStages ? strat : Word{0};
  Word next = 1;
  if (g.ScenarioNbr == 1) {
    const Word byDay = g.DayNbr >= 7 ? 3 : g.DayNbr >= 4 ? 2 : 1;
    if (French(c, kStageTownFirst)) next = French(c, kStageTownSecond) ? 2 : 3;
    // The day sets the least stage and the towns can only raise it: on day 5 with the first town
    // not French, 1 becomes 2.
    next = std::max(next, byDay);
    // Here only a step forward is judged; a fall back to an earlier stage is stored without
    // judging.
    if (old != 0 && next > old) PersonalitySatisfaction(c, side, p, old, next);
  } else {
    const Word byDay = g.DayNbr >= 13 ? 3 : g.DayNbr >= 7 ? 2 : 1;
    if (French(c, kStageTownCampaign)) next = g.VPS.ElbeCrossed != 0 ? 3 : 2;
    next = std::max(next, byDay);
    if (old != 0) {
      const Word tolerated = side == kFrance
                                 ? ai->FrenchPersonality[p].HaltWhenShattered[old]
                                 : ai->PrussianPersonality[p].WithdrawWhenShattered[old];
      // More shattered corps than the old stage tolerates makes the side give up: with 2
      // tolerated, the third does it. From stage 0 this test is skipped, so the next call picks a
      // stage by day and towns again.
      if (tolerated < ShatteredCorps(c, side)) next = 0;
    }
    // Giving up is not judged, but a change between two real stages is, in either direction.
    if (old != 0 && next != 0 && next != old) PersonalitySatisfaction(c, side, p, old, next);
  }
  strat = next;
}

void StageCleanUp(Campaign& c, Word side) {
  const TAI* ai = HistoryOf(c, side);
  if (!ai) return;
  const Word p = GamePersonality(c, side);
  const Word s = CurrentStage(c, side);
  // In a working stage only Prussia drops anything, and then just the cut-off ratings, when the
  // switch for that stage is off. Everything after this is for stage 0.
  if (side == kPrussia && s != 0) {
    if (!ai->PrussianPersonality[p].LookToCounterOpen[s])
      for (TCities& t : c.Game.Cities) t.CutOffTargetRating = 0;
    return;
  }
  if (s != 0) return;
  for (TCities& t : c.Game.Cities) {
    t.AttackTargetRating = 0;
    t.CutOffTargetRating = 0;
    t.RecceTargetRating = 0;
    t.HoldTargetRating = 0;
    // Towns with no known enemy strength keep their protect rating even after the side has given
    // up.
    if (t.KnownEnemyStrength != 0) t.ProtectTargetRating = 0;
  }
}

PlannedDay PlanGoals(Campaign& c, Word s) {
  PlannedDay day;
  day.side = s;
  day.pastGame = AssessSituation(c, s);
  day.stageBefore = CurrentStage(c, s);
  ChooseStage(c, s);
  day.stage = CurrentStage(c, s);
  day.personality = GamePersonality(c, s);
  if (s == kPrussia) checkHoldTarget(c, s);
  CheckRetreatTarget(c, s);
  checkAttackTarget(c, s);
  checkProtectTarget(c, s);
  checkCutOffTarget(c, s);
  checkConcentrateArmy(c);
  StageCleanUp(c, s);
  LookForBeingCutOff(c, s);
  orderRetreatArmy(c);
  orderConcentrateTheArmy(c);
  orderObjective(c, s);
  checkNeedsReinforcements(c);
  orderOfReinforce(c);
  return day;
}

TownDay PlanTheDay(Campaign& c, Word s, const DayOrderWriter& writeOrders) {
  PlannedDay day = PlanGoals(c, s);
  if (writeOrders)
    writeOrders(c, s, day.orders);
  else
    SendOrders(c, s, &day.orders);
  MultipleRoutes(c);
  AISupplyPhase(c, s);
  AIHospitalPhase(c, s);
  if (PlanningWatcher* watcher = CurrentPlanningWatcher()) watcher->Planned(c, day);
  return SeenTowns(c);
}

namespace {

// The day of a side: its own planner's when one is installed, else the Classic rules'.
TownDay PlanSide(Campaign& c, Word s) {
  if (SidePlanner* planner = c.Planners[s]) return planner->PlanDay(c, s);
  return PlanTheDay(c, s);
}

}  // namespace

void ArmyThinking(Campaign& c) {
  TroopAndMoraleTotals(c);
  // Each side records the towns as it saw them when it planned; the other side's planning
  // rewrites the same town fields from its own point of view.
  Table<std::optional<TownDay>, kSides> seen;
  auto plans = [&c](Word s) { return !c.Game.Sides[s].Control && HistoryOf(c, s) != nullptr; };
  const bool bothPlan = plans(kFrance) && plans(kPrussia);
  for (Word s = 1; s <= kSides; ++s) {
    if (!plans(s)) continue;
    // The towns hold one remembered prediction of the enemy. When both sides plan, what is
    // left there is the other side's memory of its own enemy, which is this side: a side
    // whose history names no past game today would read it as its own and march on its
    // own army's expected positions. Each side starts from no prediction instead.
    if (bothPlan)
      for (TCities& t : c.Game.Cities) t.PredictedEnemyStrength = 0;
    seen[s] = PlanSide(c, s);
  }
  // One day passes however many sides the computer commands.
  if (!seen[kFrance] && !seen[kPrussia]) return;
  ++c.Game.DayNbr;
  for (Word s = 1; s <= kSides; ++s)
    if (seen[s]) UpdateGameTurn(c, s, *seen[s]);
}

void PlanForOneSide(Campaign& c, Word side) {
  if (!HistoryOf(c, side)) return;
  TroopAndMoraleTotals(c);
  const TownDay seen = PlanSide(c, side);
  ++c.Game.DayNbr;
  UpdateGameTurn(c, side, seen);
}

void ArmyMovement(Campaign& c) {
  for (Word a = 1; a <= kArmies; ++a) {
    TArmy& army = c.Game.ArmyHQ[a];
    // An army without a side is switched off for good, not just skipped this time. The IsSide test
    // after it guards the lookup in Sides.
    if (army.Side == 0) army.Active = false;
    if (!army.Active || !IsSide(army.Side)) continue;
    if (c.Game.Sides[army.Side].Control)
      MoveHumanArmy(c, a);
    else
      MoveComputerArmy(c, a);
  }
}

}  // namespace korvane
