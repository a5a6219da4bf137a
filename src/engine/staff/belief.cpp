#include "staff/belief.h"

#include "ai/assessment.h"
#include "files/live_checks.h"
#include "state/codes.h"
#include "state/formations.h"
#include "state/hex_stacks.h"
#include "state/queries.h"
#include "staff/copy.h"
#include "safeguards.h"

namespace korvane::staff {

namespace {

bool EnemyOf(Word side, Word other) {
  return IsSide(other) && other != side;
}

// An enemy division as the staff believes it: it stands, its orders unknown.
void ForgetOrders(TBrigade& d) {
  d.OX = d.LX;
  d.OY = d.LY;
  d.Route = {};
  d.RouteMarched = {};
  d.TempOX = d.TempOY = d.TempStance = d.TempUrgency = 0;
  d.HearGuns = false;
  d.Detached = false;
  d.Urgency = 0;
}

// The enemy's own history: what the staff models him with is its own record, emptied of
// the games it remembers (they are the staff's side's memories, not the enemy's).
std::unique_ptr<TAI> ModelHistory(const TAI& own, const TGame& g, Word enemy) {
  auto ai = std::make_unique<TAI>(own);
  ai->GameSits = {};
  ai->TurnMatch = {};
  ai->CityH = {};
  ai->CurGameNbr = 1;
  // The personality the Classic rules start the enemy on in this scenario.
  Word p = 2;
  if (g.ScenarioNbr == 1) p = 1;
  if (enemy == kPrussia && g.ScenarioNbr == 3) p = 3;
  ai->GameSits[1].Personality = p;
  return ai;
}

}  // namespace

void Remember(EnemyMemory& memory, const Campaign& c, Word side) {
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& div = c.Game.Brgd[d];
    if (div.Active && div.Known && EnemyOf(side, div.Side)) memory.lastSeen[d] = div;
  }
}

std::unique_ptr<Campaign> BuildBelief(const Campaign& c, Word side, const EnemyMemory& memory,
                                      const TGame* start, Frontend& ui) {
  std::unique_ptr<Campaign> b = CopyCampaign(c, ui);
  TGame& g = b->Game;
  const Word enemy = OtherSide(side);
  b->AI[enemy].reset();
  if (b->AI[side]) b->AI[enemy] = ModelHistory(*b->AI[side], g, enemy);
  g.Sides[kFrance].Control = false;
  g.Sides[kPrussia].Control = false;
  b->PlayerSide = side;
  b->EnemySide = enemy;

  if (FogOf(c, side) != kMinimalFog) {
    const bool fullFog = FogOf(c, side) == kFullFog;
    for (Word d = 1; d <= kDivisions; ++d) {
      TBrigade& div = g.Brgd[d];
      const Word truthSide = div.Side;
      const Word startSide = start ? Word{start->Brgd[d].Side} : Word{0};
      if (!EnemyOf(side, truthSide) && !EnemyOf(side, startSide)) continue;
      const TBrigade truth = div;
      if (fullFog) {
        // Only what reports have brought in: where and how strong the last report said.
        div = start ? start->Brgd[d] : TBrigade{};
        if (truth.EnemyReportedX != 0 && truth.EnemyReportedY != 0) {
          div.LX = truth.EnemyReportedX;
          div.LY = truth.EnemyReportedY;
          div.Strngth = truth.EnemyReportedStrength;
        }
        div.EnemyReportedX = truth.EnemyReportedX;
        div.EnemyReportedY = truth.EnemyReportedY;
        div.EnemyReportedStrength = truth.EnemyReportedStrength;
        div.Known = false;
      } else if (div.Active && div.Known && EnemyOf(side, truthSide)) {
        // Seen now: as it stands.
      } else if (memory.lastSeen[d]) {
        div = *memory.lastSeen[d];
      } else if (start) {
        div = start->Brgd[d];
      } else {
        div = TBrigade{};
      }
      div.Known = div.Known && EnemyOf(side, truthSide) && c.Game.Brgd[d].Known;
      div.WasKnown = div.Known;
      if (!div.Known) div.InContact = false;
      ForgetOrders(div);
    }

    for (Word k = 1; k <= kCorps; ++k) {
      TCorps& crp = g.CrpsHQ[k];
      if (!EnemyOf(side, crp.Side)) continue;
      if (start && start->CrpsHQ[k].Side == crp.Side) {
        const TCorps& s0 = start->CrpsHQ[k];
        crp.CommandStress = s0.CommandStress;
        crp.CrySupplies = s0.CrySupplies;
        crp.AvgFatigue = s0.AvgFatigue;
        crp.Stragglers = s0.Stragglers;
        crp.CrpStance = s0.CrpStance;
        crp.LX = s0.LX;
        crp.LY = s0.LY;
      }
      for (Word d = 1; d <= kDivisions; ++d) {
        const TBrigade& div = g.Brgd[d];
        if (div.Active && div.Crp == k && div.Side == crp.Side) {
          crp.LX = div.LX;
          crp.LY = div.LY;
          break;
        }
      }
      crp.OX = {};
      crp.OY = {};
      crp.OX[1] = crp.LX;
      crp.OY[1] = crp.LY;
      crp.Route = {};
      crp.Urgency = 0;
      crp.RestDay = crp.OrderRest = false;
      crp.TempOX = crp.TempOY = crp.TempUrgency = crp.TempStance = 0;
      crp.CurGoal = crp.Objective = crp.Supporting = 0;
    }

    for (Word a = 1; a <= kArmies; ++a) {
      TArmy& army = g.ArmyHQ[a];
      if (!EnemyOf(side, army.Side)) continue;
      for (Word k = 1; k <= kCorps; ++k) {
        const TCorps& crp = g.CrpsHQ[k];
        if (crp.Active && crp.Side == army.Side && crp.Army == a) {
          army.LX = crp.LX;
          army.LY = crp.LY;
          break;
        }
      }
      army.OX = army.LX;
      army.OY = army.LY;
      army.AttachHQ = 0;
    }

    for (TMessenger& m : g.Messenger)
      if (EnemyOf(side, m.Side)) m = TMessenger{};
    for (TSupplyWagon& w : g.Wgns)
      if (EnemyOf(side, w.Side)) w = TSupplyWagon{};
    for (TGeneralReports& r : g.GenReports)
      if (EnemyOf(side, r.Side)) r = TGeneralReports{};
    for (TBattleReports& r : g.BtlReports)
      if (EnemyOf(side, r.Side)) r = TBattleReports{};
    for (TEnemyReports& r : g.EnemyReports)
      if (EnemyOf(side, r.Side)) r = TEnemyReports{};
    for (TCaptureReports& r : g.CaptReports)
      if (EnemyOf(side, r.Side)) r = TCaptureReports{};
  }

  // The towns' working fields held the last planning's picture, which may be the
  // enemy's own or drawn from the true strengths.
  DeleteOldFacts(*b);
  // The memo of the last sighting keeps where every division truly stood.
  b->LastSighting = SightingMemo{};
  TroopAndMoraleTotals(*b);
  SetStackNmbr(*b);
  b->RandSeed = BeliefSeed(*b);
  return b;
}

std::uint32_t BeliefSeed(const Campaign& belief) {
  const std::uint64_t h = StateHash(belief);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace korvane::staff
