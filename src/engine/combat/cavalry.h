// The battles settled in one step: cavalry clashes, withdrawals without battle and
// skirmishes.
//
// A clash of cavalry alone is decided by one exchange of dice rated by quality, morale
// and fatigue; a hopelessly outnumbered side gets away if it can, and one that cannot is
// first only skirmished with and, if caught in the same hex again next combat phase,
// driven off with pursuit losses. Under full fog the corps report these actions to
// their army.
#pragma once

#include "state/campaign.h"

namespace korvane {

// Settles BattleList[CurBattle] as a cavalry battle. `mode` 1 gives the `favoured` side
// (the one mostly screening) a better rating; the battle loop passes (2, 0), (1, 1) or
// (1, 2) by battle type.
void CavalryBattle(Campaign& c, Word mode, Word favoured);

// "OK" of the cavalry battle panel: back to the map and on to the next battle.
void CavBtlExitBtnClick(Campaign& c);

// The side that cannot face the battle of BattleList[CurBattle] walks away. Returns
// whether any of its divisions stood in the hex.
bool WithdrawWithoutBattle(Campaign& c, Word side);

// A skirmish in which `caught` cannot get away. Returns whether it was fought here (the
// hex already saw a skirmish last combat phase and a division of `caught` stood in it).
bool Skirmish(Campaign& c, Word caught);

}  // namespace korvane
