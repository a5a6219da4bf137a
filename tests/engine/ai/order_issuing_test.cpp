#include "ai/order_issuing.h"

#include <gtest/gtest.h>

#include "ai/assessment.h"
#include "engine/ai/ai_fixture.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AiCampaign;
using testing::DrawsFrom;

// Any seed will do, because the expected urgency is recomputed from it rather than written down.
constexpr std::uint32_t kSeed = 3141;

// A Prussian army of `n` corps of one 1000-strong division each, in a column from (10, 10).
struct Army {
  AiCampaign f;
  Word army = 0;
  std::vector<Word> corps;
  explicit Army(int n, Word side = kPrussia) : f(side) {
    army = AddArmy(*f.c, side, 10, 8);
    for (int i = 0; i < n; ++i) {
      // Corps i stands at y = 10 + 2i, so five corps occupy y 10, 12, 14, 16 and 18. The tests
      // rely on this spacing to decide which corps is nearest to a town.
      const Word y = static_cast<Word>(10 + 2 * i);
      const Word k = AddCorps(*f.c, army, 10, y, "Corps " + std::to_string(i));
      AddDivision(*f.c, side, k, 10, y);
      f.g().CrpsHQ[k].CrpStance = 3;
      f.g().CrpsHQ[k].BreakPt = 30;
      corps.push_back(k);
    }
  }
  // Run this before writing ratings by hand, so that what the generator produces cannot replace
  // them.
  void Plan(Word side = kPrussia) {
    DeleteOldFacts(*f.c);
    BaseFactGenerator(*f.c, side);
  }
  // Takes the position in the column, counted from 0, not the corps number that messengers and
  // Supporting hold.
  TCorps& k(int i) { return f.g().CrpsHQ[corps[static_cast<std::size_t>(i)]]; }
};

TEST(OrderIssuing, TheConcentrationTownIsServedFirstUntilItsEnemyIsMatched) {
  Army a(5);
  const Word plain = a.f.Town(1, 10, 11, kPrussia);
  const Word meet = a.f.Town(2, 10, 20, kPrussia);
  a.Plan();
  a.f.g().Cities[plain].ProtectTargetRating = 7;
  a.f.g().Cities[meet].ProtectTargetRating = 20;
  a.f.g().Cities[meet].KnownEnemyStrength = 2500;
  a.f.g().ArmyHQ[a.army].ConcentrateAt = meet;
  orderObjective(*a.f.c, kPrussia);
  // The three corps nearest the meeting town (strength 3000 > 2500) go there first; the
  // plain town then takes the nearest corps left.
  EXPECT_EQ(a.k(4).Objective, meet);
  EXPECT_EQ(a.k(3).Objective, meet);
  EXPECT_EQ(a.k(2).Objective, meet);
  EXPECT_EQ(a.k(2).CurGoal, kGoalProtect);
  // Corps 0 and 1 stand one row either side of the plain town, at y 10 and 12. Corps 0 gets it,
  // and one corps is enough there, so corps 1 stays available.
  EXPECT_EQ(a.k(0).Objective, plain);
  EXPECT_EQ(a.k(1).Objective, 0);
  EXPECT_TRUE(a.k(1).isAvailable);
}

TEST(OrderIssuing, ARetreatingArmyGoesOnlyWhereItCanFallBack) {
  Army a(2);
  const Word attack = a.f.Town(1, 10, 9, kFrance);
  const Word refuge = a.f.Town(2, 10, 20, kPrussia);
  a.Plan();
  a.f.g().ArmyHQ[a.army].Retreating = true;
  a.f.g().Cities[attack].AttackTargetRating = 30;
  a.f.g().Cities[refuge].RetreatTargetRating = 16;  // halved to 8 by the sweep
  orderObjective(*a.f.c, kPrussia);
  EXPECT_EQ(a.k(1).Objective, refuge);  // the nearer corps
  EXPECT_EQ(a.k(1).CurGoal, kGoalRetreat);
  // The attack town is one row from this corps and rated 30 against 16, yet a retreating army
  // leaves it alone.
  EXPECT_EQ(a.k(0).Objective, 0);
  EXPECT_EQ(a.f.g().Cities[refuge].RetreatTargetRating, 8);

  // Advancing, the same army ignores the refuge's rating.
  Army b(1);
  b.f.Town(2, 10, 20, kPrussia);
  b.Plan();
  // The first argument of Town is the index into Cities, so 2 is the refuge just added.
  b.f.g().Cities[2].RetreatTargetRating = 16;
  orderObjective(*b.f.c, kPrussia);
  EXPECT_EQ(b.k(0).CurGoal, kGoalNone);
}

TEST(OrderIssuing, AConcentrationOutOfReachIsDroppedAndBecomesACutOffTarget) {
  Army a(2);
  const Word t = a.f.Town(1, 10, 12, kPrussia);
  a.Plan();
  a.f.g().ArmyHQ[a.army].ConcentrateAt = t;
  // A corps near the town counts again at every radius from 2 to 6: 2000 strength counts
  // as 10000 at most, short of the 11250 needed.
  a.f.g().Cities[t].KnownEnemyStrength = 9000;
  // Starting from 5 instead of 0 shows that dropping the concentration adds 10 to the rating
  // rather than setting it.
  a.f.g().Cities[t].CutOffTargetRating = 5;
  orderConcentrateTheArmy(*a.f.c);
  EXPECT_EQ(a.k(0).CurGoal, kGoalNone);
  EXPECT_TRUE(a.k(0).isAvailable);
  EXPECT_EQ(a.f.g().Cities[t].CutOffTargetRating, 15);

  // The need is a quarter above the enemy's strength: 7000 gives 8750. Counting 2000 at each
  // radius from 2, the sum is 8000 at radius 5 and 10000 at radius 6, which is enough.
  a.f.g().Cities[t].KnownEnemyStrength = 7000;  // 8750 is gathered by radius 6
  orderConcentrateTheArmy(*a.f.c);
  EXPECT_EQ(a.k(0).CurGoal, kGoalConcentrate);
  EXPECT_EQ(a.k(1).Objective, t);
}

TEST(OrderIssuing, AFrenchCorpsBreaksOutOnlyWithAnEmptyTrainAndGetsARelief) {
  for (Word supplies : {Word{4}, Word{0}}) {
    Army a(3, kFrance);
    const Word source = a.f.Town(9, 2, 2, kFrance);
    a.f.g().ArmyHQ[a.army].CommSource = static_cast<Byte>(source);
    a.Plan(kFrance);
    a.k(0).CutOff = true;
    a.k(0).CrySupplies = supplies;
    LookForBeingCutOff(*a.f.c, kFrance);
    // With supplies left the corps gets no goal although it is cut off; only the pass with 0 goes
    // on to the breakout checks.
    if (supplies != 0) {
      EXPECT_EQ(a.k(0).CurGoal, kGoalNone);
      continue;
    }
    EXPECT_EQ(a.k(0).CurGoal, kGoalAttack);
    EXPECT_EQ(a.k(0).Objective, source);
    // The nearest other corps relieves it, heading for where it stands.
    EXPECT_EQ(a.k(1).CurGoal, kGoalAttack);
    // Supporting holds the number of the corps to relieve, while Objective holds the location
    // where that corps stands.
    EXPECT_EQ(a.k(1).Supporting, a.corps[0]);
    EXPECT_EQ(a.k(1).Objective, a.k(0).isLocation);
    EXPECT_EQ(a.k(2).CurGoal, kGoalNone);
  }
}

TEST(OrderIssuing, OrdersCarryTheGoalAndTheRestFlagFromTheDraws) {
  // Stress 30, fatigue 4 and 2 stragglers make 16: the corps rests when its draws sum to 5
  // or less. Find a seed for each outcome.
  for (bool wantRest : {true, false}) {
    std::uint32_t seed = 1;
    // Each draw runs from 0 to 5, so sums on both sides of the limit occur and the search ends for
    // either outcome.
    while (true) {
      const auto d = DrawsFrom(seed, {6, 6});
      if ((d[0] + d[1] <= 5) == wantRest) break;
      ++seed;
    }
    Army a(1);
    const Word t = a.f.Town(1, 10, 20, kPrussia);
    a.Plan();
    a.k(0).CommandStress = 30;
    a.k(0).AvgFatigue = 4;
    a.k(0).Stragglers = 2;
    a.k(0).CurGoal = kGoalHold;
    a.k(0).Objective = t;
    // Set right before SendOrders, so that nothing run earlier uses up draws and shifts the
    // sequence.
    a.f.c->RandSeed = seed;
    SendOrders(*a.f.c, kPrussia);
    ASSERT_EQ(a.f.c->AIMsgr, 1);
    const TMessenger& m = a.f.g().Messenger[1];
    EXPECT_EQ(m.OrderRest, wantRest);
    EXPECT_TRUE(m.Active);
    EXPECT_TRUE(m.MarchToGuns);
    EXPECT_EQ(m.ToCorps, a.corps[0]);
    EXPECT_EQ(m.NewStance, 2);
    // The two rest draws come first, so urgency uses the third: 1 plus 0 to 2.
    EXPECT_EQ(m.Urgency, 1 + DrawsFrom(seed, {6, 6, 3})[2]);
    EXPECT_EQ(m.OX, 10);
    EXPECT_EQ(m.OY, 20);
    EXPECT_EQ(m.LX, 10);  // from the army's headquarters
    EXPECT_EQ(m.LY, 8);
    EXPECT_TRUE(a.k(0).AIControl);
  }
}

TEST(OrderIssuing, EachGoalIsOrderedWithItsStanceUrgencyAndDestination) {
  enum class To { RetreatTown, Objective, SupportedCorps };
  struct Case {
    Word goal;
    Word stance;
    bool toGuns;
    int urgency;  // plus one draw below `die`
    int die;
    To to;
  };
  const Case cases[] = {
      {kGoalRetreat, kCorpsFallback, false, 3, 6, To::RetreatTown},
      {kGoalHold, kCorpsHold, true, 1, 3, To::Objective},
      {kGoalProtect, kCorpsHold, true, 2, 3, To::Objective},
      {kGoalConcentrate, kCorpsEngage, true, 2, 3, To::Objective},
      {kGoalSupport, kCorpsEngage, true, 4, 4, To::SupportedCorps},
      {kGoalAttack, kCorpsEngage, true, 2, 3, To::Objective},
      {kGoalReconnoitre, kCorpsHold, true, 3, 3, To::Objective},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("goal " + std::to_string(k.goal));
    Army a(2);
    const Word objective = a.f.Town(1, 20, 20, kPrussia);
    const Word armyRefuge = a.f.Town(2, 10, 25, kPrussia);
    const Word ownRefuge = a.f.Town(3, 4, 4, kPrussia);
    a.Plan();
    // Clearing every rating leaves ownRefuge as the only rated town, so the expected RetreatTown
    // is unambiguous.
    for (TCities& t : a.f.g().Cities) t.RetreatTargetRating = 0;
    a.f.g().Cities[ownRefuge].RetreatTargetRating = 5;
    a.f.g().ArmyHQ[a.army].RetreatTo = armyRefuge;
    a.k(0).CurGoal = k.goal;
    a.k(0).Objective = objective;
    a.k(0).Supporting = a.corps[1];
    // An idle corps would be given a supporting goal of its own; a goal set here keeps the second
    // corps out of that.
    a.k(1).CurGoal = kGoalHold;
    a.f.c->RandSeed = kSeed;
    SendOrders(*a.f.c, kPrussia);
    const TMessenger& m = a.f.g().Messenger[1];
    ASSERT_EQ(m.ToCorps, a.corps[0]);
    EXPECT_EQ(m.NewStance, k.stance);
    EXPECT_EQ(m.MarchToGuns, k.toGuns);
    // The rest draws are made for every goal, so urgency is again the third draw. Support, for
    // example, gives 4 plus 0 to 3.
    EXPECT_EQ(m.Urgency, k.urgency + DrawsFrom(kSeed, {6, 6, k.die})[2]);
    // Only a retreat order names the army's refuge; the other goals carry the corps' own rated
    // town.
    EXPECT_EQ(m.RetreatTown, k.to == To::RetreatTown ? armyRefuge : ownRefuge);
    const TCities& town = a.f.g().Cities[k.to == To::RetreatTown ? armyRefuge : objective];
    // A supporting corps is sent to where the other corps stands, (10, 12), and not to its own
    // Objective at (20, 20).
    const Word ox = k.to == To::SupportedCorps ? a.k(1).LX : town.LX;
    const Word oy = k.to == To::SupportedCorps ? a.k(1).LY : town.LY;
    EXPECT_EQ(m.OX, ox);
    EXPECT_EQ(m.OY, oy);
  }
}

// The army gathers to engage only when it is at least twice the enemy it has seen; enemy
// strength it has not seen does not count; an attack is an attack either way.
TEST(OrderIssuing, AConcentrationEngagesOnlyWhenClearlyStrongerThanTheEnemySeen) {
  struct Case {
    int enemy;  // French strength on the map against the army's 2000
    bool seen;
    Word goal;
    Byte stance;
  };
  const Case cases[] = {
      {1000, true, kGoalConcentrate, kCorpsEngage}, {1001, true, kGoalConcentrate, kCorpsHold},
      {5000, true, kGoalConcentrate, kCorpsHold},   {5000, false, kGoalConcentrate, kCorpsEngage},
      {5000, true, kGoalAttack, kCorpsEngage},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("enemy " + std::to_string(k.enemy) + (k.seen ? " seen" : " unseen") + ", goal " +
                 std::to_string(k.goal));
    Army a(2);
    const Word objective = a.f.Town(1, 20, 20, kPrussia);
    const Word french = AddDivision(*a.f.c, kFrance, 0, 40, 40);
    a.f.g().Brgd[french].Strngth = static_cast<Word>(k.enemy);
    a.f.g().Brgd[french].Known = k.seen;
    a.Plan();
    a.k(0).CurGoal = k.goal;
    a.k(0).Objective = objective;
    a.k(1).CurGoal = kGoalHold;
    a.k(1).Objective = objective;
    SendOrders(*a.f.c, kPrussia);
    ASSERT_EQ(a.f.g().Messenger[1].ToCorps, a.corps[0]);
    EXPECT_EQ(a.f.g().Messenger[1].NewStance, k.stance);
  }
}

TEST(OrderIssuing, ARetreatOrderNeverMarchesToTheGunsAndAFullPoolSendsNothing) {
  Army a(2);
  const Word refuge = a.f.Town(1, 10, 25, kPrussia);
  a.Plan();
  a.f.g().ArmyHQ[a.army].RetreatTo = refuge;
  a.k(0).CurGoal = kGoalRetreat;
  a.f.g().Messenger[1].MarchToGuns = true;  // left over from an earlier message
  SendOrders(*a.f.c, kPrussia);
  const TMessenger& m = a.f.g().Messenger[1];
  EXPECT_FALSE(m.MarchToGuns);
  EXPECT_EQ(m.NewStance, 1);
  EXPECT_EQ(m.RetreatTown, refuge);
  // The idle second corps supports the nearest corps with a goal.
  EXPECT_EQ(a.k(1).CurGoal, kGoalSupport);
  EXPECT_EQ(a.f.g().Messenger[2].ToCorps, a.corps[1]);

  Army full(1);
  full.Plan();
  full.k(0).CurGoal = kGoalAttack;
  // With every slot active there is no free messenger, so no order can go out.
  for (TMessenger& msg : full.f.g().Messenger) msg.Active = true;
  // Cleared first so that the last check proves SendOrders leaves the flag alone when nothing is
  // sent.
  full.k(0).AIControl = false;
  SendOrders(*full.f.c, kPrussia);
  EXPECT_EQ(full.f.c->AIMsgr, 0);
  EXPECT_FALSE(full.k(0).AIControl);
}

}  // namespace
}  // namespace korvane
