/*
 * Checks the lists and actions behind the dialogs for finding, transferring, attaching and setting
 * game parameters, without any window. A list function returns the lines to show together with the
 * table numbers behind them, in FindList or in each CorpsLine, and reports the present choice as a
 * position in the list. Choosing works on such a position, so the lines must be built for the same
 * kind of formation first. Transfers then change the division's corps and share out command
 * stress.
 */
#include "command/dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_frontend.h"
#include "state/campaign.h"
#include "support/campaign_builder.h"

namespace korvane {
namespace {

using testing::AddArmy;
using testing::AddCorps;
using testing::AddDivision;
using testing::AddTown;
using testing::NewCampaign;

using Lines = std::vector<std::string>;

// ui is declared before c, so it outlives the campaign built on it, members being destroyed in
// reverse order. Napoleon leads the army but no corps, which lets the tests tell the army's leader
// from a corps' leader.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c = NewCampaign(ui);
    army = AddArmy(*c, kFrance, 10, 10);
    c->Game.ArmyHQ[army].Name = "Grande Armee";
    c->Game.ArmyHQ[army].Leader = 0;
    davout = AddCorps(*c, army, 4, 5, "Davout");
    lannes = AddCorps(*c, army, 6, 7, "Lannes");
    // The army's leader is a leader of its own, not one of the corps'.
    const Word l = 3;
    c->Game.Ldrs[l].Active = true;
    c->Game.Ldrs[l].Name = "Napoleon";
    c->Game.ArmyHQ[army].Leader = l;
  }
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c;
  Word army = 0, davout = 0, lannes = 0;
};

TEST_F(DialogsTest, FindListsTownsAlphabeticallyAndFormationsInTableOrder) {
  AddTown(*c, 2, 2, "Weimar");
  AddTown(*c, 3, 2, "Auerstedt");
  AddTown(*c, 4, 2, "Jena");
  EXPECT_EQ(FindFormationLines(*c, kFrance, kFindTown), (Lines{"Auerstedt", "Jena", "Weimar"}));

  const Word d1 = AddDivision(*c, kFrance, lannes, 6, 7);
  AddDivision(*c, kPrussia, 0, 20, 20);  // the other side is never listed
  const Word d3 = AddDivision(*c, kFrance, 0, 8, 8);
  c->Game.Brgd[d3].Army = static_cast<Byte>(army);
  const Lines divisions = FindFormationLines(*c, kFrance, kFindDivision);
  // The Prussian division between them is skipped, so line positions and division numbers part
  // ways; FindList keeps the number for each line. The second division has no corps and is listed
  // under the army's leader instead.
  EXPECT_EQ(divisions, (Lines{"Division " + std::to_string(d1) + " under Lannes",
                              "Division " + std::to_string(d3) + " under Napoleon"}));
  EXPECT_EQ(c->FindList, (std::vector<Word>{d1, d3}));

  EXPECT_EQ(FindFormationLines(*c, kFrance, kFindCorps), (Lines{"Davout", "Lannes"}));
  EXPECT_EQ(FindFormationLines(*c, kFrance, kFindArmy), (Lines{"Grande Armee under Napoleon"}));
  c->Game.ArmyHQ[army].Name = "";
  EXPECT_EQ(FindFormationLines(*c, kFrance, kFindArmy), (Lines{"Napoleon"}));
  // The leader's name stood in for the missing one in the list; the army's own record must stay
  // empty.
  EXPECT_EQ(c->Game.ArmyHQ[army].Name.len, 0);
}

TEST_F(DialogsTest, ChoosingALineSetsTheSelectionAndTheHex) {
  const Word d = AddDivision(*c, kFrance, davout, 4, 5);
  Lines lines = FindFormationLines(*c, kFrance, kFindDivision);
  Word X = 0, Y = 0;
  EXPECT_TRUE(ChooseFindLine(*c, kFindDivision, lines, 0, X, Y));
  EXPECT_EQ(c->CurDvn, d);
  EXPECT_EQ(X, 4);
  EXPECT_EQ(Y, 5);

  lines = FindFormationLines(*c, kFrance, kFindCorps);
  EXPECT_TRUE(ChooseFindLine(*c, kFindCorps, lines, 1, X, Y));
  EXPECT_EQ(c->CurCrp, lannes);
  EXPECT_EQ(X, 6);
  // A refused choice clears the hex, so a caller must look at the result before using X and Y.
  // Index 2 is the first past the two corps.
  EXPECT_FALSE(ChooseFindLine(*c, kFindCorps, lines, -1, X, Y));  // nothing chosen
  EXPECT_EQ(X, 0);
  EXPECT_FALSE(ChooseFindLine(*c, kFindCorps, lines, 2, X, Y));

  // Two towns of one name: the first active one in table order is meant.
  const Word first = AddTown(*c, 12, 3, "Naumburg");
  AddTown(*c, 30, 3, "Naumburg");
  lines = FindFormationLines(*c, kFrance, kFindTown);
  EXPECT_TRUE(ChooseFindLine(*c, kFindTown, lines, 0, X, Y));
  EXPECT_EQ(c->CurCity, first);
  EXPECT_EQ(X, 12);
}

TEST_F(DialogsTest, TransferOffersOnlyCorpsOfTheArmyWithRoom) {
  const Word other = AddCorps(*c, AddArmy(*c, kPrussia, 30, 30), 30, 30, "Blucher");
  const Word d = AddDivision(*c, kFrance, davout, 4, 5);
  // Neither an index nor the -1 for no choice, so the test sees whether the call sets it.
  int selected = -2;
  std::vector<CorpsLine> lines = TransferCorpsLines(*c, d, selected);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].corps, davout);
  EXPECT_EQ(lines[1].text, "Lannes");
  EXPECT_EQ(selected, 0);
  for (const CorpsLine& line : lines) EXPECT_NE(line.corps, other);

  c->Game.CrpsHQ[davout].NbrBrgd = 12;  // its own corps is full: not listed, nothing chosen
  lines = TransferCorpsLines(*c, d, selected);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].corps, lannes);
  EXPECT_EQ(selected, -1);
}

TEST_F(DialogsTest, TransferMovesTheDivisionsShareOfCommandStressRoundedDownTwice) {
  struct Case {
    unsigned dMen, otherMen, stress, moved;
  } cases[] = {
      {1000, 3000, 30, 7},   // a quarter: 25 percent of 30 is 7.5, kept as 7
      {1000, 2001, 50, 16},  // 33 percent, then 16.5 -> 16
      {0, 0, 40, 0},         // a corps of no men passes no stress
  };
  for (const Case& k : cases) {
    HeadlessFrontend ui2;
    auto g = NewCampaign(ui2);
    const Word a = AddArmy(*g, kFrance, 1, 1);
    const Word from = AddCorps(*g, a, 2, 2, "Soult");
    const Word to = AddCorps(*g, a, 3, 3, "Ney");
    const Word d = AddDivision(*g, kFrance, from, 2, 2);
    const Word e = AddDivision(*g, kFrance, from, 2, 2);
    // Men are strength plus stragglers, 500 + 500 in the first case. Counting strength alone would
    // give 500 of 3500, 14 percent, and move 4 points instead of 7.
    g->Game.Brgd[d].Strngth = static_cast<Word>(k.dMen / 2);
    g->Game.Brgd[d].Stragglers = static_cast<Word>(k.dMen - k.dMen / 2);
    g->Game.Brgd[e].Strngth = static_cast<Word>(k.otherMen);
    g->Game.CrpsHQ[from].CommandStress = static_cast<Word>(k.stress);
    // Starting from 5 shows that the share is added to the stress already there, 5 + 7 = 12 in the
    // first case.
    g->Game.CrpsHQ[to].CommandStress = 5;
    TransferDivision(*g, d, to);
    EXPECT_EQ(g->Game.Brgd[d].Crp, to);
    EXPECT_EQ(g->Game.CrpsHQ[from].CommandStress, k.stress - k.moved) << k.dMen;
    EXPECT_EQ(g->Game.CrpsHQ[to].CommandStress, 5 + k.moved) << k.dMen;
  }
}

TEST_F(DialogsTest, TransferToNoCorpsOrToItsOwnCorpsMovesNoStress) {
  const Word d = AddDivision(*c, kFrance, davout, 4, 5);
  c->Game.CrpsHQ[davout].CommandStress = 40;
  TransferDivision(*c, d, davout);
  EXPECT_EQ(c->Game.CrpsHQ[davout].CommandStress, 40);
  // With corps 0 there is nobody to take a share, so the old corps keeps all 40.
  TransferDivision(*c, d, 0);
  EXPECT_EQ(c->Game.Brgd[d].Crp, 0);
  EXPECT_EQ(c->Game.CrpsHQ[davout].CommandStress, 40);
}

TEST_F(DialogsTest, AttachmentListStartsWithNoAttachmentAndMarksThePresentOne) {
  c->CurArmy = army;
  int selected = -1;
  std::vector<CorpsLine> lines = HQAttachLines(*c, selected);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "No attachment");
  EXPECT_EQ(lines[0].corps, 0);
  EXPECT_EQ(lines[1].corps, davout);
  EXPECT_EQ(selected, 0);
  c->Game.ArmyHQ[army].AttachHQ = lannes;
  lines = HQAttachLines(*c, selected);
  EXPECT_EQ(selected, 2);
}

TEST_F(DialogsTest, GameParametersShowTheDatesAndKeepASpeedOutOfRange) {
  c->Game.Start = {1806, 10, 8, 1};
  c->Game.Conclude = {1806, 11, 9, 4};
  c->Game.Speed = 4;
  const GameSummary s = SummariseGame(*c);
  EXPECT_EQ(s.startText, "Start Date : October 8, 1806");
  EXPECT_EQ(s.concludeText, "Concludes: November 9, 1806");
  EXPECT_TRUE(s.playsFrance);
  ApplyGameParameters(*c, 11, false, false);
  // 11 is out of range, so the speed keeps its 4, but the switches passed with it still take
  // effect; 10 is accepted below.
  EXPECT_EQ(c->Game.Speed, 4);
  EXPECT_FALSE(c->AutoSave);
  ApplyGameParameters(*c, 10, true, false);
  EXPECT_EQ(c->Game.Speed, 10);
  EXPECT_TRUE(c->AutoSave);
  EXPECT_FALSE(c->AutoScroll);
}

}  // namespace
}  // namespace korvane
