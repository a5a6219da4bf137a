// The review of an order before it leaves: the order is drafted, every line of the window
// is composed from the draft, and only the player's choice and ticks send it.
#include "command/order_review.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command/messengers.h"
#include "command/orders.h"
#include "headless_frontend.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::kArtillery;
using testing::kCavalryArm;
using testing::NewCampaign;

// The French army at (5, 5) and a corps of it at (5, 16), eleven hexes down the column.
struct ReviewTest : ::testing::Test {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = NewCampaign(ui);
  TGame& g = c->Game;
  Word army = 0;
  Word corps = 0;

  void SetUp() override {
    army = AddArmy(*c, kFrance, 5, 5);
    c->CurArmy = army;
    corps = AddCorps(*c, army, 5, 16, "Lannes");
  }
};

TEST_F(ReviewTest, CorpsReviewLinesFollowTheOrderComposed) {
  const Word retreat = AddTown(*c, 2, 2, "Schleiz");
  TCorps& crp = g.CrpsHQ[corps];
  crp.TempStance = 3;
  crp.TempUrgency = 0x0107;  // only the low byte travels
  crp.TempRest = true;
  crp.TempMarchGuns = true;
  crp.TempRetreat = retreat;

  const OrderReviewScreen r = PrepareCorpsOrderReview(*c, corps);

  ASSERT_TRUE(r.Drafted);
  EXPECT_EQ(r.Text1, "Lannes");
  EXPECT_EQ(r.Text2, "Rest the corps");
  EXPECT_EQ(r.Text6, "Retreat point : Schleiz");
  EXPECT_EQ(r.Text7, "Attack");
  EXPECT_EQ(r.Text4, "Urgency 7");
  EXPECT_EQ(r.Text8, "March to the guns");
  EXPECT_EQ(r.Text3, "");  // no objective
  EXPECT_TRUE(r.ShowDivisions);
  // Nothing rides before the player decides.
  EXPECT_EQ(r.Draft.To, OrderTo::kCorpsHeadquarters);
  EXPECT_EQ(r.Draft.Addressee, corps);
  for (const TMessenger& m : g.Messenger) EXPECT_FALSE(m.Active);

  // An order with nothing set shows only what is always there.
  crp.TempStance = 4;
  crp.TempUrgency = 0;
  crp.TempRest = false;
  crp.TempMarchGuns = false;
  crp.TempRetreat = 0;
  const OrderReviewScreen bare = PrepareCorpsOrderReview(*c, corps);
  EXPECT_EQ(bare.Text2, "");
  EXPECT_EQ(bare.Text6, "No retreat point");
  EXPECT_EQ(bare.Text7, "");  // a screen is not a corps stance the review names
  EXPECT_EQ(bare.Text4, "");
  EXPECT_EQ(bare.Text8, "");
}

// On a map of open ground the messenger's route is the straight line, so its step count
// is the hex distance; the window shows half of it, rounded down.
TEST_F(ReviewTest, TravelTimeIsHalfTheMessengerRoute) {
  struct Case {
    Word x, y;
    const char* corpsText;
  };
  for (const Case& k :
       {Case{5, 16, "Travel time :  5 hours"}, Case{5, 14, "Travel time :  4 hours"},
        Case{5, 5, "Travel time :  0 hours"}}) {
    g.CrpsHQ[corps].LX = k.x;
    g.CrpsHQ[corps].LY = k.y;
    ASSERT_EQ(Distance(5, 5, k.x, k.y) / 2, ComputeTravelTime(*c, kFrance, 5, 5, k.x, k.y));
    EXPECT_EQ(PrepareCorpsOrderReview(*c, corps).Text5, k.corpsText);
  }
  const Word d = AddDivision(*c, kFrance, corps, 5, 12);
  EXPECT_EQ(PrepareDvnOrderReview(*c, d).Text5, "Travel time : 3 hours");
}

TEST_F(ReviewTest, ObjectiveLineNamesATownOnlyOnItsHex) {
  AddTown(*c, 14, 15, "Naumburg an der Sa");  // 18 letters: the line is cut to 22
  struct Case {
    Word x, y;
    const char* line;
  };
  const std::vector<Case> cases{
      {14, 15, "To : Naumburg an der S"},
      {14, 16, "To : 14,16"},
      {20, 3, "To : 20,3"},
      {0, 0, ""},  // no objective
  };
  for (const Case& k : cases) {
    g.CrpsHQ[corps].TempOX = k.x;
    g.CrpsHQ[corps].TempOY = k.y;
    EXPECT_EQ(PrepareCorpsOrderReview(*c, corps).Text3, k.line) << k.x << "," << k.y;
  }
  g.EndX = 19;  // outside the map window
  EXPECT_EQ(ObjectiveLine(*c, 20, 3), "");
  g.Cities[1].Active = false;  // no town anywhere
  EXPECT_EQ(ObjectiveLine(*c, 14, 15), "");
}

TEST_F(ReviewTest, DivisionListShowsEveryDivisionButOnlyTheFirstTenAreNamed) {
  for (int i = 0; i < 11; ++i) AddDivision(*c, kFrance, corps, 5, 16);
  AddDivision(*c, kFrance, 0, 5, 16);  // another corps' (none): not listed
  g.Brgd[2].TrType = kCavalryArm;
  g.Brgd[3].TrType = kArtillery;
  g.Brgd[3].Name = "Grande Batterie";
  g.Brgd[4].TrType = 0;
  g.Brgd[5].Detached = true;

  const OrderReviewScreen r = PrepareCorpsOrderReview(*c, corps);

  ASSERT_EQ(r.Entries.size(), 11u);
  EXPECT_EQ(r.blist, (std::vector<Word>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(r.Entries[0], "Division 1 Infantry  ");
  EXPECT_EQ(r.Entries[1], "Division 2 Cavalry  ");
  EXPECT_EQ(r.Entries[2], "Grande Batterie Artillery  ");
  EXPECT_EQ(r.Entries[3], "Division 4");
  std::vector<bool> initial(11, true);
  initial[4] = false;  // the detached one starts unticked
  EXPECT_EQ(r.Ticked, initial);

  std::vector<bool> ticks = r.Ticked;
  ticks[1] = false;  // the player unticks the second
  ticks[4] = true;   // and ticks the detached one
  EXPECT_EQ(SettleOrderReview(*c, r, kSendReplace, ticks), kSendReplace);
  ASSERT_EQ(c->NewMsgr, 1);
  const TMessenger& msg = g.Messenger[c->NewMsgr];
  const Word named[12] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0};  // never the eleventh
  for (Word k = 1; k <= 12; ++k) EXPECT_EQ(msg.Dvns[k], named[k - 1]) << k;
  EXPECT_FALSE(msg.Addition);
}

// A division that left the corps while the window was open is not named.
TEST_F(ReviewTest, SettlingRereadsTheDivisionsItNames) {
  const Word a = AddDivision(*c, kFrance, corps, 5, 16);
  const Word b = AddDivision(*c, kFrance, corps, 5, 16);
  const OrderReviewScreen r = PrepareCorpsOrderReview(*c, corps);
  g.Brgd[a].Crp = 0;
  EXPECT_EQ(SettleOrderReview(*c, r, kSendAdditional, r.Ticked), kSendAdditional);
  const TMessenger& msg = g.Messenger[c->NewMsgr];
  EXPECT_EQ(msg.Dvns[1], b);
  EXPECT_EQ(msg.Dvns[2], 0);
  EXPECT_TRUE(msg.Addition);
}

TEST_F(ReviewTest, DivisionReviewNamesTheDivisionAndItsStance) {
  AddTown(*c, 30, 30, "Gera");
  const Word d = AddDivision(*c, kFrance, corps, 5, 9);
  TBrigade& div = g.Brgd[d];
  div.Name = "Suchet";
  div.TempOX = 5;
  div.TempOY = 12;
  div.TempUrgency = 3;
  const char* stances[] = {"", "Withdraw", "Hold", "Engage", "Screen", ""};
  for (Word s = 0; s <= 5; ++s) {
    div.TempStance = s;
    const OrderReviewScreen r = PrepareDvnOrderReview(*c, d);
    EXPECT_EQ(r.Text7, stances[s]) << s;
    EXPECT_EQ(r.Text1, "Suchet");
    EXPECT_EQ(r.Text3, "To : 5,12");
    EXPECT_EQ(r.Text4, "Urgency 3");
    EXPECT_EQ(r.Text5, "Travel time : 2 hours");
    EXPECT_TRUE(r.Text2.empty() && r.Text6.empty() && r.Text8.empty());
    EXPECT_FALSE(r.ShowDivisions);
    EXPECT_TRUE(r.Entries.empty());
    EXPECT_EQ(r.Draft.To, OrderTo::kDivision);
    EXPECT_EQ(r.Draft.Addressee, d);
    EXPECT_EQ(SettleOrderReview(*c, r, kAbortOrder, {}), kAbortOrder);
  }
}

// Abort has nothing to undo: the pool is exactly as it was, byte for byte, even where an
// earlier rider left a slot's march-to-the-guns flag behind.
TEST_F(ReviewTest, AbortLeavesThePoolAsItWasAndAShortageChangesNothing) {
  AddDivision(*c, kFrance, corps, 5, 16);
  g.CrpsHQ[corps].TempMarchGuns = true;
  g.Messenger[1].MarchToGuns = false;
  g.Messenger[1].Route[1] = 4;
  const auto before = g.Messenger;
  const OrderReviewScreen r = PrepareCorpsOrderReview(*c, corps);
  ASSERT_TRUE(r.Drafted);
  EXPECT_EQ(g.Messenger, before);
  EXPECT_EQ(SettleOrderReview(*c, r, kAbortOrder, r.Ticked), kAbortOrder);
  EXPECT_EQ(g.Messenger, before);
  EXPECT_EQ(c->NewMsgr, 0);

  for (TMessenger& m : g.Messenger) m.Side = kPrussia;
  const auto full = g.Messenger;
  c->NewMsgr = 9;
  const OrderReviewScreen none = PrepareCorpsOrderReview(*c, corps);
  EXPECT_FALSE(none.Drafted);
  EXPECT_EQ(none.Text1, "");
  EXPECT_TRUE(none.Entries.empty());
  EXPECT_EQ(SettleOrderReview(*c, none, kSendReplace, {true}), kAbortOrder);
  EXPECT_FALSE(PrepareDvnOrderReview(*c, 1).Drafted);
  EXPECT_EQ(g.Messenger, full);
  EXPECT_EQ(c->NewMsgr, 0);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"Messenger unavailable.", "Messenger unavailable."}));
}

// The window is open while the pool may still change (a town order, the other machine's
// state); the order takes the slot that is free when it is sent, or none.
TEST_F(ReviewTest, SendingTakesTheSlotFreeAtThatMoment) {
  const OrderReviewScreen r = PrepareCorpsOrderReview(*c, corps);
  ASSERT_TRUE(r.Drafted);
  g.Messenger[1].Active = true;
  g.Messenger[1].Side = kFrance;
  EXPECT_EQ(SettleOrderReview(*c, r, kSendReplace, r.Ticked), kSendReplace);
  EXPECT_EQ(c->NewMsgr, 2);
  EXPECT_EQ(g.Messenger[2].ToCorps, corps);

  const OrderReviewScreen late = PrepareDvnOrderReview(*c, AddDivision(*c, kFrance, corps, 5, 9));
  ASSERT_TRUE(late.Drafted);
  for (TMessenger& m : g.Messenger) m.Side = kPrussia;
  const auto full = g.Messenger;
  EXPECT_EQ(SettleOrderReview(*c, late, kSendReplace, {}), kAbortOrder);
  EXPECT_EQ(c->NewMsgr, 0);
  EXPECT_EQ(g.Messenger, full);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Messenger unavailable."}));
}

}  // namespace
}  // namespace korvane
