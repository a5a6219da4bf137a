#include "staff/copy.h"

#include "safeguards.h"

namespace korvane::staff {

std::unique_ptr<Campaign> CopyCampaign(const Campaign& src, Frontend& ui) {
  auto r = std::make_unique<Campaign>(ui);
  static_cast<SharedGame&>(*r) = static_cast<const SharedGame&>(src);
  for (Word s = 1; s <= kSides; ++s)
    if (src.AI[s]) r->AI[s] = std::make_unique<TAI>(*src.AI[s]);
  r->RandSeed = src.RandSeed;
  r->PlayerSide = src.PlayerSide;
  r->EnemySide = src.EnemySide;
  r->MapMode = src.MapMode;
  r->MovePulse = src.MovePulse;
  r->OrdersRequested = src.OrdersRequested;
  r->CurBattle = src.CurBattle;
  r->BattleList = src.BattleList;
  r->BtlMySide = src.BtlMySide;
  r->BtlEnemySide = src.BtlEnemySide;
  r->TimeText = src.TimeText;
  r->DateText = src.DateText;
  r->ConcludeText = src.ConcludeText;
  r->ScenarioFile = src.ScenarioFile;
  r->LastSighting = src.LastSighting;
  // Nobody saves a thought.
  r->AutoSave = false;
  r->Game.Network = false;
  return r;
}

}  // namespace korvane::staff
