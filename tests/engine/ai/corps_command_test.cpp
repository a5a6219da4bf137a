/*
 * Runs CorpsThinking, one pass over the corps, and checks what it leaves behind: messengers to
 * divisions, changed stances, rest and stress, a new retreat town, the objective queue and
 * afternoon reports. Each test sets up a small campaign, makes the pass and reads the game tables,
 * or the messages gathered by the headless front end. Tests with several cases build a separate
 * campaign for each, so messengers and messages do not carry over.
 */
#include "ai/corps_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/campaign.h"
#include "state/geometry.h"
#include "support/campaign_builder.h"
#include "support/draws.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::DrawsFrom;
using testing::NewCampaign;
using testing::SeedAfter;

// The tests compare the seed left after a pass with SeedAfter, which proves how many draws were
// made as well as their results.
constexpr std::uint32_t kSeed = 4242;

// Messengers in use, in slot order.
std::vector<Word> Messengers(const Campaign& c) {
  std::vector<Word> out;
  for (Word m = 1; m <= kMessengers; ++m)
    if (c.Game.Messenger[m].Active) out.push_back(m);
  return out;
}

class CorpsCommand : public ::testing::Test {
 protected:
  // Has to stay above the campaign, whose initialiser uses it. Members are destroyed in reverse
  // order, so the front end also outlives the campaign.
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);

  void SetUp() override {
    c->Game.Sides[kFrance].Control = true;
    c->Game.Sides[kPrussia].Control = true;
  }

  // An active corps holding its ground, unstressed.
  Word Corps(Word side, Word x, Word y) {
    // Every call creates a new army too, so two corps made this way never share one.
    const Word a = AddArmy(*c, side, x, y);
    const Word k = AddCorps(*c, a, x, y, "Soult");
    TCorps& crp = c->Game.CrpsHQ[k];
    crp.Actv = true;
    crp.CrpStance = 2;
    crp.BreakPt = 10;
    return k;
  }
  TCorps& Crp(Word k) { return c->Game.CrpsHQ[k]; }
  TBrigade& Div(Word d) { return c->Game.Brgd[d]; }
};

// The divisions already have the corps' objective (20,5), so their distance from headquarters is
// what sets the two cases apart. A spread of 2 is accepted for a human corps, while a computer
// corps sends a messenger to each division.
TEST_F(CorpsCommand, ComputerCorpsKeepsItsDivisionsCloserThanAHumanOne) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    c2->Game.Sides[kFrance].Control = true;
    const Word a = AddArmy(*c2, kFrance, 10, 10);
    const Word k = AddCorps(*c2, a, 10, 10, "Soult");
    TCorps& crp = c2->Game.CrpsHQ[k];
    crp.Actv = true;
    crp.CrpStance = 2;
    crp.BreakPt = 10;
    crp.Urgency = 5;
    crp.AIControl = computer;
    crp.RetreatTown = AddTown(*c2, 2, 2, "Mainz", kFrance);
    crp.OX[1] = 20;
    crp.OY[1] = 5;
    crp.RestDay = true;
    // Both 2 hexes out: a spread of 2.
    for (const Word y : {Word{8}, Word{12}}) {
      const Word d = AddDivision(*c2, kFrance, k, 10, y);
      c2->Game.Brgd[d].OX = 20;
      c2->Game.Brgd[d].OY = 5;
    }
    CorpsThinking(*c2);
    const std::vector<Word> sent = Messengers(*c2);
    if (!computer) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent, (std::vector<Word>{1, 2}));
    const TMessenger& m = c2->Game.Messenger[1];
    EXPECT_EQ(m.ToDvn, 1);
    EXPECT_EQ(m.Side, kFrance);
    EXPECT_EQ(m.LX, 10);
    EXPECT_EQ(m.LY, 10);
    // The order names the corps' own hex, not (20,5), so it calls the division in. The messenger
    // itself also starts from that hex.
    EXPECT_EQ(m.OX, 10);
    EXPECT_EQ(m.OY, 10);
    EXPECT_EQ(m.FromCorps, k);
    EXPECT_EQ(m.FromArmy, 0);
    EXPECT_EQ(m.NewStance, 3);
    EXPECT_EQ(m.Urgency, 5);
    EXPECT_EQ(m.RetreatTown, crp.RetreatTown);
    EXPECT_EQ(c2->Game.Messenger[2].ToDvn, 2);
  }
}

// The tired division drops to stance 2 at once, while its messenger carries stance 1. The fresh
// one in the same hex keeps stance 3 and gets no order. The detached one gets none either,
// although it was not given the corps' hex as its objective.
TEST_F(CorpsCommand, TiredEngagedDivisionInContactIsToldToFallBack) {
  const Word k = Corps(kFrance, 10, 10);
  const Word d = AddDivision(*c, kFrance, k, 10, 10);
  Div(d).OX = 10;
  Div(d).OY = 10;
  Div(d).Fatigue = 11;
  Div(d).InContact = true;
  const Word fresh = AddDivision(*c, kFrance, k, 10, 10);
  Div(fresh).OX = 10;
  Div(fresh).OY = 10;
  const Word detached = AddDivision(*c, kFrance, k, 10, 10);
  Div(detached).Detached = true;
  CorpsThinking(*c);
  EXPECT_EQ(Div(d).CurStance, 2);
  ASSERT_EQ(Messengers(*c), (std::vector<Word>{1}));
  EXPECT_EQ(c->Game.Messenger[1].ToDvn, d);
  EXPECT_EQ(c->Game.Messenger[1].NewStance, 1);
  EXPECT_EQ(Div(fresh).CurStance, 3);
}

// The weary division is not in contact here, so it gets neither the corps' stance 4 nor an order
// to fall back. Both divisions already aim at the corps' hex, which leaves stance as the only
// reason for a messenger.
TEST_F(CorpsCommand, CorpsStanceReachesRestedDivisions) {
  const Word k = Corps(kFrance, 10, 10);
  Crp(k).CrpStance = 4;
  const Word rested = AddDivision(*c, kFrance, k, 10, 10);
  const Word weary = AddDivision(*c, kFrance, k, 10, 10);
  Div(weary).Fatigue = 11;
  Div(weary).CurStance = 2;
  for (const Word d : {rested, weary}) {
    Div(d).OX = 10;
    Div(d).OY = 10;
  }
  CorpsThinking(*c);
  ASSERT_EQ(Messengers(*c), (std::vector<Word>{1}));
  EXPECT_EQ(c->Game.Messenger[1].ToDvn, rested);
  EXPECT_EQ(c->Game.Messenger[1].NewStance, 4);
}

// The corps rallies from stance 0 to 1 at both fog levels. Only the announcement depends on fog:
// it appears at 2 and is held back at 3.
TEST_F(CorpsCommand, ShatteredCorpsRalliesWhenStressIsGone) {
  for (const Word fog : {Word{2}, Word{3}}) {
    SCOPED_TRACE(fog);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    c2->Game.Sides[kFrance].Fog = fog;
    const Word a = AddArmy(*c2, kFrance, 10, 10);
    const Word k = AddCorps(*c2, a, 10, 10, "Bernadotte");
    TCorps& crp = c2->Game.CrpsHQ[k];
    crp.BreakPt = 10;
    crp.CrpStance = 0;
    crp.RetreatTown = AddTown(*c2, 10, 20, "Naumburg", kFrance);
    crp.OX[2] = 5;
    crp.OY[2] = 5;
    CorpsThinking(*c2);
    EXPECT_EQ(crp.CrpStance, 1);
    // While shattered the corps made for its retreat town and forgot the rest.
    EXPECT_EQ(crp.OX[1], 10);
    EXPECT_EQ(crp.OY[1], 20);
    EXPECT_EQ(crp.OX[2], 0);
    if (fog == 2)
      EXPECT_EQ(ui2.messages, (std::vector<std::string>{"Bernadotte has rallied his corps!"}));
    else
      EXPECT_TRUE(ui2.messages.empty());
  }
}

// An enemy 2 hexes away prevents rest, and one 6 hexes away does not. In the first case the seed
// is unchanged, so recovery is not even attempted.
TEST_F(CorpsCommand, StressedCorpsRestsAndRecoversOnlyAwayFromTheEnemy) {
  struct Case {
    Word enemyY;
    bool rests;
  };
  for (const Case& k : {Case{12, false}, Case{16, true}}) {
    SCOPED_TRACE(k.enemyY);
    HeadlessFrontend ui2;
    auto c2 = NewCampaign(ui2);
    c2->Game.Sides[kPrussia].Control = true;
    const Word a = AddArmy(*c2, kPrussia, 10, 10);
    const Word crp = AddCorps(*c2, a, 10, 10, "Brunswick");
    TCorps& corps = c2->Game.CrpsHQ[crp];
    corps.BreakPt = 10;
    corps.CommandStress = 6;
    corps.CrpStance = 0;
    corps.AIControl = true;
    corps.RestDay = true;
    corps.Admin = 13;
    corps.RetreatTown = AddTown(*c2, 10, 2, "Magdeburg", kPrussia);
    // The enemy division is placed under corps 0, so this adds no French corps that could think
    // and draw in the same pass.
    AddDivision(*c2, kFrance, 0, 10, k.enemyY);
    c2->RandSeed = kSeed;
    CorpsThinking(*c2);
    EXPECT_EQ(corps.OrderRest, k.rests);
    if (!k.rests) {
      EXPECT_EQ(corps.CommandStress, 6);
      EXPECT_EQ(c2->RandSeed, kSeed);
      continue;
    }
    // Three recovery attempts against Admin 13: Random(6) + Random(6) + 3 never exceeds it.
    EXPECT_EQ(corps.CommandStress, 3);
    // The highest roll is 5 + 5 + 3 = 13, so all three attempts succeed and stress falls from 6 to
    // 3, at two draws each.
    EXPECT_EQ(c2->RandSeed, SeedAfter(kSeed, 6));
  }
}

TEST_F(CorpsCommand, LostRetreatTownIsReplacedByTheBestScoredTown) {
  const Word k = Corps(kFrance, 10, 10);
  TCorps& crp = Crp(k);
  crp.CommandStress = 5;
  const Word army = crp.Army;
  c->Game.ArmyHQ[army].CommSource = static_cast<Byte>(AddTown(*c, 30, 30, "Bamberg", kFrance));
  crp.RetreatTown = AddTown(*c, 10, 20, "Gera", kPrussia);  // lost to the enemy
  AddTown(*c, 10, 12, "Schleiz", kFrance);                  // too close
  AddTown(*c, 20, 10, "Saalfeld", kFrance);                 // an enemy two hexes off
  AddDivision(*c, kPrussia, 0, 20, 12);
  const Word big = AddTown(*c, 10, 16, "Hof", kFrance);
  c->Game.Cities[big].Size = 5;
  const Word small = AddTown(*c, 4, 10, "Coburg", kFrance);
  c->Game.Cities[small].Size = 1;

  c->RandSeed = kSeed;
  CorpsThinking(*c);
  // Draws only for the towns that qualify, in town order: Bamberg, Hof, Coburg.
  const std::vector<int> r = DrawsFrom(kSeed, {10, 10, 10, 10, 10, 10});
  // Size counts for a town and distance against it. Hof, size 5 and 6 hexes away, scores 15 - 12 +
  // 100 + 10 = 113 before its two draws of 0 to 9, so luck can overturn small differences.
  const auto score = [&](Word t, int a, int b) {
    const TCities& town = c->Game.Cities[t];
    return 3 * town.Size - 2 * Distance(10, 10, town.LX, town.LY) + 100 + a + b + 10;
  };
  const int bamberg = score(c->Game.ArmyHQ[army].CommSource, r[0], r[1]);
  const int hof = score(big, r[2], r[3]);
  const int coburg = score(small, r[4], r[5]);
  Word expected = c->Game.ArmyHQ[army].CommSource;
  int best = bamberg;
  // The comparison is strict, so on a tie the earlier town stays.
  if (hof > best) {
    best = hof;
    expected = big;
  }
  if (coburg > best) expected = small;
  EXPECT_EQ(crp.RetreatTown, expected);
  EXPECT_EQ(crp.OX[1], c->Game.Cities[expected].LX);
  EXPECT_EQ(crp.OY[1], c->Game.Cities[expected].LY);
  // Six draws for three towns: a rejected town that still used up draws would show here.
  EXPECT_EQ(c->RandSeed, SeedAfter(kSeed, 6));
}

// Headquarters already stands on the first objective, so the queue moves up one place and its last
// slot becomes 0. The second pass changes nothing because headquarters is still at (10,10) and not
// at (15,16). An empty queue falls back to the retreat town.
TEST_F(CorpsCommand, ObjectiveQueueAdvancesAsTheHeadquartersArrives) {
  const Word k = Corps(kFrance, 10, 10);
  TCorps& crp = Crp(k);
  crp.RetreatTown = AddTown(*c, 2, 2, "Mainz", kFrance);
  crp.OX = {{10, 15, 20}};
  crp.OY = {{10, 16, 21}};
  CorpsThinking(*c);
  EXPECT_EQ(crp.OX[1], 15);
  EXPECT_EQ(crp.OY[1], 16);
  EXPECT_EQ(crp.OX[2], 20);
  EXPECT_EQ(crp.OX[3], 0);
  CorpsThinking(*c);
  EXPECT_EQ(crp.OX[1], 15);  // not there yet

  crp.OX = {{0, 0, 0}};
  crp.OY = {{0, 0, 0}};
  CorpsThinking(*c);
  EXPECT_EQ(crp.OX[1], 2);
  EXPECT_EQ(crp.OY[1], 2);
}

// The report is written although the corps is not active. It is addressed to the army's
// headquarters at (14,9), and the current strengths are also stored as the start-of-day figures.
TEST_F(CorpsCommand, AfternoonReportUnderFullFog) {
  c->Game.Current.Period = 3;
  c->Game.Sides[kFrance].Fog = 3;
  const Word k = Corps(kFrance, 10, 10);
  TCorps& crp = Crp(k);
  crp.Actv = false;
  crp.Infantry = 12;
  crp.Cavalry = 3;
  crp.Guns = 2;
  const Word army = crp.Army;
  c->Game.ArmyHQ[army].LX = 14;
  c->Game.ArmyHQ[army].LY = 9;
  const Word d = AddDivision(*c, kFrance, k, 11, 10);
  Div(d).Fatigue = 4;
  c->Game.GenReports[1].CurDvnStance[2] = 4;  // left from an earlier report

  CorpsThinking(*c);
  EXPECT_EQ(crp.StartOfDayInfantry, 12);
  EXPECT_EQ(crp.StartOfDayGuns, 2);
  const TGeneralReports& g = c->Game.GenReports[1];
  EXPECT_TRUE(g.Active);
  EXPECT_FALSE(g.Unread);
  EXPECT_EQ(g.FromCrp, k);
  EXPECT_EQ(g.ToArmy, army);
  EXPECT_EQ(g.CurInfStr, 12);
  EXPECT_EQ(g.OX, 14);
  EXPECT_EQ(g.OY, 9);
  EXPECT_TRUE(g.WeHaveNoOrders);
  EXPECT_EQ(g.Division[1], d);
  EXPECT_EQ(g.CurDvnX[1], 11);
  EXPECT_EQ(g.CurDvnFatigue[1], 4);
  EXPECT_EQ(g.Division[2], 0);
  // The old value survives because the second division slot is unused. A reader has to check
  // Division before relying on the other entries of a slot.
  EXPECT_EQ(g.CurDvnStance[2], 4);
  EXPECT_EQ(g.Written, c->Game.Current);

  // Same period with less fog: the first report still fills slot 1, so a new one would be expected
  // in slot 2, which stays empty.
  c->Game.Sides[kFrance].Fog = 2;
  CorpsThinking(*c);
  EXPECT_EQ(c->Game.GenReports[2].FromCrp, 0);
}

}  // namespace
}  // namespace korvane
