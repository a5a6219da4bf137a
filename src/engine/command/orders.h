// Orders: how an order is written into a messenger and taken in by its addressee, the
// march of corps headquarters after their divisions, and the march to the guns.
//
// An order never acts where it is given. The sender writes it into a messenger; when the
// messenger stands on the addressee's hex the addressee rolls each pulse to take it in,
// and only then do its stance, objectives and urgency change.
#pragma once

#include <vector>

#include "command/order.h"
#include "state/records.h"

namespace korvane {

struct Campaign;

// The player's choice when an order is reviewed.
inline constexpr Word kAbortOrder = 0;
inline constexpr Word kSendReplace = 1;
inline constexpr Word kSendAdditional = 2;

// A corps order names at most this many of the listed divisions.
inline constexpr int kCorpsOrderListRead = 10;

// Corps crp tests the order carried by messenger m; true when taken in (the caller then
// wipes the messenger). Two dice are always drawn.
bool CorpsOrderAcceptance(Campaign& c, Word crp, Word m);

// Division d tests the order carried by messenger m; true when taken in.
bool DivisionOrderAcceptance(Campaign& c, Word d, Word m);

// Every active corps headquarters rides one hex along the roads towards its chosen
// division; once per movement pulse, after corps command.
void CorpsMovement(Campaign& c);

// Sets or clears the march to the guns of every division.
void SoundOfTheGunsCheck(Campaign& c);

// The hearing range in hexes under the present weather.
Word ToTheGunsRange(const Campaign& c);

// Applies the army order carried by messenger m to town t (a new communication centre,
// a new hospital, or burning the depot).
void DeliverArmyOrder(Campaign& c, Word t, Word m);

// The divisions the review of a corps order lists, in list order: every active division
// of the corps by index. Detached ones start unticked.
std::vector<Word> CorpsOrderList(const Campaign& c, Word crp);

// Whether a messenger is free for an order about to be reviewed; when none is, says
// "Messenger unavailable." at once. Takes nothing from the pool.
bool OrderMessengerFree(Campaign& c);

// The order composed on the panel for corps crp (division d), as the review shows it
// before the player decides: it rides from the unit's army headquarters, names no
// divisions and replaces the present objective. An empty order (Addressee 0) for a unit
// out of range.
Order DraftCorpsOrder(const Campaign& c, Word crp);
Order DraftDvnOrder(const Campaign& c, Word d);

// Sends a drafted order by the player's choice: kSendReplace as drafted, kSendAdditional
// with its objective added to the corps' list; anything else sends nothing, so an
// aborted review leaves the pool as it found it. For a corps order `list` is the division
// behind each entry of the review's list and ticked[i] the tick of entry i + 1; ticked
// entries among the first ten that still belong to the corps are named. Returns the
// choice that took effect; kAbortOrder as well, after "Messenger unavailable.", when the
// pool has emptied since the review opened. c.NewMsgr holds the messenger, 0 when none
// was sent.
Word SendReviewedOrder(Campaign& c, Order order, Word choice, const std::vector<Word>& list,
                       const std::vector<bool>& ticked);

// Review and send at once, for a choice known up front: ticked[i] is the tick of entry
// i + 1 of CorpsOrderList. Returns the choice that took effect (0 when none).
Word ReviewCorpsOrders(Campaign& c, Word crp, Word choice, const std::vector<bool>& ticked);

// The same for the order composed for division d, sent straight from the army.
Word ReviewDvnOrders(Campaign& c, Word d, Word choice);

}  // namespace korvane
