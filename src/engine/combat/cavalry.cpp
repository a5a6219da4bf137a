#include "combat/cavalry.h"

#include <cstdint>
#include <string>
#include <vector>

#include "combat/detection.h"
#include "combat/morale.h"
#include "command/report_writing.h"
#include "movement/division.h"
#include "net/senders.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "state/random.h"
#include "state/saturating.h"
#include "state/visibility.h"
#include "safeguards.h"

namespace korvane {

namespace {

std::string SideName(Word side) {
  return side == 1 ? "France" : "Prussia";
}

std::string HexText(Word x, Word y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// What one side brings to a cavalry battle.
struct CavalrySide {
  Word strength = 0;
  Word quality = 0;
  Word morale = 0;
  Word fatigue = 0;
  Word rating = 0;
  Word hits = 0;  // received
};

// Averages are weighted by strength and truncated: 10 points at quality 4 with 30 at quality 2
// give 100 / 40 = 2. Quality 2, morale 5 and the bonus of 2, less fatigue 3, make a rating of 6.
CavalrySide MeasureCavalry(const Campaign& c, const TBattleList& b, Word s, bool favoured) {
  CavalrySide side;
  std::uint32_t q = 0;
  std::uint32_t m = 0;
  std::uint32_t f = 0;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (div.Side != s || div.TrType != kCavalryArm || !InBattleHex(c, d, b)) continue;
    side.strength = static_cast<Word>(side.strength + div.Strngth);
    q += static_cast<std::uint32_t>(div.Strngth) * div.Quality;
    m += static_cast<std::uint32_t>(div.Strngth) * div.OverallMorale;
    f += static_cast<std::uint32_t>(div.Strngth) * div.Fatigue;
  }
  if (side.strength != 0) {
    q /= side.strength;
    m /= side.strength;
    f /= side.strength;
  }
  side.quality = static_cast<Word>(q);
  side.morale = static_cast<Word>(m);
  side.fatigue = static_cast<Word>(f);
  Word rating = static_cast<Word>(side.quality + side.morale + (favoured ? 2 : 0));
  // Compared before subtracting, so fatigue at or above the sum gives 1.
  side.rating = rating > side.fatigue ? static_cast<Word>(rating - side.fatigue) : Word{1};
  return side;
}

// One point of a cavalry battle's hits taken as a straggler, with the strain it puts on
// the corps.
void Straggle(Campaign& c, TBrigade& div, Word& hits) {
  if (div.Strngth != 0) --div.Strngth;
  ++div.Stragglers;
  --hits;
  if (div.Crp < 1 || div.Crp > kCorps) return;
  MaybeAddCommandStress(c, c.Game.CrpsHQ[div.Crp], div.Quality);
}

void TakeCavalryHits(Campaign& c, const TBattleList& b, Word s, Word loser, Word& hits) {
  for (int pass = 1; pass <= 10 && hits != 0; ++pass) {
    bool found = false;
    for (Word d = 1; d <= kDivisions && hits != 0; ++d) {
      TBrigade& div = c.Game.Brgd[d];
      if (div.Side != s || div.TrType != kCavalryArm || !InBattleHex(c, d, b) || div.Strngth == 0)
        continue;
      found = true;
      if (s == loser) div.RetreatU = SaturatingAdd(div.RetreatU, 1);
      if (hits <= 1) {
        Straggle(c, div, hits);
      } else if (Random(c, 100) >= 61) {
        --div.Strngth;
        ++div.Wounded;
        hits = static_cast<Word>(hits - 2);
      } else {
        Straggle(c, div, hits);
      }
      if (div.RetreatU != 0) RetreatTheUnit(c, d);
    }
    if (!found) return;
  }
  hits = 0;
}

// The active corps of `side` with divisions on the hex, in the order of their first
// division, each once.
std::vector<Word> CorpsOnHex(const Campaign& c, const TBattleList& b, Word side) {
  std::vector<Word> corps;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (div.Side != side || !InBattleHex(c, d, b) || div.Crp < 1 || div.Crp > kCorps) continue;
    if (!c.Game.CrpsHQ[div.Crp].Active) continue;
    bool listed = false;
    for (Word k : corps) listed = listed || k == div.Crp;
    if (!listed) corps.push_back(div.Crp);
  }
  return corps;
}

void RestartBattleLoop(Campaign& c) {
  c.UI.CloseBattlePanels();
  RefreshMap(c);
  c.UI.StartTimer(Timer::Battle);
}

}  // namespace

void CavalryBattle(Campaign& c, Word mode, Word favoured) {
  TBattleList* bp = CurrentBattle(c);
  if (bp == nullptr) return;
  TBattleList& b = *bp;
  const bool seen = FogOf(c, c.PlayerSide) != kFullFog;
  CavalryBattleScreen panel;
  panel.Location = "At : " + HexText(b.xx, b.yy);
  const Word left = c.BtlMySide == 2 ? 2 : 1;
  const Word right = OtherSide(left);
  if (seen) {
    panel.SideLbl1 = SideName(left);
    panel.SideLbl2 = SideName(right);
  }

  CavalrySide side[3];
  for (Word s = 1; s <= 2; ++s) side[s] = MeasureCavalry(c, b, s, mode == 1 && s == favoured);
  for (Word s = 1; s <= 2; ++s) {
    CavalrySide& enemy = side[OtherSide(s)];
    // Each point of strength rolls two dice of 0 to 5 and hits when the sum is at most the rating:
    // a rating of 4 succeeds on 15 of 36 rolls, one of 10 on all. Strengths were measured
    // beforehand, so neither side's hits reduce the other's dice.
    for (Word point = 0; point < side[s].strength; ++point) {
      const int first = Random(c, 6);
      if (first + Random(c, 6) <= side[s].rating) ++enemy.hits;
    }
  }

  bool shown = false;
  // With cavalry missing on either side no winner is set and no losses are taken; control drops to
  // the restart at the end.
  if (side[1].strength != 0 && side[2].strength != 0) {
    const int col[2] = {left, right};
    for (int i = 0; i < 2; ++i) {
      const CavalrySide& v = side[col[i]];
      panel.Strength[i] = v.strength;
      panel.Hits[i] = v.hits;
      panel.Quality[i] = v.quality;
      panel.Morale[i] = v.morale;
      panel.Fatigue[i] = v.fatigue;
    }
    Word winner = 0;
    // Hits are those received, so the lower tally wins. Equal tallies are split evenly, draws 0 to
    // 2 going to France and 3 to 5 to Prussia.
    if (side[1].hits < side[2].hits)
      winner = 1;
    else if (side[2].hits < side[1].hits)
      winner = 2;
    else
      winner = Random(c, 6) <= 2 ? 1 : 2;
    const Word loser = OtherSide(winner);

    if (seen) {
      c.UI.ShowCavalryBattle(panel);
      shown = true;
    }
    if (c.Net) {
      // Filled before TakeCavalryHits, which counts the same tallies down.
      TKVNCavalryBattleMsg m;
      m.mbMySide = left;
      m.mbEnemySide = right;
      m.mbLX = b.xx;
      m.mbLY = b.yy;
      for (Word s = 1; s <= 2; ++s) {
        m.mbcavst[s] = side[s].strength;
        m.mbhits[s] = side[s].hits;
        m.mbqual[s] = side[s].quality;
        m.mbmrl[s] = side[s].morale;
        m.mbftg[s] = side[s].fatigue;
      }
      m.mbwinner = winner;
      SendCavalryBattleMsg(c, m);
    }

    // The corps that fought are those on the hex before the losers fall back.
    std::vector<Word> reporting[3];
    for (Word s = 1; s <= 2; ++s) reporting[s] = CorpsOnHex(c, b, s);

    for (Word s = 1; s <= 2; ++s) TakeCavalryHits(c, b, s, loser, side[s].hits);
    b.WinSd = winner;

    // The outer test asks about one side's fog, EnemySide's in a network game; the loop then
    // writes only for a side whose own fog is full.
    const Word asked = c.Game.Network ? c.EnemySide : c.PlayerSide;
    if (FogOf(c, asked) == kFullFog) {
      for (Word s = 1; s <= 2; ++s) {
        if (FogOf(c, s) != kFullFog) continue;
        for (Word corps : reporting[s]) {
          BattleReportFlags flags;
          flags.CavalryBattle = true;
          flags.WeFellBack = s != winner;
          flags.TheyFellBack = s == winner;
          flags.WithOtherFriendly = b.CorpsNmbr[s] >= 2;
          WriteBattleReport(c, corps, b, flags);
          WriteGeneralReport(c, corps, false);
        }
      }
    }
  }

  // A battle nobody is shown goes on at once; one on the panel waits for its "OK". A
  // side that has no cavalry left on the hex leaves nothing to show, so the loop must not
  // wait for a panel that never opened.
  if (!shown) RestartBattleLoop(c);
}

void CavBtlExitBtnClick(Campaign& c) {
  RestartBattleLoop(c);
}

bool WithdrawWithoutBattle(Campaign& c, Word side) {
  const TBattleList* bp = CurrentBattle(c);
  if (bp == nullptr) return false;
  const TBattleList b = *bp;
  if (FogOf(c, c.PlayerSide) != kFullFog) c.UI.ScrollToHex(b.xx, b.yy);
  bool any = false;
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    if (div.Side != side || !InBattleHex(c, d, b)) continue;
    any = true;
    div.RetreatU = SaturatingAdd(div.RetreatU, 1);
    const Word x = div.LX;
    const Word y = div.LY;
    RetreatTheUnit(c, d);
    if (!div.Active) continue;
    if ((div.LX != x || div.LY != y) && FogOf(c, c.PlayerSide) <= kEnemyFog)
      c.UI.MessageDialog(div.Name.str() + " is withdrawing.", AboutDivision(c, d));
    SendCavalryWithdrawalMsg(c, d, b.xx, b.yy);
  }
  return any;
}

bool Skirmish(Campaign& c, Word caught) {
  const TBattleList* bp = CurrentBattle(c);
  if (bp == nullptr) return false;
  const TBattleList b = *bp;
  const bool seen = FogOf(c, c.PlayerSide) != kFullFog;
  if (seen) c.UI.ScrollToHex(b.xx, b.yy);
  const bool onMap = b.xx >= 1 && b.xx <= kMapColumns && b.yy >= 1 && b.yy <= kMapRows;
  if (!onMap || !c.Map[b.xx][b.yy].Skirmish) {
    if (seen) c.UI.Announce("Skirmish at " + HexText(b.xx, b.yy));
    return false;
  }

  if (!seen) {
    for (Word s = 1; s <= 2; ++s) {
      for (Word k = 1; k <= b.CorpsNmbr[s] && k <= kCorpsSlots; ++k) {
        BattleReportFlags flags;
        flags.Skirmish = true;
        flags.WeFellBack = s == caught;
        flags.WithForces = false;
        WriteBattleReport(c, b.BtlCorps[s][k], b, flags);
      }
    }
  }

  const Word pursuer = OtherSide(caught);
  const Word bonus = b.CavTotal[pursuer] > 3u * b.CavTotal[caught] ? 2 : 0;
  bool any = false;
  // Every point is a roll of two dice of its own: the wounded first, then the
  // stragglers, then the men still in the ranks.
  auto roll = [&c] {
    const int a = Random(c, 6);
    return a + Random(c, 6) + 2;
  };
  for (Word d = 1; d <= kDivisions; ++d) {
    TBrigade& div = c.Game.Brgd[d];
    if (div.Side != caught || !InBattleHex(c, d, b)) continue;
    any = true;
    Word lost = 0;
    for (Word n = div.Wounded; n > 0; --n) {
      if (roll() <= bonus + 3) {
        --div.Wounded;
        ++lost;
        TestMoraleLoss(c, d);
      }
    }
    for (Word n = div.Stragglers; n > 0; --n) {
      if (roll() <= bonus + 2) {
        ++lost;
        --div.Stragglers;
        TestMoraleLoss(c, d);
      }
    }
    for (Word n = div.Strngth; n > 0; --n)
      if (roll() <= bonus + 4) ++div.Fatigue;
    div.RetreatU = SaturatingAdd(div.RetreatU, Random(c, 2) + 1);
    const Word x = div.LX;
    const Word y = div.LY;
    RetreatTheUnit(c, d);
    if (div.Active && (div.LX != x || div.LY != y) && FogOf(c, c.PlayerSide) <= kEnemyFog) {
      std::string text = div.Name.str() + " forced to withdraw from " + HexText(b.xx, b.yy);
      if (lost != 0) text += ". Losses " + std::to_string(lost);
      c.UI.MessageDialog(text, AboutDivision(c, d));
    }
    SendCavalryWithdrawalMsg(c, d, b.xx, b.yy);
  }
  return any;
}

}  // namespace korvane
