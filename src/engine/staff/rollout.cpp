#include "staff/rollout.h"

#include <memory>

#include "ai/army_command.h"
#include "ai/planning_watch.h"
#include "flow/driver.h"
#include "flow/headless_run.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "state/random.h"
#include "staff/copy.h"
#include "safeguards.h"

namespace korvane::staff {

namespace {

constexpr int kPeriodsPerDay = 4;
constexpr int kThreatReach = 2;

// A sample of the enemy the staff does not see: each of his divisions out of sight is a
// fifth stronger or weaker than believed, at the sample's draw.
void SampleTheUnseen(Campaign& r, Word side, std::uint32_t seed) {
  std::uint32_t s = seed ^ 0x9e3779b9u;
  for (TBrigade& div : r.Game.Brgd) {
    if (!div.Active || div.Known || !IsSide(div.Side) || div.Side == side) continue;
    s = NextSeed(s);
    const int pct = 80 + DrawFromSeed(s, 41);
    div.Strngth = static_cast<Word>(div.Strngth * pct / 100);
    if (div.Strngth == 0) div.Strngth = 1;
  }
}

}  // namespace

double PositionValue(const Campaign& c, Word side) {
  const TGame& g = c.Game;
  const double sign = side == kFrance ? 1.0 : -1.0;
  long own = 0, enemy = 0, hungry = 0;
  for (const TBrigade& div : g.Brgd) {
    if (!div.Active || !IsSide(div.Side)) continue;
    if (div.Side == side) {
      own += div.Strngth;
      if (div.DaysWOSpls != 0) ++hungry;
    } else {
      enemy += div.Strngth;
    }
  }
  const double morale =
      static_cast<double>(g.Sides[side].AvgMorale) - g.Sides[OtherSide(side)].AvgMorale;
  // What each side threatens: a town with a corps of the other side at its gates is worth
  // half its points to that side already.
  double threats = 0;
  for (const TCities& town : g.Cities) {
    if (!town.Active || town.VP == 0) continue;
    bool ownNear = false, enemyNear = false;
    for (const TCorps& k : g.CrpsHQ) {
      if (!k.Active || !IsSide(k.Side) || k.CrpStance == kCorpsShattered) continue;
      if (Distance(k.LX, k.LY, town.LX, town.LY) > kThreatReach) continue;
      (k.Side == side ? ownNear : enemyNear) = true;
    }
    if (town.Side != side && ownNear && !enemyNear) threats += 0.5 * town.VP;
    if (town.Side == side && enemyNear && !ownNear) threats -= 0.5 * town.VP;
  }
  return sign * g.VPS.Current + 0.1 * static_cast<double>(own - enemy) + 5.0 * morale -
         static_cast<double>(hungry) + threats;
}

double PlayOut(const Campaign& belief, Word side, const Plan& plan, const Rollout& how) {
  const UnwatchPlanning unwatched;
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> r = CopyCampaign(belief, ui);
  r->RandSeed = how.seed;
  if (how.sample > 0) SampleTheUnseen(*r, side, how.seed);
  TroopAndMoraleTotals(*r);

  // The night's planning as the daily planning runs it, France first: the enemy by the
  // Classic rules, the staff's side by the plan.
  for (TCities& t : r->Game.Cities) t.PredictedEnemyStrength = 0;
  for (Word s = 1; s <= kSides; ++s) {
    if (s == side) {
      for (const CorpsOrder& o : plan.orders) (void)WriteCorpsOrder(*r, o);
    } else if (r->AI[s]) {
      (void)PlanTheDay(*r, s);
    }
  }
  ++r->Game.DayNbr;

  ResumeAfterDailyPlanning(*r);
  HeadlessStop stop;
  stop.periods = static_cast<long>(how.horizonDays) * kPeriodsPerDay;
  (void)RunHeadless(*r, ui, stop);
  return PositionValue(*r, side);
}

}  // namespace korvane::staff
