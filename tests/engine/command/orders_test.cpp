// Order acceptance, the march to the guns, town orders and the order written when the
// player sends one. Every die is checked by replaying the generator from the seed the
// test set.
#include "command/orders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "command/messengers.h"
#include "headless_frontend.h"
#include "state/calendar.h"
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

// The first seed (from 1 on) whose next draws satisfy `want`.
std::uint32_t SeedWhere(std::initializer_list<int> ranges,
                        const std::function<bool(const std::vector<int>&)>& want) {
  // Seeds are tried in ascending order, so a given condition picks the same seed on each run. If
  // none fits, the failure is recorded without stopping the test, which then carries on with seed
  // 0.
  for (std::uint32_t s = 1; s < 1000000; ++s)
    if (want(DrawsFrom(s, ranges))) return s;
  ADD_FAILURE() << "no seed found";
  return 0;
}

// Shared ground for the order tests: one French army at (5, 5) and its corps at (10, 10). Stance 3
// keeps the corps out of the shattered case, and Admin 10 equals the highest sum two dice can
// give, so acceptance cannot fail by chance unless a test lowers one of them.
struct OrdersFixture : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  Word army = 0;
  Word corps = 0;

  void SetUp() override {
    army = AddArmy(*c, kFrance, 5, 5);
    corps = AddCorps(*c, army, 10, 10, "Lannes");
    c->Game.CrpsHQ[corps].CrpStance = 3;
    c->Game.CrpsHQ[corps].Admin = 10;
  }

  // A messenger standing on the corps with an order for it.
  Word CorpsMessenger() {
    // Asking for a messenger does not reserve the slot. It counts as taken once Active or Side is
    // set, so both must be filled in before another messenger is requested.
    const Word m = GetAvailableMessenger(*c, kFrance);
    TMessenger& msg = c->Game.Messenger[m];
    msg.Active = true;
    msg.Side = kFrance;
    msg.ToCorps = static_cast<Byte>(corps);
    msg.FromArmy = static_cast<Byte>(army);
    msg.LX = 10;
    msg.LY = 10;
    return m;
  }

  // Runs acceptance from a seed whose two dice accept for any rating.
  bool AcceptNow(Word m) {
    // Two zeros pass against any Admin while the corps is not shattered. A shattered one adds 2,
    // so there the rating must be at least 2, which the fixture's 10 satisfies.
    c->RandSeed = SeedWhere({6, 6}, [](const auto& d) { return d[0] + d[1] == 0; });
    return CorpsOrderAcceptance(*c, corps, m);
  }
};

// Every outcome of the two dice, at both ends of the rating, shattered or not: the
// verdict follows the sum (plus 2 when shattered) against Admin, exactly two draws are
// made, and a refusal changes nothing but the seed.
TEST_F(OrdersFixture, CorpsAcceptanceDiceAgainstAdmin) {
  // The refusal counts follow from the sums. Admin 9 refuses only 5+5, which makes 10. Admin 0
  // accepts only 0+0, leaving 35 refusals, and when shattered even 0+0 becomes 2 and fails, giving
  // all 36.
  struct Case {
    Byte admin;
    Byte stance;
    int rejectedOutcomes;  // of the 36
  };
  // Dice run 0..5, so a corps rated 10 never refuses unless shattered, and then only on
  // 4+5, 5+4 and 5+5.
  const Case cases[] = {{10, 3, 0}, {10, 0, 3}, {9, 3, 1}, {0, 3, 35}, {0, 0, 36}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "Admin " << int(k.admin) << " stance " << int(k.stance));
    // One flag per ordered pair of dice, at first * 6 + second: 4 then 5 sets entry 29, while 5
    // then 4 sets entry 34.
    std::vector<bool> seen(36, false);
    int rejected = 0;
    for (std::uint32_t s = 1; s < 2000 && std::count(seen.begin(), seen.end(), true) < 36; ++s) {
      const auto dice = DrawsFrom(s, {6, 6});
      // Many seeds give the same pair. Skipping repeats keeps the refusal total a count of
      // distinct outcomes rather than of seeds.
      if (seen[dice[0] * 6 + dice[1]]) continue;
      seen[dice[0] * 6 + dice[1]] = true;

      // The corps is set up afresh for each outcome because an accepted order changes it, and the
      // next comparison must not start from the last result.
      TCorps& crp = c->Game.CrpsHQ[corps];
      crp.Admin = k.admin;
      crp.CrpStance = k.stance;
      crp.Actv = false;
      const Word m = CorpsMessenger();
      // Copied after the messenger is prepared and just before the call, so a difference on
      // refusal can come only from the acceptance itself.
      const TCorps before = crp;
      c->RandSeed = s;
      const bool accepted = CorpsOrderAcceptance(*c, corps, m);
      // With Admin 10 and a shattered corps, 4+4+2 = 10 is still accepted, while 4+5+2 = 11 is
      // refused.
      const int bonus = k.stance == 0 ? 2 : 0;
      EXPECT_EQ(accepted, dice[0] + dice[1] + bonus <= k.admin) << dice[0] << "+" << dice[1];
      EXPECT_EQ(c->RandSeed, SeedAfter(s, 2));
      if (!accepted) {
        EXPECT_EQ(crp, before);
        ++rejected;
      }
      // Acceptance is called directly here, so the test frees the slot itself. Otherwise each of
      // the 36 rounds would hold on to another messenger.
      WipeOutMessenger(*c, m);
    }
    // Proves that the seed range covered every pair. Without this, a low refusal count could
    // simply mean that some outcomes were not tried.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 36);
    EXPECT_EQ(rejected, k.rejectedOutcomes);
  }
}

TEST_F(OrdersFixture, AcceptedCorpsOrderTakesEffect) {
  c->Game.Sides[kFrance].Fog = 2;
  const Word town = AddTown(*c, 20, 20, "Jena", kFrance);
  const Word det = AddDivision(*c, kFrance, corps, 10, 10);
  const Word other = AddDivision(*c, kFrance, corps, 10, 11);
  c->Game.Brgd[det].Detached = true;
  c->Game.Brgd[other].Detached = true;
  const Word m = CorpsMessenger();
  TMessenger& msg = c->Game.Messenger[m];
  msg.OX = 20;
  msg.OY = 20;
  msg.NewStance = 0x0102;  // only the low byte is a stance
  msg.Urgency = 7;
  msg.RetreatTown = town;
  msg.OrderRest = true;
  msg.MarchToGuns = true;
  msg.Dvns[1] = det;

  ASSERT_TRUE(AcceptNow(m));
  const TCorps& crp = c->Game.CrpsHQ[corps];
  EXPECT_TRUE(crp.Actv);
  EXPECT_EQ(crp.OX[1], 20);
  EXPECT_EQ(crp.OY[1], 20);
  EXPECT_EQ(crp.CrpStance, 2);
  EXPECT_EQ(crp.Urgency, 7);
  EXPECT_EQ(crp.RetreatTown, town);
  EXPECT_TRUE(crp.OrderRest);
  EXPECT_TRUE(crp.OrderToGuns);
  EXPECT_EQ(crp.ReceivedOrders, c->Game.Current);
  EXPECT_FALSE(c->Game.Brgd[det].Detached) << "named in the order: back under the corps";
  EXPECT_TRUE(c->Game.Brgd[other].Detached);
  EXPECT_EQ(ui.announcements, std::vector<std::string>{"Lannes has received new orders."});
  // Orders taken in are the corps' side's own affair.
  EXPECT_EQ(ui.told.back().about, (MessageAbout{crp.Side, corps, 0}));
}

TEST_F(OrdersFixture, OrderWithoutObjectiveOrStanceKeepsThem) {
  // The corps starts with an objective, a rest order and a retreat town of its own, so that each
  // value the messenger leaves blank can be seen to survive.
  TCorps& crp = c->Game.CrpsHQ[corps];
  crp.OX[1] = 12;
  crp.OY[1] = 13;
  crp.OrderRest = true;
  crp.RetreatTown = 4;
  const Word m = CorpsMessenger();
  // An objective needs both coordinates. With OY at zero the 30 is ignored as well, and the corps
  // keeps (12, 13) rather than ending up with a mixture of the two.
  c->Game.Messenger[m].OX = 30;  // OY left 0
  c->Game.Sides[kFrance].Fog = 3;

  ASSERT_TRUE(AcceptNow(m));
  EXPECT_EQ(crp.OX[1], 12);
  EXPECT_EQ(crp.OY[1], 13);
  EXPECT_EQ(crp.CrpStance, 3);
  EXPECT_TRUE(crp.OrderRest) << "an order without rest does not cancel one";
  EXPECT_EQ(crp.RetreatTown, 4);
  EXPECT_TRUE(ui.announcements.empty()) << "no announcement under full fog";
  EXPECT_EQ(crp.ReceivedOrders, c->Game.Current) << "the date is kept under full fog too";
}

TEST_F(OrdersFixture, AdditionalObjectivesFillThreeSlotsThenOverwriteTheThird) {
  TCorps& crp = c->Game.CrpsHQ[corps];
  // A newly added corps already has an objective in its first slot, so the slots are cleared to
  // let the first additional order land in slot 1.
  crp.OX = {};
  crp.OY = {};
  const Word xs[] = {21, 22, 23, 24};
  for (Word x : xs) {
    const Word m = CorpsMessenger();
    // As additions, 21, 22 and 23 fill slots 1 to 3 in turn. Then 24 finds no empty slot and
    // replaces 23, taking its row, 25, along with it.
    c->Game.Messenger[m].Addition = true;
    c->Game.Messenger[m].OX = x;
    c->Game.Messenger[m].OY = static_cast<Word>(x + 1);
    ASSERT_TRUE(AcceptNow(m));
    WipeOutMessenger(*c, m);
  }
  EXPECT_EQ(crp.OX[1], 21);
  EXPECT_EQ(crp.OX[2], 22);
  EXPECT_EQ(crp.OX[3], 24);
  EXPECT_EQ(crp.OY[3], 25);
}

TEST_F(OrdersFixture, ShatteredCorpsTakesOnlyDateRetreatAndRest) {
  TCorps& crp = c->Game.CrpsHQ[corps];
  // The order is still accepted, since 0+0+2 stays within Admin 10. What the test examines is how
  // much of an accepted order a shattered corps carries out.
  crp.CrpStance = 0;
  crp.Urgency = 1;
  const Word det = AddDivision(*c, kFrance, corps, 10, 10);
  c->Game.Brgd[det].Detached = true;
  const Word m = CorpsMessenger();
  TMessenger& msg = c->Game.Messenger[m];
  msg.OX = 30;
  msg.OY = 30;
  msg.NewStance = 3;
  msg.Urgency = 9;
  msg.RetreatTown = 2;
  msg.OrderRest = true;
  msg.MarchToGuns = true;
  msg.Dvns[1] = det;

  ASSERT_TRUE(AcceptNow(m));
  EXPECT_TRUE(crp.Actv);
  EXPECT_EQ(crp.RetreatTown, 2);
  EXPECT_TRUE(crp.OrderRest);
  EXPECT_EQ(crp.CrpStance, 0);
  // The 10 is the objective the corps was created with, so the order's 30 was not taken up.
  EXPECT_EQ(crp.OX[1], 10);
  EXPECT_EQ(crp.Urgency, 1);
  EXPECT_FALSE(crp.OrderToGuns);
  EXPECT_TRUE(c->Game.Brgd[det].Detached);
}

// A human commander's corps rolls once per division under its command, stopping as soon
// as the stress reaches the breaking point; the computer's corps never rolls.
TEST_F(OrdersFixture, CommandStressRollsPerDivisionUpToTheBreakingPoint) {
  // Divisions are numbered in the order they are added, so these are 1 to 4, and the one detached
  // on the next line is the second of them.
  for (int i = 0; i < 4; ++i) AddDivision(*c, kFrance, corps, 10, 10);
  c->Game.Brgd[2].Detached = true;      // not under the corps: no roll
  AddDivision(*c, kFrance, 0, 10, 10);  // not in the corps
  TCorps& crp = c->Game.CrpsHQ[corps];

  // Control false makes the side the computer's. The generator must then stand exactly two draws
  // on, with nothing spent on stress.
  c->Game.Sides[kFrance].Control = false;
  Word m = CorpsMessenger();
  std::uint32_t s = SeedWhere({6, 6}, [](const auto& d) { return d[0] + d[1] == 0; });
  c->RandSeed = s;
  ASSERT_TRUE(CorpsOrderAcceptance(*c, corps, m));
  EXPECT_EQ(c->RandSeed, SeedAfter(s, 2));
  WipeOutMessenger(*c, m);

  c->Game.Sides[kFrance].Control = true;
  // Three rolls can add at most 3 points, so a breaking point of 100 keeps the ceiling from
  // cutting the rolls short.
  crp.BreakPt = 100;
  m = CorpsMessenger();
  c->RandSeed = s;
  ASSERT_TRUE(CorpsOrderAcceptance(*c, corps, m));
  // Four divisions less the detached one leave three rolls. They follow the two acceptance dice,
  // which makes five draws in all, and each roll below 20 adds one point of stress.
  const auto rolls = DrawsFrom(SeedAfter(s, 2), {100, 100, 100});
  EXPECT_EQ(c->RandSeed, SeedAfter(s, 5));
  EXPECT_EQ(crp.CommandStress,
            std::count_if(rolls.begin(), rolls.end(), [](int r) { return r < 20; }));
  WipeOutMessenger(*c, m);

  // At the ceiling no draw is made at all.
  crp.BreakPt = crp.CommandStress;
  m = CorpsMessenger();
  c->RandSeed = s;
  ASSERT_TRUE(CorpsOrderAcceptance(*c, corps, m));
  // Only the two acceptance dice are drawn, although three divisions are still under command.
  EXPECT_EQ(c->RandSeed, SeedAfter(s, 2));
}

TEST_F(OrdersFixture, DivisionAcceptanceDice) {
  const Word d = AddDivision(*c, kFrance, corps, 10, 10);
  c->Game.Sides[kFrance].Fog = 1;
  int rejected = 0;
  std::vector<bool> seen(36, false);
  for (std::uint32_t s = 1; s < 2000; ++s) {
    const auto dice = DrawsFrom(s, {6, 6});
    if (seen[dice[0] * 6 + dice[1]]) continue;
    seen[dice[0] * 6 + dice[1]] = true;
    TBrigade& div = c->Game.Brgd[d];
    div.Detached = false;
    div.CurStance = 3;
    const Word m = GetAvailableMessenger(*c, kFrance);
    TMessenger& msg = c->Game.Messenger[m];
    msg = TMessenger{};
    msg.Active = true;
    msg.Side = kFrance;
    msg.ToDvn = static_cast<Byte>(d);
    msg.FromArmy = static_cast<Byte>(army);
    msg.OX = 15;
    msg.OY = 16;
    msg.Urgency = 6;
    msg.NewStance = 4;
    c->RandSeed = s;
    const bool accepted = DivisionOrderAcceptance(*c, d, m);
    EXPECT_EQ(c->RandSeed, SeedAfter(s, 2));
    EXPECT_EQ(accepted, dice[0] + dice[1] <= 7);
    if (accepted) {
      EXPECT_EQ(div.OX, 15);
      EXPECT_EQ(div.OY, 16);
      EXPECT_EQ(div.Urgency, 6);
      EXPECT_EQ(div.CurStance, 4);
      EXPECT_TRUE(div.Detached) << "an order from the army detaches the division";
    } else {
      ++rejected;
      EXPECT_EQ(div.CurStance, 3);
    }
    WipeOutMessenger(*c, m);
  }
  EXPECT_EQ(rejected, 6);
  EXPECT_EQ(ui.announcements.size(), 30u);
  EXPECT_EQ(ui.announcements.front(),
            "Division " + std::to_string(d) + " has received new orders.");
  const TBrigade& div = c->Game.Brgd[d];
  EXPECT_EQ(ui.told.front().about, (MessageAbout{div.Side, div.Crp, d}));
}

TEST_F(OrdersFixture, DivisionOrderFromItsCorpsNeitherDetachesNorAnnounces) {
  const Word d = AddDivision(*c, kFrance, corps, 10, 10);
  c->Game.Sides[kFrance].Fog = 1;
  const Word m = GetAvailableMessenger(*c, kFrance);
  TMessenger& msg = c->Game.Messenger[m];
  msg.Active = true;
  msg.ToDvn = static_cast<Byte>(d);
  // The sender decides the outcome here: FromCorps is set and FromArmy stays 0. In the test above
  // the order came from the army, and the division was detached and announced.
  msg.FromCorps = static_cast<Byte>(corps);
  msg.NewStance = 2;
  c->RandSeed = SeedWhere({6, 6}, [](const auto& x) { return x[0] + x[1] <= 7; });
  ASSERT_TRUE(DivisionOrderAcceptance(*c, d, m));
  EXPECT_FALSE(c->Game.Brgd[d].Detached);
  EXPECT_EQ(c->Game.Brgd[d].CurStance, 2);
  EXPECT_TRUE(ui.announcements.empty());
}

// Divisions stacked down one column, so the distance is the row difference.
struct GunsFixture : OrdersFixture {
  Word corps2 = 0;
  void SetUp() override {
    // The base setup must run first, because the second corps is attached to the army it creates.
    OrdersFixture::SetUp();
    corps2 = AddCorps(*c, army, 10, 10, "Ney");
    // Only the first corps is told to march to the guns. The second one serves as a source of
    // fighting for others to hear.
    c->Game.CrpsHQ[corps].OrderToGuns = true;
  }
  Word At(Word crp, Word row, bool contact = false) {
    const Word d = AddDivision(*c, kFrance, crp, 10, row);
    c->Game.Brgd[d].InContact = contact;
    return d;
  }
};

TEST_F(GunsFixture, RangeFollowsTheWeather) {
  // Conditions 1 to 3 each have a range of their own. The values 0 and 7 check that anything else
  // falls back to 1.
  const std::pair<Byte, Word> cases[] = {{1, 5}, {2, 2}, {3, 3}, {0, 1}, {7, 1}};
  for (const auto& [weather, range] : cases) {
    c->Game.Weather.Conditions = weather;
    EXPECT_EQ(ToTheGunsRange(*c), range) << int(weather);
  }
}

TEST_F(GunsFixture, SameCorpsHearsAtRangeAnotherCorpsAtHalfRangePlusOne) {
  c->Game.Weather.Conditions = 1;  // R = 5, another corps heard at 5 div 2 + 1 = 3
  ASSERT_EQ(Distance(10, 1, 10, 6), 5);
  // The two fights stand at rows 1 and 20, far enough apart that no listener is within reach of
  // both. Row 6 is 5 from its own corps' fight and row 7 is 6, just out of range.
  At(corps, 1, true);
  const Word atRange = At(corps, 6);
  const Word beyond = At(corps, 7);
  At(corps2, 20, true);
  // Rows 17 and 16 lie 3 and 4 from the other corps' fight at row 20, one on each side of the
  // limit of 3.
  const Word near = At(corps, 17);
  const Word far = At(corps, 16);

  SoundOfTheGunsCheck(*c);
  const TBrigade& hears = c->Game.Brgd[atRange];
  EXPECT_TRUE(hears.HearGuns);
  // Hearing the guns rewrites the division's own orders: the fight's hex becomes its objective and
  // its urgency becomes 9.
  EXPECT_EQ(hears.OX, 10);
  EXPECT_EQ(hears.OY, 1);
  EXPECT_EQ(hears.Urgency, 9);
  EXPECT_FALSE(c->Game.Brgd[beyond].HearGuns);
  EXPECT_TRUE(c->Game.Brgd[near].HearGuns);
  EXPECT_EQ(c->Game.Brgd[near].OY, 20);
  EXPECT_FALSE(c->Game.Brgd[far].HearGuns) << "4 from another corps' fight, though within R";
}

TEST_F(GunsFixture, HighestNumberedFightWinsAndHearingIsClearedEachTime) {
  c->Game.Weather.Conditions = 1;
  // Both fights are within the range of 5, at distances 2 and 3. The nearer one has the lower
  // number, so ending up with row 13 shows that number decides and not distance.
  const Word listener = At(corps, 10);
  At(corps, 8, true);
  const Word later = At(corps, 13, true);
  SoundOfTheGunsCheck(*c);
  EXPECT_EQ(c->Game.Brgd[listener].OY, 13);
  // This division is 5 from the fight at row 8, close enough to hear it, so its own contact is
  // what keeps it in place.
  EXPECT_EQ(c->Game.Brgd[later].HearGuns, false) << "a division in contact does not march";

  // Wavering troops, or a corps not ordered to the guns, stay deaf.
  c->Game.Brgd[listener].OverallMorale = 1;
  SoundOfTheGunsCheck(*c);
  EXPECT_FALSE(c->Game.Brgd[listener].HearGuns);
  // Morale is raised again so that the missing corps order is the one thing left to keep the
  // division deaf.
  c->Game.Brgd[listener].OverallMorale = 2;
  c->Game.CrpsHQ[corps].OrderToGuns = false;
  SoundOfTheGunsCheck(*c);
  EXPECT_FALSE(c->Game.Brgd[listener].HearGuns);
  // Nor does a division without a corps.
  c->Game.CrpsHQ[corps].OrderToGuns = true;
  c->Game.Brgd[listener].Crp = 0;
  SoundOfTheGunsCheck(*c);
  EXPECT_FALSE(c->Game.Brgd[listener].HearGuns);
}

TEST_F(OrdersFixture, CorpsHeadquartersOnItsDivisionStaysAndKeepsItsRoute) {
  AddDivision(*c, kFrance, corps, 10, 10);
  TCorps& crp = c->Game.CrpsHQ[corps];
  // A route is planted beforehand so that the comparison also catches a headquarters that stays
  // put but clears or replans its steps.
  crp.Route[1] = 3;
  crp.Route[2] = 4;
  const TCorps before = crp;
  CorpsMovement(*c);
  EXPECT_EQ(crp, before);
}

// A road runs down column 10 from row 10 to row 16.
struct RoadFixture : OrdersFixture {
  void SetUp() override {
    OrdersFixture::SetUp();
    // Each hex stores its own side of a road, so every link is entered twice, south from the upper
    // hex and north from the lower. The ends at rows 10 and 16 get no link leading out of the
    // stretch.
    for (Word y = 10; y <= 16; ++y) {
      if (y > 10) c->Map[10][y].Road[kNorth] = 1;
      if (y < 16) c->Map[10][y].Road[kSouth] = 1;
    }
  }
};

// Without supply troubles the headquarters rides after the division nearest the first
// objective; one hex a pulse, along the road, keeping the rest of its three-step route.
TEST_F(RoadFixture, HeadquartersRidesOneHexAlongTheRoadTowardsItsDivision) {
  TCorps& crp = c->Game.CrpsHQ[corps];
  // With the objective at row 20, the division at row 16 is 4 away and the one at row 12 is 8
  // away.
  crp.OX[1] = 10;
  crp.OY[1] = 20;
  AddDivision(*c, kFrance, corps, 10, 12);
  AddDivision(*c, kFrance, corps, 10, 16);  // nearest the objective
  const std::uint32_t seed = c->RandSeed;
  CorpsMovement(*c);
  EXPECT_EQ(crp.LX, 10);
  EXPECT_EQ(crp.LY, 11);
  EXPECT_EQ(crp.Route[1], kSouth);
  // Both divisions lie to the south, so the first step alone does not show which was chosen. The
  // one at row 12 is two steps off and would leave a single step after the move; a second one
  // remaining points to row 16.
  EXPECT_EQ(crp.Route[2], kSouth);
  EXPECT_EQ(crp.Route[3], 0) << "only three steps are kept";
  // Riding makes no draws, so headquarters movement does not shift the dice of whatever runs after
  // it.
  EXPECT_EQ(c->RandSeed, seed);
}

TEST_F(RoadFixture, HeadquartersPrefersTheUnsuppliedDivisionFarthestFromTheObjective) {
  TCorps& crp = c->Game.CrpsHQ[corps];
  crp.OX[1] = 10;
  crp.OY[1] = 20;
  // Starting at row 14 puts the two unsupplied divisions on opposite sides, row 13 to the north
  // and row 16 to the south, so the direction of the ride shows which one was preferred.
  crp.LY = 14;
  const Word farOff = AddDivision(*c, kFrance, corps, 10, 10);
  const Word hungryNear = AddDivision(*c, kFrance, corps, 10, 16);
  const Word hungryFar = AddDivision(*c, kFrance, corps, 10, 13);
  // Of the unsupplied pair, row 13 is 7 from the objective and row 16 is 4, so the headquarters
  // goes to row 13. The division at row 10 is farther still but has its supplies.
  c->Game.Brgd[hungryNear].DaysWOSpls = 1;
  c->Game.Brgd[hungryFar].DaysWOSpls = 2;
  (void)farOff;
  CorpsMovement(*c);
  EXPECT_EQ(crp.LY, 13);

  // Off the road network the headquarters cannot ride at all.
  c->Game.Brgd[hungryFar].LX = 14;
  c->Game.Brgd[hungryFar].LY = 5;
  CorpsMovement(*c);
  EXPECT_EQ(crp.LX, 10);
  EXPECT_EQ(crp.LY, 13);
  // The headquarters does not turn to the other unsupplied division, though the road leads to it.
  // With no way to its first choice the route is left empty and it waits.
  EXPECT_EQ(crp.Route[1], 0);
}

TEST_F(OrdersFixture, TownOrders) {
  // Messages about town orders are shown for the player's own side, so the side must be set for
  // any to appear.
  c->PlayerSide = kFrance;
  c->Game.Sides[kFrance].Fog = 2;
  const Word old = AddTown(*c, 3, 3, "Gera", kFrance);
  const Word t = AddTown(*c, 4, 4, "Hochkirchenbergstadt", kFrance);
  c->Game.Cities[t].Name = "Hochkirchenbergst";  // 17 characters, the most a name holds
  const Word enemyTown = AddTown(*c, 6, 6, "Halle", kPrussia);
  c->Game.Cities[t].Spls = 50;
  // The town's flag and the army's record are set to agree on where the hospital is, since moving
  // it has to update both.
  c->Game.Cities[old].Hospital = 1;
  c->Game.ArmyHQ[army].HospitalLocn = static_cast<Byte>(old);
  c->Game.ArmyHQ[army].NoLOC = true;

  // Hands an order straight to the town without a ride, then frees the slot so that every call
  // starts from the same pool. The second argument selects the kind of order.
  auto send = [&](Word town, Word other) {
    const Word m = GetAvailableMessenger(*c, kFrance);
    TMessenger& msg = c->Game.Messenger[m];
    msg.Active = true;
    msg.Side = kFrance;
    msg.ToCity = static_cast<Byte>(town);
    msg.FromArmy = static_cast<Byte>(army);
    msg.Other = other;
    DeliverArmyOrder(*c, town, m);
    WipeOutMessenger(*c, m);
  };
  send(t, 0);
  EXPECT_EQ(c->Game.ArmyHQ[army].CommSource, t);
  EXPECT_FALSE(c->Game.ArmyHQ[army].NoLOC);
  send(t, 1);
  EXPECT_EQ(c->Game.Cities[t].Hospital, 1);
  // Opening the new hospital closes the old one, so the army is left with one.
  EXPECT_EQ(c->Game.Cities[old].Hospital, 0);
  EXPECT_EQ(c->Game.ArmyHQ[army].HospitalLocn, t);
  // Old and new site are the same town here. If the old hospital were closed after the new one was
  // opened, the town would end up with none.
  send(t, 1);
  EXPECT_EQ(c->Game.Cities[t].Hospital, 1) << "ordering it where it stands keeps it open";
  send(t, 4);
  EXPECT_EQ(c->Game.Cities[t].Spls, 0);
  // This order adds no message: the list below has four entries, one for each of the four orders
  // before it.
  send(t, 2);
  const std::vector<std::string> expected = {
      "New communication centre setting up at Hochkirchenbergst",
      "New hospital setting up at Hochkirchenbergst",
      "New hospital setting up at Hochkirchenbergst",
      "Hochkirchenbergst (depot) burnt.",
  };
  EXPECT_EQ(ui.messages, expected);

  // A town lost meanwhile receives nothing.
  c->Game.Cities[enemyTown].Spls = 9;
  // The same order emptied the French depot above. Here the town belongs to Prussia, so its 9
  // supplies stay.
  send(enemyTown, 4);
  EXPECT_EQ(c->Game.Cities[enemyTown].Spls, 9);
  // The player hears nothing under full fog, nor of the other side's orders.
  c->Game.Sides[kFrance].Fog = 3;
  send(t, 0);
  EXPECT_EQ(ui.messages.size(), expected.size());
}

// Fills in the draft order a player would have composed on the corps, so the tests can check how
// each Temp field is carried into the messenger. The urgency 0x0105 has a low byte of 5, and that
// byte is what arrives.
struct ReviewFixture : OrdersFixture {
  void SetUp() override {
    OrdersFixture::SetUp();
    TCorps& crp = c->Game.CrpsHQ[corps];
    crp.TempStance = 3;
    crp.TempOX = 14;
    crp.TempOY = 15;
    crp.TempUrgency = 0x0105;
    crp.TempRest = true;
    crp.TempMarchGuns = true;
    crp.TempRetreat = 6;
  }
};

TEST_F(ReviewFixture, CorpsOrderNamesTickedDivisionsAmongTheFirstTen) {
  for (int i = 0; i < 11; ++i) AddDivision(*c, kFrance, corps, 10, 10);
  c->Game.Brgd[4].Detached = true;
  const std::vector<Word> list = CorpsOrderList(*c, corps);
  ASSERT_EQ(list.size(), 11u);
  std::vector<bool> ticked;
  for (Word d : list) ticked.push_back(!c->Game.Brgd[d].Detached);
  ticked[1] = false;  // the player unticks the second entry

  c->Game.Messenger[1].Side = 2;  // inactive but still owned: not free
  EXPECT_EQ(ReviewCorpsOrders(*c, corps, kSendAdditional, ticked), kSendAdditional);
  EXPECT_EQ(c->NewMsgr, 2);
  const TMessenger& msg = c->Game.Messenger[2];
  EXPECT_TRUE(msg.Active);
  EXPECT_EQ(msg.Side, kFrance);
  EXPECT_EQ(msg.LX, 5);
  EXPECT_EQ(msg.LY, 5);
  EXPECT_EQ(msg.ToCorps, corps);
  EXPECT_EQ(msg.FromArmy, army);
  EXPECT_EQ(msg.NewStance, 3);
  EXPECT_EQ(msg.OX, 14);
  EXPECT_EQ(msg.OY, 15);
  EXPECT_EQ(msg.Urgency, 5);
  EXPECT_TRUE(msg.OrderRest);
  EXPECT_TRUE(msg.MarchToGuns);
  EXPECT_EQ(msg.RetreatTown, 6);
  EXPECT_TRUE(msg.Addition);
  const Word named[12] = {1, 3, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0};
  for (Word k = 1; k <= 12; ++k) EXPECT_EQ(msg.Dvns[k], named[k - 1]) << k;
}

TEST_F(ReviewFixture, AbortAndShortageLeaveThePoolAsItWas) {
  AddDivision(*c, kFrance, corps, 10, 10);
  const Word d = AddDivision(*c, kFrance, corps, 12, 12);
  const auto before = c->Game.Messenger;
  EXPECT_EQ(ReviewCorpsOrders(*c, corps, kAbortOrder, {true, true}), kAbortOrder);
  EXPECT_EQ(ReviewDvnOrders(*c, d, kAbortOrder), kAbortOrder);
  // Nothing was taken, so nothing is left behind.
  EXPECT_EQ(c->Game.Messenger, before);
  EXPECT_EQ(c->NewMsgr, 0);
  EXPECT_EQ(GetAvailableMessenger(*c, kFrance), 1);

  for (TMessenger& m : c->Game.Messenger) m.Active = true;
  const auto full = c->Game.Messenger;
  EXPECT_EQ(ReviewCorpsOrders(*c, corps, kSendReplace, {true, true}), kAbortOrder);
  EXPECT_EQ(ReviewDvnOrders(*c, d, kSendReplace), kAbortOrder);
  EXPECT_EQ(c->NewMsgr, 0);
  EXPECT_EQ(c->Game.Messenger, full);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"Messenger unavailable.", "Messenger unavailable."}));
}

TEST_F(ReviewFixture, DivisionOrderFromTheArmy) {
  const Word d = AddDivision(*c, kFrance, corps, 12, 12);
  TBrigade& div = c->Game.Brgd[d];
  div.TempStance = 4;
  div.TempOX = 20;
  div.TempOY = 21;
  // The low byte of 0x0203 is 3, the urgency expected in the messenger.
  div.TempUrgency = 0x0203;
  EXPECT_EQ(ReviewDvnOrders(*c, d, kSendReplace), kSendReplace);
  const TMessenger& msg = c->Game.Messenger[c->NewMsgr];
  EXPECT_TRUE(msg.Active);
  EXPECT_EQ(msg.ToDvn, d);
  // A messenger has one addressee. An order for a division leaves the corps field at 0, even
  // though the division belongs to a corps.
  EXPECT_EQ(msg.ToCorps, 0);
  EXPECT_EQ(msg.FromArmy, army);
  EXPECT_EQ(msg.LX, 5);
  EXPECT_EQ(msg.NewStance, 4);
  EXPECT_EQ(msg.OX, 20);
  EXPECT_EQ(msg.OY, 21);
  EXPECT_EQ(msg.Urgency, 3);
  EXPECT_EQ(msg.RetreatTown, 0);
  EXPECT_FALSE(msg.Addition);
}

}  // namespace
}  // namespace korvane
