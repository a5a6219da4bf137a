/*
 * Builds the text lists behind the small dialogs and applies the line the player picks. The find
 * dialog works as a pair: building the list leaves table indexes in c.FindList, and choosing a
 * line reads them back, so both calls need the same kind with no other list built in between. The
 * transfer and attachment lists instead carry the corps number in each line. A transfer also moves
 * command stress between the two corps.
 */
#include "command/dialogs.h"

#include <algorithm>

#include "state/calendar.h"
#include "state/campaign.h"
#include "state/queries.h"
#include "safeguards.h"

namespace korvane {

namespace {

constexpr Word kFullCorps = 12;

// Stragglers and wounded count too, so a division's share of its corps does not shrink just
// because many of its men are unfit.
unsigned Men(const TBrigade& b) {
  return static_cast<unsigned>(b.Strngth) + b.Stragglers + b.Wounded;
}

}  // namespace

std::vector<std::string> FindFormationLines(Campaign& c, Word side, Word kind) {
  std::vector<std::string> lines;
  // Cleared for every kind, so after a town list it stays empty and no old formation index can be
  // picked up.
  c.FindList.clear();
  const TGame& g = c.Game;
  switch (kind) {
    case kFindTown:
      for (Word t = 1; t <= kTowns; ++t)
        if (g.Cities[t].Active) lines.push_back(g.Cities[t].Name.str());
      // Sorting breaks the link between line and table index, which is why ChooseFindLine looks a
      // town up by name.
      std::sort(lines.begin(), lines.end());
      break;
    case kFindDivision:
      for (Word d = 1; d <= kDivisions; ++d) {
        const TBrigade& b = g.Brgd[d];
        if (!b.Active || b.Side != side) continue;
        const std::string under =
            b.Crp != 0 && b.Crp <= kCorps ? CorpsLeaderName(c, b.Crp) : ArmyLeaderName(c, b.Army);
        lines.push_back(b.Name.str() + " under " + under);
        // Pushed together with its line, so entry and line share one position; a line added
        // without an index would shift every later choice.
        c.FindList.push_back(d);
      }
      break;
    case kFindCorps:
      for (Word k = 1; k <= kCorps; ++k) {
        if (!g.CrpsHQ[k].Active || g.CrpsHQ[k].Side != side) continue;
        lines.push_back(CorpsLeaderName(c, k));
        c.FindList.push_back(k);
      }
      break;
    case kFindArmy:
      for (Word a = 1; a <= kArmies; ++a) {
        const TArmy& army = g.ArmyHQ[a];
        if (!army.Active || army.Side != side) continue;
        const std::string leader = LeaderName(c, army.Leader);
        // An army without a name is listed by its leader alone.
        lines.push_back(army.Name.len == 0 ? leader : army.Name.str() + " under " + leader);
        c.FindList.push_back(a);
      }
      break;
    default:
      break;
  }
  return lines;
}

bool ChooseFindLine(Campaign& c, Word kind, const std::vector<std::string>& lines, int line,
                    Word& X, Word& Y) {
  X = 0;
  Y = 0;
  // The negative test comes first, because the cast would turn -1 into a huge index. A rejected
  // line leaves X and Y at 0.
  if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return false;
  const TGame& g = c.Game;
  const auto k = static_cast<std::size_t>(line);
  if (kind == kFindTown) {
    // Names may repeat; the first active town of that name in table order is meant.
    for (Word t = 1; t <= kTowns; ++t) {
      if (!g.Cities[t].Active || g.Cities[t].Name.view() != lines[k]) continue;
      c.CurCity = t;
      X = g.Cities[t].LX;
      Y = g.Cities[t].LY;
      break;
    }
    return X != 0 && Y != 0;
  }
  // FindList is checked separately from the lines, since a list built for another kind may be
  // shorter.
  if (k >= c.FindList.size()) return false;
  const Word index = c.FindList[k];
  switch (kind) {
    case kFindArmy:
      c.CurArmy = index;
      X = g.ArmyHQ[index].LX;
      Y = g.ArmyHQ[index].LY;
      break;
    case kFindCorps:
      c.CurCrp = index;
      X = g.CrpsHQ[index].LX;
      Y = g.CrpsHQ[index].LY;
      break;
    case kFindDivision:
      c.CurDvn = index;
      X = g.Brgd[index].LX;
      Y = g.Brgd[index].LY;
      break;
    default:
      break;
  }
  // The selection above has already changed even when this returns false; false only means there
  // is no hex to centre on.
  return X != 0 && Y != 0;
}

std::vector<CorpsLine> TransferCorpsLines(const Campaign& c, Word d, int& selected) {
  std::vector<CorpsLine> lines;
  selected = -1;
  if (d < 1 || d > kDivisions) return lines;
  const TBrigade& b = c.Game.Brgd[d];
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c.Game.CrpsHQ[k];
    // A full corps is left out even when it is the division's own, and then `selected` stays -1.
    if (!corps.Active || corps.Army != b.Army || corps.NbrBrgd >= kFullCorps) continue;
    // Taken before the push, so the size is the index the new line is about to get.
    if (k == b.Crp) selected = static_cast<int>(lines.size());
    lines.push_back({k, CorpsLeaderName(c, k)});
  }
  return lines;
}

void TransferDivision(Campaign& c, Word d, Word to) {
  if (d < 1 || d > kDivisions || to > kCorps) return;
  TBrigade& b = c.Game.Brgd[d];
  const Word from = b.Crp;
  // Stress moves only between two different corps. Joining from or leaving to direct army command
  // changes just the assignment.
  if (to != 0 && from != 0 && from <= kCorps && from != to) {
    unsigned total = 0;
    for (Word k = 1; k <= kDivisions; ++k) {
      const TBrigade& other = c.Game.Brgd[k];
      // The division still belongs to its old corps here, so an active one is part of the total;
      // its corps number must not change before this sum.
      if (other.Active && other.Crp == from) total += Men(other);
    }
    // The division takes its share of the corps' strain along: the percentage first,
    // then the stress, both rounded down.
    const unsigned percent = total == 0 ? 0 : Men(b) * 100 / total;
    TCorps& old = c.Game.CrpsHQ[from];
    // With 3000 of 14000 men the percentage is 21, and a stress of 10 gives a share of 2: the old
    // corps keeps 8 and the new one gains 2.
    const auto share = static_cast<Word>(old.CommandStress * percent / 100);
    // The same rounded share is taken from one corps and added to the other, so rounding loses no
    // stress.
    old.CommandStress = static_cast<Word>(old.CommandStress - share);
    c.Game.CrpsHQ[to].CommandStress = static_cast<Word>(c.Game.CrpsHQ[to].CommandStress + share);
  }
  b.Crp = static_cast<Byte>(to);
}

std::vector<CorpsLine> HQAttachLines(const Campaign& c, int& selected) {
  std::vector<CorpsLine> lines{{0, "No attachment"}};
  selected = 0;
  if (c.CurArmy < 1 || c.CurArmy > kArmies) return lines;
  const Word attached = c.Game.ArmyHQ[c.CurArmy].AttachHQ;
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c.Game.CrpsHQ[k];
    if (!corps.Active || corps.Army != c.CurArmy) continue;
    if (attached == k) selected = static_cast<int>(lines.size());
    lines.push_back({k, CorpsLeaderName(c, k)});
  }
  return lines;
}

GameSummary SummariseGame(Campaign& c) {
  const TGame& g = c.Game;
  GameSummary s;
  s.network = g.Network;
  s.playsFrance = c.PlayerSide == kFrance;
  s.frenchFog = g.Sides[kFrance].Fog;
  s.prussianFog = g.Sides[kPrussia].Fog;
  s.freeDeploy = g.FreeDeploy;
  s.russianIntervention = g.RussianIntervention;
  s.kesselArrives = g.PrussianMobilization;
  s.pruCommandDelays = g.PrussianCommandDelays;
  s.betterPruCommand = g.PrussianLeadershipImproved;
  // The text is kept in the campaign as well as in the summary, so this call changes c.
  c.ConcludeText = DateToText(g.Conclude);
  s.startText = "Start Date : " + DateToText(g.Start);
  s.concludeText = "Concludes: " + c.ConcludeText;
  return s;
}

void ApplyGameParameters(Campaign& c, Word speed, bool autoSave, bool autoScroll) {
  // A speed such as 0 or 11 is ignored, but the two switches are still applied.
  if (speed >= 1 && speed <= 10) c.Game.Speed = speed;
  c.AutoSave = autoSave;
  c.AutoScroll = autoScroll;
}

}  // namespace korvane
