/*
 * Plays single divisions through a movement pulse and checks the action chosen, the step taken and
 * what it costs in fatigue, pulses, stragglers and morale. ChooseDivisionAction is tested alone
 * where only the decision matters; MoveTheDivision and NightMovement are run where the decision
 * must also be carried out. Tests that depend on chance set RandSeed first, then work out the same
 * rolls with DrawsFrom, FindSeed or Replay. Many of them also compare the final seed, so the
 * number and order of draws is part of the tested behaviour: an extra, missing or reordered Random
 * call fails them even if the division ends in the right hex.
 */
#include "movement/division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "state/random.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::DrawsFrom;
using testing::FindSeed;
using testing::kArtillery;
using testing::kCavalryArm;
using testing::kInfantry;
using testing::NewCampaign;
using testing::SeedAfter;

constexpr std::uint32_t kSeed = 12345;

// The game's generator replayed outside the campaign, draw by draw.
struct Replay {
  std::uint32_t seed;
  // The seed is advanced first and the number taken from the new seed, so after n calls `seed` can
  // be compared directly with the campaign's RandSeed.
  int Next(int range) {
    seed = NextSeed(seed);
    return DrawFromSeed(seed, range);
  }
};

// A road down column x from row y1 to row y2.
void LayRoad(Campaign& c, Word x, Word y1, Word y2) {
  // Each link is marked from both of its hexes, and the two end hexes get no link outwards. For
  // rows 10 to 13, row 10 has only kSouth, row 13 only kNorth, and the rows between have both.
  for (Word y = y1; y <= y2; ++y) {
    TerrainMap& cell = c.Map[x][y];
    cell.Road[0] = 1;
    if (y < y2) cell.Road[kSouth] = 1;
    if (y > y1) cell.Road[kNorth] = 1;
  }
}

// The first seed from which the draws of `ranges` satisfy `pick`.
class DivisionMovement : public ::testing::Test {
 protected:
  // Must stay declared before `c`, whose initialiser uses it: members are initialised in the order
  // of declaration.
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);

  // A corps that is neither shattered nor resting, with its headquarters at (x, y).
  Word SteadyCorps(Word side, Word x, Word y) {
    Word a = 0;
    // An army of the side is reused if there is one, the highest-numbered active one winning, so
    // tests that call this in a loop add a corps per round but not an army.
    for (Word i = 1; i <= kArmies; ++i)
      if (c->Game.ArmyHQ[i].Active && c->Game.ArmyHQ[i].Side == side) a = i;
    if (a == 0) a = AddArmy(*c, side, x, y);
    const Word k = AddCorps(*c, a, x, y, "General");
    c->Game.CrpsHQ[k].CrpStance = 3;
    c->Game.CrpsHQ[k].BreakPt = 20;
    return k;
  }
  TBrigade& Div(Word d) { return c->Game.Brgd[d]; }
};

TEST_F(DivisionMovement, CountdownAttemptsAndTheirDraws) {
  // Without a corps nobody hurries the division along: no draw, no countdown, ever.
  const Word alone = AddDivision(*c, kFrance, 0, 10, 10);
  Div(alone).MovePulses = 3;
  c->RandSeed = kSeed;
  for (int pulse = 0; pulse < 3; ++pulse) EXPECT_EQ(ChooseDivisionAction(*c, alone), kActionNone);
  EXPECT_EQ(Div(alone).MovePulses, 3);
  EXPECT_EQ(c->RandSeed, kSeed);

  // A well-run corps: every roll succeeds, so each attempt takes one pulse off.
  for (const bool guns : {false, true}) {
    SCOPED_TRACE(guns);
    const Word k = SteadyCorps(kFrance, 10, 10);
    c->Game.CrpsHQ[k].Admin = 6;
    c->Game.CrpsHQ[k].Urgency = 6;
    const Word d = AddDivision(*c, kFrance, k, 10, 13);
    Div(d).MovePulses = 10;
    Div(d).HearGuns = guns;
    c->RandSeed = kSeed;
    EXPECT_EQ(ChooseDivisionAction(*c, d), kActionNone);
    // An attempt rolls two dice, hence two draws each: 10 pulses fall to 8 after 4 draws, or to 6
    // after 8 draws when the guns are heard.
    const int attempts = guns ? 4 : 2;
    EXPECT_EQ(Div(d).MovePulses, 10 - attempts);
    EXPECT_EQ(c->RandSeed, SeedAfter(kSeed, 2 * attempts));
    // Taken out of play so that it does not share the hex with the division of the next round.
    Div(d).Active = false;
  }
}

TEST_F(DivisionMovement, LateRisersCountDownSlowlyEarlyInTheMorning) {
  struct Case {
    // Highest total of two dice at which an attempt still takes a pulse off.
    Byte period;
    Word pulse;
    int t;
  };
  // (Admin 2 + Urgency 2) div 2 + 4 for an empty action history = 6, less 4 early.
  for (const Case& k : {Case{kMorning, 3, 2}, Case{kMorning, 5, 6}, Case{kMidDay, 3, 6}}) {
    SCOPED_TRACE(k.pulse);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    const Word a = AddArmy(*c2, kPrussia, 10, 10);
    const Word crp = AddCorps(*c2, a, 10, 10, "General");
    c2->Game.CrpsHQ[crp].CrpStance = 3;
    c2->Game.CrpsHQ[crp].Admin = 2;
    c2->Game.CrpsHQ[crp].Urgency = 2;
    c2->Game.Current.Period = k.period;
    c2->MovePulse = k.pulse;
    const Word d = AddDivision(*c2, kPrussia, crp, 10, 10);
    // The same in all three cases, so only the period and the pulse can account for the different
    // thresholds.
    c2->Game.Brgd[d].Ntn = 4;
    c2->Game.Brgd[d].MovePulses = 10;
    c2->RandSeed = kSeed;
    ChooseDivisionAction(*c2, d);
    const std::vector<int> r = DrawsFrom(kSeed, {6, 6, 6, 6});
    // Draws start at 0, so 2 is added to make a dice total of 2 to 12. At threshold 2 only a
    // double one counts; at 6 the two draws may add up to 4. The two comparisons add up to 0, 1 or
    // 2 pulses.
    const int done = (r[0] + r[1] + 2 <= k.t) + (r[2] + r[3] + 2 <= k.t);
    EXPECT_EQ(c2->Game.Brgd[d].MovePulses, 10 - done);
  }
}

TEST_F(DivisionMovement, TiesGoToMarchThenEngage) {
  // March (5 + Random(6) for the objective) against halt (5 + Random(10) for morale 1).
  LayRoad(*c, 10, 10, 13);
  const Word d = AddDivision(*c, kFrance, 0, 10, 10);
  Div(d).OverallMorale = 1;
  Div(d).OX = 10;
  Div(d).OY = 13;
  // Both scores start from 5, so equal draws mean equal scores, and march has to win. The second
  // seed puts halt at least one point ahead, which shows that march wins the tie and not every
  // comparison.
  const std::uint32_t tie = FindSeed({6, 10}, [](auto r) { return r[0] == r[1]; });
  const std::uint32_t haltAhead = FindSeed({6, 10}, [](auto r) { return r[1] > r[0]; });
  c->RandSeed = tie;
  EXPECT_EQ(ChooseDivisionAction(*c, d), kActionMarch);
  EXPECT_EQ(Div(d).Route[1], kSouth);
  EXPECT_EQ(c->RandSeed, SeedAfter(tie, 2));
  c->RandSeed = haltAhead;
  EXPECT_EQ(ChooseDivisionAction(*c, d), kActionHalt);

  // Engage (30 + Random(10) + two Random(6) next to an enemy reached by road) against
  // halt (10 + Random(10) at morale 0, plus twice the fatigue).
  HeadlessFrontend ui2;
  auto c2 = NewCampaign(ui2);
  const Word e = AddDivision(*c2, kFrance, 0, 20, 10);
  c2->Map[20][10].Road[kNorth] = 1;
  AddDivision(*c2, kPrussia, 0, 20, 9);
  for (int i = 0; i < 2; ++i) {
    const Word steady = AddDivision(*c2, kFrance, 0, 20, 10);
    c2->Game.Brgd[steady].OverallMorale = 4;
    c2->Game.Brgd[steady].Quality = 4;
  }
  TBrigade& div = c2->Game.Brgd[e];
  div.OverallMorale = 0;
  // Engage scores 30 + r0 + r1 + r2 and halt 10 + r3 + 2 x fatigue; setting them equal and solving
  // for fatigue gives this. Draws of 1, 0, 0 and 5 give 16 / 2 = 8, and both sides then score 31.
  const auto fatigueForTie = [](const std::vector<int>& r) {
    return (20 + r[0] + r[1] + r[2] - r[3]) / 2;
  };
  const std::uint32_t s = FindSeed({10, 6, 6, 10}, [&](auto r) {
    const int sum = 20 + r[0] + r[1] + r[2] - r[3];
    // Halt rises by two per point of fatigue, so only an even sum can be matched exactly. An odd
    // one would be rounded by the division and leave the scores a point apart.
    return sum % 2 == 0 && fatigueForTie(r) <= 10;
  });
  const Word f = static_cast<Word>(fatigueForTie(DrawsFrom(s, {10, 6, 6, 10})));
  // The seed is the same both times, so the one extra point of fatigue alone puts halt two ahead
  // and turns the decision.
  for (const auto& [fatigue, expected] :
       {std::pair{f, kActionEngage}, std::pair{static_cast<Word>(f + 1), kActionHalt}}) {
    SCOPED_TRACE(fatigue);
    div.Fatigue = fatigue;
    c2->RandSeed = s;
    EXPECT_EQ(ChooseDivisionAction(*c2, e), expected);
    EXPECT_EQ(c2->RandSeed, SeedAfter(s, 4));
  }
}

// A draw with range 0 can only yield 0 but still moves the seed on. Leaving it out as pointless
// would shift the rolls that follow it.
TEST_F(DivisionMovement, StragglerDrawIsMadeEvenWithoutFatigue) {
  const Word d = AddDivision(*c, kFrance, 0, 10, 10);
  Div(d).Stragglers = 1;
  Div(d).Urgency = 0;
  c->RandSeed = kSeed;
  ChooseDivisionAction(*c, d);
  // Morale Random(5), the stragglers' Random(10), then Random(Fatigue = 0).
  EXPECT_EQ(c->RandSeed, SeedAfter(kSeed, 3));
}

TEST_F(DivisionMovement, ArtilleryWaitsForItsEscortToLeadTheWay) {
  struct Case {
    bool escort;
    bool friendAhead;
    bool marches;
  };
  for (const Case& k :
       {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << k.escort << k.friendAhead);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    LayRoad(*c2, 10, 10, 13);
    const Word a = AddArmy(*c2, kFrance, 10, 10);
    const Word crp = AddCorps(*c2, a, 10, 10, "General");
    c2->Game.CrpsHQ[crp].CrpStance = 3;
    const Word guns = AddDivision(*c2, kFrance, crp, 10, 10, kArtillery);
    TBrigade& art = c2->Game.Brgd[guns];
    art.OX = 10;
    art.OY = 13;
    // Makes (10, 11) the next hex of the march, which is where the friend ahead is placed below.
    art.Route[1] = kSouth;
    // The escort stands in the guns' own hex and belongs to their corps. With it there the guns
    // stay until a friend is in the next hex; without it they march at once.
    if (k.escort) AddDivision(*c2, kFrance, crp, 10, 10, kInfantry);
    if (k.friendAhead) AddDivision(*c2, kFrance, crp, 10, 11, kCavalryArm);
    c2->RandSeed = kSeed;
    const Word action = ChooseDivisionAction(*c2, guns);
    EXPECT_EQ(action == kActionMarch, k.marches);
  }
}

TEST_F(DivisionMovement, StragglersFarFromTheirCorpsAreCalledBackToIt) {
  struct Case {
    Word y;
    bool detached;
    bool recalled;
  };
  // The corps is at row 10, so row 15 is five hexes away and row 14 four: the recall starts beyond
  // four, and a detached division is exempt even at five.
  for (const Case& k : {Case{15, false, true}, Case{15, true, false}, Case{14, false, false}}) {
    SCOPED_TRACE(::testing::Message() << k.y << k.detached);
    const Word crp = SteadyCorps(kFrance, 10, 10);
    const Word d = AddDivision(*c, kFrance, crp, 10, k.y);
    Div(d).Detached = k.detached;
    // An objective far from the corps, so that finding (10, 10) there afterwards can only come
    // from the recall.
    Div(d).OX = 30;
    Div(d).OY = 25;
    ChooseDivisionAction(*c, d);
    EXPECT_EQ(Div(d).OX == 10 && Div(d).OY == 10, k.recalled);
    Div(d).Active = false;
  }
}

TEST_F(DivisionMovement, DayMarchAlongARoad) {
  for (const bool guns : {false, true}) {
    SCOPED_TRACE(guns);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    LayRoad(*c2, 10, 10, 13);
    const Word d = AddDivision(*c2, kFrance, 0, 10, 10);
    TBrigade& div = c2->Game.Brgd[d];
    div.OX = 10;
    div.OY = 13;
    div.HearGuns = guns;
    c2->RandSeed = kSeed;
    MoveTheDivision(*c2, d);
    // Decision: objective Random(6), morale Random(5); step: Random(3); straggling two
    // Random(6). No terrain draw on the road.
    const std::vector<int> r = DrawsFrom(kSeed, {6, 5, 3, 6, 6});
    EXPECT_EQ(div.LY, 11);
    EXPECT_EQ(div.Action[1], kActionMarch);
    EXPECT_EQ(div.Fatigue, 1);
    // Both runs end on the same seed after five draws, so the Random(3) is made even when the guns
    // are heard and the pulses are set to 0.
    EXPECT_EQ(div.MovePulses, guns ? 0 : 2 + r[2]);
    EXPECT_TRUE(c2->FirstStep);
    // The route to row 13 had three steps south. The one just taken is dropped, the other two move
    // up, and a 0 ends the list.
    EXPECT_EQ(div.Route[1], kSouth);
    EXPECT_EQ(div.Route[2], kSouth);
    EXPECT_EQ(div.Route[3], 0);
    // Two draws starting at 0 reach a total of 2 only when both are 0, the one case that costs a
    // man.
    const bool straggled = 2 + r[3] + r[4] <= 2;
    EXPECT_EQ(div.Strngth, straggled ? 999 : 1000);
    EXPECT_EQ(c2->RandSeed, SeedAfter(kSeed, 5));
  }
}

TEST_F(DivisionMovement, EngageAdvancesOnTheStrongestEnemyAlongARoad) {
  for (const Byte arm : {kInfantry, kCavalryArm}) {
    SCOPED_TRACE(arm);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    LayRoad(*c2, 10, 9, 11);
    const Word d = AddDivision(*c2, kFrance, 0, 10, 10, arm);
    // Weakened to 400 while the enemy to the south keeps the default strength, so ending in row 11
    // shows that strength decided the direction.
    c2->Game.Brgd[AddDivision(*c2, kPrussia, 0, 10, 9)].Strngth = 400;
    AddDivision(*c2, kPrussia, 0, 10, 11);
    TBrigade& div = c2->Game.Brgd[d];
    c2->RandSeed = kSeed;
    MoveTheDivision(*c2, d);
    // Decision: engage Random(10) and two Random(6), morale Random(5); step: Random(3).
    const std::vector<int> r = DrawsFrom(kSeed, {10, 6, 6, 5, 3});
    EXPECT_EQ(div.Action[1], kActionEngage);
    EXPECT_EQ(div.LY, 11);
    EXPECT_EQ(div.Fatigue, 2);
    // Cavalry pays one pulse less for the same step: with a draw of 2, infantry waits 4 pulses and
    // cavalry 3.
    EXPECT_EQ(div.MovePulses, 2 + r[4] - (arm == kCavalryArm ? 1 : 0));
    EXPECT_TRUE(c2->FirstStep);
    // The step goes straight at the neighbouring enemy, so no stored route is left behind.
    EXPECT_EQ(div.Route[1], 0);
    EXPECT_EQ(c2->RandSeed, SeedAfter(kSeed, 5));
  }
}

TEST_F(DivisionMovement, RoutedCavalryThroughMarshByDayAndByNight) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    // The whole map is marsh, so the terrain cost applies whichever hex the flight leads through.
    for (auto& column : c2->Map)
      for (TerrainMap& cell : column) cell.Terrain = kMarsh;
    const Word a = AddArmy(*c2, kFrance, 30, 30);
    // The army's supply town gives the flight its goal: the division has no corps, and its
    // objective row must become 14.
    c2->Game.ArmyHQ[a].CommSource = static_cast<Byte>(AddTown(*c2, 10, 14, "Weimar", kFrance));
    const Word d = AddDivision(*c2, kFrance, 0, 10, 10, kCavalryArm);
    TBrigade& div = c2->Game.Brgd[d];
    div.Army = static_cast<Byte>(a);
    div.CurStance = 0;
    div.InContact = true;
    c2->RandSeed = kSeed;
    if (night)
      NightMovement(*c2);
    else
      MoveTheDivision(*c2, d);
    EXPECT_EQ(div.LX, 10);
    EXPECT_EQ(div.LY, 11);
    EXPECT_EQ(div.CurStance, 1);
    EXPECT_FALSE(div.InContact);
    EXPECT_EQ(div.OY, 14);
    // Decision: engage Random(10), flight Random(10), rout Random(12) twice.
    if (night) {
      // By night the three parts of the cost are fixed at 3, 2 and 1. The three draws that vary
      // them by day are not made, which leaves six draws instead of nine, and the step tires by 2
      // instead of 1.
      EXPECT_EQ(div.Fatigue, 2);
      EXPECT_EQ(div.MovePulses, 3 + 2 + 1);
      EXPECT_EQ(c2->RandSeed, SeedAfter(kSeed, 4 + 2));
    } else {
      const std::vector<int> r = DrawsFrom(kSeed, {10, 10, 12, 12, 3, 2, 2, 6, 6});
      EXPECT_EQ(div.Fatigue, 1);
      // The parts are the step, the marsh and the rout's extra draw in the order listed above,
      // from 5 pulses in all up to 9.
      EXPECT_EQ(div.MovePulses, (2 + r[4]) + (2 + r[5]) + (1 + r[6]));
      EXPECT_EQ(c2->RandSeed, SeedAfter(kSeed, 9));
    }
  }
}

TEST_F(DivisionMovement, FallbackRebuildsItsRouteOnlyAtNightWithoutEnemy) {
  // The objective lies north along the road, the retreat town south.
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    LayRoad(*c2, 10, 6, 10);
    const Word a = AddArmy(*c2, kFrance, 30, 30);
    c2->Game.ArmyHQ[a].CommSource = static_cast<Byte>(AddTown(*c2, 10, 14, "Jena", kFrance));
    const Word d = AddDivision(*c2, kFrance, 0, 10, 10);
    TBrigade& div = c2->Game.Brgd[d];
    div.Army = static_cast<Byte>(a);
    // Already falling back when the pulse begins, with an objective of its own that the day move
    // goes on following.
    div.CurStance = 1;
    div.OX = 10;
    div.OY = 6;
    if (night)
      NightMovement(*c2);
    else
      MoveTheDivision(*c2, d);
    // Rows grow southwards: 9 is a step towards the objective, 11 a step towards the town, off the
    // end of the road.
    EXPECT_EQ(div.LY, night ? 11 : 9);
  }
}

TEST_F(DivisionMovement, RefusedStepHaltsAndKeepsTheRoute) {
  LayRoad(*c, 10, 10, 13);
  // Falling back, it may not push into its friends' hex as an attack would.
  const Word d = AddDivision(*c, kFrance, 0, 10, 10);
  Div(d).CurStance = 1;
  Div(d).OX = 10;
  Div(d).OY = 13;
  const Word crowd = AddDivision(*c, kFrance, 0, 10, 11);
  Div(crowd).Strngth = 300;
  Div(crowd).Urgency = 5;
  MoveTheDivision(*c, d);
  EXPECT_EQ(Div(d).LY, 10);
  // The history records a halt although a route was laid, and the route keeps its first step, so a
  // later pulse can try the same hex again.
  EXPECT_EQ(Div(d).Action[1], kActionHalt);
  EXPECT_EQ(Div(d).Route[1], kSouth);
  EXPECT_EQ(Div(d).Fatigue, 0);
  EXPECT_FALSE(c->FirstStep);
}

TEST_F(DivisionMovement, HaltRestsAccordingToThePulseBefore) {
  struct Case {
    bool haltedBefore;
    Word fatigue;
    Word after;
  };
  // After an earlier halt two points of fatigue come off, but a single point stays at 1. After any
  // other action here one point comes off, and 0 stays 0.
  for (const Case& k : {Case{true, 5, 3}, Case{true, 1, 1}, Case{false, 1, 0}, Case{false, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.haltedBefore << k.fatigue);
    const Word crp = SteadyCorps(kFrance, 10, 10);
    c->Game.CrpsHQ[crp].RestDay = true;
    const Word d = AddDivision(*c, kFrance, crp, 10, 10);
    Div(d).Action[1] = k.haltedBefore ? kActionHalt : kActionMarch;
    Div(d).Fatigue = k.fatigue;
    c->RandSeed = kSeed;
    MoveTheDivision(*c, d);
    EXPECT_EQ(Div(d).Action[1], kActionHalt);
    EXPECT_EQ(Div(d).Fatigue, k.after);
    // With no stragglers the decision takes one draw, for morale, so the second draw is the halt's
    // own and gives 1 or 2 pulses.
    EXPECT_EQ(Div(d).MovePulses, 1 + DrawsFrom(kSeed, {5, 2})[1]);
    Div(d).Active = false;
  }
}

TEST_F(DivisionMovement, HaltBringsBackStragglersAndRestoresMorale) {
  const Word crp = SteadyCorps(kPrussia, 10, 10);
  c->Game.CrpsHQ[crp].RestDay = true;
  c->Game.CrpsHQ[crp].Inspire = 5;
  c->Game.CrpsHQ[crp].Admin = 5;
  const Word d = AddDivision(*c, kPrussia, crp, 10, 10);
  TBrigade& div = Div(d);
  div.Action[1] = kActionHalt;
  div.Action[2] = kActionHalt;
  div.Stragglers = 1;
  div.OverallMorale = 2;
  div.Fatigue = 4;
  // The straggler is back at the first of three attempts; the other two draw nothing.
  const std::uint32_t seed =
      FindSeed({5, 10, 4, 6, 6}, [](auto r) { return r[3] + r[4] + 2 >= 7; });
  c->RandSeed = seed;
  MoveTheDivision(*c, d);

  Replay r{seed};
  // The results of these three are not needed, but they must be drawn, in this order, for the
  // later rolls to match.
  r.Next(5);   // morale 2
  r.Next(10);  // stragglers against urgency 0
  r.Next(4);   // Random(Fatigue)
  int stragglers = 1;
  for (int i = 0; i < 3; ++i) {  // 1 + side attempts, threshold 7 after two halts
    // Once nobody is missing, the remaining attempts use no draws. Rolling on regardless would put
    // the rally and pulse draws out of step.
    if (stragglers == 0) continue;
    const int roll = (1 + r.Next(6)) + (1 + r.Next(6));
    if (roll >= 7) --stragglers;
  }
  const int rally = r.Next(6) + r.Next(6) + 2;  // against (5 + 5 + 1) div 2 + 1 + 2 = 8
  const int pulses = 1 + r.Next(2);
  EXPECT_EQ(div.Stragglers, stragglers);
  // A straggler who returns is added back to the strength, here 1000 to 1001.
  EXPECT_EQ(div.Strngth, 1000 + 1 - stragglers);
  // Unlike the straggler roll, a low total succeeds here: 8 or less lifts morale from 2 to 3.
  EXPECT_EQ(div.OverallMorale, rally <= 8 ? 3 : 2);
  EXPECT_EQ(div.MovePulses, pulses);
  EXPECT_EQ(div.Fatigue, 2);
  // Eight draws in all: three for the decision, two for the straggler, two for the rally and one
  // for the pulses.
  EXPECT_EQ(c->RandSeed, r.seed);
}

}  // namespace
}  // namespace korvane
