#include "staff/plans.h"

#include <algorithm>
#include <array>

#include "ai/army_command.h"
#include "ai/planning_watch.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/geometry.h"
#include "state/text.h"
#include "staff/copy.h"
#include "safeguards.h"

namespace korvane::staff {

namespace {

constexpr Word kBerlin = 12;
constexpr Word kSaxonCapital = 22;
constexpr Byte kPressing = 5;
constexpr Byte kSteady = 3;
constexpr Byte kQuiet = 1;

std::string TownName(const TGame& g, Word t) {
  return t >= 1 && t <= kTowns ? g.Cities[t].Name.str() : std::string("nowhere");
}

bool Fit(const TCorps& k) {
  return k.CrpStance != kCorpsShattered;
}

// The Classic orders of the day, read back from the messengers they were written into.
std::vector<CorpsOrder> ClassicOrders(const Campaign& planned, Word side) {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> q = CopyCampaign(planned, ui);
  Table<Word, kCorps> written{};
  SendOrders(*q, side, &written);
  std::vector<CorpsOrder> orders;
  for (Word i = 1; i <= kCorps; ++i) {
    const Word m = written[i];
    if (m == 0) continue;
    const TMessenger& msg = q->Game.Messenger[m];
    const TCorps& k = q->Game.CrpsHQ[i];
    CorpsOrder o;
    o.corps = i;
    o.goal = k.CurGoal;
    o.objective = k.Objective;
    o.supporting = k.Supporting;
    o.x = msg.OX != 0 ? msg.OX : k.LX;
    o.y = msg.OY != 0 ? msg.OY : k.LY;
    o.stance = static_cast<Byte>(msg.NewStance);
    o.urgency = msg.Urgency;
    o.rest = msg.OrderRest;
    o.toGuns = msg.MarchToGuns;
    o.retreatTown = msg.RetreatTown;
    orders.push_back(o);
  }
  return orders;
}

// Every corps of the Classic plan sent to one town with one stance, the shattered
// excepted (they keep their Classic orders).
Plan AllOn(const TGame& g, const std::vector<CorpsOrder>& classic, const std::string& name,
           Word town, Word goal, Byte stance, Byte urgency) {
  Plan p{name, classic};
  for (CorpsOrder& o : p.orders) {
    const TCorps& k = g.CrpsHQ[o.corps];
    if (!Fit(k) && goal != kGoalRetreat) continue;
    o.goal = goal;
    o.objective = town;
    o.supporting = 0;
    o.x = g.Cities[town].LX;
    o.y = g.Cities[town].LY;
    o.stance = stance;
    o.urgency = urgency;
    if (goal == kGoalRetreat) o.retreatTown = town;
  }
  return p;
}

template <class Rating>
Word BestRated(const TGame& g, Rating rating) {
  Word best = 0;
  long top = 0;
  for (Word t = 1; t <= kTowns; ++t) {
    const long r = rating(g.Cities[t]);
    if (g.Cities[t].Active && r > top) {
      top = r;
      best = t;
    }
  }
  return best;
}

Hex Centre(const TGame& g, Word side) {
  long x = 0, y = 0, n = 0;
  for (const TCorps& k : g.CrpsHQ) {
    if (!k.Active || k.Side != side) continue;
    x += k.LX;
    y += k.LY;
    ++n;
  }
  if (n == 0) return {0, 0};
  return {static_cast<Word>(x / n), static_cast<Word>(y / n)};
}

// The town of the side nearest the middle of its corps, where the army can gather.
Word GatheringTown(const TGame& g, Word side) {
  const Hex m = Centre(g, side);
  Word best = 0;
  int bestD = 1000;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = g.Cities[t];
    if (!town.Active || town.Side != side) continue;
    const int d = Distance(m.X, m.Y, town.LX, town.LY);
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  return best;
}

Word NearestToArmy(const TGame& g, Word side, std::initializer_list<Word> towns, bool notOwn) {
  const Hex m = Centre(g, side);
  Word best = 0;
  int bestD = 1000;
  for (Word t : towns) {
    const TCities& town = g.Cities[t];
    if (!town.Active || (notOwn && town.Side == side)) continue;
    const int d = Distance(m.X, m.Y, town.LX, town.LY);
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  return best;
}

}  // namespace

std::vector<Plan> DrawUpPlans(const Campaign& belief, Word side, int most) {
  const UnwatchPlanning unwatched;
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> p = CopyCampaign(belief, ui);
  TroopAndMoraleTotals(*p);
  (void)PlanGoals(*p, side);
  const TGame& g = p->Game;
  const std::vector<CorpsOrder> classic = ClassicOrders(*p, side);

  std::vector<Plan> plans;
  auto add = [&](Plan plan) {
    if (static_cast<int>(plans.size()) >= most || plan.orders.empty()) return;
    for (const Plan& q : plans)
      if (q.orders == plan.orders) return;
    plans.push_back(std::move(plan));
  };
  add({"classic", classic});

  const Word enemy = OtherSide(side);
  {
    // Each fit corps marches on the best town not its side's within its reach, no two on
    // the same town: points are taken town by town from an enemy who does not defend them.
    Plan take{"take towns", classic};
    std::array<bool, kTowns + 1> taken{};
    for (CorpsOrder& o : take.orders) {
      const TCorps& k = g.CrpsHQ[o.corps];
      if (!Fit(k)) continue;
      Word best = 0;
      int bestScore = 0;
      for (Word t = 1; t <= kTowns; ++t) {
        const TCities& town = g.Cities[t];
        if (!town.Active || town.Side == side || taken[t]) continue;
        const int d = Distance(k.LX, k.LY, town.LX, town.LY);
        const int score = 40 + 4 * town.VP - d;
        if (d <= 12 && score > bestScore) {
          bestScore = score;
          best = t;
        }
      }
      if (best == 0) continue;
      taken[best] = true;
      o.goal = kGoalAttack;
      o.objective = best;
      o.supporting = 0;
      o.x = g.Cities[best].LX;
      o.y = g.Cities[best].LY;
      o.stance = kCorpsEngage;
      o.urgency = kPressing;
    }
    add(take);
  }
  const Word attack = BestRated(g, [](const TCities& t) { return long{t.AttackTargetRating}; });
  if (attack != 0)
    add(AllOn(g, classic, "attack " + TownName(g, attack), attack, kGoalAttack, kCorpsEngage,
              kPressing));

  Word gather = 0;
  for (const TArmy& a : g.ArmyHQ)
    if (a.Active && a.Side == side && a.ConcentrateAt != 0) gather = a.ConcentrateAt;
  if (gather == 0) gather = GatheringTown(g, side);
  if (gather != 0)
    add(AllOn(g, classic, "gather on " + TownName(g, gather), gather, kGoalConcentrate, kCorpsHold,
              kSteady + 1));

  {
    Plan hold{"hold", classic};
    for (CorpsOrder& o : hold.orders) {
      const TCorps& k = g.CrpsHQ[o.corps];
      o.goal = kGoalHold;
      o.objective = k.isLocation;
      o.supporting = 0;
      o.x = k.LX;
      o.y = k.LY;
      o.stance = Fit(k) ? kCorpsHold : kCorpsFallback;
      o.urgency = kQuiet;
    }
    add(hold);
  }

  Word retreat = 0;
  for (const TArmy& a : g.ArmyHQ)
    if (a.Active && a.Side == side && a.RetreatTo != 0) retreat = a.RetreatTo;
  if (retreat == 0)
    retreat = BestRated(g, [](const TCities& t) { return long{t.RetreatTargetRating}; });
  if (retreat != 0)
    add(AllOn(g, classic, "fall back on " + TownName(g, retreat), retreat, kGoalRetreat,
              kCorpsFallback, kPressing));

  if (side == kFrance) {
    const Word goal = NearestToArmy(g, side, {kSaxonCapital, kBerlin}, true);
    if (goal != 0)
      add(AllOn(g, classic, "march on " + TownName(g, goal), goal, kGoalAttack, kCorpsEngage,
                kPressing));
  } else {
    const Word goal = NearestToArmy(g, side, {kSaxonCapital, kBerlin}, false);
    if (goal != 0)
      add(AllOn(g, classic, "guard " + TownName(g, goal), goal, kGoalProtect, kCorpsHold,
                kPressing));
  }

  for (const TArmy& a : g.ArmyHQ) {
    if (!a.Active || a.Side != enemy || a.CommSource == 0) continue;
    add(AllOn(g, classic, "cut the line at " + TownName(g, a.CommSource), a.CommSource, kGoalAttack,
              kCorpsEngage, kPressing));
    break;
  }

  {
    Plan rest{"rest the worn", classic};
    for (CorpsOrder& o : rest.orders) {
      const TCorps& k = g.CrpsHQ[o.corps];
      if (k.CommandStress * 2 >= k.BreakPt || k.AvgFatigue > 5) o.rest = true;
    }
    add(rest);
  }

  {
    // The cavalry-strong corps ride ahead to the attack target and look.
    Plan ahead{"cavalry ahead", classic};
    const Word target =
        attack != 0 ? attack : NearestToArmy(g, side, {kSaxonCapital, kBerlin}, true);
    if (target != 0) {
      for (CorpsOrder& o : ahead.orders) {
        const TCorps& k = g.CrpsHQ[o.corps];
        if (!Fit(k) || k.hasCavalry == 0 || k.Cavalry * 2 < k.Infantry) continue;
        o.goal = kGoalReconnoitre;
        o.objective = target;
        o.x = g.Cities[target].LX;
        o.y = g.Cities[target].LY;
        o.stance = kCorpsScreen;
        o.urgency = kPressing;
      }
      add(ahead);
    }
  }
  return plans;
}

}  // namespace korvane::staff
